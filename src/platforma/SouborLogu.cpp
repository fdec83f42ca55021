#include "platforma/SouborLogu.h"

#include "platforma/SouboryPlatformy.h"

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

bool g_chyba = false;

void ohlas(const std::string& zprava)
{
    g_chyba = true;
    std::cerr << zprava << std::endl;
}

#if defined(_WIN32)

// Text mode: every line end is the platform's own.
int otevri(const std::string& nazev)
{
    int fd = _open(nazev.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_TEXT, _S_IREAD | _S_IWRITE);
    long long velikost = 0;
    if (fd >= 0 && !jeObycejnySoubor(fd, velikost)) {
        _close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

long long zapis(int fd, const char* data, unsigned delka)
{
    return _write(fd, data, delka);
}

void zkrat(int fd, long long delka)
{
    _chsize_s(fd, delka);
}

void zavriFd(int fd)
{
    _close(fd);
}

bool smaz(const std::string& nazev)
{
    return _unlink(nazev.c_str()) == 0;
}

#else

// A link of the log's name is refused, not followed, and a named pipe without a reader never
// blocks the open. Emptied only once it is known to be a regular file.
int otevri(const std::string& nazev)
{
    const int fd = otevriBezOdkazu(nazev, O_WRONLY | O_CREAT, 0666);
    if (fd < 0) {
        return -1;
    }
    long long velikost = 0;
    if (!jeObycejnySoubor(fd, velikost) || ftruncate(fd, 0) != 0) {
        const int chyba = errno;
        close(fd);
        errno = chyba;
        return -1;
    }
    return fd;
}

long long zapis(int fd, const char* data, unsigned delka)
{
    ssize_t zapsano;
    do {
        zapsano = write(fd, data, delka);
    } while (zapsano < 0 && errno == EINTR);
    return zapsano;
}

// Best effort: the failure is told whether or not the cut-off line can be taken back.
void zkrat(int fd, long long delka)
{
    if (ftruncate(fd, static_cast<off_t>(delka)) != 0) {
        return;
    }
}

void zavriFd(int fd)
{
    close(fd);
}

// unlink never removes a directory and never follows a link.
bool smaz(const std::string& nazev)
{
    return unlink(nazev.c_str()) == 0;
}

#endif

} // namespace

SouborLogu::SouborLogu(std::string nazev) : m_nazev(std::move(nazev))
{
    std::string duvod = cimNeniObycejny(m_nazev);
    if (duvod.empty()) {
        errno = 0;
        m_fd = otevri(m_nazev);
        if (m_fd < 0) {
            // Changed between the look and the open: say what it is now.
            duvod = cimNeniObycejny(m_nazev);
            if (duvod.empty()) {
                duvod = vratDuvodSystemu(errno);
            }
        }
    }
    if (m_fd < 0) {
        ohlas("Soubor " + m_nazev + " nelze otevrit: " + duvod);
    }
}

SouborLogu::~SouborLogu()
{
    zavri();
}

bool SouborLogu::jeOtevreny() const
{
    return m_fd >= 0;
}

bool SouborLogu::zapisRadek(int hodnota)
{
    if (m_fd < 0) {
        return false;
    }
    const std::string radek = std::to_string(hodnota) + "\n";
    std::size_t hotovo = 0;
    while (hotovo < radek.size()) {
        errno = 0;
        long long zapsano = zapis(m_fd, radek.data() + hotovo, static_cast<unsigned>(radek.size() - hotovo));
        if (zapsano <= 0) {
            const int chyba = zapsano < 0 ? errno : ENOSPC;
            // A line cut short would break the one-value-a-line format: only whole lines stay.
            zkrat(m_fd, m_zapsano);
            zavri();
            ohlas("Zapis do souboru " + m_nazev + " selhal: " + vratDuvodSystemu(chyba));
            return false;
        }
        hotovo += static_cast<std::size_t>(zapsano);
    }
    m_zapsano += static_cast<long long>(radek.size());
    return true;
}

void SouborLogu::zavri()
{
    if (m_fd >= 0) {
        zavriFd(m_fd);
        m_fd = -1;
    }
}

void SouborLogu::smazObycejny(const std::string& nazev)
{
    std::error_code chyba;
    if (std::filesystem::symlink_status(nazev, chyba).type() == std::filesystem::file_type::not_found) {
        return;
    }
    std::string duvod = cimNeniObycejny(nazev);
    if (duvod.empty()) {
        errno = 0;
        if (smaz(nazev) || errno == ENOENT) {
            return;
        }
        duvod = vratDuvodSystemu(errno);
    }
    ohlas("Soubor " + nazev + " nelze smazat: " + duvod);
}

bool SouborLogu::nastalaChyba()
{
    return g_chyba;
}
