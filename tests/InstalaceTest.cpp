// The installer as a Windows player meets it, run silently (/S) in a wine prefix of its own
// (scripts/wine-novy-prefix): what it puts where, the Start-menu entries and what each one
// starts, the entry in "Apps & features", and the uninstaller, which keeps the player's record
// and kept solutions unless asked.
#include "ProcesWindows.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Relative to a root key, so maKlic can look for the same entry under HKEY_CURRENT_USER and
// HKEY_LOCAL_MACHINE. The readers below and TearDown use it under HKEY_CURRENT_USER.
const wchar_t* const kKlic = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tarvino";

// Every turn of a game by the keys: the first combination, the end of the choice, the bank.
std::string klavesyCeleHry()
{
    std::string klavesy;
    // The number of turns is not known ahead, so the keys are a generous supply: 3000 turns of 6
    // characters, 18 000 in all.
    for (int tah = 0; tah < 3000; ++tah) {
        klavesy += "1\n0\n2\n";
    }
    return klavesy;
}

// Gives an empty path when the shell cannot name the folder; SetUp stops on that for the local
// data folder.
fs::path vratZnamouSlozku(REFKNOWNFOLDERID slozka)
{
    PWSTR cesta = nullptr;
    fs::path vysledek;
    if (SHGetKnownFolderPath(slozka, 0, nullptr, &cesta) == S_OK) {
        vysledek = cesta;
    }
    // The shell allocates the text and the caller frees it, whatever the call returned;
    // CoTaskMemFree takes a null pointer too.
    CoTaskMemFree(cesta);
    return vysledek;
}

// A value that is missing or not a REG_SZ comes back as "(none)", so a failed comparison shows it
// as such instead of as an empty text.
std::wstring prectiText(const wchar_t* hodnota)
{
    std::wstring text(2048, L'\0');
    DWORD velikost = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegGetValueW(HKEY_CURRENT_USER, kKlic, hodnota, RRF_RT_REG_SZ, nullptr, text.data(), &velikost) !=
        ERROR_SUCCESS) {
        return L"(none)";
    }
    // The size comes back in bytes with the ending null counted: "Tarvino" takes 16 bytes, and 16
    // / 2 - 1 leaves its 7 characters.
    text.resize(velikost / sizeof(wchar_t) - 1);
    return text;
}

// Wider than a DWORD, so that -1 for a missing value or one of another type cannot be mistaken for
// a stored number.
long long prectiCislo(const wchar_t* hodnota)
{
    DWORD cislo = 0;
    DWORD velikost = sizeof(cislo);
    if (RegGetValueW(HKEY_CURRENT_USER, kKlic, hodnota, RRF_RT_REG_DWORD, nullptr, &cislo, &velikost) !=
        ERROR_SUCCESS) {
        return -1;
    }
    return cislo;
}

bool maKlic(HKEY koren)
{
    HKEY klic = nullptr;
    if (RegOpenKeyExW(koren, kKlic, 0, KEY_READ, &klic) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(klic);
    return true;
}

// A shortcut as the shell reads it.
struct sZastupce {
    fs::path cil;
    std::wstring argumenty;
    fs::path slozka;
    fs::path ikona;
    // Stays false when any step up to reading the target fails; the test asserts it before it
    // compares or starts anything.
    bool precten = false;
};

// Loads the .lnk through the shell link's IPersistFile and copies its fields out. It needs COM
// initialized on the calling thread, which SetUpTestSuite does. On failure the result keeps its
// empty fields and precten false.
sZastupce prectiZastupce(const fs::path& soubor)
{
    sZastupce zastupce;
    IShellLinkW* odkaz = nullptr;
    if (CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                         reinterpret_cast<void**>(&odkaz)) != S_OK) {
        return zastupce;
    }
    IPersistFile* ulozeny = nullptr;
    if (odkaz->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&ulozeny)) == S_OK) {
        if (ulozeny->Load(soubor.wstring().c_str(), STGM_READ) == S_OK) {
            std::wstring text(MAX_PATH, L'\0');
            int cislo = 0;
            // SLGP_RAWPATH gives the target as stored, with environment variables unexpanded, so
            // the comparison sees what the installer wrote.
            zastupce.precten = odkaz->GetPath(text.data(), MAX_PATH, nullptr, SLGP_RAWPATH) == S_OK;
            // Through c_str(), so the path ends at the first null; the string itself stays
            // MAX_PATH long and would carry its padding along.
            zastupce.cil = text.c_str();
            // Refilled with nulls before each call, so a field that cannot be read comes out empty
            // instead of repeating the previous one.
            text.assign(INFOTIPSIZE, L'\0');
            odkaz->GetArguments(text.data(), INFOTIPSIZE);
            zastupce.argumenty = text.c_str();
            text.assign(MAX_PATH, L'\0');
            odkaz->GetWorkingDirectory(text.data(), MAX_PATH);
            zastupce.slozka = text.c_str();
            text.assign(MAX_PATH, L'\0');
            odkaz->GetIconLocation(text.data(), MAX_PATH, &cislo);
            zastupce.ikona = text.c_str();
        }
        ulozeny->Release();
    }
    odkaz->Release();
    return zastupce;
}

