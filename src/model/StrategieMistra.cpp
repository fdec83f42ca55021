/*
 * Banks or sets combinations aside as the turn evaluated for both totals weighs the throw.
 */
#include "model/StrategieMistra.h"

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
    // Either total changing replaces the kept turn, and a reference returned earlier dies with it;
    // the same totals reuse it throw after throw.
    if (!m_tah || m_tah->vratMoje() != moje || m_tah->vratSouperovo() != souperovo) {
        m_tah = std::make_unique<TahMistra>(m_mistr, moje, souperovo);
    }
    return *m_tah;
}
