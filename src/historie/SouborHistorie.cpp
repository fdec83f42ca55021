#include "historie/SouborHistorie.h"

#include "platforma/SouboryPlatformy.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

const char* const kNazevSouboru = "historie.tsv";
const char* const kNazevSlozky = "tarvino";
// Another game holds the lock only for one write: after this many tries of 10 ms the record
// is appended without it, which only a file still without its header could notice.
const int kPokusuZamku = 200;

std::string vratText(const fs::path& cesta)
{
    return cesta.u8string();
}

// The text of the record to append: with the header when the file is still empty, after a line
// end when its last line was left without one (a write cut short, an editor), so that every
// record stands on a line of its own.
std::string vratTextZapisu(const std::string& radek, long long velikost, char posledniZnak)
{
    if (velikost == 0) {
        return vratHlavickuHistorie() + radek;
    }
    return posledniZnak == '\n' ? radek : "\n" + radek;
}

// A write that took only part of the record: the system tells no reason for the rest.
std::string vratNeuplnyZapis(std::size_t zapsano, std::size_t delka)
{
    return "zapsalo se jen " + std::to_string(zapsano) + " z " + std::to_string(delka) +
           " bajtu (plny disk nebo omezena velikost souboru)";
}

void prectiRadky(const std::string& obsah, sNactenaHistorie& historie)
{
    std::size_t od = 0;
    std::size_t cislo = 0;
    while (od < obsah.size()) {
        std::size_t konec = obsah.find('\n', od);
        if (konec == std::string::npos) {
            konec = obsah.size();
        }
        ++cislo;
        sZaznamHry zaznam;
        switch (prectiRadekHistorie(obsah.substr(od, konec - od), zaznam)) {
        case DruhRadkuHistorie::zaznam:
            if (zaznam.verze > kVerzeHistorie) {
                ++historie.novejsich;
                historie.nejnovejsiVerze = std::max(historie.nejnovejsiVerze, zaznam.verze);
            }
            historie.zaznamy.push_back(zaznam);
            break;
        case DruhRadkuHistorie::poskozeny:
            historie.poskozene.push_back(cislo);
            break;
        case DruhRadkuHistorie::hlavicka:
        case DruhRadkuHistorie::prazdny:
            break;
        }
        od = konec + 1;
    }
}

#if defined(_WIN32)

std::string duvodChyby(DWORD kod)
{
    switch (kod) {
    case ERROR_ACCESS_DENIED:
        return "pristup odepren";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "disk je plny";
    case ERROR_WRITE_PROTECT:
        return "disk je chraneny proti zapisu";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "soubor pouziva jiny program";
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
        return "cesta neexistuje";
    default:
        break;
    }
    return "chyba systemu Windows " + std::to_string(kod);
}

// A folder the record's folder needs: the system's own reason, as for the file.
std::string duvodSlozky(const sChybaSlozky& chyba)
{
    return duvodChyby(static_cast<DWORD>(chyba.kod));
}

bool najdiDatovouSlozku(fs::path& slozka, std::string& chyba)
{
    const wchar_t* data = _wgetenv(L"LOCALAPPDATA");
    if (data != nullptr && *data != L'\0') {
        slozka = fs::path(data);
        return true;
    }
    const wchar_t* profil = _wgetenv(L"USERPROFILE");
    if (profil != nullptr && *profil != L'\0') {
        slozka = fs::path(profil) / "AppData" / "Local";
        return true;
    }
    chyba = "neni nastavena promenna LOCALAPPDATA ani USERPROFILE";
    return false;
}

// Closes the handle however the write ends.
class Soubor {
public:
    explicit Soubor(HANDLE h) : m_h(h) {}
    ~Soubor()
    {
        if (platny()) {
            CloseHandle(m_h);
        }
    }
    Soubor(const Soubor&) = delete;
    Soubor& operator=(const Soubor&) = delete;
    bool platny() const { return m_h != INVALID_HANDLE_VALUE; }
    HANDLE h() const { return m_h; }

private:
    HANDLE m_h;
};

