#include "SouborSystemu.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace systemu {

namespace {

// A temporary unchanged for this long is no write under way: one takes milliseconds.
constexpr std::time_t kStariOpusteneho = 60;
// Random names tried before a new temporary gives up (a collision of 64 random bits).
constexpr int kPokusuNazvu = 4;

bool selhalo(sChybaSouboru& chyba, int cislo)
{
    const sChybaSouboru podle = vratChybuCisla(chyba.operace, chyba.cesta, cislo);
    chyba.duvod = podle.duvod;
    chyba.kod = podle.kod;
    return false;
}

int vratFd(std::intptr_t rukojet)
{
    return static_cast<int>(rukojet);
}

DuvodChyby vratDruh(mode_t rezim)
{
    if (S_ISDIR(rezim)) {
        return DuvodChyby::adresar;
    }
    if (S_ISFIFO(rezim)) {
        return DuvodChyby::roura;
    }
    if (S_ISCHR(rezim) || S_ISBLK(rezim)) {
        return DuvodChyby::zarizeni;
    }
    if (S_ISLNK(rezim)) {
        return DuvodChyby::odkaz;
    }
    return DuvodChyby::neobycejny;
}

int vratPriznaky(RezimOtevreni rezim)
{
    switch (rezim) {
    case RezimOtevreni::cteni:
        return O_RDONLY;
    case RezimOtevreni::pripojovani:
        return O_RDWR | O_APPEND | O_CREAT;
    case RezimOtevreni::prepsani:
        return O_WRONLY | O_CREAT;
    }
    return O_RDONLY;
}

// The open failed: a name that is no regular file says what it is, anything else its errno.
bool selhaloOtevreni(const fs::path& cesta, sChybaSouboru& chyba, int cislo)
{
    const DuvodChyby druh =
        cislo == ENOENT || cislo == EACCES ? DuvodChyby::zadna : vratDruhNeobycejneho(cesta);
    if (druh != DuvodChyby::zadna) {
        chyba.duvod = druh;
        chyba.kod = static_cast<unsigned long>(cislo);
        return false;
    }
    return selhalo(chyba, cislo);
}

// A regular file that blocks on reads and writes again, emptied when it is to be written anew.
bool pripravOtevreny(int fd, RezimOtevreni rezim, sChybaSouboru& chyba)
{
    struct stat stav {};
    if (fstat(fd, &stav) != 0) {
        return selhalo(chyba, errno);
    }
    if (!S_ISREG(stav.st_mode)) {
        chyba.duvod = vratDruh(stav.st_mode);
        return false;
    }
    const int priznaky = fcntl(fd, F_GETFL);
    if (priznaky < 0 || fcntl(fd, F_SETFL, priznaky & ~O_NONBLOCK) != 0) {
        return selhalo(chyba, errno);
    }
    if (rezim == RezimOtevreni::prepsani && ftruncate(fd, 0) != 0) {
        return selhalo(chyba, errno);
    }
    return true;
}

bool zamkniFd(int fd)
{
    int vysledek = 0;
    do {
        vysledek = flock(fd, LOCK_EX | LOCK_NB);
    } while (vysledek != 0 && errno == EINTR);
    return vysledek == 0;
}

#ifdef O_TMPFILE
// A nameless file in `slozka`, given its name only once it is whole: a writer killed before
// that leaves nothing behind. Needs /proc to be named afterwards.
int vytvorBezJmena(const fs::path& slozka)
{
    if (access("/proc/self/fd", X_OK) != 0) {
        return -1;
    }
    return open(slozka.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
}
#endif

} // namespace

bool otevri(const fs::path& cesta, RezimOtevreni rezim, std::intptr_t& rukojet, sChybaSouboru& chyba)
{
    // O_NOFOLLOW: a link in the file's place is refused, not followed. O_NONBLOCK: a named pipe
    // there never blocks the open; it is refused as soon as fstat shows what it is.
    const unsigned prava = rezim == RezimOtevreni::pripojovani ? 0600 : 0666;
    int fd = -1;
    do {
        fd = open(cesta.c_str(), vratPriznaky(rezim) | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, prava);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return selhaloOtevreni(cesta, chyba, errno);
    }
    if (!pripravOtevreny(fd, rezim, chyba)) {
        close(fd);
        return false;
    }
    rukojet = fd;
    return true;
}

bool zavri(std::intptr_t rukojet, sChybaSouboru& chyba)
{
    // After EINTR the descriptor is closed all the same (Linux, POSIX.1-2024).
    return close(vratFd(rukojet)) == 0 || errno == EINTR || selhalo(chyba, errno);
}

bool cti(std::intptr_t rukojet, char* kam, std::size_t kolik, std::size_t& precteno, sChybaSouboru& chyba)
{
    ssize_t n = 0;
    do {
        n = read(vratFd(rukojet), kam, kolik);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        return selhalo(chyba, errno);
    }
    precteno = static_cast<std::size_t>(n);
    return true;
}

bool ctiNa(std::intptr_t rukojet, std::uint64_t kde, char* kam, std::size_t kolik, std::size_t& precteno,
           sChybaSouboru& chyba)
{
    ssize_t n = 0;
    do {
        n = pread(vratFd(rukojet), kam, kolik, static_cast<off_t>(kde));
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        return selhalo(chyba, errno);
    }
    precteno = static_cast<std::size_t>(n);
    return true;
}

bool zapis(std::intptr_t rukojet, const char* data, std::size_t kolik, std::size_t& zapsano,
           sChybaSouboru& chyba)
{
    ssize_t n = 0;
    do {
        n = write(vratFd(rukojet), data, kolik);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        return selhalo(chyba, errno);
    }
    zapsano = static_cast<std::size_t>(n);
    return true;
}

bool velikost(std::intptr_t rukojet, std::uint64_t& bajtu, sChybaSouboru& chyba)
{
    struct stat stav {};
    if (fstat(vratFd(rukojet), &stav) != 0) {
        return selhalo(chyba, errno);
    }
    bajtu = static_cast<std::uint64_t>(stav.st_size);
    return true;
}

bool zkrat(std::intptr_t rukojet, std::uint64_t delka, sChybaSouboru& chyba)
{
    return ftruncate(vratFd(rukojet), static_cast<off_t>(delka)) == 0 || selhalo(chyba, errno);
}

bool synchronizuj(std::intptr_t rukojet, sChybaSouboru& chyba)
{
    // A file system that cannot sync takes the bytes as written; any other failure is told.
    if (fsync(vratFd(rukojet)) == 0 || errno == EINVAL || errno == EROFS || errno == ENOTSUP) {
        return true;
    }
    return selhalo(chyba, errno);
}

bool zkusZamknout(std::intptr_t rukojet, sChybaSouboru& chyba)
{
    // flock, not fcntl: its locks belong to the open file, so that two of one process exclude
    // each other too, and closing another descriptor of the file never drops them.
    if (zamkniFd(vratFd(rukojet))) {
        return true;
    }
    if (errno == EWOULDBLOCK) {
        chyba.duvod = DuvodChyby::pouzivaJinyProgram;
        return false;
    }
    return selhalo(chyba, errno);
}

void odemkni(std::intptr_t rukojet)
{
    flock(vratFd(rukojet), LOCK_UN);
}

bool vytvorSlozku(const fs::path& slozka, bool& chybiRodic, sChybaSouboru& chyba)
{
    // 0700: what the game keeps is the player's own.
    if (mkdir(slozka.c_str(), 0700) == 0 || errno == EEXIST) {
        return true;
    }
    chybiRodic = errno == ENOENT;
    return selhalo(chyba, errno);
}

bool prejmenuj(const fs::path& z, const fs::path& na, bool nahradit, bool& jinyDisk, sChybaSouboru& chyba)
{
    jinyDisk = false;
    if (nahradit) {
        if (rename(z.c_str(), na.c_str()) == 0) {
            return true;
        }
        jinyDisk = errno == EXDEV;
        return selhalo(chyba, errno);
    }
    // A link fails on a name that is there: no file is ever replaced.
    if (link(z.c_str(), na.c_str()) == 0) {
        return unlink(z.c_str()) == 0 || selhalo(chyba, errno);
    }
    jinyDisk = errno == EXDEV;
    if (errno != EPERM && errno != ENOTSUP && errno != EMLINK) {
        return selhalo(chyba, errno);
    }
    // A file system without links: the test and the rename are two steps there.
    struct stat stav {};
    if (lstat(na.c_str(), &stav) == 0) {
        chyba.duvod = DuvodChyby::existuje;
        return false;
    }
    return rename(z.c_str(), na.c_str()) == 0 || selhalo(chyba, errno);
}

bool smaz(const fs::path& cesta, sChybaSouboru& chyba)
{
    // unlink never removes a directory and never follows a link.
    return unlink(cesta.c_str()) == 0 || selhalo(chyba, errno);
}

void synchronizujSlozku(const fs::path& slozka)
{
    const int fd = open(slozka.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

bool vytvorDocasny(const fs::path& slozka, const std::string& nazev, std::intptr_t& rukojet,
                   fs::path& docasny, bool& bezJmena, sChybaSouboru& chyba)
{
    bezJmena = false;
#ifdef O_TMPFILE
    const int nepojmenovany = vytvorBezJmena(slozka);
    if (nepojmenovany >= 0) {
        zamkniFd(nepojmenovany);
        docasny = slozka / (nazev + ".tmp-" + vratNahodnouPriponu());
        rukojet = nepojmenovany;
        bezJmena = true;
        return true;
    }
#endif
    for (int pokus = 0; pokus < kPokusuNazvu; ++pokus) {
        docasny = slozka / (nazev + ".tmp-" + vratNahodnouPriponu());
        const int fd = open(docasny.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            zamkniFd(fd);
            rukojet = fd;
            return true;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    docasny.clear();
    return selhalo(chyba, errno);
}

bool pojmenujDocasny(std::intptr_t rukojet, const fs::path& docasny, bool bezJmena, sChybaSouboru& chyba)
{
    if (!bezJmena) {
        return true;
    }
    const std::string proc = "/proc/self/fd/" + std::to_string(vratFd(rukojet));
    return linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, docasny.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
           selhalo(chyba, errno);
}

bool jeOpusteny(const fs::path& cesta)
{
    struct stat stav {};
    if (lstat(cesta.c_str(), &stav) != 0 || !S_ISREG(stav.st_mode) ||
        std::time(nullptr) - stav.st_mtime < kStariOpusteneho) {
        return false;
    }
    const int fd = open(cesta.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // Its writer holds the lock until the file is renamed or the writer is gone.
    const bool opusteny = zamkniFd(fd);
    close(fd);
    return opusteny;
}

bool jeTentyz(std::intptr_t rukojet, const fs::path& cesta)
{
    struct stat otevreny {};
    struct stat podleJmena {};
    return fstat(vratFd(rukojet), &otevreny) == 0 && lstat(cesta.c_str(), &podleJmena) == 0 &&
           otevreny.st_dev == podleJmena.st_dev && otevreny.st_ino == podleJmena.st_ino;
}

fs::path vratPromennou(const char* nazev)
{
    const char* hodnota = std::getenv(nazev);
    return hodnota != nullptr ? fs::path(hodnota) : fs::path();
}

fs::path vratDomovUctu()
{
    const long delka = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(delka > 0 ? static_cast<std::size_t>(delka) : 16384, '\0');
    passwd zaznam{};
    passwd* nalezeny = nullptr;
    if (getpwuid_r(getuid(), &zaznam, buffer.data(), buffer.size(), &nalezeny) != 0 || nalezeny == nullptr ||
        nalezeny->pw_dir == nullptr) {
        return fs::path();
    }
    return fs::path(nalezeny->pw_dir);
}

DuvodChyby vratDuvodKodu(unsigned long kod)
{
    return vratChybuCisla(OperaceSouboru::cteni, fs::path(), static_cast<int>(kod)).duvod;
}

} // namespace systemu
