#include "TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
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

struct Beh {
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

bool jeHod(const std::string& radek)
{
    return radek.size() == 1 && radek[0] >= '1' && radek[0] <= '6';
}

// Runs the real tarvino-diag in an empty folder of its own, with `vstup` as standard input,
// without a controlling terminal (so its pauses return at once) and with a deadline.
class DiagRunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_koren =
            fs::temp_directory_path() / ("tarvino-diagrun-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_koren);
        m_slozka = m_koren / "cwd";
        fs::create_directories(m_slozka);
    }
    void TearDown() override { fs::remove_all(m_koren); }

    Beh spust(const std::vector<std::string>& argumenty, const std::string& vstup = "")
    {
        fs::path vstupSoubor = m_koren / "stdin";
        fs::path vystupSoubor = m_koren / "stdout";
        fs::path chybySoubor = m_koren / "stderr";
        std::ofstream(vstupSoubor, std::ios::binary) << vstup;

        std::vector<std::string> argv{TARVINO_DIAG_BIN};
        argv.insert(argv.end(), argumenty.begin(), argumenty.end());
        std::vector<char*> argvC;
        for (std::string& arg : argv) {
            argvC.push_back(arg.data());
        }
        argvC.push_back(nullptr);

        pid_t pid = ::fork();
        if (pid == 0) {
            // A new session has no controlling terminal: /dev/tty cannot be opened.
            ::setsid();
            int in = ::open(vstupSoubor.c_str(), O_RDONLY);
            int out = ::open(vystupSoubor.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            int err = ::open(chybySoubor.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (in < 0 || out < 0 || err < 0 || ::chdir(m_slozka.c_str()) != 0) {
                ::_exit(127);
            }
            ::dup2(in, 0);
            ::dup2(out, 1);
            ::dup2(err, 2);
            ::execv(argvC[0], argvC.data());
            ::_exit(127);
        }
        Beh beh;
        if (pid < 0) {
            ADD_FAILURE() << "fork failed";
            return beh;
        }
        int status = 0;
        auto konec = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > konec) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                ADD_FAILURE() << "tarvino-diag did not finish in time";
                return beh;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        beh.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        beh.vystup = obsah(vystupSoubor);
        beh.chyby = obsah(chybySoubor);
        return beh;
    }

    std::vector<std::string> log(const std::string& nazev) const { return radky(obsah(m_slozka / nazev)); }
    bool existuje(const std::string& nazev) const { return fs::exists(m_slozka / nazev); }
    bool slozkaPrazdna() const { return fs::is_empty(m_slozka); }

private:
    fs::path m_koren;
    fs::path m_slozka;
};

const std::array<const char*, 12> kScenare{
    "testTridaKostka",    "testTridaKostkaFile", "testHoduProvsecky", "testSestVektorkostek",
    "testSestFilekostek", "testKostkaFull",      "velkyTest1",        "velkyTest2",
    "testRozhodnutiStat", "testAutoHazeniAI",    "testHazeniHrac",    "celaHra"};

const std::array<const char*, 6> kLogy{"kostkaFile1.csv", "kostkaFile2.csv", "kostkaFile3.csv",
                                       "kostkaFile4.csv", "kostkaFile5.csv", "kostkaFile6.csv"};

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
                radku += radek.find(std::string("  ") + scenar + " ") == 0 ? 1u : 0u;
            }
            EXPECT_EQ(radku, 1u) << nazev << ": " << scenar;
        }
        EXPECT_TRUE(slozkaPrazdna()) << nazev;
    }
}

TEST_F(DiagRunnerTest, BadCommandLinesRunNothing)
{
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
        std::string nazev;
        for (const std::string& arg : argumenty) {
            nazev += "[" + arg + "]";
        }
        Beh beh = spust(argumenty);
        EXPECT_EQ(beh.status, 2) << nazev;
        EXPECT_EQ(beh.vystup, "") << nazev;
        ASSERT_FALSE(beh.chyby.empty()) << nazev;
        EXPECT_EQ(beh.chyby.find('\n'), beh.chyby.size() - 1) << nazev << ": " << beh.chyby;
        EXPECT_NE(beh.chyby.find("tarvino-diag SCENAR [N]"), std::string::npos) << nazev << ": " << beh.chyby;
        EXPECT_TRUE(slozkaPrazdna()) << nazev;
    }
}

TEST_F(DiagRunnerTest, CountsAtTheEdgesOfTheIntRangeAreAccepted)
{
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
    std::array<int, 6> vLogu{};
    for (const std::string& radek : obsah) {
        ASSERT_TRUE(jeHod(radek)) << "line \"" << radek << "\"";
        ++vLogu[static_cast<std::size_t>(radek[0] - '1')];
    }
    std::string ocekavany;
    for (int f = 1; f <= 6; ++f) {
        int citac = vLogu[static_cast<std::size_t>(f - 1)];
        ocekavany += std::to_string(f) + ": " + std::to_string(citac) +
                     "\t relC: " + std::to_string(citac * 100 / 5000) + "\n";
    }
    EXPECT_EQ(beh.vystup, ocekavany);
}

TEST_F(DiagRunnerTest, TridaKostkaReportsFourThrows)
{
    Beh beh = spust({"testTridaKostka"});
    EXPECT_EQ(beh.status, 0);
    std::vector<std::string> vypis = radky(beh.vystup);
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
    Beh beh = spust({"testSestFilekostek"}, "N\n");
    EXPECT_EQ(beh.status, 0);
    std::vector<std::string> konzole = radky(beh.vystup);
    ASSERT_EQ(konzole.size(), 101u);
    EXPECT_EQ(konzole[100], "Vymazat *.csv soubory? A/N");
    std::array<std::vector<std::string>, 6> logy;
    for (std::size_t k = 0; k < 6; ++k) {
        logy[k] = log(kLogy[k]);
        ASSERT_EQ(logy[k].size(), 100u) << kLogy[k];
    }
    for (std::size_t i = 0; i < 100; ++i) {
        for (std::size_t k = 0; k < 6; ++k) {
            EXPECT_TRUE(jeHod(logy[k][i])) << kLogy[k] << " line " << i + 1;
        }
    }
    porovnejKonzoliSLogy(konzole, logy);
}

TEST_F(DiagRunnerTest, SestFilekostekDeletesTheLogsOnA)
{
    Beh beh = spust({"testSestFilekostek"}, "A\n");
    EXPECT_EQ(beh.status, 0);
    EXPECT_EQ(radky(beh.vystup).size(), 101u);
    for (const char* nazev : kLogy) {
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
    int pocetKol = std::stoi(zbytek, &cislic);
    EXPECT_EQ(cislic + 1, zbytek.size()) << zbytek;
    EXPECT_GT(pocetKol, 0);
    EXPECT_LT(beh.vystup.find("Hra 1\n"), kde);
}

TEST_F(DiagRunnerTest, WholeGameEndsCleanlyWhenInputEnds)
{
    Beh beh = spust({"celaHra"});
    EXPECT_EQ(beh.status, 1);
    ASSERT_FALSE(beh.chyby.empty());
    EXPECT_EQ(beh.chyby.find('\n'), beh.chyby.size() - 1) << beh.chyby;
}
