/*
 * Runs the diagnostic program as a separate process and checks its exit status, its output and the
 * logs it leaves behind. A test calls spust and then looks through log, existuje and slozkaPrazdna
 * at the folder the program ran in. That folder belongs to the test, not to the run, so several
 * runs in one test see each other's files. Status 0 stands for a finished scenario or the help, 2
 * for a refused command line and 1 for a game whose input ended.
 */
#include "LogSupport.h"
#include "PtyDriver.h"
#include "TempDir.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

// The default status of -1 is no possible exit status, so a run that was not finished cannot pass
// a status check.
struct Beh {
    int status = -1;
    std::string vystup;
    std::string chyby;
};

// Runs the real tarvino-diag in an empty folder of its own, with `vstup` as standard input,
// without a controlling terminal (so its pauses return at once) and with a deadline.
class DiagRunnerTest : public ::testing::Test {
protected:
    Beh spust(const std::vector<std::string>& argumenty, const std::string& vstup = "")
    {
        DetachedOptions volby;
        volby.input = vstup;
        volby.timeout = std::chrono::seconds(90);
        volby.folder = m_slozka.cesta().string();
        // With errors kept apart, a test can require one of the two streams to be empty.
        volby.separateErrors = true;
        DetachedRun beh = runDetached(TARVINO_DIAG_BIN, argumenty, volby);
        // Without a finished process there is no status to decode. ADD_FAILURE is used because the
        // ASSERT macros need a function that returns void.
        if (!beh.finished) {
            ADD_FAILURE() << "tarvino-diag did not finish in time";
            return Beh();
        }
        // A death by signal becomes 128 plus its number, as in a shell: signal 6 gives 134, which
        // no test here accepts.
        const int status = WIFEXITED(beh.status) ? WEXITSTATUS(beh.status) : 128 + WTERMSIG(beh.status);
        return Beh{status, beh.output, beh.errors};
    }

    std::vector<std::string> log(const std::string& nazev) const
    {
        return radkySouboru(m_slozka.cesta() / nazev);
    }
    bool existuje(const std::string& nazev) const
    {
        return std::filesystem::exists(m_slozka.cesta() / nazev);
    }
    bool slozkaPrazdna() const { return std::filesystem::is_empty(m_slozka.cesta()); }

    TempDir m_slozka;
};

// The help is checked against this list, so a new scenario has to be added here to be covered.
const std::array<const char*, 12> kScenare{
    "testTridaKostka",    "testTridaKostkaFile", "testHoduProvsecky", "testSestVektorkostek",
    "testSestFilekostek", "testKostkaFull",      "velkyTest1",        "velkyTest2",
    "testRozhodnutiStat", "testAutoHazeniAI",    "testHazeniHrac",    "celaHra"};

} // namespace

TEST_F(DiagRunnerTest, HelpListsEveryScenario)
{
    for (const std::vector<std::string>& argumenty :
         {std::vector<std::string>{}, std::vector<std::string>{"--help"}}) {
        std::string nazev = argumenty.empty() ? "no arguments" : "--help";
        Beh beh = spust(argumenty);
        EXPECT_EQ(beh.status, 0) << nazev;
        EXPECT_EQ(beh.chyby, "") << nazev;
        std::vector<std::string> vypis = radky(beh.vystup);
        for (const char* scenar : kScenare) {
            std::size_t radku = 0;
            for (const std::string& radek : vypis) {
                // The line has to start with two blanks and the name, and the blank after it keeps
                // testTridaKostka from also matching the line of testTridaKostkaFile.
                radku += radek.find(std::string("  ") + scenar + " ") == 0 ? 1u : 0u;
            }
            EXPECT_EQ(radku, 1u) << nazev << ": " << scenar;
        }
        EXPECT_TRUE(slozkaPrazdna()) << nazev;
    }
}

