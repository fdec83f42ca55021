#pragma once

#include "terminal/LinkaTerminalu.h"
#include "terminal/Terminal.h"
#include "terminal/TerminalPosix.h"
#include "terminal/VstupLinky.h"

#include <optional>
#include <streambuf>
#include <string>

// The browser's terminal (the game compiled to WebAssembly): the bytes go to a terminal emulator
// in the page as a POSIX terminal with UTF-8 and OSC colours gets them, the keys come from the
// page through a terminal line discipline (std::cin's lines with their echo, one key at a pause),
// and the window's size is the emulator's. There is no process, signal or device machinery.
class TerminalWeb : public Terminal {
public:
    /// The exit status of a program that Ctrl-C ended, as a shell reports it.
    static constexpr int kKonecPreruseni = 130;

    /// Puts std::cin on the page's keys and registers the colour reset for the program's exit.
    TerminalWeb();
    /// Restores the colours and std::cin's own buffer.
    ~TerminalWeb() override;
    TerminalWeb(const TerminalWeb&) = delete;
    TerminalWeb& operator=(const TerminalWeb&) = delete;

    /// Homes the cursor and erases the screen, then the scroll-back.
    void vymazObrazovku() override;
    /// Prints the press-a-key message and waits for one key from the page, leaving std::cin alone.
    void pozastav() override;
    /// Recolours the window; `kod` is two hex digits, background then foreground.
    void zmenBarvu(const std::string& kod) override;
    /// Sends the colour reset if colours were sent.
    void obnov() override;
    /// Columns of the page's terminal; 0 before the page has told them.
    int sirkaOkna() override;
    /// Rows of the page's terminal; 0 before the page has told them.
    int vyskaOkna();
    /// Columns and rows of the page's terminal; 0 x 0 before the page has told them.
    sVelikostOkna velikostOkna() override;
    /// One key from the page without echo (Enter as '\n'); Ctrl-C ends the program.
    int ctiKlavesu() override;
    /// Until a line typed at the page is ready for std::cin; false when the emulator's size
    /// changed first (what was typed of the line stays).
    bool cekejNaVstup() override;
    /// Pauses as pozastav does; false when the emulator's size changed before the key came.
    bool pozastavDoZmeny() override;

private:
    // Bytes typed at the page for a line (`druh` 0) or a key (1); nothing when `sledovatOkno` and
    // the emulator's size changed first.
    std::optional<std::string> cekejNaBajty(int druh, bool sledovatOkno);
    // Until a key waits in the line discipline (or input has ended); false on a resize first.
    bool cekejNaKlavesu(bool sledovatOkno);

    TerminalPosix m_bajty;
    LinkaTerminalu m_linka;
    VstupLinky m_vstup;
    std::streambuf* m_puvodniVstup;
};
