/*
 * Runs the TARVINO_BIN program as a separate process and checks the game review it prints for
 * --rozbor, as plain text and as tab-separated rows. The expected points come from a
 * model::Optimum built inside the test, so the review is compared with a calculation of its own.
 * Journals are either written by hand, which fixes the throws and choices, or left behind by a
 * game played through the same fixture. In the second case the game has to run first, because the
 * review finds its journal in the folders that spust hands to each run of one test.
 */
#include "MistrSupport.h"
#include "ModelPravidel.h"
#include "PtyDriver.h"
#include "TempDir.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A simple player through a pipe: takes the first combination, ends the selection and banks.
std::string klavesyCeleHry()
{
    std::string klavesy;
    // The input is fixed before the game starts, so it has to outlast it: 4000 rounds give 12000
    // lines of answers.
    for (int i = 0; i < 4000; ++i) {
        klavesy += "1\n0\n2\n";
    }
    return klavesy;
}

// Gives the exit code only after a normal end. A run that timed out or was killed by a signal
// gives -1, which no exit code can equal, so comparisons with 0, 1 or 2 fail.
int status(const DetachedRun& beh)
{
    return beh.finished && WIFEXITED(beh.status) ? WEXITSTATUS(beh.status) : -1;
}

std::string naJedno(double cislo)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << cislo;
    return text.str();
}

// Inner empty fields are kept, but std::getline yields nothing after a final tab, and an empty
// line gives no fields at all. Callers therefore check the size before they index.
std::vector<std::string> poleTsv(const std::string& radek)
{
    std::vector<std::string> pole;
    std::istringstream text(radek);
    for (std::string kus; std::getline(text, kus, '\t');) {
        pole.push_back(kus);
    }
    return pole;
}

// The folders of one player, and the single-turn optimum of the game's rules written apart
// from the code (the entry and the minimum are both 350).
class RozborHracuTest : public ::testing::Test {
protected:
    DetachedRun spust(const std::vector<std::string>& argumenty, const std::string& vstup = "",
                      const std::vector<std::string>& prostredi = {})
    {
        DetachedOptions volby;
        volby.input = vstup;
        volby.timeout = 120s;
        // The data, state and cache folders all lie in this test's own temporary folder. Runs
        // within one test share them, which is how a later --rozbor sees the game just played,
        // while other tests start empty.
        volby.env = {"XDG_DATA_HOME=" + (m_slozka.cesta() / "data").string(),
                     "XDG_STATE_HOME=" + (m_slozka.cesta() / "stav").string(),
                     "XDG_CACHE_HOME=" + (m_slozka.cesta() / "cache").string(), "LC_ALL=C"};
        volby.env.insert(volby.env.end(), prostredi.begin(), prostredi.end());
        // Errors are kept apart from the output so that tests can require one of them to be empty
        // and parse the other.
        volby.separateErrors = true;
        return runDetached(TARVINO_BIN, argumenty, volby);
    }

    // The one finished game's journal.
    fs::path posledniDenik() const
    {
        std::vector<fs::path> deniky;
        for (const auto& polozka : fs::directory_iterator(m_slozka.cesta() / "data" / "tarvino" / "hry")) {
            deniky.push_back(polozka.path());
        }
        // Directory iteration has no defined order, so the paths are sorted and the last by name
        // is taken. An empty folder gives an empty path.
        std::sort(deniky.begin(), deniky.end());
        return deniky.empty() ? fs::path() : deniky.back();
    }

    TempDir m_slozka;
    static const model::Optimum& optimum()
    {
        // Built on the first call and then shared by the tests of this process, so the model is
        // computed once at most.
        static const model::Optimum jedno({350, 2000, 500, false}, 20000);
        return jedno;
    }
};

// The order of names under hraci gives the seat numbers used by the events: Ana 1, Petr 2, pocitac
// 3. The text ends with a newline so that events can be appended directly.
const char* const kHlavicka3 =
    "tarvino-denik 2 program=1.1.0 pravidla=vychozi souper=pocitac napoveda=ne vstup=roura seminko=zadane "
    "otisk=73475cb40a568e8da8a045ced110137e159f890ac4da883b6b17dc651b3a8049 "
    "zacatek=2026-12-25T14:05:48+00:00 hraci=Ana,Petr,pocitac poradi=ano\n";

// Ana sets aside the single five of 1 5 2 2 3 4 in place of the one, then takes the one of
// 1 2 3 3 4 (her only way) and banks 750 after 6 6 6 2; Petr and pocitac score nothing.
const char* const kUdalosti3 = "hod 1 1 5 2 2 3 4\nodlozeno 1 50 5\n"
                               "hod 1 1 2 3 3 4\nodlozeno 1 100 1\n"
                               "hod 1 6 6 6 2\nkolo 1 750 750\n"
                               "hod 2 2 3 4 6 6 2\nkolo 2 0 0\n"
                               "hod 3 2 3 4 6 6 2\nkolo 3 0 0\n";

} // namespace