// FILE_FLAG_OPEN_REPARSE_POINT opens a link itself, which is then refused, never its target.
bool jeObycejny(HANDLE h)
{
    BY_HANDLE_FILE_INFORMATION info;
    return GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) &&
           (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
}

std::string duvodOtevreni(const fs::path& cesta, DWORD kod)
{
    const std::string duvod = cimNeniObycejny(cesta);
    return duvod.empty() ? duvodChyby(kod) : duvod;
}

// A lock on one byte far beyond any end of the file: Windows locks keep others from the bytes they
// cover, and this one guards the header's test without keeping anybody from reading the record.
bool zamkni(HANDLE h, OVERLAPPED& misto)
{
    misto = OVERLAPPED();
    misto.Offset = 0xFFFFFFFEu;
    misto.OffsetHigh = 0x7FFFFFFFu;
    for (int pokus = 0; pokus < kPokusuZamku; ++pokus) {
        if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &misto)) {
            return true;
        }
        if (GetLastError() != ERROR_LOCK_VIOLATION && GetLastError() != ERROR_IO_PENDING) {
            return false;
        }
        Sleep(10);
    }
    return false;
}

char vratPosledniZnak(HANDLE h, long long velikost)
{
    OVERLAPPED misto = OVERLAPPED();
    const unsigned long long kde = static_cast<unsigned long long>(velikost - 1);
    misto.Offset = static_cast<DWORD>(kde & 0xFFFFFFFFu);
    misto.OffsetHigh = static_cast<DWORD>(kde >> 32);
    char znak = '\n';
    DWORD precteno = 0;
    if (!ReadFile(h, &znak, 1, &precteno, &misto) || precteno != 1) {
        return '\n';
    }
    return znak;
}

