#include "PtyDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct sBeh {
    int status = -1;
    std::string vystup;
    std::string chyby;
};

std::string obsah(const fs::path& soubor)
{
    std::ifstream vstup(soubor, std::ios::binary);
    std::stringstream text;
    text << vstup.rdbuf();
    return text.str();
}

std::vector<std::string> radky(const std::string& text)
{
    std::vector<std::string> vysledek;
    std::istringstream vstup(text);
    for (std::string radek; std::getline(vstup, radek);) {
        vysledek.push_back(radek);
    }
    return vysledek;
}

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
    const std::size_t tecka = text.find('.');
    if (tecka == std::string::npos || text.size() - tecka - 1 != mist) {
        return false;
    }
    char* konec = nullptr;
    cislo = std::strtod(text.c_str(), &konec);
    return !text.empty() && konec == text.c_str() + text.size();
}

// Runs the real tarvino-sila in a folder of its own, without input and with a deadline.
class SilaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_slozka =
            fs::temp_directory_path() / ("tarvino-sila-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_slozka);
        fs::create_directories(m_slozka);
    }
    void TearDown() override { fs::remove_all(m_slozka); }

    sBeh spust(const std::vector<std::string>& argumenty)
    {
        const fs::path vystupSoubor = m_slozka / "stdout";
        const fs::path chybySoubor = m_slozka / "stderr";
        std::vector<std::string> argv{TARVINO_SILA_BIN};
        argv.insert(argv.end(), argumenty.begin(), argumenty.end());
        std::vector<char*> argvC;
        for (std::string& arg : argv) {
            argvC.push_back(arg.data());
        }
        argvC.push_back(nullptr);

        const pid_t pid = ::fork();
        if (pid == 0) {
            const int in = ::open("/dev/null", O_RDONLY);
            const int out = ::open(vystupSoubor.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = ::open(chybySoubor.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (in < 0 || out < 0 || err < 0 || ::chdir(m_slozka.c_str()) != 0) {
                ::_exit(126);
            }
            ::dup2(in, 0);
            ::dup2(out, 1);
            ::dup2(err, 2);
            ::execv(argvC[0], argvC.data());
            ::_exit(127);
        }
        sBeh beh;
        const auto konec = std::chrono::steady_clock::now() + std::chrono::seconds(100);
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > konec) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                ADD_FAILURE() << "tarvino-sila did not finish in time";
                return beh;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        beh.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        beh.vystup = obsah(vystupSoubor);
        beh.chyby = obsah(chybySoubor);
        return beh;
    }

    fs::path m_slozka;
};

