// How a game's screens reach the terminal, counted on the real program under strace: one write
// for each screen that waits (at its pause or its prompt), and at the end the last screen and the
// colours' reset, not one a line; and
// the terminal of the pauses opened once in the whole process, also where it cannot be opened.
#include "PtyDriver.h"
#include "TempDir.h"
#include "TestSupport.h"
#include "terminal/TerminalPosix.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const std::string kPauza = "Pokracujte stisknutim libovolne klavesy . . . ";
// LeakSanitizer cannot stop a process that strace traces: under strace the sanitized build looks
// for no leaks, the other tests do.
const std::string kBezUniku = "ASAN_OPTIONS=detect_leaks=0";

// strace from Debian's package, where this system has it.
std::string najdiStrace()
{
    for (const char* cesta : {"/usr/bin/strace", "/bin/strace"}) {
        if (::access(cesta, X_OK) == 0) {
            return cesta;
        }
    }
    return {};
}

// The faces of many throws, the same in every run: a game of the computer plays through them.
std::string kostkyHry()
{
    std::string kostky;
    std::uint32_t stav = 2024;
    for (int i = 0; i < 4000; ++i) {
        stav = stav * 1103515245U + 12345U;
        kostky += static_cast<char>('1' + (stav >> 16) % 6);
    }
    return kostky;
}

// What the program did with the terminal and standard output, read from strace's log.
struct sVolani {
    int zapisu = 0;      // writes to standard output
    int otevreniTty = 0; // opens of /dev/tty, failed ones included
    int cteni = 0;       // reads of keys and replies: standard input and the opened /dev/tty
    bool uplny = false;  // the log has the program's exit
};

sVolani prectiVolani(const fs::path& log)
{
    static const std::regex kZapis(R"(^write\(1, )");
    static const std::regex kOtevreni(R"(^openat\([^,]*, "/dev/tty", .*\) = (-?\d+))");
    static const std::regex kCteni(R"(^read\((\d+), )");
    sVolani volani;
    int tty = -2;
    std::ifstream soubor(log);
    std::string radek;
    std::smatch shoda;
    while (std::getline(soubor, radek)) {
        if (std::regex_search(radek, kZapis)) {
            ++volani.zapisu;
        } else if (std::regex_search(radek, shoda, kOtevreni)) {
            ++volani.otevreniTty;
            tty = std::stoi(shoda[1].str());
        } else if (std::regex_search(radek, shoda, kCteni)) {
            const int fd = std::stoi(shoda[1].str());
            volani.cteni += fd == 0 || fd == tty ? 1 : 0;
        } else if (radek.rfind("+++ exited", 0) == 0) {
            volani.uplny = true;
        }
    }
    return volani;
}

std::vector<std::string> podStrace(const fs::path& log, const std::vector<std::string>& program)
{
    std::vector<std::string> argumenty = {
        "-qq", "-e", "trace=openat,read,write", "-e", "signal=none", "-s", "0", "-o", log.string()};
    argumenty.insert(argumenty.end(), program.begin(), program.end());
    return argumenty;
}

// strace may not trace here (no ptrace in a container): its own message, and no log.
bool straceNemohl(const sVolani& volani)
{
    return !volani.uplny && volani.zapisu == 0;
}

} // namespace

// The computer's game on a terminal: every pause gets its key, and the screens before it go out
// in one write with it, colours and clears included.
TEST(ZapisyObrazovekTest, AComputerGameOnATerminalWritesOnceAtEveryPauseAndOpensTheTerminalOnce)
{
    const std::string strace = najdiStrace();
    if (strace.empty()) {
        GTEST_SKIP() << "needs strace";
    }
    TempDir slozka;
    const fs::path log = slozka.cesta() / "strace.log";
    PtyOptions volby;
    volby.columns = 120;
    volby.rows = 40;
    volby.env = {"TERM=xterm", "TARVINO_KOSTKY=" + kostkyHry(), kBezUniku};
    PtyDriver pty(strace, podStrace(log, {TARVINO_DIAG_BIN, "testAutoHazeniAI"}), volby);
    ASSERT_TRUE(pty.started());
    std::size_t pauz = 0;
    while (pty.waitFor(kPauza, 5s)) {
        ++pauz;
        pty.type("k");
    }
    const auto stav = pty.waitExit();
    ASSERT_TRUE(stav.has_value()) << viditelne(pty.transcript().substr(0, 400));
    const sVolani volani = prectiVolani(log);
    if (straceNemohl(volani)) {
        GTEST_SKIP() << "strace cannot trace here: " << viditelne(pty.transcript().substr(0, 200));
    }
    ASSERT_TRUE(WIFEXITED(*stav) && WEXITSTATUS(*stav) == 0) << *stav;
    ASSERT_GT(pauz, 10u) << "a whole game has many pauses";
    EXPECT_NE(pty.transcript().find("\x1b[H\x1b[2J\x1b[3J"), std::string::npos) << "the screens were cleared";
    EXPECT_EQ(volani.otevreniTty, 1);
    EXPECT_EQ(volani.cteni, static_cast<int>(pauz)) << "one key read at each pause";
    EXPECT_GE(volani.zapisu, static_cast<int>(pauz));
    EXPECT_LE(volani.zapisu, static_cast<int>(pauz) + 2)
        << "a write at each pause, the last screen and the colours' reset at the end";
}

