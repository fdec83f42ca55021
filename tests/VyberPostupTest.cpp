/*
 * Pins down what Statistika decides for a given throw and score of the round, and which frequency
 * table the decision leaves in the object. pripravHod turns six dice into the list of combinations
 * and the number of dice set aside, which go to vyberPostup with the score. The first test checks
 * the answer; the other two check the table, against one generated directly or against its state
 * before the call.
 */
#include "pravidla/Statistika.h"
#include "pravidla/TarvinoAnalyzer.h"

#include "DiceRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The dice of a throw in position order, 0 for a die set aside.
using Kostky = std::array<int, 6>;

struct Rozhodnuti {
    std::vector<sKombinace> kombinace;
    int odlozenych;
};

// Sorts the throw as the game does (stable, by value) and lists its combinations.
Rozhodnuti pripravHod(const Kostky& kostky)
{
    Hod hod = hodZHodnot(kostky);
    // The zeros are the dice set aside: {0, 0, 0, 1, 1, 5} gives 3.
    const auto odlozenych = static_cast<int>(std::count(kostky.begin(), kostky.end(), 0));
    std::stable_sort(hod.begin(), hod.end(),
                     [](const sKostkaPoradi& a, const sKostkaPoradi& b) { return a.hodnota < b.hodnota; });
    TarvinoAnalyzer analyzer;
    analyzer.analyzujKombinace(hod.data());
    return {analyzer.vratNalezeneKombinace(), odlozenych};
}

// Labels a table row in a failure, such as "0 1 3 3 6 2 with 900"; the zeros stay visible.
std::string popis(const Kostky& kostky, int skoreKolo)
{
    std::ostringstream text;
    for (int k : kostky) {
        text << k << ' ';
    }
    text << "with " << skoreKolo;
    return text.str();
}

struct PripadRozhodnuti {
    Kostky kostky;
    int skoreKolo;
    bool hratDal;
    int indexKomb;
};

TEST(VyberPostupTest, EveryBandDecidesAsItsThresholdsSay)
{
    // Some throws come twice to hold a threshold from both sides: 1 5 2 3 3 6 plays on with 250
    // and stops with 300. The free dice count too: with 400, taking the 1 plays on when three dice
    // stay free and stops when two do.
    const PripadRozhodnuti pripady[] = {
        // no combination
        {{2, 3, 4, 4, 6, 6}, 0, false, -1},
        // every die in play scores, before any look at the points
        {{1, 1, 1, 5, 5, 5}, 0, true, 1000},
        {{1, 1, 1, 5, 5, 5}, 5000, true, 1000},
        {{0, 0, 0, 1, 1, 5}, 100, true, 1000},
        // below 350: the best combination except the triple of twos
        {{2, 2, 2, 1, 3, 4}, 0, true, 1},
        {{1, 1, 3, 4, 6, 2}, 0, true, 0},
        {{0, 0, 0, 0, 5, 3}, 0, true, 0},
        // upper band
        {{1, 2, 3, 3, 6, 2}, 900, true, 0},
        {{0, 1, 3, 3, 6, 2}, 900, false, 1000},
        {{1, 5, 5, 5, 5, 2}, 0, false, 1000},
        // middle band
        {{1, 5, 3, 3, 6, 2}, 500, true, 0},
        {{1, 1, 5, 5, 5, 2}, 0, false, 1000},
        {{0, 1, 3, 3, 6, 2}, 600, true, 0},
        {{0, 0, 1, 3, 4, 6}, 600, false, 0},
        // lower band
        {{1, 2, 3, 4, 4, 4}, 0, true, 0},
        {{1, 5, 2, 3, 3, 6}, 250, true, 0},
        {{1, 5, 2, 3, 3, 6}, 300, false, 1000},
        {{0, 0, 0, 1, 3, 4}, 400, false, 0},
        {{0, 0, 1, 3, 4, 6}, 400, true, 0},
        {{1, 3, 3, 3, 2, 6}, 0, true, 1},
        {{1, 1, 3, 4, 6, 2}, 200, true, 0},
    };
    for (const PripadRozhodnuti& p : pripady) {
        SCOPED_TRACE("throw " + popis(p.kostky, p.skoreKolo));
        const Rozhodnuti hod = pripravHod(p.kostky);
        // A new object for each row, because a decision can leave its table behind.
        Statistika statistika;
        const coHrat vysledek = statistika.vyberPostup(hod.kombinace, hod.odlozenych, p.skoreKolo);
        EXPECT_EQ(vysledek.hratDal, p.hratDal);
        EXPECT_EQ(vysledek.indexKomb, p.indexKomb);
    }
}

