/*
 * Plays by the choice of Statistika, given first the least points this turn must reach, and
 * translates the chosen index into a mask.
 */
#include "model/StrategiePocitace.h"

#include "pravidla/Statistika.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

StrategiePocitace::StrategiePocitace(const PravidlaHry& pravidla)
    : m_pravidla(pravidla),
      m_statistika(std::make_unique<Statistika>())
{
}

StrategiePocitace::~StrategiePocitace() = default;

sRozhodnutiHrace StrategiePocitace::rozhodni(const std::vector<sKombinace>& kombinace, int odlozenych,
                                             int skoreKola, int moje, int souperovo)
{
    const bool posledni = m_pravidla.posledniKolo && souperovo >= m_pravidla.cil;
    const int minimum = m_pravidla.vratMinimum(moje);
    // In the last round the turn must also beat the opponent: at 3000 against 4000 it needs 1000 +
    // kKrokPravidel, or the usual minimum if that is higher. This is set before vyberPostup
    // chooses.
    m_statistika->nastavMinimumKola(posledni ? std::max(minimum, souperovo - moje + kKrokPravidel) : minimum,
                                    posledni);
    const coHrat tah = m_statistika->vyberPostup(kombinace, odlozenych, skoreKola);
    const std::uint32_t vsechny = (1U << kombinace.size()) - 1U;
    if (tah.indexKomb == kVsechnyKombinace) {
        return {!tah.hratDal, vsechny};
    }
    // An index outside the list throws on with the first combination.
    if (tah.indexKomb < 0 || static_cast<std::size_t>(tah.indexKomb) >= kombinace.size()) {
        return {false, 1U};
    }
    // Stopping with one combination banks the turn with every combination of the throw.
    return {!tah.hratDal, 1U << static_cast<unsigned>(tah.indexKomb)};
}
