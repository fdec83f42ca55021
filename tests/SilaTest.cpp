/*
 * Runs the built tarvino-sila in a temporary folder and judges it by its exit status, standard
 * output and errors. The tab-separated output is split into keys and values, and these figures are
 * held against the text report, the exact races, kept data files or a second run. Where a seed is
 * given, self-play repeats exactly. Runs of one test share a cache unless they are given another,
 * so a later run can read the solution an earlier one kept. Progress bars are checked through a
 * pseudo-terminal, since a piped standard error must stay empty.
 */
#include "PtyDriver.h"
#include "ReferencniHra.h"
#include "TempDir.h"
#include "TestSupport.h"
#include "model/MezipametMistra.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// What a test sees of one run. The default status of -1 is what spust returns after a timeout, and
// it matches none of the expected codes.
struct sBeh {
    int status = -1;
    std::string vystup;
    std::string chyby;
};

// Cuts a line at each tab and keeps empty fields, so n tabs give n + 1 fields. A line without a
// tab comes back as a single field, and an empty line as one empty field.
std::vector<std::string> pole(const std::string& radek)
{
    std::vector<std::string> vysledek;
    std::size_t od = 0;
    for (std::size_t tab = radek.find('\t'); tab != std::string::npos; tab = radek.find('\t', od)) {
        vysledek.push_back(radek.substr(od, tab - od));
        od = tab + 1;
    }
    vysledek.push_back(radek.substr(od));
    return vysledek;
}

// The whole text is a number with exactly `mist` decimals.
bool jeCislo(const std::string& text, std::size_t mist, double& cislo)
{
    // Counts the characters behind the point: in "0.5000" the point is at 1, and 6 - 1 - 1 is 4.
    // On a wrong count the function returns before it touches cislo.
    const std::size_t tecka = text.find('.');
    if (tecka == std::string::npos || text.size() - tecka - 1 != mist) {
        return false;
    }
    char* konec = nullptr;
    cislo = std::strtod(text.c_str(), &konec);
    // strtod stops at the first character that is not part of a number, so its end pointer must
    // reach the end of the text: "0.5x" passes the count above for two decimals and fails here.
    return !text.empty() && konec == text.c_str() + text.size();
}

// Runs the real tarvino-sila in a folder of its own, without input and with a deadline.
class SilaTest : public ::testing::Test {
protected:
    fs::path vratCache() const { return m_slozka.cesta() / "cache"; }

    // Runs the program to its end and gives its results. An empty cache means vratCache(), so a
    // test passes another path when a run must not find the solution of an earlier one. priprav is
    // handed on to runDetached as its prepare step.
    sBeh spust(const std::vector<std::string>& argumenty, const fs::path& cache = fs::path(),
               const std::function<void()>& priprav = {})
    {
        DetachedOptions volby;
        volby.timeout = std::chrono::seconds(100);
        // Never the user's own cache: the test's folder, fresh for every test.
        volby.env = {"XDG_CACHE_HOME=" + (cache.empty() ? vratCache() : cache).string()};
        volby.prepare = priprav;
        // A relative path on the command line, such as sila.csv, is resolved against this folder,
        // where the test later looks for the file.
        volby.folder = m_slozka.cesta().string();
        volby.separateErrors = true;
        const DetachedRun beh = runDetached(TARVINO_SILA_BIN, argumenty, volby);
        // The wait status is decoded only for a finished run. After a timeout the failure is
        // recorded here and the caller gets the default -1.
        if (!beh.finished) {
            ADD_FAILURE() << "tarvino-sila did not finish in time";
            return sBeh();
        }
        // A death by signal becomes 128 plus its number, as in shells: signal 11 gives 139, which
        // differs from the codes 0, 1 and 2 that the tests expect.
        const int status = WIFEXITED(beh.status) ? WEXITSTATUS(beh.status) : 128 + WTERMSIG(beh.status);
        return sBeh{status, beh.output, beh.errors};
    }

    TempDir m_slozka;
};

TEST_F(SilaTest, HelpAndVersionAnswerAndEndWithSuccess)
{
    const sBeh napoveda = spust({"--help"});
    EXPECT_EQ(napoveda.status, 0);
    EXPECT_EQ(napoveda.chyby, "");
    EXPECT_EQ(napoveda.vystup.rfind("pouziti: tarvino-sila", 0), 0u) << napoveda.vystup;
    for (const char* volba : {"--tsv", "--csv SOUBOR", "--cil N", "--kola N", "--zapasy N", "--souper X",
                              "-h, --help", "--version"}) {
        EXPECT_NE(napoveda.vystup.find(volba), std::string::npos) << volba;
    }
    EXPECT_EQ(spust({"-h"}).vystup, napoveda.vystup);

    const sBeh verze = spust({"--version"});
    EXPECT_EQ(verze.status, 0);
    EXPECT_EQ(verze.vystup, std::string("tarvino-sila ") + TARVINO_VERZE + "\n");
    EXPECT_EQ(verze.chyby, "");
}

