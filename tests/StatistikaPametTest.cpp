/*
 * Checks that generujkombinace, remembered tables included, leaves a Statistika in the same
 * readable state as generujkombinaceZnovu. The comparisons go through stav, which copies an
 * object's results into a plain value, and porovnej, which compares two such copies. The cases
 * vary what the table held beforehand, whether the same request was made before, and how many
 * threads ask at once.
 */
#include "pravidla/Statistika.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace {

// Everything an enumeration leaves that a caller can read.
struct sStav {
    std::vector<std::uint32_t> body;
    std::vector<std::uint32_t> cetnosti;
    int pocet;
    double podil;
};

sStav stav(Statistika& statistika)
{
    // The results are copied out, so a snapshot outlives its Statistika; the thread test relies on
    // this.
    sStav s{};
    for (const bodyCetnost& zaznam : statistika.vratBodyCetnost()) {
        s.body.push_back(zaznam.body);
        s.cetnosti.push_back(zaznam.cetnost);
    }
    s.pocet = statistika.vratPocetVsechKombinaci();
    s.podil = statistika.zpoctiPtsUspechu();
    return s;
}

void porovnej(const sStav& zapamatovany, const sStav& cerstvy)
{
    EXPECT_EQ(zapamatovany.body, cerstvy.body);
    EXPECT_EQ(zapamatovany.cetnosti, cerstvy.cetnosti);
    EXPECT_EQ(zapamatovany.pocet, cerstvy.pocet);
    // Both shares are the same quotient, 0/0 included: compare as printed bits, NaN too.
    EXPECT_TRUE(zapamatovany.podil == cerstvy.podil ||
                (std::isnan(zapamatovany.podil) && std::isnan(cerstvy.podil)));
}

// Tables a game leaves behind: none, one enumeration, two without clearing between them.
const std::vector<std::vector<int>> kPredtim = {{}, {1}, {2}, {5}, {3, 3}, {4, 1}, {6}, {2, 5, 1}};

// Both objects get their history through generujkombinaceZnovu, which leaves the last call as the
// one difference between them. The range -1 to 7 also takes in counts below 1 and above 5.
TEST(StatistikaPametTest, RememberedEnumerationLeavesWhatAFreshOneDoes)
{
    for (const std::vector<int>& predtim : kPredtim) {
        for (int n = -1; n <= 7; ++n) {
            std::string popis = "table after";
            for (int k : predtim) {
                popis += " " + std::to_string(k);
            }
            SCOPED_TRACE(popis + ", then " + std::to_string(n) + " dice");
            Statistika zapamatovana;
            Statistika cerstva;
            for (int k : predtim) {
                zapamatovana.generujkombinaceZnovu(k);
                cerstva.generujkombinaceZnovu(k);
            }
            zapamatovana.generujkombinace(n);
            cerstva.generujkombinaceZnovu(n);
            porovnej(stav(zapamatovana), stav(cerstva));
        }
    }
}

TEST(StatistikaPametTest, RememberedTablesComeInTheOrderOfFirstAppearance)
{
    Statistika statistika;
    statistika.generujkombinace(2);
    const std::vector<bodyCetnost>& tabulka = statistika.vratBodyCetnost();
    ASSERT_EQ(tabulka.size(), 4u);
    // Of the 36 throws 20 score. The 9 under 100 are the eight with a single 1 and no 5, plus the
    // pair of fives.
    const bodyCetnost ocekavane[] = {{200, 1}, {100, 9}, {150, 2}, {50, 8}};
    for (std::size_t i = 0; i < tabulka.size(); ++i) {
        EXPECT_EQ(tabulka[i].body, ocekavane[i].body);
        EXPECT_EQ(tabulka[i].cetnost, ocekavane[i].cetnost);
    }
    // A remembered enumeration on top of a fresh one counts on like a second enumeration.
    statistika.generujkombinace(2);
    EXPECT_EQ(statistika.vratBodyCetnost()[1].cetnost, 18u);
    // Two runs add up to 20 + 20 scoring throws while the total stays 36, so the share passes 1.
    EXPECT_DOUBLE_EQ(statistika.zpoctiPtsUspechu(), 40.0 / 36.0);
}

TEST(StatistikaPametTest, DecisionsAndTheEnumerationAreTheSameAfterTheFirstUse)
{
    // analyzujStat and vyberPostup read the remembered tables, as the screens do.
    Statistika prvni;
    prvni.analyzujStat(1, 0, 0);
    const sStav poPrvnim = stav(prvni);
    Statistika druha;
    druha.analyzujStat(1, 0, 0);
    porovnej(stav(druha), poPrvnim);
    // One die used and none set aside must match a fresh enumeration of five dice.
    Statistika cerstva;
    cerstva.generujkombinaceZnovu(5);
    porovnej(poPrvnim, stav(cerstva));
}

TEST(StatistikaPametTest, ThreadsThatEnumerateAtOnceSeeTheSameTables)
{
    // Sized before the threads start, so no reallocation moves an element while a thread writes to
    // its own index.
    std::vector<sStav> stavy(8);
    std::vector<std::thread> vlakna;
    for (std::size_t i = 0; i < stavy.size(); ++i) {
        vlakna.emplace_back([&stavy, i] {
            Statistika statistika;
            for (int n = 1; n <= 5; ++n) {
                statistika.generujkombinace(n);
            }
            stavy[i] = stav(statistika);
        });
    }
    // Joining comes before the snapshots are read, and a std::thread destroyed while still
    // joinable would terminate the program.
    for (std::thread& vlakno : vlakna) {
        vlakno.join();
    }
    Statistika cerstva;
    for (int n = 1; n <= 5; ++n) {
        cerstva.generujkombinaceZnovu(n);
    }
    const sStav ocekavany = stav(cerstva);
    for (const sStav& s : stavy) {
        porovnej(s, ocekavany);
    }
}

} // namespace
