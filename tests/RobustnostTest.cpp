#include "PtyDriver.h"
#include "TestSupport.h"
#include "hra/KonecVstupu.h"
#include "terminal/TerminalPosix.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const std::string kPauza = "Pokracujte stisknutim libovolne klavesy . . . ";
const std::string kRovnitka = std::string(70, '=');
const std::string kVyber = "\t  Vyber: ";
const std::string kVolba = "Volba: ";
const std::string kKonecVstupu = "Vstup skoncil, hra konci.";
const std::string kOscObnova = "\x1b]110\x1b\\\x1b]111\x1b\\\x1b[0m";
const std::string kOscF2 = "\x1b]11;#F2F2F2\x1b\\\x1b]10;#13A10E\x1b\\";

std::string konecPrepisu(const std::string& prepis)
{
    return viditelne(prepis.substr(prepis.size() > 1500 ? prepis.size() - 1500 : 0));
}

bool jeVPauze(const termios& t)
{
    return (t.c_lflag & (ICANON | ECHO)) == 0 && (t.c_lflag & ISIG) != 0;
}

bool stejneRezimy(const termios& a, const termios& b)
{
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME];
}

std::string popisRezimu(const termios& t)
{
    std::ostringstream text;
    text << std::hex << "iflag " << t.c_iflag << " oflag " << t.c_oflag << " lflag " << t.c_lflag << std::dec
         << " vmin " << static_cast<int>(t.c_cc[VMIN]);
    return text.str();
}

// The modes a new pseudo-terminal starts with: what a game started on one must leave.
termios novyPty()
{
    int master = -1;
    int slave = -1;
    termios t{};
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) == 0) {
        ::tcgetattr(master, &t);
        ::close(slave);
        ::close(master);
    }
    return t;
}

PtyDriver::Options sirokeOkno(const std::vector<std::string>& env = {})
{
    PtyDriver::Options volby;
    volby.columns = 120;
    volby.rows = 40;
    volby.env = env;
    return volby;
}

// Runs `program` in place of this child; 127 only when it cannot.
int spustHru(const char* program, const std::vector<std::string>& argumenty = {})
{
    ptydriver_detail::execProgram(program, argumenty);
}

// The body of JobShell's child: see there.
int spustShell(int prikazy, int udalosti, const std::function<int()>& prace, bool vPopredi)
{
    auto hlas = [udalosti](const std::string& text) { ptydriver_detail::writeAll(udalosti, text + "\n"); };
    ::signal(SIGTTOU, SIG_IGN);
    int start[2];
    if (::pipe(start) != 0) {
        return 90;
    }
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(start[1]);
        ::close(prikazy);
        ::close(udalosti);
        ::setpgid(0, 0);
        char c = 0;
        if (::read(start[0], &c, 1) != 1) {
            ::_exit(91);
        }
        ::close(start[0]);
        ::signal(SIGTTOU, SIG_DFL);
        ptydriver_detail::runChildBody(prace);
    }
    ::close(start[0]);
    ::setpgid(pid, pid);
    if (vPopredi) {
        ::tcsetpgrp(STDIN_FILENO, pid);
    }
    hlas("P" + std::to_string(pid));
    FILE* vstup = ::fdopen(prikazy, "r");
    char radek[16];
    // The job starts on the test's word, once it has seen the modes the shell has.
    if (vstup == nullptr || std::fgets(radek, sizeof radek, vstup) == nullptr ||
        ::write(start[1], "g", 1) != 1) {
        return 92;
    }
    ::close(start[1]);
    for (;;) {
        int status = 0;
        if (::waitpid(pid, &status, WUNTRACED) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return 93;
        }
        ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
        if (WIFEXITED(status)) {
            hlas("E" + std::to_string(WEXITSTATUS(status)));
            return 0;
        }
        if (WIFSIGNALED(status)) {
            hlas("K" + std::to_string(WTERMSIG(status)));
            return 0;
        }
        hlas("S" + std::to_string(WSTOPSIG(status)));
        if (std::fgets(radek, sizeof radek, vstup) == nullptr) {
            return 94;
        }
        const std::string prikaz = radek;
        if (prikaz == "fg\n") {
            ::tcsetpgrp(STDIN_FILENO, pid);
            ::kill(-pid, SIGCONT);
        } else if (prikaz == "bg\n") {
            ::kill(-pid, SIGCONT);
        } else {
            // As bash's kill of a stopped job: the signal, then the continue that lets it act.
            ::kill(-pid, SIGTERM);
            ::kill(-pid, SIGCONT);
        }
    }
}

