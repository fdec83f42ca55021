// What Explorer and a Windows player see of the programs themselves: the version information,
// the icon, and the words the help uses for the player's folders.
#include "ProcesWindows.h"
#include "TempDir.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The numbers of the version, as "1.2.3".
std::vector<std::uint16_t> cislaVerze(const std::string& verze)
{
    std::vector<std::uint16_t> cisla;
    std::size_t od = 0;
    while (od <= verze.size()) {
        const std::size_t tecka = std::min(verze.find('.', od), verze.size());
        cisla.push_back(static_cast<std::uint16_t>(std::stoi(verze.substr(od, tecka - od))));
        od = tecka + 1;
    }
    cisla.resize(4, 0);
    return cisla;
}

std::wstring siroky(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// The images of an .ico file, in its order: each one's bytes.
std::vector<std::string> obrazkyIkony(const std::string& ikona)
{
    std::vector<std::string> obrazky;
    if (ikona.size() < 6) {
        return obrazky;
    }
    const auto slovo = [&ikona](std::size_t kde) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(ikona[kde])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(ikona[kde + 1])) << 8U;
    };
    const std::uint32_t pocet = slovo(4);
    for (std::uint32_t i = 0; i < pocet && 6 + 16 * (i + 1) <= ikona.size(); ++i) {
        const std::size_t zaznam = 6 + 16 * static_cast<std::size_t>(i);
        const std::uint32_t delka = slovo(zaznam + 8) | slovo(zaznam + 10) << 16U;
        const std::uint32_t posun = slovo(zaznam + 12) | slovo(zaznam + 14) << 16U;
        obrazky.push_back(ikona.substr(posun, delka));
    }
    return obrazky;
}

// The images of a program's first icon group, in the group's order.
std::vector<std::string> obrazkyProgramu(const fs::path& program)
{
    std::vector<std::string> obrazky;
    HMODULE modul = LoadLibraryExW(program.wstring().c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (modul == nullptr) {
        return obrazky;
    }
    const auto zdroj = [modul](LPCWSTR jmeno, LPCWSTR druh) {
        HRSRC kde = FindResourceW(modul, jmeno, druh);
        HGLOBAL data = kde != nullptr ? LoadResource(modul, kde) : nullptr;
        const char* bajty = data != nullptr ? static_cast<const char*>(LockResource(data)) : nullptr;
        return bajty != nullptr ? std::string(bajty, SizeofResource(modul, kde)) : std::string();
    };
    // GRPICONDIR: three words, then an entry of 14 bytes an image, its resource number last.
    const std::string skupina = zdroj(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14));
    for (std::size_t zaznam = 6; zaznam + 14 <= skupina.size(); zaznam += 14) {
        std::uint16_t cislo = 0;
        std::memcpy(&cislo, skupina.data() + zaznam + 12, sizeof(cislo));
        obrazky.push_back(zdroj(MAKEINTRESOURCEW(cislo), MAKEINTRESOURCEW(3)));
    }
    FreeLibrary(modul);
    return obrazky;
}

struct sProgram {
    const char* soubor;
    const char* cesta;
};

const sProgram kProgramy[] = {
    {"tarvino.exe", TARVINO_BIN},
    {"tarvino-diag.exe", TARVINO_DIAG_BIN},
    {"tarvino-sila.exe", TARVINO_SILA_BIN},
};

} // namespace

// The numbers Explorer shows under Details, and the texts: the version, the product, the
// licence, and a description of its own for each program.
TEST(ProgramyWindowsTest, EveryProgramCarriesItsVersionAndDescription)
{
    std::set<std::wstring> popisy;
    const std::vector<std::uint16_t> cisla = cislaVerze(TARVINO_VERZE);
    for (const sProgram& program : kProgramy) {
        SCOPED_TRACE(program.soubor);
        const auto verze = prectiVerziSouboru(program.cesta);
        ASSERT_TRUE(verze.has_value()) << "no version information";
        EXPECT_EQ(std::vector<std::uint16_t>(verze->cisla, verze->cisla + 4), cisla);
        EXPECT_EQ(std::vector<std::uint16_t>(verze->cislaProduktu, verze->cislaProduktu + 4), cisla);
        const auto text = [&verze](const wchar_t* klic) { return verze->text(klic); };
        EXPECT_EQ(text(L"FileVersion"), siroky(TARVINO_VERZE));
        EXPECT_EQ(text(L"ProductVersion"), siroky(TARVINO_VERZE));
        EXPECT_EQ(text(L"ProductName"), L"Tarvino");
        EXPECT_EQ(text(L"OriginalFilename"), siroky(program.soubor));
        EXPECT_EQ(text(L"CompanyName"), L"The Tarvino developers");
        EXPECT_EQ(text(L"LegalCopyright"), L"Copyright (c) 2026 The Tarvino developers. MIT License.");
        const std::wstring popis = text(L"FileDescription");
        EXPECT_EQ(popis.rfind(L"Tarvino", 0), 0U) << "FileDescription: " << fs::path(popis).string();
        EXPECT_TRUE(popisy.insert(popis).second) << "a description shared with another program";
    }
}

// Every program shows the die: its icon group holds the images of the committed .ico, byte for
// byte and in its order.
TEST(ProgramyWindowsTest, EveryProgramCarriesTheDieIcon)
{
    const std::vector<std::string> ikona = obrazkyIkony(obsah(TARVINO_IKONA));
    ASSERT_EQ(ikona.size(), 8U) << "the icon file should hold eight sizes";
    for (const sProgram& program : kProgramy) {
        SCOPED_TRACE(program.soubor);
        const std::vector<std::string> obrazky = obrazkyProgramu(program.cesta);
        ASSERT_EQ(obrazky.size(), ikona.size());
        for (std::size_t i = 0; i < ikona.size(); ++i) {
            EXPECT_TRUE(obrazky[i] == ikona[i]) << "image " << i << " differs from the .ico's";
        }
    }
}

// On Windows the kept solution lives in %LOCALAPPDATA%, and the help says so in those words (the
// C runtime ends its lines with CR LF).
TEST(ProgramyWindowsTest, StrengthReportHelpNamesTheWindowsFolder)
{
    TempDir docasna;
    const sBehWindows beh =
        spustWindows(L"\"" + fs::path(TARVINO_SILA_BIN).wstring() + L"\" --help", "", docasna.cesta());
    EXPECT_EQ(beh.stav, 0U) << beh.vystup;
    EXPECT_NE(beh.vystup.find("mezipameti uzivatele\r\n(%LOCALAPPDATA%\\tarvino)."), std::string::npos)
        << beh.vystup;
    EXPECT_EQ(beh.vystup.find("XDG"), std::string::npos) << beh.vystup;
}
