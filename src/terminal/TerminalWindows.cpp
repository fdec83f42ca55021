#include "terminal/TerminalWindows.h"

#include "FiltrB4.h"
#include "VystupKonzole.h"
#include "platforma/Deskriptory.h"
#include "platforma/SouboryPlatformy.h"

#include <windows.h>

#include <conio.h>

#include <atomic>
#include <cstddef>
#include <cwchar>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

// Older SDK headers lack it; the console ignores the flag where it is unknown.
#ifndef ENABLE_VIRTUAL_TERMINAL_PROCESSING
#define ENABLE_VIRTUAL_TERMINAL_PROCESSING 0x0004
#endif

namespace {

// STATUS_CONTROL_C_EXIT: the exit status of a console program ended by Ctrl+C or Ctrl+Break.
const UINT kKonecCtrlC = 0xC000013AU;
// The console's title while a program of the game runs.
const wchar_t* const kTitulek = L"Tarvino";
// The longest title the console keeps, in characters.
const DWORD kNejdelsiTitulek = 32768;

// What the exit paths must undo. The console control handler runs on a thread of its own,
// so each part is undone once, by whoever gets its flag first.
struct StavKonzole {
    HANDLE vystup = INVALID_HANDLE_VALUE;
    DWORD puvodniRezim = 0;
    WORD puvodniAtributy = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;
    std::wstring puvodniTitulek;
    std::atomic<bool> barvyZmeneny{false};
    std::atomic<bool> rezimZmenen{false};
    std::atomic<bool> titulekZmenen{false};
};

StavKonzole g_konzole;

DWORD pocetBunek(const CONSOLE_SCREEN_BUFFER_INFO& info)
{
    return static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
}

// Attributes alone change only what is written next; the fill recolours the text already shown.
void obarviCelouKonzoli(HANDLE vystup, WORD atributy)
{
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(vystup, &info) || !SetConsoleTextAttribute(vystup, atributy)) {
        return;
    }
    DWORD zapsano = 0;
    FillConsoleOutputAttribute(vystup, atributy, pocetBunek(info), COORD{0, 0}, &zapsano);
}

// Blanks every cell of the buffer in the current attributes, then homes the cursor. Where a
// step fails the rest is left out: a cursor sent home over an unblanked screen would mix the
// next screen into the old one.
void vymazPresApi(HANDLE vystup)
{
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(vystup, &info)) {
        return;
    }
    const COORD domu{0, 0};
    DWORD zapsano = 0;
    if (!FillConsoleOutputCharacterW(vystup, L' ', pocetBunek(info), domu, &zapsano)) {
        return;
    }
    if (!FillConsoleOutputAttribute(vystup, info.wAttributes, pocetBunek(info), domu, &zapsano)) {
        return;
    }
    SetConsoleCursorPosition(vystup, domu);
}

// The cells a probe may overwrite when the console prints it as text, kept to be put back.
struct ZalohaBunek {
    COORD zacatek{0, 0};
    std::wstring znaky;
    std::vector<WORD> atributy;
};

ZalohaBunek zalohujBunky(HANDLE vystup, const CONSOLE_SCREEN_BUFFER_INFO& info, std::size_t pocet)
{
    ZalohaBunek zaloha;
    zaloha.zacatek = info.dwCursorPosition;
    const DWORD doKonce =
        pocetBunek(info) - (static_cast<DWORD>(zaloha.zacatek.Y) * static_cast<DWORD>(info.dwSize.X) +
                            static_cast<DWORD>(zaloha.zacatek.X));
    const DWORD delka = pocet < doKonce ? static_cast<DWORD>(pocet) : doKonce;
    zaloha.znaky.assign(delka, L' ');
    zaloha.atributy.assign(delka, info.wAttributes);
    DWORD precteno = 0;
    if (!ReadConsoleOutputCharacterW(vystup, zaloha.znaky.data(), delka, zaloha.zacatek, &precteno) ||
        !ReadConsoleOutputAttribute(vystup, zaloha.atributy.data(), delka, zaloha.zacatek, &precteno)) {
        zaloha.znaky.clear();
        zaloha.atributy.clear();
    }
    return zaloha;
}