struct PripadTabulky {
    Kostky kostky;
    int skoreKolo;
    int volnychPoslednich;
};

TEST(VyberPostupTest, TheTableBelongsToTheLastCombinationWeighed)
{
    // In the last two rows only the 1 scores: with one die set aside it leaves 6 - 1 - 1 = 4 free,
    // with three set aside 6 - 3 - 1 = 2.
    const PripadTabulky pripady[] = {
        // weighs 500, 100 and 100: the last one leaves five dice free
        {{1, 1, 5, 5, 5, 2}, 0, 5},
        // the triple of fours is taken at once with three dice free
        {{1, 2, 3, 4, 4, 4}, 0, 3},
        {{0, 1, 3, 3, 6, 2}, 900, 4},
        {{0, 0, 0, 1, 3, 4}, 400, 2},
    };
    for (const PripadTabulky& p : pripady) {
        SCOPED_TRACE("throw " + popis(p.kostky, p.skoreKolo));
        const Rozhodnuti hod = pripravHod(p.kostky);
        Statistika statistika;
        statistika.vyberPostup(hod.kombinace, hod.odlozenych, p.skoreKolo);

        // The reference holds the table of that one number of dice, so a match shows that the last
        // weighing replaced the earlier tables instead of adding to them.
        Statistika vzor;
        vzor.generujkombinace(p.volnychPoslednich);
        EXPECT_EQ(statistika.vratPocetVsechKombinaci(), vzor.vratPocetVsechKombinaci());
        // Must stop the test on a mismatch, as the loop indexes both tables with the same i.
        ASSERT_EQ(statistika.vratBodyCetnost().size(), vzor.vratBodyCetnost().size());
        for (std::size_t i = 0; i < vzor.vratBodyCetnost().size(); ++i) {
            EXPECT_EQ(statistika.vratBodyCetnost()[i].body, vzor.vratBodyCetnost()[i].body) << "entry " << i;
            EXPECT_EQ(statistika.vratBodyCetnost()[i].cetnost, vzor.vratBodyCetnost()[i].cetnost)
                << "entry " << i;
        }
        EXPECT_DOUBLE_EQ(statistika.zpoctiPtsUspechu(), vzor.zpoctiPtsUspechu());
    }
}

TEST(VyberPostupTest, DecisionsWithoutWeighingLeaveTheTable)
{
    // One object serves the whole test: its first decision fills the table, and the later ones
    // must not touch it.
    Statistika statistika;
    const Rozhodnuti ctyriVolne = pripravHod({0, 1, 3, 3, 6, 2});
    statistika.vyberPostup(ctyriVolne.kombinace, ctyriVolne.odlozenych, 900);
    const std::size_t zaznamu = statistika.vratBodyCetnost().size();

    for (const Kostky& kostky :
         {Kostky{2, 2, 2, 1, 3, 4}, Kostky{1, 1, 1, 5, 5, 5}, Kostky{2, 3, 4, 4, 6, 6}}) {
        SCOPED_TRACE("throw " + popis(kostky, 0));
        const Rozhodnuti hod = pripravHod(kostky);
        statistika.vyberPostup(hod.kombinace, hod.odlozenych, 0);
        // Four free dice have 6 * 6 * 6 * 6 = 1296 outcomes, the count left by the first decision.
        EXPECT_EQ(statistika.vratPocetVsechKombinaci(), 1296);
        EXPECT_EQ(statistika.vratBodyCetnost().size(), zaznamu);
    }
}

} // namespace