TEST_F(SilaTest, ABadCommandLineNamesTheArgumentOnOneLineAndEndsWithTwo)
{
    // Each case pairs a command line with the text its error must contain: the argument, or the
    // bad value in quotes. 18446744073709551616 is 2 to the 64th, one more than a 64-bit seed can
    // hold. Values such as " 5", "+5" and "1e5" matter because common number parsers accept them
    // in whole or in part.
    const std::vector<std::pair<std::vector<std::string>, std::string>> pripady = {
        {{"--bogus"}, "--bogus"},
        {{"navic"}, "navic"},
        {{"--tsv", "jeste"}, "jeste"},
        {{"--help", "--bogus"}, "--bogus"},
        {{"--csv"}, "--csv"},
        {{"-x"}, "-x"},
        // Self-play: two turns at least, a thousand workers at most, a seed of 64 bits only
        // beside --kola.
        {{"--kola"}, "--kola"},
        {{"--kola", "0"}, "\"0\""},
        {{"--kola", "1"}, "\"1\""},
        {{"--kola", "-5"}, "\"-5\""},
        {{"--kola", "abc"}, "\"abc\""},
        {{"--kola", "1e5"}, "\"1e5\""},
        {{"--kola", " 5"}, "\" 5\""},
        {{"--kola", "+5"}, "\"+5\""},
        {{"--kola", "1000000001"}, "--kola"},
        {{"--kola", "99999999999999999999"}, "--kola"},
        {{"--kola", "100", "--vlakna", "0"}, "--vlakna"},
        {{"--kola", "100", "--vlakna", "1025"}, "--vlakna"},
        {{"--kola", "100", "--seed", "-1"}, "--seed"},
        {{"--kola", "100", "--seed", "18446744073709551616"}, "--seed"},
        {{"--vlakna", "0"}, "--vlakna"},
        {{"--vlakna", "1025"}, "--vlakna"},
        {{"--seed", "1"}, "--seed"},
        {{"--kola=5x"}, "\"5x\""},
        // The end score: a multiple of 50 in range. Matches: two games at least, an opponent of
        // the report, and --souper only beside --zapasy.
        {{"--cil"}, "--cil"},
        {{"--cil", "75"}, "\"75\""},
        {{"--cil", "0"}, "\"0\""},
        {{"--cil", "20050"}, "\"20050\""},
        {{"--cil", "1e3"}, "\"1e3\""},
        {{"--cil", "-100"}, "\"-100\""},
        {{"--zapasy", "1"}, "\"1\""},
        {{"--zapasy", "100", "--souper", "bogus"}, "\"bogus\""},
        {{"--zapasy", "100", "--souper", "Mistr"}, "\"Mistr\""},
        {{"--souper", "mistr"}, "--souper"},
        {{"--zapasy", "100", "--vlakna", "0"}, "--vlakna"},
    };
    for (const auto& [argumenty, nazev] : pripady) {
        SCOPED_TRACE(argumenty.front() + " " + argumenty.back());
        const sBeh beh = spust(argumenty);
        EXPECT_EQ(beh.status, 2);
        EXPECT_EQ(beh.vystup, "");
        const std::vector<std::string> chyby = radky(beh.chyby);
        ASSERT_EQ(chyby.size(), 1u) << beh.chyby;
        EXPECT_EQ(chyby[0].rfind("tarvino-sila: ", 0), 0u) << chyby[0];
        EXPECT_NE(chyby[0].find(nazev), std::string::npos) << chyby[0];
    }
}

// The keys of the tab-separated form, the decimals of each, and the report's text with the
// same figures in 80 columns.
TEST_F(SilaTest, TheTabSeparatedFiguresAreAllThereAndAreTheReportsOwn)
{
    const sBeh tsv = spust({"--tsv", "--cil", "1000"});
    ASSERT_EQ(tsv.status, 0) << tsv.chyby;
    EXPECT_EQ(tsv.chyby, "");
    const std::vector<std::string> hraci = {"pocitac", "optimum", "naivni", "mistr"};
    // Built from the names of the players: 4 prumer rows, 4 nic rows and 4 times 4 zavod rows, 24
    // in all.
    std::set<std::string> ocekavane;
    for (const std::string& hrac : hraci) {
        ocekavane.insert("prumer\t" + hrac);
        ocekavane.insert("nic\t" + hrac);
        for (const std::string& druhy : hraci) {
            ocekavane.insert("zavod\t" + hrac + "\t" + druhy);
        }
    }
    std::map<std::string, std::string> hodnoty;
    for (const std::string& radek : radky(tsv.vystup)) {
        std::vector<std::string> p = pole(radek);
        ASSERT_GE(p.size(), 3u) << radek;
        // The last field is the value, and the fields before it are joined again with tabs as the
        // key: zavod, mistr and pocitac make one key for one figure.
        const std::string hodnota = p.back();
        p.pop_back();
        std::string klic = p[0];
        for (std::size_t i = 1; i < p.size(); ++i) {
            klic += "\t" + p[i];
        }
        // emplace does not overwrite, and it reports a key it already has, which shows a row
        // printed twice.
        EXPECT_TRUE(hodnoty.emplace(klic, hodnota).second) << "twice: " << klic;
        double cislo = 0.0;
        const bool prumer = p[0] == "prumer";
        // A prumer row has three decimals; a share or a chance has four and lies between 0 and 1.
        EXPECT_TRUE(jeCislo(hodnota, prumer ? 3 : 4, cislo)) << radek;
        EXPECT_GE(cislo, 0.0) << radek;
        EXPECT_LE(cislo, prumer ? 10000.0 : 1.0) << radek;
    }
    std::set<std::string> klice;
    for (const auto& [klic, hodnota] : hodnoty) {
        klice.insert(klic);
    }
    // Comparing whole sets shows a missing row as well as an unexpected one.
    EXPECT_EQ(klice, ocekavane);
    EXPECT_GT(std::stod(hodnoty["prumer\toptimum"]), std::stod(hodnoty["prumer\tpocitac"]));
    // The same player sits in both seats, so anything above one half is the advantage of moving
    // first.
    EXPECT_GT(std::stod(hodnoty["zavod\tpocitac\tpocitac"]), 0.5);
    // The best play for the game beats every player of fixed strategy from either seat.
    for (const std::string souper : {"pocitac", "optimum", "naivni"}) {
        // Each opponent against itself is the measure: with mistr in the first seat the first
        // mover's chance must rise, with mistr in the second seat it must fall.
        EXPECT_GT(std::stod(hodnoty["zavod\tmistr\t" + souper]),
                  std::stod(hodnoty["zavod\t" + souper + "\t" + souper]));
        EXPECT_LT(std::stod(hodnoty["zavod\t" + souper + "\tmistr"]),
                  std::stod(hodnoty["zavod\t" + souper + "\t" + souper]));
    }

    const sBeh zprava = spust({"--cil", "1000"});
    ASSERT_EQ(zprava.status, 0) << zprava.chyby;
    EXPECT_EQ(zprava.chyby, "");
    for (const std::string& radek : radky(zprava.vystup)) {
        EXPECT_LE(radek.size(), 80u) << radek;
    }
    for (const auto& [klic, hodnota] : hodnoty) {
        EXPECT_NE(zprava.vystup.find(hodnota), std::string::npos) << klic;
    }
    EXPECT_NE(zprava.vystup.find("Zavod do 1000 bodu"), std::string::npos);
    EXPECT_NE(zprava.vystup.find("\n  mistr    "), std::string::npos);
}

