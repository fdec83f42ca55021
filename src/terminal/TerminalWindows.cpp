#include "terminal/TerminalWindows.h"

#include "FiltrB4.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <conio.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <iostream>
#include <memory>
#include <string>

// Older SDK headers lack it; the console ignores the flag where it is unknown.
#ifndef ENABLE_VIRTUAL_TERMINAL_PROCESSING
#define ENABLE_VIRTUAL_TERMINAL_PROCESSING 0x0004
#endif

namespace {

const UINT kUtf8 = 65001;

// What the exit paths must undo. The console control handler runs on a thread of its own,
// so each part is undone once, by whoever gets its flag first.
struct StavKonzole {
    HANDLE vystup = INVALID_HANDLE_VALUE;
    DWORD puvodniRezim = 0;
    bool rezimZmenen = false;
    UINT puvodniStranka = 0;
    bool strankaZmenena = false;
    WORD puvodniAtributy = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;
    std::atomic<bool> barvyZmeneny{false};
    std::atomic<bool> nastaveniZmeneno{false};
};

StavKonzole g_konzole;

// Attributes alone change only what is written next; the fill recolours the text already shown.
void obarviCelouKonzoli(HANDLE vystup, WORD atributy)
{
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(vystup, &info)) {
        return;
    }
    SetConsoleTextAttribute(vystup, atributy);
    DWORD bunek = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    DWORD zapsano = 0;
    COORD zacatek = {0, 0};
    FillConsoleOutputAttribute(vystup, atributy, bunek, zacatek, &zapsano);
}

void obnovKonzoli()
{
    if (g_konzole.barvyZmeneny.exchange(false)) {
        obarviCelouKonzoli(g_konzole.vystup, g_konzole.puvodniAtributy);
    }
    if (g_konzole.nastaveniZmeneno.exchange(false)) {
        if (g_konzole.rezimZmenen) {
            SetConsoleMode(g_konzole.vystup, g_konzole.puvodniRezim);
        }
        if (g_konzole.strankaZmenena) {
            SetConsoleOutputCP(g_konzole.puvodniStranka);
        }
    }
}

// Ctrl+C, Ctrl+Break, closing the window, logoff: restore, then FALSE lets the next
// handler (the default one ends the process) run.
BOOL WINAPI priUdalostiKonzole(DWORD)
{
    obnovKonzoli();
    return FALSE;
}

} // namespace

TerminalWindows::TerminalWindows()
{
    HANDLE vystup = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD rezim = 0;
    m_konzole = vystup != INVALID_HANDLE_VALUE && vystup != nullptr && GetConsoleMode(vystup, &rezim) != 0;
    if (!m_konzole) {
        return;
    }
    m_vystup = vystup;
    g_konzole.vystup = vystup;
    g_konzole.puvodniRezim = rezim;
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(vystup, &info)) {
        g_konzole.puvodniAtributy = info.wAttributes;
    }
    if ((rezim & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) {
        m_vt = true;
    } else if (SetConsoleMode(vystup, rezim | ENABLE_VIRTUAL_TERMINAL_PROCESSING)) {
        m_vt = true;
        g_konzole.rezimZmenen = true;
    }
    UINT stranka = GetConsoleOutputCP();
    if (stranka == kUtf8) {
        m_filtr = std::make_unique<FiltrNaVystupu>(std::cout);
    } else if (SetConsoleOutputCP(kUtf8)) {
        g_konzole.puvodniStranka = stranka;
        g_konzole.strankaZmenena = true;
        m_filtr = std::make_unique<FiltrNaVystupu>(std::cout);
    }
    g_konzole.nastaveniZmeneno.store(true);

    static bool obsluhaNainstalovana = false;
    if (!obsluhaNainstalovana) {
        obsluhaNainstalovana = true;
        SetConsoleCtrlHandler(priUdalostiKonzole, TRUE);
    }
    obnovPriKonci(obnovKonzoli);
}

TerminalWindows::~TerminalWindows()
{
    try {
        TerminalWindows::obnov();
    } catch (...) {
    }
}

void TerminalWindows::vymazObrazovku()
{
    if (!m_konzole) {
        return;
    }
    if (m_vt) {
        std::cout << kVymazani << std::flush;
        return;
    }
    std::cout.flush();
    // As cmd does it: scroll the whole buffer out of itself, fill it with the current
    // attributes, and put the cursor top left.
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(m_vystup, &info)) {
        return;
    }
    SMALL_RECT cely = {0, 0, info.dwSize.X, info.dwSize.Y};
    COORD cil = {0, static_cast<SHORT>(-info.dwSize.Y)};
    CHAR_INFO vypln;
    vypln.Char.UnicodeChar = L' ';
    vypln.Attributes = info.wAttributes;
    ScrollConsoleScreenBufferW(m_vystup, &cely, nullptr, cil, &vypln);
    COORD domu = {0, 0};
    SetConsoleCursorPosition(m_vystup, domu);
}

void TerminalWindows::pozastav()
{
    std::cout << kZpravaPauzy << std::flush;
    // WEOF: no console to read from, so no wait.
    wint_t znak = _getwch();
    if (znak == 0 || znak == 0xE0) {
        // Function and arrow keys come as a prefix and a second code.
        _getwch();
    } else if (znak == 3) {
        // _getwch reads with processed input off, so Ctrl+C arrives as a character.
        obnov();
        std::raise(SIGINT);
    }
    std::cout << '\n' << std::flush;
}

void TerminalWindows::zmenBarvu(const std::string& kod)
{
    int pozadi = 0;
    int popredi = 0;
    if (!m_konzole || !rozlozKodBarvy(kod, pozadi, popredi)) {
        return;
    }
    std::cout.flush();
    g_konzole.barvyZmeneny.store(true);
    obarviCelouKonzoli(m_vystup, static_cast<WORD>((pozadi << 4) | popredi));
}

void TerminalWindows::obnov()
{
    if (!m_konzole) {
        return;
    }
    std::cout.flush();
    obnovKonzoli();
    // The console is back on its own code page and mode: bytes go out unchanged again.
    m_filtr.reset();
    m_vt = m_vt && !g_konzole.rezimZmenen;
}

int TerminalWindows::sirkaOkna()
{
    if (!m_konzole) {
        return 0;
    }
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(m_vystup, &info)) {
        return 0;
    }
    return info.srWindow.Right - info.srWindow.Left + 1;
}

std::unique_ptr<Terminal> Terminal::vytvorVychozi()
{
    return std::make_unique<TerminalWindows>();
}
