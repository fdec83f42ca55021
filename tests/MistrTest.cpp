#include "model/Mistr.h"
#include "DiceRecords.h"
#include "model/SilaHracu.h"
#include "model/VysledkyHodu.h"
#include "model/ZavodyMistra.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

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

std::vector<sVysledekReference> vysledkyReference(int volnych)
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
        m_u.assign(index(m_kroku, 0, 0, 0), 0.0);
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
        const auto z = [](int x) { return static_cast<std::size_t>(x); };
        return ((z(i) * z(m_kroku) + z(j)) * z(m_strop + 1) + z(t)) * 7 + z(n);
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

TEST(MistrTest, TheSolveIsThePlainValueIterationOfTheWholeGame)
{
    for (int cil : {100, 200, 500}) {
        SCOPED_TRACE(cil);
        const Mistr mistr = Mistr::vyres(cil);
        const ReferencniHra reference(cil);
        for (int moje = 0; moje < cil; moje += 50) {
            for (int souperovo = 0; souperovo < cil; souperovo += 50) {
                EXPECT_NEAR(mistr.vratSanci(moje, souperovo), reference.vratSanci(moje, souperovo), 1e-11)
                    << moje << ":" << souperovo;
            }
        }
    }
}

// Every chance lies in [0, 1]; more points of one's own never lower it, more points of the
// opponent never raise it; the first mover is favoured, but not by much.
TEST(MistrTest, ChancesAreBoundedAndMonotoneAndTheFirstMoverIsAheadByLittle)
{
    const Mistr mistr = Mistr::vyres(3000);
    for (int moje = 0; moje < 3000; moje += 50) {
        for (int souperovo = 0; souperovo < 3000; souperovo += 50) {
            const double sance = mistr.vratSanci(moje, souperovo);
            ASSERT_GE(sance, 0.0);
            ASSERT_LE(sance, 1.0);
            if (moje + 50 < 3000) {
                ASSERT_GE(mistr.vratSanci(moje + 50, souperovo), sance - 1e-12) << moje << ":" << souperovo;
            }
            if (souperovo + 50 < 3000) {
                ASSERT_LE(mistr.vratSanci(moje, souperovo + 50), sance + 1e-12) << moje << ":" << souperovo;
            }
        }
    }
    EXPECT_GT(mistr.vratSanci(0, 0), 0.5);
    EXPECT_LT(mistr.vratSanci(0, 0), 0.6);
    // Reaching the end score is a win, the opponent's a loss, before any table is read.
    EXPECT_EQ(mistr.vratSanci(3000, 2950), 1.0);
    EXPECT_EQ(mistr.vratSanci(0, 3000), 0.0);
}

// Within 350 of the end score any bank wins, so the chance no longer depends on how close.
TEST(MistrTest, EveryTotalFromWhichOneBankWinsHasTheSameChance)
{
    const Mistr mistr = Mistr::vyres(1000);
    for (int souperovo = 0; souperovo < 1000; souperovo += 50) {
        for (int moje = 700; moje < 1000; moje += 50) {
            EXPECT_NEAR(mistr.vratSanci(moje, souperovo), mistr.vratSanci(650, souperovo), 1e-13) << moje;
        }
    }
}

TEST(MistrTest, AnyNumberOfThreadsGivesTheSameTableToTheLastBit)
{
    const Mistr jedno = Mistr::vyres(1500, 1);
    const Mistr tri = Mistr::vyres(1500, 3);
    EXPECT_EQ(jedno.vratTabulku(), tri.vratTabulku());
}

TEST(MistrTest, TheProgressRisesToOneOnTheCallingThread)
{
    std::vector<double> podily;
    Mistr::vyres(1000, 2, [&podily](double podil) { podily.push_back(podil); });
    ASSERT_FALSE(podily.empty());
    EXPECT_TRUE(std::is_sorted(podily.begin(), podily.end()));
    EXPECT_DOUBLE_EQ(podily.back(), 1.0);
    EXPECT_GT(podily.front(), 0.0);
}

TEST(MistrTest, AnEndScoreOutsideTheRangeOrNotAMultipleOfFiftyIsRefused)
{
    for (int cil : {0, 25, 75, 1010, 20050, -50}) {
        EXPECT_FALSE(Mistr::jePlatnyCil(cil)) << cil;
    }
    for (int cil : {50, 100, 10000, 20000}) {
        EXPECT_TRUE(Mistr::jePlatnyCil(cil)) << cil;
    }
    EXPECT_THROW(Mistr::vyres(75), std::invalid_argument);
    EXPECT_THROW(Mistr(1000, std::vector<double>(3, 0.5)), std::invalid_argument);
}

