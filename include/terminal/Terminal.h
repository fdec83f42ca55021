#pragma once

#include <iosfwd>
#include <memory>
#include <string>

// The size of a window in character cells; 0 x 0 when it is not known.
struct sVelikostOkna {
    int sloupcu = 0;
    int radku = 0;
};

// The console commands of every screen: clear, pause, colour and file deletion.
// One backend is current for the whole process (the game installs the platform's, tests install
// a recording double), and the screens use it unless they are given a terminal of their own.
class Terminal {
public:
    /// The press-a-key message of a pause.
    static constexpr const char* kZpravaPauzy = "Pokracujte stisknutim libovolne klavesy . . . ";
    /// Cursor home, erase the screen, then the scroll-back: with 3J last no copy of the erased
    /// screen stays in the history of terminals that save it on ED 2.
    static constexpr const char* kVymazani = "\x1b[H\x1b[2J\x1b[3J";

    virtual ~Terminal();

    /// Empties the window and its scroll-back and puts the cursor top left.
    virtual void vymazObrazovku() = 0;
    /// Prints the press-a-key message and waits for one key from the terminal itself.
    virtual void pozastav() = 0;
    /// Recolours the whole window: `kod` is two hex digits, background then foreground.
    virtual void zmenBarvu(const std::string& kod) = 0;
    /// Deletes the named file when it is a regular file; a missing file is not an error, anything
    /// else stays and is told on standard error.
    virtual void smazSoubor(const std::string& nazev);
    /// Puts the user's terminal back as it was before the program changed it.
    virtual void obnov() = 0;
    /// Width of the window in columns; 0 when standard output is not a terminal.
    virtual int sirkaOkna() = 0;

    /// What ctiKlavesu answers besides a key's first byte ('\n' for Enter).
    static constexpr int kZadnaKlavesa = -1;
    static constexpr int kZmenaOkna = -2;
    /// Columns and rows of the window; 0 x 0 when standard output is not a terminal or the
    /// terminal does not tell. The base class knows only the width.
    virtual sVelikostOkna velikostOkna();
    /// Waits for one key from the terminal itself, without echo and without Enter, leaving
    /// std::cin alone: its first byte (Enter as '\n', a key that sends a sequence as 0x1B),
    /// kZmenaOkna when the window's size changed meanwhile, kZadnaKlavesa when no key can come.
    /// The base class reads one character from std::cin (white space except '\n' skipped).
    virtual int ctiKlavesu();
    /// Waits until standard input has something to read; false when the window's size changed
    /// first. The base class waits for nothing.
    virtual bool cekejNaVstup();
    /// Pauses as pozastav does; false when the window's size changed before the key came. The
    /// base class is pozastav.
    virtual bool pozastavDoZmeny();
    /// True while the replies of a record are played again rather than read: the screens are
    /// then the design's, whose replies the record holds. The base class plays nothing.
    virtual bool prehrava();

    /// Clears once what the screens wrote to `text` has gone out ahead of the terminal's own bytes.
    void vymazPo(std::ostream& text);
    /// Pauses once what the screens wrote to `text` has gone out.
    void pozastavPo(std::ostream& text);

    /// The current backend; the platform's own one unless another was installed.
    static Terminal& aktualni();
    /// A terminal that passes every command on to aktualni() as it stands at that moment, so
    /// that a backend installed later takes effect at once: what the screens use unless they are
    /// given another terminal. Never install it with nastav, which would make it its own target.
    static Terminal& procesni();
    /// Installs `terminal` as the current backend (nullptr: back to the platform's own).
    static void nastav(Terminal* terminal);
    /// The platform's own backend (POSIX or Windows console), set up for this process with its
    /// restore registered for the process's exit.
    static std::unique_ptr<Terminal> vytvorVychozi();
    /// Readies the process's console at the start of a program, before anything that an interrupt
    /// may cut short: on Windows the console's title is "Tarvino" until the process ends, and
    /// Ctrl+C ends the process with the interrupt status once a guarded file write is whole.
    /// Nothing elsewhere, where the signals' own actions already do that.
    static void pripravKonzoli();
    /// True when standard output is a terminal that shows UTF-8, so that a text may use the box
    /// and block characters; false for a pipe, a file, a dumb terminal and the Windows console.
    static bool ukazujeUtf8();

protected:
    /// Reads a colour code "XY" (hex digits, any case) into its two table indices; false for
    /// anything that is not two hex digits, and for equal digits, which change nothing.
    static bool rozlozKodBarvy(const std::string& kod, int& pozadi, int& popredi);
    /// Registers `obnova` to run at the process's exit after standard output is flushed; only
    /// the first registration of the process counts.
    static void obnovPriKonci(void (*obnova)());
};
