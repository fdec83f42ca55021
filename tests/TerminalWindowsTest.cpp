// The console back-end in a real console: every check reads the cells back from the screen
// buffer. Under wine the console comes from a pseudo-terminal (scripts/wine-console).
#include "terminal/TerminalWindows.h"
#include "TempDir.h"
#include "TestSupport.h"
#include "VystupKonzole.h"
#include "model/MezipametMistra.h"
#include "platforma/SouboryPlatformy.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

const WORD kBilaNaCerne = 0x07;
const WORD kBilaNaModre = 0x1F;
const DWORD kKonecCtrlC = 0xC000013AU;
const wchar_t* const kTitulekTestu = L"konzole testu";
const wchar_t* const kZpravaPauzy = L"Pokracujte stisknutim libovolne klavesy . . . ";
// What the helper of the guarded write puts in its file, before and after it waits.
const char* const kPrvniPulka = "prvni pulka;";
const char* const kDruhaPulka = "druha pulka";

// A handle of the console the process is attached to, one that child processes inherit.
HANDLE otevriKonzoli(const wchar_t* jmeno)
{
    SECURITY_ATTRIBUTES dedit{};
    dedit.nLength = sizeof(dedit);
    dedit.bInheritHandle = TRUE;
    return CreateFileW(jmeno, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &dedit,
                       OPEN_EXISTING, 0, nullptr);
}

// Each test draws on the process's console, which becomes its standard input and output
// while the test runs; GoogleTest's own report goes on where it went.
class TerminalWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_vystup = otevriKonzoli(L"CONOUT$");
        // Started by a runner without a console, the test makes one of its own.
        if (m_vystup == INVALID_HANDLE_VALUE && AllocConsole() != 0) {
            m_vystup = otevriKonzoli(L"CONOUT$");
        }
        ASSERT_NE(m_vystup, INVALID_HANDLE_VALUE)
            << "no console: under wine run it through scripts/wine-console";
        m_vstup = otevriKonzoli(L"CONIN$");
        ASSERT_NE(m_vstup, INVALID_HANDLE_VALUE);
        m_puvodniVystup = GetStdHandle(STD_OUTPUT_HANDLE);
        m_puvodniVstup = GetStdHandle(STD_INPUT_HANDLE);
        ASSERT_TRUE(SetStdHandle(STD_OUTPUT_HANDLE, m_vystup) != 0);
        ASSERT_TRUE(SetStdHandle(STD_INPUT_HANDLE, m_vstup) != 0);
        ASSERT_TRUE(GetConsoleMode(m_vystup, &m_rezim) != 0);
        ASSERT_TRUE(GetConsoleMode(m_vstup, &m_rezimVstupu) != 0);
        ASSERT_GT(bunek(), VystupKonzole::kVelikost + 2) << "the console is too small for the long-text case";
        priprav(L' ', kBilaNaCerne, COORD{0, 0});
    }

    void TearDown() override
    {
        if (m_vystup == INVALID_HANDLE_VALUE || m_vstup == INVALID_HANDLE_VALUE) {
            return;
        }
        SetConsoleMode(m_vystup, m_rezim);
        SetConsoleMode(m_vstup, m_rezimVstupu);
        FlushConsoleInputBuffer(m_vstup);
        priprav(L' ', kBilaNaCerne, COORD{0, 0});
        SetStdHandle(STD_OUTPUT_HANDLE, m_puvodniVystup);
        SetStdHandle(STD_INPUT_HANDLE, m_puvodniVstup);
        CloseHandle(m_vystup);
        CloseHandle(m_vstup);
    }

    CONSOLE_SCREEN_BUFFER_INFO info() const
    {
        CONSOLE_SCREEN_BUFFER_INFO i{};
        GetConsoleScreenBufferInfo(m_vystup, &i);
        return i;
    }

    DWORD bunek() const
    {
        CONSOLE_SCREEN_BUFFER_INFO i = info();
        return static_cast<DWORD>(i.dwSize.X) * static_cast<DWORD>(i.dwSize.Y);
    }

    SHORT sirka() const { return info().dwSize.X; }
    SHORT vyska() const { return info().dwSize.Y; }
    COORD kurzor() const { return info().dwCursorPosition; }

    // Every cell's character, row after row.
    std::wstring znaky() const
    {
        std::wstring text(bunek(), L'?');
        DWORD precteno = 0;
        EXPECT_TRUE(ReadConsoleOutputCharacterW(m_vystup, text.data(), bunek(), COORD{0, 0}, &precteno) != 0);
        text.resize(precteno);
        return text;
    }

    // Every cell's attributes, row after row.
    std::vector<WORD> atributy() const
    {
        std::vector<WORD> vysledek(bunek(), 0);
        DWORD precteno = 0;
        EXPECT_TRUE(ReadConsoleOutputAttribute(m_vystup, vysledek.data(), bunek(), COORD{0, 0}, &precteno) !=
                    0);
        vysledek.resize(precteno);
        return vysledek;
    }

    // Fills every cell with `znak` in `barvy`, which also become the current attributes.
    void priprav(wchar_t znak, WORD barvy, COORD kde) const
    {
        DWORD zapsano = 0;
        ASSERT_TRUE(FillConsoleOutputCharacterW(m_vystup, znak, bunek(), COORD{0, 0}, &zapsano) != 0);
        ASSERT_TRUE(FillConsoleOutputAttribute(m_vystup, barvy, bunek(), COORD{0, 0}, &zapsano) != 0);
        ASSERT_TRUE(SetConsoleTextAttribute(m_vystup, barvy) != 0);
        ASSERT_TRUE(SetConsoleCursorPosition(m_vystup, kde) != 0);
    }

    HANDLE m_vystup = INVALID_HANDLE_VALUE;
    HANDLE m_vstup = INVALID_HANDLE_VALUE;
    HANDLE m_puvodniVystup = nullptr;
    HANDLE m_puvodniVstup = nullptr;
    DWORD m_rezim = 0;
    DWORD m_rezimVstupu = 0;
};