// Puts back the cells a probe printed over, blanks what it printed beyond them (onto a line
// it scrolled in) and puts the cursor back. A probe printed at the end of the last line
// scrolls the buffer up by one line, and the cells with it.
void vratBunky(HANDLE vystup, const ZalohaBunek& zaloha, const CONSOLE_SCREEN_BUFFER_INFO& po)
{
    const long sirka = po.dwSize.X;
    long zacatek = zaloha.zacatek.Y * sirka + zaloha.zacatek.X;
    const long konec = po.dwCursorPosition.Y * sirka + po.dwCursorPosition.X;
    if (konec < zacatek) {
        zacatek -= sirka;
    }
    if (zacatek < 0) {
        return;
    }
    const COORD kam{static_cast<SHORT>(zacatek % sirka), static_cast<SHORT>(zacatek / sirka)};
    const long delka = static_cast<long>(zaloha.znaky.size());
    DWORD zapsano = 0;
    WriteConsoleOutputCharacterW(vystup, zaloha.znaky.data(), static_cast<DWORD>(delka), kam, &zapsano);
    WriteConsoleOutputAttribute(vystup, zaloha.atributy.data(), static_cast<DWORD>(delka), kam, &zapsano);
    if (konec > zacatek + delka) {
        const COORD za{static_cast<SHORT>((zacatek + delka) % sirka),
                       static_cast<SHORT>((zacatek + delka) / sirka)};
        const DWORD zbytek = static_cast<DWORD>(konec - zacatek - delka);
        FillConsoleOutputCharacterW(vystup, L' ', zbytek, za, &zapsano);
        FillConsoleOutputAttribute(vystup, po.wAttributes, zbytek, za, &zapsano);
    }
    SetConsoleCursorPosition(vystup, kam);
}

// A console may take the VT flag and print the sequences as text (wine's does). The probe, a
// cursor position, sends the cursor to another column of its own line: only a console that
// interprets it puts the cursor exactly there; one that swallows it leaves the cursor alone.
bool vtFunguje(HANDLE vystup)
{
    CONSOLE_SCREEN_BUFFER_INFO pred;
    if (!GetConsoleScreenBufferInfo(vystup, &pred) || pred.dwSize.X < 2) {
        return false;
    }
    const COORD puvodne = pred.dwCursorPosition;
    if (puvodne.Y < pred.srWindow.Top || puvodne.Y > pred.srWindow.Bottom) {
        return false;
    }
    const SHORT sloupec = puvodne.X == 0 ? 1 : 0;
    // CSI row ; column H counts from 1 within the window.
    const std::wstring sonda = L"\x1b[" + std::to_wstring(puvodne.Y - pred.srWindow.Top + 1) + L";" +
                               std::to_wstring(sloupec + 1) + L"H";
    // Printed as text, a character may take two cells (^[ for the escape).
    const ZalohaBunek zaloha = zalohujBunky(vystup, pred, 2 * sonda.size());
    DWORD zapsano = 0;
    CONSOLE_SCREEN_BUFFER_INFO po;
    if (!WriteConsoleW(vystup, sonda.data(), static_cast<DWORD>(sonda.size()), &zapsano, nullptr) ||
        !GetConsoleScreenBufferInfo(vystup, &po)) {
        return false;
    }
    const COORD kde = po.dwCursorPosition;
    if (kde.X == sloupec && kde.Y == puvodne.Y) {
        SetConsoleCursorPosition(vystup, puvodne);
        return true;
    }
    if (kde.X != puvodne.X || kde.Y != puvodne.Y) {
        vratBunky(vystup, zaloha, po);
    }
    return false;
}

// VT output where the console is seen to interpret it; the mode goes back as it was if not.
bool zapniVt(HANDLE vystup, DWORD rezim)
{
    if ((rezim & ENABLE_VIRTUAL_TERMINAL_PROCESSING) == 0) {
        if (!SetConsoleMode(vystup, rezim | ENABLE_VIRTUAL_TERMINAL_PROCESSING)) {
            return false;
        }
        g_konzole.rezimZmenen.store(true);
    }
    if (vtFunguje(vystup)) {
        return true;
    }
    if (g_konzole.rezimZmenen.exchange(false)) {
        SetConsoleMode(vystup, rezim);
    }
    return false;
}

void obnovKonzoli()
{
    if (g_konzole.barvyZmeneny.exchange(false)) {
        obarviCelouKonzoli(g_konzole.vystup, g_konzole.puvodniAtributy);
    }
    if (g_konzole.rezimZmenen.exchange(false)) {
        SetConsoleMode(g_konzole.vystup, g_konzole.puvodniRezim);
    }
}

// What the process changed in its console, for the process's end.
void obnovVse()
{
    obnovKonzoli();
    if (g_konzole.titulekZmenen.exchange(false)) {
        SetConsoleTitleW(g_konzole.puvodniTitulek.c_str());
    }
}

// Waits for a file write under way, restores and ends with the status of an interrupted console
// program. Windows' default handler ends with it too, but wine's ends with 0, so the process
// does not wait for it.
[[noreturn]] void skonciPoPreruseni()
{
    zastavZapisy();
    obnovVse();
    ExitProcess(kKonecCtrlC);
}

// Ctrl+C, Ctrl+Break, closing the window, logoff: restore; for the close and logoff FALSE
// lets the next handler (the default one ends the process) run.
BOOL WINAPI priUdalostiKonzole(DWORD udalost)
{
    if (udalost == CTRL_C_EVENT || udalost == CTRL_BREAK_EVENT) {
        skonciPoPreruseni();
    }
    zastavZapisy();
    obnovVse();
    return FALSE;
}

