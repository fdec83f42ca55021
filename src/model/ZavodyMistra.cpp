#include "model/ZavodyMistra.h"

#include "JadroMistra.h"
#include "SkupinaVlaken.h"
#include "model/ProjitiKola.h"
#include "model/SilaHracu.h"

#include <algorithm>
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
    const jadro::sPravidlaJadra& pravidla;
    const std::array<sRozdeleniTahu, kPocetPevnych>& rozdeleni;
    const std::array<sRozdeleniTahu, kPocetPevnych>& rozdeleniVstupu;
    std::array<std::vector<double>, kPocetPevnych> naTahu;
    std::array<std::vector<double>, kPocetPevnych> ceka;
    /// By opponent, the banks it makes with a chance above 0, fewest points first; and those of
    /// its first bank, while it has no points.
    std::array<std::vector<sBankTahu>, kPocetPevnych> banky;
    std::array<std::vector<sBankTahu>, kPocetPevnych> bankyVstupu;
    /// With a last round, by opponent: [k] the chance that its turn banks at least k steps, and
    /// the same for its first bank.
    std::array<std::vector<double>, kPocetPevnych> chvosty;
    std::array<std::vector<double>, kPocetPevnych> chvostyVstupu;

    const std::vector<sBankTahu>& vratBanky(std::size_t s, std::size_t souperovych) const
    {
        return souperovych == 0 ? bankyVstupu[s] : banky[s];
    }
    /// The chance that opponent `s` with `souperovych` steps does not bank more than `naskok`.
    double vratNeprekona(std::size_t s, std::size_t souperovych, std::size_t naskok) const
    {
        const std::vector<double>& chvost = souperovych == 0 ? chvostyVstupu[s] : chvosty[s];
        const std::size_t potreba = std::max(naskok + 1, pravidla.vratMinimum(souperovych));
        return potreba < chvost.size() ? 1.0 - chvost[potreba] : 1.0;
    }
};

// [k]: the chance that a turn of `rozdeleni` banks at least k steps.
std::vector<double> vratChvosty(const sRozdeleniTahu& rozdeleni)
{
    std::vector<double> chvost(rozdeleni.pravdepodobnosti.size() + 1, 0.0);
    for (std::size_t k = rozdeleni.pravdepodobnosti.size(); k-- > 1;) {
        chvost[k] = chvost[k + 1] + rozdeleni.pravdepodobnosti[k];
    }
    return chvost;
}

// The fewest steps any bank of the best play or of an opponent adds: the pairs of so many
// neighbouring sums need nothing of each other.
std::size_t vratNezavislych(const sStavZavodu& stav)
{
    std::size_t nejmene = stav.pravidla.minimum;
    for (const auto* vsechny : {&stav.banky, &stav.bankyVstupu}) {
        for (const std::vector<sBankTahu>& banky : *vsechny) {
            if (!banky.empty()) {
                nejmene = std::min(nejmene, banky.front().kroku);
            }
        }
    }
    return nejmene;
}

// The lanes of the best play's turns at (a[l], b[l]): its own banks as in the solve, and against
// each opponent the chance to win with the opponent on move afterwards (1 at the end score); a
// lost turn is the best play's own value, nothing against an opponent, and a slope of 1.
void nastavTahyProti(const sStavZavodu& stav, const std::size_t* a, const std::size_t* b, jadro::sTahy& tahy)
{
    const std::size_t kroku = stav.kroku;
    const std::size_t sklon = jadro::kPoleSklonuProti;
    tahy.vyhry.assign(jadro::kPoliProti, 1.0);
    tahy.vyhry[sklon] = 0.0;
    for (std::size_t l = 0; l < tahy.sirka; ++l) {
        tahy.horni[l] = jadro::vratHorniRadek(a[l], b[l], kroku, stav.pravidla);
        tahy.prohry[l] = 1.0 - stav.mistr[b[l] * kroku + a[l]];
        for (std::size_t s = 0; s < kPocetPevnych; ++s) {
            tahy.prohry[(1 + s) * tahy.sirka + l] = 0.0;
        }
        tahy.prohry[sklon * tahy.sirka + l] = 1.0;
    }
    const std::size_t radku = tahy.vratHorniNejvic() + jadro::kNejviceKrokuHodu;
    for (std::size_t l = 0; l < tahy.sirka; ++l) {
        for (std::size_t k = 0; k < radku; ++k) {
            const bool vyhra = a[l] + k >= kroku;
            const bool lze = k >= stav.pravidla.vratMinimum(a[l]);
            tahy.zapis(k, 0, l) = !lze    ? -1.0
                                  : vyhra ? stav.pravidla.vratVyhru(a[l], b[l], k)
                                          : 1.0 - stav.mistr[b[l] * kroku + a[l] + k];
            // With a last round the opponent's last turn is one of its turns: it wins with more.
            for (std::size_t s = 0; s < kPocetPevnych; ++s) {
                const double konec =
                    vyhra && stav.pravidla.projiti ? stav.vratNeprekona(s, b[l], a[l] + k - b[l]) : 1.0;
                tahy.zapis(k, 1 + s, l) = !lze    ? 0.0
                                          : vyhra ? konec
                                                  : stav.ceka[s][(a[l] + k) * kroku + b[l]];
            }
            tahy.zapis(k, sklon, l) = 0.0;
        }
    }
}

