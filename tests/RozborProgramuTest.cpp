/*
 * Plays and reviews games by running the built program as a child process, and checks the review
 * as text, as tab-separated lines, as an SVG chart, after the credits and within the statistics.
 * Keystrokes piped into a game make it leave a journal in the test's temporary folder, and a later
 * run reads that journal back. The runs of one test share this folder, so their order matters:
 * what --rozbor or --statistiky finds is what earlier runs left there. Expected scores come from
 * the game's own output.
 */
#include "MistrSupport.h"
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
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A simple human through a pipe: takes the first combination, ends the selection and banks.
std::string klavesyCeleHry()
{
    std::string klavesy;
    // The input has to outlast the game: 3000 rounds of 6 bytes make 18000, and a game that used
    // them up would meet the end of its input before a victory.
    for (int i = 0; i < 3000; ++i) {
        klavesy += "1\n0\n2\n";
    }
    return klavesy;
}

// Gives the exit code only for a run that finished and exited by itself. A timeout or a death by
// signal gives -1, which no exit code from 0 to 255 can equal.
int status(const DetachedRun& beh)
{
    return beh.finished && WIFEXITED(beh.status) ? WEXITSTATUS(beh.status) : -1;
}

// The folders of one player: the record and the finished games, the running games, the kept solution.
class RozborProgramuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TARVINO_PRESKOC_BEZ_RESENI();
        pripravReseniHry(m_slozka.cesta() / "cache");
    }

    // Redirects all three XDG folders into m_slozka, so the runs of one test see each other's
    // files and not the user's own. Without vstup the program gets an empty input.
    DetachedRun spust(const std::vector<std::string>& argumenty, const std::string& vstup = "")
    {
        DetachedOptions volby;
        volby.input = vstup;
        volby.timeout = 120s;
        volby.env = {"XDG_DATA_HOME=" + (m_slozka.cesta() / "data").string(),
                     "XDG_STATE_HOME=" + (m_slozka.cesta() / "stav").string(),
                     "XDG_CACHE_HOME=" + (m_slozka.cesta() / "cache").string(), "LC_ALL=C.UTF-8"};
        volby.separateErrors = true;
        return runDetached(TARVINO_BIN, argumenty, volby);
    }

    // One whole game of seed `seminko`, its journal among the finished games.
    fs::path odehraj(const std::string& seminko)
    {
        // A failed run is recorded with EXPECT, because the ASSERT macros return without a value
        // and do not compile in a function that returns a path.
        const DetachedRun hra = spust({"--seed", seminko}, klavesyCeleHry());
        EXPECT_EQ(status(hra), 0) << hra.errors;
        std::vector<fs::path> deniky;
        for (const auto& polozka : fs::directory_iterator(m_slozka.cesta() / "data" / "tarvino" / "hry")) {
            deniky.push_back(polozka.path());
        }
        // directory_iterator has no defined order, so the names are sorted and the last one is
        // taken. An empty folder gives an empty path, which the caller has to check for.
        std::sort(deniky.begin(), deniky.end());
        return deniky.empty() ? fs::path() : deniky.back();
    }

    TempDir m_slozka;
};

// The final totals as the victory screen shows them: "hrac : pocitac".
std::string konecneSkore(const std::string& vystup)
{
    const std::string hrace = "Konecne skore hrace: ";
    const std::string pocitace = "Konecne skore pocitace: ";
    const std::size_t h = vystup.rfind(hrace);
    const std::size_t p = vystup.rfind(pocitace);
    if (h == std::string::npos || p == std::string::npos) {
        // Matches no real score, so a missing victory screen fails the comparison instead of
        // throwing.
        return "?";
    }
    // stoi stops at the first character behind the digits, so the rest of the output may follow
    // the number: "10050" and a new line give 10050.
    return std::to_string(std::stoi(vystup.substr(h + hrace.size()))) + " : " +
           std::to_string(std::stoi(vystup.substr(p + pocitace.size())));
}