// Three seats: the people's seats reviewed in expected points of the turn, the blunder's loss
// and each throw's luck as the model gives them, the computer's seat left out, within 80 columns.
TEST_F(RozborHracuTest, ThreeSeatsAreReviewedInExpectedPointsAsTheModelGives)
{
    const fs::path denik = m_slozka.cesta() / "tri.denik";
    zapisSoubor(denik, std::string(kHlavicka3) + kUdalosti3);
    const model::Optimum& m = optimum();
    const double start = m.hodnota(0, 6);
    // The first throw offers the one (100, five dice left), both (150, four left) or the five (50,
    // five left). Banking is not among the candidates, as even 150 is below the minimum of 350.
    const double nejlepsi1 = std::max({m.hodnota(100, 5), m.hodnota(150, 4), m.hodnota(50, 5)});
    const double ztrata1 = nejlepsi1 - m.hodnota(50, 5);
    // By now 50 + 100 + 600 = 750 points are held and one die is left, so the choice is between
    // banking 750 and throwing that die.
    const double nejlepsi3 = std::max(750.0, m.hodnota(750, 1));
    // Luck is the best value after a throw minus the value before it. The second throw starts from
    // the 50 points really chosen, not from the best choice, so the sum of luck minus the sum of
    // losses comes to 750 - start.
    const double stesti[] = {nejlepsi1 - start, m.hodnota(150, 4) - m.hodnota(50, 5),
                             nejlepsi3 - m.hodnota(150, 4)};
    const double ztrata3 = nejlepsi3 - 750.0;
    // Guards the premise: with a tiny loss the later checks of the listed blunder would prove
    // little.
    ASSERT_GT(ztrata1, 20.0) << "the five in place of the one is a blunder";

    const DetachedRun tsv = spust({"--rozbor", denik.string(), "--tsv"});
    ASSERT_EQ(status(tsv), 0) << tsv.errors;
    EXPECT_EQ(tsv.errors, "");
    const std::vector<std::string> r = radky(tsv.output);
    ASSERT_EQ(r.size(), 9U) << tsv.output;
    const auto cislo = [](const std::string& text) { return std::stod(text); };
    // Only the leading fields of each row are listed; the numbers are checked below with a
    // tolerance. Ana's second throw has no decision row because it left her a single way, and seat
    // 3 has no row at all.
    const std::vector<std::vector<std::string>> ocekavane = {{"rozhodnuti", "1", "1", "-"},
                                                             {"rozhodnuti", "1", "1", "-"},
                                                             {"hod", "1", "1"},
                                                             {"hod", "1", "1"},
                                                             {"hod", "1", "1"},
                                                             {"hod", "2", "1"},
                                                             {"souhrn", "1"},
                                                             {"souhrn", "2"},
                                                             {"kontrola"}};
    for (std::size_t i = 0; i < r.size(); ++i) {
        const std::vector<std::string> pole = poleTsv(r[i]);
        ASSERT_GE(pole.size(), ocekavane[i].size()) << r[i];
        EXPECT_TRUE(std::equal(ocekavane[i].begin(), ocekavane[i].end(), pole.begin())) << r[i];
    }
    EXPECT_NEAR(cislo(poleTsv(r[0])[4]), ztrata1, 1e-6);
    EXPECT_NEAR(cislo(poleTsv(r[1])[4]), ztrata3, 1e-6);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(cislo(poleTsv(r[2 + i])[3]), stesti[i], 1e-6) << r[2 + i];
    }
    // Petr's throw scores nothing, so his luck is zero minus the value of a fresh turn.
    EXPECT_NEAR(cislo(poleTsv(r[5])[3]), -start, 1e-6);
    const std::vector<std::string> souhrn = poleTsv(r[6]);
    ASSERT_EQ(souhrn.size(), 5U);
    EXPECT_NEAR(cislo(souhrn[2]), stesti[0] + stesti[1] + stesti[2], 1e-6);
    EXPECT_NEAR(cislo(souhrn[3]), ztrata1 + ztrata3, 1e-6);
    EXPECT_EQ(souhrn[4], "2");
    // With one throw and no decision, Petr's summary must repeat that throw's luck digit for
    // digit, with zero loss and zero decisions.
    EXPECT_EQ(poleTsv(r[7]), (std::vector<std::string>{"souhrn", "2", poleTsv(r[5])[3], "0.000000", "0"}));
    EXPECT_LT(std::abs(cislo(poleTsv(r[8])[1])), 1e-9);

    const DetachedRun text = spust({"--rozbor", denik.string()});
    ASSERT_EQ(status(text), 0) << text.errors;
    const std::vector<std::string> t = radky(text.output);
    ASSERT_GT(t.size(), 10U);
    EXPECT_EQ(t[0], "Rozbor hry 3 hracu v ocekavanych bodech kola");
    EXPECT_EQ(t[1], "S vice nez dvema hraci neni presna sance na vyhru: kazde rozhodnuti a kazdy hod");
    const auto ma = [&t](const std::string& radek) {
        return std::find(t.begin(), t.end(), radek) != t.end();
    };
    EXPECT_TRUE(ma("Skore, hra nedohrana:"));
    EXPECT_TRUE(ma("  1. Ana                    750"));
    EXPECT_TRUE(ma("  3. pocitac                  0"));
    EXPECT_TRUE(ma("Ana (1. na tahu):"));
    EXPECT_TRUE(ma("Petr (2. na tahu):"));
    EXPECT_FALSE(ma("pocitac (3. na tahu):"));
    const auto ztraty = std::find(t.begin(), t.end(), "Nejvetsi ztraty - Ana:");
    ASSERT_LT(ztraty + 6, t.end());
    EXPECT_EQ(ztraty[1], "  1. kolo 1, hod 1, skore 0, body kola 0");
    // The journal has the dice as 1 5 2 2 3 4, while the review prints them sorted. The single
    // five is combination 2, which is why the next line says it was set aside as 2.
    EXPECT_EQ(ztraty[2], "     hod: 1 2 2 3 4 5   kombinace:  1) 100  2) 50");
    EXPECT_EQ(ztraty[3], "     zvoleno:  odlozit 2 a hodit 5 kostkami             ocekavane body " +
                             naJedno(m.hodnota(50, 5)));
    // Only the end of the line is compared: the best choice's value to one decimal, whatever
    // choice is named before it.
    EXPECT_EQ(ztraty[4].substr(ztraty[4].size() - naJedno(nejlepsi1).size()), naJedno(nejlepsi1));
    std::ostringstream ztrata;
    ztrata << std::fixed << std::setprecision(2) << ztrata1;
    EXPECT_EQ(ztraty[5], "     ztrata " + ztrata.str() + " ocekavanych bodu kola");
    ASSERT_LT(ztraty + 7, t.end());
    EXPECT_EQ(ztraty[6], "");
    EXPECT_EQ(ztraty[7], "Petr (2. na tahu):") << "banking 750 with one die left lost nothing";
    EXPECT_EQ(t.back().rfind("= zapsane body): v poradku", 0), 0U) << t.back();
    // The size counts bytes, which equals columns for plain ASCII text.
    for (const std::string& radek : t) {
        EXPECT_LE(radek.size(), 80U) << radek;
    }
    // No chance chart of more than two seats: an SVG asked for is refused after the text.
    const DetachedRun svg =
        spust({"--rozbor", denik.string(), "--svg", (m_slozka.cesta() / "g.svg").string()});
    EXPECT_EQ(status(svg), 1);
    EXPECT_EQ(pocetVyskytu(svg.errors, "\n"), 1U) << svg.errors;
    EXPECT_FALSE(fs::exists(m_slozka.cesta() / "g.svg"));
}