TEST_F(SilaTest, TheCsvFileHoldsWholeDistributions)
{
    const sBeh beh = spust({"--csv", "sila.csv", "--tsv", "--cil", "1000"});
    ASSERT_EQ(beh.status, 0) << beh.chyby;
    const std::vector<std::string> csv = radky(obsah(m_slozka.cesta() / "sila.csv"));
    ASSERT_FALSE(csv.empty());
    EXPECT_EQ(csv[0], "zaznam,hrac,druhy,body,hodnota");
    // For each player, the sum of the listed values and the part cut off the distribution; only
    // together do they make a whole.
    std::map<std::string, double> soucty;
    std::map<std::string, double> oriznuto;
    std::size_t zavodu = 0;
    for (std::size_t i = 1; i < csv.size(); ++i) {
        std::vector<std::string> p;
        std::stringstream radek(csv[i]);
        for (std::string cast; std::getline(radek, cast, ',');) {
            p.push_back(cast);
        }
        ASSERT_EQ(p.size(), 5u) << csv[i];
        const double hodnota = std::stod(p[4]);
        if (p[0] == "rozdeleni") {
            EXPECT_EQ(std::stoi(p[3]) % 50, 0) << csv[i];
            soucty[p[1]] += hodnota;
        } else if (p[0] == "oriznuto") {
            oriznuto[p[1]] = hodnota;
        } else if (p[0] == "zavod") {
            ++zavodu;
        }
    }
    EXPECT_EQ(soucty.size(), 4u);
    for (const auto& [hrac, soucet] : soucty) {
        // The tolerance allows for rounding in a long sum of doubles. A player without an oriznuto
        // row gets 0 from operator[] and must then reach 1 from the listed values alone.
        EXPECT_NEAR(soucet + oriznuto[hrac], 1.0, 1e-12) << hrac;
    }
    // Four players in either seat give 16 races. The 24 lines below are the usual tab-separated
    // rows, which --csv does not replace.
    EXPECT_EQ(zavodu, 16u);
    EXPECT_EQ(radky(beh.vystup).size(), 24u);
}

// The figures of the tab-separated form under their keys: the key is every field but the
// values, which are the last `hodnot` fields of the line.
std::map<std::string, std::vector<std::string>> poKlicich(const std::string& vystup)
{
    std::map<std::string, std::vector<std::string>> vysledek;
    for (const std::string& radek : radky(vystup)) {
        std::vector<std::string> p = pole(radek);
        // Rows with a measured figure end in three values, the figure and the two ends of its
        // interval: these are the zapasy rows and the prumer and nic rows of kola. Other rows end
        // in a single value.
        const std::size_t hodnot =
            (p[0] == "kola" && (p[1] == "prumer" || p[1] == "nic")) || p[0] == "zapasy" ? 3 : 1;
        // Keeps the iterator arithmetic below within the line; a row no longer than its values has
        // no key.
        if (p.size() <= hodnot) {
            ADD_FAILURE() << "no key: " << radek;
            continue;
        }
        std::string klic = p[0];
        for (std::size_t i = 1; i + hodnot < p.size(); ++i) {
            klic += "\t" + p[i];
        }
        // The cast gives the iterator a signed offset. A key that comes twice keeps its last
        // values, so a test that cares about repeated rows has to count the lines as well.
        vysledek[klic] = std::vector<std::string>(p.end() - static_cast<std::ptrdiff_t>(hodnot), p.end());
    }
    return vysledek;
}