// FILE_APPEND_DATA without FILE_WRITE_DATA: every write lands at the end of the file as one piece.
bool pripoj(const fs::path& cesta, const std::string& radek, std::string& duvod)
{
    Soubor soubor(CreateFileW(cesta.c_str(), FILE_APPEND_DATA | FILE_READ_DATA | FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!soubor.platny()) {
        duvod = duvodOtevreni(cesta, GetLastError());
        return false;
    }
    if (!jeObycejny(soubor.h())) {
        duvod = cimNeniObycejny(cesta);
        duvod = duvod.empty() ? "neni to obycejny soubor" : duvod;
        return false;
    }
    OVERLAPPED zamek;
    const bool zamceno = zamkni(soubor.h(), zamek);
    LARGE_INTEGER velikost;
    if (!GetFileSizeEx(soubor.h(), &velikost)) {
        duvod = duvodChyby(GetLastError());
        return false;
    }
    const long long bajtu = velikost.QuadPart;
    const std::string text =
        vratTextZapisu(radek, bajtu, bajtu > 0 ? vratPosledniZnak(soubor.h(), bajtu) : '\n');
    DWORD zapsano = 0;
    const bool zapis =
        WriteFile(soubor.h(), text.data(), static_cast<DWORD>(text.size()), &zapsano, nullptr) != 0;
    const DWORD kod = GetLastError();
    FlushFileBuffers(soubor.h());
    if (zamceno) {
        UnlockFileEx(soubor.h(), 0, 1, 0, &zamek);
    }
    if (!zapis || zapsano != text.size()) {
        duvod = zapis ? vratNeuplnyZapis(zapsano, text.size()) : duvodChyby(kod);
        return false;
    }
    return true;
}

bool precti(const fs::path& cesta, bool& existuje, std::string& obsah, std::string& duvod)
{
    Soubor soubor(CreateFileW(cesta.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!soubor.platny()) {
        const DWORD kod = GetLastError();
        existuje = kod != ERROR_FILE_NOT_FOUND && kod != ERROR_PATH_NOT_FOUND;
        duvod = existuje ? duvodOtevreni(cesta, kod) : "";
        return !existuje;
    }
    existuje = true;
    if (!jeObycejny(soubor.h())) {
        duvod = cimNeniObycejny(cesta);
        duvod = duvod.empty() ? "neni to obycejny soubor" : duvod;
        return false;
    }
    char blok[65536];
    for (;;) {
        DWORD precteno = 0;
        if (!ReadFile(soubor.h(), blok, sizeof blok, &precteno, nullptr)) {
            duvod = duvodChyby(GetLastError());
            return false;
        }
        if (precteno == 0) {
            return true;
        }
        obsah.append(blok, precteno);
    }
}

#else

// A folder the record's folder needs: the C library's reason, as for the file.
std::string duvodSlozky(const sChybaSlozky& chyba)
{
    return vratDuvodSystemu(chyba.cislo);
}

// The XDG rule: a path that is not absolute counts as not set.
bool najdiDatovouSlozku(fs::path& slozka, std::string& chyba)
{
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') {
        slozka = fs::path(data);
        return true;
    }
    const char* domov = std::getenv("HOME");
    if (domov == nullptr || domov[0] != '/') {
        const passwd* uzivatel = getpwuid(getuid());
        domov = uzivatel != nullptr ? uzivatel->pw_dir : nullptr;
    }
    if (domov == nullptr || domov[0] != '/') {
        chyba = "neni znam domovsky adresar (HOME) ani XDG_DATA_HOME";
        return false;
    }
    slozka = fs::path(domov) / ".local" / "share";
    return true;
}

// Closes the descriptor however the write ends.
class Soubor {
public:
    explicit Soubor(int fd) : m_fd(fd) {}
    ~Soubor()
    {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    Soubor(const Soubor&) = delete;
    Soubor& operator=(const Soubor&) = delete;
    int fd() const { return m_fd; }
    /// Closes it now; the errno of a failed close, 0 when it went well.
    int zavri()
    {
        const int fd = m_fd;
        m_fd = -1;
        return close(fd) == 0 || errno == EINTR ? 0 : errno;
    }

private:
    int m_fd;
};

std::string duvodOtevreni(const fs::path& cesta, int kod)
{
    const std::string duvod = cimNeniObycejny(cesta);
    return duvod.empty() ? vratDuvodSystemu(kod) : duvod;
}

// A lock of the whole file while the size is tested and the record written, so that of two
// first games only one writes the header. Released when the descriptor closes.
bool zamkni(int fd)
{
    struct flock zamek = {};
    zamek.l_type = F_WRLCK;
    zamek.l_whence = SEEK_SET;
    for (int pokus = 0; pokus < kPokusuZamku; ++pokus) {
        if (fcntl(fd, F_SETLK, &zamek) == 0) {
            return true;
        }
        if (errno != EACCES && errno != EAGAIN && errno != EINTR) {
            return false;
        }
        poll(nullptr, 0, 10);
    }
    return false;
}

char vratPosledniZnak(int fd, long long velikost)
{
    char znak = '\n';
    ssize_t precteno;
    do {
        precteno = pread(fd, &znak, 1, static_cast<off_t>(velikost - 1));
    } while (precteno < 0 && errno == EINTR);
    return precteno == 1 ? znak : '\n';
}

// One write: O_APPEND puts it at the end as one piece, whoever else appends at the same time.
bool zapisJednou(int fd, const std::string& text, std::string& duvod)
{
    ssize_t zapsano;
    do {
        zapsano = write(fd, text.data(), text.size());
    } while (zapsano < 0 && errno == EINTR);
    if (zapsano < 0) {
        duvod = vratDuvodSystemu(errno);
        return false;
    }
    if (static_cast<std::size_t>(zapsano) != text.size()) {
        duvod = vratNeuplnyZapis(static_cast<std::size_t>(zapsano), text.size());
        return false;
    }
    // A file system that cannot sync takes the record as written; any other failure is told.
    if (fsync(fd) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP) {
        duvod = vratDuvodSystemu(errno);
        return false;
    }
    return true;
}

bool pripoj(const fs::path& cesta, const std::string& radek, std::string& duvod)
{
    Soubor soubor(otevriBezOdkazu(cesta, O_RDWR | O_APPEND | O_CREAT, 0600));
    if (soubor.fd() < 0) {
        duvod = duvodOtevreni(cesta, errno);
        return false;
    }
    long long velikost = 0;
    if (!jeObycejnySoubor(soubor.fd(), velikost)) {
        duvod = duvodOtevreni(cesta, EINVAL);
        duvod = duvod.empty() ? "neni to obycejny soubor" : duvod;
        return false;
    }
    // Without the lock (none on this file system, or held too long) the record goes in all the same.
    zamkni(soubor.fd());
    if (!jeObycejnySoubor(soubor.fd(), velikost)) {
        duvod = vratDuvodSystemu(errno);
        return false;
    }
    const char posledni = velikost > 0 ? vratPosledniZnak(soubor.fd(), velikost) : '\n';
    if (!zapisJednou(soubor.fd(), vratTextZapisu(radek, velikost, posledni), duvod)) {
        return false;
    }
    const int kod = soubor.zavri();
    if (kod != 0) {
        duvod = vratDuvodSystemu(kod);
        return false;
    }
    return true;
}

bool precti(const fs::path& cesta, bool& existuje, std::string& obsah, std::string& duvod)
{
    Soubor soubor(otevriBezOdkazu(cesta, O_RDONLY, 0600));
    if (soubor.fd() < 0) {
        existuje = errno != ENOENT;
        duvod = existuje ? duvodOtevreni(cesta, errno) : "";
        return !existuje;
    }
    existuje = true;
    long long velikost = 0;
    if (!jeObycejnySoubor(soubor.fd(), velikost)) {
        duvod = duvodOtevreni(cesta, EINVAL);
        duvod = duvod.empty() ? "neni to obycejny soubor" : duvod;
        return false;
    }
    char blok[65536];
    for (;;) {
        const ssize_t precteno = read(soubor.fd(), blok, sizeof blok);
        if (precteno < 0 && errno == EINTR) {
            continue;
        }
        if (precteno < 0) {
            duvod = vratDuvodSystemu(errno);
            return false;
        }
        if (precteno == 0) {
            return true;
        }
        obsah.append(blok, static_cast<std::size_t>(precteno));
    }
}

#endif

} // namespace

SouborHistorie::SouborHistorie(const fs::path& slozka) : m_slozka(slozka), m_cesta(slozka / kNazevSouboru) {}

bool SouborHistorie::najdiSlozku(fs::path& slozka, std::string& chyba)
{
    fs::path data;
    if (!najdiDatovouSlozku(data, chyba)) {
        return false;
    }
    slozka = data / kNazevSlozky;
    return true;
}

const fs::path& SouborHistorie::vratCestu() const
{
    return m_cesta;
}

std::string SouborHistorie::vratNazev() const
{
    return vratText(m_cesta);
}

bool SouborHistorie::zapis(const sZaznamHry& zaznam, std::string& chyba) const
{
    const std::string uvod = "Hru nelze zapsat do historie " + vratNazev() + ": ";
    sChybaSlozky slozka;
    if (!vytvorSlozky(m_slozka, slozka)) {
        chyba = uvod + "slozku " + vratText(slozka.slozka) + " nelze vytvorit: " + duvodSlozky(slozka);
        return false;
    }
    std::string duvod;
    const ChranenyZapis chraneny;
    if (!pripoj(m_cesta, vratRadekHistorie(zaznam), duvod)) {
        chyba = uvod + duvod;
        return false;
    }
    return true;
}

sNactenaHistorie SouborHistorie::nacti() const
{
    sNactenaHistorie historie;
    std::string obsah;
    std::string duvod;
    if (!precti(m_cesta, historie.existuje, obsah, duvod)) {
        historie.chyba = "Historii " + vratNazev() + " nelze precist: " + duvod;
        return historie;
    }
    prectiRadky(obsah, historie);
    return historie;
}

void SouborHistorie::zapisDoUzivatele(const sZaznamHry& zaznam, std::ostream& chyby)
{
    std::filesystem::path slozka;
    std::string chyba;
    if (!najdiSlozku(slozka, chyba)) {
        chyby << "Hru nelze zapsat do historie: " << chyba << std::endl;
        return;
    }
    if (!SouborHistorie(slozka).zapis(zaznam, chyba)) {
        chyby << chyba << std::endl;
    }
}