// Names directly in the folder, subfolders included but not entered. With the error code a missing
// folder gives an empty set instead of an exception, and the set makes the order of listing
// irrelevant.
std::set<std::wstring> vratJmena(const fs::path& slozka)
{
    std::set<std::wstring> jmena;
    std::error_code chyba;
    for (const auto& polozka : fs::directory_iterator(slozka, chyba)) {
        jmena.insert(polozka.path().filename().wstring());
    }
    return jmena;
}

std::string soucasti(const std::set<std::wstring>& jmena)
{
    std::string text;
    for (const std::wstring& jmeno : jmena) {
        text += fs::path(jmeno).string() + " ";
    }
    return text;
}

// The folders are the ones of this prefix's user, nothing installed yet.
class InstalaceTest : public ::testing::Test {
protected:
    // Once for the suite, on the thread that runs the tests, because prectiZastupce creates its
    // COM object there.
    static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    static void TearDownTestSuite() { CoUninitialize(); }

    void SetUp() override
    {
        std::wstring tento(MAX_PATH, L'\0');
        // The call returns the length without the ending null, so the resize drops the unused
        // rest, which would otherwise become part of the path.
        tento.resize(GetModuleFileNameW(nullptr, tento.data(), static_cast<DWORD>(tento.size())));
        // The installer is at the top of the build folder, one folder above this test.
        m_instalator = fs::path(tento).parent_path().parent_path() / ("tarvino-" TARVINO_VERZE "-setup.exe");
        m_mistni = vratZnamouSlozku(FOLDERID_LocalAppData);
        m_slozka = m_mistni / "Programs" / "Tarvino";
        m_nabidka = vratZnamouSlozku(FOLDERID_Programs) / "Tarvino";
        // Beside the game's folder, not inside it, so the uninstaller can empty one and leave the
        // other.
        m_data = m_mistni / "tarvino";
        ASSERT_TRUE(fs::exists(m_instalator)) << m_instalator.string();
        ASSERT_FALSE(m_mistni.empty());
        ASSERT_FALSE(fs::exists(m_slozka)) << "run in a prefix of its own: scripts/wine-novy-prefix";
    }

    // Runs after a failed assertion too, so the next test starts with no game folder, no menu
    // entries and no record. The error code lets it pass over folders that a test has already
    // removed.
    void TearDown() override
    {
        std::error_code chyba;
        for (const fs::path& slozka : {m_slozka, m_nabidka, m_data}) {
            fs::remove_all(slozka, chyba);
        }
        RegDeleteTreeW(HKEY_CURRENT_USER, kKlic);
    }

    // A .cmd file runs in cmd, which needs a console; a program runs without one.
    sBehWindows spust(const fs::path& program, const std::wstring& argumenty, const std::string& vstup = "",
                      const fs::path& slozka = {})
    {
        const KonzolePotomka konzole =
            program.extension() == ".cmd" ? KonzolePotomka::skryta : KonzolePotomka::zadna;
        return spustWindows(L"\"" + program.wstring() + L"\" " + argumenty, vstup, m_docasna.cesta(), slozka,
                            konzole);
    }

    // An ASSERT in this helper returns only from the helper; the test records the failure and goes
    // on with its next line.
    void nainstaluj()
    {
        const sBehWindows beh = spust(m_instalator, L"/S");
        ASSERT_EQ(beh.stav, 0U) << beh.vystup;
        ASSERT_TRUE(fs::exists(m_slozka / "uninstall.exe"));
    }

    void odinstaluj(const std::wstring& argumenty)
    {
        const sBehWindows beh = spust(m_slozka / "uninstall.exe", argumenty);
        ASSERT_EQ(beh.stav, 0U) << beh.vystup;
    }

    TempDir m_docasna;
    fs::path m_instalator;
    fs::path m_mistni;
    fs::path m_slozka;
    fs::path m_nabidka;
    fs::path m_data;
};

