/*
 * Solves for the most valuable way to play a turn, given a value for each bank and one for a lost
 * throw. The constructor first finds the values beyond the cap, then fills the table of states
 * from the cap down, rating each throw with the same vyhodnot that later answers callers.
 * Afterwards the tables are only read.
 */
#include "model/OptimumTahu.h"

#include "VyhodnoceniHodu.h"

#include <utility>

namespace {

std::size_t krok(std::int32_t body)
{
    return static_cast<std::size_t>(body / kKrokBodu);
}

std::vector<double> bodyJakoHodnoty(const sPravidlaTahu& pravidla)
{
    // Up to the largest bank of a followed state: the cap plus six ones (4000).
    std::vector<double> hodnoty(krok(pravidla.stropKola + 4000) + 1);
    for (std::size_t k = 0; k < hodnoty.size(); ++k) {
        hodnoty[k] = static_cast<double>(k) * kKrokBodu;
    }
    return hodnoty;
}

} // namespace

// With points as their own value and 0 for a loss, the optimum is the highest mean of points per
// turn.
OptimumTahu::OptimumTahu(const VysledkyHodu& vysledky, const sPravidlaTahu& pravidla)
    : OptimumTahu(vysledky, pravidla, bodyJakoHodnoty(pravidla), 0.0)
{
}

OptimumTahu::OptimumTahu(const VysledkyHodu& vysledky, const sPravidlaTahu& pravidla,
                         std::vector<double> hodnotyZapisu, double hodnotaProhry)
    : m_pravidla(pravidla),
      m_hodnotyZapisu(std::move(hodnotyZapisu)),
      m_hodnotaProhry(hodnotaProhry),
      m_kostek(static_cast<std::size_t>(pravidla.pocetKostek) + 1),
      m_hodnoty((krok(pravidla.stropKola) + 1) * m_kostek, 0.0),
      m_okraj(m_kostek, 0.0)
{
    // Must come before vyres, which reads m_okraj through vratHodnotu for every choice that passes
    // the cap.
    spocitejOkraj(vysledky);
    vyres(vysledky);
}

OptimumTahu::~OptimumTahu() = default;

double OptimumTahu::vratHodnotu(std::int32_t skoreKola, std::int32_t volnych) const
{
    const auto kostek = static_cast<std::size_t>(volnych);
    // Beyond the cap only the number of free dice matters, whatever the score.
    if (skoreKola > m_pravidla.stropKola) {
        return m_okraj[kostek];
    }
    return m_hodnoty[krok(skoreKola) * m_kostek + kostek];
}

double OptimumTahu::vratHodnotuZapisu(std::int32_t body) const
{
    if (m_hodnotyZapisu.empty()) {
        return 0.0;
    }
    // Negative points count as 0, and banks past the table take its last value.
    const std::size_t k = krok(body < 0 ? 0 : body);
    return k < m_hodnotyZapisu.size() ? m_hodnotyZapisu[k] : m_hodnotyZapisu.back();
}

const sPravidlaTahu& OptimumTahu::vratPravidla() const
{
    return m_pravidla;
}

sHodnoceniHodu OptimumTahu::vyhodnot(std::int32_t skoreKola, std::int32_t volnych,
                                     const sVysledekHodu& vysledek) const
{
    return vyhodnotVysledek(
        vysledek, vysledek.volby, skoreKola, volnych, m_pravidla, m_hodnotaProhry,
        [this](std::int32_t skore, std::int32_t kostek) { return OptimumTahu::vratHodnotu(skore, kostek); },
        [this](std::int32_t body) { return OptimumTahu::vratHodnotuZapisu(body); });
}

bool OptimumTahu::jsouPlneVolitelne() const
{
    return m_pravidla.plneVolitelne;
}

std::int32_t OptimumTahu::vratMinimumTahu() const
{
    return m_pravidla.minimum;
}

void OptimumTahu::spocitejOkraj(const VysledkyHodu& vysledky)
{
    // Beyond the cap every throw with a combination banks unless it is "Hra do plnych!",
    // which throws the whole set again: a fixed point for the whole set, then the rest.
    const double zapis = vratHodnotuZapisu(m_pravidla.stropKola + 4000);
    std::vector<double> prohra(m_kostek, 0.0);
    std::vector<double> doPlnych(m_kostek, 0.0);
    for (std::size_t n = 0; n < m_kostek; ++n) {
        const auto volnych = static_cast<std::int32_t>(n);
        const auto vsech = static_cast<double>(VysledkyHodu::vratPocetHodu(volnych));
        for (const sVysledekHodu& vysledek : vysledky.vratVysledky(volnych)) {
            const double p = static_cast<double>(vysledek.vaha) / vsech;
            if (vysledek.kombinace.empty()) {
                prohra[n] += p;
            } else if (vysledek.doPlnych && !m_pravidla.plneVolitelne) {
                doPlnych[n] += p;
            }
        }
    }
    const std::size_t sada = m_kostek - 1;
    const double zbytekSady = 1.0 - prohra[sada] - doPlnych[sada];
    // With a loss chance of 0.1 valued 0, a full set chance of 0.2 and a bank worth 8000, the
    // whole set is worth 0.7 * 8000 / 0.8 = 7000. The test avoids dividing by zero when every
    // throw is a full set.
    const double okrajSady =
        doPlnych[sada] < 1.0 ? (prohra[sada] * m_hodnotaProhry + zbytekSady * zapis) / (1.0 - doPlnych[sada])
                             : m_hodnotaProhry;
    for (std::size_t n = 0; n < m_kostek; ++n) {
        const double zbytek = 1.0 - prohra[n] - doPlnych[n];
        m_okraj[n] = prohra[n] * m_hodnotaProhry + doPlnych[n] * okrajSady + zbytek * zapis;
    }
}

void OptimumTahu::vyres(const VysledkyHodu& vysledky)
{
    // Every choice adds points, so a state depends only on states of more turn points:
    // solved from the cap down.
    for (std::size_t t = krok(m_pravidla.stropKola) + 1; t-- > 0;) {
        const auto skore = static_cast<std::int32_t>(t) * kKrokBodu;
        for (std::size_t n = 0; n < m_kostek; ++n) {
            const auto volnych = static_cast<std::int32_t>(n);
            double soucet = 0.0;
            for (const sVysledekHodu& vysledek : vysledky.vratVysledky(volnych)) {
                // An unsolved state would read as 0 here, so the order of rows must not change.
                soucet += static_cast<double>(vysledek.vaha) *
                          OptimumTahu::vyhodnot(skore, volnych, vysledek).hodnota;
            }
            m_hodnoty[t * m_kostek + n] = soucet / static_cast<double>(VysledkyHodu::vratPocetHodu(volnych));
        }
    }
}
