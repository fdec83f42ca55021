#include "terminal/TerminalPosix.h"

#include "FiltrB4.h"

#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// OSC 110/111 give back the default foreground and background; SGR 0 drops any attribute.
const char* const kObnovaOsc = "\x1b]110\x1b\\\x1b]111\x1b\\\x1b[0m";
// Linux console: reset the palette.
const char* const kObnovaPalety = "\x1b]R";
const char* const kObnovaSgr = "\x1b[0m";

// The console's 16 colours by attribute digit (1 blue, 2 green, 4 red, 8 bright).
const char* const kBarvyRgb[16] = {"0C0C0C", "0037DA", "13A10E", "3A96DD", "C50F1F", "881798",
                                   "C19C00", "CCCCCC", "767676", "3B78FF", "16C60C", "61D6D6",
                                   "E74856", "B4009E", "F9F1A5", "F2F2F2"};

constexpr int kSmrtelneSignaly[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT};
constexpr int kPocetSmrtelnych = sizeof(kSmrtelneSignaly) / sizeof(kSmrtelneSignaly[0]);

static_assert(std::atomic<bool>::is_always_lock_free, "the signal handlers need a lock-free flag");

// What the exit and signal paths must undo, kept where a handler may read it.
// The main code changes it only with the handled signals blocked.
struct StavProcesu {
    std::atomic<bool> barvyOdeslany{false};
    std::atomic<bool> vPauze{false};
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

sigset_t obsluhovaneSignaly()
{
    sigset_t mnozina;
    sigemptyset(&mnozina);
    for (int cislo : kSmrtelneSignaly) {
        sigaddset(&mnozina, cislo);
    }
    sigaddset(&mnozina, SIGTSTP);
    return mnozina;
}

// Holds the handled signals back while the shared state changes.
class BlokSignalu {
public:
    BlokSignalu()
    {
        sigset_t mnozina = obsluhovaneSignaly();
        sigprocmask(SIG_BLOCK, &mnozina, &m_stara);
    }
    ~BlokSignalu() { sigprocmask(SIG_SETMASK, &m_stara, nullptr); }
    BlokSignalu(const BlokSignalu&) = delete;
    BlokSignalu& operator=(const BlokSignalu&) = delete;

private:
    sigset_t m_stara;
};

// A background process changing its terminal would be stopped by SIGTTOU; restoring the
// terminal must get through.
class BezSigttou {
public:
    BezSigttou()
    {
        struct sigaction ignorovat = {};
        ignorovat.sa_handler = SIG_IGN;
        sigemptyset(&ignorovat.sa_mask);
        sigaction(SIGTTOU, &ignorovat, &m_stara);
    }
    ~BezSigttou() { sigaction(SIGTTOU, &m_stara, nullptr); }
    BezSigttou(const BezSigttou&) = delete;
    BezSigttou& operator=(const BezSigttou&) = delete;

private:
    struct sigaction m_stara;
};

void nastavRezim(int fd, const termios& rezim)
{
    BezSigttou bezSigttou;
    while (tcsetattr(fd, TCSANOW, &rezim) != 0 && errno == EINTR) {
    }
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

// Async-signal-safe: only write(), tcsetattr() and sigaction().
void obnovTerminalProcesu()
{
    BezSigttou bezSigttou;
    if (g_proces.vPauze.load()) {
        tcsetattr(g_proces.ttyFd, TCSANOW, &g_proces.puvodni);
    }
    if (g_proces.barvyOdeslany.exchange(false)) {
        zapisVse(STDOUT_FILENO, g_proces.obnova, g_proces.delkaObnovy);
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
    // Blocked while this handler runs: it is delivered with its old action on return, so
    // the process ends with the signal's usual status.
    raise(cislo);
    errno = ulozeneErrno;
}

void priZastaveni(int)
{
    int ulozeneErrno = errno;
    bool barvyByly = g_proces.barvyOdeslany.load();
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

    // Here again after SIGCONT.
    sigaction(SIGTSTP, &g_proces.naseZastaveni, nullptr);
    if (g_proces.vPauze.load()) {
        BezSigttou bezSigttou;
        tcsetattr(g_proces.ttyFd, TCSANOW, &g_proces.pauza);
    }
    if (barvyByly) {
        g_proces.barvyOdeslany.store(true);
        zapisVse(STDOUT_FILENO, g_proces.barvy, g_proces.delkaBarev);
    }
    errno = ulozeneErrno;
}

// No SA_RESTART, so the pause's read returns EINTR after a stop and goes round again.
struct sigaction akceObsluhy(void (*obsluha)(int))
{
    struct sigaction akce = {};
    akce.sa_handler = obsluha;
    akce.sa_mask = obsluhovaneSignaly();
    akce.sa_flags = 0;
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

void nainstalujObsluhyProcesu()
{
    static bool nainstalovano = false;
    if (nainstalovano) {
        return;
    }
    nainstalovano = true;
    struct sigaction smrtelna = akceObsluhy(priSmrtelnemSignalu);
    for (int i = 0; i < kPocetSmrtelnych; ++i) {
        nainstalujNadVychozi(kSmrtelneSignaly[i], smrtelna, g_proces.stare[i]);
    }
    g_proces.naseZastaveni = akceObsluhy(priZastaveni);
    struct sigaction stara = {};
    nainstalujNadVychozi(SIGTSTP, g_proces.naseZastaveni, stara);
}

const char* obnovaPro(TerminalPosix::RezimBarev rezim)
{
    switch (rezim) {
    case TerminalPosix::RezimBarev::osc:
        return kObnovaOsc;
    case TerminalPosix::RezimBarev::paleta:
        return kObnovaPalety;
    case TerminalPosix::RezimBarev::sgr:
        return kObnovaSgr;
    case TerminalPosix::RezimBarev::zadny:
        break;
    }
    return "";
}

void zkopirujDo(char* cil, std::size_t kapacita, std::size_t& delka, const std::string& text)
{
    delka = text.size() < kapacita ? text.size() : kapacita;
    std::memcpy(cil, text.data(), delka);
}

// The attribute digit has red in bit 2 and blue in bit 0, ANSI the other way round.
int ansiIndex(int cislice)
{
    int zaklad = cislice & 7;
    return ((zaklad & 1) << 2) | (zaklad & 2) | ((zaklad & 4) >> 2);
}

std::string malymi(const char* text)
{
    std::string vysledek(text);
    for (char& znak : vysledek) {
        if (znak >= 'A' && znak <= 'F') {
            znak = static_cast<char>(znak - 'A' + 'a');
        }
    }
    return vysledek;
}

std::string sekvenceBarev(TerminalPosix::RezimBarev rezim, int pozadi, int popredi)
{
    switch (rezim) {
    case TerminalPosix::RezimBarev::osc:
        // OSC 11 sets the default background, OSC 10 the default foreground; #RRGGBB
        // because Konsole rejects the rgb: form.
        return std::string("\x1b]11;#") + kBarvyRgb[pozadi] + "\x1b\\" + "\x1b]10;#" + kBarvyRgb[popredi] +
               "\x1b\\";
    case TerminalPosix::RezimBarev::paleta:
        // Linux console: ESC ] P n rrggbb redefines palette entry n (0 background, 7 text).
        return "\x1b]P0" + malymi(kBarvyRgb[pozadi]) + "\x1b]P7" + malymi(kBarvyRgb[popredi]);
    case TerminalPosix::RezimBarev::sgr: {
        int kodPozadi = ((pozadi & 8) != 0 ? 100 : 40) + ansiIndex(pozadi);
        int kodPopredi = ((popredi & 8) != 0 ? 90 : 30) + ansiIndex(popredi);
        return "\x1b[" + std::to_string(kodPozadi) + ";" + std::to_string(kodPopredi) + "m";
    }
    case TerminalPosix::RezimBarev::zadny:
        break;
    }
    return "";
}

bool obsahujeBezOhleduNaVelikost(const char* text, const char* hledany)
{
    std::string t(text);
    std::string h(hledany);
    for (char& znak : t) {
        if (znak >= 'a' && znak <= 'z') {
            znak = static_cast<char>(znak - 'a' + 'A');
        }
    }
    return t.find(h) != std::string::npos;
}

bool jeNeprazdna(const char* hodnota)
{
    return hodnota != nullptr && hodnota[0] != '\0';
}

bool jeUtf8Locale(const std::function<const char*(const char*)>& prostredi)
{
    const char* aktualni = std::setlocale(LC_CTYPE, nullptr);
    std::string puvodni = aktualni != nullptr ? aktualni : "C";
    if (std::setlocale(LC_CTYPE, "") != nullptr) {
        std::string sada = nl_langinfo(CODESET);
        std::setlocale(LC_CTYPE, puvodni.c_str());
        return sada == "UTF-8" || sada == "utf-8" || sada == "UTF8" || sada == "utf8";
    }
    // The locale is not installed: judge by its name, as tmux does.
    const char* jmeno = prostredi("LC_ALL");
    if (!jeNeprazdna(jmeno)) {
        jmeno = prostredi("LC_CTYPE");
        if (!jeNeprazdna(jmeno)) {
            jmeno = prostredi("LANG");
        }
    }
    return jeNeprazdna(jmeno) &&
           (obsahujeBezOhleduNaVelikost(jmeno, "UTF-8") || obsahujeBezOhleduNaVelikost(jmeno, "UTF8"));
}

TerminalPosix::RezimBarev rezimBarev(const std::string& term,
                                     const std::function<const char*(const char*)>& prostredi)
{
    if (term.empty() || jeNeprazdna(prostredi("NO_COLOR"))) {
        return TerminalPosix::RezimBarev::zadny;
    }
    // tmux passes OSC 10/11 on, whatever TERM it sets.
    if (prostredi("TMUX") != nullptr) {
        return TerminalPosix::RezimBarev::osc;
    }
    // GNU screen passes neither OSC 10/11 nor their resets.
    if (prostredi("STY") != nullptr || term.compare(0, 6, "screen") == 0) {
        return TerminalPosix::RezimBarev::sgr;
    }
    if (term == "linux") {
        return TerminalPosix::RezimBarev::paleta;
    }
    return TerminalPosix::RezimBarev::osc;
}

// Waits for one key on the terminal `fd`: no line editing and no echo, but Ctrl-C and
// Ctrl-Z still raise their signals.
void cekejNaKlavesu(int fd, bool sdiletSProcesem)
{
    termios puvodni;
    if (tcgetattr(fd, &puvodni) != 0) {
        return;
    }
    termios pauza = puvodni;
    pauza.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    pauza.c_cc[VMIN] = 1;
    pauza.c_cc[VTIME] = 0;
    {
        BlokSignalu blok;
        if (sdiletSProcesem) {
            g_proces.ttyFd = fd;
            g_proces.puvodni = puvodni;
            g_proces.pauza = pauza;
            g_proces.vPauze.store(true);
        }
        // TCSANOW, not TCSAFLUSH: keys typed ahead must not be thrown away.
        nastavRezim(fd, pauza);
    }

    // A key's bytes (an arrow, a UTF-8 letter) arrive in one read.
    char klavesa[64];
    ssize_t precteno;
    do {
        precteno = read(fd, klavesa, sizeof klavesa);
    } while (precteno < 0 && errno == EINTR);
    if (precteno > 0 && std::memchr(klavesa, 0x1B, static_cast<std::size_t>(precteno)) != nullptr) {
        // The rest of an escape sequence may follow the ESC a moment later.
        for (int kolo = 0; kolo < 4; ++kolo) {
            pollfd cekani = {fd, POLLIN, 0};
            int pripraveno = poll(&cekani, 1, 50);
            if (pripraveno < 0 && errno == EINTR) {
                continue;
            }
            if (pripraveno <= 0 || read(fd, klavesa, sizeof klavesa) <= 0) {
                break;
            }
        }
    }

    BlokSignalu blok;
    nastavRezim(fd, puvodni);
    if (sdiletSProcesem) {
        g_proces.vPauze.store(false);
        g_proces.ttyFd = -1;
    }
}

} // namespace

TerminalPosix::TerminalPosix()
    : m_vystup(std::cout),
      m_schopnosti(
          urciSchopnosti(isatty(STDOUT_FILENO) == 1, [](const char* jmeno) { return std::getenv(jmeno); })),
      m_procesni(true)
{
    {
        BlokSignalu blok;
        zkopirujDo(g_proces.obnova, sizeof g_proces.obnova, g_proces.delkaObnovy,
                   obnovaPro(m_schopnosti.barvy));
        nainstalujObsluhyProcesu();
    }
    obnovPriKonci(obnovTerminalProcesu);
    nasadFiltr();
}

TerminalPosix::TerminalPosix(std::ostream& vystup, const Schopnosti& schopnosti)
    : m_vystup(vystup),
      m_schopnosti(schopnosti),
      m_procesni(false)
{
    nasadFiltr();
}

TerminalPosix::~TerminalPosix()
{
    try {
        TerminalPosix::obnov();
    } catch (...) {
    }
    m_filtr.reset();
}

void TerminalPosix::nasadFiltr()
{
    if (!m_schopnosti.terminal) {
        return;
    }
    // Outside UTF-8 a lone 0xB4 shows as nothing or as an accent: the ASCII bar keeps the frame.
    m_filtr = std::make_unique<FiltrNaVystupu>(m_vystup, m_schopnosti.utf8 ? FiltrB4::Rezim::utf8
                                                                           : FiltrB4::Rezim::ascii);
}

void TerminalPosix::vymazObrazovku()
{
    if (!m_schopnosti.terminal) {
        return;
    }
    m_vystup << kVymazani;
    // ED paints the current background, and what follows must keep the colours.
    if (m_schopnosti.barvy == RezimBarev::sgr) {
        m_vystup << m_sgrStav;
    }
    m_vystup.flush();
}

void TerminalPosix::pozastav()
{
    m_vystup << kZpravaPauzy;
    m_vystup.flush();
    std::cout.flush();
    int fd;
    do {
        fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
        cekejNaKlavesu(fd, m_procesni);
        close(fd);
    }
    m_vystup << '\n';
    m_vystup.flush();
}

void TerminalPosix::zmenBarvu(const std::string& kod)
{
    int pozadi = 0;
    int popredi = 0;
    if (!m_schopnosti.terminal || m_schopnosti.barvy == RezimBarev::zadny ||
        !rozlozKodBarvy(kod, pozadi, popredi)) {
        return;
    }
    std::string sekvence = sekvenceBarev(m_schopnosti.barvy, pozadi, popredi);
    {
        BlokSignalu blok;
        if (m_procesni) {
            zkopirujDo(g_proces.barvy, sizeof g_proces.barvy, g_proces.delkaBarev, sekvence);
            g_proces.barvyOdeslany.store(true);
        }
    }
    m_barvyOdeslany = true;
    if (m_schopnosti.barvy == RezimBarev::sgr) {
        m_sgrStav = sekvence;
    }
    m_vystup << sekvence;
    m_vystup.flush();
}

void TerminalPosix::obnov()
{
    if (!m_barvyOdeslany) {
        return;
    }
    m_vystup << obnovaPro(m_schopnosti.barvy);
    m_vystup.flush();
    // Only after the reset is out: a signal in between sends it twice, never not at all.
    BlokSignalu blok;
    if (m_procesni) {
        g_proces.barvyOdeslany.store(false);
        g_proces.delkaBarev = 0;
    }
    m_barvyOdeslany = false;
    m_sgrStav.clear();
}

int TerminalPosix::sirkaOkna()
{
    if (!m_schopnosti.terminal) {
        return 0;
    }
    winsize okno = {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &okno) != 0) {
        return 0;
    }
    return okno.ws_col;
}

TerminalPosix::Schopnosti
TerminalPosix::urciSchopnosti(bool jeTerminal, const std::function<const char*(const char*)>& prostredi)
{
    Schopnosti schopnosti;
    const char* term = prostredi("TERM");
    schopnosti.terminal = jeTerminal && !(term != nullptr && std::strcmp(term, "dumb") == 0);
    if (!schopnosti.terminal) {
        return schopnosti;
    }
    schopnosti.utf8 = jeUtf8Locale(prostredi);

    schopnosti.barvy = rezimBarev(term != nullptr ? term : "", prostredi);
    return schopnosti;
}

std::unique_ptr<Terminal> Terminal::vytvorVychozi()
{
    return std::make_unique<TerminalPosix>();
}
