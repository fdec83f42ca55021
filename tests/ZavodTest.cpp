#include "model/Zavod.h"
#include "model/ModelTahu.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

sRozdeleniTahu rozdeleni(std::vector<double> pravdepodobnosti)
{
    sRozdeleniTahu r;
    r.pravdepodobnosti = std::move(pravdepodobnosti);
    return r;
}

struct sPripadPadesati {
    double a;
    double b;
};

// A race to 50: the first mover wins with its first bank, unless the other banked first;
// P = a + (1 - a)(1 - b) P.
TEST(ZavodTest, ARaceToFiftyIsAGeometricSeries)
{
    const sPripadPadesati pripady[] = {{0.5, 0.5}, {0.1, 0.9}, {0.9, 0.1}, {1.0, 0.3}, {0.25, 0.0}};
    for (const sPripadPadesati& p : pripady) {
        SCOPED_TRACE("a " + std::to_string(p.a) + ", b " + std::to_string(p.b));
        const Zavod zavod(rozdeleni({1.0 - p.a, p.a}), rozdeleni({1.0 - p.b, p.b}), 50);
        const double ocekavano = p.a / (1.0 - (1.0 - p.a) * (1.0 - p.b));
        EXPECT_NEAR(zavod.vratSanciPrvniho(), ocekavano, 1e-15);
        EXPECT_NEAR(zavod.vratSanci(0, 0, false), (1.0 - p.b) * ocekavano, 1e-15);
    }
}

// A race to 100 where each turn banks 50 or nothing, half and half. By hand, with P for the
// first mover on move and Q for the second: P(50, 50) = 2/3, Q(50, 50) = 1/3,
// P(50, 0) = 8/9, P(0, 50) = 2/9, Q(50, 0) = 7/9 and P(0, 0) = 16/27.
TEST(ZavodTest, ARaceToOneHundredByHand)
{
    const sRozdeleniTahu pulka = rozdeleni({0.5, 0.5});
    const Zavod zavod(pulka, pulka, 100);
    EXPECT_NEAR(zavod.vratSanci(50, 50, true), 2.0 / 3.0, 1e-15);
    EXPECT_NEAR(zavod.vratSanci(50, 50, false), 1.0 / 3.0, 1e-15);
    EXPECT_NEAR(zavod.vratSanci(50, 0, true), 8.0 / 9.0, 1e-15);
    EXPECT_NEAR(zavod.vratSanci(0, 50, true), 2.0 / 9.0, 1e-15);
    EXPECT_NEAR(zavod.vratSanci(50, 0, false), 7.0 / 9.0, 1e-15);
    EXPECT_NEAR(zavod.vratSanciPrvniho(), 16.0 / 27.0, 1e-15);
    EXPECT_EQ(zavod.vratSanci(100, 50, false), 1.0);
    EXPECT_EQ(zavod.vratSanci(50, 100, true), 0.0);
}

TEST(ZavodTest, ABankBeyondTheEndScoreWinsAsMuchAsOneThatReachesIt)
{
    // 300 points at once end a race to 100 on the first bank.
    const Zavod zavod(rozdeleni({0.5, 0, 0, 0, 0, 0, 0.5}), rozdeleni({0.5, 0, 0.5}), 100);
    EXPECT_NEAR(zavod.vratSanciPrvniho(), 0.5 / 0.75, 1e-15);
}

// The race state by state, each sum over every bank in turn: the plain form of the recursion.
struct sPrimyZavod {
    std::size_t kroku;
    std::vector<double> hrajePrvni;
    std::vector<double> hrajeDruhy;
};

