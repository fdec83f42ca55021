#include "PtyDriver.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string obsah(const fs::path& soubor)
{
    std::ifstream vstup(soubor, std::ios::binary);
    std::stringstream text;
    text << vstup.rdbuf();
    return text.str();
}

// The sanitizers' settings of the test run reach the executables it starts.
std::vector<std::string> prostrediSanitizeru()
{
    std::vector<std::string> prostredi;
    for (const char* jmeno : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
        if (const char* hodnota = std::getenv(jmeno)) {
            prostredi.push_back(std::string(jmeno) + "=" + hodnota);
        }
    }
    return prostredi;
}

// "exit 0", "exit 4", "signal 13" or "did not finish": the end of a run, readable in a failure.
std::string konec(const CapturedRun& beh)
{
    if (!beh.finished) {
        return "did not finish";
    }
    if (WIFEXITED(beh.status)) {
        return "exit " + std::to_string(WEXITSTATUS(beh.status));
    }
    if (WIFSIGNALED(beh.status)) {
        return "signal " + std::to_string(WTERMSIG(beh.status));
    }
    return "status " + std::to_string(beh.status);
}

// Runs the real tarvino-diag in an empty folder of its own, without a controlling terminal, with
// standard output and standard error kept apart; `priprava` runs in the child just before the exec.
class LogyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_slozka =
            fs::temp_directory_path() / ("tarvino-logy-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_slozka);
        fs::create_directories(m_slozka);
    }
    void TearDown() override { fs::remove_all(m_slozka); }

    CapturedRun spust(const std::vector<std::string>& argumenty, const std::string& vstup = "",
                      const std::function<void()>& priprava = {})
    {
        std::vector<std::string> argv{TARVINO_DIAG_BIN};
        argv.insert(argv.end(), argumenty.begin(), argumenty.end());
        const std::string slozka = m_slozka.string();
        return runCaptured(
            [&] {
                if (::chdir(slozka.c_str()) != 0) {
                    return 126;
                }
                if (priprava) {
                    priprava();
                }
                std::vector<char*> argvC;
                for (std::string& arg : argv) {
                    argvC.push_back(arg.data());
                }
                argvC.push_back(nullptr);
                ::execv(argvC[0], argvC.data());
                return 127;
            },
            vstup, std::chrono::seconds(60), prostrediSanitizeru());
    }

    fs::path cesta(const std::string& nazev) const { return m_slozka / nazev; }
    std::vector<std::string> log(const std::string& nazev) const { return radky(obsah(cesta(nazev))); }

private:
    fs::path m_slozka;
};

// The count arithmetic of both scenarios is defined for every int; the sanitizer build proves it.
TEST_F(LogyTest, MostNegativeCountThrowsOnceInBothStatisticsScenarios)
{
    for (const char* scenar : {"velkyTest2", "testRozhodnutiStat"}) {
        for (const char* pocet : {"-2147483648", "-2147483647", "2"}) {
            CapturedRun beh = spust({scenar, pocet});
            EXPECT_EQ(konec(beh), "exit 0") << scenar << " " << pocet << ": " << beh.err;
            EXPECT_EQ(beh.err, "") << scenar << " " << pocet;
            EXPECT_EQ(pocetVyskytu(beh.out, "Vypis pole :\n"), 1u) << scenar << " " << pocet;
        }
    }
}

bool jeHod(const std::string& radek)
{
    return radek.size() == 1 && radek[0] >= '1' && radek[0] <= '6';
}

// Every line of a log is one face; the console's lines never land in it.
void ocekavejCistyLog(const std::vector<std::string>& log, std::size_t radku, const std::string& pripad)
{
    EXPECT_EQ(log.size(), radku) << pripad;
    for (const std::string& radek : log) {
        if (!jeHod(radek)) {
            ADD_FAILURE() << pripad << ": line \"" << radek << "\" in the log";
            return;
        }
    }
}

// A closed standard stream is /dev/null in the program: the first log opened never takes its number.
TEST_F(LogyTest, ClosedStandardStreamsNeverBecomeALog)
{
    struct Pripad {
        const char* jmeno;
        std::vector<int> zavrene;
    };
    const std::vector<Pripad> pripady = {
        {"stdout closed", {1}},
        {"stdin closed", {0}},
        {"stderr closed", {2}},
        {"all three closed", {0, 1, 2}},
    };
    for (const Pripad& p : pripady) {
        const auto zavri = [&p] {
            for (int fd : p.zavrene) {
                ::close(fd);
            }
        };
        CapturedRun provsecky = spust({"testHoduProvsecky"}, "", zavri);
        EXPECT_EQ(konec(provsecky), "exit 0") << p.jmeno;
        ocekavejCistyLog(log("kostkaFile.csv"), 5000, std::string(p.jmeno) + ", kostkaFile.csv");

        CapturedRun sest = spust({"testSestFilekostek"}, "N\n", zavri);
        EXPECT_EQ(konec(sest), "exit 0") << p.jmeno;
        for (int k = 1; k <= 6; ++k) {
            const std::string nazev = "kostkaFile" + std::to_string(k) + ".csv";
            ocekavejCistyLog(log(nazev), 100, std::string(p.jmeno) + ", " + nazev);
        }
    }
}

// The game too: with standard output closed it writes into /dev/null, and the terminal it opens for a
// pause is another descriptor.
TEST(StandardStreamsTest, GameRunsWithClosedStandardOutputOnDevNull)
{
    PtyDriver pty([] {
        ::close(STDOUT_FILENO);
        ::execl(TARVINO_BIN, TARVINO_BIN, static_cast<char*>(nullptr));
        return 127;
    });
    ASSERT_TRUE(pty.started());
    ASSERT_TRUE(pty.waitForModes([](const termios& t) { return (t.c_lflag & ICANON) == 0; }))
        << "the welcome screen's pause never came";
    const std::string proc = "/proc/" + std::to_string(pty.pid()) + "/fd/";
    std::error_code chyba;
    EXPECT_EQ(fs::read_symlink(proc + "1", chyba).string(), "/dev/null") << chyba.message();
    pty.signal(SIGTERM);
    auto stav = pty.waitExit();
    ASSERT_TRUE(stav.has_value());
    EXPECT_TRUE(WIFSIGNALED(*stav) && WTERMSIG(*stav) == SIGTERM);
}

} // namespace
