/*
 * Asks a supplied function for the move and translates its points and dice into a mask of
 * combinations.
 */
#include "model/StrategieModelu.h"

#include "model/VysledkyHodu.h"

#include <cstdint>
#include <utility>

StrategieModelu::StrategieModelu(Rozhodovani rozhodovani) : m_rozhodovani(std::move(rozhodovani)) {}

StrategieModelu::StrategieModelu(Rozhodovani rozhodovani, Rozhodovani vstup)
    : m_rozhodovani(std::move(rozhodovani)),
      m_vstup(std::move(vstup))
{
}

StrategieModelu::~StrategieModelu() = default;

sRozhodnutiHrace StrategieModelu::rozhodni(const std::vector<sKombinace>& kombinace, int odlozenych,
                                           int skoreKola, int moje, int)
{
    const std::int32_t volnych = kPocetKostek - odlozenych;
    const sVysledekHodu vysledek = vratVysledekSeznamu(volnych, kombinace);
    // A player without points decides by m_vstup if one was given, otherwise by m_rozhodovani.
    const Rozhodovani& rozhodovani = moje == 0 && m_vstup ? m_vstup : m_rozhodovani;
    const sAkceHodu akce = rozhodovani(skoreKola, volnych, vysledek);
    // Tested before the next condition, which would bank this case too. All combinations are set
    // aside: three of them give (1 << 3) - 1 = 7.
    if (akce.druh == sAkceHodu::Druh::doPlnych) {
        return {false, (1U << kombinace.size()) - 1U};
    }
    if (akce.druh != sAkceHodu::Druh::odlozeni) {
        return {true, 0U};
    }
    // The model speaks of points and dice; any set of combinations with both is the same move.
    for (const sVolba& volba : vysledek.volby) {
        if (volba.body == akce.body && volba.kostek == akce.kostek) {
            return {false, volba.maska};
        }
    }
    // No choice matched, so the first combination is set aside.
    return {false, 1U};
}