// A small job-control shell on a pty that, like dash, never repairs the terminal's modes: it runs
// `prace` in a grandchild (usually exec'ing a program) as a job of its own process group, in the
// foreground or in the background. It tells each stop ("S" and the signal number) and the end ("E"
// and the exit status, or "K" and the signal), and takes "fg", "bg" and "kill" after a stop. The
// job starts once the shell's own modes are known.
class JobShell {
public:
    JobShell(const std::function<int()>& prace, bool vPopredi, const PtyDriver::Options& volby = sirokeOkno())
    {
        if (::pipe(m_prikazy) != 0 || ::pipe(m_udalosti) != 0) {
            return;
        }
        const int prikazy = m_prikazy[0];
        const int doShellu = m_prikazy[1];
        const int udalosti = m_udalosti[1];
        const int zeShellu = m_udalosti[0];
        m_pty = std::make_unique<PtyDriver>(
            [=] {
                ::close(doShellu);
                ::close(zeShellu);
                return spustShell(prikazy, udalosti, prace, vPopredi);
            },
            volby);
        ::close(prikazy);
        ::close(udalosti);
        m_prikazy[0] = -1;
        m_udalosti[1] = -1;
        std::optional<std::string> prvni = udalost();
        if (prvni && prvni->size() > 1 && (*prvni)[0] == 'P') {
            m_pid = std::stoi(prvni->substr(1));
            m_vychozi = m_pty->modes();
            prikaz("start");
        }
    }
    ~JobShell()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
        }
        m_pty.reset();
        for (int fd : {m_prikazy[0], m_prikazy[1], m_udalosti[0], m_udalosti[1]}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
    JobShell(const JobShell&) = delete;
    JobShell& operator=(const JobShell&) = delete;

    /// True when the job was started.
    bool bezi() const { return m_pid > 0; }
    /// The pty; its transcript is everything the terminal received.
    PtyDriver& pty() { return *m_pty; }
    /// The job's pid.
    pid_t pid() const { return m_pid; }
    /// The pty's modes before the job began: what the shell has.
    const termios& vychozi() const { return m_vychozi; }

    /// The next event of the shell, reading the pty meanwhile; nothing on timeout.
    std::optional<std::string> udalost(std::chrono::milliseconds limit = 10s)
    {
        std::optional<std::string> vysledek;
        m_pty->waitForModes(
            [&](const termios&) {
                for (;;) {
                    std::size_t konec = m_buffer.find('\n');
                    if (konec != std::string::npos) {
                        vysledek = m_buffer.substr(0, konec);
                        m_buffer.erase(0, konec + 1);
                        return true;
                    }
                    pollfd p = {m_udalosti[0], POLLIN, 0};
                    char data[64];
                    ssize_t n = 0;
                    if (::poll(&p, 1, 0) <= 0 || (n = ::read(m_udalosti[0], data, sizeof data)) <= 0) {
                        return false;
                    }
                    m_buffer.append(data, static_cast<std::size_t>(n));
                }
            },
            limit);
        if (vysledek && (vysledek->front() == 'E' || vysledek->front() == 'K')) {
            m_pid = -1;
        }
        return vysledek;
    }
    /// Gives the shell a command after a stop: "fg", "bg" or "kill".
    void prikaz(const std::string& text) { ptydriver_detail::writeAll(m_prikazy[1], text + "\n"); }

private:
    std::unique_ptr<PtyDriver> m_pty;
    int m_prikazy[2] = {-1, -1};
    int m_udalosti[2] = {-1, -1};
    pid_t m_pid = -1;
    termios m_vychozi{};
    std::string m_buffer;
};

// The stop signal's event: "S20" for SIGTSTP.
std::string zastaveni(int signal)
{
    return "S" + std::to_string(signal);
}

// The tests that wait for a child to sleep in a given system call read Linux's /proc.
bool procUkazujeVolani()
{
    return fs::exists("/proc/self/syscall");
}

// One field of /proc/PID/status as a number ("SigPnd" and "ShdPnd" in hex); 0 when absent.
unsigned long long poleStavu(pid_t pid, const std::string& pole, int zaklad)
{
    std::ifstream stav("/proc/" + std::to_string(pid) + "/status");
    for (std::string radek; std::getline(stav, radek);) {
        if (radek.compare(0, pole.size() + 1, pole + ":") == 0) {
            return std::stoull(radek.substr(pole.size() + 1), nullptr, zaklad);
        }
    }
    return 0;
}

// Bytes that `pid` has read so far, from /proc/PID/io.
long long precteneBajty(pid_t pid)
{
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    for (std::string radek; std::getline(io, radek);) {
        if (radek.compare(0, 6, "rchar:") == 0) {
            return std::stoll(radek.substr(6));
        }
    }
    return -1;
}

// Sends `signal` to `pid`, which sleeps in read(0), and waits until its handler has taken it and the
// prompt sleeps in read(0) again.
bool prerusCteni(pid_t pid, int signal)
{
    if (!waitUntilBlockedIn(pid, SYS_read, 0)) {
        return false;
    }
    ::kill(pid, signal);
    const unsigned long long bit = 1ULL << (signal - 1);
    auto konec = std::chrono::steady_clock::now() + 10s;
    while (((poleStavu(pid, "SigPnd", 16) | poleStavu(pid, "ShdPnd", 16)) & bit) != 0) {
        if (std::chrono::steady_clock::now() > konec) {
            return false;
        }
        ::poll(nullptr, 0, 2);
    }
    return waitUntilBlockedIn(pid, SYS_read, 0);
}

volatile sig_atomic_t g_preruseni = 0;

void pocitejPreruseni(int)
{
    g_preruseni = g_preruseni + 1;
}

