#include "model/ZavodyMistra.h"

#include "JadroMistra.h"
#include "model/SilaHracu.h"

#include <utility>
#include <vector>

namespace {

// The solve's share of the whole solution's work, for the progress of both.
constexpr double kPodilReseni = 0.6;

static_assert(kPocetPevnych == jadro::kSouperu, "the core races every player of fixed strategy at once");

// The races in progress: by opponent, the best play's chance to win with itself on move (na
// tahu) and with the opponent on move (ceka), both by (best play's total, opponent's total).
struct sStavZavodu {
    std::size_t kroku;
    const std::vector<double>& mistr;
    const std::array<sRozdeleniTahu, kPocetPevnych>& rozdeleni;
    std::array<std::vector<double>, kPocetPevnych> naTahu;
    std::array<std::vector<double>, kPocetPevnych> ceka;
};

double sance(const sRozdeleniTahu& rozdeleni, std::size_t k)
{
    return k < rozdeleni.pravdepodobnosti.size() ? rozdeleni.pravdepodobnosti[k] : 0.0;
}

// The banks of the best play's turn at (a, b): its own values as in the solve, and against each
// opponent the chance to win with the opponent on move afterwards (1 at the end score).
void nastavZapisyProti(const sStavZavodu& stav, std::size_t a, std::size_t b, jadro::sHodnotyProti& tah)
{
    const std::size_t kroku = stav.kroku;
    tah.horni = jadro::vratHorniRadek(a, kroku);
    const std::size_t poli = 1 + kPocetPevnych;
    for (std::size_t k = 0; k < tah.horni + jadro::kNejviceKrokuHodu; ++k) {
        double* zapis = tah.zapisy.data() + k * poli;
        const bool vyhra = a + k >= kroku;
        zapis[0] = k < jadro::kKrokuMinima ? -1.0 : vyhra ? 1.0 : 1.0 - stav.mistr[b * kroku + a + k];
        for (std::size_t s = 0; s < kPocetPevnych; ++s) {
            zapis[1 + s] = k < jadro::kKrokuMinima ? 0.0 : vyhra ? 1.0 : stav.ceka[s][(a + k) * kroku + b];
        }
    }
}

// The pair (a, b): the best play's turn as computed, the opponent's by its distribution; a lost
// turn of either passes the move with both totals unchanged, which the two equations close.
void vyresDvojici(sStavZavodu& stav, std::size_t a, std::size_t b, jadro::sHodnotyProti& tah)
{
    const std::size_t kroku = stav.kroku;
    nastavZapisyProti(stav, a, b, tah);
    jadro::spocitejTahProti(jadro::sTabulkaHodu::vratSdilenou(), 1.0 - stav.mistr[b * kroku + a], tah);
    const double* start = tah.stavy.data() + static_cast<std::size_t>(kPocetKostek) * jadro::kPoli;
    for (std::size_t s = 0; s < kPocetPevnych; ++s) {
        const sRozdeleniTahu& souper = stav.rozdeleni[s];
        double zbytek = 0.0;
        for (std::size_t k = 1; b + k < kroku; ++k) {
            zbytek += sance(souper, k) * stav.naTahu[s][a * kroku + b + k];
        }
        const double nic = souper.vratNic();
        const double vyhra = start[1 + 2 * s];
        const double sklon = start[2 + 2 * s];
        const double jmenovatel = 1.0 - sklon * nic;
        const double naTahu = jmenovatel > 0.0 ? (vyhra + sklon * zbytek) / jmenovatel : 0.0;
        stav.naTahu[s][a * kroku + b] = naTahu;
        stav.ceka[s][a * kroku + b] = zbytek + nic * naTahu;
    }
}

} // namespace

sZavodyMistra vypocitejZavodyMistra(const Mistr& mistr,
                                    const std::array<sRozdeleniTahu, kPocetPevnych>& rozdeleni,
                                    unsigned vlaken, const std::function<void(double)>& prubeh)
{
    const std::size_t kroku = mistr.vratKroku();
    sStavZavodu stav{kroku, mistr.vratTabulku(), rozdeleni, {}, {}};
    for (std::size_t s = 0; s < kPocetPevnych; ++s) {
        stav.naTahu[s].assign(kroku * kroku, 0.0);
        stav.ceka[s].assign(kroku * kroku, 0.0);
    }
    // The best play and its opponent are no mirror of each other: every pair on its own.
    jadro::vyresDvojice<jadro::sHodnotyProti>(
        kroku, false, vlaken,
        [&](std::size_t a, std::size_t b, jadro::sHodnotyProti& tah) { vyresDvojici(stav, a, b, tah); },
        prubeh);
    sZavodyMistra zavody;
    for (std::size_t s = 0; s < kPocetPevnych; ++s) {
        zavody.mistrPrvni[s] = stav.naTahu[s][0];
        zavody.mistrDruhy[s] = 1.0 - stav.ceka[s][0];
    }
    return zavody;
}

sReseniMistra spocitejReseniMistra(std::int32_t cil, unsigned vlaken,
                                   const std::function<void(double)>& prubeh)
{
    const auto cast = [&prubeh](double od, double podil) {
        return std::function<void(double)>([&prubeh, od, podil](double hotovo) {
            if (prubeh) {
                prubeh(od + podil * hotovo);
            }
        });
    };
    Mistr mistr = Mistr::vyres(cil, vlaken, cast(0.0, kPodilReseni));
    const sZavodyMistra zavody = vypocitejZavodyMistra(mistr, vratRozdeleniPevnych(sPravidlaTahu{}), vlaken,
                                                       cast(kPodilReseni, 1.0 - kPodilReseni));
    return {std::move(mistr), zavody};
}
