/*
 * Carries out the file layer's operations with wide Win32 calls and turns their failures into a
 * reason in `chyba`. Handles travel as std::intptr_t and are cast back for each call; nothing is
 * remembered between calls. An opened handle is refused unless it is a plain disk file, and only
 * after that check is a file to be written anew emptied. A temporary is created under a random
 * name and shared with nobody, so it has to be closed before prejmenuj can move it, and jeOpusteny
 * uses the same lack of sharing to learn whether its writer is gone.
 */
#include "SouborSystemu.h"

#include <windows.h>

#include <cstdlib>
#include <string>

namespace fs = std::filesystem;

namespace systemu {

namespace {

// A temporary unchanged for this long is no write under way: one takes milliseconds.
constexpr ULONGLONG kStariOpustenehoSekund = 60;
// Random names tried before a new temporary gives up; only a name already taken leads to another
// try.
constexpr int kPokusuNazvu = 4;
// The lock is one byte far beyond any end of the file: Windows locks keep others from the bytes
// they cover, and this one keeps nobody from reading the file.
constexpr DWORD kZamekDole = 0xFFFFFFFEu;
// The two halves make offset 0x7FFFFFFFFFFFFFFE. The top bit stays clear, so the offset and the
// end of the one-byte range still fit a signed 64-bit number.
constexpr DWORD kZamekNahore = 0x7FFFFFFFu;

// Always returns false, so that callers can write "call || selhalo(...)". GetLastError is then
// read only after the call has failed, before another call can overwrite it.
bool selhalo(sChybaSouboru& chyba, DWORD kod)
{
    chyba.duvod = vratDuvodKodu(kod);
    chyba.kod = kod;
    return false;
}

HANDLE vratHandle(std::intptr_t rukojet)
{
    return reinterpret_cast<HANDLE>(rukojet);
}

// FILE_FLAG_OPEN_REPARSE_POINT opens a link itself, which is then refused, never its target.
DuvodChyby vratDruhOtevreneho(HANDLE h)
{
    // The handle's type comes first because the file information below exists only for disk files.
    // The result `zadna` stands for a regular file, the one kind otevri accepts.
    const DWORD typ = GetFileType(h);
    if (typ == FILE_TYPE_PIPE) {
        return DuvodChyby::roura;
    }
    if (typ == FILE_TYPE_CHAR) {
        return DuvodChyby::zarizeni;
    }
    BY_HANDLE_FILE_INFORMATION info;
    // A file that cannot be examined counts as not regular, so it is refused rather than used
    // unchecked.
    if (typ != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info)) {
        return DuvodChyby::neobycejny;
    }
    // Tested before the directory bit: a junction carries both attributes and is to be told as a
    // link.
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return DuvodChyby::odkaz;
    }
    return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? DuvodChyby::adresar : DuvodChyby::zadna;
}

// Sharing depends on the mode: readers and appenders let others read, write and delete meanwhile,
// while a file being rewritten lets others only read, so a second writer fails with a sharing
// violation.
HANDLE otevriPodleRezimu(const fs::path& cesta, RezimOtevreni rezim)
{
    const DWORD priznaky = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;
    switch (rezim) {
    case RezimOtevreni::cteni:
        return CreateFileW(cesta.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           priznaky, nullptr);
    case RezimOtevreni::pripojovani:
        // FILE_APPEND_DATA without FILE_WRITE_DATA: every write lands at the end as one piece.
        return CreateFileW(
            cesta.c_str(), FILE_APPEND_DATA | FILE_READ_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS, priznaky, nullptr);
    case RezimOtevreni::prepsani:
        // OPEN_ALWAYS keeps the old contents, unlike CREATE_ALWAYS; otevri empties the file once
        // it knows what it has opened.
        return CreateFileW(cesta.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                           priznaky, nullptr);
    }
    return INVALID_HANDLE_VALUE;
}

// Locking and unlocking both take the range from here, since Windows releases a lock only when
// given exactly the range that was locked.
OVERLAPPED vratMistoZamku()
{
    OVERLAPPED misto{};
    misto.Offset = kZamekDole;
    misto.OffsetHigh = kZamekNahore;
    return misto;
}

// A FILETIME counts steps of 100 nanoseconds, ten million to a second; the fraction is dropped, so
// 25,000,000 steps give 2. The halves are copied one by one because a FILETIME need not be aligned
// as a 64-bit number.
ULONGLONG vratSekundy(const FILETIME& cas)
{
    ULARGE_INTEGER cislo;
    cislo.LowPart = cas.dwLowDateTime;
    cislo.HighPart = cas.dwHighDateTime;
    return cislo.QuadPart / 10000000ULL;
}

} // namespace