TEST_F(SilaTest, HelpAndVersionAnswerAndEndWithSuccess)
{
    const sBeh napoveda = spust({"--help"});
    EXPECT_EQ(napoveda.status, 0);
    EXPECT_EQ(napoveda.chyby, "");
    EXPECT_EQ(napoveda.vystup.rfind("pouziti: tarvino-sila", 0), 0u) << napoveda.vystup;
    for (const char* volba : {"--tsv", "--csv SOUBOR", "-h, --help", "--version"}) {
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
    const std::vector<std::pair<std::vector<std::string>, std::string>> pripady = {
        {{"--bogus"}, "--bogus"},
        {{"navic"}, "navic"},
        {{"--tsv", "jeste"}, "jeste"},
        {{"--help", "--bogus"}, "--bogus"},
        {{"--csv"}, "--csv"},
        {{"-x"}, "-x"},
        // Self-play: two turns at least, a thousand workers at most, a seed of 64 bits, and
        // --vlakna and --seed only beside --kola.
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
        {{"--vlakna", "2"}, "--vlakna"},
        {{"--seed", "1"}, "--seed"},
        {{"--kola=5x"}, "\"5x\""},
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
    const sBeh tsv = spust({"--tsv"});
    ASSERT_EQ(tsv.status, 0) << tsv.chyby;
    EXPECT_EQ(tsv.chyby, "");
    const std::vector<std::string> hraci = {"pocitac", "optimum", "naivni"};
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
        const std::string hodnota = p.back();
        p.pop_back();
        std::string klic = p[0];
        for (std::size_t i = 1; i < p.size(); ++i) {
            klic += "\t" + p[i];
        }
        EXPECT_TRUE(hodnoty.emplace(klic, hodnota).second) << "twice: " << klic;
        double cislo = 0.0;
        const bool prumer = p[0] == "prumer";
        EXPECT_TRUE(jeCislo(hodnota, prumer ? 3 : 4, cislo)) << radek;
        EXPECT_GE(cislo, 0.0) << radek;
        EXPECT_LE(cislo, prumer ? 10000.0 : 1.0) << radek;
    }
    std::set<std::string> klice;
    for (const auto& [klic, hodnota] : hodnoty) {
        klice.insert(klic);
    }
    EXPECT_EQ(klice, ocekavane);
    EXPECT_GT(std::stod(hodnoty["prumer\toptimum"]), std::stod(hodnoty["prumer\tpocitac"]));
    EXPECT_GT(std::stod(hodnoty["zavod\tpocitac\tpocitac"]), 0.5);

    const sBeh zprava = spust({});
    ASSERT_EQ(zprava.status, 0) << zprava.chyby;
    EXPECT_EQ(zprava.chyby, "");
    for (const std::string& radek : radky(zprava.vystup)) {
        EXPECT_LE(radek.size(), 80u) << radek;
    }
    for (const auto& [klic, hodnota] : hodnoty) {
        EXPECT_NE(zprava.vystup.find(hodnota), std::string::npos) << klic;
    }
}

TEST_F(SilaTest, TheCsvFileHoldsWholeDistributions)
{
    const sBeh beh = spust({"--csv", "sila.csv", "--tsv"});
    ASSERT_EQ(beh.status, 0) << beh.chyby;
    const std::vector<std::string> csv = radky(obsah(m_slozka / "sila.csv"));
    ASSERT_FALSE(csv.empty());
    EXPECT_EQ(csv[0], "zaznam,hrac,druhy,body,hodnota");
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
    EXPECT_EQ(soucty.size(), 3u);
    for (const auto& [hrac, soucet] : soucty) {
        EXPECT_NEAR(soucet + oriznuto[hrac], 1.0, 1e-12) << hrac;
    }
    EXPECT_EQ(zavodu, 9u);
    EXPECT_EQ(radky(beh.vystup).size(), 15u);
}

// The figures of the tab-separated form under their keys: the key is every field but the
// values, which are the last `hodnot` fields of the line.
std::map<std::string, std::vector<std::string>> poKlicich(const std::string& vystup)
{
    std::map<std::string, std::vector<std::string>> vysledek;
    for (const std::string& radek : radky(vystup)) {
        std::vector<std::string> p = pole(radek);
        const std::size_t hodnot = p[0] == "kola" && (p[1] == "prumer" || p[1] == "nic") ? 3 : 1;
        if (p.size() <= hodnot) {
            ADD_FAILURE() << "no key: " << radek;
            continue;
        }
        std::string klic = p[0];
        for (std::size_t i = 1; i + hodnot < p.size(); ++i) {
            klic += "\t" + p[i];
        }
        vysledek[klic] = std::vector<std::string>(p.end() - static_cast<std::ptrdiff_t>(hodnot), p.end());
    }
    return vysledek;
}

TEST_F(SilaTest, SelfPlayWithASeedGivesTheSameReportOnEveryRun)
{
    const std::vector<std::string> argumenty = {"--kola", "3000", "--vlakna", "3", "--seed", "42"};
    const sBeh prvni = spust(argumenty);
    ASSERT_EQ(prvni.status, 0) << prvni.chyby;
    EXPECT_EQ(prvni.chyby, "") << "no progress bar where standard error is not a terminal";
    EXPECT_EQ(spust(argumenty).vystup, prvni.vystup);

    // The exact report first, unchanged, then the self-play section in 80 columns.
    const sBeh presna = spust({});
    ASSERT_EQ(prvni.vystup.rfind(presna.vystup, 0), 0u);
    const std::string kola = prvni.vystup.substr(presna.vystup.size());
    EXPECT_NE(kola.find("  kol: 3000, vlaken: 3, seminko: 42\n"), std::string::npos) << kola;
    EXPECT_NE(kola.find("\n    tarvino-sila --kola 3000 --vlakna 3 --seed 42\n"), std::string::npos) << kola;
    for (const char* radek : {"  prumer bodu za kolo ", "  podil kol bez bodu "}) {
        const std::size_t kde = kola.find(radek);
        ASSERT_NE(kde, std::string::npos) << radek;
        const std::string cely = kola.substr(kde, kola.find('\n', kde) - kde);
        EXPECT_TRUE(cely.find("uvnitr intervalu") != std::string::npos ||
                    cely.find("MIMO interval") != std::string::npos)
            << cely;
    }
    for (const std::string& radek : radky(kola)) {
        EXPECT_LE(radek.size(), 80u) << radek;
    }

    // Other workers split the turns otherwise: a run of its own, as repeatable.
    const sBeh dva = spust({"--kola", "3000", "--vlakna", "2", "--seed", "42"});
    ASSERT_EQ(dva.status, 0) << dva.chyby;
    EXPECT_NE(dva.vystup.find("  kol: 3000, vlaken: 2, seminko: 42\n"), std::string::npos);
    EXPECT_EQ(spust({"--kola", "3000", "--vlakna", "2", "--seed", "42"}).vystup, dva.vystup);
}

TEST_F(SilaTest, SelfPlayWithoutASeedPrintsTheSeedThatRepeatsIt)
{
    const sBeh nahodny = spust({"--tsv", "--kola", "1000", "--vlakna", "2"});
    ASSERT_EQ(nahodny.status, 0) << nahodny.chyby;
    const auto klice = poKlicich(nahodny.vystup);
    ASSERT_EQ(klice.count("kola\tseminko"), 1u) << nahodny.vystup;
    const std::string seminko = klice.at("kola\tseminko")[0];
    EXPECT_EQ(seminko.find_first_not_of("0123456789"), std::string::npos) << seminko;
    EXPECT_EQ(spust({"--tsv", "--kola", "1000", "--vlakna", "2", "--seed", seminko}).vystup, nahodny.vystup);
}

// 20 000 turns through the engine: the exact figures of the computer within the observed 95 %
// intervals. The seed fixes the run, so the check is the same on every run.
TEST_F(SilaTest, SelfPlayAgreesWithTheExactFiguresWithinItsIntervals)
{
    const sBeh beh = spust({"--tsv", "--kola", "20000", "--vlakna", "4", "--seed", "2024"});
    ASSERT_EQ(beh.status, 0) << beh.chyby;
    const auto klice = poKlicich(beh.vystup);
    EXPECT_EQ(klice.size(), 15u + 5u);
    ASSERT_EQ(klice.count("prumer\tpocitac"), 1u);
    ASSERT_EQ(klice.count("nic\tpocitac"), 1u);
    EXPECT_EQ(klice.at("kola\tpocet"), std::vector<std::string>{"20000"});
    EXPECT_EQ(klice.at("kola\tvlakna"), std::vector<std::string>{"4"});
    EXPECT_EQ(klice.at("kola\tseminko"), std::vector<std::string>{"2024"});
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
        EXPECT_LE(dolni, presna);
        EXPECT_LE(presna, horni);
    }
}

