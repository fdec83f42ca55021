#include "model/MezipametMistra.h"

#include "platforma/SouboryPlatformy.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// The file: the magic, six numbers of 32 bits (the file format, the solution's version, the
// end score, the totals in steps of 50, the races kept, a spare zero), the table of chances,
// the races, then an FNV-1a checksum of 64 bits over everything before it. Little-endian.
// Format 2 takes the checksum a word of 64 bits at a time, format 1 a byte at a time; a file of
// either is read, a new one is written in format 2.
const char kMagie[8] = {'T', 'A', 'R', 'V', 'M', 'I', 'S', 'T'};
constexpr std::uint32_t kFormat = 2;
constexpr std::uint32_t kFormatPoBajtech = 1;
constexpr std::size_t kHlavicka = sizeof(kMagie) + std::size_t{6} * 4;
constexpr std::size_t kZavodu = 2 * kPocetPevnych;

std::size_t vratDelku(std::size_t kroku)
{
    return kHlavicka + 8 * (kroku * kroku + kZavodu) + 8;
}

void pridejCislo(std::string& data, std::uint64_t cislo, std::size_t bajtu)
{
    for (std::size_t i = 0; i < bajtu; ++i) {
        data.push_back(static_cast<char>((cislo >> (8 * i)) & 0xFFU));
    }
}

void pridejDouble(std::string& data, double hodnota)
{
    std::uint64_t bity = 0;
    std::memcpy(&bity, &hodnota, sizeof(bity));
    pridejCislo(data, bity, 8);
}

std::uint64_t prectiCislo(const std::string& data, std::size_t od, std::size_t bajtu)
{
    std::uint64_t cislo = 0;
    for (std::size_t i = 0; i < bajtu; ++i) {
        cislo |= static_cast<std::uint64_t>(static_cast<unsigned char>(data[od + i])) << (8 * i);
    }
    return cislo;
}

double prectiDouble(const std::string& data, std::size_t od)
{
    const std::uint64_t bity = prectiCislo(data, od, 8);
    double hodnota = 0.0;
    std::memcpy(&hodnota, &bity, sizeof(hodnota));
    return hodnota;
}

constexpr std::uint64_t kZakladFnv = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kNasobekFnv = 0x100000001b3ULL;

// The checksum of the first `delka` bytes in the file format `format`: everything before the
// checksum is whole words of 64 bits.
std::uint64_t kontrolniSoucet(const std::string& data, std::size_t delka, std::uint64_t format)
{
    std::uint64_t soucet = kZakladFnv;
    if (format == kFormatPoBajtech) {
        for (std::size_t i = 0; i < delka; ++i) {
            soucet ^= static_cast<unsigned char>(data[i]);
            soucet *= kNasobekFnv;
        }
        return soucet;
    }
    for (std::size_t i = 0; i + 8 <= delka; i += 8) {
        soucet ^= prectiCislo(data, i, 8);
        soucet *= kNasobekFnv;
    }
    return soucet;
}

bool jeSance(double hodnota)
{
    return std::isfinite(hodnota) && hodnota >= 0.0 && hodnota <= 1.0;
}

// The header of a file for `cil`, or the reason it is not one.
bool zkontrolujHlavicku(const std::string& data, std::int32_t cil, std::size_t kroku, std::string& duvod)
{
    if (data.size() < kHlavicka || std::memcmp(data.data(), kMagie, sizeof(kMagie)) != 0) {
        duvod = "neni to soubor reseni hry";
        return false;
    }
    const std::size_t o = sizeof(kMagie);
    const std::uint64_t format = prectiCislo(data, o, 4);
    if ((format != kFormat && format != kFormatPoBajtech) || prectiCislo(data, o + 4, 4) != kVerzeMistra) {
        duvod = "soubor je z jine verze";
        return false;
    }
    if (prectiCislo(data, o + 8, 4) != static_cast<std::uint64_t>(cil) ||
        prectiCislo(data, o + 12, 4) != kroku || prectiCislo(data, o + 16, 4) != kPocetPevnych ||
        prectiCislo(data, o + 20, 4) != 0) {
        duvod = "soubor patri k jine hre";
        return false;
    }
    if (data.size() != vratDelku(kroku)) {
        duvod = "soubor ma spatnou delku";
        return false;
    }
    if (prectiCislo(data, data.size() - 8, 8) != kontrolniSoucet(data, data.size() - 8, format)) {
        duvod = "kontrolni soucet nesouhlasi";
        return false;
    }
    return true;
}

