#include "platforma/SouboryPlatformy.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>

#include <sys/stat.h>
#if defined(_WIN32)
#include <direct.h>
#include <windows.h>
#else
#include <fcntl.h>
#endif

namespace fs = std::filesystem;

namespace {

// Recursive: a guarded write may call another. The interrupt path takes it and never gives it back.
std::recursive_mutex& zamekZapisu()
{
    static std::recursive_mutex zamek;
    return zamek;
}

#if defined(_WIN32)

// True when the folder is there now; else the reasons in `chyba`, and `chybiRodic` when the
// folder above it is missing.
bool vytvorJednu(const fs::path& slozka, sChybaSlozky& chyba, bool& chybiRodic)
{
    if (_wmkdir(slozka.c_str()) == 0 || errno == EEXIST) {
        return true;
    }
    // _doserrno: the system's own code that the C library's number was made from.
    chyba = {slozka, errno, _doserrno};
    chybiRodic = chyba.kod == ERROR_PATH_NOT_FOUND;
    return false;
}

#else

// As above; 0700: what the game keeps is the player's own.
bool vytvorJednu(const fs::path& slozka, sChybaSlozky& chyba, bool& chybiRodic)
{
    if (mkdir(slozka.c_str(), 0700) == 0 || errno == EEXIST) {
        return true;
    }
    chyba = {slozka, errno, static_cast<unsigned long>(errno)};
    chybiRodic = chyba.cislo == ENOENT;
    return false;
}

#endif

} // namespace

std::string vratDuvodSystemu(int cislo)
{
    return cislo != 0 ? std::strerror(cislo) : "neznama chyba";
}

std::string vratDuvodCesky(int cislo)
{
    switch (cislo) {
    case ENOENT:
        return "slozka neexistuje";
    case EACCES:
    case EPERM:
        return "chybi pravo zapisu";
    case ENOSPC:
        return "na disku neni misto";
    default:
        return "chyba systemu " + std::to_string(cislo);
    }
}

std::string cimNeniObycejny(const fs::path& cesta)
{
    std::error_code chyba;
    switch (fs::symlink_status(cesta, chyba).type()) {
    case fs::file_type::not_found:
    case fs::file_type::regular:
    case fs::file_type::none:
        return "";
    case fs::file_type::symlink:
        return "je to symbolicky odkaz";
    case fs::file_type::directory:
        return "je to adresar";
    case fs::file_type::fifo:
        return "je to pojmenovana roura";
    case fs::file_type::character:
    case fs::file_type::block:
        return "je to zarizeni";
    default:
        break;
    }
    return "neni to obycejny soubor";
}

ChranenyZapis::ChranenyZapis()
{
    zamekZapisu().lock();
}

ChranenyZapis::~ChranenyZapis()
{
    zamekZapisu().unlock();
}

void zastavZapisy()
{
    zamekZapisu().lock();
}

bool vytvorSlozky(const fs::path& slozka, sChybaSlozky& chyba)
{
    bool chybiRodic = false;
    if (vytvorJednu(slozka, chyba, chybiRodic)) {
        return true;
    }
    const fs::path rodic = slozka.parent_path();
    if (!chybiRodic || rodic.empty() || rodic == slozka) {
        return false;
    }
    return vytvorSlozky(rodic, chyba) && vytvorJednu(slozka, chyba, chybiRodic);
}

#if defined(_WIN32)

bool jeObycejnySoubor(int fd, long long& velikost)
{
    struct _stat64 stav {};
    if (_fstat64(fd, &stav) != 0) {
        return false;
    }
    if ((stav.st_mode & _S_IFMT) != _S_IFREG) {
        errno = EINVAL;
        return false;
    }
    velikost = stav.st_size;
    return true;
}

#else

bool jeObycejnySoubor(int fd, long long& velikost)
{
    struct stat stav {};
    if (fstat(fd, &stav) != 0) {
        return false;
    }
    if (!S_ISREG(stav.st_mode)) {
        errno = EINVAL;
        return false;
    }
    velikost = static_cast<long long>(stav.st_size);
    const int priznaky = fcntl(fd, F_GETFL);
    return priznaky >= 0 && fcntl(fd, F_SETFL, priznaky & ~O_NONBLOCK) == 0;
}

// O_NOFOLLOW: a link in the file's place is refused, not followed. O_NONBLOCK: a named pipe there
// never blocks the open; the caller refuses it as soon as jeObycejnySoubor shows what it is.
int otevriBezOdkazu(const fs::path& cesta, int priznaky, unsigned prava)
{
    int fd;
    do {
        fd = open(cesta.c_str(), priznaky | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, prava);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

#endif
