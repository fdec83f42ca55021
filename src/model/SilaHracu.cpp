/*
 * Works out how the players fare against one another: the distribution of points in a turn for
 * each, and the starter's chance to win for each pairing. The distributions are computed side by
 * side first, because the races between players of fixed strategy read them; the same thread group
 * then runs those races. The master's races are not run here but taken from the finished solution.
 * Parallel tasks share their inputs read-only and write to separate slots.
 */
#include "model/SilaHracu.h"

#include "SkupinaVlaken.h"

#include "model/Mistr.h"
#include "model/OptimumTahu.h"
#include "model/VysledkyHodu.h"
#include "model/Zavod.h"

#include <algorithm>
#include <vector>

namespace {

const char* const kNazvy[kPocetHracu] = {"pocitac", "optimum", "naivni", "mistr"};

constexpr std::size_t kMistr = static_cast<std::size_t>(Hrac::mistr);

// The players of fixed strategy under `pravidla`, in their order; the optimum's reads `optimum`.
std::vector<Rozhodovani> vratPevne(const OptimumTahu& optimum, const sPravidlaTahu& pravidla)
{
    // The rules of a turn carry a single minimum, so the entry is set equal to it. The first bank
    // of a game is covered by computing the players again with the entry as that minimum.
    PravidlaHry hra;
    hra.minimum = pravidla.minimum;
    hra.vstup = pravidla.minimum;
    return {vratRozhodovaniPocitace(hra), optimum.vratRozhodovani(), vratRozhodovaniNaivni(pravidla)};
}

// The per-turn distribution of every player of `hraci`, side by side.
std::vector<sRozdeleniTahu> vratRozdeleni(const std::vector<Rozhodovani>& hraci, const VysledkyHodu& vysledky,
                                          const sPravidlaTahu& pravidla, SkupinaVlaken& skupina)
{
    // Sized in advance so that each task writes only its own slot and no lock is needed.
    std::vector<sRozdeleniTahu> rozdeleni(hraci.size());
    skupina.spust(hraci.size(), [&](std::size_t hrac, unsigned /*vlakno*/) {
        rozdeleni[hrac] = vratRozdeleniTahu(vysledky, pravidla, hraci[hrac]);
    });
    return rozdeleni;
}

} // namespace

const char* vratNazevHrace(std::size_t hrac)
{
    return hrac < kPocetHracu ? kNazvy[hrac] : "";
}

std::array<sRozdeleniTahu, kPocetPevnych> vratRozdeleniPevnych(const sPravidlaTahu& pravidla, unsigned vlaken)
{
    return vratRozdeleniPevnych(PravidlaHry{}, pravidla, vlaken);
}

std::array<sRozdeleniTahu, kPocetPevnych> vratRozdeleniPevnych(const PravidlaHry& hra,
                                                               const sPravidlaTahu& pravidla, unsigned vlaken)
{
    const VysledkyHodu& vysledky = VysledkyHodu::vratSdilene(hra);
    const OptimumTahu optimum(vysledky, pravidla);
    SkupinaVlaken skupina(vlaken);
    const std::vector<sRozdeleniTahu> rozdeleni =
        vratRozdeleni(vratPevne(optimum, pravidla), vysledky, pravidla, skupina);
    std::array<sRozdeleniTahu, kPocetPevnych> pevnych;
    // The array must have room for all the players that vratPevne returns, so the two counts have
    // to agree.
    std::copy(rozdeleni.begin(), rozdeleni.end(), pevnych.begin());
    return pevnych;
}

sSilaHracu vypocitejSilu(const sReseniMistra& reseni, unsigned vlaken)
{
    sSilaHracu sila{};
    const PravidlaHry& hra = reseni.mistr.vratPravidla();
    const VysledkyHodu& vysledky = VysledkyHodu::vratSdilene(hra);
    sila.pravidla = vratPravidlaTahu(hra);
    sila.cil = reseni.mistr.vratCil();
    const OptimumTahu optimum(vysledky, sila.pravidla);
    // The master's choices depend on the totals, so its distribution describes a turn at 0:0, the
    // opening of a game.
    const TahMistra prvniTah(reseni.mistr, 0, 0);
    std::vector<Rozhodovani> hraci = vratPevne(optimum, sila.pravidla);
    // Added last, because its position must equal kMistr, the index used for the master in the
    // tables below.
    hraci.push_back(prvniTah.vratRozhodovani());
    // Every distribution side by side, then every race of two players of fixed strategy.
    SkupinaVlaken skupina(vlaken);
    const std::vector<sRozdeleniTahu> rozdeleni = vratRozdeleni(hraci, vysledky, sila.pravidla, skupina);
    std::copy(rozdeleni.begin(), rozdeleni.end(), sila.rozdeleni.begin());
    // The first bank of a game needs the entry: the players' distributions of it.
    std::array<sRozdeleniTahu, kPocetPevnych> vstupni;
    std::copy(rozdeleni.begin(), rozdeleni.begin() + kPocetPevnych, vstupni.begin());
    // When the entry equals the minimum, the distributions copied above already hold for the first
    // bank too.
    if (hra.vstup != hra.minimum) {
        sPravidlaTahu vstup = sila.pravidla;
        vstup.minimum = hra.vstup;
        vstupni = vratRozdeleniPevnych(hra, vstup, vlaken);
    }
    const bool vychozi = hra.maVychoziReseni();
    // With a last round the computer's last turn is its own: it throws on until it has more.
    std::vector<double> posledniPocitace;
    if (hra.posledniKolo) {
        posledniPocitace =
            vratPosledniTahPocitace(vysledky, static_cast<std::size_t>(sila.cil / kKrokBodu) + 500);
    }
    const auto zavodnik = [&](std::size_t h) {
        sHracZavodu strana{sila.rozdeleni[h], vstupni[h]};
        if (h == static_cast<std::size_t>(Hrac::pocitac) && hra.posledniKolo) {
            // This points to the local table, which is filled before the races begin and stays
            // unchanged while the threads read it.
            strana.posledni = &posledniPocitace;
            strana.minimum = static_cast<std::size_t>(hra.minimum / kKrokBodu);
            strana.vstupKroku = static_cast<std::size_t>(hra.vstup / kKrokBodu);
        }
        return strana;
    };
    skupina.spust(kPocetPevnych * kPocetPevnych, [&](std::size_t zavod, unsigned /*vlakno*/) {
        // With three players, race 5 is player 1 starting against player 2. Both orders of a pair
        // are run, since the chance depends on who starts.
        const std::size_t prvni = zavod / kPocetPevnych;
        const std::size_t druhy = zavod % kPocetPevnych;
        sila.zavod[prvni][druhy] =
            vychozi ? Zavod(sila.rozdeleni[prvni], sila.rozdeleni[druhy], sila.cil).vratSanciPrvniho()
                    : vratSanciPrvnihoPravidel(zavodnik(prvni), zavodnik(druhy), sila.cil, hra.posledniKolo);
    });
    for (std::size_t hrac = 0; hrac < kPocetPevnych; ++hrac) {
        // The row is the player who starts and the column the one who goes second, as in the races
        // above.
        sila.zavod[kMistr][hrac] = reseni.zavody.mistrPrvni[hrac];
        sila.zavod[hrac][kMistr] = reseni.zavody.mistrDruhy[hrac];
    }
    sila.zavod[kMistr][kMistr] = reseni.mistr.vratSanci(0, 0);
    return sila;
}