TEST_F(SilaTest, OnATerminalSelfPlayShowsItsProgressAndErasesItBeforeTheFigures)
{
    PtyDriver pty(TARVINO_SILA_BIN, {"--kola", "2000", "--vlakna", "2", "--seed", "1"});
    ASSERT_TRUE(pty.started());
    const std::optional<int> stav = pty.waitExit(std::chrono::seconds(100));
    ASSERT_TRUE(stav.has_value()) << "tarvino-sila did not finish in time";
    ASSERT_TRUE(WIFEXITED(*stav));
    EXPECT_EQ(WEXITSTATUS(*stav), 0);
    const std::string& prepis = pty.transcript();
    const std::string plny = "\rhra pocitace [" + std::string(40, '#') + "] 100 % ";
    // The full bar may be drawn more than once (a worker done but not yet counted out, then the
    // final report): the erase follows the last one.
    const std::size_t kde = prepis.rfind(plny);
    ASSERT_NE(kde, std::string::npos) << prepis;
    EXPECT_EQ(prepis.find("\r" + std::string(62, ' ') + "\r", kde), kde + plny.size());
    EXPECT_GT(prepis.find("Hra pocitace pres herni engine"), kde);
    EXPECT_LT(prepis.find("Sila hracu: presne hodnoty"), kde) << "the exact report stands before the bar";
}

TEST_F(SilaTest, AFileThatCannotBeWrittenFailsOnOneLineBeforeAnyFigure)
{
    fs::create_directories(m_slozka / "slozka");
    fs::create_symlink(m_slozka / "cil.csv", m_slozka / "odkaz.csv");
    for (const char* soubor : {"chybi/sila.csv", "slozka", "odkaz.csv"}) {
        SCOPED_TRACE(soubor);
        const sBeh beh = spust({"--csv", soubor});
        EXPECT_EQ(beh.status, 1);
        EXPECT_EQ(beh.vystup, "");
        const std::vector<std::string> chyby = radky(beh.chyby);
        ASSERT_EQ(chyby.size(), 1u) << beh.chyby;
        EXPECT_NE(chyby[0].find(soubor), std::string::npos) << chyby[0];
    }
    // The link is not followed: its target is never created.
    EXPECT_FALSE(fs::exists(m_slozka / "cil.csv"));
    EXPECT_TRUE(fs::is_symlink(m_slozka / "odkaz.csv"));
}

} // namespace