bool otevri(const fs::path& cesta, RezimOtevreni rezim, std::intptr_t& rukojet, sChybaSouboru& chyba)
{
    HANDLE h = otevriPodleRezimu(cesta, rezim);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD kod = GetLastError();
        // A missing name has no kind to look up. For other codes the kind takes precedence, so
        // that an ERROR_ACCESS_DENIED caused by what the name is does not read as a lack of
        // rights; the system's code is kept beside it.
        const DuvodChyby druh = kod == ERROR_FILE_NOT_FOUND || kod == ERROR_PATH_NOT_FOUND
                                    ? DuvodChyby::zadna
                                    : vratDruhNeobycejneho(cesta);
        if (druh != DuvodChyby::zadna) {
            chyba.duvod = druh;
            chyba.kod = kod;
            return false;
        }
        return selhalo(chyba, kod);
    }
    const DuvodChyby druh = vratDruhOtevreneho(h);
    if (druh != DuvodChyby::zadna) {
        CloseHandle(h);
        chyba.duvod = druh;
        return false;
    }
    // A fresh handle stands at position 0, so setting the end there cuts the file to nothing.
    // Doing it before the kind check would touch something that is about to be refused.
    if (rezim == RezimOtevreni::prepsani && !SetEndOfFile(h)) {
        // Saved before CloseHandle, which may change the last error.
        const DWORD kod = GetLastError();
        CloseHandle(h);
        return selhalo(chyba, kod);
    }
    // Set only on success; after a failure the caller's value is untouched and there is nothing to
    // close.
    rukojet = reinterpret_cast<std::intptr_t>(h);
    return true;
}

bool zavri(std::intptr_t rukojet, sChybaSouboru& chyba)
{
    return CloseHandle(vratHandle(rukojet)) != 0 || selhalo(chyba, GetLastError());
}

bool cti(std::intptr_t rukojet, char* kam, std::size_t kolik, std::size_t& precteno, sChybaSouboru& chyba)
{
    DWORD n = 0;
    // ReadFile counts in a 32-bit DWORD, so one call asks for at most 1 GiB. A request for 3 GiB
    // returns 1 GiB or less, and the caller has to ask again for the rest.
    const DWORD najednou = kolik > (1U << 30) ? (1U << 30) : static_cast<DWORD>(kolik);
    if (!ReadFile(vratHandle(rukojet), kam, najednou, &n, nullptr)) {
        const DWORD kod = GetLastError();
        // Both codes mean that no more data will come: the end is reported as success with
        // `precteno` 0, as read does on POSIX.
        if (kod != ERROR_HANDLE_EOF && kod != ERROR_BROKEN_PIPE) {
            return selhalo(chyba, kod);
        }
    }
    precteno = n;
    return true;
}

bool ctiNa(std::intptr_t rukojet, std::uint64_t kde, char* kam, std::size_t kolik, std::size_t& precteno,
           sChybaSouboru& chyba)
{
    OVERLAPPED misto{};
    // The 64-bit position is split into two halves: 0x100000005 becomes Offset 5 and OffsetHigh 1.
    misto.Offset = static_cast<DWORD>(kde & 0xFFFFFFFFULL);
    misto.OffsetHigh = static_cast<DWORD>(kde >> 32);
    DWORD n = 0;
    const DWORD najednou = kolik > (1U << 30) ? (1U << 30) : static_cast<DWORD>(kolik);
    if (!ReadFile(vratHandle(rukojet), kam, najednou, &n, &misto)) {
        const DWORD kod = GetLastError();
        // A positioned read at or past the end fails with this code instead of returning no bytes,
        // so it is turned into success with 0.
        if (kod != ERROR_HANDLE_EOF) {
            return selhalo(chyba, kod);
        }
    }
    precteno = n;
    return true;
}

bool zapis(std::intptr_t rukojet, const char* data, std::size_t kolik, std::size_t& zapsano,
           sChybaSouboru& chyba)
{
    DWORD n = 0;
    // The same 1 GiB limit as for reading: `zapsano` can be less than `kolik` on success, and the
    // caller continues from there.
    const DWORD najednou = kolik > (1U << 30) ? (1U << 30) : static_cast<DWORD>(kolik);
    if (!WriteFile(vratHandle(rukojet), data, najednou, &n, nullptr)) {
        return selhalo(chyba, GetLastError());
    }
    zapsano = n;
    return true;
}

bool velikost(std::intptr_t rukojet, std::uint64_t& bajtu, sChybaSouboru& chyba)
{
    LARGE_INTEGER cislo;
    if (!GetFileSizeEx(vratHandle(rukojet), &cislo)) {
        return selhalo(chyba, GetLastError());
    }
    bajtu = static_cast<std::uint64_t>(cislo.QuadPart);
    return true;
}