TEST_F(SilaTest, SelfPlayWithASeedGivesTheSameReportOnEveryRun)
{
    const std::vector<std::string> argumenty = {"--cil",    "1000", "--kola", "3000",
                                                "--vlakna", "3",    "--seed", "42"};
    const sBeh prvni = spust(argumenty);
    ASSERT_EQ(prvni.status, 0) << prvni.chyby;
    EXPECT_EQ(prvni.chyby, "") << "no progress bar where standard error is not a terminal";
    EXPECT_EQ(spust(argumenty).vystup, prvni.vystup);

    // The exact report first, unchanged, then the self-play section in 80 columns.
    const sBeh presna = spust({"--cil", "1000"});
    ASSERT_EQ(prvni.vystup.rfind(presna.vystup, 0), 0u);
    const std::string kola = prvni.vystup.substr(presna.vystup.size());
    EXPECT_NE(kola.find("  kol: 3000, vlaken: 3, seminko: 42\n"), std::string::npos) << kola;
    EXPECT_NE(kola.find("\n    tarvino-sila --kola 3000 --vlakna 3 --seed 42\n"), std::string::npos) << kola;
    for (const char* radek : {"  prumer bodu za kolo ", "  podil kol bez bodu "}) {
        const std::size_t kde = kola.find(radek);
        ASSERT_NE(kde, std::string::npos) << radek;
        const std::string cely = kola.substr(kde, kola.find('\n', kde) - kde);
        // The form is checked here and not the outcome: a 95 % interval may miss the exact figure,
        // so both verdicts are accepted.
        EXPECT_TRUE(cely.find("uvnitr intervalu") != std::string::npos ||
                    cely.find("MIMO interval") != std::string::npos)
            << cely;
    }
    for (const std::string& radek : radky(kola)) {
        EXPECT_LE(radek.size(), 80u) << radek;
    }

    // Other workers split the turns otherwise: a run of its own, as repeatable.
    const sBeh dva = spust({"--cil", "1000", "--kola", "3000", "--vlakna", "2", "--seed", "42"});
    ASSERT_EQ(dva.status, 0) << dva.chyby;
    EXPECT_NE(dva.vystup.find("  kol: 3000, vlaken: 2, seminko: 42\n"), std::string::npos);
    EXPECT_EQ(spust({"--cil", "1000", "--kola", "3000", "--vlakna", "2", "--seed", "42"}).vystup, dva.vystup);
}

TEST_F(SilaTest, SelfPlayWithoutASeedPrintsTheSeedThatRepeatsIt)
{
    const sBeh nahodny = spust({"--tsv", "--cil", "1000", "--kola", "1000", "--vlakna", "2"});
    ASSERT_EQ(nahodny.status, 0) << nahodny.chyby;
    const auto klice = poKlicich(nahodny.vystup);
    ASSERT_EQ(klice.count("kola\tseminko"), 1u) << nahodny.vystup;
    // Kept as text, as the seed may need all 64 bits and must go back to the program unchanged.
    const std::string seminko = klice.at("kola\tseminko")[0];
    EXPECT_EQ(seminko.find_first_not_of("0123456789"), std::string::npos) << seminko;
    // The whole output is compared, the row with the seed included, so a run given its seed must
    // look the same as one that chose it.
    EXPECT_EQ(spust({"--tsv", "--cil", "1000", "--kola", "1000", "--vlakna", "2", "--seed", seminko}).vystup,
              nahodny.vystup);
}

// 20 000 turns through the engine: the exact figures of the computer within the observed 95 %
// intervals. The seed fixes the run, so the check is the same on every run.
TEST_F(SilaTest, SelfPlayAgreesWithTheExactFiguresWithinItsIntervals)
{
    const sBeh beh = spust({"--tsv", "--cil", "1000", "--kola", "20000", "--vlakna", "4", "--seed", "2024"});
    ASSERT_EQ(beh.status, 0) << beh.chyby;
    const auto klice = poKlicich(beh.vystup);
    // 24 rows of the exact report and 5 of self-play: pocet, vlakna, seminko, prumer and nic.
    EXPECT_EQ(klice.size(), 24u + 5u);
    ASSERT_EQ(klice.count("prumer\tpocitac"), 1u);
    ASSERT_EQ(klice.count("nic\tpocitac"), 1u);
    EXPECT_EQ(klice.at("kola\tpocet"), std::vector<std::string>{"20000"});
    EXPECT_EQ(klice.at("kola\tvlakna"), std::vector<std::string>{"4"});
    EXPECT_EQ(klice.at("kola\tseminko"), std::vector<std::string>{"2024"});
    // Ties each measured row to the exact row it is checked against and to the decimals of both.
    // The array hides the helper function radky inside this test.
    const struct {
        const char* klic;
        const char* presny;
        std::size_t mist;
    } radky[] = {{"kola\tprumer", "prumer\tpocitac", 3}, {"kola\tnic", "nic\tpocitac", 4}};
    for (const auto& radek : radky) {
        SCOPED_TRACE(radek.klic);
        ASSERT_EQ(klice.count(radek.klic), 1u);
        const std::vector<std::string>& hodnoty = klice.at(radek.klic);
        ASSERT_EQ(hodnoty.size(), 3u);
        double namereno = 0.0;
        double dolni = 0.0;
        double horni = 0.0;
        double presna = 0.0;
        ASSERT_TRUE(jeCislo(hodnoty[0], radek.mist, namereno)) << hodnoty[0];
        ASSERT_TRUE(jeCislo(hodnoty[1], radek.mist, dolni)) << hodnoty[1];
        ASSERT_TRUE(jeCislo(hodnoty[2], radek.mist, horni)) << hodnoty[2];
        ASSERT_TRUE(jeCislo(klice.at(radek.presny)[0], radek.mist, presna));
        EXPECT_LT(dolni, namereno);
        EXPECT_LT(namereno, horni);
        // The exact figure may equal an end of the interval, because the values compared are
        // already rounded for printing.
        EXPECT_LE(dolni, presna);
        EXPECT_LE(presna, horni);
    }
}

