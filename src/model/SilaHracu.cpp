#include "model/SilaHracu.h"

#include "model/OptimumTahu.h"
#include "model/VysledkyHodu.h"
#include "model/Zavod.h"

namespace {

const char* const kNazvy[kPocetHracu] = {"pocitac", "optimum", "naivni"};

} // namespace

const char* vratNazevHrace(std::size_t hrac)
{
    return hrac < kPocetHracu ? kNazvy[hrac] : "";
}

sSilaHracu vypocitejSilu(const sPravidlaTahu& pravidla, std::int32_t cil)
{
    const VysledkyHodu& vysledky = VysledkyHodu::vratSdilene();
    sSilaHracu sila{};
    sila.pravidla = pravidla;
    sila.cil = cil;
    const OptimumTahu optimum(vysledky, pravidla);
    sila.rozdeleni[static_cast<std::size_t>(Hrac::pocitac)] =
        vratRozdeleniTahu(vysledky, pravidla, vratRozhodovaniPocitace());
    sila.rozdeleni[static_cast<std::size_t>(Hrac::optimum)] =
        vratRozdeleniTahu(vysledky, pravidla, optimum.vratRozhodovani());
    sila.rozdeleni[static_cast<std::size_t>(Hrac::naivni)] =
        vratRozdeleniTahu(vysledky, pravidla, vratRozhodovaniNaivni(pravidla));
    for (std::size_t prvni = 0; prvni < kPocetHracu; ++prvni) {
        for (std::size_t druhy = 0; druhy < kPocetHracu; ++druhy) {
            sila.zavod[prvni][druhy] =
                Zavod(sila.rozdeleni[prvni], sila.rozdeleni[druhy], cil).vratSanciPrvniho();
        }
    }
    return sila;
}