sPrimyZavod vyresPrimo(const sRozdeleniTahu& prvni, const sRozdeleniTahu& druhy, std::size_t kroku)
{
    const auto d = [](const sRozdeleniTahu& r, std::size_t k) {
        return k < r.pravdepodobnosti.size() ? r.pravdepodobnosti[k] : 0.0;
    };
    sPrimyZavod z{kroku, std::vector<double>(kroku * kroku), std::vector<double>(kroku * kroku)};
    for (std::size_t x = kroku; x-- > 0;) {
        for (std::size_t y = kroku; y-- > 0;) {
            // The chance that the first mover's bank reaches the end score: the banks past it,
            // the largest first, then those up to it.
            double r1 = 0.0;
            for (std::size_t k = prvni.pravdepodobnosti.size(); k-- > kroku;) {
                r1 += d(prvni, k);
            }
            for (std::size_t k = kroku - 1; k >= kroku - x; --k) {
                r1 += d(prvni, k);
            }
            for (std::size_t k = 1; x + k < kroku; ++k) {
                r1 += d(prvni, k) * z.hrajeDruhy[(x + k) * kroku + y];
            }
            double r2 = 0.0;
            for (std::size_t k = 1; y + k < kroku; ++k) {
                r2 += d(druhy, k) * z.hrajePrvni[x * kroku + y + k];
            }
            const double jmenovatel = 1.0 - d(prvni, 0) * d(druhy, 0);
            const double p = jmenovatel > 0.0 ? (r1 + d(prvni, 0) * r2) / jmenovatel : 0.0;
            z.hrajePrvni[x * kroku + y] = p;
            z.hrajeDruhy[x * kroku + y] = d(druhy, 0) * p + r2;
        }
    }
    return z;
}

// Banks of every size from one step on, some of chance 0, with a chance left to bank nothing.
sRozdeleniTahu nahodne(std::mt19937& nahoda, std::size_t nejmensi, std::size_t delka)
{
    std::uniform_real_distribution<double> cislo(0.0, 1.0);
    std::vector<double> p(delka, 0.0);
    double soucet = 0.0;
    for (std::size_t k = 0; k < delka; ++k) {
        if (k == 0 || (k >= nejmensi && cislo(nahoda) < 0.7)) {
            p[k] = cislo(nahoda);
            soucet += p[k];
        }
    }
    for (double& x : p) {
        x /= soucet;
    }
    return rozdeleni(p);
}

// Several states of a row run side by side, the banks of chance 0 left out: every entry is the
// plain recursion's to the last bit, whatever the least bank of either player.
TEST(ZavodTest, EveryStateIsThePlainRecursionsToTheLastBit)
{
    std::mt19937 nahoda(7);
    for (std::size_t nejmensi : {1U, 2U, 3U, 4U, 6U, 7U}) {
        for (std::int32_t cil : {50, 350, 1000, 2450}) {
            SCOPED_TRACE(std::to_string(nejmensi) + " steps at least, to " + std::to_string(cil));
            const sRozdeleniTahu prvni = nahodne(nahoda, nejmensi, 60);
            const sRozdeleniTahu druhy = nahodne(nahoda, nejmensi + 1, 90);
            const Zavod zavod(prvni, druhy, cil);
            const std::size_t kroku = static_cast<std::size_t>(cil / 50);
            const sPrimyZavod primy = vyresPrimo(prvni, druhy, kroku);
            for (std::size_t x = 0; x < kroku; ++x) {
                for (std::size_t y = 0; y < kroku; ++y) {
                    const auto bodyX = static_cast<std::int32_t>(x * 50);
                    const auto bodyY = static_cast<std::int32_t>(y * 50);
                    ASSERT_EQ(zavod.vratSanci(bodyX, bodyY, true), primy.hrajePrvni[x * kroku + y])
                        << x << ":" << y;
                    ASSERT_EQ(zavod.vratSanci(bodyX, bodyY, false), primy.hrajeDruhy[x * kroku + y])
                        << x << ":" << y;
                }
            }
        }
    }
}

TEST(ZavodTest, PlayersThatNeverBankNeverWin)
{
    const Zavod zavod(rozdeleni({1.0}), rozdeleni({1.0}), 10000);
    EXPECT_EQ(zavod.vratSanciPrvniho(), 0.0);
    const Zavod jedenBoduje(rozdeleni({1.0}), rozdeleni({0.0, 0.0, 1.0}), 100);
    EXPECT_EQ(jedenBoduje.vratSanciPrvniho(), 0.0);
}

} // namespace