// The figures of the version before for the same commands, kept in tests/data/sila: the exact
// ones as 1.1.0 printed them, those of self-play and matches as the game's own dice generator
// first gave them. The faster solve, its races and the report's races change none of them, nor
// the games that mistr plays by its table. The races to 10 000 solve the whole game, in the
// optimised build's run only.
TEST_F(SilaTest, EveryFigureIsTheVersionBeforesForTheSameCommand)
{
    // soubor is the name of the kept output without .tsv, and the arguments must stay those it was
    // made with. celaHra marks the races to 10 000.
    const struct {
        const char* soubor;
        std::vector<std::string> argumenty;
        bool celaHra;
    } pripady[] = {
        {"tsv-500", {"--tsv", "--cil", "500"}, false},
        {"tsv-1000", {"--tsv", "--cil", "1000"}, false},
        {"kola-1000",
         {"--tsv", "--cil", "1000", "--kola", "20000", "--vlakna", "4", "--seed", "2024"},
         false},
        {"zapasy-500", {"--tsv", "--cil", "500", "--zapasy", "1600", "--vlakna", "2", "--seed", "11"}, false},
        {"zapasy-500-mistr",
         {"--tsv", "--cil", "500", "--zapasy", "400", "--souper", "mistr", "--vlakna", "2", "--seed", "5"},
         false},
        {"tsv-10000", {"--tsv"}, true},
        {"kola-10000", {"--tsv", "--kola", "100000", "--vlakna", "3", "--seed", "77"}, true},
        {"zapasy-10000",
         {"--tsv", "--zapasy", "3000", "--souper", "optimum", "--vlakna", "4", "--seed", "99"},
         true},
        {"zapasy-10000-mistr",
         {"--tsv", "--zapasy", "2000", "--souper", "mistr", "--vlakna", "4", "--seed", "3"},
         true},
    };
    for (const auto& pripad : pripady) {
#ifdef TARVINO_SANITIZE_BUILD
        // Under the sanitizers the cases of the whole game are passed over one by one, while the
        // races to a smaller score still run.
        if (pripad.celaHra) {
            continue;
        }
#endif
        SCOPED_TRACE(pripad.soubor);
        const sBeh beh = spust(pripad.argumenty);
        ASSERT_EQ(beh.status, 0) << beh.chyby;
        EXPECT_EQ(beh.vystup,
                  obsah(fs::path(TARVINO_DATA_DIR) / "sila" / (std::string(pripad.soubor) + ".tsv")));
    }
}

// The kept figure of mistr against mistr in a race to 500 is the game's value by plain value
// iteration of every state, rounded as the report rounds it.
TEST_F(SilaTest, TheKeptValueOfASmallGameIsThePlainValueIterations)
{
    const std::map<std::string, std::vector<std::string>> klice =
        poKlicich(obsah(fs::path(TARVINO_DATA_DIR) / "sila" / "tsv-500.tsv"));
    char hodnota[16];
    std::snprintf(hodnota, sizeof(hodnota), "%.4f", referencni::ReferencniHra(500).vratSanci(0, 0));
    EXPECT_EQ(klice.at("zavod\tmistr\tmistr"), std::vector<std::string>{hodnota});
}

// --vlakna sets the threads of the solve and of the report too, without changing a figure; by
// default there is a thread for each processor the program may run on, as taskset sets them.
TEST_F(SilaTest, TheThreadsFollowVlaknaAndTheProcessorsTheProgramMayRunOn)
{
    // Each run has a cache of its own. With a shared one the second run could read what the first
    // had kept, and no second solve would be compared.
    const sBeh jedno = spust({"--tsv", "--cil", "1500", "--vlakna", "1"}, m_slozka.cesta() / "jedno");
    ASSERT_EQ(jedno.status, 0) << jedno.chyby;
    const sBeh vsechna = spust({"--tsv", "--cil", "1500"}, m_slozka.cesta() / "vsechna");
    ASSERT_EQ(vsechna.status, 0) << vsechna.chyby;
    EXPECT_EQ(jedno.vystup, vsechna.vystup);
    // Equal printed figures could still hide a difference beyond their decimals, so the kept
    // solutions are compared byte for byte.
    EXPECT_EQ(obsah(m_slozka.cesta() / "jedno" / "tarvino" / MezipametMistra::vratNazevSouboru(1500)),
              obsah(m_slozka.cesta() / "vsechna" / "tarvino" / MezipametMistra::vratNazevSouboru(1500)));
#ifdef __linux__
    cpu_set_t procesory;
    CPU_ZERO(&procesory);
    ASSERT_EQ(sched_getaffinity(0, sizeof(procesory), &procesory), 0);
    std::size_t prvni = 0;
    // Finds the lowest processor this test may use, as number 0 may be closed to it. The loop ends
    // because the successful call above gives a set with at least one processor.
    while (!CPU_ISSET(prvni, &procesory)) {
        ++prvni;
    }
    // No --vlakna is given, so the reported count must be 1, from the single processor left to the
    // program. The lambda holds its own copy of prvni.
    const sBeh omezeny =
        spust({"--tsv", "--cil", "500", "--kola", "100", "--seed", "1"}, fs::path(), [prvni] {
            cpu_set_t jeden;
            CPU_ZERO(&jeden);
            CPU_SET(prvni, &jeden);
            sched_setaffinity(0, sizeof(jeden), &jeden);
        });
    ASSERT_EQ(omezeny.status, 0) << omezeny.chyby;
    EXPECT_EQ(poKlicich(omezeny.vystup).at("kola\tvlakna"), std::vector<std::string>{"1"});
#endif
}