// The pair (a, b) of lane l, its turn computed: the opponent's turn by its distribution; a lost
// turn of either passes the move with both totals unchanged, which the two equations close.
void uzavriDvojici(sStavZavodu& stav, std::size_t a, std::size_t b, const jadro::sTahy& tahy, std::size_t l)
{
    const std::size_t kroku = stav.kroku;
    for (std::size_t s = 0; s < kPocetPevnych; ++s) {
        double zbytek = 0.0;
        for (const sBankTahu& bank : stav.vratBanky(s, b)) {
            if (b + bank.kroku >= kroku) {
                if (!stav.pravidla.projiti) {
                    break;
                }
                // The best play's last turn: more than the opponent's lead wins.
                const std::size_t potreba = std::max(b + bank.kroku - a + 1, stav.pravidla.vratMinimum(a));
                zbytek +=
                    bank.sance * stav.pravidla.projiti->vratSanciTahu(static_cast<std::int64_t>(potreba));
                continue;
            }
            zbytek += bank.sance * stav.naTahu[s][a * kroku + b + bank.kroku];
        }
        const double nic = (b == 0 ? stav.rozdeleniVstupu[s] : stav.rozdeleni[s]).vratNic();
        const double vyhra = tahy.vratStart(1 + s, l);
        const double sklon = tahy.vratStart(jadro::kPoleSklonuProti, l);
        const double jmenovatel = 1.0 - sklon * nic;
        const double naTahu = jmenovatel > 0.0 ? (vyhra + sklon * zbytek) / jmenovatel : 0.0;
        stav.naTahu[s][a * kroku + b] = naTahu;
        stav.ceka[s][a * kroku + b] = zbytek + nic * naTahu;
    }
}

// The pairs of a piece, a lane each; a lane past its last pair repeats that pair and is not kept.
void vyresKus(sStavZavodu& stav, const jadro::sKus& kus, const jadro::sCesta& cesta,
              const jadro::sTabulkaHodu& hody, jadro::sTahy& tahy)
{
    std::array<std::size_t, jadro::kNejvicePruhu> a{};
    std::array<std::size_t, jadro::kNejvicePruhu> b{};
    for (std::size_t l = 0; l < tahy.sirka; ++l) {
        a[l] = std::min(kus.od + l, kus.po);
        b[l] = kus.soucet - a[l];
    }
    nastavTahyProti(stav, a.data(), b.data(), tahy);
    cesta.spocitejTahyProti(hody, tahy);
    for (std::size_t l = 0; l < tahy.sirka && kus.od + l <= kus.po; ++l) {
        uzavriDvojici(stav, a[l], b[l], tahy, l);
    }
}

} // namespace

sZavodyMistra vypocitejZavodyMistra(const Mistr& mistr,
                                    const std::array<sRozdeleniTahu, kPocetPevnych>& rozdeleni,
                                    unsigned vlaken, const std::function<void(double)>& prubeh,
                                    SadaInstrukci sada)
{
    return vypocitejZavodyMistra(mistr, rozdeleni, rozdeleni, vlaken, prubeh, sada);
}

