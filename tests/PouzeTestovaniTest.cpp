/*
 * Runs the demonstration routines of PouzeTestovani and compares what they print and log with
 * exact expectations. Where the faces matter, ScriptedDice supplies them and the expected text is
 * written out or computed from the same faces. Where the dice are left unscripted, the expectation
 * is built from the CSV logs the run left behind, or only a fixed part of the output is checked.
 * Keyboard answers come from CinScript, and pauses are counted by the recording terminal, so no
 * test waits for a person.
 */
#include "PouzeTestovani.h"

#include "LogSupport.h"
#include "TempDir.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs each test in a fresh, empty current folder, so the logs land there and vanish
// afterwards, with the recording terminal installed.
class PouzeTestovaniTest : public ::testing::Test {
protected:
    // The routines open their logs by bare file name, so the folder must be current before a test
    // body runs.
    PouzeTestovaniTest() { m_slozka.vstup(); }

    bool existuje(const std::string& nazev) const
    {
        return std::filesystem::exists(m_slozka.cesta() / nazev);
    }
    std::vector<std::string> log(const std::string& nazev) const
    {
        return radkySouboru(m_slozka.cesta() / nazev);
    }

    // Members are destroyed in reverse order: the tested object goes first, then the terminal
    // scope, and the folder last.
    TempDir m_slozka;
    RecordingTerminalScope m_terminal;
    PouzeTestovani m_testy;
};

} // namespace

TEST_F(PouzeTestovaniTest, TridaKostkaShowsLookupsAndColumn)
{
    // Index 3 counts from zero and so means the fourth throw, 6, while the printed column numbers
    // the same throws from 1.
    ScriptedDice kostky{3, 5, 2, 6};
    CoutCapture vystup;
    m_testy.testTridaKostka();
    EXPECT_EQ(vystup.text(), "Posl hod vektoru: 6\n"
                             "Pocet hodu: 4\n"
                             "Index 3: 6\n"
                             "\n"
                             "1.\t3\n"
                             "2.\t5\n"
                             "3.\t2\n"
                             "4.\t6\n");
}

TEST_F(PouzeTestovaniTest, TridaKostkaFileLogsExactlyTheThrowsAsked)
{
    struct Pripad {
        int pocet;
        std::size_t radku;
    };
    // The cases share one folder, so their order matters: -3 follows a run that left 20 lines and
    // must still end with an empty log. Zero and negative counts throw nothing, yet the file has
    // to exist.
    for (Pripad pripad : {Pripad{0, 0}, Pripad{20, 20}, Pripad{-3, 0}}) {
        CoutCapture vystup;
        m_testy.testTridaKostkaFile(pripad.pocet);
        EXPECT_EQ(vystup.text(), "") << "pocet " << pripad.pocet;
        ASSERT_TRUE(existuje("kostkaFile.csv")) << "pocet " << pripad.pocet;
        std::vector<std::string> obsah = log("kostkaFile.csv");
        EXPECT_EQ(obsah.size(), pripad.radku) << "pocet " << pripad.pocet;
        for (const std::string& radek : obsah) {
            EXPECT_TRUE(jeHod(radek)) << "pocet " << pripad.pocet << ": line \"" << radek << "\"";
        }
    }
}

TEST_F(PouzeTestovaniTest, HoduProvseckyCountsEveryLoggedFace)
{
    CoutCapture vystup;
    m_testy.testHoduProvsecky();

    std::vector<std::string> obsah = log("kostkaFile.csv");
    // The faces are not scripted here, so the log itself is the reference: the printed table must
    // equal the one counted from its 5000 lines.
    ASSERT_EQ(obsah.size(), 5000u);
    EXPECT_EQ(vystup.text(), tabulkaCetnostiLogu(obsah));
}

TEST_F(PouzeTestovaniTest, HoduProvseckyCountsNothingWhenTheLogCannotBeOpened)
{
    // A directory under the log's name makes the log impossible to open.
    std::filesystem::create_directory("kostkaFile.csv");
    CoutCapture vystup;
    m_testy.testHoduProvsecky();
    std::string text = vystup.text();
    // Each of the 5000 throws reports the failed opening and then falls to the default branch, so
    // no face is counted.
    EXPECT_EQ(pocetVyskytu(text, "Chyba souboru.\ndefault\n"), 5000u);
    std::string tabulka;
    for (int f = 1; f <= 6; ++f) {
        tabulka += std::to_string(f) + ": 0\t relC: 0\n";
    }
    // Without this check a shorter text would make the unsigned subtraction below wrap around, and
    // substr would throw instead of the test failing cleanly.
    ASSERT_GE(text.size(), tabulka.size());
    EXPECT_EQ(text.substr(text.size() - tabulka.size()), tabulka);
}