TEST_F(DiagRunnerTest, BadCommandLinesRunNothing)
{
    // The cases cover unknown names, a missing or malformed count, surplus arguments and counts
    // one step outside the int range, such as 2147483648. The two arguments with a newline in them
    // check that the error still fits on one line.
    const std::vector<std::vector<std::string>> pripady{
        {"nonsense"},
        {"line\nbreak"},
        {"testtridakostka"},
        {""},
        {"testTridaKostkaFile"},
        {"testTridaKostkaFile", "abc"},
        {"testTridaKostkaFile", "12x"},
        {"testTridaKostkaFile", " 5"},
        {"testTridaKostkaFile", "5 "},
        {"testTridaKostkaFile", ""},
        {"testTridaKostkaFile", "2147483648"},
        {"testTridaKostkaFile", "-2147483649"},
        {"testTridaKostkaFile", "1.5"},
        {"testTridaKostkaFile", "2\n3"},
        {"testTridaKostkaFile", "5", "6"},
        {"velkyTest2"},
        {"testRozhodnutiStat", "0x10"},
        {"testTridaKostka", "3"},
        {"testSestFilekostek", "1"},
        {"celaHra", "extra"},
        {"--help", "celaHra"},
    };
    for (const std::vector<std::string>& argumenty : pripady) {
        // The brackets keep empty arguments and blanks visible in a failure message.
        std::string nazev;
        for (const std::string& arg : argumenty) {
            nazev += "[" + arg + "]";
        }
        Beh beh = spust(argumenty);
        EXPECT_EQ(beh.status, 2) << nazev;
        EXPECT_EQ(beh.vystup, "") << nazev;
        ASSERT_FALSE(beh.chyby.empty()) << nazev;
        // The first newline is also the last character, so the error is exactly one line.
        EXPECT_EQ(beh.chyby.find('\n'), beh.chyby.size() - 1) << nazev << ": " << beh.chyby;
        EXPECT_NE(beh.chyby.find("tarvino-diag SCENAR [N]"), std::string::npos) << nazev << ": " << beh.chyby;
        EXPECT_TRUE(slozkaPrazdna()) << nazev;
    }
}

TEST_F(DiagRunnerTest, CountsAtTheEdgesOfTheIntRangeAreAccepted)
{
    // Zero and negative counts are valid and mean no throws: the log is created but stays empty.
    // The first value is the lowest int.
    for (const char* pocet : {"-2147483648", "-1", "0", "00"}) {
        Beh beh = spust({"testTridaKostkaFile", pocet});
        EXPECT_EQ(beh.status, 0) << pocet << ": " << beh.chyby;
        EXPECT_TRUE(existuje("kostkaFile.csv")) << pocet;
        EXPECT_TRUE(log("kostkaFile.csv").empty()) << pocet;
    }
}

TEST_F(DiagRunnerTest, TridaKostkaFileLogsTheThrowsAsked)
{
    for (int pocet : {0, 20}) {
        Beh beh = spust({"testTridaKostkaFile", std::to_string(pocet)});
        EXPECT_EQ(beh.status, 0) << pocet;
        EXPECT_EQ(beh.vystup, "") << pocet;
        ASSERT_TRUE(existuje("kostkaFile.csv")) << pocet;
        std::vector<std::string> obsah = log("kostkaFile.csv");
        EXPECT_EQ(obsah.size(), static_cast<std::size_t>(pocet));
        for (const std::string& radek : obsah) {
            EXPECT_TRUE(jeHod(radek)) << pocet << ": line \"" << radek << "\"";
        }
    }
}

TEST_F(DiagRunnerTest, HoduProvseckyTableAddsUpToTheLog)
{
    Beh beh = spust({"testHoduProvsecky"});
    EXPECT_EQ(beh.status, 0);
    std::vector<std::string> obsah = log("kostkaFile.csv");
    ASSERT_EQ(obsah.size(), 5000u);
    // The throws are random, so the expected table is counted from the log that the same run
    // wrote.
    EXPECT_EQ(beh.vystup, tabulkaCetnostiLogu(obsah));
}

