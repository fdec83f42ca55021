/*
 * Finds the best possible chance that a turn earns at least a given number of steps of 50 points.
 * Row k of m_sance holds that chance for a need of k steps, by free dice. The constructor sets row
 * 0 directly, then adds rows of rising need, each computed by spocitejStav from lower ones, until
 * the chance is negligible. Needs beyond the last row are answered with 0.
 */
#include "model/ProjitiKola.h"

#include <algorithm>

namespace {

constexpr std::size_t kSloupcu = static_cast<std::size_t>(kPocetKostek) + 1;
// 2^-60: a chance below it leaves 1 minus it at 1 in doubles.
constexpr double kZanedbatelna = 8.673617379884035e-19;
// The needs are never followed further than this (the end score and every bank in steps of 50
// lie far below it).
constexpr std::size_t kNejviceKroku = 20000;

} // namespace

ProjitiKola::ProjitiKola(const VysledkyHodu& vysledky, const sPravidlaTahu& pravidla) : m_pravidla(pravidla)
{
    // The need met: a throw with a combination banks, "Hra do plnych!" throws again where it must.
    m_sance.assign(kSloupcu, 0.0);
    std::vector<double> prohry(kSloupcu, 0.0);
    std::vector<double> plne(kSloupcu, 0.0);
    for (std::int32_t n = 1; n <= kPocetKostek; ++n) {
        const auto vsech = static_cast<double>(VysledkyHodu::vratPocetHodu(n));
        for (const sVysledekHodu& vysledek : vysledky.vratVysledky(n)) {
            const double p = static_cast<double>(vysledek.vaha) / vsech;
            if (vysledek.kombinace.empty()) {
                prohry[static_cast<std::size_t>(n)] += p;
            } else if (vysledek.doPlnych && !pravidla.plneVolitelne) {
                plne[static_cast<std::size_t>(n)] += p;
            }
        }
    }
    const double prohraSady = prohry[kSloupcu - 1];
    const double plneSady = plne[kSloupcu - 1];
    // The whole set repeats itself after a full set: with a loss chance of 0.1 and a full set
    // chance of 0.2 it succeeds with 0.7 / 0.8 = 0.875.
    const double sada = (1.0 - prohraSady - plneSady) / (1.0 - plneSady);
    for (std::size_t n = 1; n < kSloupcu; ++n) {
        m_sance[n] = 1.0 - prohry[n] - plne[n] + plne[n] * sada;
    }
    m_kroku = 1;
    for (std::size_t kroku = 1; kroku < kNejviceKroku; ++kroku) {
        m_sance.resize((kroku + 1) * kSloupcu, 0.0);
        for (std::int32_t n = 1; n <= kPocetKostek; ++n) {
            m_sance[kroku * kSloupcu + static_cast<std::size_t>(n)] = spocitejStav(vysledky, kroku, n);
        }
        // Raised only once the row is complete, since vratSanci treats rows from m_kroku on as 0.
        m_kroku = kroku + 1;
        if (m_sance[kroku * kSloupcu + kSloupcu - 1] < kZanedbatelna) {
            break;
        }
    }
}

double ProjitiKola::spocitejStav(const VysledkyHodu& vysledky, std::size_t kroku, std::int32_t volnych) const
{
    const auto potreba = static_cast<std::int64_t>(kroku);
    double soucet = 0.0;
    for (const sVysledekHodu& vysledek : vysledky.vratVysledky(volnych)) {
        if (vysledek.kombinace.empty()) {
            continue;
        }
        const std::int64_t zbyva = potreba - vysledek.bodyVsech / kKrokBodu;
        double hodnota = 0.0;
        if (vysledek.doPlnych) {
            // With enough points a full set ends in success only where banking it is allowed;
            // otherwise the set is thrown again, and a need at or below zero reads row 0.
            hodnota = zbyva <= 0 && m_pravidla.plneVolitelne ? 1.0 : vratSanci(zbyva, kPocetKostek);
        } else if (zbyva <= 0) {
            hodnota = 1.0;
        } else {
            // Takes the choice with the best chance, weighing points gained against dice left.
            for (const sVolba& volba : vysledek.volby) {
                hodnota =
                    std::max(hodnota, vratSanci(potreba - volba.body / kKrokBodu, volnych - volba.kostek));
            }
        }
        soucet += static_cast<double>(vysledek.vaha) * hodnota;
    }
    return soucet / static_cast<double>(VysledkyHodu::vratPocetHodu(volnych));
}

double ProjitiKola::vratSanci(std::int64_t kroku, std::int32_t volnych) const
{
    const auto k = static_cast<std::size_t>(std::max<std::int64_t>(kroku, 0));
    if (k >= m_kroku) {
        return 0.0;
    }
    return m_sance[k * kSloupcu + static_cast<std::size_t>(std::clamp(volnych, 0, kPocetKostek))];
}

double ProjitiKola::vratSanciTahu(std::int64_t kroku) const
{
    // A turn has to bank something, so a need of zero or less is raised to one step.
    return vratSanci(std::max<std::int64_t>(kroku, 1), kPocetKostek);
}

std::size_t ProjitiKola::vratKroku() const
{
    return m_kroku;
}