TEST_F(RozborProgramuTest, TheLastGameIsReviewedWithin80ColumnsInAscii)
{
    const DetachedRun hra = spust({"--seed", "42"}, klavesyCeleHry());
    ASSERT_EQ(status(hra), 0) << hra.errors;
    const DetachedRun rozbor = spust({"--rozbor"});
    ASSERT_EQ(status(rozbor), 0) << rozbor.errors;
    EXPECT_EQ(rozbor.errors, "");
    const std::vector<std::string> r = radky(rozbor.output);
    ASSERT_GT(r.size(), 30U);
    EXPECT_EQ(r[0], "Rozbor hry: hrac (zacinal) proti pocitac");
    // 6 is the length of "skore ", so everything from there to the end of the line must be the
    // score the game itself showed, the player's before the computer's.
    EXPECT_EQ(r[1].substr(r[1].find("skore ") + 6), konecneSkore(hra.output));
    EXPECT_NE(std::find(r.begin(), r.end(), "Nejvetsi ztraty - hrac:"), r.end());
    EXPECT_NE(std::find(r.begin(), r.end(), "Nejvetsi ztraty - pocitac:"), r.end());
    // rfind from position 0 tries only the start of the string, so the result 0 means that the
    // line begins with this text. The tests below use the same form.
    EXPECT_EQ(r.back().rfind("Kontrola souctu: v poradku", 0), 0U) << r.back();
    // Not a terminal: ASCII only, whatever the locale.
    for (const std::string& radek : r) {
        EXPECT_LE(radek.size(), 80U) << radek;
        // A byte of a multi-byte UTF-8 character fails either way: as a signed char it is
        // negative, as an unsigned one it is at least 0x80.
        EXPECT_TRUE(std::all_of(radek.begin(), radek.end(), [](char c) { return c >= 0x20 && c < 0x7F; }))
            << radek;
    }
}

TEST_F(RozborProgramuTest, TsvAndSvgOfAGivenJournal)
{
    const fs::path denik = odehraj("7");
    ASSERT_FALSE(denik.empty());
    const fs::path obrazek = m_slozka.cesta() / "graf.svg";
    const DetachedRun tsv = spust({"--rozbor", denik.string(), "--tsv", "--svg", obrazek.string()});
    ASSERT_EQ(status(tsv), 0) << tsv.errors;
    const std::vector<std::string> r = radky(tsv.output);
    ASSERT_GE(r.size(), 3U);
    std::size_t souhrnu = 0;
    // The last line is the check and not a record, so the loop stops before it.
    for (std::size_t i = 0; i + 1 < r.size(); ++i) {
        const std::string druh = r[i].substr(0, r[i].find('\t'));
        EXPECT_TRUE(druh == "rozhodnuti" || druh == "hod" || druh == "souhrn") << r[i];
        souhrnu += druh == "souhrn" ? 1U : 0U;
    }
    EXPECT_EQ(souhrnu, 2U);
    ASSERT_EQ(r.back().rfind("kontrola\t", 0), 0U);
    // "kontrola" and its tab are 9 characters, and the number follows. It is a floating-point
    // figure, so it is compared with a tolerance and not with zero.
    EXPECT_LT(std::abs(std::stod(r.back().substr(9))), 1e-7);

    // A point of the chance for the start and for every turn, each turn a "kolo" line of the journal.
    const std::size_t tahu = pocetVyskytu(obsah(denik), "\nkolo ");
    // A parse error would print nothing to standard output, so this also checks that the file is
    // well-formed XML. The element is found only with its SVG namespace in braces, and splitting
    // the points at white space counts them.
    const DetachedRun xml = runDetached(
        TARVINO_PYTHON, {"-c",
                         "import sys, xml.etree.ElementTree as E\n"
                         "k = E.parse(sys.argv[1]).getroot()\n"
                         "print(len(k.find('{http://www.w3.org/2000/svg}polyline').get('points').split()))\n",
                         obrazek.string()});
    EXPECT_EQ(xml.output, std::to_string(tahu + 1) + "\n");
}

