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
        {{"--bogus"}, "--bogus"},           {{"navic"}, "navic"}, {{"--tsv", "jeste"}, "jeste"},
        {{"--help", "--bogus"}, "--bogus"}, {{"--csv"}, "--csv"}, {{"-x"}, "-x"},
    };
    for (const auto& [argumenty, nazev] : pripady) {
        SCOPED_TRACE(argumenty.back());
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
