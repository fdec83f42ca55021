/*
 * Checks a player's score table, setting aside of dice and throw history against faces fed from a
 * script. Constructing a Player already reseeds its dice, so each test installs its ScriptedDice
 * first. The script then also shows how many faces were drawn, which tells a die that was skipped
 * from one thrown and ignored.
 */
#include "pravidla/Player.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <tuple>

namespace {

// Collects the last throw one position at a time; a die that was aside during that throw gives 0.
std::array<int, 6> posledniHody(Player& hrac)
{
    std::array<int, 6> hodnoty{};
    for (int i = 0; i < 6; ++i) {
        hodnoty[static_cast<std::size_t>(i)] = hrac.vratPosledniHodKostky(i);
    }
    return hodnoty;
}

} // namespace

TEST(PlayerTest, ScoreTableRecordsEveryAmount)
{
    ScriptedDice kostky;
    Player hrac;
    {
        // The block ends this capture before the next one starts, so the second comparison sees
        // only the second printout.
        CoutCapture vystup;
        hrac.vypisTabulkuSkore();
        EXPECT_EQ(vystup.text(), "---------\n0\n");
    }
    hrac.pripisSkore(800);
    hrac.pripisSkore(350);
    // A zero amount still gets its own row, though the sum stays 800 + 350 + 0 = 1150.
    hrac.pripisSkore(0);
    EXPECT_EQ(hrac.get_stavSkore(), 1150);
    CoutCapture vystup;
    hrac.vypisTabulkuSkore();
    EXPECT_EQ(vystup.text(), "800\n350\n0\n---------\n1150\n");
}

TEST(PlayerTest, SettingAsideChecksItsBounds)
{
    ScriptedDice kostky;
    Player hrac;
    // A die is set aside once; positions outside 0 to 5 never.
    struct Krok {
        int kostka;
        bool odlozena;
    };
    for (Krok k :
         {Krok{3, true}, Krok{3, false}, Krok{6, false}, Krok{-1, false}, Krok{0, true}, Krok{5, true}}) {
        EXPECT_EQ(hrac.odlozKostku(k.kostka), k.odlozena) << "die " << k.kostka;
    }
    // Dice 3, 0 and 5 are aside by now, so the loop below passes only if clearing frees them
    // again.
    hrac.nulujOdlozeni();
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(hrac.odlozKostku(i)) << "die " << i;
    }
}

TEST(PlayerTest, FreeDiceAreThrownInPositionOrderAndSetAsideDiceReadZero)
{
    // Eleven faces: six for the first throw and five for the second, where die 3 draws nothing.
    ScriptedDice kostky{1, 2, 3, 4, 5, 6, 6, 5, 4, 3, 2};
    Player hrac;
    hrac.hodKostkama(false);
    EXPECT_EQ(posledniHody(hrac), (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(hrac.odlozKostku(3));
    // Until the next throw the die still answers its last real value.
    EXPECT_EQ(hrac.vratPosledniHodKostky(3), 4);
    hrac.hodKostkama(false);
    // The faces 6, 5, 4, 3, 2 go to positions 0, 1, 2, 4 and 5; the gap at 3 takes none of them.
    EXPECT_EQ(posledniHody(hrac), (std::array<int, 6>{6, 5, 4, 0, 3, 2}));
    EXPECT_EQ(kostky.left(), 0u);
    EXPECT_EQ(hrac.vratPosledniHodKostky(6), 0);
    EXPECT_EQ(hrac.vratPosledniHodKostky(-1), 0);
}

TEST(PlayerTest, AllDiceAsideDrawsNothing)
{
    ScriptedDice kostky{1, 2, 3, 4, 5, 6};
    Player hrac;
    hrac.hodKostkama(false);
    for (int i = 0; i < 6; ++i) {
        hrac.odlozKostku(i);
    }
    hrac.hodKostkama(false);
    EXPECT_EQ(kostky.drawn(), 6u);
    EXPECT_EQ(posledniHody(hrac), (std::array<int, 6>{0, 0, 0, 0, 0, 0}));
}

TEST(PlayerTest, NewLapThrowsAllSixAndClearsTheFlags)
{
    ScriptedDice kostky{1, 2, 3, 4, 5, 6, 2, 2, 2, 2, 2, 2};
    Player hrac;
    hrac.hodKostkama(false);
    hrac.odlozKostku(1);
    hrac.odlozKostku(4);
    // True frees dice 1 and 4 before throwing, so six faces are drawn instead of four.
    hrac.hodKostkama(true);
    EXPECT_EQ(posledniHody(hrac), (std::array<int, 6>{2, 2, 2, 2, 2, 2}));
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(hrac.odlozKostku(i)) << "die " << i;
    }
}

TEST(PlayerTest, ThreeViewsOfTheLastThrowAgree)
{
    ScriptedDice kostky{6, 1, 3, 3, 5, 2};
    Player hrac;
    hrac.hodKostkama(false);
    EXPECT_EQ(hrac.vratPosledniHodVsechnyKostky(), std::make_tuple(6, 1, 3, 3, 5, 2));
    Player::sSestHodnot hodnoty = hrac.test();
    EXPECT_EQ((std::array<int, 6>{hodnoty.k1, hodnoty.k2, hodnoty.k3, hodnoty.k4, hodnoty.k5, hodnoty.k6}),
              (std::array<int, 6>{6, 1, 3, 3, 5, 2}));
    int* pole = hrac.testX();
    EXPECT_EQ((std::array<int, 6>{pole[0], pole[1], pole[2], pole[3], pole[4], pole[5]}),
              (std::array<int, 6>{6, 1, 3, 3, 5, 2}));
}

TEST(PlayerTest, HistoryPrintoutLeavesGapsForSetAsideDice)
{
    ScriptedDice kostky{1, 2, 3, 4, 5, 6, 6, 5, 4, 3, 2, 1, 3, 3, 3, 3};
    Player hrac;
    // A new player is already in lap 1, so true opens lap 2 at once and lap 1 prints as a bare
    // heading.
    hrac.hodKostkama(true);
    hrac.hodKostkama(false);
    hrac.odlozKostku(0);
    hrac.odlozKostku(5);
    hrac.hodKostkama(false);
    CoutCapture vystup;
    hrac.vypisHodyVse();
    EXPECT_EQ(vystup.text(), "Kolo: 1\n"
                             "Kolo: 2\n"
                             "1 2 3 4 5 6 \n"
                             "6 5 4 3 2 1 \n"
                             "  3 3 3 3   \n");
}

TEST(PlayerTest, SixDiceReseedOnConstruction)
{
    ScriptedDice kostky;
    Player hrac;
    EXPECT_EQ(kostky.reseeds(), 6);
    EXPECT_EQ(hrac.get_stavSkore(), 0);
}