// A handler installed without SA_RESTART makes the read under std::cin fail with EINTR: the prompt
// reads again instead of taking it for the end of input.
TEST(InterruptedReadTest, PromptsReadAgainAfterAnInterruptedRead)
{
    if (!procUkazujeVolani()) {
        GTEST_SKIP() << "needs /proc/PID/syscall";
    }
    PtyDriver pty([] {
        struct sigaction akce = {};
        akce.sa_handler = pocitejPreruseni;
        sigemptyset(&akce.sa_mask);
        ::sigaction(SIGUSR2, &akce, nullptr);
        char znak = 0;
        int cislo = -1;
        int spatne = -1;
        int potom = -1;
        std::cout << "znak? " << std::flush;
        const bool z = nactiZnak(std::cin, znak);
        std::cout << "znak=" << znak << "\ncislo? " << std::flush;
        const bool c = nactiCislo(std::cin, cislo);
        std::cout << "cislo=" << cislo << std::endl;
        // Single keys, so that a reply that is not a number is dropped while its line is still typed.
        termios rezim{};
        ::tcgetattr(STDIN_FILENO, &rezim);
        rezim.c_lflag &= ~static_cast<tcflag_t>(ICANON);
        rezim.c_cc[VMIN] = 1;
        rezim.c_cc[VTIME] = 0;
        ::tcsetattr(STDIN_FILENO, TCSANOW, &rezim);
        std::cout << "spatne? " << std::flush;
        const bool s = nactiCislo(std::cin, spatne);
        const bool p = nactiCislo(std::cin, potom);
        std::cout << "\nspatne=" << spatne << " potom=" << potom << " preruseni=" << g_preruseni << std::endl;
        return z && c && s && p ? 0 : 1;
    });
    ASSERT_TRUE(pty.waitFor("znak? "));
    ASSERT_TRUE(prerusCteni(pty.pid(), SIGUSR2));
    pty.type("x\n");
    ASSERT_TRUE(pty.waitFor("znak=x\r\ncislo? ")) << viditelne(pty.transcript());
    ASSERT_TRUE(prerusCteni(pty.pid(), SIGUSR2));
    pty.type("42\n");
    ASSERT_TRUE(pty.waitFor("cislo=42\r\nspatne? ")) << viditelne(pty.transcript());

    const long long pred = precteneBajty(pty.pid());
    pty.type("ab");
    auto konec = std::chrono::steady_clock::now() + 10s;
    while (precteneBajty(pty.pid()) < pred + 2 && std::chrono::steady_clock::now() < konec) {
        ::poll(nullptr, 0, 2);
    }
    ASSERT_TRUE(prerusCteni(pty.pid(), SIGUSR2)) << "the rest of the wrong reply is being dropped";
    pty.type("c\n7\n");
    EXPECT_TRUE(pty.waitFor("spatne=0 potom=7 preruseni=3\r\n")) << viditelne(pty.transcript());
    auto stav = pty.waitExit();
    ASSERT_TRUE(stav.has_value());
    EXPECT_TRUE(WIFEXITED(*stav) && WEXITSTATUS(*stav) == 0);
}

// The colours the screen has now: the last OSC 11 and OSC 10 pair before `kde`.
std::string posledniBarvy(const std::string& prepis, std::size_t kde)
{
    std::size_t zacatek = prepis.rfind("\x1b]11;#", kde);
    return zacatek == std::string::npos ? std::string() : prepis.substr(zacatek, 28);
}

std::string bezEchaCtrlZ(std::string text)
{
    for (std::size_t kde = text.find("^Z"); kde != std::string::npos; kde = text.find("^Z")) {
        text.erase(kde, 2);
    }
    return text;
}

enum class Vyzva { vyber, volba, pauza };

const char* nazevVyzvy(Vyzva vyzva)
{
    switch (vyzva) {
    case Vyzva::vyber:
        return "Vyber:";
    case Vyzva::volba:
        return "Volba:";
    case Vyzva::pauza:
        return "pause";
    }
    return "?";
}

// Reads until the first of the three prompts after `od` is there and waits for its key; where.
std::optional<std::pair<Vyzva, std::size_t>> dalsiVyzva(JobShell& shell, std::size_t od)
{
    std::optional<std::pair<Vyzva, std::size_t>> nalez;
    const std::vector<std::pair<Vyzva, std::string>> texty = {
        {Vyzva::vyber, kVyber}, {Vyzva::volba, kVolba}, {Vyzva::pauza, kPauza}};
    shell.pty().waitForModes(
        [&](const termios&) {
            for (const auto& [vyzva, text] : texty) {
                std::size_t kde = shell.pty().transcript().find(text, od);
                if (kde != std::string::npos && (!nalez || kde < nalez->second)) {
                    nalez = std::make_pair(vyzva, kde + text.size());
                }
            }
            return nalez.has_value();
        },
        10s);
    if (nalez && nalez->first == Vyzva::pauza && !shell.pty().waitForModes(jeVPauze, 10s)) {
        return std::nullopt;
    }
    if (nalez && !waitUntilWaitingForKeys(shell.pid(), nalez->first == Vyzva::pauza ? -1 : 0)) {
        return std::nullopt;
    }
    return nalez;
}