bool zkrat(std::intptr_t rukojet, std::uint64_t delka, sChybaSouboru& chyba)
{
    LARGE_INTEGER kde;
    kde.QuadPart = static_cast<LONGLONG>(delka);
    // Windows cuts a file at the handle's position, so the position has to move first. It stays at
    // `delka`, where the next plain write through a handle not opened for appending begins.
    if (!SetFilePointerEx(vratHandle(rukojet), kde, nullptr, FILE_BEGIN) ||
        !SetEndOfFile(vratHandle(rukojet))) {
        return selhalo(chyba, GetLastError());
    }
    return true;
}

bool synchronizuj(std::intptr_t rukojet, sChybaSouboru& chyba)
{
    if (FlushFileBuffers(vratHandle(rukojet))) {
        return true;
    }
    const DWORD kod = GetLastError();
    // A device that knows no flush answers ERROR_INVALID_FUNCTION; the bytes then count as
    // written, and other failures are reported.
    return kod == ERROR_INVALID_FUNCTION || selhalo(chyba, kod);
}

bool zkusZamknout(std::intptr_t rukojet, sChybaSouboru& chyba)
{
    OVERLAPPED misto = vratMistoZamku();
    // One byte is locked, a length of 1 in the low half and 0 in the high.
    // LOCKFILE_FAIL_IMMEDIATELY makes the call return at once instead of waiting for the holder.
    if (LockFileEx(vratHandle(rukojet), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                   &misto)) {
        return true;
    }
    const DWORD kod = GetLastError();
    // Either code means that the lock is held elsewhere, which callers must be able to tell from a
    // file system that cannot lock.
    if (kod == ERROR_LOCK_VIOLATION || kod == ERROR_IO_PENDING) {
        chyba.duvod = DuvodChyby::pouzivaJinyProgram;
        chyba.kod = kod;
        return false;
    }
    return selhalo(chyba, kod);
}

void odemkni(std::intptr_t rukojet)
{
    OVERLAPPED misto = vratMistoZamku();
    UnlockFileEx(vratHandle(rukojet), 0, 1, 0, &misto);
}

