#pragma once

// The whole game by plain value iteration, the reference of the solve for small races.

#include "model/VysledkyHodu.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace referencni {

// One outcome of n free dice as the rules see it, for the reference below: its chance, and
// either a lost turn, "Hra do plnych!" with its points, or the points of all its combinations
// with every non-empty subset of them as (points, dice).
struct sVysledekReference {
    double p;
    bool prohra;
    bool doPlnych;
    int bodyVsech;
    std::vector<std::array<int, 2>> podmnoziny;
};

inline std::vector<sVysledekReference> vysledkyReference(int volnych)
{
    std::vector<sVysledekReference> vysledky;
    const double vsech = std::pow(6.0, volnych);
    for (const sVysledekHodu& hod : VysledkyHodu::vratSdilene().vratVysledky(volnych)) {
        sVysledekReference v{hod.vaha / vsech, hod.kombinace.empty(), false, 0, {}};
        int kostek = 0;
        for (const sKombinace& k : hod.kombinace) {
            v.bodyVsech += k.body;
            kostek += static_cast<int>(k.kostkyKombinace.size());
        }
        v.doPlnych = !v.prohra && kostek == volnych;
        for (unsigned maska = 1; maska < (1U << hod.kombinace.size()); ++maska) {
            std::array<int, 2> podmnozina{0, 0};
            for (std::size_t i = 0; i < hod.kombinace.size(); ++i) {
                if ((maska >> i) & 1U) {
                    podmnozina[0] += hod.kombinace[i].body;
                    podmnozina[1] += static_cast<int>(hod.kombinace[i].kostkyKombinace.size());
                }
            }
            v.podmnoziny.push_back(podmnozina);
        }
        vysledky.push_back(v);
    }
    return vysledky;
}

// The whole game to `cil` by plain value iteration over every state before a throw: (mover's
// total, opponent's total, turn points, free dice), the mover's chance to win. Turn points are
// followed up to the end score plus the minimum; from there on every bank wins, so every state
// beyond is the same as the last one.
class ReferencniHra {
public:
    explicit ReferencniHra(int cil) : m_kroku(cil / 50), m_strop(m_kroku + 7)
    {
        for (int n = 1; n <= 6; ++n) {
            m_vysledky[static_cast<std::size_t>(n)] = vysledkyReference(n);
        }
        m_u.assign(static_cast<std::size_t>(m_kroku * m_kroku * (m_strop + 1) * 7), 0.0);
        double zmena = 1.0;
        for (int kolo = 0; kolo < 100000 && zmena > 1e-13; ++kolo) {
            zmena = 0.0;
            for (int i = m_kroku - 1; i >= 0; --i) {
                for (int j = m_kroku - 1; j >= 0; --j) {
                    for (int t = m_strop; t >= 0; --t) {
                        for (int n = 1; n <= 6; ++n) {
                            const double nova = hodnotaHodu(i, j, t, n);
                            zmena = std::max(zmena, std::abs(nova - u(i, j, t, n)));
                            u(i, j, t, n) = nova;
                        }
                    }
                }
            }
        }
    }

    double vratSanci(int moje, int souperovo) const { return m_u[index(moje / 50, souperovo / 50, 0, 6)]; }

private:
    std::size_t index(int i, int j, int t, int n) const
    {
        return static_cast<std::size_t>(((i * m_kroku + j) * (m_strop + 1) + t) * 7 + n);
    }
    double& u(int i, int j, int t, int n) { return m_u[index(i, j, t, n)]; }
    double start(int i, int j) const { return m_u[index(i, j, 0, 6)]; }

    double hodnotaHodu(int i, int j, int t, int n)
    {
        double hodnota = 0.0;
        for (const sVysledekReference& v : m_vysledky[static_cast<std::size_t>(n)]) {
            if (v.prohra) {
                hodnota += v.p * (1.0 - start(j, i));
                continue;
            }
            const int poHodu = std::min(t + v.bodyVsech / 50, m_strop);
            if (v.doPlnych) {
                hodnota += v.p * u(i, j, poHodu, 6);
                continue;
            }
            double nejlepsi = 0.0;
            if ((t * 50 + v.bodyVsech) >= 350) {
                const int celkem = i + t + v.bodyVsech / 50;
                nejlepsi = celkem >= m_kroku ? 1.0 : 1.0 - start(j, celkem);
            }
            for (const std::array<int, 2>& podmnozina : v.podmnoziny) {
                nejlepsi =
                    std::max(nejlepsi, u(i, j, std::min(t + podmnozina[0] / 50, m_strop), n - podmnozina[1]));
            }
            hodnota += v.p * nejlepsi;
        }
        return hodnota;
    }

    int m_kroku;
    int m_strop;
    std::array<std::vector<sVysledekReference>, 7> m_vysledky;
    std::vector<double> m_u;
};

} // namespace referencni