sZavodyMistra vypocitejZavodyMistra(const Mistr& mistr,
                                    const std::array<sRozdeleniTahu, kPocetPevnych>& rozdeleni,
                                    const std::array<sRozdeleniTahu, kPocetPevnych>& rozdeleniVstupu,
                                    unsigned vlaken, const std::function<void(double)>& prubeh,
                                    SadaInstrukci sada)
{
    const std::size_t kroku = mistr.vratKroku();
    sStavZavodu stav{
        kroku, mistr.vratTabulku(), mistr.vratPravidlaJadra(), rozdeleni, rozdeleniVstupu, {}, {}, {}, {}, {},
        {}};
    for (std::size_t s = 0; s < kPocetPevnych; ++s) {
        stav.naTahu[s].assign(kroku * kroku, 0.0);
        stav.ceka[s].assign(kroku * kroku, 0.0);
        stav.banky[s] = vratBanky(rozdeleni[s]);
        stav.bankyVstupu[s] = vratBanky(rozdeleniVstupu[s]);
        stav.chvosty[s] = vratChvosty(rozdeleni[s]);
        stav.chvostyVstupu[s] = vratChvosty(rozdeleniVstupu[s]);
    }
    if (stav.pravidla.projiti) {
        // The computer's last turn is its own: it throws on until it has more.
        const std::size_t pocitac = static_cast<std::size_t>(Hrac::pocitac);
        stav.chvosty[pocitac] =
            vratPosledniTahPocitace(VysledkyHodu::vratSdilene(mistr.vratPravidla()),
                                    stav.pravidla.projiti->vratKroku() + jadro::kNejviceKrokuHodu + 1);
        stav.chvostyVstupu[pocitac] = stav.chvosty[pocitac];
    }
    const jadro::sCesta& cesta = jadro::vratCestu(sada);
    const jadro::sTabulkaHodu& hody = jadro::sTabulkaHodu::vratSdilenou(mistr.vratPravidla());
    SkupinaVlaken skupina(vlaken);
    std::vector<jadro::sTahy> tahy(skupina.vratPocet());
    for (jadro::sTahy& tah : tahy) {
        tah.pravidla = &stav.pravidla;
        tah.priprav(kroku, cesta.sirkaProti, jadro::kPoliProti);
    }
    // The best play and its opponent are no mirror of each other: every pair on its own.
    jadro::sPruchod pruchod;
    pruchod.kroku = kroku;
    pruchod.sirka = cesta.sirkaProti;
    pruchod.nezavislych = vratNezavislych(stav);
    pruchod.pravidla = &stav.pravidla;
    jadro::projdiDvojice(
        pruchod, skupina,
        [&](const jadro::sKus& kus, unsigned vlakno) { vyresKus(stav, kus, cesta, hody, tahy[vlakno]); },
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
    PravidlaHry pravidla;
    pravidla.cil = cil;
    return spocitejReseniMistra(pravidla, vlaken, prubeh);
}

sReseniMistra spocitejReseniMistra(const PravidlaHry& pravidla, unsigned vlaken,
                                   const std::function<void(double)>& prubeh)
{
    const auto cast = [&prubeh](double od, double podil) {
        return std::function<void(double)>([&prubeh, od, podil](double hotovo) {
            if (prubeh) {
                prubeh(od + podil * hotovo);
            }
        });
    };
    Mistr mistr = Mistr::vyres(pravidla, vlaken, cast(0.0, kPodilReseni));
    const sPravidlaTahu tah = vratPravidlaTahu(pravidla);
    sPravidlaTahu vstup = tah;
    vstup.minimum = pravidla.vstup;
    const std::array<sRozdeleniTahu, kPocetPevnych> rozdeleni = vratRozdeleniPevnych(pravidla, tah, vlaken);
    const std::array<sRozdeleniTahu, kPocetPevnych> rozdeleniVstupu =
        vstup.minimum == tah.minimum ? rozdeleni : vratRozdeleniPevnych(pravidla, vstup, vlaken);
    const sZavodyMistra zavody = vypocitejZavodyMistra(mistr, rozdeleni, rozdeleniVstupu, vlaken,
                                                       cast(kPodilReseni, 1.0 - kPodilReseni));
    return {std::move(mistr), zavody};
}
