#pragma once

// The rules of the game written out once more, apart from the code under test: the scoring of
// a throw under house rules, every outcome of n dice with its chance, and the best single turn
// by plain dynamic programming. The tests hold the analyser, the outcomes and the optimum
// against it.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace model {

// The rules the model scores and plays by.
struct sPravidla {
    int minimum = 350;
    int postupka = 2000;
    int triPary = 500;
    bool plneVolitelne = false;
};

// One combination: its points and its dice.
using Kombinace = std::pair<int, int>;

// Counts of the faces 1 to 6 (index 0 unused).
using Pocty = std::array<int, 7>;

// The combinations of a throw with the face counts `pocty` of `kostek` dice in play, as the
// rules list them (in no particular order).
inline std::vector<Kombinace> kombinace(const Pocty& pocty, int kostek, const sPravidla& pravidla)
{
    std::vector<Kombinace> seznam;
    int nejvic = 0;
    int paru = 0;
    for (int f = 1; f <= 6; ++f) {
        nejvic = std::max(nejvic, pocty[static_cast<std::size_t>(f)]);
        paru += pocty[static_cast<std::size_t>(f)] == 2 ? 1 : 0;
    }
    const bool postupka = kostek == 6 && nejvic == 1;
    const bool triPary = kostek == 6 && nejvic == 2 && paru == 3;
    if (postupka && pravidla.postupka > 0) {
        return {{pravidla.postupka, 6}};
    }
    if (triPary && pravidla.triPary > 0) {
        return {{pravidla.triPary, 6}};
    }
    std::array<int, 7> zbyva = pocty;
    for (int f = 1; f <= 6; ++f) {
        const int n = pocty[static_cast<std::size_t>(f)];
        if (n >= 3) {
            seznam.push_back({f == 1 ? (n - 2) * 1000 : (n - 2) * f * 100, n});
            zbyva[static_cast<std::size_t>(f)] = 0;
        }
    }
    for (int i = 0; i < zbyva[1]; ++i) {
        seznam.push_back({100, 1});
    }
    for (int i = 0; i < zbyva[5]; ++i) {
        seznam.push_back({50, 1});
    }
    return seznam;
}

// One outcome of n dice: its chance and its combinations.
struct sVysledek {
    Pocty pocty;
    double p;
    std::vector<Kombinace> kombinace;
    int bodyVsech = 0;
    int kostekVsech = 0;
    /// Every non-empty set of the combinations as (points, dice), duplicates left in.
    std::vector<Kombinace> volby;
};

// Every ordered throw of `n` dice, gathered by its face counts.
inline std::vector<sVysledek> vysledky(int n, const sPravidla& pravidla)
{
    std::map<Pocty, int> cetnosti;
    int hodu = 1;
    for (int i = 0; i < n; ++i) {
        hodu *= 6;
    }
    for (int hod = 0; hod < hodu; ++hod) {
        Pocty pocty{};
        for (int i = 0, zbytek = hod; i < n; ++i, zbytek /= 6) {
            ++pocty[static_cast<std::size_t>(zbytek % 6 + 1)];
        }
        ++cetnosti[pocty];
    }
    std::vector<sVysledek> seznam;
    for (const auto& [pocty, cetnost] : cetnosti) {
        sVysledek v{pocty, static_cast<double>(cetnost) / hodu, kombinace(pocty, n, pravidla), 0, 0, {}};
        for (const Kombinace& k : v.kombinace) {
            v.bodyVsech += k.first;
            v.kostekVsech += k.second;
        }
        for (unsigned maska = 1; maska < (1U << v.kombinace.size()); ++maska) {
            Kombinace volba{0, 0};
            for (std::size_t i = 0; i < v.kombinace.size(); ++i) {
                if ((maska >> i) & 1U) {
                    volba.first += v.kombinace[i].first;
                    volba.second += v.kombinace[i].second;
                }
            }
            v.volby.push_back(volba);
        }
        seznam.push_back(v);
    }
    return seznam;
}

// The best single turn for its expected points, turn points followed up to `strop`; beyond it
// the turn banks at its first chance and every bank there is worth strop + 4000 (the optimum's
// own convention at its cap).
class Optimum {
public:
    Optimum(const sPravidla& pravidla, int strop) : m_pravidla(pravidla), m_strop(strop)
    {
        for (int n = 1; n <= 6; ++n) {
            m_vysledky[static_cast<std::size_t>(n)] = vysledky(n, pravidla);
        }
        spocitejOkraj();
        m_hodnoty.assign(static_cast<std::size_t>((strop / 50 + 1) * 7), 0.0);
        for (int t = strop; t >= 0; t -= 50) {
            for (int n = 1; n <= 6; ++n) {
                m_hodnoty[index(t, n)] = spocitej(t, n);
            }
        }
    }

    /// The expected banked points of throwing `n` dice with `t` turn points.
    double hodnota(int t, int n) const
    {
        return t > m_strop ? m_okraj[static_cast<std::size_t>(n)] : m_hodnoty[index(t, n)];
    }

private:
    std::size_t index(int t, int n) const { return static_cast<std::size_t>((t / 50) * 7 + n); }

    void spocitejOkraj()
    {
        const double zapis = m_strop + 4000.0;
        std::array<double, 7> prohra{};
        std::array<double, 7> plne{};
        for (int n = 1; n <= 6; ++n) {
            for (const sVysledek& v : m_vysledky[static_cast<std::size_t>(n)]) {
                if (v.kombinace.empty()) {
                    prohra[static_cast<std::size_t>(n)] += v.p;
                } else if (v.kostekVsech == n && !m_pravidla.plneVolitelne) {
                    plne[static_cast<std::size_t>(n)] += v.p;
                }
            }
        }
        const double sady = (1.0 - prohra[6] - plne[6]) * zapis / (1.0 - plne[6]);
        for (int n = 1; n <= 6; ++n) {
            const auto i = static_cast<std::size_t>(n);
            m_okraj[i] = (1.0 - prohra[i] - plne[i]) * zapis + plne[i] * sady;
        }
    }

    double spocitej(int t, int n) const
    {
        double soucet = 0.0;
        for (const sVysledek& v : m_vysledky[static_cast<std::size_t>(n)]) {
            if (v.kombinace.empty()) {
                continue;
            }
            const int celkem = t + v.bodyVsech;
            const double zapis = celkem >= m_pravidla.minimum ? celkem : -1.0;
            if (v.kostekVsech == n) {
                const double znovu = hodnota(celkem, 6);
                soucet += v.p * (m_pravidla.plneVolitelne ? std::max(zapis, znovu) : znovu);
                continue;
            }
            double nejlepsi = zapis;
            for (const Kombinace& volba : v.volby) {
                nejlepsi = std::max(nejlepsi, hodnota(t + volba.first, n - volba.second));
            }
            soucet += v.p * nejlepsi;
        }
        return soucet;
    }

    sPravidla m_pravidla;
    int m_strop;
    std::array<std::vector<sVysledek>, 7> m_vysledky;
    std::array<double, 7> m_okraj{};
    std::vector<double> m_hodnoty;
};

} // namespace model