// Ctrl-Z at a prompt or pause, fg: the same prompt waits again, the screen only got the colour reset
// and the same colours back, the pause its mode, and the shell had its own modes meanwhile.
void zastavAPokracuj(JobShell& shell, Vyzva vyzva)
{
    PtyDriver& pty = shell.pty();
    const std::size_t predStopem = pty.transcript().size();
    const std::string barvy = posledniBarvy(pty.transcript(), predStopem);
    ASSERT_FALSE(barvy.empty()) << nazevVyzvy(vyzva);
    pty.type("\x1a");
    ASSERT_EQ(shell.udalost(), zastaveni(SIGTSTP))
        << nazevVyzvy(vyzva) << ": " << konecPrepisu(pty.transcript());
    pty.drain();
    EXPECT_TRUE(stejneRezimy(pty.modes(), shell.vychozi()))
        << nazevVyzvy(vyzva) << " while stopped: " << popisRezimu(pty.modes());
    EXPECT_EQ(viditelne(bezEchaCtrlZ(pty.transcript().substr(predStopem))), viditelne(kOscObnova))
        << nazevVyzvy(vyzva);

    shell.prikaz("fg");
    if (vyzva == Vyzva::pauza) {
        ASSERT_TRUE(pty.waitForModes(jeVPauze)) << "the pause's mode again after fg";
    }
    ASSERT_TRUE(waitUntilWaitingForKeys(shell.pid(), vyzva == Vyzva::pauza ? -1 : 0)) << nazevVyzvy(vyzva);
    ASSERT_TRUE(pty.waitFor(kOscObnova + barvy))
        << nazevVyzvy(vyzva) << ": " << konecPrepisu(pty.transcript());
    EXPECT_EQ(viditelne(bezEchaCtrlZ(pty.transcript().substr(predStopem))), viditelne(kOscObnova + barvy))
        << nazevVyzvy(vyzva) << ": nothing else is written";
}

TEST(SuspendTest, CtrlZAndFgAtEveryPromptAndPauseComeBackToTheSameScreen)
{
    if (!procUkazujeVolani()) {
        GTEST_SKIP() << "needs /proc/PID/syscall";
    }
    JobShell shell([] { return spustHru(TARVINO_BIN); }, true);
    ASSERT_TRUE(shell.bezi());
    std::set<Vyzva> hotovo;
    std::size_t od = 0;
    bool vybrano = false;
    auto konec = std::chrono::steady_clock::now() + 100s;
    while (hotovo.size() < 3 && std::chrono::steady_clock::now() < konec) {
        auto vyzva = dalsiVyzva(shell, od);
        ASSERT_TRUE(vyzva.has_value()) << "no prompt; transcript ends with:\n"
                                       << konecPrepisu(shell.pty().transcript());
        if (hotovo.insert(vyzva->first).second) {
            zastavAPokracuj(shell, vyzva->first);
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
        }
        od = shell.pty().transcript().size();
        switch (vyzva->first) {
        case Vyzva::vyber:
            shell.pty().type(vybrano ? "0\n" : "1\n");
            vybrano = !vybrano;
            break;
        case Vyzva::volba:
            shell.pty().type("2\n");
            break;
        case Vyzva::pauza:
            shell.pty().type("k");
            break;
        }
    }
    EXPECT_EQ(hotovo.size(), 3u) << "not every kind of prompt came in time";
    ::kill(shell.pid(), SIGTERM);
    EXPECT_EQ(shell.udalost(), "K" + std::to_string(SIGTERM));
    EXPECT_EQ(shell.pty().transcript().find(kKonecVstupu), std::string::npos);
    EXPECT_TRUE(stejneRezimy(shell.pty().modes(), shell.vychozi())) << popisRezimu(shell.pty().modes());
}

TEST(SuspendTest, CtrlZAndFgAtTheDiagnosticsQuestion)
{
    if (!procUkazujeVolani()) {
        GTEST_SKIP() << "needs /proc/PID/syscall";
    }
    struct Slozka {
        fs::path cesta = fs::temp_directory_path() / ("tarvino-robust-an-" + std::to_string(::getpid()));
        Slozka()
        {
            fs::remove_all(cesta);
            fs::create_directories(cesta);
        }
        ~Slozka() { fs::remove_all(cesta); }
    } slozka;
    const std::string cesta = slozka.cesta.string();
    {
        JobShell shell(
            [cesta] {
                if (::chdir(cesta.c_str()) != 0) {
                    return 126;
                }
                return spustHru(TARVINO_DIAG_BIN, {"testSestFilekostek"});
            },
            true);
        ASSERT_TRUE(shell.bezi());
        ASSERT_TRUE(shell.pty().waitFor("Vymazat *.csv soubory? A/N\r\n"));
        ASSERT_TRUE(waitUntilBlockedIn(shell.pid(), SYS_read, 0));
        shell.pty().type("\x1a");
        ASSERT_EQ(shell.udalost(), zastaveni(SIGTSTP));
        shell.prikaz("fg");
        ASSERT_TRUE(waitUntilBlockedIn(shell.pid(), SYS_read, 0));
        shell.pty().type("A\n");
        EXPECT_EQ(shell.udalost(), "E0") << konecPrepisu(shell.pty().transcript());
        EXPECT_TRUE(stejneRezimy(shell.pty().modes(), shell.vychozi()));
    }
    EXPECT_TRUE(fs::is_empty(slozka.cesta)) << "answered A after fg: the six logs are deleted";
}