// Where the cells first differ from `ocekavane`, for a failure message; empty when they do not.
std::string rozdil(const std::wstring& bunky, const std::wstring& ocekavane, std::size_t sirka)
{
    if (bunky == ocekavane) {
        return "";
    }
    std::size_t i = 0;
    while (i < bunky.size() && i < ocekavane.size() && bunky[i] == ocekavane[i]) {
        ++i;
    }
    if (i == bunky.size() || i == ocekavane.size()) {
        return std::to_string(bunky.size()) + " cells instead of " + std::to_string(ocekavane.size());
    }
    std::ostringstream popis;
    popis << "row " << i / sirka << " column " << i % sirka << " holds U+" << std::hex << std::uppercase
          << static_cast<unsigned>(bunky[i]) << " instead of U+" << static_cast<unsigned>(ocekavane[i]);
    return popis.str();
}

std::size_t pocetJinych(const std::vector<WORD>& bunky, WORD ocekavane)
{
    std::size_t jinych = 0;
    for (WORD a : bunky) {
        jinych += a != ocekavane ? 1 : 0;
    }
    return jinych;
}

TEST_F(TerminalWindowsTest, ClearBlanksEveryCellAndHomesTheCursor)
{
    priprav(L'x', 0x1E, COORD{7, 5});
    TerminalWindows terminal;
    std::cout << "text pred vymazanim" << std::flush;
    terminal.vymazObrazovku();

    EXPECT_EQ(rozdil(znaky(), std::wstring(bunek(), L' '), static_cast<std::size_t>(sirka())), "");
    EXPECT_EQ(kurzor().X, 0);
    EXPECT_EQ(kurzor().Y, 0);
    EXPECT_EQ(pocetJinych(atributy(), 0x1E), 0U) << "a clear keeps the current colours";
    std::cout << "Skore" << std::flush;
    EXPECT_EQ(znaky().substr(0, 6), L"Skore ");
}

