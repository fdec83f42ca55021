#include "model/Zavod.h"
#include "model/ModelTahu.h"

#include <gtest/gtest.h>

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

TEST(ZavodTest, PlayersThatNeverBankNeverWin)
{
    const Zavod zavod(rozdeleni({1.0}), rozdeleni({1.0}), 10000);
    EXPECT_EQ(zavod.vratSanciPrvniho(), 0.0);
    const Zavod jedenBoduje(rozdeleni({1.0}), rozdeleni({0.0, 0.0, 1.0}), 100);
    EXPECT_EQ(jedenBoduje.vratSanciPrvniho(), 0.0);
}

} // namespace
