#pragma once

#include "terminal/Terminal.h"

#include <memory>
#include <string>

class FiltrNaVystupu;
class KonzoleNaVystupu;

// The Windows console: VT sequences where the console is seen to interpret them, else the
// console API; text as UTF-16 into the console; the key of a pause read from the console
// itself, never from standard input; the console put back on exit and on Ctrl+C, Ctrl+Break
// and the closing of the window. Standard error, when a console, also gets UTF-16.
class TerminalWindows : public Terminal {
public:
    /// Looks at this process's console, turns VT output on where it works, sends standard
    /// output to the console as UTF-16 and registers the restore on exit and on console events.
    TerminalWindows();
    /// Restores the console and gives standard output its own buffer back.
    ~TerminalWindows() override;
    TerminalWindows(const TerminalWindows&) = delete;
    TerminalWindows& operator=(const TerminalWindows&) = delete;

    /// Homes the cursor and blanks the whole buffer.
    void vymazObrazovku() override;
    /// Prints the press-a-key message and waits for one key of the console; Ctrl+C ends the
    /// process as a console interrupt does.
    void pozastav() override;
    /// Recolours every cell of the console; `kod` is two hex digits, background then foreground.
    void zmenBarvu(const std::string& kod) override;
    /// Gives back the saved attributes and console mode.
    void obnov() override;
    /// Columns of the console window; 0 when standard output is not a console.
    int sirkaOkna() override;
    /// Columns and rows of the console window; 0 x 0 when standard output is not a console.
    sVelikostOkna velikostOkna() override;
    /// One key of the console, never from standard input (Enter as '\n'); Ctrl+C ends the
    /// process as a console interrupt does. The console tells no change of its size here.
    int ctiKlavesu() override;

private:
    void* m_vystup = nullptr;
    bool m_konzole = false;
    bool m_vt = false;
    std::unique_ptr<KonzoleNaVystupu> m_utf16;
    std::unique_ptr<FiltrNaVystupu> m_filtr;
    std::unique_ptr<KonzoleNaVystupu> m_utf16Chyby;
};
