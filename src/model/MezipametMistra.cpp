#include "model/MezipametMistra.h"

#include "model/KodovaniReseni.h"
#include "platforma/SouboryPlatformy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace fs = std::filesystem;

namespace {

// How far a sound solution may stray from an exact law of the game: it is solved to 1e-12.
constexpr double kTolerance = 1e-9;

std::string cislo(std::int32_t hodnota)
{
    return std::to_string(hodnota);
}

// Every chance of the table grows with the mover's own total and falls with the opponent's.
bool jeMonotonni(const std::vector<double>& tabulka, std::size_t kroku)
{
    for (std::size_t a = 0; a < kroku; ++a) {
        for (std::size_t b = 0; b < kroku; ++b) {
            const double sance = tabulka[a * kroku + b];
            if ((a + 1 < kroku && tabulka[(a + 1) * kroku + b] < sance - kTolerance) ||
                (b + 1 < kroku && tabulka[a * kroku + b + 1] > sance + kTolerance)) {
                return false;
            }
        }
    }
    return true;
}

// Best play guarantees its chance at the start against anybody, and no player moving first
// does better against it than best play itself.
bool souhlasiZavody(const sReseniMistra& reseni)
{
    const double start = reseni.mistr.vratTabulku()[0];
    for (std::size_t i = 0; i < kPocetPevnych; ++i) {
        if (reseni.zavody.mistrPrvni[i] < start - kTolerance ||
            reseni.zavody.mistrDruhy[i] > start + kTolerance) {
            return false;
        }
    }
    return true;
}

// The table's chance of a few pairs of totals against the best turn played on the table itself:
// a table that is no solution of the game fails it (one of all 0.5, say, at the end of the race).
bool souhlasiTahy(const Mistr& mistr)
{
    const auto posledni = static_cast<std::int32_t>(mistr.vratKroku() - 1) * kKrokBodu;
    const auto pulka = static_cast<std::int32_t>(mistr.vratKroku() / 2) * kKrokBodu;
    // The turns of the last step are short, one halfway stands for the rest: a fraction of a
    // millisecond in all.
    const std::array<std::pair<std::int32_t, std::int32_t>, 3> dvojice = {
        {{posledni, posledni}, {posledni, 0}, {pulka, pulka}}};
    for (const auto& [moje, souperovo] : dvojice) {
        const TahMistra tah(mistr, moje, souperovo);
        if (std::abs(tah.vratHodnotu(0, kPocetKostek) - mistr.vratSanci(moje, souperovo)) > kTolerance) {
            return false;
        }
    }
    return true;
}

} // namespace

bool jeSoudrzne(const sReseniMistra& reseni, std::string& duvod)
{
    if (!jeMonotonni(reseni.mistr.vratTabulku(), reseni.mistr.vratKroku())) {
        duvod = "sance v souboru nerostou s vlastnimi body";
        return false;
    }
    if (!souhlasiZavody(reseni)) {
        duvod = "zavody v souboru neodpovidaji tabulce";
        return false;
    }
    if (!souhlasiTahy(reseni.mistr)) {
        duvod = "tabulka v souboru neni resenim hry";
        return false;
    }
    return true;
}

MezipametMistra::MezipametMistra(fs::path slozka) : m_slozka(std::move(slozka)) {}

fs::path MezipametMistra::vratVychoziSlozku()
{
    return vratSlozku(sProstredi::procesni());
}

fs::path MezipametMistra::vratSlozku(const sProstredi& prostredi)
{
    fs::path slozka;
    std::string chyba;
    return najdiSlozkuHry(DruhSlozky::cache, prostredi, slozka, chyba) ? slozka : fs::path();
}

std::string MezipametMistra::vratNazevSouboru(std::int32_t cil)
{
    return vratNazevSouboru(PravidlaHry::sCilem(cil));
}

std::string MezipametMistra::vratNazevSouboru(const PravidlaHry& pravidla)
{
    const std::string klic = pravidla.maVychoziReseni() ? cislo(pravidla.cil) : pravidla.vratKlic();
    return "mistr-v" + std::to_string(kVerzeMistra) + "-" + klic + ".bin";
}

const fs::path& MezipametMistra::vratSlozku() const
{
    return m_slozka;
}

fs::path MezipametMistra::vratCestu(std::int32_t cil) const
{
    return m_slozka / vratNazevSouboru(cil);
}

fs::path MezipametMistra::vratCestu(const PravidlaHry& pravidla) const
{
    return m_slozka / vratNazevSouboru(pravidla);
}

std::optional<sReseniMistra> MezipametMistra::nacti(std::int32_t cil, std::string& duvod) const
{
    return nacti(PravidlaHry::sCilem(cil), duvod);
}

std::optional<sReseniMistra> MezipametMistra::nacti(const PravidlaHry& pravidla, std::string& duvod) const
{
    const std::int32_t cil = pravidla.cil;
    duvod.clear();
    if (m_slozka.empty() || !Mistr::jePlatnyCil(cil)) {
        return std::nullopt;
    }
    std::string data;
    sChybaSouboru chyba;
    const auto kroku = static_cast<std::size_t>(cil / kKrokBodu);
    if (!prectiCely(vratCestu(pravidla), vratDelkuReseni(kroku), data, chyba)) {
        // No file, or no folder to hold one: nothing was kept, which is no damage.
        if (chyba.duvod != DuvodChyby::neexistuje && chyba.duvod != DuvodChyby::vCesteSoubor) {
            duvod = vratPopis(chyba);
        }
        return std::nullopt;
    }
    std::optional<sReseniMistra> reseni = dekodujReseni(data, pravidla, duvod);
    if (reseni && !jeSoudrzne(*reseni, duvod)) {
        return std::nullopt;
    }
    return reseni;
}

bool MezipametMistra::uloz(const sReseniMistra& reseni, std::string& duvod) const
{
    if (m_slozka.empty()) {
        duvod = "neni znama slozka mezipameti";
        return false;
    }
    sChybaSouboru chyba;
    // From the temporary file to the rename: an interrupt finds the file whole or gone.
    const ChranenyZapis chraneny;
    if (!vytvorSlozky(m_slozka, chyba) ||
        !zapisAtomicky(vratCestu(reseni.mistr.vratPravidla()), zakodujReseni(reseni), chyba)) {
        duvod = vratPopis(chyba);
        return false;
    }
    return true;
}

sReseniMistra MezipametMistra::vrat(std::int32_t cil, const std::function<void(double)>& prubeh,
                                    std::vector<std::string>& varovani, unsigned vlaken) const
{
    return vrat(PravidlaHry::sCilem(cil), prubeh, varovani, vlaken);
}

sReseniMistra MezipametMistra::vrat(const PravidlaHry& pravidla, const std::function<void(double)>& prubeh,
                                    std::vector<std::string>& varovani, unsigned vlaken) const
{
    std::string duvod;
    std::optional<sReseniMistra> ulozene = nacti(pravidla, duvod);
    if (ulozene) {
        return std::move(*ulozene);
    }
    if (!duvod.empty()) {
        varovani.push_back("ulozene reseni hry " + vratTisknutelnouCestu(vratCestu(pravidla)) +
                           " nelze pouzit (" + duvod + "), pocita se znovu");
    }
    sReseniMistra reseni = spocitejReseniMistra(pravidla, vlaken, prubeh);
    if (!uloz(reseni, duvod)) {
        const std::string kam =
            m_slozka.empty() ? std::string("mezipameti") : vratTisknutelnouCestu(m_slozka);
        varovani.push_back("reseni hry nelze ulozit do " + kam + " (" + duvod + "), priste se spocita znovu");
    }
    return reseni;
}