// A seat out of its turn, or a seat's number in a journal whose header lists no such seat, is no
// game of those seats: one line, status 2.
TEST_F(RozborHracuTest, ASeatOutOfItsTurnIsRefused)
{
    const fs::path denik = m_slozka.cesta() / "spatne.denik";
    // The header seats Ana first, yet the first turn here belongs to seat 2, and seat 1 follows
    // only afterwards.
    zapisSoubor(denik,
                std::string(kHlavicka3) + "hod 2 2 3 4 6 6 2\nkolo 2 0 0\nhod 1 2 3 4 6 6 2\nkolo 1 0 0\n");
    const DetachedRun beh = spust({"--rozbor", denik.string()});
    EXPECT_EQ(status(beh), 2);
    EXPECT_EQ(beh.output, "");
    EXPECT_EQ(pocetVyskytu(beh.errors, "\n"), 1U) << beh.errors;
}

// A real game of two people and pocitac with scripted first dice, its review after the credits
// and from its journal: the people's seats only, the sums adding up turn by turn, the first
// throw's luck as the model gives it.
TEST_F(RozborHracuTest, AScriptedGameOfThreeSeatsIsReviewedAfterItAndFromItsJournal)
{
    // The scripted dice repeat the first throw of the handwritten journal, 1 5 2 2 3 4, so its
    // luck can be worked out the same way. The rest of the game follows from the seed.
    const DetachedRun hra = spust({"--hraci", "Ana,Petr,pocitac", "--seed", "7", "--rozbor-po"},
                                  klavesyCeleHry(), {"TARVINO_KOSTKY=152234"});
    ASSERT_EQ(status(hra), 0) << hra.errors;
    // The searches below start at this heading, so text printed during the game cannot satisfy or
    // break them.
    const std::size_t po = hra.output.find("Rozbor hry 3 hracu v ocekavanych bodech kola\n");
    ASSERT_NE(po, std::string::npos);
    EXPECT_NE(hra.output.find("= zapsane body): v poradku", po), std::string::npos);
    EXPECT_EQ(hra.output.find("pocitac (3. na tahu):", po), std::string::npos);

    const DetachedRun tsv = spust({"--rozbor", "--tsv"});
    ASSERT_EQ(status(tsv), 0) << tsv.errors;
    const std::vector<std::string> r = radky(tsv.output);
    std::vector<std::string> souhrny;
    for (const std::string& radek : r) {
        const std::vector<std::string> pole = poleTsv(radek);
        ASSERT_FALSE(pole.empty());
        if (pole[0] == "rozhodnuti") {
            ASSERT_EQ(pole.size(), 5U) << radek;
            EXPECT_EQ(pole[3], "-");
            EXPECT_GE(std::stod(pole[4]), 0.0);
        }
        // The kontrola row carries its remainder in the second field instead of a seat number.
        if (pole[0] != "kontrola") {
            EXPECT_TRUE(pole[1] == "1" || pole[1] == "2") << radek;
        }
        if (pole[0] == "souhrn") {
            souhrny.push_back(pole[1]);
        }
    }
    // One summary for each person, in seat order, and none for pocitac.
    EXPECT_EQ(souhrny, (std::vector<std::string>{"1", "2"}));
    ASSERT_FALSE(r.empty());
    EXPECT_LT(std::abs(std::stod(poleTsv(r.back())[1])), 1e-9);
    const auto prvniHod =
        std::find_if(r.begin(), r.end(), [](const std::string& s) { return s.rfind("hod\t", 0) == 0; });
    ASSERT_NE(prvniHod, r.end());
    const model::Optimum& m = optimum();
    const double nejlepsi = std::max({m.hodnota(100, 5), m.hodnota(150, 4), m.hodnota(50, 5)});
    EXPECT_EQ(poleTsv(*prvniHod)[1], "1");
    // A throw's luck uses the best choice open after it, so the expected value holds whatever the
    // piped player then picked.
    EXPECT_NEAR(std::stod(poleTsv(*prvniHod)[3]), nejlepsi - m.hodnota(0, 6), 1e-6);
}