// Whether the console interprets VT sequences is found out with a probe at the cursor; a
// console that prints it as text must get back what the probe printed over.
TEST_F(TerminalWindowsTest, StartingLeavesTheScreenAsItWas)
{
    struct Pripad {
        const char* jmeno;
        COORD kurzor;
    };
    const SHORT w = sirka();
    const SHORT h = vyska();
    const Pripad pripady[] = {
        {"top left", COORD{0, 0}},
        {"mid screen", COORD{5, 3}},
        {"end of a line", COORD{static_cast<SHORT>(w - 3), 3}},
        {"start of the last line", COORD{0, static_cast<SHORT>(h - 1)}},
    };
    for (const Pripad& p : pripady) {
        priprav(L'.', kBilaNaCerne, p.kurzor);
        // Characters that are not blanks, in two colours, so that a restore of only one shows.
        DWORD zapsano = 0;
        FillConsoleOutputAttribute(m_vystup, kBilaNaModre, static_cast<DWORD>(w), p.kurzor, &zapsano);
        const std::vector<WORD> barvyPred = atributy();
        {
            TerminalWindows terminal;
            EXPECT_EQ(rozdil(znaky(), std::wstring(bunek(), L'.'), static_cast<std::size_t>(w)), "")
                << p.jmeno;
            EXPECT_TRUE(atributy() == barvyPred) << p.jmeno;
            EXPECT_EQ(kurzor().X, p.kurzor.X) << p.jmeno;
            EXPECT_EQ(kurzor().Y, p.kurzor.Y) << p.jmeno;
        }
        DWORD rezim = 0;
        GetConsoleMode(m_vystup, &rezim);
        EXPECT_EQ(rezim, m_rezim) << p.jmeno << ": the mode is back after the terminal's end";
    }
}

// At the very end of the buffer a probe printed as text scrolls the buffer by a line: what
// stays must still be the old text, moved up with the cursor.
TEST_F(TerminalWindowsTest, StartingAtTheEndOfTheBufferLeavesNoTraceOfTheProbe)
{
    const SHORT w = sirka();
    const SHORT h = vyska();
    const COORD konec{static_cast<SHORT>(w - 3), static_cast<SHORT>(h - 1)};
    priprav(L'.', kBilaNaCerne, konec);
    TerminalWindows terminal;
    const std::wstring bunky = znaky();
    const std::size_t bezPosledniho = bunky.size() - static_cast<std::size_t>(w);
    if (kurzor().Y == konec.Y) {
        EXPECT_EQ(rozdil(bunky, std::wstring(bunek(), L'.'), static_cast<std::size_t>(w)), "");
    } else {
        EXPECT_EQ(kurzor().Y, konec.Y - 1);
        EXPECT_EQ(rozdil(bunky,
                         std::wstring(bezPosledniho, L'.') + std::wstring(static_cast<std::size_t>(w), L' '),
                         static_cast<std::size_t>(w)),
                  "");
    }
    EXPECT_EQ(kurzor().X, konec.X);
}

TEST_F(TerminalWindowsTest, BannerByteIsOneBoxDrawingCell)
{
    TerminalWindows terminal;
    terminal.vymazObrazovku();
    std::cout << "a\xB4"
              << "b" << std::flush;
    EXPECT_EQ(znaky().substr(0, 4), L"a\u2524b ");
    EXPECT_EQ(kurzor().X, 3);
    EXPECT_EQ(kurzor().Y, 0);
}

// What the game says on standard error names the player's files, in UTF-8: in the console each
// letter is one cell, whatever the code page.
TEST_F(TerminalWindowsTest, StandardErrorReachesTheConsoleAsUtf16)
{
    HANDLE puvodni = GetStdHandle(STD_ERROR_HANDLE);
    ASSERT_TRUE(SetStdHandle(STD_ERROR_HANDLE, m_vystup) != 0);
    {
        TerminalWindows terminal;
        terminal.vymazObrazovku();
        std::cerr << "C:\\Users\\Ji\xC5\x99\xC3\xAD" << std::flush;
    }
    SetStdHandle(STD_ERROR_HANDLE, puvodni);
    EXPECT_EQ(znaky().substr(0, 14), L"C:\\Users\\Ji\u0159\u00ED ");
}

// The text buffer passes its bytes on when full: a character split there is still one cell.
TEST_F(TerminalWindowsTest, CharacterAcrossTheFullBufferIsOneCell)
{
    const std::size_t pred = VystupKonzole::kVelikost - 1;
    TerminalWindows terminal;
    terminal.vymazObrazovku();
    std::cout << std::string(pred, 'x') << '\xB4' << "y" << std::flush;
    EXPECT_EQ(rozdil(znaky().substr(0, pred + 3), std::wstring(pred, L'x') + L"\u2524y ",
                     static_cast<std::size_t>(sirka())),
              "");
}

