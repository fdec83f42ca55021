#include "model/KodovaniReseni.h"

#include <array>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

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

// The word that tells the rules of a solution apart: 0 for the game's own (any end score), so
// that their files stay as they were; otherwise FNV-1a of the rules' key, never 0.
std::uint64_t vratZnackuPravidel(const PravidlaHry& pravidla)
{
    if (pravidla.maVychoziReseni()) {
        return 0;
    }
    std::uint32_t znacka = 2166136261u;
    for (char znak : pravidla.vratKlic()) {
        znacka ^= static_cast<unsigned char>(znak);
        znacka *= 16777619u;
    }
    return znacka == 0 ? 1 : znacka;
}

// The header of a file for `pravidla`, or the reason it is not one.
bool zkontrolujHlavicku(const std::string& data, const PravidlaHry& pravidla, std::size_t kroku,
                        std::string& duvod)
{
    const std::int32_t cil = pravidla.cil;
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
        prectiCislo(data, o + 20, 4) != vratZnackuPravidel(pravidla)) {
        duvod = "soubor patri k jine hre";
        return false;
    }
    if (data.size() != vratDelkuReseni(kroku)) {
        duvod = "soubor ma spatnou delku";
        return false;
    }
    if (prectiCislo(data, data.size() - 8, 8) != kontrolniSoucet(data, data.size() - 8, format)) {
        duvod = "kontrolni soucet nesouhlasi";
        return false;
    }
    return true;
}

} // namespace

std::size_t vratDelkuReseni(std::size_t kroku)
{
    return kHlavicka + 8 * (kroku * kroku + kZavodu) + 8;
}

std::string zakodujReseni(const sReseniMistra& reseni)
{
    const std::size_t kroku = reseni.mistr.vratKroku();
    std::string data(kMagie, sizeof(kMagie));
    data.reserve(vratDelkuReseni(kroku));
    for (std::uint64_t hodnota :
         {std::uint64_t{kFormat}, std::uint64_t{kVerzeMistra},
          static_cast<std::uint64_t>(reseni.mistr.vratCil()), std::uint64_t{kroku},
          std::uint64_t{kPocetPevnych}, vratZnackuPravidel(reseni.mistr.vratPravidla())}) {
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
    PravidlaHry pravidla;
    pravidla.cil = cil;
    return dekodujReseni(data, pravidla, duvod);
}

std::optional<sReseniMistra> dekodujReseni(const std::string& data, const PravidlaHry& pravidla,
                                           std::string& duvod)
{
    const std::int32_t cil = pravidla.cil;
    if (!Mistr::jePlatnyCil(cil)) {
        duvod = "neplatny cil";
        return std::nullopt;
    }
    const auto kroku = static_cast<std::size_t>(cil / kKrokBodu);
    if (!zkontrolujHlavicku(data, pravidla, kroku, duvod)) {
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
    return sReseniMistra{Mistr(pravidla, std::move(tabulka)), zavody};
}