// A turn recomputed from the table gives back the table's own start value, and its choices are
// those of the best play: banking wins a tie, and no choice is worth more than the one taken.
TEST(MistrTest, OneTurnFromTheTableGivesBackItsStartAndItsBestChoice)
{
    const Mistr mistr = Mistr::vyres(1000);
    for (int moje = 0; moje < 1000; moje += 150) {
        for (int souperovo = 0; souperovo < 1000; souperovo += 150) {
            const TahMistra tah(mistr, moje, souperovo);
            EXPECT_NEAR(tah.vratHodnotu(0, 6), mistr.vratSanci(moje, souperovo), 1e-12);
            EXPECT_DOUBLE_EQ(tah.vratHodnotuProhry(), 1.0 - mistr.vratSanci(souperovo, moje));
        }
    }
    // 650 of 1000: any bank wins. 2 2 2 1 5 3 is worth 350: bank.
    const TahMistra vitezny(mistr, 650, 900);
    const std::vector<sKombinace> kombinace = {komb(200, {{2, 0}, {2, 1}, {2, 2}}), komb(100, {{1, 3}}),
                                               komb(50, {{5, 4}})};
    const sHodnoceniHodu zapis = vitezny.vyhodnotHod(0, 6, kombinace);
    EXPECT_TRUE(zapis.lzeZapsat);
    EXPECT_TRUE(zapis.zapsat);
    EXPECT_EQ(zapis.hodnota, 1.0);
    // The same throw at 0:900: banking 350 leaves the opponent a turn from 900; the best play
    // weighs every set of combinations and takes one worth no less than any other.
    const TahMistra zpozadi(mistr, 0, 900);
    const sHodnoceniHodu hodnoceni = zpozadi.vyhodnotHod(0, 6, kombinace);
    for (const sVolba& volba : vratVolby(kombinace)) {
        EXPECT_LE(zpozadi.vratHodnotu(volba.body, 6 - volba.kostek), hodnoceni.hodnota);
    }
    EXPECT_LE(zpozadi.vratHodnotuZapisu(350), hodnoceni.hodnota);
}

// The races of the best play, its policy fixed, against a player of fixed strategy, held against
// the same races by another road: the best play's exact per-turn distribution at every pair of
// totals, then the race of two distributions pair by pair.
TEST(MistrTest, RacesAgainstTheFixedPlayersAreThoseOfItsPerTurnDistributions)
{
    const int cil = 300;
    const int kroku = cil / 50;
    const auto pole = [kroku](int a, int b) {
        return static_cast<std::size_t>(a) * static_cast<std::size_t>(kroku) + static_cast<std::size_t>(b);
    };
    const Mistr mistr = Mistr::vyres(cil);
    const std::array<sRozdeleniTahu, kPocetPevnych> pevnych = vratRozdeleniPevnych(sPravidlaTahu{});
    const sZavodyMistra zavody = vypocitejZavodyMistra(mistr, pevnych);
    // Turn points followed as far as the report follows them: what lies beyond is below 1e-16.
    const sPravidlaTahu pravidla;
    for (std::size_t s = 0; s < kPocetPevnych; ++s) {
        SCOPED_TRACE(s);
        const sRozdeleniTahu& souper = pevnych[s];
        const auto d = [&souper](int k) {
            return static_cast<std::size_t>(k) < souper.pravdepodobnosti.size()
                       ? souper.pravdepodobnosti[static_cast<std::size_t>(k)]
                       : 0.0;
        };
        // M: the best play on move wins; O: the opponent on move, the best play wins.
        std::vector<double> m(pole(kroku, 0));
        std::vector<double> o(m.size());
        for (int soucet = 2 * kroku - 2; soucet >= 0; --soucet) {
            for (int a = std::max(0, soucet - kroku + 1); a <= std::min(soucet, kroku - 1); ++a) {
                const int b = soucet - a;
                const TahMistra tah(mistr, a * 50, b * 50);
                const sRozdeleniTahu vlastni =
                    vratRozdeleniTahu(VysledkyHodu::vratSdilene(), pravidla, tah.vratRozhodovani());
                ASSERT_LT(vlastni.ztraceno, 1e-12);
                double zapis = 0.0;
                for (std::size_t k = 1; k < vlastni.pravdepodobnosti.size(); ++k) {
                    const int po = a + static_cast<int>(k);
                    zapis += vlastni.pravdepodobnosti[k] * (po >= kroku ? 1.0 : o[pole(po, b)]);
                }
                double zbytek = 0.0;
                for (int k = 1; b + k < kroku; ++k) {
                    zbytek += d(k) * m[pole(a, b + k)];
                }
                const double nic = vlastni.vratNic();
                const double mab = (zapis + nic * zbytek) / (1.0 - nic * d(0));
                m[pole(a, b)] = mab;
                o[pole(a, b)] = zbytek + d(0) * mab;
            }
        }
        EXPECT_NEAR(zavody.mistrPrvni[s], m[0], 1e-12);
        EXPECT_NEAR(zavody.mistrDruhy[s], 1.0 - o[0], 1e-12);
    }
}

} // namespace