TEST_F(TerminalWindowsTest, SequenceSplitBetweenFlushesWaitsForItsLastByte)
{
    VystupKonzole vystup(m_vystup);
    vystup.sputn("A\xE2\x94", 3);
    vystup.pubsync();
    EXPECT_EQ(kurzor().X, 1) << "the first two bytes of the sequence wait";
    vystup.sputn("\xA4", 1);
    vystup.pubsync();
    EXPECT_EQ(znaky().substr(0, 3), L"A\u2524 ");
    EXPECT_EQ(kurzor().X, 2);
}

TEST_F(TerminalWindowsTest, ColourCodeSetsTheAttributesOfEveryCell)
{
    struct Pripad {
        const char* kod;
        WORD atributy;
    };
    const Pripad pripady[] = {{"70", 0x70}, {"f2", 0xF2}, {"1E", 0x1E}, {"8b", 0x8B}, {"fC", 0xFC}};
    priprav(L'x', kBilaNaCerne, COORD{3, 2});
    TerminalWindows terminal;
    for (const Pripad& p : pripady) {
        terminal.zmenBarvu(p.kod);
        EXPECT_EQ(pocetJinych(atributy(), p.atributy), 0U) << p.kod;
        EXPECT_EQ(info().wAttributes, p.atributy) << p.kod << ": text written next takes the colours";
        EXPECT_EQ(rozdil(znaky(), std::wstring(bunek(), L'x'), static_cast<std::size_t>(sirka())), "")
            << p.kod << ": the text stays";
    }
}

TEST_F(TerminalWindowsTest, EqualDigitsAndMalformedCodesChangeNothing)
{
    priprav(L'x', kBilaNaModre, COORD{0, 0});
    TerminalWindows terminal;
    for (const char* kod : {"77", "aA", "g1", "1", "123", ""}) {
        terminal.zmenBarvu(kod);
        EXPECT_EQ(pocetJinych(atributy(), kBilaNaModre), 0U) << '"' << kod << '"';
    }
}

TEST_F(TerminalWindowsTest, RestoreBringsBackTheSavedAttributesAndMode)
{
    priprav(L' ', kBilaNaModre, COORD{0, 0});
    {
        TerminalWindows terminal;
        terminal.zmenBarvu("f2");
        terminal.obnov();
        EXPECT_EQ(pocetJinych(atributy(), kBilaNaModre), 0U);
        EXPECT_EQ(info().wAttributes, kBilaNaModre);
        DWORD rezim = 0;
        GetConsoleMode(m_vystup, &rezim);
        EXPECT_EQ(rezim, m_rezim);

        terminal.zmenBarvu("8b");
        std::cout << "konec hry" << std::flush;
    }
    EXPECT_EQ(pocetJinych(atributy(), kBilaNaModre), 0U) << "the end of the terminal restores too";
    EXPECT_EQ(info().wAttributes, kBilaNaModre);
}

std::wstring vratPromennou(const wchar_t* nazev)
{
    const wchar_t* hodnota = _wgetenv(nazev);
    return hodnota != nullptr ? hodnota : L"";
}

std::wstring vratTitulek()
{
    std::wstring titulek(1024, L'\0');
    titulek.resize(GetConsoleTitleW(titulek.data(), static_cast<DWORD>(titulek.size())));
    return titulek;
}

// A child in this console, ended by Ctrl+C or by itself: the game, the strength report, or this
// test run as one of the helpers below. The console's title is the test's own while it runs.
class PreruseniTest : public TerminalWindowsTest {
protected:
    void SetUp() override
    {
        TerminalWindowsTest::SetUp();
        priprav(L' ', kBilaNaModre, COORD{0, 0});
        m_titulek = vratTitulek();
        ASSERT_TRUE(SetConsoleTitleW(kTitulekTestu) != 0);
        m_data = vratPromennou(L"LOCALAPPDATA");
    }