TEST_F(PouzeTestovaniTest, SestFilekostekConsoleLinesRepeatTheSixLogs)
{
    // The answer N keeps the six logs on disk, which the comparison after the run still needs.
    CinScript klavesnice("N\n");
    CoutCapture vystup;
    m_testy.testSestFilekostek();

    zkontrolujSestLogu(vystup.text(), m_slozka.cesta());
}

TEST_F(PouzeTestovaniTest, SestFilekostekDeletesTheLogsOnlyOnA)
{
    struct Pripad {
        const char* odpoved;
        bool smazat;
    };
    // Only the first character that is not white space decides, in either case: " \n\tA\n"
    // deletes, "x A\n" does not, and an empty input counts as a no.
    const std::array<Pripad, 6> pripady{
        {{"N\n", false}, {"A\n", true}, {"a", true}, {" \n\tA\n", true}, {"x A\n", false}, {"", false}}};
    for (const Pripad& pripad : pripady) {
        std::string nazev = std::string("answer \"") + pripad.odpoved + "\"";
        CinScript klavesnice(pripad.odpoved);
        CoutCapture vystup;
        m_testy.testSestFilekostek();

        std::string smazani;
        for (const std::string& log : kSestLogu) {
            EXPECT_EQ(existuje(log), !pripad.smazat) << nazev << ": " << log;
            smazani += "[del " + log + "]";
        }
        std::string otazka = "Vymazat *.csv soubory? A/N\n";
        std::string konec = otazka + (pripad.smazat ? smazani : "");
        std::string text = vystup.text();
        ASSERT_GE(text.size(), konec.size()) << nazev;
        // Only the end is compared, because the lines before the question depend on unscripted
        // dice.
        EXPECT_EQ(text.substr(text.size() - konec.size()), konec) << nazev;
    }
}

TEST_F(PouzeTestovaniTest, SestVektorkostekDealsEachRoundToTheSixDiceInOrder)
{
    ScriptedDice kostky;
    std::array<std::vector<int>, 6> hody;
    std::string ocekavany;
    for (int i = 0; i < 15; ++i) {
        for (std::size_t k = 0; k < 6; ++k) {
            // The remainder plus one stays within 1 to 6, and the faces vary within a round so
            // that a wrong order shows. Round 0 gives 1 2 5 4 5 2; in round 1 die 2 gets (5 + 4) %
            // 6 + 1 = 4.
            int hod = static_cast<int>((static_cast<std::size_t>(i) * 5 + k * k) % 6) + 1;
            kostky.add({hod});
            // The script runs round by round, while this regroups the same faces by die for the
            // tables and lists expected further down.
            hody[k].push_back(hod);
            ocekavany += std::to_string(hod) + " ";
        }
        ocekavany += "\n";
    }
    ocekavany += "\n";
    for (const std::vector<int>& kostka : hody) {
        for (int f = 1; f <= 6; ++f) {
            int citac = 0;
            for (int hod : kostka) {
                citac += hod == f ? 1 : 0;
            }
            // The share is a whole percentage, rounded down: die 0 shows face 1 three times in 15
            // throws, 300 / 15 = 20, and face 2 twice, 200 / 15 = 13.
            ocekavany += std::to_string(f) + ": " + std::to_string(citac) +
                         "\t relC: " + std::to_string(citac * 100 / 15) + "\n";
        }
        ocekavany += "\n";
    }
    ocekavany += "\n";
    for (const std::vector<int>& kostka : hody) {
        for (int hod : kostka) {
            ocekavany += std::to_string(hod) + "  ";
        }
        ocekavany += "\n";
    }

    CoutCapture vystup;
    m_testy.testSestVektorkostek();
    EXPECT_EQ(vystup.text(), ocekavany);
    EXPECT_EQ(kostky.left(), 0u);
}

TEST_F(PouzeTestovaniTest, KostkaFullPrintsItsThirdTurn)
{
    ScriptedDice kostky{1, 2, 3, 4, 5, 6, 1, 2, 3, 4};
    CoutCapture vystup;
    m_testy.testKostkaFull();
    // Only the third turn may appear, its heading and two throws; anything printed from the
    // earlier turns would break the match.
    EXPECT_EQ(vystup.text(), "Kolo 3\n3\n4\n");
}

