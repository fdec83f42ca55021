#pragma once

#include <windows.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// What a Windows program run by a test did: its exit code (STILL_ACTIVE when it did not end in
// time and was ended) and what it wrote on standard output and error, together.
struct sBehWindows {
    DWORD stav = STILL_ACTIVE;
    std::string vystup;
};

namespace procesWindows {

inline HANDLE otevriDedeny(const std::filesystem::path& soubor, DWORD pristup, DWORD vytvoreni)
{
    SECURITY_ATTRIBUTES dedit{};
    dedit.nLength = sizeof(dedit);
    dedit.bInheritHandle = TRUE;
    return CreateFileW(soubor.wstring().c_str(), pristup, FILE_SHARE_READ | FILE_SHARE_WRITE, &dedit,
                       vytvoreni, FILE_ATTRIBUTE_NORMAL, nullptr);
}

inline std::string precti(const std::filesystem::path& soubor)
{
    std::ifstream vstup(soubor, std::ios::binary);
    std::ostringstream text;
    text << vstup.rdbuf();
    return text.str();
}

// Processes of the job still running.
inline DWORD vratBezicich(HANDLE uloha)
{
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info{};
    if (QueryInformationJobObject(uloha, JobObjectBasicAccountingInformation, &info, sizeof(info), nullptr) ==
        0) {
        return 0;
    }
    return info.ActiveProcesses;
}

} // namespace procesWindows

// Where a program run by a test has its console: none, so that the game's pauses return at
// once; or one of its own that nobody sees, which cmd needs under wine to hand its programs
// working standard streams (a double-click gives it a visible one).
enum class KonzolePotomka { zadna, skryta };

// Runs the command line `prikaz` in `slozka` (empty: this process's folder) with `vstup` as its
// whole standard input, and waits up to `limit` for it and for every process it starts (an
// uninstaller goes on in a copy of itself). The files of the streams go into `docasna`.
inline sBehWindows spustWindows(const std::wstring& prikaz, const std::string& vstup,
                                const std::filesystem::path& docasna,
                                const std::filesystem::path& slozka = {},
                                KonzolePotomka konzole = KonzolePotomka::zadna,
                                std::chrono::seconds limit = std::chrono::seconds(300))
{
    static unsigned pocet = 0;
    const std::string cislo = std::to_string(++pocet);
    const std::filesystem::path souborVstupu = docasna / ("vstup-" + cislo + ".txt");
    const std::filesystem::path souborVystupu = docasna / ("vystup-" + cislo + ".txt");
    std::ofstream(souborVstupu, std::ios::binary) << vstup;
    sBehWindows beh;
    HANDLE in = procesWindows::otevriDedeny(souborVstupu, GENERIC_READ, OPEN_EXISTING);
    HANDLE out = procesWindows::otevriDedeny(souborVystupu, GENERIC_WRITE, CREATE_ALWAYS);
    HANDLE uloha = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION meze{};
    meze.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(uloha, JobObjectExtendedLimitInformation, &meze, sizeof(meze));
    STARTUPINFOW start{};
    start.cb = sizeof(start);
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = in;
    start.hStdOutput = out;
    start.hStdError = out;
    PROCESS_INFORMATION proces{};
    std::wstring radek = prikaz;
    const std::wstring kde = slozka.wstring();
    const DWORD priznaky = konzole == KonzolePotomka::zadna ? DETACHED_PROCESS : CREATE_NO_WINDOW;
    if (CreateProcessW(nullptr, radek.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED | priznaky, nullptr,
                       kde.empty() ? nullptr : kde.c_str(), &start, &proces) != 0) {
        AssignProcessToJobObject(uloha, proces.hProcess);
        ResumeThread(proces.hThread);
        const auto konec = std::chrono::steady_clock::now() + limit;
        while (procesWindows::vratBezicich(uloha) > 0 && std::chrono::steady_clock::now() < konec) {
            WaitForSingleObject(proces.hProcess, 20);
        }
        if (procesWindows::vratBezicich(uloha) > 0) {
            TerminateJobObject(uloha, 1);
        } else {
            GetExitCodeProcess(proces.hProcess, &beh.stav);
        }
        CloseHandle(proces.hThread);
        CloseHandle(proces.hProcess);
    } else {
        beh.vystup = "CreateProcess failed with " + std::to_string(GetLastError());
    }
    CloseHandle(uloha);
    CloseHandle(in);
    CloseHandle(out);
    beh.vystup += procesWindows::precti(souborVystupu);
    return beh;
}

// A file's version information as Explorer shows it: the fixed numbers, and the texts of the
// first language the file names; nothing when it has none.
struct sVerzeSouboru {
    std::uint16_t cisla[4] = {0, 0, 0, 0};
    std::uint16_t cislaProduktu[4] = {0, 0, 0, 0};
    std::map<std::wstring, std::wstring> texty;

    /// The text under `klic`, "(none)" when the file has none.
    std::wstring text(const wchar_t* klic) const
    {
        const auto kde = texty.find(klic);
        return kde == texty.end() ? std::wstring(L"(none)") : kde->second;
    }
};

inline std::optional<sVerzeSouboru> prectiVerziSouboru(const std::filesystem::path& soubor)
{
    DWORD nic = 0;
    const DWORD velikost = GetFileVersionInfoSizeW(soubor.wstring().c_str(), &nic);
    if (velikost == 0) {
        return std::nullopt;
    }
    std::vector<unsigned char> data(velikost);
    if (GetFileVersionInfoW(soubor.wstring().c_str(), 0, velikost, data.data()) == 0) {
        return std::nullopt;
    }
    sVerzeSouboru verze;
    void* kde = nullptr;
    UINT delka = 0;
    if (VerQueryValueW(data.data(), L"\\", &kde, &delka) == 0 || delka < sizeof(VS_FIXEDFILEINFO)) {
        return std::nullopt;
    }
    const auto* pevne = static_cast<const VS_FIXEDFILEINFO*>(kde);
    const DWORD slova[4] = {pevne->dwFileVersionMS, pevne->dwFileVersionLS, pevne->dwProductVersionMS,
                            pevne->dwProductVersionLS};
    for (int i = 0; i < 2; ++i) {
        verze.cisla[2 * i] = HIWORD(slova[i]);
        verze.cisla[2 * i + 1] = LOWORD(slova[i]);
        verze.cislaProduktu[2 * i] = HIWORD(slova[2 + i]);
        verze.cislaProduktu[2 * i + 1] = LOWORD(slova[2 + i]);
    }
    if (VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", &kde, &delka) == 0 || delka < 4) {
        return verze;
    }
    const auto* preklad = static_cast<const WORD*>(kde);
    wchar_t blok[64];
    swprintf(blok, 64, L"\\StringFileInfo\\%04x%04x\\", preklad[0], preklad[1]);
    for (const wchar_t* klic : {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName",
                                L"LegalCopyright", L"OriginalFilename", L"ProductName", L"ProductVersion"}) {
        if (VerQueryValueW(data.data(), (std::wstring(blok) + klic).c_str(), &kde, &delka) != 0 &&
            delka > 0) {
            verze.texty[klic] = static_cast<const wchar_t*>(kde);
        }
    }
    return verze;
}