    void TearDown() override
    {
        if (m_potomek.hProcess != nullptr) {
            if (WaitForSingleObject(m_potomek.hProcess, 0) == WAIT_TIMEOUT) {
                TerminateProcess(m_potomek.hProcess, 1);
            }
            CloseHandle(m_potomek.hProcess);
            CloseHandle(m_potomek.hThread);
        }
        if (m_vstupPotomka != INVALID_HANDLE_VALUE) {
            CloseHandle(m_vstupPotomka);
        }
        SetConsoleCtrlHandler(prezij, FALSE);
        SetConsoleTitleW(m_titulek.c_str());
        SetEnvironmentVariableW(L"LOCALAPPDATA", m_data.c_str());
        TerminalWindowsTest::TearDown();
    }

    // The children keep their record and their kept solutions in `slozka`.
    static void nastavDataPotomku(const std::filesystem::path& slozka)
    {
        ASSERT_TRUE(SetEnvironmentVariableW(L"LOCALAPPDATA", slozka.wstring().c_str()) != 0);
    }

    // The child's standard input comes from a file holding `text` from now on.
    void nastavVstupPotomka(const std::filesystem::path& soubor, const std::string& text)
    {
        zapisSoubor(soubor, text);
        SECURITY_ATTRIBUTES dedit{};
        dedit.nLength = sizeof(dedit);
        dedit.bInheritHandle = TRUE;
        m_vstupPotomka = CreateFileW(soubor.wstring().c_str(), GENERIC_READ, FILE_SHARE_READ, &dedit,
                                     OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(m_vstupPotomka, INVALID_HANDLE_VALUE);
    }

    // A Ctrl+C key goes to every process of the console, this test's too, which lives on.
    static BOOL WINAPI prezij(DWORD) { return TRUE; }

    // Starts `program` from the top of the build folder (one folder above this test) or, with
    // `program` empty, this test itself, with the console as its standard handles.
    bool spust(const std::wstring& program, const std::wstring& argumenty)
    {
        std::wstring cesta(MAX_PATH, L'\0');
        cesta.resize(GetModuleFileNameW(nullptr, cesta.data(), static_cast<DWORD>(cesta.size())));
        if (!program.empty()) {
            cesta.resize(cesta.find_last_of(L"\\/"));
            cesta.resize(cesta.find_last_of(L"\\/") + 1);
            cesta += program;
        }
        std::wstring prikaz = L"\"" + cesta + L"\" " + argumenty;
        STARTUPINFOW start{};
        start.cb = sizeof(start);
        start.dwFlags = STARTF_USESTDHANDLES;
        start.hStdInput = m_vstupPotomka != INVALID_HANDLE_VALUE ? m_vstupPotomka : m_vstup;
        start.hStdOutput = m_vystup;
        start.hStdError = m_vystup;
        return CreateProcessW(nullptr, prikaz.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start,
                              &m_potomek) != 0;
    }

    bool cekejNaText(const std::wstring& text)
    {
        auto konec = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < konec) {
            if (znaky().find(text) != std::wstring::npos) {
                return true;
            }
            if (WaitForSingleObject(m_potomek.hProcess, 20) != WAIT_TIMEOUT) {
                return false;
            }
        }
        return false;
    }

    DWORD cekejNaKonec()
    {
        DWORD stav = STILL_ACTIVE;
        if (WaitForSingleObject(m_potomek.hProcess, 30000) == WAIT_OBJECT_0) {
            GetExitCodeProcess(m_potomek.hProcess, &stav);
        }
        return stav;
    }

    bool napisKlavesy(wchar_t znak, WORD klavesa, DWORD ctrl, std::size_t kolikrat)
    {
        INPUT_RECORD zaznam{};
        zaznam.EventType = KEY_EVENT;
        zaznam.Event.KeyEvent.bKeyDown = TRUE;
        zaznam.Event.KeyEvent.wRepeatCount = 1;
        zaznam.Event.KeyEvent.wVirtualKeyCode = klavesa;
        zaznam.Event.KeyEvent.uChar.UnicodeChar = znak;
        zaznam.Event.KeyEvent.dwControlKeyState = ctrl;
        const std::vector<INPUT_RECORD> zaznamy(kolikrat, zaznam);
        DWORD zapsano = 0;
        return WriteConsoleInputW(m_vstup, zaznamy.data(), static_cast<DWORD>(kolikrat), &zapsano) != 0 &&
               zapsano == kolikrat;
    }