TEST_F(SilaTest, OnATerminalSelfPlayShowsItsProgressAndErasesItBeforeTheFigures)
{
    PtyDriver::Options volby;
    volby.env = {"XDG_CACHE_HOME=" + vratCache().string()};
    PtyDriver pty(TARVINO_SILA_BIN, {"--cil", "1000", "--kola", "2000", "--vlakna", "2", "--seed", "1"},
                  volby);
    ASSERT_TRUE(pty.started());
    const std::optional<int> stav = pty.waitExit(std::chrono::seconds(100));
    ASSERT_TRUE(stav.has_value()) << "tarvino-sila did not finish in time";
    ASSERT_TRUE(WIFEXITED(*stav));
    EXPECT_EQ(WEXITSTATUS(*stav), 0);
    const std::string& prepis = pty.transcript();
    // Behind the carriage return the bar has 62 characters: 14 up to and including the bracket, 40
    // marks and 8 for the rest. The 62 spaces below cover exactly these.
    const std::string plny = "\rhra pocitace [" + std::string(40, '#') + "] 100 % ";
    // The full bar once, its erase right after it.
    ASSERT_EQ(pocetVyskytu(prepis, plny), 1u) << prepis;
    const std::size_t kde = prepis.find(plny);
    // The search starts at the bar and must succeed right at its end, so nothing may stand between
    // the bar and its erase.
    EXPECT_EQ(prepis.find("\r" + std::string(62, ' ') + "\r", kde), kde + plny.size());
    EXPECT_GT(prepis.find("Hra pocitace pres herni engine"), kde);
    EXPECT_LT(prepis.find("Sila hracu: presne hodnoty"), kde) << "the exact report stands before the bar";
}

TEST_F(SilaTest, AFileThatCannotBeWrittenFailsOnOneLineBeforeAnyFigure)
{
    fs::create_directories(m_slozka.cesta() / "slozka");
    fs::create_symlink(m_slozka.cesta() / "cil.csv", m_slozka.cesta() / "odkaz.csv");
    // A path in a folder that does not exist, a folder in place of a file, and a link whose target
    // does not exist.
    for (const char* soubor : {"chybi/sila.csv", "slozka", "odkaz.csv"}) {
        SCOPED_TRACE(soubor);
        const sBeh beh = spust({"--csv", soubor, "--cil", "1000"});
        // A file that cannot be written ends with 1, unlike a refused command line, which ends
        // with 2.
        EXPECT_EQ(beh.status, 1);
        EXPECT_EQ(beh.vystup, "");
        const std::vector<std::string> chyby = radky(beh.chyby);
        ASSERT_EQ(chyby.size(), 1u) << beh.chyby;
        EXPECT_NE(chyby[0].find(soubor), std::string::npos) << chyby[0];
    }
    // The link is not followed: its target is never created.
    EXPECT_FALSE(fs::exists(m_slozka.cesta() / "cil.csv"));
    EXPECT_TRUE(fs::is_symlink(m_slozka.cesta() / "odkaz.csv"));
}