#ifdef _WIN32

int otevriKCteni(const fs::path& soubor)
{
    return ::_wopen(soubor.c_str(), _O_RDONLY | _O_BINARY);
}

long long ctiBlok(int fd, char* kam, std::size_t kolik)
{
    return ::_read(fd, kam, static_cast<unsigned>(kolik));
}

long long pisBlok(int fd, const char* co, std::size_t kolik)
{
    return ::_write(fd, co, static_cast<unsigned>(kolik));
}

void zavri(int fd)
{
    ::_close(fd);
}

int vytvorDocasny(const fs::path& soubor)
{
    return ::_wopen(soubor.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}

bool dokonciZapis(int fd)
{
    const bool ok = ::_commit(fd) == 0;
    return ::_close(fd) == 0 && ok;
}

bool prejmenuj(const fs::path& z, const fs::path& na)
{
    return ::MoveFileExW(z.c_str(), na.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

long long vratPid()
{
    return static_cast<long long>(::_getpid());
}

#else

// A link planted in the cache is never read through, a FIFO planted there does not hold the game
// up (it is no regular file and is refused below).
int otevriKCteni(const fs::path& soubor)
{
    return otevriBezOdkazu(soubor, O_RDONLY, 0);
}

long long ctiBlok(int fd, char* kam, std::size_t kolik)
{
    return ::read(fd, kam, kolik);
}

long long pisBlok(int fd, const char* co, std::size_t kolik)
{
    return ::write(fd, co, kolik);
}

void zavri(int fd)
{
    ::close(fd);
}

int vytvorDocasny(const fs::path& soubor)
{
    return ::open(soubor.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

bool dokonciZapis(int fd)
{
    // On disk before the rename, so that a crash leaves the old file or the whole new one.
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

bool prejmenuj(const fs::path& z, const fs::path& na)
{
    return ::rename(z.c_str(), na.c_str()) == 0;
}

long long vratPid()
{
    return static_cast<long long>(::getpid());
}

#endif

// The common Czech reasons, and two more that a folder of the cache can meet.
std::string duvodChyby(int cislo)
{
    switch (cislo) {
    case EROFS:
        return "disk je jen pro cteni";
    case ENOTDIR:
        return "v ceste je soubor misto slozky";
    default:
        return vratDuvodCesky(cislo);
    }
}

// The whole file, at most `nejvic` bytes (one more tells a longer file), or the reason.
bool prectiSoubor(const fs::path& soubor, std::size_t nejvic, std::string& data, std::string& duvod)
{
    const int fd = otevriKCteni(soubor);
    if (fd < 0) {
        // No file, or no folder to hold one: nothing was kept, which is no damage.
        const int chyba = errno;
        if (chyba != ENOENT && chyba != ENOTDIR) {
            duvod = chyba == ELOOP ? "je to symbolicky odkaz" : duvodChyby(chyba);
        }
        return false;
    }
    long long velikost = 0;
    if (!jeObycejnySoubor(fd, velikost)) {
        zavri(fd);
        duvod = "neni to obycejny soubor";
        return false;
    }
    data.assign(nejvic + 1, '\0');
    std::size_t precteno = 0;
    while (precteno < data.size()) {
        const long long n = ctiBlok(fd, &data[precteno], data.size() - precteno);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n < 0) {
                duvod = duvodChyby(errno);
            }
            break;
        }
        precteno += static_cast<std::size_t>(n);
    }
    zavri(fd);
    data.resize(precteno);
    return duvod.empty();
}

bool zapisVse(int fd, const std::string& data)
{
    std::size_t zapsano = 0;
    while (zapsano < data.size()) {
        const long long n = pisBlok(fd, data.data() + zapsano, data.size() - zapsano);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        zapsano += static_cast<std::size_t>(n);
    }
    return true;
}

// Every missing folder of `slozka`, each made readable by the user alone.
bool zajistiSlozku(const fs::path& slozka, std::string& duvod)
{
    sChybaSlozky nevznikla;
    if (!vytvorSlozky(slozka, nevznikla)) {
        duvod = duvodChyby(nevznikla.cislo);
        return false;
    }
    std::error_code chyba;
    if (!fs::is_directory(slozka, chyba)) {
        duvod = "v ceste je soubor misto slozky";
        return false;
    }
    return true;
}

std::string cislo(std::int32_t hodnota)
{
    return std::to_string(hodnota);
}

std::string popisCesty(const fs::path& cesta)
{
    return cesta.u8string();
}

} // namespace

std::string zakodujReseni(const sReseniMistra& reseni)
{
    const std::size_t kroku = reseni.mistr.vratKroku();
    std::string data(kMagie, sizeof(kMagie));
    data.reserve(vratDelku(kroku));
    for (std::uint64_t hodnota : {std::uint64_t{kFormat}, std::uint64_t{kVerzeMistra},
                                  static_cast<std::uint64_t>(reseni.mistr.vratCil()), std::uint64_t{kroku},
                                  std::uint64_t{kPocetPevnych}, std::uint64_t{0}}) {
        pridejCislo(data, hodnota, 4);
    }
    for (double sance : reseni.mistr.vratTabulku()) {
        pridejDouble(data, sance);
    }
    for (double sance : reseni.zavody.mistrPrvni) {
        pridejDouble(data, sance);
    }
    for (double sance : reseni.zavody.mistrDruhy) {
        pridejDouble(data, sance);
    }
    pridejCislo(data, kontrolniSoucet(data, data.size(), kFormat), 8);
    return data;
}

std::optional<sReseniMistra> dekodujReseni(const std::string& data, std::int32_t cil, std::string& duvod)
{
    if (!Mistr::jePlatnyCil(cil)) {
        duvod = "neplatny cil";
        return std::nullopt;
    }
    const auto kroku = static_cast<std::size_t>(cil / kKrokBodu);
    if (!zkontrolujHlavicku(data, cil, kroku, duvod)) {
        return std::nullopt;
    }
    std::vector<double> tabulka(kroku * kroku);
    std::size_t od = kHlavicka;
    for (double& sance : tabulka) {
        sance = prectiDouble(data, od);
        od += 8;
    }
    sZavodyMistra zavody;
    for (std::array<double, kPocetPevnych>* zavod : {&zavody.mistrPrvni, &zavody.mistrDruhy}) {
        for (double& sance : *zavod) {
            sance = prectiDouble(data, od);
            od += 8;
        }
    }
    bool platne = true;
    for (double sance : tabulka) {
        platne = platne && jeSance(sance);
    }
    for (std::size_t i = 0; i < kPocetPevnych; ++i) {
        platne = platne && jeSance(zavody.mistrPrvni[i]) && jeSance(zavody.mistrDruhy[i]);
    }
    if (!platne) {
        duvod = "soubor obsahuje neplatne hodnoty";
        return std::nullopt;
    }
    return sReseniMistra{Mistr(cil, std::move(tabulka)), zavody};
}

MezipametMistra::MezipametMistra(fs::path slozka) : m_slozka(std::move(slozka)) {}

fs::path MezipametMistra::vratVychoziSlozku()
{
#ifdef _WIN32
    // The wide variable: the narrow one has the ANSI code page's bytes, which name another folder
    // (or none) when the user's name has a letter outside that code page.
    const wchar_t* mistni = _wgetenv(L"LOCALAPPDATA");
    const fs::path slozka = mistni != nullptr ? fs::path(mistni) : fs::path();
    return !slozka.empty() && slozka.is_absolute() ? slozka / "tarvino" : fs::path();
#else
    return vratSlozku([](const char* nazev) {
        const char* hodnota = std::getenv(nazev);
        return hodnota != nullptr ? std::string(hodnota) : std::string();
    });
#endif
}

fs::path MezipametMistra::vratSlozku(const std::function<std::string(const char*)>& promenna)
{
#ifdef _WIN32
    const std::string mistni = promenna("LOCALAPPDATA");
    if (!mistni.empty() && fs::path(mistni).is_absolute()) {
        return fs::path(mistni) / "tarvino";
    }
    return fs::path();
#else
    // Only an absolute XDG_CACHE_HOME counts: a relative one would move with the current folder.
    const std::string xdg = promenna("XDG_CACHE_HOME");
    if (!xdg.empty() && xdg.front() == '/') {
        return fs::path(xdg) / "tarvino";
    }
    const std::string domov = promenna("HOME");
    if (!domov.empty() && domov.front() == '/') {
        return fs::path(domov) / ".cache" / "tarvino";
    }
    return fs::path();
#endif
}

std::string MezipametMistra::vratNazevSouboru(std::int32_t cil)
{
    return "mistr-v" + std::to_string(kVerzeMistra) + "-" + cislo(cil) + ".bin";
}

const fs::path& MezipametMistra::vratSlozku() const
{
    return m_slozka;
}

fs::path MezipametMistra::vratCestu(std::int32_t cil) const
{
    return m_slozka / vratNazevSouboru(cil);
}

std::optional<sReseniMistra> MezipametMistra::nacti(std::int32_t cil, std::string& duvod) const
{
    duvod.clear();
    if (m_slozka.empty() || !Mistr::jePlatnyCil(cil)) {
        return std::nullopt;
    }
    std::string data;
    const std::size_t kroku = static_cast<std::size_t>(cil / kKrokBodu);
    if (!prectiSoubor(vratCestu(cil), vratDelku(kroku), data, duvod)) {
        return std::nullopt;
    }
    return dekodujReseni(data, cil, duvod);
}

bool MezipametMistra::uloz(const sReseniMistra& reseni, std::string& duvod) const
{
    if (m_slozka.empty()) {
        duvod = "neni znama slozka mezipameti";
        return false;
    }
    if (!zajistiSlozku(m_slozka, duvod)) {
        return false;
    }
    // From the temporary file to the rename: an interrupt finds the file whole or gone.
    const ChranenyZapis chraneny;
    static std::atomic<unsigned> pocet{0};
    const fs::path cil = vratCestu(reseni.mistr.vratCil());
    fs::path docasny = cil;
    docasny += ".tmp-" + std::to_string(vratPid()) + "-" + std::to_string(++pocet);
    const int fd = vytvorDocasny(docasny);
    if (fd < 0) {
        duvod = duvodChyby(errno);
        return false;
    }
    std::error_code ignorovat;
    if (!zapisVse(fd, zakodujReseni(reseni))) {
        duvod = duvodChyby(errno);
        zavri(fd);
        fs::remove(docasny, ignorovat);
        return false;
    }
    if (!dokonciZapis(fd)) {
        duvod = duvodChyby(errno);
        fs::remove(docasny, ignorovat);
        return false;
    }
    if (!prejmenuj(docasny, cil)) {
        duvod = "soubor nelze prejmenovat na " + popisCesty(cil);
        fs::remove(docasny, ignorovat);
        return false;
    }
    return true;
}

sReseniMistra MezipametMistra::vrat(std::int32_t cil, const std::function<void(double)>& prubeh,
                                    std::vector<std::string>& varovani, unsigned vlaken) const
{
    std::string duvod;
    std::optional<sReseniMistra> ulozene = nacti(cil, duvod);
    if (ulozene) {
        return std::move(*ulozene);
    }
    if (!duvod.empty()) {
        varovani.push_back("ulozene reseni hry " + popisCesty(vratCestu(cil)) + " nelze pouzit (" + duvod +
                           "), pocita se znovu");
    }
    sReseniMistra reseni = spocitejReseniMistra(cil, vlaken, prubeh);
    if (!uloz(reseni, duvod)) {
        const std::string kam = m_slozka.empty() ? std::string("mezipameti") : popisCesty(m_slozka);
        varovani.push_back("reseni hry nelze ulozit do " + kam + " (" + duvod + "), priste se spocita znovu");
    }
    return reseni;
}