    bool napisCtrlC() { return napisKlavesy(3, 'C', LEFT_CTRL_PRESSED, 1); }

    PROCESS_INFORMATION m_potomek{};
    HANDLE m_vstupPotomka = INVALID_HANDLE_VALUE;
    std::wstring m_titulek;
    std::wstring m_data;
};

// A path with letters outside every ANSI code page reaches the console as those letters, on
// standard output and on standard error alike: the program's lines go the way of the screens.
TEST_F(PreruseniTest, APathOfTheUsersOwnLettersReadsRightOnBothStreams)
{
    std::wstring docasna(MAX_PATH, L'\0');
    docasna.resize(GetTempPathW(static_cast<DWORD>(docasna.size()), docasna.data()));
    const std::filesystem::path profil = std::filesystem::path(docasna) /
                                         (L"tarvino-" + std::to_wstring(GetCurrentProcessId())) /
                                         L"Ji\u0159\u00ed Nov\u00e1k";
    const std::filesystem::path mistni = profil / L"AppData" / L"Local";
    const wchar_t* puvodni = _wgetenv(L"LOCALAPPDATA");
    const std::wstring predtim = puvodni != nullptr ? puvodni : L"";
    ASSERT_EQ(_wputenv_s(L"LOCALAPPDATA", mistni.c_str()), 0);
    const std::wstring soubor = (mistni / L"tarvino" / L"historie.tsv").wstring();

    ASSERT_TRUE(spust(L"tarvino.exe", L"--statistiky"));
    EXPECT_EQ(cekejNaKonec(), 0U);
    EXPECT_NE(znaky().find(L"historie " + soubor + L" neexistuje."), std::wstring::npos) << "standard output";

    std::filesystem::create_directories(soubor);
    priprav(L' ', kBilaNaModre, COORD{0, 0});
    CloseHandle(m_potomek.hProcess);
    CloseHandle(m_potomek.hThread);
    m_potomek = PROCESS_INFORMATION{};
    ASSERT_TRUE(spust(L"tarvino.exe", L"--statistiky"));
    EXPECT_EQ(cekejNaKonec(), 4U);
    EXPECT_NE(znaky().find(L"Historii " + soubor + L" nelze precist: je to adresar"), std::wstring::npos)
        << "standard error";
    _wputenv_s(L"LOCALAPPDATA", predtim.c_str());
    std::error_code chyba;
    std::filesystem::remove_all(profil.parent_path(), chyba);
}

// The pause reads its key with processed input off: Ctrl+C reaches it as the character 3.
TEST_F(PreruseniTest, CtrlCAtThePauseOfTheGameEndsWithTheInterruptStatusAndTheColoursBack)
{
    // Written with processed input off, the key stays a key for the game's pause to read.
    ASSERT_TRUE(SetConsoleMode(m_vstup, m_rezimVstupu & ~static_cast<DWORD>(ENABLE_PROCESSED_INPUT)) != 0);
    ASSERT_TRUE(FlushConsoleInputBuffer(m_vstup) != 0);
    ASSERT_TRUE(napisCtrlC());

    ASSERT_TRUE(spust(L"tarvino.exe", L""));
    EXPECT_EQ(cekejNaKonec(), kKonecCtrlC);
    EXPECT_NE(znaky().find(L"Vitejte v pocitacove hre Tarvino"), std::wstring::npos);
    EXPECT_EQ(pocetJinych(atributy(), kBilaNaModre), 0U) << "the welcome screen's colours stayed";
    EXPECT_EQ(info().wAttributes, kBilaNaModre);
}