// Whole games of mistr through the engine: each seat's observed share of the first mover's
// wins with its interval, beside the exact chance of the report's race, in both forms.
TEST_F(SilaTest, MatchesShowEachSeatBesideItsExactChance)
{
    const std::vector<std::string> zaklad = {"--cil",    "500", "--zapasy", "1600",
                                             "--vlakna", "2",   "--seed",   "11"};
    std::vector<std::string> argumenty = zaklad;
    argumenty.insert(argumenty.begin(), "--tsv");
    const sBeh tsv = spust(argumenty);
    ASSERT_EQ(tsv.status, 0) << tsv.chyby;
    EXPECT_EQ(tsv.chyby, "");
    const auto klice = poKlicich(tsv.vystup);
    for (const char* klic : {"zapasy\tmistr\tpocitac", "zapasy\tpocitac\tmistr"}) {
        SCOPED_TRACE(klic);
        ASSERT_EQ(klice.count(klic), 1u) << tsv.vystup;
        const std::vector<std::string>& hodnoty = klice.at(klic);
        ASSERT_EQ(hodnoty.size(), 3u);
        double namereno = 0.0;
        double dolni = 0.0;
        double horni = 0.0;
        double presna = 0.0;
        ASSERT_TRUE(jeCislo(hodnoty[0], 4, namereno)) << hodnoty[0];
        ASSERT_TRUE(jeCislo(hodnoty[1], 4, dolni)) << hodnoty[1];
        ASSERT_TRUE(jeCislo(hodnoty[2], 4, horni)) << hodnoty[2];
        // klic + 6 skips the word zapasy, so the matches of mistr and pocitac lead to the zavod
        // row with the same seats in the same order.
        ASSERT_TRUE(jeCislo(klice.at(std::string("zavod") + (klic + 6)).at(0), 4, presna));
        EXPECT_LT(dolni, namereno);
        EXPECT_LT(namereno, horni);
        EXPECT_LE(dolni, presna);
        EXPECT_LE(presna, horni);
    }
    EXPECT_EQ(klice.size(), 24u + 2u);
    EXPECT_EQ(spust(argumenty).vystup, tsv.vystup) << "the seed repeats the run";

    // zaklad names no opponent, yet the report and the command it prints must name pocitac, so the
    // default is spelled out.
    const sBeh zprava = spust(zaklad);
    ASSERT_EQ(zprava.status, 0) << zprava.chyby;
    EXPECT_NE(zprava.vystup.find("  her: 1600, souper: pocitac, vlaken: 2, seminko: 11\n"),
              std::string::npos);
    EXPECT_NE(zprava.vystup.find(
                  "\n    tarvino-sila --cil 500 --zapasy 1600 --souper pocitac --vlakna 2 --seed 11\n"),
              std::string::npos)
        << zprava.vystup;
    for (const char* radek : {"\n  mistr - pocitac ", "\n  pocitac - mistr "}) {
        const std::size_t kde = zprava.vystup.find(radek);
        ASSERT_NE(kde, std::string::npos) << radek;
        // radek begins with the newline before the row, so the row itself starts at kde + 1 and
        // ends before the next newline.
        const std::string cely = zprava.vystup.substr(kde + 1, zprava.vystup.find('\n', kde + 1) - kde - 1);
        // The 1600 games are split evenly over the two seats, 800 in each.
        EXPECT_NE(cely.find("  800  "), std::string::npos) << cely;
        // The size is checked first because the subtraction would wrap on a shorter line. The row
        // ends in its verdict, and either one is accepted, as only the form is tested here.
        EXPECT_TRUE(cely.size() > 6 &&
                    (cely.substr(cely.size() - 6) == "uvnitr" || cely.substr(cely.size() - 4) == "MIMO"))
            << cely;
    }
    for (const std::string& radek : radky(zprava.vystup)) {
        EXPECT_LE(radek.size(), 80u) << radek;
    }

    // Against itself mistr has one seat; against the others two, named as the report names them.
    const sBeh sebe = spust({"--tsv", "--cil", "500", "--zapasy", "200", "--souper", "mistr", "--seed", "1"});
    ASSERT_EQ(sebe.status, 0) << sebe.chyby;
    EXPECT_EQ(poKlicich(sebe.vystup).count("zapasy\tmistr\tmistr"), 1u);
    // One row of matches joins the 24 of the exact report, where two different players add two.
    EXPECT_EQ(radky(sebe.vystup).size(), 24u + 1u);
    const sBeh naivni =
        spust({"--tsv", "--cil", "500", "--zapasy", "200", "--souper", "naivni", "--seed", "1"});
    ASSERT_EQ(naivni.status, 0) << naivni.chyby;
    EXPECT_EQ(poKlicich(naivni.vystup).count("zapasy\tnaivni\tmistr"), 1u);
    EXPECT_EQ(radky(naivni.vystup).size(), 24u + 2u);
}

// The race to 10 000, solved in full: the first mover's chance under the best play of both lies
// between one half and 0.6. The solve takes seconds in an optimised build and minutes under
// the sanitizers, whose runs check it on small races (MistrTest).
TEST_F(SilaTest, TheFullRaceIsSolvedOnceKeptAndADamagedKeptFileIsSolvedAgain)
{
#ifdef TARVINO_SANITIZE_BUILD
    GTEST_SKIP() << "the whole game is solved in the optimised build's run";
#endif
    const sBeh prvni = spust({"--tsv"});
    ASSERT_EQ(prvni.status, 0) << prvni.chyby;
    EXPECT_EQ(prvni.chyby, "");
    const auto klice = poKlicich(prvni.vystup);
    ASSERT_EQ(klice.count("zavod\tmistr\tmistr"), 1u);
    const double hodnotaHry = std::stod(klice.at("zavod\tmistr\tmistr").at(0));
    EXPECT_GT(hodnotaHry, 0.5);
    EXPECT_LT(hodnotaHry, 0.6);

    const fs::path soubor = vratCache() / "tarvino" / MezipametMistra::vratNazevSouboru(10000);
    ASSERT_TRUE(fs::is_regular_file(soubor));
    // The sum is 320088 bytes and pins the layout of the kept file, so a change of the format has
    // to change it here too.
    EXPECT_EQ(fs::file_size(soubor), 8u + 24u + 8u * (200u * 200u + 6u) + 8u);
    const std::string ulozeny = obsah(soubor);
    const sBeh druhy = spust({"--tsv"});
    EXPECT_EQ(druhy.vystup, prvni.vystup);
    EXPECT_EQ(druhy.chyby, "");

    std::string poskozeny = ulozeny;
    // One flipped bit leaves the size as it was, so the damage can be seen only in the content.
    poskozeny[1000] = static_cast<char>(poskozeny[1000] ^ 0x04);
    {
        // The block closes the stream at its end, which writes the buffer out before the program
        // is started again.
        std::ofstream vystup(soubor, std::ios::binary | std::ios::trunc);
        vystup << poskozeny;
    }
    const sBeh treti = spust({"--tsv"});
    EXPECT_EQ(treti.vystup, prvni.vystup);
    const std::vector<std::string> chyby = radky(treti.chyby);
    // A damaged file costs one line that names it, not the run: the figures stay the same, and the
    // file ends up as it was before the damage.
    ASSERT_EQ(chyby.size(), 1u) << treti.chyby;
    EXPECT_NE(chyby[0].find(soubor.string()), std::string::npos) << chyby[0];
    EXPECT_EQ(obsah(soubor), ulozeny);
}