// A file that is no journal of a game of the rules: one line on standard error that names it,
// nothing of its content, nothing on standard output, status 2.
TEST_F(RozborProgramuTest, ADamagedOrForeignFileGivesOneLineAndStatus2)
{
    const fs::path denik = odehraj("11");
    ASSERT_FALSE(denik.empty());
    const std::string text = obsah(denik);
    const fs::path zaznam = m_slozka.cesta() / "data" / "tarvino" / "historie.tsv";
    const fs::path smeti = m_slozka.cesta() / "smeti.denik";
    // TAJNE marks the content, and the escape bytes would act on a terminal; the loop below checks
    // that neither reaches the error line.
    zapisSoubor(smeti, "\x1b]0;TAJNE\x07\x1b[2J\xff\xfe TAJNE\n");
    // The first bank of the journal made larger than its turn.
    const fs::path podvrh = m_slozka.cesta() / "podvrh.denik";
    const std::size_t kolo = text.find("\nkolo H ");
    ASSERT_NE(kolo, std::string::npos);
    // The text before the bank line and the text from the newline that ends it both stay. The
    // search starts at kolo + 1 because kolo is itself the position of the newline before the
    // line.
    zapisSoubor(podvrh, text.substr(0, kolo) + "\nkolo H 9950 9950" + text.substr(text.find('\n', kolo + 1)));
    // Rules this program cannot play: an entry below the minimum.
    const fs::path cizi = m_slozka.cesta() / "cizi.denik";
    const std::size_t slovo = text.find("pravidla=vychozi");
    ASSERT_NE(slovo, std::string::npos);
    // 16 is the length of "pravidla=vychozi", so that field alone is replaced and the rest of the
    // journal stays as the game wrote it.
    zapisSoubor(cizi, text.substr(0, slovo) + "pravidla=c5000-m300-v200-s0-p500-povinne-bez-hrac" +
                          text.substr(slovo + 16));
    for (const fs::path& soubor : {zaznam, smeti, podvrh, cizi, m_slozka.cesta() / "neni.denik"}) {
        SCOPED_TRACE(soubor.filename().string());
        const DetachedRun beh = spust({"--rozbor", soubor.string()});
        EXPECT_EQ(status(beh), 2);
        EXPECT_EQ(beh.output, "");
        EXPECT_EQ(pocetVyskytu(beh.errors, "\n"), 1U) << beh.errors;
        EXPECT_EQ(beh.errors.rfind("tarvino --rozbor: " + soubor.filename().string() + ": ", 0), 0U)
            << beh.errors;
        EXPECT_EQ(beh.errors.find("TAJNE"), std::string::npos);
        EXPECT_EQ(beh.errors.find('\x1b'), std::string::npos);
        EXPECT_EQ(beh.errors.find("verze="), std::string::npos);
    }
}

TEST_F(RozborProgramuTest, TheReviewFollowsTheCreditsOnlyWhenAskedAndTheStatisticsAddIt)
{
    const DetachedRun bez = spust({"--seed", "3"}, klavesyCeleHry());
    ASSERT_EQ(status(bez), 0);
    EXPECT_EQ(bez.output.find("Rozbor hry"), std::string::npos);
    const DetachedRun po = spust({"--seed", "3", "--rozbor-po"}, klavesyCeleHry());
    ASSERT_EQ(status(po), 0) << po.errors;
    const std::size_t titulky = po.output.rfind("App. Tarvino");
    const std::size_t rozbor = po.output.find("Rozbor hry: hrac (zacinal) proti pocitac");
    ASSERT_NE(rozbor, std::string::npos);
    // Had the credits been missing, titulky would be npos, and since nothing is greater than npos
    // the check would fail then too.
    EXPECT_GT(rozbor, titulky);
    // The same game reviewed from its journal is the same review.
    const DetachedRun zDeniku = spust({"--rozbor"});
    // Only the title line may differ. Both sides run to the end of the output, so the review must
    // also be the last thing the game prints.
    EXPECT_EQ(po.output.substr(po.output.find('\n', rozbor) + 1),
              zDeniku.output.substr(zDeniku.output.find('\n') + 1));

    const DetachedRun statistiky = spust({"--statistiky"});
    ASSERT_EQ(status(statistiky), 0) << statistiky.errors;
    EXPECT_NE(statistiky.output.find("Rozbor her s denikem (2 hry)"), std::string::npos) << statistiky.output;
    EXPECT_NE(statistiky.output.find("  prumerna ztrata na rozhodnuti"), std::string::npos);
}

