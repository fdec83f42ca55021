#include "PtyDriver.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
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

} // namespace
