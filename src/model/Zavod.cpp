#include "model/Zavod.h"

#include <algorithm>

namespace {

double sance(const sRozdeleniTahu& rozdeleni, std::size_t k)
{
    return k < rozdeleni.pravdepodobnosti.size() ? rozdeleni.pravdepodobnosti[k] : 0.0;
}

// konec[k]: the chance to bank at least k steps of 50, for k from 1 to `kroku`.
std::vector<double> chvosty(const sRozdeleniTahu& rozdeleni, std::size_t kroku)
{
    std::vector<double> konec(kroku + 1, 0.0);
    double soucet = 0.0;
    for (std::size_t k = rozdeleni.pravdepodobnosti.size(); k-- > kroku;) {
        soucet += rozdeleni.pravdepodobnosti[k];
    }
    for (std::size_t k = kroku; k >= 1; --k) {
        if (k < kroku) {
            soucet += sance(rozdeleni, k);
        }
        konec[k] = soucet;
    }
    return konec;
}

} // namespace

Zavod::Zavod(const sRozdeleniTahu& prvni, const sRozdeleniTahu& druhy, std::int32_t cil)
    : m_kroku(static_cast<std::size_t>(std::max((cil + kKrokBodu - 1) / kKrokBodu, 1))),
      m_hrajePrvni(m_kroku * m_kroku, 0.0),
      m_hrajeDruhy(m_kroku * m_kroku, 0.0)
{
    const std::vector<double> vyhraPrvniho = chvosty(prvni, m_kroku);
    const double nicPrvni = prvni.vratNic();
    const double nicDruhy = druhy.vratNic();
    // Higher totals first: a bank raises a total, so every state after a bank is solved. A turn
    // that banks nothing passes the move with both totals unchanged: with the first on move
    // P = a Q + r1 and with the second Q = c P + r2, solved together.
    for (std::size_t x = m_kroku; x-- > 0;) {
        for (std::size_t y = m_kroku; y-- > 0;) {
            double r1 = vyhraPrvniho[m_kroku - x];
            for (std::size_t k = 1; x + k < m_kroku; ++k) {
                r1 += sance(prvni, k) * m_hrajeDruhy[index(x + k, y)];
            }
            double r2 = 0.0;
            for (std::size_t k = 1; y + k < m_kroku; ++k) {
                r2 += sance(druhy, k) * m_hrajePrvni[index(x, y + k)];
            }
            const double jmenovatel = 1.0 - nicPrvni * nicDruhy;
            // Two players that never bank never finish: nobody wins.
            const double p = jmenovatel > 0.0 ? (r1 + nicPrvni * r2) / jmenovatel : 0.0;
            m_hrajePrvni[index(x, y)] = p;
            m_hrajeDruhy[index(x, y)] = nicDruhy * p + r2;
        }
    }
}

double Zavod::vratSanciPrvniho() const
{
    return m_hrajePrvni[0];
}

double Zavod::vratSanci(std::int32_t bodyPrvniho, std::int32_t bodyDruheho, bool hrajePrvni) const
{
    const auto x = static_cast<std::size_t>(std::max(bodyPrvniho, 0) / kKrokBodu);
    const auto y = static_cast<std::size_t>(std::max(bodyDruheho, 0) / kKrokBodu);
    if (x >= m_kroku || y >= m_kroku) {
        return x >= m_kroku ? 1.0 : 0.0;
    }
    return hrajePrvni ? m_hrajePrvni[index(x, y)] : m_hrajeDruhy[index(x, y)];
}

std::int32_t Zavod::vratCil() const
{
    return static_cast<std::int32_t>(m_kroku) * kKrokBodu;
}

std::size_t Zavod::index(std::size_t prvni, std::size_t druhy) const
{
    return prvni * m_kroku + druhy;
}
