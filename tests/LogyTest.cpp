#include "PtyDriver.h"
#include "TempDir.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#if defined(__linux__)
#include <sched.h>
#include <sys/mount.h>
#include <sys/sysmacros.h>
#endif

namespace {

namespace fs = std::filesystem;

// "exit 0", "exit 4", "signal 13" or "did not finish": the end of a run, readable in a failure.
std::string konec(const DetachedRun& beh)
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
    DetachedRun spust(const std::vector<std::string>& argumenty, const std::string& vstup = "",
                      const std::function<void()>& priprava = {})
    {
        DetachedOptions volby;
        volby.input = vstup;
        volby.timeout = std::chrono::seconds(60);
        volby.folder = m_slozka.cesta().string();
        volby.separateErrors = true;
        volby.prepare = priprava;
        return runDetached(TARVINO_DIAG_BIN, argumenty, volby);
    }

    fs::path cesta(const std::string& nazev) const { return m_slozka.cesta() / nazev; }
    std::vector<std::string> log(const std::string& nazev) const { return radky(obsah(cesta(nazev))); }

private:
    TempDir m_slozka;
};

// The count arithmetic of both scenarios is defined for every int; the sanitizer build proves it.
TEST_F(LogyTest, MostNegativeCountThrowsOnceInBothStatisticsScenarios)
{
    for (const char* scenar : {"velkyTest2", "testRozhodnutiStat"}) {
        for (const char* pocet : {"-2147483648", "-2147483647", "2"}) {
            DetachedRun beh = spust({scenar, pocet});
            EXPECT_EQ(konec(beh), "exit 0") << scenar << " " << pocet << ": " << beh.errors;
            EXPECT_EQ(beh.errors, "") << scenar << " " << pocet;
            EXPECT_EQ(pocetVyskytu(beh.output, "Vypis pole :\n"), 1u) << scenar << " " << pocet;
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
        DetachedRun provsecky = spust({"testHoduProvsecky"}, "", zavri);
        EXPECT_EQ(konec(provsecky), "exit 0") << p.jmeno;
        ocekavejCistyLog(log("kostkaFile.csv"), 5000, std::string(p.jmeno) + ", kostkaFile.csv");

        DetachedRun sest = spust({"testSestFilekostek"}, "N\n", zavri);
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
    if (!fs::exists("/proc/self/fd")) {
        GTEST_SKIP() << "needs /proc/PID/fd";
    }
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

std::string opakovane(const std::string& text, int kolikrat)
{
    std::string vysledek;
    for (int i = 0; i < kolikrat; ++i) {
        vysledek += text;
    }
    return vysledek;
}

// A name that is no regular file is never opened as a log: nothing behind it changes, the scenario
// ends (a named pipe never blocks it), each throw of that die says "Chyba souboru." as the die of a
// log that cannot be opened does, and one line on standard error names the file and the reason.
TEST_F(LogyTest, LogOfANameThatIsNoRegularFileIsRefused)
{
    struct Pripad {
        const char* jmeno;
        std::function<bool(const fs::path&)> priprav;
        std::string duvod;
    };
    const std::vector<Pripad> pripady = {
        {"symbolic link to a file",
         [](const fs::path& log) {
             std::ofstream(log.parent_path() / "cil.txt") << "puvodni obsah\n";
             fs::create_symlink("cil.txt", log);
             return true;
         },
         "je to symbolicky odkaz"},
        {"dangling symbolic link",
         [](const fs::path& log) {
             fs::create_symlink("neexistuje.txt", log);
             return true;
         },
         "je to symbolicky odkaz"},
        {"named pipe", [](const fs::path& log) { return ::mkfifo(log.c_str(), 0600) == 0; },
         "je to pojmenovana roura"},
        {"directory", [](const fs::path& log) { return fs::create_directory(log); }, "je to adresar"},
        {"device",
         [](const fs::path& log) { return ::mknod(log.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0; },
         "je to zarizeni"},
    };
    for (const Pripad& p : pripady) {
        for (const auto& polozka : fs::directory_iterator(cesta(""))) {
            fs::remove_all(polozka.path());
        }
        if (!p.priprav(cesta("kostkaFile.csv"))) {
            std::cout << "skipped (cannot be made here): " << p.jmeno << std::endl;
            continue;
        }
        DetachedRun beh = spust({"testTridaKostkaFile", "3"});
        EXPECT_EQ(konec(beh), "exit 4") << p.jmeno;
        EXPECT_EQ(beh.errors, "Soubor kostkaFile.csv nelze otevrit: " + p.duvod + "\n") << p.jmeno;
        EXPECT_EQ(beh.output, opakovane("Chyba souboru.\n", 3)) << p.jmeno;
        std::error_code chyba;
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(cesta("kostkaFile.csv"), chyba))) << p.jmeno;
        if (fs::exists(cesta("cil.txt"))) {
            EXPECT_EQ(obsah(cesta("cil.txt")), "puvodni obsah\n") << p.jmeno << ": the link's target";
        }
        EXPECT_FALSE(fs::exists(cesta("neexistuje.txt"))) << p.jmeno << ": nothing is made through a link";
    }
}

TEST_F(LogyTest, NamedPipeNeverBlocksTheLongScenario)
{
    ASSERT_EQ(::mkfifo(cesta("kostkaFile.csv").c_str(), 0600), 0);
    DetachedRun beh = spust({"testHoduProvsecky"});
    EXPECT_EQ(konec(beh), "exit 4");
    EXPECT_EQ(beh.errors, "Soubor kostkaFile.csv nelze otevrit: je to pojmenovana roura\n");
    EXPECT_EQ(pocetVyskytu(beh.output, "Chyba souboru.\ndefault\n"), 5000u);
}

// Answering A deletes only the regular files of the six names; a directory and a link of such a name
// stay, each told once at the open and once at the deletion, and the link's target is never touched.
TEST_F(LogyTest, DeletionRemovesOnlyRegularFiles)
{
    fs::create_directory(cesta("kostkaFile3.csv"));
    std::ofstream(cesta("cil.txt")) << "puvodni obsah\n";
    fs::create_symlink("cil.txt", cesta("kostkaFile5.csv"));
    DetachedRun beh = spust({"testSestFilekostek"}, "A\n");
    EXPECT_EQ(konec(beh), "exit 4");
    EXPECT_EQ(beh.errors, "Soubor kostkaFile3.csv nelze otevrit: je to adresar\n"
                          "Soubor kostkaFile5.csv nelze otevrit: je to symbolicky odkaz\n"
                          "Soubor kostkaFile3.csv nelze smazat: je to adresar\n"
                          "Soubor kostkaFile5.csv nelze smazat: je to symbolicky odkaz\n");
    for (const char* nazev : {"kostkaFile1.csv", "kostkaFile2.csv", "kostkaFile4.csv", "kostkaFile6.csv"}) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(cesta(nazev)))) << nazev;
    }
    EXPECT_TRUE(fs::is_directory(cesta("kostkaFile3.csv")));
    EXPECT_TRUE(fs::is_symlink(cesta("kostkaFile5.csv")));
    EXPECT_EQ(obsah(cesta("cil.txt")), "puvodni obsah\n");
    EXPECT_EQ(pocetVyskytu(beh.output, "Chyba souboru.\n"), 200u)
        << "each throw of the two dice without a log";
}