TEST_F(DiagRunnerTest, TridaKostkaReportsFourThrows)
{
    Beh beh = spust({"testTridaKostka"});
    EXPECT_EQ(beh.status, 0);
    std::vector<std::string> vypis = radky(beh.vystup);
    // Eight lines are expected: the last throw, the count, the throw at index 3, a blank line and
    // four numbered throws. Indexes start at 0, so index 3 is the fourth and last throw and must
    // repeat the value of the first line.
    ASSERT_EQ(vypis.size(), 8u) << beh.vystup;
    const std::string posledni = "Posl hod vektoru: ";
    ASSERT_EQ(vypis[0].rfind(posledni, 0), 0u) << vypis[0];
    std::string hodnota = vypis[0].substr(posledni.size());
    EXPECT_TRUE(jeHod(hodnota)) << vypis[0];
    EXPECT_EQ(vypis[1], "Pocet hodu: 4");
    EXPECT_EQ(vypis[2], "Index 3: " + hodnota);
    EXPECT_EQ(vypis[3], "");
    for (std::size_t i = 0; i < 4; ++i) {
        std::string zacatek = std::to_string(i + 1) + ".\t";
        EXPECT_EQ(vypis[4 + i].rfind(zacatek, 0), 0u) << vypis[4 + i];
        EXPECT_TRUE(jeHod(vypis[4 + i].substr(zacatek.size()))) << vypis[4 + i];
    }
    EXPECT_EQ(vypis[7], "4.\t" + hodnota);
}

TEST_F(DiagRunnerTest, SestFilekostekKeepsTheLogsOnN)
{
    // The input answers the question whether to delete the logs, and N leaves them for the check
    // below.
    Beh beh = spust({"testSestFilekostek"}, "N\n");
    EXPECT_EQ(beh.status, 0);
    zkontrolujSestLogu(beh.vystup, m_slozka.cesta());
}

TEST_F(DiagRunnerTest, SestFilekostekDeletesTheLogsOnA)
{
    Beh beh = spust({"testSestFilekostek"}, "A\n");
    EXPECT_EQ(beh.status, 0);
    EXPECT_EQ(radky(beh.vystup).size(), 101u);
    for (const std::string& nazev : kSestLogu) {
        EXPECT_FALSE(existuje(nazev)) << nazev;
    }
    EXPECT_TRUE(slozkaPrazdna());
}

TEST_F(DiagRunnerTest, VelkyTest2PrintsTheSnapshotPerThrow)
{
    struct Pripad {
        const char* kolikrat;
        std::size_t vypisu;
    };
    // The snapshots do not simply equal the count: 1 and 2 both print one, while 5 prints four.
    for (Pripad pripad : {Pripad{"1", 1}, Pripad{"2", 1}, Pripad{"5", 4}}) {
        Beh beh = spust({"velkyTest2", pripad.kolikrat});
        EXPECT_EQ(beh.status, 0) << pripad.kolikrat;
        EXPECT_EQ(pocetVyskytu(beh.vystup, "Vypis pole :\n"), pripad.vypisu) << pripad.kolikrat;
    }
}

TEST_F(DiagRunnerTest, AutoHazeniAIPlaysOneGameWithoutInput)
{
    Beh beh = spust({"testAutoHazeniAI"});
    EXPECT_EQ(beh.status, 0) << beh.chyby;
    EXPECT_EQ(pocetVyskytu(beh.vystup, "Hra 1\n"), 1u);
    const std::string prumer = "\nPrumerny pocet kol: ";
    std::size_t kde = beh.vystup.rfind(prumer);
    ASSERT_NE(kde, std::string::npos);
    std::string zbytek = beh.vystup.substr(kde + prumer.size());
    ASSERT_FALSE(zbytek.empty());
    EXPECT_EQ(zbytek.back(), '\n');
    std::size_t cislic = 0;
    // std::stoi reports how many characters it used. For "12\n" that is 2, and the newline makes
    // 3, the whole rest, so a fraction or trailing text would fail the next check.
    int pocetKol = std::stoi(zbytek, &cislic);
    EXPECT_EQ(cislic + 1, zbytek.size()) << zbytek;
    EXPECT_GT(pocetKol, 0);
    EXPECT_LT(beh.vystup.find("Hra 1\n"), kde);
}

TEST_F(DiagRunnerTest, WholeGameEndsCleanlyWhenInputEnds)
{
    // No input is passed, so the game meets the end of its input at its first read and must report
    // it in a single line.
    Beh beh = spust({"celaHra"});
    EXPECT_EQ(beh.status, 1);
    ASSERT_FALSE(beh.chyby.empty());
    EXPECT_EQ(beh.chyby.find('\n'), beh.chyby.size() - 1) << beh.chyby;
}
