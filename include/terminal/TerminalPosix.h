#pragma once

#include "terminal/Terminal.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

class FiltrNaVystupu;
class ObrazovkaNaVystupu;

// The POSIX terminal: escape sequences on standard output, the key of a pause read from
// /dev/tty, and the terminal put back on exit and on fatal signals.
class TerminalPosix : public Terminal {
public:
    // How the whole window is recoloured.
    enum class RezimBarev {
        zadny, // no colour at all
        osc,   // default background and foreground by OSC 11 and OSC 10
        sgr,   // SGR colours kept as state (GNU screen)
        paleta // palette entries 0 and 7 (the Linux console)
    };

    // What standard output can do, found once at start-up.
    struct Schopnosti {
        bool terminal = false;
        bool utf8 = false;
        RezimBarev barvy = RezimBarev::zadny;
    };

    /// Looks at this process's standard output and environment and installs the restore on exit and on
    /// signals.
    TerminalPosix();
    /// Writes to `vystup` with the given capabilities; installs nothing for the process.
    TerminalPosix(std::ostream& vystup, const Schopnosti& schopnosti);
    /// Restores the terminal, sends what the screen holds and takes the character filter off the
    /// output stream.
    ~TerminalPosix() override;
    TerminalPosix(const TerminalPosix&) = delete;
    TerminalPosix& operator=(const TerminalPosix&) = delete;

    /// Homes the cursor and erases the screen, then the scroll-back.
    void vymazObrazovku() override;
    /// Prints the press-a-key message and waits for one key from /dev/tty, leaving std::cin alone.
    void pozastav() override;
    /// Recolours the window; `kod` is two hex digits, background then foreground.
    void zmenBarvu(const std::string& kod) override;
    /// Sends the colour reset if colours were sent.
    void obnov() override;
    /// Columns of the terminal on standard output; 0 when it is not a terminal.
    int sirkaOkna() override;
    /// Columns and rows of the terminal on standard output; 0 x 0 when it is not a terminal.
    sVelikostOkna velikostOkna() override;
    /// One key from /dev/tty without echo or Enter, or the change of the window's size; without
    /// a terminal, a character of std::cin.
    int ctiKlavesu() override;
    /// Waits for a line on standard input, or for what stdio holds of one already; false when the
    /// window's size changed first. At once where standard input or output is no terminal.
    bool cekejNaVstup() override;
    /// The pause, ended early (false) by a change of the window's size.
    bool pozastavDoZmeny() override;

    /// Capabilities of an output that is (or is not) a terminal: TERM and the rest from `prostredi`, the
    /// character set from the locale.
    static Schopnosti urciSchopnosti(bool jeTerminal,
                                     const std::function<const char*(const char*)>& prostredi);

private:
    void nasadFiltr();
    void odesliObrazovku();
    bool pozastavSledovane(bool sledovatOkno);
    // Gives the terminal back the modes from before the keys' mode, if it is on.
    void ukonciKlavesy();

    std::ostream& m_vystup;
    Schopnosti m_schopnosti;
    bool m_procesni;
    bool m_barvyOdeslany = false;
    std::string m_sgrStav;
    // The process's own standard output: the screen held until it is complete, behind the filter.
    std::unique_ptr<ObrazovkaNaVystupu> m_obrazovka;
    std::unique_ptr<FiltrNaVystupu> m_filtr;
    // The terminal of the pauses while the keys' mode is on, else -1.
    int m_klavesy = -1;
};
