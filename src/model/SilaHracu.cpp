#include "model/SilaHracu.h"

#include "model/Mistr.h"
#include "model/OptimumTahu.h"
#include "model/VysledkyHodu.h"
#include "model/Zavod.h"

namespace {

const char* const kNazvy[kPocetHracu] = {"pocitac", "optimum", "naivni", "mistr"};

constexpr std::size_t kMistr = static_cast<std::size_t>(Hrac::mistr);

} // namespace

const char* vratNazevHrace(std::size_t hrac)
{
    return hrac < kPocetHracu ? kNazvy[hrac] : "";
}

std::array<sRozdeleniTahu, kPocetPevnych> vratRozdeleniPevnych(const sPravidlaTahu& pravidla)
{
    const VysledkyHodu& vysledky = VysledkyHodu::vratSdilene();
    const OptimumTahu optimum(vysledky, pravidla);
    std::array<sRozdeleniTahu, kPocetPevnych> rozdeleni;
    rozdeleni[static_cast<std::size_t>(Hrac::pocitac)] =
        vratRozdeleniTahu(vysledky, pravidla, vratRozhodovaniPocitace());
    rozdeleni[static_cast<std::size_t>(Hrac::optimum)] =
        vratRozdeleniTahu(vysledky, pravidla, optimum.vratRozhodovani());
    rozdeleni[static_cast<std::size_t>(Hrac::naivni)] =
        vratRozdeleniTahu(vysledky, pravidla, vratRozhodovaniNaivni(pravidla));
    return rozdeleni;
}

sSilaHracu vypocitejSilu(const sReseniMistra& reseni)
{
    sSilaHracu sila{};
    sila.pravidla = sPravidlaTahu{};
    sila.cil = reseni.mistr.vratCil();
    const std::array<sRozdeleniTahu, kPocetPevnych> pevnych = vratRozdeleniPevnych(sila.pravidla);
    for (std::size_t hrac = 0; hrac < kPocetPevnych; ++hrac) {
        sila.rozdeleni[hrac] = pevnych[hrac];
    }
    const TahMistra prvniTah(reseni.mistr, 0, 0);
    sila.rozdeleni[kMistr] =
        vratRozdeleniTahu(VysledkyHodu::vratSdilene(), sila.pravidla, prvniTah.vratRozhodovani());
    for (std::size_t prvni = 0; prvni < kPocetPevnych; ++prvni) {
        for (std::size_t druhy = 0; druhy < kPocetPevnych; ++druhy) {
            sila.zavod[prvni][druhy] = Zavod(pevnych[prvni], pevnych[druhy], sila.cil).vratSanciPrvniho();
        }
        sila.zavod[kMistr][prvni] = reseni.zavody.mistrPrvni[prvni];
        sila.zavod[prvni][kMistr] = reseni.zavody.mistrDruhy[prvni];
    }
    sila.zavod[kMistr][kMistr] = reseni.mistr.vratSanci(0, 0);
    return sila;
}
