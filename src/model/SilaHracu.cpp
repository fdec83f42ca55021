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
    return {vratRozhodovaniPocitace(), optimum.vratRozhodovani(), vratRozhodovaniNaivni(pravidla)};
}

// The per-turn distribution of every player of `hraci`, side by side.
std::vector<sRozdeleniTahu> vratRozdeleni(const std::vector<Rozhodovani>& hraci,
                                          const sPravidlaTahu& pravidla, SkupinaVlaken& skupina)
{
    std::vector<sRozdeleniTahu> rozdeleni(hraci.size());
    skupina.spust(hraci.size(), [&](std::size_t hrac, unsigned /*vlakno*/) {
        rozdeleni[hrac] = vratRozdeleniTahu(VysledkyHodu::vratSdilene(), pravidla, hraci[hrac]);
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
    const OptimumTahu optimum(VysledkyHodu::vratSdilene(), pravidla);
    SkupinaVlaken skupina(vlaken);
    const std::vector<sRozdeleniTahu> rozdeleni =
        vratRozdeleni(vratPevne(optimum, pravidla), pravidla, skupina);
    std::array<sRozdeleniTahu, kPocetPevnych> pevnych;
    std::copy(rozdeleni.begin(), rozdeleni.end(), pevnych.begin());
    return pevnych;
}

sSilaHracu vypocitejSilu(const sReseniMistra& reseni, unsigned vlaken)
{
    sSilaHracu sila{};
    sila.pravidla = sPravidlaTahu{};
    sila.cil = reseni.mistr.vratCil();
    const OptimumTahu optimum(VysledkyHodu::vratSdilene(), sila.pravidla);
    const TahMistra prvniTah(reseni.mistr, 0, 0);
    std::vector<Rozhodovani> hraci = vratPevne(optimum, sila.pravidla);
    hraci.push_back(prvniTah.vratRozhodovani());
    // Every distribution side by side, then every race of two players of fixed strategy.
    SkupinaVlaken skupina(vlaken);
    const std::vector<sRozdeleniTahu> rozdeleni = vratRozdeleni(hraci, sila.pravidla, skupina);
    std::copy(rozdeleni.begin(), rozdeleni.end(), sila.rozdeleni.begin());
    skupina.spust(kPocetPevnych * kPocetPevnych, [&sila](std::size_t zavod, unsigned /*vlakno*/) {
        const std::size_t prvni = zavod / kPocetPevnych;
        const std::size_t druhy = zavod % kPocetPevnych;
        sila.zavod[prvni][druhy] =
            Zavod(sila.rozdeleni[prvni], sila.rozdeleni[druhy], sila.cil).vratSanciPrvniho();
    });
    for (std::size_t hrac = 0; hrac < kPocetPevnych; ++hrac) {
        sila.zavod[kMistr][hrac] = reseni.zavody.mistrPrvni[hrac];
        sila.zavod[hrac][kMistr] = reseni.zavody.mistrDruhy[hrac];
    }
    sila.zavod[kMistr][kMistr] = reseni.mistr.vratSanci(0, 0);
    return sila;
}
