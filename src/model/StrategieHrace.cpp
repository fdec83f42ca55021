/*
 * Turns the combinations of a throw into a move: bank, or throw on after setting aside a bit mask
 * of them, bit i standing for kombinace[i]. One way weighs the throw with a turn held for the
 * current pair of totals; the other asks a supplied function and finds a mask for its answer.
 */
#include "model/StrategieHrace.h"

#include "model/VysledkyHodu.h"

#include <utility>

StrategieHrace::~StrategieHrace() = default;

StrategieMistra::StrategieMistra(const Mistr& mistr) : m_mistr(mistr) {}

StrategieMistra::~StrategieMistra() = default;

sRozhodnutiHrace StrategieMistra::rozhodni(const std::vector<sKombinace>& kombinace, int odlozenych,
                                           int skoreKola, int moje, int souperovo)
{
    const sHodnoceniHodu hodnoceni =
        vratTah(moje, souperovo).vyhodnotHod(skoreKola, kPocetKostek - odlozenych, kombinace);
    return {hodnoceni.zapsat, hodnoceni.zapsat ? 0U : hodnoceni.nejlepsiVolba.maska};
}

const TahMistra& StrategieMistra::vratTah(int moje, int souperovo)
{
    // A turn holds for one pair of totals, so its throws share it and it is rebuilt once either
    // total differs. That ends the life of the reference returned before.
    if (!m_tah || m_tah->vratMoje() != moje || m_tah->vratSouperovo() != souperovo) {
        m_tah = std::make_unique<TahMistra>(m_mistr, moje, souperovo);
    }
    return *m_tah;
}

StrategieModelu::StrategieModelu(Rozhodovani rozhodovani) : m_rozhodovani(std::move(rozhodovani)) {}

StrategieModelu::~StrategieModelu() = default;

sRozhodnutiHrace StrategieModelu::rozhodni(const std::vector<sKombinace>& kombinace, int odlozenych,
                                           int skoreKola, int, int)
{
    const std::int32_t volnych = kPocetKostek - odlozenych;
    const sVysledekHodu vysledek = vratVysledekSeznamu(volnych, kombinace);
    const sAkceHodu akce = m_rozhodovani(skoreKola, volnych, vysledek);
    if (akce.druh != sAkceHodu::Druh::odlozeni) {
        return {true, 0U};
    }
    // The model speaks of points and dice; any set of combinations with both is the same move.
    for (const sVolba& volba : vysledek.volby) {
        if (volba.body == akce.body && volba.kostek == akce.kostek) {
            return {false, volba.maska};
        }
    }
    // With no choice of those points and dice, the first combination alone is set aside.
    return {false, 1U};
}