TEST_F(PouzeTestovaniTest, VelkyTest1ShowsTheScriptedHistoryAndTheSortedLastThrow)
{
    // A die set aside draws no face, so the rows shrink with the free dice: 21 faces in turn 1, 26
    // in turn 2 and 10 in turn 3. One die too many or too few would shift every later row.
    ScriptedDice kostky{
        1, 2, 3, 4, 5, 6, // turn 1
        6, 5, 4, 3, 2, 1, //
        2, 2, 2, 3, 3,    // die 3 aside
        4, 4, 4, 4,       // dice 3 and 4 aside
        5, 5, 5, 5, 5, 5, // turn 2, everything free again
        6, 6, 6, 6, 6,    // die 0 aside
        1, 1, 1, 1, 1,    //
        2, 2, 2, 2, 2,    //
        3, 3, 3, 3, 3,    //
        4, 3, 2, 1, 6, 5, // turn 3
        6, 2, 5, 1,       // dice 0 and 1 aside
    };
    CoutCapture vystup;
    m_testy.velkyTest1();
    EXPECT_EQ(kostky.left(), 0u);
    // Dice set aside leave blanks in the history but count as 0 in the sorted row, so the last
    // throw 6 2 5 1 ends as 0 0 1 2 5 6. That row closes with a space and no line break.
    EXPECT_EQ(vystup.text(), "Kolo: 1\n"
                             "1 2 3 4 5 6 \n"
                             "6 5 4 3 2 1 \n"
                             "2 2 2   3 3 \n"
                             "4 4 4     4 \n"
                             "Kolo: 2\n"
                             "5 5 5 5 5 5 \n"
                             "  6 6 6 6 6 \n"
                             "  1 1 1 1 1 \n"
                             "  2 2 2 2 2 \n"
                             "  3 3 3 3 3 \n"
                             "Kolo: 3\n"
                             "4 3 2 1 6 5 \n"
                             "    6 2 5 1 \n"
                             "Vypis pole :\n"
                             "0 0 1 2 5 6 ");
}

TEST_F(PouzeTestovaniTest, VelkyTest2PrintsTheSnapshotOncePerThrow)
{
    struct Pripad {
        int kolikrat;
        std::size_t vypisu;
    };
    // The expected count is one less than kolikrat but at least one: 5 gives 4, while 2, 1 and -1
    // each give 1.
    for (Pripad pripad : {Pripad{-1, 1}, Pripad{1, 1}, Pripad{2, 1}, Pripad{5, 4}}) {
        CoutCapture vystup;
        m_testy.velkyTest2(pripad.kolikrat);
        EXPECT_EQ(pocetVyskytu(vystup.text(), "Vypis pole :\n"), pripad.vypisu)
            << "kolikrat " << pripad.kolikrat;
    }
}

TEST_F(PouzeTestovaniTest, RozhodnutiStatDecidesOnTheThrowJustMade)
{
    struct Pripad {
        std::vector<int> hod;
        const char* ocekavany;
    };
    const std::array<Pripad, 2> pripady{{
        {{6, 5, 4, 3, 2, 1}, "Vypis pole :\n1 2 3 4 5 6 Hraju do plnejch.\n\n"},
        {{2, 6, 3, 4, 2, 3}, "Vypis pole :\n2 2 3 3 4 6 Nepadlo nic, zapisuji nulu.\n\n"},
    }};
    for (const Pripad& pripad : pripady) {
        // Each case gets its own script, so faces left over from one cannot feed the next.
        ScriptedDice kostky;
        for (int hod : pripad.hod) {
            kostky.add({hod});
        }
        CoutCapture vystup;
        m_testy.testRozhodnutiStat(1);
        // The row is sorted although the faces were thrown in another order, and the decision
        // follows it: one of each face plays on, while two pairs with a 4 and a 6 score nothing.
        EXPECT_EQ(vystup.text(), pripad.ocekavany);
    }
}

TEST_F(PouzeTestovaniTest, HazeniHracEndsAThrowWithoutCombinationAfterAPause)
{
    ScriptedDice kostky{2, 6, 3, 4, 2, 3};
    // With no input at all, the turn has to end without a selection from the player.
    CinScript klavesnice("");
    CoutCapture vystup;
    m_testy.testHazeniHrac();
    EXPECT_EQ(kostky.left(), 0u);
    // The pause goes through the recording terminal; the test asks for at least one and leaves the
    // exact number open.
    EXPECT_GE(m_terminal.terminal.pocetPauz, 1);
}