void nainstalujObsluhu()
{
    static bool nainstalovana = false;
    if (!nainstalovana) {
        nainstalovana = SetConsoleCtrlHandler(priUdalostiKonzole, TRUE) != 0;
    }
}

// The title goes back at the end only when the one before could be read.
void nastavTitulek()
{
    // GetConsoleCP gives 0 to a process without a console.
    if (GetConsoleCP() == 0) {
        return;
    }
    std::wstring titulek(kNejdelsiTitulek, L'\0');
    SetLastError(ERROR_SUCCESS);
    const DWORD delka = GetConsoleTitleW(titulek.data(), kNejdelsiTitulek);
    if (delka == 0 && GetLastError() != ERROR_SUCCESS) {
        return;
    }
    titulek.resize(delka < kNejdelsiTitulek ? delka : kNejdelsiTitulek - 1);
    g_konzole.puvodniTitulek = titulek;
    g_konzole.titulekZmenen.store(true);
    SetConsoleTitleW(kTitulek);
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
    std::cout.flush();
    g_konzole.vystup = vystup;
    g_konzole.puvodniRezim = rezim;
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(vystup, &info)) {
        g_konzole.puvodniAtributy = info.wAttributes;
    }
    // The restore is in place before anything changes.
    nainstalujObsluhu();
    obnovPriKonci(obnovVse);
    m_vt = zapniVt(vystup, rezim);
    // Text goes to the console as UTF-16, so a character is one cell whatever the code page;
    // the banner byte becomes UTF-8 on its way there.
    // A program that sent its output there at its start (pripravVystupyProgramu) has it so already.
    if (dynamic_cast<VystupKonzole*>(std::cout.rdbuf()) == nullptr) {
        m_utf16 = std::make_unique<KonzoleNaVystupu>(std::cout, vystup);
    }
    m_filtr = std::make_unique<FiltrNaVystupu>(std::cout);
    // The screens' messages on standard error name the player's files, in UTF-8 as the screens.
    HANDLE chyby = GetStdHandle(STD_ERROR_HANDLE);
    DWORD rezimChyb = 0;
    if (chyby != INVALID_HANDLE_VALUE && chyby != nullptr && GetConsoleMode(chyby, &rezimChyb) != 0 &&
        dynamic_cast<VystupKonzole*>(std::cerr.rdbuf()) == nullptr) {
        m_utf16Chyby = std::make_unique<KonzoleNaVystupu>(std::cerr, chyby);
    }
}

TerminalWindows::~TerminalWindows()
{
    try {
        TerminalWindows::obnov();
        m_filtr.reset();
        m_utf16.reset();
        m_utf16Chyby.reset();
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
    vymazPresApi(m_vystup);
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
        // _getwch reads with processed input off, so Ctrl+C arrives as a character, not as
        // a console event: end as the event would.
        std::cout.flush();
        skonciPoPreruseni();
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
    // VT stays on only where it was on before the program started.
    m_vt = m_vt && (g_konzole.puvodniRezim & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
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

sVelikostOkna TerminalWindows::velikostOkna()
{
    // Keys from a file or a pipe are lines for the design's prompts: no size, so no layout that
    // reads single keys from the console instead.
    if (!m_konzole || !jeVstupTerminal()) {
        return {};
    }
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(m_vystup, &info)) {
        return {};
    }
    return {info.srWindow.Right - info.srWindow.Left + 1, info.srWindow.Bottom - info.srWindow.Top + 1};
}

int TerminalWindows::ctiKlavesu()
{
    std::cout.flush();
    if (!m_konzole) {
        return Terminal::ctiKlavesu();
    }
    const wint_t znak = _getwch();
    if (znak == WEOF) {
        return kZadnaKlavesa;
    }
    if (znak == 0 || znak == 0xE0) {
        // Function and arrow keys come as a prefix and a second code: no key of the game.
        _getwch();
        return 0x1B;
    }
    if (znak == 3) {
        skonciPoPreruseni();
    }
    if (znak == '\r') {
        return '\n';
    }
    return znak < 0x80 ? static_cast<int>(znak) : 0x1B;
}

std::unique_ptr<Terminal> Terminal::vytvorVychozi()
{
    return std::make_unique<TerminalWindows>();
}

void Terminal::pripravKonzoli()
{
    static bool pripravena = false;
    if (pripravena) {
        return;
    }
    pripravena = true;
    nainstalujObsluhu();
    obnovPriKonci(obnovVse);
    nastavTitulek();
}

// The console's code page is not known to show UTF-8: the texts keep to ASCII.
bool Terminal::ukazujeUtf8()
{
    return false;
}
