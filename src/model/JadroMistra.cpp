#include "JadroMistra.h"

#include "SkupinaVlaken.h"

#include <algorithm>
#include <map>
#include <utility>

namespace jadro {

namespace {

using Volby = std::vector<std::pair<std::int32_t, std::int32_t>>;

// What tells one outcome from another for the turn: the points of all combinations and the
// choices as (dice, points) in their fixed order.
using KlicSkupiny = std::pair<std::int32_t, Volby>;

// The rows of the turns solved for the pairs of one sum, their share of the whole run.
double vratPraciSouctu(std::size_t soucet, std::size_t kroku, bool obeStrany)
{
    const std::size_t od = soucet >= kroku ? soucet - kroku + 1 : 0;
    const std::size_t po = obeStrany ? soucet / 2 : std::min(soucet, kroku - 1);
    double prace = 0.0;
    for (std::size_t a = od; a <= po; ++a) {
        const std::size_t b = soucet - a;
        prace += static_cast<double>(vratHorniRadek(a, kroku));
        if (obeStrany && a != b) {
            prace += static_cast<double>(vratHorniRadek(b, kroku));
        }
    }
    return prace;
}

Volby serazeneVolby(const sVysledekHodu& vysledek)
{
    std::vector<sVolba> volby = vysledek.volby;
    std::sort(volby.begin(), volby.end(), predchazi);
    Volby klic;
    for (const sVolba& volba : volby) {
        klic.emplace_back(volba.kostek, volba.body);
    }
    return klic;
}

std::uint32_t kroky(std::int32_t body)
{
    return static_cast<std::uint32_t>(body / kKrokBodu);
}

void sestavKostky(const VysledkyHodu& vysledky, std::int32_t volnych, sTabulkaHodu& tabulka)
{
    std::map<std::int32_t, std::uint32_t> plne;
    std::map<KlicSkupiny, std::uint32_t> skupiny;
    std::uint32_t prohry = 0;
    for (const sVysledekHodu& vysledek : vysledky.vratVysledky(volnych)) {
        if (vysledek.kombinace.empty()) {
            prohry += vysledek.vaha;
        } else if (vysledek.doPlnych) {
            plne[vysledek.bodyVsech] += vysledek.vaha;
        } else {
            skupiny[{vysledek.bodyVsech, serazeneVolby(vysledek)}] += vysledek.vaha;
        }
    }
    const auto vsech = static_cast<double>(VysledkyHodu::vratPocetHodu(volnych));
    sKostky& kostky = tabulka.kostky[static_cast<std::size_t>(volnych)];
    kostky.podilProhry = static_cast<double>(prohry) / vsech;
    std::uint32_t vahaPlnych = 0;
    for (const auto& [body, vaha] : plne) {
        kostky.plne.push_back({static_cast<double>(vaha) / vsech, kroky(body)});
        vahaPlnych += vaha;
    }
    kostky.podilPlnych = static_cast<double>(vahaPlnych) / vsech;
    std::uint32_t vahaVolby = 0;
    for (const auto& [klic, vaha] : skupiny) {
        const auto od = static_cast<std::uint32_t>(tabulka.cile.size());
        for (const auto& [kostek, body] : klic.second) {
            const auto dal = static_cast<std::uint32_t>(volnych - kostek);
            tabulka.cile.push_back({kroky(body) * static_cast<std::uint32_t>(kSloupcu) + dal});
        }
        kostky.skupiny.push_back({static_cast<double>(vaha) / vsech, kroky(klic.first), od,
                                  static_cast<std::uint32_t>(tabulka.cile.size())});
        vahaVolby += vaha;
    }
    kostky.podilVolby = static_cast<double>(vahaVolby) / vsech;
}

sTabulkaHodu sestavTabulku()
{
    sTabulkaHodu tabulka;
    const VysledkyHodu& vysledky = VysledkyHodu::vratSdilene();
    for (std::int32_t volnych = 1; volnych <= kPocetKostek; ++volnych) {
        sestavKostky(vysledky, volnych, tabulka);
    }
    return tabulka;
}

// The rows from `horni` on: every throw with a choice banks and wins, "Hra do plnych!" throws
// the whole set again, which gives the fixed point of six dice first.
void vyplnOkraj(const sTabulkaHodu& tabulka, double prohra, sHodnotyTahu& tah)
{
    const sKostky& sada = tabulka.kostky[static_cast<std::size_t>(kPocetKostek)];
    const double zbytek = 1.0 - sada.podilPlnych;
    const double hodnotaSady = (sada.podilProhry * prohra + sada.podilVolby) / zbytek;
    const double sklonSady = sada.podilProhry / zbytek;
    std::array<double, kSloupcu> hodnoty{};
    std::array<double, kSloupcu> sklony{};
    for (std::size_t n = 1; n < kSloupcu; ++n) {
        const sKostky& kostky = tabulka.kostky[n];
        hodnoty[n] = kostky.podilProhry * prohra + kostky.podilPlnych * hodnotaSady + kostky.podilVolby;
        sklony[n] = kostky.podilProhry + kostky.podilPlnych * sklonSady;
    }
    for (std::size_t radek = tah.horni; radek <= tah.horni + kNejviceKrokuHodu; ++radek) {
        std::copy(hodnoty.begin(), hodnoty.end(),
                  tah.hodnoty.begin() + static_cast<std::ptrdiff_t>(radek * kSloupcu));
        std::copy(sklony.begin(), sklony.end(),
                  tah.sklony.begin() + static_cast<std::ptrdiff_t>(radek * kSloupcu));
    }
}

} // namespace

bool predchazi(const sVolba& a, const sVolba& b)
{
    return a.kostek != b.kostek ? a.kostek < b.kostek : a.body < b.body;
}

const sTabulkaHodu& sTabulkaHodu::vratSdilenou()
{
    static const sTabulkaHodu tabulka = sestavTabulku();
    return tabulka;
}

std::size_t vratHorniRadek(std::size_t mojich, std::size_t kroku)
{
    return std::max(kKrokuMinima, kroku > mojich ? kroku - mojich : 0);
}

void sHodnotyTahu::priprav(std::size_t kroku)
{
    const std::size_t radku = std::max(kroku, kKrokuMinima) + kNejviceKrokuHodu + 1;
    hodnoty.resize(radku * kSloupcu);
    sklony.resize(radku * kSloupcu);
    zapisy.resize(radku);
}

void nastavZapisy(const std::vector<double>& tabulka, std::size_t kroku, std::size_t moje,
                  std::size_t souperovo, sHodnotyTahu& tah)
{
    tah.horni = vratHorniRadek(moje, kroku);
    const std::size_t radku = tah.horni + kNejviceKrokuHodu;
    for (std::size_t k = 0; k < radku; ++k) {
        if (k < kKrokuMinima) {
            tah.zapisy[k] = -1.0;
        } else if (moje + k >= kroku) {
            tah.zapisy[k] = 1.0;
        } else {
            tah.zapisy[k] = 1.0 - tabulka[souperovo * kroku + moje + k];
        }
    }
}

void spocitejTah(const sTabulkaHodu& tabulka, double prohra, sHodnotyTahu& tah)
{
    vyplnOkraj(tabulka, prohra, tah);
    double* hodnoty = tah.hodnoty.data();
    double* sklony = tah.sklony.data();
    const double* zapisy = tah.zapisy.data();
    const sCil* cile = tabulka.cile.data();
    // Every choice adds points: a row needs only the rows above it.
    for (std::size_t t = tah.horni; t-- > 0;) {
        const std::size_t radek = t * kSloupcu;
        hodnoty[radek] = 0.0;
        sklony[radek] = 0.0;
        for (std::size_t n = 1; n < kSloupcu; ++n) {
            const sKostky& kostky = tabulka.kostky[n];
            double hodnota = kostky.podilProhry * prohra;
            double sklon = kostky.podilProhry;
            for (const sPlny& plny : kostky.plne) {
                const std::size_t cil = radek + plny.kroku * kSloupcu + kSloupcu - 1;
                hodnota += plny.podil * hodnoty[cil];
                sklon += plny.podil * sklony[cil];
            }
            for (const sSkupina& skupina : kostky.skupiny) {
                double nejlepsi = zapisy[t + skupina.krokuVsech];
                double sklonNejlepsi = 0.0;
                for (std::uint32_t v = skupina.odVolby; v < skupina.poVolbu; ++v) {
                    const std::size_t cil = radek + cile[v].posun;
                    const double h = hodnoty[cil];
                    sklonNejlepsi = h > nejlepsi ? sklony[cil] : sklonNejlepsi;
                    nejlepsi = h > nejlepsi ? h : nejlepsi;
                }
                hodnota += skupina.podil * nejlepsi;
                sklon += skupina.podil * sklonNejlepsi;
            }
            hodnoty[radek + n] = hodnota;
            sklony[radek + n] = sklon;
        }
    }
}

} // namespace jadro