TEST_F(SilaTest, OnATerminalTheFirstSolveShowsItsProgressAndALaterRunReadsTheKeptOne)
{
    PtyDriver::Options volby;
    volby.env = {"XDG_CACHE_HOME=" + vratCache().string()};
    // The label has 21 characters and the rest of the bar 50, so the 71 spaces expected below
    // erase the whole of it.
    const std::string plny = "\rreseni hry pro mistra [" + std::string(40, '#') + "] 100 % ";
    {
        PtyDriver pty(TARVINO_SILA_BIN, {"--cil", "2000"}, volby);
        ASSERT_TRUE(pty.started());
        const std::optional<int> stav = pty.waitExit(std::chrono::seconds(100));
        ASSERT_TRUE(stav.has_value()) << "tarvino-sila did not finish in time";
        EXPECT_EQ(WEXITSTATUS(*stav), 0);
        const std::string& prepis = pty.transcript();
        const std::size_t kde = prepis.find(plny);
        ASSERT_NE(kde, std::string::npos) << prepis.substr(0, 400);
        EXPECT_EQ(prepis.find("\r" + std::string(21 + 50, ' ') + "\r", kde), kde + plny.size());
        EXPECT_GT(prepis.find("Sila hracu: presne hodnoty"), kde);
    }
    // The cache is that of the first run, so the kept solution is found, and the absence of the
    // bar shows that nothing was solved again.
    PtyDriver pty(TARVINO_SILA_BIN, {"--cil", "2000"}, volby);
    ASSERT_TRUE(pty.started());
    const std::optional<int> stav = pty.waitExit(std::chrono::seconds(100));
    ASSERT_TRUE(stav.has_value());
    EXPECT_EQ(pty.transcript().find("reseni hry"), std::string::npos);
    EXPECT_NE(pty.transcript().find("Zavod do 2000 bodu"), std::string::npos);
}

} // namespace

// Under house rules the report keeps its row names and every figure in its range, each rule set
// keeps a solution of its own, and mistr's matches through the engine agree with its exact races
// (an entry, an optional re-throw and a last round, the computer's own last turn included).
TEST_F(SilaTest, HouseRulesKeepTheRowNamesAndTheMatchesAgreeWithTheExactRaces)
{
#if defined(TARVINO_SANITIZE_BUILD) && !defined(__SANITIZE_THREAD__)
    // GCC defines __SANITIZE_THREAD__ under its thread sanitizer, so such a build still runs the
    // test, while other sanitizer builds skip it.
    GTEST_SKIP() << "a last round's solve and 4000 games run in the optimised builds";
#endif
    // These options come back in the name of the kept file at the end: 1000, 500, volitelne and
    // posledni.
    const std::vector<std::string> pravidla = {"--cil",  "1000",      "--vstup",        "500",
                                               "--plne", "volitelne", "--posledni-kolo"};
    std::vector<std::string> argumenty = {"--tsv", "--zapasy", "4000", "--seed", "11", "--vlakna", "3"};
    argumenty.insert(argumenty.end(), pravidla.begin(), pravidla.end());
    const sBeh beh = spust(argumenty);
    ASSERT_EQ(beh.status, 0) << beh.chyby;
    std::map<std::string, std::vector<std::string>> radkyPodle;
    for (const std::string& radek : radky(beh.vystup)) {
        std::vector<std::string> p = pole(radek);
        ASSERT_GE(p.size(), 3u) << radek;
        // The key is the kind and one player for prumer and nic, and the kind and both players
        // otherwise. The whole row is stored under it, so the positions below count from the start
        // of the line.
        const std::string klic = p[0] + "\t" + p[1] + (p[0] == "prumer" || p[0] == "nic" ? "" : "\t" + p[2]);
        radkyPodle[klic] = p;
    }
    for (const char* hrac : {"pocitac", "optimum", "naivni", "mistr"}) {
        EXPECT_EQ(radkyPodle.count(std::string("prumer\t") + hrac), 1u) << hrac;
        EXPECT_EQ(radkyPodle.count(std::string("zavod\tmistr\t") + hrac), 1u) << hrac;
    }
    // The matches in both seats, measured with their 95% intervals (this seed's), hold the exact races.
    for (const char* dvojice : {"mistr\tpocitac", "pocitac\tmistr"}) {
        const auto zapasy = radkyPodle.find(std::string("zapasy\t") + dvojice);
        const auto zavod = radkyPodle.find(std::string("zavod\t") + dvojice);
        ASSERT_NE(zapasy, radkyPodle.end()) << beh.vystup;
        ASSERT_NE(zavod, radkyPodle.end());
        ASSERT_EQ(zapasy->second.size(), 6u);
        const double presne = std::stod(zavod->second.back());
        // Fields 0 to 2 are the key and 3 is the measured share, which leaves 4 and 5 for the ends
        // of the interval.
        EXPECT_LE(std::stod(zapasy->second[4]), presne) << dvojice;
        EXPECT_GE(std::stod(zapasy->second[5]), presne) << dvojice;
    }
    EXPECT_TRUE(
        fs::exists(vratCache() / "tarvino" / "mistr-v1-c1000-m350-v500-s2000-p500-volitelne-posledni.bin"));
}