const std::set<std::wstring> kProgramy = {L"tarvino.exe", L"tarvino-diag.exe", L"tarvino-sila.exe"};
// The whole content of the game's folder after an installation. It is compared as a set, so a file
// added to the installer or dropped from it must be changed here too.
const std::set<std::wstring> kInstalovane = {
    L"LICENSE.txt",      L"README.txt",  L"tarvino-diag.exe",       L"tarvino-mistr.cmd", L"tarvino-sila.cmd",
    L"tarvino-sila.exe", L"tarvino.exe", L"tarvino-statistiky.cmd", L"uninstall.exe"};

} // namespace

TEST_F(InstalaceTest, InstallsForThePlayerAloneWithAnEntryInAppsAndFeatures)
{
    const auto verzeInstalatoru = prectiVerziSouboru(m_instalator);
    ASSERT_TRUE(verzeInstalatoru.has_value());
    // The empty wide literal joins with the narrow one from the macro, which makes the version
    // wide for the comparison.
    EXPECT_EQ(verzeInstalatoru->text(L"ProductVersion"), L"" TARVINO_VERZE);
    EXPECT_EQ(verzeInstalatoru->text(L"ProductName"), L"Tarvino");
    nainstaluj();

    EXPECT_EQ(vratJmena(m_slozka), kInstalovane) << soucasti(vratJmena(m_slozka));
    for (const std::wstring& program : kProgramy) {
        const auto verze = prectiVerziSouboru(m_slozka / program);
        ASSERT_TRUE(verze.has_value()) << fs::path(program).string();
        EXPECT_EQ(verze->text(L"FileVersion"), L"" TARVINO_VERZE) << fs::path(program).string();
    }
    const std::string readme = procesWindows::precti(m_slozka / "README.txt");
    // Visits each LF and wants a CR right before it; i > 0 keeps the index in range when the text
    // starts with LF.
    for (std::size_t i = readme.find('\n'); i != std::string::npos; i = readme.find('\n', i + 1)) {
        ASSERT_TRUE(i > 0 && readme[i - 1] == '\r') << "README.txt has a line end without CR at " << i;
    }

    const std::wstring slozka = m_slozka.wstring();
    EXPECT_EQ(prectiText(L"DisplayName"), L"Tarvino");
    EXPECT_EQ(prectiText(L"DisplayVersion"), L"" TARVINO_VERZE);
    EXPECT_EQ(prectiText(L"Publisher"), L"The Tarvino developers");
    EXPECT_EQ(prectiText(L"InstallLocation"), slozka);
    EXPECT_EQ(prectiText(L"DisplayIcon"), slozka + L"\\tarvino.exe,0");
    // Quoted because the path may hold spaces, for example from the user's name; InstallLocation
    // and DisplayIcon are expected without quotes.
    EXPECT_EQ(prectiText(L"UninstallString"), L"\"" + slozka + L"\\uninstall.exe\"");
    EXPECT_EQ(prectiText(L"QuietUninstallString"), L"\"" + slozka + L"\\uninstall.exe\" /S");
    EXPECT_EQ(prectiCislo(L"NoModify"), 1);
    EXPECT_EQ(prectiCislo(L"NoRepair"), 1);
    // In KiB: the three programs alone are more than a megabyte each.
    EXPECT_GT(prectiCislo(L"EstimatedSize"), 3000);
    EXPECT_FALSE(maKlic(HKEY_LOCAL_MACHINE)) << "an entry for every user, written without asking for rights";
}

