#include "ProcesPosix.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>

#include <unistd.h>

namespace {

// Every signal whose default action ends the process.
constexpr int kSmrtelneSignaly[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGABRT,  SIGPIPE, SIGALRM,
                                    SIGUSR1, SIGUSR2, SIGSEGV, SIGBUS,  SIGFPE,   SIGILL,  SIGTRAP,
                                    SIGSYS,  SIGXCPU, SIGXFSZ, SIGPROF, SIGVTALRM};
constexpr int kPocetSmrtelnych = sizeof(kSmrtelneSignaly) / sizeof(kSmrtelneSignaly[0]);

static_assert(std::atomic<bool>::is_always_lock_free, "the signal handlers need a lock-free flag");

struct StavProcesu {
    std::atomic<bool> vPauze{false};      // a pause waits for its key: its mode belongs on the terminal
    std::atomic<bool> rezimPlati{false};  // the pause's mode is on the terminal now
    std::atomic<bool> barvyChceme{false}; // colours were set and not given back
    std::atomic<bool> barvyPlati{false};  // the colours are on the terminal now
    int ttyFd = -1;
    termios puvodni{};
    termios pauza{};
    char obnova[32] = {};
    std::size_t delkaObnovy = 0;
    char barvy[64] = {};
    std::size_t delkaBarev = 0;
    struct sigaction stare[kPocetSmrtelnych] = {};
    struct sigaction naseZastaveni = {};
};

StavProcesu g_proces;

std::atomic<bool> g_zmenaOkna{false};

void priZmeneOkna(int)
{
    g_zmenaOkna.store(true);
}

sigset_t obsluhovaneSignaly()
{
    sigset_t mnozina;
    sigemptyset(&mnozina);
    for (int cislo : kSmrtelneSignaly) {
        sigaddset(&mnozina, cislo);
    }
    sigaddset(&mnozina, SIGTSTP);
    sigaddset(&mnozina, SIGCONT);
    return mnozina;
}

// A terminal call that only undoes our own change must get through even from the background and
// never stop a process on its way out: with SIGTTOU blocked the kernel lets it pass. Normal work
// never blocks or ignores SIGTTOU, so a game in the background is stopped until fg.
class BezZastaveni {
public:
    BezZastaveni()
    {
        sigset_t mnozina;
        sigemptyset(&mnozina);
        sigaddset(&mnozina, SIGTTOU);
        sigprocmask(SIG_BLOCK, &mnozina, &m_stara);
    }
    ~BezZastaveni() { sigprocmask(SIG_SETMASK, &m_stara, nullptr); }
    BezZastaveni(const BezZastaveni&) = delete;
    BezZastaveni& operator=(const BezZastaveni&) = delete;

private:
    sigset_t m_stara;
};

void nastavRezim(int fd, const termios& rezim)
{
    while (tcsetattr(fd, TCSANOW, &rezim) != 0 && errno == EINTR) {
    }
}

bool stejnyRezim(const termios& a, const termios& b)
{
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// No line editing and no echo, but Ctrl-C and Ctrl-Z still raise their signals.
termios rezimPauzy(const termios& puvodni)
{
    termios pauza = puvodni;
    pauza.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    pauza.c_cc[VMIN] = 1;
    pauza.c_cc[VTIME] = 0;
    return pauza;
}

void zapisVse(int fd, const char* data, std::size_t delka)
{
    while (delka > 0) {
        ssize_t zapsano = write(fd, data, delka);
        if (zapsano < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        data += zapsano;
        delka -= static_cast<std::size_t>(zapsano);
    }
}

// Async-signal-safe. From the background the old modes go back only while the terminal still has
// exactly the pause's: then nobody has changed it since, and only our own change is undone. A shell
// that has set its own modes keeps them.
void vratRezimPauzy()
{
    if (!g_proces.rezimPlati.load()) {
        return;
    }
    g_proces.rezimPlati.store(false);
    if (!vlastniTerminal(g_proces.ttyFd)) {
        termios ted;
        if (tcgetattr(g_proces.ttyFd, &ted) != 0 || !stejnyRezim(ted, g_proces.pauza)) {
            return;
        }
    }
    BezZastaveni bezZastaveni;
    nastavRezim(g_proces.ttyFd, g_proces.puvodni);
}

// Async-signal-safe.
void vratBarvy()
{
    if (!g_proces.barvyPlati.exchange(false)) {
        return;
    }
    BezZastaveni bezZastaveni;
    zapisVse(STDOUT_FILENO, g_proces.obnova, g_proces.delkaObnovy);
}

// Async-signal-safe. After a stop the pause's mode and the colours go back on the terminal, but
// only once this process group owns it again; the modes to come back to are the ones found then,
// as the shell may have changed them meanwhile.
void znovuNasad()
{
    if (g_proces.vPauze.load() && !g_proces.rezimPlati.load() && vlastniTerminal(g_proces.ttyFd)) {
        termios ted;
        if (tcgetattr(g_proces.ttyFd, &ted) == 0) {
            g_proces.puvodni = ted;
            g_proces.pauza = rezimPauzy(ted);
            nastavRezim(g_proces.ttyFd, g_proces.pauza);
            g_proces.rezimPlati.store(true);
        }
    }
    if (g_proces.barvyChceme.load() && !g_proces.barvyPlati.load() && vlastniTerminal(STDOUT_FILENO)) {
        g_proces.barvyPlati.store(true);
        zapisVse(STDOUT_FILENO, g_proces.barvy, g_proces.delkaBarev);
    }
}

void priSmrtelnemSignalu(int cislo)
{
    int ulozeneErrno = errno;
    obnovTerminalProcesu();
    for (int i = 0; i < kPocetSmrtelnych; ++i) {
        if (kSmrtelneSignaly[i] == cislo) {
            sigaction(cislo, &g_proces.stare[i], nullptr);
        }
    }
    // Blocked while this handler runs: it is delivered with its old action on return, so the
    // process ends with the signal's usual status (a fault comes again from the same instruction).
    raise(cislo);
    errno = ulozeneErrno;
}

void priZastaveni(int)
{
    int ulozeneErrno = errno;
    obnovTerminalProcesu();

    struct sigaction vychozi = {};
    vychozi.sa_handler = SIG_DFL;
    sigemptyset(&vychozi.sa_mask);
    sigaction(SIGTSTP, &vychozi, nullptr);
    sigset_t zastaveni;
    sigemptyset(&zastaveni);
    sigaddset(&zastaveni, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &zastaveni, nullptr);
    raise(SIGTSTP);

    // Here again after SIGCONT, or at once when the stop was not carried out (an orphaned group).
    sigaction(SIGTSTP, &g_proces.naseZastaveni, nullptr);
    znovuNasad();
    errno = ulozeneErrno;
}

// The kernel's own stops (SIGTTIN, SIGTTOU in the background) end here too.
void priPokracovani(int)
{
    int ulozeneErrno = errno;
    znovuNasad();
    errno = ulozeneErrno;
}

// SA_RESTART: a read under std::cin or a blocked write resumes after the handler instead of
// failing with EINTR.
struct sigaction akceObsluhy(void (*obsluha)(int))
{
    struct sigaction akce = {};
    akce.sa_handler = obsluha;
    akce.sa_mask = obsluhovaneSignaly();
    akce.sa_flags = SA_RESTART;
    return akce;
}

// Only over the default action, so that a signal the parent ignores stays ignored.
bool nainstalujNadVychozi(int cislo, const struct sigaction& nova, struct sigaction& stara)
{
    if (sigaction(cislo, nullptr, &stara) != 0) {
        return false;
    }
    if ((stara.sa_flags & SA_SIGINFO) != 0 || stara.sa_handler != SIG_DFL) {
        return false;
    }
    return sigaction(cislo, &nova, nullptr) == 0;
}

bool sigttouPotlacen()
{
    struct sigaction akce = {};
    sigset_t maska;
    if (sigaction(SIGTTOU, nullptr, &akce) != 0 || sigprocmask(SIG_BLOCK, nullptr, &maska) != 0) {
        return true;
    }
    return akce.sa_handler == SIG_IGN || sigismember(&maska, SIGTTOU) == 1;
}

} // namespace

BlokSignalu::BlokSignalu()
{
    sigset_t mnozina = obsluhovaneSignaly();
    sigprocmask(SIG_BLOCK, &mnozina, &m_stara);
}

BlokSignalu::~BlokSignalu()
{
    uvolni();
}

void BlokSignalu::uvolni()
{
    if (m_drzi) {
        m_drzi = false;
        sigprocmask(SIG_SETMASK, &m_stara, nullptr);
    }
}

void nainstalujObsluhyProcesu(const std::string& obnovaBarev)
{
    static bool nainstalovano = false;
    BlokSignalu blok;
    g_proces.delkaObnovy = obnovaBarev.size() < sizeof g_proces.obnova ? obnovaBarev.size() : 0;
    std::memcpy(g_proces.obnova, obnovaBarev.data(), g_proces.delkaObnovy);
    if (nainstalovano) {
        return;
    }
    nainstalovano = true;
    struct sigaction smrtelna = akceObsluhy(priSmrtelnemSignalu);
    for (int i = 0; i < kPocetSmrtelnych; ++i) {
        nainstalujNadVychozi(kSmrtelneSignaly[i], smrtelna, g_proces.stare[i]);
    }
    struct sigaction stara = {};
    g_proces.naseZastaveni = akceObsluhy(priZastaveni);
    nainstalujNadVychozi(SIGTSTP, g_proces.naseZastaveni, stara);
    nainstalujNadVychozi(SIGCONT, akceObsluhy(priPokracovani), stara);
}

void sledujZmenyOkna()
{
    static bool sledovano = false;
    if (sledovano) {
        return;
    }
    sledovano = true;
    struct sigaction stara = {};
    nainstalujNadVychozi(SIGWINCH, akceObsluhy(priZmeneOkna), stara);
}

bool vezmiZmenuOkna()
{
    return g_zmenaOkna.exchange(false);
}

void obnovTerminalProcesu()
{
    vratRezimPauzy();
    vratBarvy();
}

bool vlastniTerminal(int fd)
{
    pid_t popredi = tcgetpgrp(fd);
    return popredi < 0 || popredi == getpgrp();
}

// tcdrain is one of the calls that the kernel answers with SIGTTOU in the background: the job
// stops there until fg, as at any change of the modes, and in the foreground it changes nothing.
// With SIGTTOU ignored or blocked it would pass at once, and an orphaned group gets EIO: no wait.
bool cekejNaPopredi(int fd)
{
    while (!vlastniTerminal(fd)) {
        if (sigttouPotlacen()) {
            return false;
        }
        if (tcdrain(fd) != 0 && errno != EINTR) {
            return false;
        }
    }
    return true;
}

bool nasadRezimPauzy(int fd)
{
    for (;;) {
        BlokSignalu blok;
        // In the background (or stopped there since): wait for fg, then look again. The old modes
        // are read only in the foreground, never a shell's own line-editing modes.
        if (!vlastniTerminal(fd)) {
            blok.uvolni();
            if (!cekejNaPopredi(fd)) {
                return false;
            }
            continue;
        }
        termios puvodni;
        if (tcgetattr(fd, &puvodni) != 0) {
            return false;
        }
        g_proces.ttyFd = fd;
        g_proces.puvodni = puvodni;
        g_proces.pauza = rezimPauzy(puvodni);
        g_proces.vPauze.store(true);
        // TCSANOW, not TCSAFLUSH: keys typed ahead must not be thrown away.
        nastavRezim(fd, g_proces.pauza);
        g_proces.rezimPlati.store(true);
        return true;
    }
}

void ukonciRezimPauzy()
{
    BlokSignalu blok;
    vratRezimPauzy();
    g_proces.vPauze.store(false);
    g_proces.ttyFd = -1;
}

void zapamatujBarvy(const std::string& sekvence, bool odeslany)
{
    g_proces.delkaBarev = sekvence.size() < sizeof g_proces.barvy ? sekvence.size() : 0;
    std::memcpy(g_proces.barvy, sekvence.data(), g_proces.delkaBarev);
    g_proces.barvyChceme.store(true);
    if (odeslany) {
        g_proces.barvyPlati.store(true);
    }
}

bool barvyPlati()
{
    return g_proces.barvyPlati.load();
}

void zapomenBarvy()
{
    BlokSignalu blok;
    vratBarvy();
    g_proces.barvyChceme.store(false);
    g_proces.delkaBarev = 0;
}
