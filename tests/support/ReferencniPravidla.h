#pragma once

// The whole game under house rules by plain value iteration, on the outcomes of the model of the
// rules (ModelPravidel.h), apart from the code under test: the reference of the solve for small
// races with an entry, an optional re-throw and a last round.

#include "ModelPravidel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace referencni {

struct sPravidlaReference {
    int cil = 10000;
    int minimum = 350;
    int vstup = 350;
    int postupka = 2000;
    int triPary = 500;
    bool plneVolitelne = false;
    bool posledniKolo = false;
};

class ReferencniPravidla {
public:
    explicit ReferencniPravidla(const sPravidlaReference& p)
        : m_p(p),
          m_kroku(p.cil / 50),
          m_minimum(p.minimum / 50),
          m_vstup(p.vstup / 50),
          m_strop(m_kroku + (p.posledniKolo ? kNavicPoCili : m_vstup))
    {
        const model::sPravidla m{p.minimum, p.postupka, p.triPary, p.plneVolitelne};
        for (int n = 1; n <= 6; ++n) {
            m_vysledky[static_cast<std::size_t>(n)] = model::vysledky(n, m);
        }
        if (p.posledniKolo) {
            spocitejPosledni();
        }
        m_u.assign(static_cast<std::size_t>(m_kroku * m_kroku * (m_strop + 1) * 7), 0.0);
        double zmena = 1.0;
        for (int kolo = 0; kolo < 100000 && zmena > 1e-14; ++kolo) {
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

    /// The mover's chance with `moje` against `souperovo`, both below the end score.
    double vratSanci(int moje, int souperovo) const { return start(moje / 50, souperovo / 50); }
    /// The chance of a last turn to bank at least `kroku` steps of 50.
    double vratPosledni(int kroku) const { return posledni(kroku, 6); }

private:
    // With a last round the turn points are followed this far beyond the end score: a bank
    // there leaves the opponent's last turn a chance far below 1e-15.
    static constexpr int kNavicPoCili = 300;
    static constexpr int kPosledniKroku = 700;

    std::size_t index(int i, int j, int t, int n) const
    {
        return static_cast<std::size_t>(((i * m_kroku + j) * (m_strop + 1) + t) * 7 + n);
    }
    double& u(int i, int j, int t, int n) { return m_u[index(i, j, t, n)]; }
    double start(int i, int j) const { return m_u[index(i, j, 0, 6)]; }
    int minimum(int celkem) const { return celkem == 0 ? m_vstup : m_minimum; }

    // [d * 7 + n]: a last turn's chance to bank d more steps throwing n dice (d 0: it has them).
    double posledni(int d, int n) const
    {
        return d >= kPosledniKroku ? 0.0 : m_posledni[static_cast<std::size_t>(std::max(d, 0) * 7 + n)];
    }

    void spocitejPosledni()
    {
        m_posledni.assign(static_cast<std::size_t>(kPosledniKroku * 7), 0.0);
        // Enough already: a throw with a combination banks; "Hra do plnych!" throws the set again
        // where it must, six dice first.
        for (int n = 6; n >= 1; --n) {
            double banky = 0.0;
            double plne = 0.0;
            for (const model::sVysledek& v : m_vysledky[static_cast<std::size_t>(n)]) {
                if (v.kombinace.empty()) {
                    continue;
                }
                (v.kostekVsech == n && !m_p.plneVolitelne ? plne : banky) += v.p;
            }
            m_posledni[static_cast<std::size_t>(n)] =
                n == 6 ? banky / (1.0 - plne) : banky + plne * m_posledni[6];
        }
        for (int d = 1; d < kPosledniKroku; ++d) {
            for (int n = 1; n <= 6; ++n) {
                double hodnota = 0.0;
                for (const model::sVysledek& v : m_vysledky[static_cast<std::size_t>(n)]) {
                    if (v.kombinace.empty()) {
                        continue;
                    }
                    const int zbyva = d - v.bodyVsech / 50;
                    double nejlepsi = 0.0;
                    if (v.kostekVsech == n) {
                        nejlepsi = zbyva <= 0 && m_p.plneVolitelne ? 1.0 : posledni(zbyva, 6);
                    } else if (zbyva <= 0) {
                        nejlepsi = 1.0;
                    } else {
                        for (const model::Kombinace& volba : v.volby) {
                            nejlepsi = std::max(nejlepsi, posledni(d - volba.first / 50, n - volba.second));
                        }
                    }
                    hodnota += v.p * nejlepsi;
                }
                m_posledni[static_cast<std::size_t>(d * 7 + n)] = hodnota;
            }
        }
    }

    // The chance to win of banking to `celkem` steps against `j`.
    double zapis(int celkem, int j) const
    {
        if (celkem < m_kroku) {
            return 1.0 - start(j, celkem);
        }
        if (!m_p.posledniKolo) {
            return 1.0;
        }
        return 1.0 - posledni(std::max(celkem - j + 1, minimum(j)), 6);
    }

    double hodnotaHodu(int i, int j, int t, int n)
    {
        double hodnota = 0.0;
        for (const model::sVysledek& v : m_vysledky[static_cast<std::size_t>(n)]) {
            if (v.kombinace.empty()) {
                hodnota += v.p * (1.0 - start(j, i));
                continue;
            }
            const int poHodu = std::min(t + v.bodyVsech / 50, m_strop);
            const bool lze = t + v.bodyVsech / 50 >= minimum(i);
            const double bank = lze ? zapis(i + t + v.bodyVsech / 50, j) : -1.0;
            if (v.kostekVsech == n) {
                const double znovu = u(i, j, poHodu, 6);
                hodnota += v.p * (m_p.plneVolitelne ? std::max(bank, znovu) : znovu);
                continue;
            }
            double nejlepsi = bank;
            for (const model::Kombinace& volba : v.volby) {
                nejlepsi =
                    std::max(nejlepsi, u(i, j, std::min(t + volba.first / 50, m_strop), n - volba.second));
            }
            hodnota += v.p * nejlepsi;
        }
        return hodnota;
    }

    sPravidlaReference m_p;
    int m_kroku;
    int m_minimum;
    int m_vstup;
    int m_strop;
    std::array<std::vector<model::sVysledek>, 7> m_vysledky;
    std::vector<double> m_posledni;
    std::vector<double> m_u;
};

} // namespace referencni