// Each entry as a double-click starts it, in order: a game against the computer, a game against
// mistr with the coach, the statistics of both, the strength report.
TEST_F(InstalaceTest, EveryStartMenuEntryStartsItsProgramWithItsOptions)
{
    // The target and the icon are file names in the game's folder; the loop puts m_slozka in
    // front. The texts must all appear in the program's output.
    struct sPolozka {
        const wchar_t* zastupce;
        const wchar_t* cil;
        const wchar_t* argumenty;
        const wchar_t* ikona;
        std::string vstup;
        std::vector<std::string> texty;
    };
    // The order counts: the first two entries each play one game to its end, and the third must
    // then report 2 games, one against each opponent.
    const sPolozka polozky[] = {
        {L"Tarvino.lnk",
         L"tarvino.exe",
         L"",
         L"tarvino.exe",
         klavesyCeleHry(),
         {"Vitejte v pocitacove hre Tarvino", "App. Tarvino"}},
        {L"Tarvino - mistr s napovedou.lnk",
         L"tarvino.exe",
         L"--souper mistr --napoveda",
         L"tarvino.exe",
         klavesyCeleHry(),
         {"-=Napoveda=-", "App. Tarvino"}},
        {L"Tarvino - statistiky.lnk",
         L"tarvino-statistiky.cmd",
         L"",
         L"tarvino.exe",
         "",
         {"Dohranych her: 2", "her proti souperi mistr: 1", "her proti souperi pocitac: 1"}},
        {L"Tarvino - sila hracu.lnk",
         L"tarvino-sila.cmd",
         L"",
         L"tarvino-sila.exe",
         "",
         {"Sila hracu: presne hodnoty z pravidel hry", "bez simulace"}},
    };
    nainstaluj();
    std::set<std::wstring> ocekavane;
    for (const sPolozka& polozka : polozky) {
        ocekavane.insert(polozka.zastupce);
    }
    // The whole menu folder is compared, so an extra shortcut fails just as a missing one does.
    EXPECT_EQ(vratJmena(m_nabidka), ocekavane) << soucasti(vratJmena(m_nabidka));

    for (const sPolozka& polozka : polozky) {
        SCOPED_TRACE(fs::path(polozka.zastupce).string());
        const sZastupce zastupce = prectiZastupce(m_nabidka / polozka.zastupce);
        ASSERT_TRUE(zastupce.precten);
        EXPECT_EQ(zastupce.cil, m_slozka / polozka.cil);
        EXPECT_EQ(zastupce.argumenty, polozka.argumenty);
        EXPECT_EQ(zastupce.slozka, m_slozka);
        EXPECT_EQ(zastupce.ikona, m_slozka / polozka.ikona);
        // Started with what was read from the shortcut, not with the table's values, so the run
        // shows that the shortcut itself works.
        const sBehWindows beh = spust(zastupce.cil, zastupce.argumenty, polozka.vstup, zastupce.slozka);
        EXPECT_EQ(beh.stav, 0U) << beh.vystup.substr(0, 2000);
        for (const std::string& text : polozka.texty) {
            EXPECT_NE(beh.vystup.find(text), std::string::npos) << text << " in:\n"
                                                                << beh.vystup.substr(0, 2000);
        }
    }
    EXPECT_TRUE(fs::exists(m_data / "mistr-v1-10000.bin")) << "the solution is kept for the next start";
}

// The uninstaller takes away exactly what the installer put there: a file of the player's own
// in the game's folder stays, and so do the record and the kept solutions, unless asked for.
TEST_F(InstalaceTest, UninstallerRemovesWhatItInstalledAndKeepsTheRecordUnlessAsked)
{
    nainstaluj();
    ASSERT_EQ(spust(m_slozka / "tarvino.exe", L"", klavesyCeleHry()).stav, 0U);
    // Leaves a solution file to keep or remove; the number given with --cil appears in its name,
    // mistr-v1-500.bin.
    ASSERT_EQ(spust(m_slozka / "tarvino-sila.exe", L"--cil 500").stav, 0U);
    const std::string historie = procesWindows::precti(m_data / "historie.tsv");
    const std::string reseni = procesWindows::precti(m_data / "mistr-v1-500.bin");
    // Without content here, the comparisons after the uninstallation could match two empty texts
    // and prove nothing.
    ASSERT_FALSE(historie.empty());
    ASSERT_FALSE(reseni.empty());
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the uninstaller runs.
    std::ofstream(m_slozka / "moje poznamky.txt") << "nechat\n";

    odinstaluj(L"/S");
    EXPECT_EQ(vratJmena(m_slozka), std::set<std::wstring>{L"moje poznamky.txt"})
        << soucasti(vratJmena(m_slozka));
    EXPECT_FALSE(fs::exists(m_nabidka));
    EXPECT_FALSE(maKlic(HKEY_CURRENT_USER)) << "the entry in Apps & features stayed";
    EXPECT_EQ(procesWindows::precti(m_data / "historie.tsv"), historie);
    EXPECT_EQ(procesWindows::precti(m_data / "mistr-v1-500.bin"), reseni);

    // The second round installs over the folder that still holds the player's file, and the data
    // kept by the first uninstallation is what /REMOVEDATA now has to remove.
    nainstaluj();
    odinstaluj(L"/S /REMOVEDATA");
    EXPECT_FALSE(fs::exists(m_data)) << soucasti(vratJmena(m_data));
    // Asking for the data to go does not extend to the player's own file in the game's folder.
    EXPECT_EQ(vratJmena(m_slozka), std::set<std::wstring>{L"moje poznamky.txt"});
}