// A game of house rules (a last round, an entry, other values) is reviewed by its journal's
// rules with the solution of those rules, solved and kept for them; the statistics keep its
// figures apart from those of the game's own rules.
TEST_F(RozborProgramuTest, AGameOfHouseRulesIsReviewedByItsOwnRules)
{
    // These options go to the game alone. The review below gets none of them and has to take the
    // rules from the journal.
    const std::vector<std::string> pravidla = {
        "--cil",      "2000", "--posledni-kolo", "--vstup", "500", "--minimum", "300",
        "--postupka", "1500", "--tri-pary",      "1500"};
    std::vector<std::string> argumenty = {"--seed", "5"};
    argumenty.insert(argumenty.end(), pravidla.begin(), pravidla.end());
    const DetachedRun hra = spust(argumenty, klavesyCeleHry());
    ASSERT_EQ(status(hra), 0) << hra.errors;

    const DetachedRun rozbor = spust({"--rozbor"});
    ASSERT_EQ(status(rozbor), 0) << rozbor.errors;
    EXPECT_EQ(rozbor.errors, "");
    const std::vector<std::string> r = radky(rozbor.output);
    ASSERT_GT(r.size(), 3U);
    EXPECT_EQ(r[1].substr(r[1].find("skore ") + 6), konecneSkore(hra.output));
    EXPECT_EQ(r.back().rfind("Kontrola souctu: v poradku", 0), 0U) << r.back();
    bool kept = false;
    for (const auto& polozka : fs::directory_iterator(m_slozka.cesta() / "cache" / "tarvino")) {
        // The name spells the options: 2000 from --cil, 300 from --minimum, 500 from --vstup, 1500
        // twice from --postupka and --tri-pary, and posledni from --posledni-kolo.
        kept = kept || polozka.path().filename().string().find(
                           "c2000-m300-v500-s1500-p1500-povinne-posledni") != std::string::npos;
    }
    EXPECT_TRUE(kept);
    const DetachedRun tsv = spust({"--rozbor", "--tsv"});
    ASSERT_EQ(status(tsv), 0) << tsv.errors;
    const std::vector<std::string> t = radky(tsv.output);
    ASSERT_FALSE(t.empty());
    ASSERT_EQ(t.back().rfind("kontrola\t", 0), 0U);
    EXPECT_LT(std::abs(std::stod(t.back().substr(9))), 1e-9);

    ASSERT_EQ(status(spust({"--seed", "3"}, klavesyCeleHry())), 0);
    const DetachedRun statistiky = spust({"--statistiky"});
    ASSERT_EQ(status(statistiky), 0) << statistiky.errors;
    const std::string& o = statistiky.output;
    const std::size_t souhrn = o.find("Rozbor her s denikem (2 hry)");
    ASSERT_NE(souhrn, std::string::npos) << o;
    EXPECT_NE(o.find("\nPravidla: konecne skore 2000 bodu", souhrn), std::string::npos) << o;
    EXPECT_NE(o.find("\nPravidla: pravidla hry (1 hra)\n", souhrn), std::string::npos) << o;
    // One average for each of the two sets of rules; a single one would mean that their figures
    // were mixed.
    EXPECT_EQ(pocetVyskytu(o.substr(souhrn), "  prumerna ztrata na rozhodnuti"), 2U) << o;
}

// --statistiky never starts a solve: a game of rules with no kept solution is counted, not
// reviewed, and nothing is computed or kept for it; once --rozbor has kept it, it is reviewed.
TEST_F(RozborProgramuTest, TheStatisticsReviewOnlyByKeptSolutions)
{
    ASSERT_EQ(status(spust({"--seed", "5", "--cil", "1500", "--minimum", "300"}, klavesyCeleHry())), 0);
    const auto kept = [this] {
        std::size_t souboru = 0;
        for (const auto& polozka : fs::directory_iterator(m_slozka.cesta() / "cache" / "tarvino")) {
            souboru += polozka.path().filename().string().find("c1500-m300") != std::string::npos ? 1U : 0U;
        }
        return souboru;
    };
    ASSERT_TRUE(fs::is_directory(m_slozka.cesta() / "cache" / "tarvino"));
    const DetachedRun pred = spust({"--statistiky"});
    ASSERT_EQ(status(pred), 0) << pred.errors;
    EXPECT_NE(pred.output.find("\n  bez rozboru: 1 her, jejich pravidla nemaji ulozene reseni (spocita ho "
                               "tarvino --rozbor)\n"),
              std::string::npos)
        << pred.output;
    EXPECT_EQ(pred.output.find("prumerna ztrata na rozhodnuti"), std::string::npos) << pred.output;
    EXPECT_EQ(kept(), 0U) << "--statistiky kept a solution, so it solved";

    // The same journal is now reviewed with a fresh solve, and the solution it keeps is what the
    // next --statistiky reads.
    ASSERT_EQ(status(spust({"--rozbor"})), 0);
    EXPECT_EQ(kept(), 1U);
    const DetachedRun po = spust({"--statistiky"});
    ASSERT_EQ(status(po), 0) << po.errors;
    EXPECT_NE(po.output.find("Rozbor her s denikem (1 hra)"), std::string::npos) << po.output;
    EXPECT_EQ(po.output.find("bez rozboru"), std::string::npos) << po.output;
}

TEST_F(RozborProgramuTest, TheReviewsOptionsAloneAreRefused)
{
    for (const std::vector<std::string>& argumenty :
         std::vector<std::vector<std::string>>{{"--tsv"}, {"--svg", "x.svg"}, {"hra.denik"}}) {
        const DetachedRun beh = spust(argumenty);
        EXPECT_EQ(status(beh), 2);
        EXPECT_EQ(beh.output, "");
        EXPECT_EQ(pocetVyskytu(beh.errors, "\n"), 1U) << beh.errors;
    }
    // No game was played in this test, so there is no journal to pick.
    const DetachedRun zadna = spust({"--rozbor"});
    EXPECT_EQ(status(zadna), 2);
    EXPECT_EQ(zadna.errors, "tarvino --rozbor: zadna dohrana hra s denikem k rozboru\n");
}

} // namespace