// About 300 kB of lines: more than a pseudo-terminal holds while nobody reads it.
std::string velkyText()
{
    std::string text;
    for (int i = 0; i < 6000; ++i) {
        text += "radek " + std::to_string(i) + " " + std::string(40, 'x') + "\n";
    }
    return text;
}

std::string sOnlcr(const std::string& text)
{
    std::string vysledek;
    for (char c : text) {
        if (c == '\n') {
            vysledek += '\r';
        }
        vysledek += c;
    }
    return vysledek;
}

std::string bez(std::string text, const std::string& co, std::size_t& pocet)
{
    pocet = 0;
    for (std::size_t kde = text.find(co); kde != std::string::npos; kde = text.find(co, kde)) {
        text.erase(kde, co.size());
        ++pocet;
    }
    return text;
}

// A stop while a screen write waits for the terminal (a reader that does not keep up, or Ctrl-S):
// the write resumes after fg, every byte arrives once and in order, and std::cout stays good. The
// write starts after a pause, so that Ctrl-S is in force before it: a pty loses a line end that
// is written at the very moment the output stops.
TEST(BlockedWriteTest, StopDuringABlockedWriteLosesNoByte)
{
    if (!procUkazujeVolani()) {
        GTEST_SKIP() << "needs /proc/PID/syscall";
    }
    for (bool ctrlS : {false, true}) {
        const char* pripad = ctrlS ? "Ctrl-S" : "slow reader";
        JobShell shell(
            [] {
                TerminalPosix terminal;
                terminal.zmenBarvu("f2");
                terminal.pozastav();
                std::cout << velkyText() << "KONEC" << std::endl;
                const bool dobre = std::cout.good();
                terminal.obnov();
                return dobre ? 0 : 1;
            },
            true);
        ASSERT_TRUE(shell.bezi()) << pripad;
        PtyDriver& pty = shell.pty();
        ASSERT_TRUE(pty.waitFor(kPauza)) << pripad;
        ASSERT_TRUE(pty.waitForModes(jeVPauze)) << pripad;
        pty.type(ctrlS ? "\x13k" : "k");
        ASSERT_TRUE(waitUntilBlockedIn(shell.pid(), SYS_write, 1)) << pripad;
        if (ctrlS) {
            // As the user types it: Ctrl-Z, fg (waiting in the shell's input), Ctrl-Q.
            pty.type("\x1a");
            shell.prikaz("fg");
            pty.type("\x11");
        } else {
            // Not typed: a typed Ctrl-Z makes the kernel drop what waits in the terminal's queue.
            ::kill(shell.pid(), SIGTSTP);
        }
        ASSERT_EQ(shell.udalost(), zastaveni(SIGTSTP)) << pripad;
        EXPECT_TRUE(stejneRezimy(pty.modes(), shell.vychozi()))
            << pripad << ": " << popisRezimu(pty.modes()) << " / " << popisRezimu(shell.vychozi());
        if (!ctrlS) {
            shell.prikaz("fg");
        }
        ASSERT_EQ(shell.udalost(30s), "E0") << pripad << ": std::cout failed";
        ASSERT_TRUE(pty.waitExit().has_value()) << pripad;

        std::size_t obnoveni = 0;
        std::size_t nasazeni = 0;
        const std::string text =
            bez(bez(bezEchaCtrlZ(pty.transcript()), kOscObnova, obnoveni), kOscF2, nasazeni);
        const std::string ocekavany = kPauza + "\r\n" + sOnlcr(velkyText() + "KONEC\n");
        std::size_t rozdil = 0;
        while (rozdil < text.size() && rozdil < ocekavany.size() && text[rozdil] == ocekavany[rozdil]) {
            ++rozdil;
        }
        EXPECT_TRUE(text == ocekavany)
            << pripad << ": " << text.size() << " bytes of " << ocekavany.size() << ", first difference at "
            << rozdil << ": " << viditelne(text.substr(rozdil > 40 ? rozdil - 40 : 0, 120));
        EXPECT_EQ(obnoveni, 2u) << pripad << ": the reset at the stop and at the end";
        EXPECT_EQ(nasazeni, 2u) << pripad << ": the colours at the start and after fg";
    }
}

// Waits until the job has taken the key just typed and sleeps in a read again.
bool cekejNaDalsiCteni(pid_t pid, long long predKlavesou)
{
    auto konec = std::chrono::steady_clock::now() + 10s;
    while (precteneBajty(pid) <= predKlavesou) {
        if (std::chrono::steady_clock::now() > konec) {
            return false;
        }
        ::poll(nullptr, 0, 2);
    }
    return waitUntilBlockedIn(pid, SYS_read, -1);
}