namespace jadro {

namespace {

constexpr std::size_t kZapisuProti = 1 + kSouperu;

// The rows from `horni` on, raced: the best play's own values as in vyplnOkraj; against each
// opponent a bank there wins (1) and a lost turn is the slope's business.
void vyplnOkrajProti(const sTabulkaHodu& tabulka, double prohra, sHodnotyProti& tah)
{
    const sKostky& sada = tabulka.kostky[static_cast<std::size_t>(kPocetKostek)];
    const double zbytek = 1.0 - sada.podilPlnych;
    const double hodnotaSady = (sada.podilProhry * prohra + sada.podilVolby) / zbytek;
    const double vyhraSady = sada.podilVolby / zbytek;
    const double sklonSady = sada.podilProhry / zbytek;
    std::array<double, kSloupcu * kPoli> radek{};
    for (std::size_t n = 1; n < kSloupcu; ++n) {
        const sKostky& kostky = tabulka.kostky[n];
        double* pole = radek.data() + n * kPoli;
        pole[0] = kostky.podilProhry * prohra + kostky.podilPlnych * hodnotaSady + kostky.podilVolby;
        for (std::size_t s = 0; s < kSouperu; ++s) {
            pole[1 + 2 * s] = kostky.podilPlnych * vyhraSady + kostky.podilVolby;
            pole[2 + 2 * s] = kostky.podilProhry + kostky.podilPlnych * sklonSady;
        }
    }
    for (std::size_t r = tah.horni; r <= tah.horni + kNejviceKrokuHodu; ++r) {
        std::copy(radek.begin(), radek.end(),
                  tah.stavy.begin() + static_cast<std::ptrdiff_t>(r * radek.size()));
    }
}

// One state raced: the best play's choice of each group by its own values, carried out against
// every opponent.
void spocitejStavProti(const sTabulkaHodu& tabulka, const sKostky& kostky, std::size_t t, double prohra,
                       sHodnotyProti& tah, double* pole)
{
    const double* stavy = tah.stavy.data();
    const std::size_t radek = t * kSloupcu;
    std::array<double, kPoli> soucet{};
    soucet[0] = kostky.podilProhry * prohra;
    for (std::size_t s = 0; s < kSouperu; ++s) {
        soucet[2 + 2 * s] = kostky.podilProhry;
    }
    for (const sPlny& plny : kostky.plne) {
        const double* cil = stavy + (radek + plny.kroku * kSloupcu + kSloupcu - 1) * kPoli;
        for (std::size_t f = 0; f < kPoli; ++f) {
            soucet[f] += plny.podil * cil[f];
        }
    }
    for (const sSkupina& skupina : kostky.skupiny) {
        const double* zapis = tah.zapisy.data() + (t + skupina.krokuVsech) * kZapisuProti;
        double nejlepsi = zapis[0];
        // The choice taken, by its index; poVolbu while banking is best.
        std::uint32_t vybrana = skupina.poVolbu;
        for (std::uint32_t v = skupina.odVolby; v < skupina.poVolbu; ++v) {
            const double* cil = stavy + (radek + tabulka.cile[v].posun) * kPoli;
            if (cil[0] > nejlepsi) {
                nejlepsi = cil[0];
                vybrana = v;
            }
        }
        soucet[0] += skupina.podil * nejlepsi;
        if (vybrana == skupina.poVolbu) {
            for (std::size_t s = 0; s < kSouperu; ++s) {
                soucet[1 + 2 * s] += skupina.podil * zapis[1 + s];
            }
        } else {
            const double* vybrany = stavy + (radek + tabulka.cile[vybrana].posun) * kPoli;
            for (std::size_t f = 1; f < kPoli; ++f) {
                soucet[f] += skupina.podil * vybrany[f];
            }
        }
    }
    std::copy(soucet.begin(), soucet.end(), pole);
}

} // namespace

void sHodnotyProti::priprav(std::size_t kroku)
{
    const std::size_t radku = std::max(kroku, kKrokuMinima) + kNejviceKrokuHodu + 1;
    stavy.resize(radku * kSloupcu * kPoli);
    zapisy.resize(radku * kZapisuProti);
}

void spocitejTahProti(const sTabulkaHodu& tabulka, double prohra, sHodnotyProti& tah)
{
    vyplnOkrajProti(tabulka, prohra, tah);
    for (std::size_t t = tah.horni; t-- > 0;) {
        double* radek = tah.stavy.data() + t * kSloupcu * kPoli;
        std::fill(radek, radek + kPoli, 0.0);
        for (std::size_t n = 1; n < kSloupcu; ++n) {
            spocitejStavProti(tabulka, tabulka.kostky[n], t, prohra, tah, radek + n * kPoli);
        }
    }
}

void projdiDvojice(std::size_t kroku, bool obeStrany, SkupinaVlaken& skupina,
                   const std::function<void(std::size_t, std::size_t, unsigned)>& vyres,
                   const std::function<void(double)>& prubeh)
{
    double celkem = 0.0;
    for (std::size_t soucet = 0; soucet + 1 < 2 * kroku; ++soucet) {
        celkem += vratPraciSouctu(soucet, kroku, obeStrany);
    }
    double hotovo = 0.0;
    double nahlaseno = -1.0;
    // A bank raises a total, so every pair after a bank has a higher sum and is solved already;
    // the pairs of one sum are independent of each other.
    for (std::size_t soucet = 2 * kroku - 1; soucet-- > 0;) {
        const std::size_t od = soucet >= kroku ? soucet - kroku + 1 : 0;
        const std::size_t po = obeStrany ? soucet / 2 : std::min(soucet, kroku - 1);
        skupina.spust(po - od + 1, [&](std::size_t index, unsigned vlakno) {
            const std::size_t a = od + index;
            vyres(a, soucet - a, vlakno);
        });
        hotovo += vratPraciSouctu(soucet, kroku, obeStrany);
        if (prubeh && (hotovo - nahlaseno >= 0.01 * celkem || soucet == 0)) {
            prubeh(hotovo / celkem);
            nahlaseno = hotovo;
        }
    }
}

} // namespace jadro