// With processed input on, Ctrl+C is a console event, handled on a thread of its own while
// the program waits for a line.
TEST_F(PreruseniTest, CtrlCAtALineReadEndsWithTheInterruptStatusAndTheColoursBack)
{
    ASSERT_TRUE(SetConsoleMode(m_vstup, m_rezimVstupu | ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT) != 0);
    ASSERT_TRUE(SetConsoleCtrlHandler(prezij, TRUE) != 0);
    ASSERT_TRUE(spust(
        L"", L"--gtest_also_run_disabled_tests --gtest_filter=CekaniNaRadek.DISABLED_PotomekTestuPreruseni"));
    ASSERT_TRUE(cekejNaText(L"ceka na radek")) << "the helper never got to its read";
    ASSERT_EQ(pocetJinych(atributy(), 0xF2), 0U);

    ASSERT_TRUE(napisCtrlC());
    EXPECT_EQ(cekejNaKonec(), kKonecCtrlC);
    EXPECT_EQ(pocetJinych(atributy(), kBilaNaModre), 0U) << "the helper's colours stayed";
    EXPECT_EQ(info().wAttributes, kBilaNaModre);
}

// Run only as the child of the test above: recolours the console and waits for a line.
TEST(CekaniNaRadek, DISABLED_PotomekTestuPreruseni)
{
    TerminalWindows terminal;
    terminal.zmenBarvu("f2");
    std::cout << "ceka na radek" << std::flush;
    std::string radek;
    std::getline(std::cin, radek);
}

// Ctrl+C in the middle of the first solve, before the game has a terminal: the interrupt
// status, the title back, and nothing kept (or the whole solution, had the key come as it was
// being written).
TEST_F(PreruseniTest, CtrlCDuringTheFirstSolveEndsWithTheInterruptStatusAndLeavesNoPartOfAFile)
{
    TempDir data;
    nastavDataPotomku(data.cesta());
    ASSERT_TRUE(SetConsoleMode(m_vstup, m_rezimVstupu | ENABLE_PROCESSED_INPUT) != 0);
    ASSERT_TRUE(SetConsoleCtrlHandler(prezij, TRUE) != 0);
    ASSERT_TRUE(spust(L"tarvino.exe", L"--souper mistr"));
    ASSERT_TRUE(cekejNaText(L"reseni hry pro mistra")) << "no progress bar of the solve";
    EXPECT_EQ(vratTitulek(), L"Tarvino");

    ASSERT_TRUE(napisCtrlC());
    EXPECT_EQ(cekejNaKonec(), kKonecCtrlC);
    EXPECT_EQ(znaky().find(L"Vitejte"), std::wstring::npos) << "the key came after the solve";
    EXPECT_EQ(vratTitulek(), kTitulekTestu);
    for (const auto& polozka : std::filesystem::recursive_directory_iterator(data.cesta())) {
        if (polozka.is_directory()) {
            continue;
        }
        EXPECT_EQ(polozka.path().filename(), MezipametMistra::vratNazevSouboru(10000)) << polozka.path();
        std::string duvod;
        EXPECT_TRUE(MezipametMistra(polozka.path().parent_path()).nacti(10000, duvod)) << duvod;
    }
}

// Ctrl+C while a file is being written waits for the write to end: the file is whole, and the
// process ends with the interrupt status all the same.
TEST_F(PreruseniTest, CtrlCDuringAGuardedWriteWaitsForTheWholeFile)
{
    TempDir data;
    const std::filesystem::path soubor = data.cesta() / "soubor.txt";
    const std::wstring jmeno = L"Local\\tarvino-zapis-" + std::to_wstring(GetCurrentProcessId());
    HANDLE pokracuj = CreateEventW(nullptr, TRUE, FALSE, jmeno.c_str());
    ASSERT_NE(pokracuj, nullptr);
    ASSERT_TRUE(SetEnvironmentVariableW(L"TARVINO_TEST_UDALOST", jmeno.c_str()) != 0);
    ASSERT_TRUE(SetEnvironmentVariableW(L"TARVINO_TEST_SOUBOR", soubor.wstring().c_str()) != 0);
    ASSERT_TRUE(SetConsoleMode(m_vstup, m_rezimVstupu | ENABLE_PROCESSED_INPUT) != 0);
    ASSERT_TRUE(SetConsoleCtrlHandler(prezij, TRUE) != 0);
    ASSERT_TRUE(spust(L"", L"--gtest_also_run_disabled_tests "
                           L"--gtest_filter=ChranenyZapisPotomka.DISABLED_PiseSouborNaDvakrat"));
    ASSERT_TRUE(cekejNaText(L"pise soubor")) << "the helper never got to its write";
    EXPECT_EQ(vratTitulek(), L"Tarvino");

    ASSERT_TRUE(napisCtrlC());
    EXPECT_EQ(WaitForSingleObject(m_potomek.hProcess, 500), static_cast<DWORD>(WAIT_TIMEOUT))
        << "the interrupt did not wait for the write";
    ASSERT_TRUE(SetEvent(pokracuj) != 0);
    EXPECT_EQ(cekejNaKonec(), kKonecCtrlC);
    EXPECT_EQ(obsah(soubor), std::string(kPrvniPulka) + kDruhaPulka);
    EXPECT_EQ(vratTitulek(), kTitulekTestu);
    EXPECT_EQ(znaky().find(L"po zapisu"), std::wstring::npos) << "the process went on after the write";
    CloseHandle(pokracuj);
    SetEnvironmentVariableW(L"TARVINO_TEST_UDALOST", nullptr);
    SetEnvironmentVariableW(L"TARVINO_TEST_SOUBOR", nullptr);
}