// `tarvino >/dev/null &` in dash: the game waits at its first pause, stopped by SIGTTOU, and the
// shell's modes stay; it takes the terminal only after fg, and a Ctrl-Z then bg leaves the shell's
// modes again.
TEST(BackgroundTest, GameStartedInTheBackgroundWaitsForFgAndNeverChangesTheShellsModes)
{
    if (!procUkazujeVolani()) {
        GTEST_SKIP() << "needs /proc/PID/syscall";
    }
    JobShell shell(
        [] {
            int nic = ::open("/dev/null", O_WRONLY);
            ::dup2(nic, STDOUT_FILENO);
            ::close(nic);
            return spustHru(TARVINO_BIN);
        },
        false);
    ASSERT_TRUE(shell.bezi());
    PtyDriver& pty = shell.pty();
    ASSERT_EQ(shell.udalost(), zastaveni(SIGTTOU)) << "the game must wait in the background";
    pty.drain();
    EXPECT_TRUE(stejneRezimy(pty.modes(), shell.vychozi())) << popisRezimu(pty.modes());
    EXPECT_EQ(viditelne(pty.transcript()), "");

    shell.prikaz("fg");
    ASSERT_TRUE(pty.waitForModes(jeVPauze)) << "the welcome pause after fg";
    ASSERT_TRUE(waitUntilBlockedIn(shell.pid(), SYS_read, -1));
    long long pred = precteneBajty(shell.pid());
    pty.type("k");
    ASSERT_TRUE(cekejNaDalsiCteni(shell.pid(), pred)) << "the next prompt or pause";

    pty.type("\x1a");
    ASSERT_EQ(shell.udalost(), zastaveni(SIGTSTP));
    EXPECT_TRUE(stejneRezimy(pty.modes(), shell.vychozi())) << "stopped: " << popisRezimu(pty.modes());
    shell.prikaz("bg");
    ASSERT_EQ(shell.udalost(), zastaveni(SIGTTIN)) << "a read in the background waits";
    EXPECT_TRUE(stejneRezimy(pty.modes(), shell.vychozi()))
        << "in the background: " << popisRezimu(pty.modes());
    shell.prikaz("fg");
    ASSERT_TRUE(waitUntilBlockedIn(shell.pid(), SYS_read, -1));
    ::kill(shell.pid(), SIGTERM);
    EXPECT_EQ(shell.udalost(), "K" + std::to_string(SIGTERM));
    EXPECT_TRUE(stejneRezimy(pty.modes(), shell.vychozi())) << "after the end: " << popisRezimu(pty.modes());
}

// `tarvino &` with the screen on the terminal: it stops before its first escape byte, and its
// colours and screen come with fg.
TEST(BackgroundTest, GameInTheBackgroundSendsNoEscapeUntilFg)
{
    JobShell shell([] { return spustHru(TARVINO_BIN); }, false);
    ASSERT_TRUE(shell.bezi());
    PtyDriver& pty = shell.pty();
    ASSERT_EQ(shell.udalost(), zastaveni(SIGTTOU));
    pty.drain();
    EXPECT_EQ(pty.transcript().find('\x1b'), std::string::npos) << viditelne(pty.transcript());
    EXPECT_TRUE(stejneRezimy(pty.modes(), shell.vychozi()));
    shell.prikaz("fg");
    EXPECT_TRUE(pty.waitFor("\x1b]11;#CCCCCC\x1b\\\x1b]10;#0C0C0C\x1b\\"))
        << "the welcome's colours after fg";
    EXPECT_TRUE(pty.waitFor(kPauza));
    ASSERT_TRUE(pty.waitForModes(jeVPauze));
    ::kill(shell.pid(), SIGTERM);
    EXPECT_EQ(shell.udalost(), "K" + std::to_string(SIGTERM));
    EXPECT_TRUE(stejneRezimy(pty.modes(), shell.vychozi()));
}

// SIGSTOP cannot be caught: the pause's mode stays on the terminal when the shell takes it. A
// fatal signal in the background then undoes that mode only while the terminal still has it; modes
// a shell has set meanwhile stay.
TEST(BackgroundTest, RestoreFromTheBackgroundUndoesOnlyTheGamesOwnModes)
{
    for (bool shellMeniRezim : {false, true}) {
        const char* pripad = shellMeniRezim ? "the shell set its own modes" : "nobody touched the modes";
        JobShell shell([] { return spustHru(TARVINO_BIN); }, true);
        ASSERT_TRUE(shell.bezi()) << pripad;
        PtyDriver& pty = shell.pty();
        ASSERT_TRUE(pty.waitFor(kPauza)) << pripad;
        ASSERT_TRUE(pty.waitForModes(jeVPauze)) << pripad;
        ::kill(shell.pid(), SIGSTOP);
        ASSERT_EQ(shell.udalost(), zastaveni(SIGSTOP)) << pripad;
        termios ocekavane = shell.vychozi();
        if (shellMeniRezim) {
            // A line editor's modes, as readline sets them at its prompt.
            ocekavane = pty.modes();
            ocekavane.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
            ocekavane.c_iflag &= ~static_cast<tcflag_t>(ICRNL);
            pty.setModes(ocekavane);
        }
        const std::size_t predKoncem = pty.transcript().size();
        shell.prikaz("kill");
        EXPECT_EQ(shell.udalost(), "K" + std::to_string(SIGTERM)) << pripad;
        ASSERT_TRUE(pty.waitExit().has_value()) << pripad;
        EXPECT_TRUE(stejneRezimy(pty.modes(), ocekavane)) << pripad << ": " << popisRezimu(pty.modes());
        EXPECT_EQ(viditelne(pty.transcript().substr(predKoncem)), viditelne(kOscObnova))
            << pripad << ": the colours it left are given back";
    }
}