// The log of a full disk: one line on standard error, a status that is not 0, and a log of whole
// lines only. A file-size limit makes the write fail with EFBIG (SIGXFSZ ignored); where a
// namespace of our own can mount it, a tiny tmpfs makes it fail with ENOSPC.
TEST_F(LogyTest, WriteFailureIsToldOnceAndKeepsWholeLines)
{
    DetachedRun limit = spust({"testHoduProvsecky"}, "", [] {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit sto = {101, 101};
        ::setrlimit(RLIMIT_FSIZE, &sto);
    });
    EXPECT_EQ(konec(limit), "exit 4");
    EXPECT_EQ(limit.errors, "Zapis do souboru kostkaFile.csv selhal: soubor je prilis velky\n");
    ocekavejCistyLog(log("kostkaFile.csv"), 50, "101-byte limit");
    EXPECT_EQ(obsah(cesta("kostkaFile.csv")).size(), 100u) << "the cut-off line is taken back";
    EXPECT_EQ(pocetVyskytu(limit.output, "Chyba souboru.\ndefault\n"), 4950u);

    DetachedRun sest = spust({"testSestFilekostek"}, "N\n", [] {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit sto = {100, 100};
        ::setrlimit(RLIMIT_FSIZE, &sto);
    });
    EXPECT_EQ(konec(sest), "exit 4");
    std::string ocekavane;
    for (int k = 1; k <= 6; ++k) {
        ocekavane +=
            "Zapis do souboru kostkaFile" + std::to_string(k) + ".csv selhal: soubor je prilis velky\n";
        ocekavejCistyLog(log("kostkaFile" + std::to_string(k) + ".csv"), 50, "six logs, 100-byte limit");
    }
    EXPECT_EQ(sest.errors, ocekavane);
}

#if defined(__linux__)
TEST_F(LogyTest, FullFileSystemIsToldOnceAndKeepsWholeLines)
{
    const fs::path plny = cesta("plny");
    fs::create_directory(plny);
    const std::string slozka = plny.string();
    DetachedRun beh = spust({"testHoduProvsecky"}, "", [slozka] {
        const uid_t uzivatel = ::getuid();
        const gid_t skupina = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            ::_exit(125);
        }
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << uzivatel << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << skupina << " 1";
        if (::mount("tmpfs", slozka.c_str(), "tmpfs", 0, "size=4k") != 0 || ::chdir(slozka.c_str()) != 0) {
            ::_exit(125);
        }
    });
    if (WIFEXITED(beh.status) && WEXITSTATUS(beh.status) == 125) {
        GTEST_SKIP() << "no tmpfs of our own can be mounted here";
    }
    EXPECT_EQ(konec(beh), "exit 4");
    EXPECT_EQ(beh.errors, "Zapis do souboru kostkaFile.csv selhal: na disku neni misto\n");
    // The throws before the failure are counted in the table, every one after it is a "default".
    const std::size_t zapsano = 5000 - pocetVyskytu(beh.output, "Chyba souboru.\ndefault\n");
    EXPECT_GT(zapsano, 0u);
    EXPECT_LT(zapsano, 5000u);
    std::vector<std::string> vypis = radky(beh.output);
    ASSERT_GE(vypis.size(), 6u);
    std::size_t soucet = 0;
    for (std::size_t i = vypis.size() - 6; i < vypis.size(); ++i) {
        soucet += std::stoul(vypis[i].substr(vypis[i].find(": ") + 2));
    }
    EXPECT_EQ(soucet, zapsano);
}
#endif

} // namespace