// Two seats of --hraci: reviewed exactly by the chance to win, both sides by their names.
TEST_F(RozborHracuTest, TwoSeatsAreReviewedExactlyByTheirNames)
{
    TARVINO_PRESKOC_BEZ_RESENI();
    // This is the folder that spust passes as XDG_CACHE_HOME, so it is prepared before the first
    // run.
    pripravReseniHry(m_slozka.cesta() / "cache");
    const DetachedRun hra = spust({"--hraci", "Ana,Petr", "--seed", "7"}, klavesyCeleHry());
    ASSERT_EQ(status(hra), 0) << hra.errors;
    const DetachedRun text = spust({"--rozbor"});
    ASSERT_EQ(status(text), 0) << text.errors;
    const std::vector<std::string> t = radky(text.output);
    ASSERT_GT(t.size(), 20U);
    EXPECT_EQ(t[0], "Rozbor hry: Ana (zacinal) proti Petr");
    EXPECT_NE(std::find(t.begin(), t.end(), "Nejvetsi ztraty - Ana:"), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), "Nejvetsi ztraty - Petr:"), t.end());
    EXPECT_EQ(t.back().rfind("Kontrola souctu: v poradku", 0), 0U) << t.back();
    // The journal is named by its path here, while the text review above found it without one.
    const DetachedRun tsv = spust({"--rozbor", posledniDenik().string(), "--tsv"});
    ASSERT_EQ(status(tsv), 0) << tsv.errors;
    EXPECT_NE(tsv.output.find("\nsouhrn\t1\t"), std::string::npos);
    EXPECT_NE(tsv.output.find("\nsouhrn\t2\t"), std::string::npos);
    // A dash stands in the chance field when there are more than two seats; with two seats no
    // field may hold it.
    EXPECT_EQ(tsv.output.find("\t-\t"), std::string::npos) << "an exact chance for every decision";
}
