#pragma once

#include "terminal/Terminal.h"

#include <memory>
#include <string>

class FiltrNaVystupu;

// The Windows console: VT sequences where the console takes them, else the console API; the
// key of a pause read from the console itself, never from standard input; the console put
// back on exit and on Ctrl+C, Ctrl+Break and the closing of the window.
class TerminalWindows : public Terminal {
public:
    /// Looks at this process's console, switches it to UTF-8 and VT output where it can and
    /// registers the restore on exit and on console events.
    TerminalWindows();
    /// Restores the console and takes the character filter off standard output.
    ~TerminalWindows() override;
    TerminalWindows(const TerminalWindows&) = delete;
    TerminalWindows& operator=(const TerminalWindows&) = delete;

    /// Homes the cursor and blanks the whole buffer.
    void vymazObrazovku() override;
    /// Prints the press-a-key message and waits for one key of the console.
    void pozastav() override;
    /// Recolours every cell of the console; `kod` is two hex digits, background then foreground.
    void zmenBarvu(const std::string& kod) override;
    /// Gives back the saved attributes, console mode and code page.
    void obnov() override;
    /// Columns of the console window; 0 when standard output is not a console.
    int sirkaOkna() override;

private:
    void* m_vystup = nullptr;
    bool m_konzole = false;
    bool m_vt = false;
    std::unique_ptr<FiltrNaVystupu> m_filtr;
};
