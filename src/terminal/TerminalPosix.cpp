#include "terminal/TerminalPosix.h"

#include "FiltrB4.h"
#include "ProcesPosix.h"
#include "VystupObrazovky.h"
#include "terminal/StavVystupu.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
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

// Waits until `fd` can be read; false when the window's size changed first (`sledovatOkno`).
bool cekejNaCteni(int fd, bool sledovatOkno)
{
    for (;;) {
        // poll is never restarted after a signal, so SIGWINCH ends it at once; the timeout only
        // covers a signal that came just before the wait.
        pollfd cekani = {fd, POLLIN, 0};
        const int pripraveno = poll(&cekani, 1, sledovatOkno ? 250 : -1);
        if (sledovatOkno && vezmiZmenuOkna()) {
            return false;
        }
        if (pripraveno > 0 || (pripraveno < 0 && errno != EINTR)) {
            return true;
        }
    }
}

// Waits for one key on the terminal `fd`, in the pause's mode, once this process group owns it;
// false when the window's size changed first (`sledovatOkno`).
bool cekejNaKlavesu(int fd, bool sledovatOkno = false)
{
    if (sledovatOkno && vezmiZmenuOkna()) {
        return false;
    }
    if (!nasadRezimPauzy(fd)) {
        return true;
    }
    if (sledovatOkno && !cekejNaCteni(fd, true)) {
        ukonciRezimPauzy();
        return false;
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
    ukonciRezimPauzy();
    return true;
}

// stdio holds bytes of standard input that no read has taken yet (the rest of a typed line).
bool vstupVBufferu()
{
#ifdef __GLIBC__
    return stdin->_IO_read_ptr < stdin->_IO_read_end;
#else
    // Where it cannot be seen, the read goes ahead without waiting for a resize.
    return true;
#endif
}

// One key from the terminal `fd` in the pause's mode: its first byte, Enter as '\n', a sequence
// (an arrow, a function key) as its ESC; a change of the window's size ends the wait too.
int cekejNaZnak(int fd)
{
    if (vezmiZmenuOkna()) {
        return Terminal::kZmenaOkna;
    }
    int vysledek = Terminal::kZadnaKlavesa;
    for (;;) {
        if (!cekejNaCteni(fd, true)) {
            vysledek = Terminal::kZmenaOkna;
            break;
        }
        // One byte: keys typed ahead stay for the next read.
        unsigned char klavesa = 0;
        const ssize_t precteno = read(fd, &klavesa, 1);
        if (precteno < 0 && errno == EINTR) {
            continue;
        }
        if (precteno > 0) {
            vysledek = klavesa == '\r' ? '\n' : klavesa;
        }
        break;
    }
    if (vysledek == 0x1B || vysledek >= 0x80) {
        // The rest of a sequence or of a UTF-8 letter follows at once: no key of the game.
        pollfd cekani = {fd, POLLIN, 0};
        unsigned char zbytek[64];
        while (poll(&cekani, 1, 30) > 0 && read(fd, zbytek, sizeof zbytek) > 0) {
        }
        vysledek = 0x1B;
    }
    return vysledek;
}

// The terminal of the pauses, opened at the first pause of this process and kept open: a process
// without a controlling terminal tries once. A child forked after that opens its own.
int terminalPauzy()
{
    static pid_t proces = -1;
    static int fd = -1;
    const pid_t ted = getpid();
    if (proces == ted) {
        return fd;
    }
    if (fd >= 0) {
        close(fd);
    }
    proces = ted;
    do {
        fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

TerminalPosix::TerminalPosix()
    : m_vystup(std::cout),
      m_schopnosti(
          urciSchopnosti(isatty(STDOUT_FILENO) == 1, [](const char* jmeno) { return std::getenv(jmeno); })),
      m_procesni(true)
{
    nainstalujObsluhyProcesu(obnovaPro(m_schopnosti.barvy));
    if (m_schopnosti.terminal) {
        sledujZmenyOkna();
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
    ukonciKlavesy();
    try {
        TerminalPosix::obnov();
    } catch (...) {
    }
    m_filtr.reset();
    m_obrazovka.reset();
}

// The process's own output always goes through the filter, which keeps the reason of a failed write.
void TerminalPosix::nasadFiltr()
{
    if (m_procesni) {
        m_obrazovka = std::make_unique<ObrazovkaNaVystupu>(m_vystup);
    }
    if (!m_schopnosti.terminal) {
        if (m_procesni) {
            m_filtr = std::make_unique<FiltrNaVystupu>(m_vystup, FiltrB4::Rezim::bajt);
        }
        return;
    }
    // Outside UTF-8 a lone 0xB4 shows as nothing or as an accent: the ASCII bar keeps the frame.
    m_filtr = std::make_unique<FiltrNaVystupu>(m_vystup, m_schopnosti.utf8 ? FiltrB4::Rezim::utf8
                                                                           : FiltrB4::Rezim::ascii);
}

// The held screen goes out now; a stream of the tests has no screen of its own to hold.
void TerminalPosix::odesliObrazovku()
{
    if (m_obrazovka != nullptr) {
        m_obrazovka->vratVystup().odesli();
    } else {
        m_vystup.flush();
    }
}

void TerminalPosix::vymazObrazovku()
{
    if (!m_schopnosti.terminal) {
        return;
    }
    if (m_obrazovka != nullptr) {
        // The clear waits with the new screen and goes out with it once this process owns the
        // terminal, the SGR colours after it: ED paints the current background, and what follows
        // must keep the colours.
        VystupObrazovky& obrazovka = m_obrazovka->vratVystup();
        obrazovka.pridejSekvenci(kVymazani);
        if (m_schopnosti.barvy == RezimBarev::sgr && (obrazovka.cekajiBarvy() || barvyPlati())) {
            obrazovka.pridejSekvenci(m_sgrStav);
        }
        return;
    }
    m_vystup.flush();
    m_vystup << kVymazani;
    // ED paints the current background, and what follows must keep the colours.
    if (m_schopnosti.barvy == RezimBarev::sgr) {
        m_vystup << m_sgrStav;
    }
    m_vystup.flush();
}

void TerminalPosix::pozastav()
{
    pozastavSledovane(false);
}

bool TerminalPosix::pozastavDoZmeny()
{
    return pozastavSledovane(m_schopnosti.terminal && m_procesni);
}

bool TerminalPosix::cekejNaVstup()
{
    ukonciKlavesy();
    if (!m_schopnosti.terminal || !m_procesni || isatty(STDIN_FILENO) != 1 || vstupVBufferu()) {
        return true;
    }
    // The prompt goes out before the wait.
    odesliObrazovku();
    std::cout.flush();
    return cekejNaCteni(STDIN_FILENO, true);
}

bool TerminalPosix::pozastavSledovane(bool sledovatOkno)
{
    ukonciKlavesy();
    m_vystup << kZpravaPauzy;
    odesliObrazovku();
    std::cout.flush();
    // Nobody sees the screen the pause would wait at: the game ends here.
    if (m_procesni) {
        zkontrolujVystup();
    }
    const int fd = terminalPauzy();
    bool klavesa = true;
    if (fd >= 0) {
        klavesa = cekejNaKlavesu(fd, sledovatOkno);
    }
    // The line end goes out with the next screen.
    m_vystup << '\n';
    if (m_obrazovka == nullptr) {
        m_vystup.flush();
    }
    return klavesa;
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
    m_barvyOdeslany = true;
    if (m_schopnosti.barvy == RezimBarev::sgr) {
        m_sgrStav = sekvence;
    }
    if (m_obrazovka != nullptr) {
        m_obrazovka->vratVystup().pridejBarvy(sekvence);
        return;
    }
    m_vystup.flush();
    m_vystup << sekvence;
    m_vystup.flush();
}

void TerminalPosix::obnov()
{
    if (!m_barvyOdeslany) {
        return;
    }
    odesliObrazovku();
    if (m_procesni) {
        zapomenBarvy();
    } else {
        m_vystup << obnovaPro(m_schopnosti.barvy);
        m_vystup.flush();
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

sVelikostOkna TerminalPosix::velikostOkna()
{
    // Keys from a file or a pipe are lines for the design's prompts: no size, so no layout that
    // reads single keys from the terminal instead.
    if (!m_schopnosti.terminal || isatty(STDIN_FILENO) == 0) {
        return {};
    }
    winsize okno = {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &okno) != 0) {
        return {};
    }
    return {okno.ws_col, okno.ws_row};
}

int TerminalPosix::ctiKlavesu()
{
    m_vystup.flush();
    std::cout.flush();
    if (m_procesni) {
        zkontrolujVystup();
    }
    if (!m_schopnosti.terminal || !m_procesni) {
        return Terminal::ctiKlavesu();
    }
    // The keys' mode stays on from one key to the next, so that keys typed while a screen is
    // drawn are neither echoed nor held in a line; a pause, a prompt's read and the exit end it.
    if (m_klavesy < 0) {
        const int fd = terminalPauzy();
        if (fd < 0) {
            return Terminal::ctiKlavesu();
        }
        if (!nasadRezimPauzy(fd)) {
            return kZadnaKlavesa;
        }
        m_klavesy = fd;
    }
    return cekejNaZnak(m_klavesy);
}

void TerminalPosix::ukonciKlavesy()
{
    if (m_klavesy < 0) {
        return;
    }
    ukonciRezimPauzy();
    m_klavesy = -1;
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

// In the browser the page's back-end (TerminalWeb) is the platform's own.
#ifndef __EMSCRIPTEN__
std::unique_ptr<Terminal> Terminal::vytvorVychozi()
{
    return std::make_unique<TerminalPosix>();
}

void Terminal::pripravKonzoli() {}

bool Terminal::ukazujeUtf8()
{
    return TerminalPosix::urciSchopnosti(isatty(STDOUT_FILENO) == 1,
                                         [](const char* jmeno) { return std::getenv(jmeno); })
        .utf8;
}
#endif