// Every signal whose default action ends the process: the terminal comes back and the process ends
// by that same signal.
TEST(FatalSignalTest, EveryFatalSignalDuringAPauseRestoresTheTerminal)
{
    const std::vector<int> signaly = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,   SIGABRT, SIGPIPE, SIGALRM,
                                      SIGUSR1, SIGUSR2, SIGSEGV, SIGBUS,    SIGFPE,  SIGILL,  SIGTRAP,
                                      SIGSYS,  SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF};
    for (int cislo : signaly) {
        const std::string jmeno =
            std::string("signal ") + std::to_string(cislo) + " (" + ::strsignal(cislo) + ")";
        PtyDriver pty([cislo] {
            rlimit bezJadra = {0, 0};
            ::setrlimit(RLIMIT_CORE, &bezJadra);
            // A sanitizer's own handler would take the signal first.
            ::signal(cislo, SIG_DFL);
            std::string radek;
            std::cout << "start" << std::endl;
            std::getline(std::cin, radek);
            TerminalPosix terminal;
            terminal.zmenBarvu("f2");
            terminal.pozastav();
            return 0;
        });
        ASSERT_TRUE(pty.waitFor("start\r\n")) << jmeno;
        const termios pred = pty.modes();
        pty.type("\n");
        ASSERT_TRUE(pty.waitFor(kOscF2 + kPauza)) << jmeno;
        ASSERT_TRUE(pty.waitForModes(jeVPauze)) << jmeno;
        pty.signal(cislo);
        auto stav = pty.waitExit();
        ASSERT_TRUE(stav.has_value()) << jmeno;
        EXPECT_TRUE(WIFSIGNALED(*stav) && WTERMSIG(*stav) == cislo) << jmeno << ": status " << *stav;
        EXPECT_NE(pty.transcript().find(kPauza + kOscObnova), std::string::npos)
            << jmeno << ": " << viditelne(pty.transcript());
        EXPECT_TRUE(stejneRezimy(pty.modes(), pred)) << jmeno << ": " << popisRezimu(pty.modes());
    }
}

TEST(FatalSignalTest, IgnoredSignalsStayIgnored)
{
    for (int cislo : {SIGPIPE, SIGUSR1, SIGALRM, SIGXFSZ, SIGHUP}) {
        PtyDriver pty([cislo] {
            ::signal(cislo, SIG_IGN);
            TerminalPosix terminal;
            terminal.pozastav();
            std::cout << "po pauze" << std::endl;
            return 0;
        });
        ASSERT_TRUE(pty.waitFor(kPauza)) << cislo;
        ASSERT_TRUE(pty.waitForModes(jeVPauze)) << cislo;
        pty.signal(cislo);
        pty.type("k");
        EXPECT_TRUE(pty.waitFor("po pauze")) << cislo;
        auto stav = pty.waitExit();
        ASSERT_TRUE(stav.has_value()) << cislo;
        EXPECT_TRUE(WIFEXITED(*stav) && WEXITSTATUS(*stav) == 0) << cislo;
    }
}

TEST(FatalSignalTest, GameRestoresTheTerminalOnSignalsItNeverExpects)
{
    for (int cislo : {SIGUSR1, SIGALRM, SIGXCPU, SIGPIPE}) {
        PtyDriver pty(
            [] {
                rlimit bezJadra = {0, 0};
                ::setrlimit(RLIMIT_CORE, &bezJadra);
                return spustHru(TARVINO_BIN);
            },
            sirokeOkno());
        ASSERT_TRUE(pty.waitFor(kPauza)) << cislo;
        ASSERT_TRUE(pty.waitForModes(jeVPauze)) << cislo;
        pty.signal(cislo);
        auto stav = pty.waitExit();
        ASSERT_TRUE(stav.has_value()) << cislo;
        EXPECT_TRUE(WIFSIGNALED(*stav) && WTERMSIG(*stav) == cislo) << cislo;
        EXPECT_NE(pty.transcript().find(kPauza + kOscObnova), std::string::npos) << cislo;
        EXPECT_TRUE(stejneRezimy(pty.modes(), novyPty())) << cislo << ": " << popisRezimu(pty.modes());
    }
}

// Standard output on a full disk: the game ends at its first pause with one line on standard error,
// status 3 and the terminal as it was; the diagnostics the same at their end.
TEST(LostOutputTest, FullDiskEndsTheGameWithOneLineAndStatusThree)
{
    const std::string radek = "Zapis na standardni vystup selhal: na disku neni misto";
    PtyDriver pty(
        [] {
            int plny = ::open("/dev/full", O_WRONLY);
            ::dup2(plny, STDOUT_FILENO);
            ::close(plny);
            return spustHru(TARVINO_BIN);
        },
        sirokeOkno());
    auto stav = pty.waitExit();
    ASSERT_TRUE(stav.has_value()) << "the game went on without its screen";
    EXPECT_TRUE(WIFEXITED(*stav) && WEXITSTATUS(*stav) == 3) << *stav;
    EXPECT_EQ(viditelne(pty.transcript()), viditelne(radek + "\r\n"));
    EXPECT_TRUE(stejneRezimy(pty.modes(), novyPty())) << popisRezimu(pty.modes());

    DetachedRun diag = runCaptured([] {
        int plny = ::open("/dev/full", O_WRONLY);
        ::dup2(plny, STDOUT_FILENO);
        ::close(plny);
        if (::chdir(fs::temp_directory_path().c_str()) != 0) {
            return 126;
        }
        return spustHru(TARVINO_DIAG_BIN, {"testKostkaFull"});
    });
    ASSERT_TRUE(diag.finished);
    EXPECT_TRUE(WIFEXITED(diag.status) && WEXITSTATUS(diag.status) == 3) << diag.status;
    EXPECT_EQ(diag.errors, radek + "\n");
}