// Run only as the child of the test above: the program's start, then a guarded write of two
// halves with a wait for the parent between them.
TEST(ChranenyZapisPotomka, DISABLED_PiseSouborNaDvakrat)
{
    Terminal::pripravKonzoli();
    HANDLE pokracuj = OpenEventW(SYNCHRONIZE, FALSE, vratPromennou(L"TARVINO_TEST_UDALOST").c_str());
    ASSERT_NE(pokracuj, nullptr);
    {
        const ChranenyZapis chraneny;
        std::ofstream soubor(std::filesystem::path(vratPromennou(L"TARVINO_TEST_SOUBOR")), std::ios::binary);
        soubor << kPrvniPulka << std::flush;
        std::cout << "pise soubor" << std::flush;
        WaitForSingleObject(pokracuj, INFINITE);
        soubor << kDruhaPulka;
    }
    std::cout << "po zapisu" << std::flush;
    Sleep(INFINITE);
}

// A finished game whose record cannot be written tells it on its last screen, before the pause
// that closes a window opened for the game.
TEST_F(PreruseniTest, RecordThatCannotBeWrittenIsToldBeforeTheLastPause)
{
    TempDir data;
    // A file where the record's folder should be: no folder can be made inside it.
    const std::filesystem::path soubor = data.cesta() / "soubor";
    zapisSoubor(soubor, "x");
    nastavDataPotomku(soubor);
    std::string tahy;
    for (int tah = 0; tah < 3000; ++tah) {
        tahy += "1\n0\n2\n";
    }
    nastavVstupPotomka(data.cesta() / "tahy.txt", tahy);
    // A key for every pause of the game, and more.
    ASSERT_TRUE(FlushConsoleInputBuffer(m_vstup) != 0);
    ASSERT_TRUE(napisKlavesy(L'x', 'X', 0, 1000));
    ASSERT_TRUE(spust(L"tarvino.exe", L""));
    EXPECT_EQ(cekejNaKonec(), 0U);

    const std::wstring obrazovka = znaky();
    const std::size_t titulky = obrazovka.rfind(L"App. Tarvino");
    const std::size_t chyba = obrazovka.find(L"Hru nelze zapsat do historie");
    const std::size_t pauza = obrazovka.rfind(kZpravaPauzy);
    ASSERT_NE(titulky, std::wstring::npos) << "the game did not reach its credits";
    ASSERT_NE(chyba, std::wstring::npos) << "no line about the record";
    ASSERT_NE(pauza, std::wstring::npos);
    EXPECT_LT(titulky, chyba) << "the line about the record is not on the last screen";
    EXPECT_LT(chyba, pauza) << "the line about the record came after the last pause";
}

// Every program of the game gives the console its title back when it ends on its own.
TEST_F(PreruseniTest, StrengthReportGivesTheTitleBackAtItsEnd)
{
    TempDir data;
    nastavDataPotomku(data.cesta());
    ASSERT_TRUE(spust(L"tarvino-sila.exe", L"--cil 500"));
    EXPECT_EQ(cekejNaKonec(), 0U);
    EXPECT_NE(znaky().find(L"bez simulace"), std::wstring::npos) << "the report did not reach its end";
    EXPECT_EQ(vratTitulek(), kTitulekTestu);
}

} // namespace