bool vytvorSlozku(const fs::path& slozka, bool& chybiRodic, sChybaSouboru& chyba)
{
    if (CreateDirectoryW(slozka.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) {
        return true;
    }
    const DWORD kod = GetLastError();
    // Tells the caller that the folder above has to be made first; it is written only on failure.
    chybiRodic = kod == ERROR_PATH_NOT_FOUND;
    return selhalo(chyba, kod);
}

bool prejmenuj(const fs::path& z, const fs::path& na, bool nahradit, bool& jinyDisk, sChybaSouboru& chyba)
{
    // Without MOVEFILE_REPLACE_EXISTING a file at `na` stays and the move fails; a move to
    // another disk is a copy the system makes itself.
    jinyDisk = false;
    // A replacing move may not fall back to a copy, so between disks it fails with
    // ERROR_NOT_SAME_DEVICE and sets `jinyDisk`. MOVEFILE_WRITE_THROUGH holds the return back
    // until the move has reached the disk.
    const DWORD priznaky =
        MOVEFILE_WRITE_THROUGH | (nahradit ? MOVEFILE_REPLACE_EXISTING : MOVEFILE_COPY_ALLOWED);
    if (MoveFileExW(z.c_str(), na.c_str(), priznaky)) {
        return true;
    }
    const DWORD kod = GetLastError();
    jinyDisk = kod == ERROR_NOT_SAME_DEVICE;
    return selhalo(chyba, kod);
}

// DeleteFileW removes a symbolic link itself, not its target, and fails on a directory.
bool smaz(const fs::path& cesta, sChybaSouboru& chyba)
{
    return DeleteFileW(cesta.c_str()) != 0 || selhalo(chyba, GetLastError());
}

// Does nothing here: prejmenuj already asks for a write-through move.
void synchronizujSlozku(const fs::path&) {}

bool vytvorDocasny(const fs::path& slozka, const std::string& nazev, std::intptr_t& rukojet,
                   fs::path& docasny, bool& bezJmena, sChybaSouboru& chyba)
{
    // Shared with nobody while it is written: no other process, the cleaner of abandoned
    // temporaries included, opens or deletes it meanwhile.
    bezJmena = false;
    // Starts as a collision so that the loop is entered; any other code ends it, because a new
    // name would not help. If all the tries collide, this code is also the one reported.
    DWORD kod = ERROR_FILE_EXISTS;
    for (int pokus = 0; pokus < kPokusuNazvu && kod == ERROR_FILE_EXISTS; ++pokus) {
        docasny = slozka / fs::u8path(nazev + ".tmp-" + vratNahodnouPriponu());
        // CREATE_NEW fails on an existing name, so a file already there is never opened or
        // overwritten. The 0 is the share mode that jeOpusteny relies on.
        HANDLE h = CreateFileW(docasny.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                               nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            rukojet = reinterpret_cast<std::intptr_t>(h);
            return true;
        }
        kod = GetLastError();
    }
    // No file was made, so the caller must not be left with a name that may belong to another one.
    docasny.clear();
    return selhalo(chyba, kod);
}

// vytvorDocasny above gives the file its name at once and always sets `bezJmena` to false, so
// there is nothing left to name.
bool pojmenujDocasny(std::intptr_t, const fs::path&, bool, sChybaSouboru&)
{
    return true;
}

bool jeOpusteny(const fs::path& cesta)
{
    WIN32_FILE_ATTRIBUTE_DATA info;
    if (!GetFileAttributesExW(cesta.c_str(), GetFileExInfoStandard, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
        return false;
    }
    FILETIME ted;
    GetSystemTimeAsFileTime(&ted);
    // The age is added to the write time, not subtracted from now, because the numbers are
    // unsigned: a file stamped in the future, say 130 against a present of 100, would wrap to a
    // huge age. Here 100 < 190 keeps it.
    if (vratSekundy(ted) < vratSekundy(info.ftLastWriteTime) + kStariOpustenehoSekund) {
        return false;
    }
    // Its writer shares it with nobody: an open that shares nothing works only once it is gone.
    HANDLE h =
        CreateFileW(cesta.c_str(), DELETE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(h);
    return true;
}

bool jeTentyz(std::intptr_t rukojet, const fs::path& cesta)
{
    // Asks only for attributes and shares everything, so the check neither needs the right to read
    // the data nor disturbs other users of the file. A link is opened itself and thus differs from
    // its target.
    HANDLE jiny = CreateFileW(cesta.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (jiny == INVALID_HANDLE_VALUE) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION a;
    BY_HANDLE_FILE_INFORMATION b;
    // Volume serial number and file index together identify a file. An index is sure to be unique
    // only while the file is open, so `jiny` is closed after the comparison.
    const bool stejny = GetFileInformationByHandle(vratHandle(rukojet), &a) &&
                        GetFileInformationByHandle(jiny, &b) &&
                        a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
                        a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
    CloseHandle(jiny);
    return stejny;
}

// `nazev` is widened character by character, which is right for ASCII names only, and it must not
// be null. An unset variable gives an empty path.
fs::path vratPromennou(const char* nazev)
{
    // The wide variable: the narrow one has the ANSI code page's bytes, which name another
    // folder (or none) when the user's name has a letter outside that code page.
    const std::wstring siroky(nazev, nazev + std::char_traits<char>::length(nazev));
    const wchar_t* hodnota = _wgetenv(siroky.c_str());
    return hodnota != nullptr ? fs::path(hodnota) : fs::path();
}

fs::path vratDomovUctu()
{
    return fs::path();
}

// Folds many system codes into the few reasons the layer reports. A code without a case becomes
// `jiny`; selhalo keeps the raw number in `chyba.kod`, so it is not lost.
DuvodChyby vratDuvodKodu(unsigned long kod)
{
    switch (kod) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return DuvodChyby::neexistuje;
    case ERROR_DIRECTORY:
        return DuvodChyby::vCesteSoubor;
    case ERROR_ACCESS_DENIED:
        return DuvodChyby::pravo;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return DuvodChyby::plnyDisk;
    case ERROR_WRITE_PROTECT:
        return DuvodChyby::jenProCteni;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return DuvodChyby::pouzivaJinyProgram;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
        return DuvodChyby::existuje;
    case ERROR_FILENAME_EXCED_RANGE:
        return DuvodChyby::dlouhyNazev;
    case ERROR_FILE_TOO_LARGE:
        return DuvodChyby::prilisVelky;
    case ERROR_CRC:
    case ERROR_IO_DEVICE:
        return DuvodChyby::vstupVystup;
    case ERROR_TOO_MANY_OPEN_FILES:
        return DuvodChyby::mocOtevrenych;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return DuvodChyby::pamet;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
        return DuvodChyby::nepodporovano;
    case ERROR_CANT_RESOLVE_FILENAME:
        return DuvodChyby::odkaz;
    default:
        break;
    }
    return DuvodChyby::jiny;
}

} // namespace systemu