// A reader that goes away while the game waits at a pause: the next write ends the game by SIGPIPE,
// without a word; with SIGPIPE ignored the game ends at the next prompt, without a word, with status
// 3. Either way the terminal is as it was. The test itself is the reader.
TEST(LostOutputTest, ClosedPipeEndsQuietly)
{
    if (!procUkazujeVolani()) {
        GTEST_SKIP() << "needs /proc/PID/syscall";
    }
    for (bool ignorovat : {false, true}) {
        const char* pripad = ignorovat ? "SIGPIPE ignored" : "SIGPIPE";
        int roura[2];
        ASSERT_EQ(::pipe(roura), 0);
        const int cteni = roura[0];
        const int zapis = roura[1];
        PtyDriver pty(
            [ignorovat, cteni, zapis] {
                ::close(cteni);
                ::dup2(zapis, STDOUT_FILENO);
                ::close(zapis);
                if (ignorovat) {
                    ::signal(SIGPIPE, SIG_IGN);
                }
                return spustHru(TARVINO_BIN);
            },
            sirokeOkno());
        ::close(zapis);
        std::string precteno;
        auto konec = std::chrono::steady_clock::now() + 10s;
        while (precteno.find(kPauza) == std::string::npos && std::chrono::steady_clock::now() < konec) {
            pollfd p = {cteni, POLLIN, 0};
            char data[4096];
            ssize_t n = 0;
            if (::poll(&p, 1, 100) > 0 && (n = ::read(cteni, data, sizeof data)) > 0) {
                precteno.append(data, static_cast<std::size_t>(n));
            }
        }
        ::close(cteni);
        ASSERT_NE(precteno.find(kPauza), std::string::npos) << pripad;
        ASSERT_TRUE(pty.waitForModes(jeVPauze)) << pripad << ": the welcome pause";
        ASSERT_TRUE(waitUntilBlockedIn(pty.pid(), SYS_read, -1)) << pripad;
        pty.type("k");
        auto stav = pty.waitExit();
        ASSERT_TRUE(stav.has_value()) << pripad;
        if (ignorovat) {
            EXPECT_TRUE(WIFEXITED(*stav) && WEXITSTATUS(*stav) == 3) << pripad << ": " << *stav;
        } else {
            EXPECT_TRUE(WIFSIGNALED(*stav) && WTERMSIG(*stav) == SIGPIPE) << pripad << ": " << *stav;
        }
        EXPECT_EQ(viditelne(pty.transcript()), "") << pripad;
        EXPECT_TRUE(stejneRezimy(pty.modes(), novyPty())) << pripad << ": " << popisRezimu(pty.modes());
    }
}

// The welcome banner's frame: the box byte as the terminal can show it, and the byte itself in a
// transcript.
TEST(BoxByteTest, WelcomeBannerFrameFitsTheTerminalsCharacterSet)
{
    struct Pripad {
        const char* jmeno;
        std::vector<std::string> env;
        std::string ramecek;
    };
    const std::vector<Pripad> pripady = {
        {"UTF-8 locale", {"LANG=C.UTF-8"}, "\xE2\x94\xA4"},
        {"C locale", {"LANG=C"}, "|"},
        {"POSIX locale via LC_ALL", {"LANG=C.UTF-8", "LC_ALL=POSIX"}, "|"},
        {"locale that is not installed", {"LANG=cs_CZ.ISO-8859-2"}, "|"},
    };
    for (const Pripad& p : pripady) {
        PtyDriver pty(TARVINO_BIN, {}, sirokeOkno(p.env));
        ASSERT_TRUE(pty.started()) << p.jmeno;
        EXPECT_TRUE(pty.waitFor("\r\n    \t" + p.ramecek + kRovnitka + p.ramecek + "\r\n"))
            << p.jmeno << ": " << viditelne(pty.transcript());
        EXPECT_TRUE(pty.waitFor(kPauza)) << p.jmeno;
        EXPECT_EQ(pty.transcript().find('\xB4'), std::string::npos) << p.jmeno;
        pty.signal(SIGTERM);
        EXPECT_TRUE(pty.waitExit().has_value()) << p.jmeno;
    }

    DetachedRun presmerovano = runCaptured(
        [] {
            ::execl(TARVINO_BIN, TARVINO_BIN, static_cast<char*>(nullptr));
            return 127;
        },
        "", 10s, {"LANG=C"});
    ASSERT_TRUE(presmerovano.finished);
    EXPECT_NE(presmerovano.output.find("\n    \t\xB4" + kRovnitka + "\xB4\n"), std::string::npos)
        << viditelne(presmerovano.output.substr(0, 400));
}

} // namespace