// A turn of the human: the prompts of the selection and of throwing on, and the notices' pauses.
// Each reply is read after the screen that asks for it is out whole, in one write.
TEST(ZapisyObrazovekTest, AHumanTurnWritesOnceAtEveryPromptAndPause)
{
    const std::string strace = najdiStrace();
    if (strace.empty()) {
        GTEST_SKIP() << "needs strace";
    }
    TempDir slozka;
    const fs::path log = slozka.cesta() / "strace.log";
    PtyOptions volby;
    volby.columns = 120;
    volby.rows = 40;
    // 1 5 5 2 3 4: the 1 taken, 100 points, too few to stop; then 2 2 3 4 6 of five dice scores
    // nothing and ends the turn.
    volby.env = {"TERM=xterm", "TARVINO_KOSTKY=15523422346", kBezUniku};
    PtyDriver pty(strace, podStrace(log, {TARVINO_DIAG_BIN, "testHazeniHrac"}), volby);
    ASSERT_TRUE(pty.started());
    ASSERT_TRUE(pty.waitFor("Vyber: ")) << viditelne(pty.transcript().substr(0, 400));
    pty.type("1\n");
    ASSERT_TRUE(pty.waitFor(kPauza)) << "the notice that the combination is taken";
    pty.type("k");
    ASSERT_TRUE(pty.waitFor("Vyber: "));
    pty.type("0\n");
    std::size_t pauz = 1;
    while (pty.waitFor(kPauza, 5s)) {
        ++pauz;
        pty.type("k");
    }
    const auto stav = pty.waitExit();
    ASSERT_TRUE(stav.has_value());
    const sVolani volani = prectiVolani(log);
    if (straceNemohl(volani)) {
        GTEST_SKIP() << "strace cannot trace here";
    }
    ASSERT_TRUE(WIFEXITED(*stav) && WEXITSTATUS(*stav) == 0) << *stav;
    EXPECT_GE(pauz, 2u) << viditelne(pty.transcript());
    EXPECT_EQ(pocetVyskytu(pty.transcript(), "Vyber: "), 2u) << viditelne(pty.transcript());
    EXPECT_EQ(volani.otevreniTty, 1);
    const int cekani = static_cast<int>(pauz) + 2;
    EXPECT_EQ(volani.cteni, cekani) << "two replies and a key at each pause";
    EXPECT_LE(volani.zapisu, cekani + 2)
        << "a write before each read, the last screen and the colours' reset at the end";
}

// Without a controlling terminal and with standard output in a pipe: no pause can wait, /dev/tty
// is tried once for the whole game, and the screens still go out a whole one at a time.
TEST(ZapisyObrazovekTest, WithoutATerminalTheScreensStillGoOutWholeAndTheTerminalIsTriedOnce)
{
    const std::string strace = najdiStrace();
    if (strace.empty()) {
        GTEST_SKIP() << "needs strace";
    }
    TempDir slozka;
    const fs::path log = slozka.cesta() / "strace.log";
    DetachedOptions volby;
    volby.env = {"TARVINO_KOSTKY=" + kostkyHry(), kBezUniku};
    volby.timeout = 30s;
    volby.separateErrors = true;
    const DetachedRun beh =
        runDetached(strace, podStrace(log, {TARVINO_DIAG_BIN, "testAutoHazeniAI"}), volby);
    ASSERT_TRUE(beh.finished);
    const sVolani volani = prectiVolani(log);
    if (straceNemohl(volani)) {
        GTEST_SKIP() << "strace cannot trace here: " << beh.errors;
    }
    ASSERT_TRUE(WIFEXITED(beh.status) && WEXITSTATUS(beh.status) == 0) << beh.status << beh.errors;
    const std::size_t pauz = pocetVyskytu(beh.output, kPauza);
    ASSERT_GT(pauz, 10u);
    EXPECT_EQ(beh.output.find('\x1b'), std::string::npos) << "no escape byte into a pipe";
    EXPECT_EQ(volani.otevreniTty, 1) << "the failed open is not tried again";
    EXPECT_LE(volani.zapisu, static_cast<int>(pauz) + 1);
}

// The held screen keeps its place among the program's other bytes: a line on standard error comes
// after the screen text before it, and an exit() with nothing flushed still sends everything.
TEST(ZapisyObrazovekTest, HeldScreenKeepsItsOrderWithStandardErrorAndGoesOutAtTheExit)
{
    const DetachedRun beh = runDetached(
        []() -> int {
            TerminalPosix terminal;
            std::cout << "obrazovka" << std::endl << "a dal ";
            std::cerr << "chyba" << std::endl;
            std::cout << "konec";
            std::exit(0);
        },
        std::string());
    ASSERT_TRUE(beh.finished);
    EXPECT_TRUE(WIFEXITED(beh.status) && WEXITSTATUS(beh.status) == 0) << beh.status;
    EXPECT_EQ(beh.output, "obrazovka\na dal chyba\nkonec");
}
