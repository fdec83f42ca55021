#pragma once

#include <memory>
#include <string>

// The console commands of every screen: clear, pause, colour and file deletion.
// One backend is current for the whole process; the game installs the platform's,
// tests install a recording double.
class Terminal {
public:
    virtual ~Terminal();

    /// Empties the window and its scroll-back and puts the cursor top left.
    virtual void vymazObrazovku() = 0;
    /// Prints the press-a-key message and waits for one key from the terminal itself.
    virtual void pozastav() = 0;
    /// Recolours the whole window: `kod` is two hex digits, background then foreground.
    virtual void zmenBarvu(const std::string& kod) = 0;
    /// Deletes the named file; a missing file is not an error.
    virtual void smazSoubor(const std::string& nazev) = 0;
    /// Puts the user's terminal back as it was before the program changed it.
    virtual void obnov() = 0;
    /// Width of the window in columns; 0 when standard output is not a terminal.
    virtual int sirkaOkna() = 0;

    /// The current backend; the platform's own one unless another was installed.
    static Terminal& aktualni();
    /// Installs `terminal` as the current backend (nullptr: back to the platform's own).
    static void nastav(Terminal* terminal);
    /// The platform's own backend (POSIX or Windows console), set up for this process.
    static std::unique_ptr<Terminal> vytvorVychozi();

protected:
    /// Reads a colour code "XY" (hex digits, any case) into its two table indices; false for
    /// anything that is not two hex digits, and for equal digits, which change nothing.
    static bool rozlozKodBarvy(const std::string& kod, int& pozadi, int& popredi);
};
