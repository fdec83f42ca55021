/*
 * Checks the dice scoring of TarvinoAnalyzer from several sides: hand-written throws with exact
 * combinations, a run over the sorted throws of six values from 0 to 6, and a comparison of its
 * two analysis entry points. Throws are built by hodZHodnot from ascending face values and an
 * array of positions, and the analyzer reads them through a plain pointer. ocekavaneBody derives
 * the expected points from a whole throw, bodyKostek from the dice of one combination, and
 * zkontrolujInvarianty holds the analyzer's list against both. A value of 0 marks a die that is
 * not in play.
 */
#include "pravidla/TarvinoAnalyzer.h"

#include "DiceRecords.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Positions that differ from the array index, so that a combination holding the index instead
// of the copied position shows up.
constexpr std::array<std::int32_t, 6> kPoradi{2, 1, 0, 5, 4, 3};

// Shows the face values only, not the positions, so a test that runs the same values with other
// positions has to add that to its trace itself.
std::string popisHodu(const Hod& hod)
{
    std::ostringstream text;
    for (const sKostkaPoradi& kostka : hod) {
        text << kostka.hodnota << ' ';
    }
    return text.str();
}

// The indexes point into the throw's array and are not positions; their order counts, because the
// dice are compared one by one.
struct OcekavanaKombinace {
    int body;
    std::vector<std::size_t> indexy;
};

// The order of the combinations counts too: for 1 2 2 2 4 5 the three 2s must come before the
// single 1 and the single 5.
struct PripadAnalyzy {
    std::array<int, 6> hod;
    std::vector<OcekavanaKombinace> kombinace;
};

TEST(TarvinoAnalyzerTest, SortedThrowsGiveTheirCombinationsInOrder)
{
    // A straight and three pairs take all six dice, so 1 1 5 5 6 6 gives 500 and nothing more for
    // its 1s and 5s. Otherwise sets come before single dice, and every die beyond the third adds
    // the triple's worth again: four 6s give 2 * 600 = 1200. With 0 2 3 4 5 6 the 0 breaks the
    // straight, which leaves 50 for the 5 at index 4.
    const std::vector<PripadAnalyzy> pripady = {
        {{1, 2, 3, 4, 5, 6}, {{2000, {0, 1, 2, 3, 4, 5}}}},
        {{0, 2, 3, 4, 5, 6}, {{50, {4}}}},
        {{1, 1, 5, 5, 6, 6}, {{500, {0, 1, 2, 3, 4, 5}}}},
        {{2, 2, 3, 3, 4, 4}, {{500, {0, 1, 2, 3, 4, 5}}}},
        {{0, 1, 1, 5, 5, 6}, {{100, {1}}, {100, {2}}, {50, {3}}, {50, {4}}}},
        {{1, 1, 2, 2, 2, 2}, {{400, {2, 3, 4, 5}}, {100, {0}}, {100, {1}}}},
        {{1, 1, 1, 1, 5, 5}, {{2000, {0, 1, 2, 3}}, {50, {4}}, {50, {5}}}},
        {{1, 1, 1, 5, 5, 5}, {{1000, {0, 1, 2}}, {500, {3, 4, 5}}}},
        {{2, 2, 2, 3, 3, 3}, {{200, {0, 1, 2}}, {300, {3, 4, 5}}}},
        {{1, 2, 2, 2, 4, 5}, {{200, {1, 2, 3}}, {100, {0}}, {50, {5}}}},
        {{0, 0, 0, 5, 5, 5}, {{500, {3, 4, 5}}}},
        {{0, 5, 5, 5, 5, 5}, {{1500, {1, 2, 3, 4, 5}}}},
        {{1, 5, 5, 5, 5, 5}, {{1500, {1, 2, 3, 4, 5}}, {100, {0}}}},
        {{6, 6, 6, 6, 6, 6}, {{2400, {0, 1, 2, 3, 4, 5}}}},
        {{1, 1, 1, 1, 1, 1}, {{4000, {0, 1, 2, 3, 4, 5}}}},
        {{2, 3, 4, 4, 6, 6}, {}},
        {{0, 0, 0, 0, 0, 0}, {}},
        {{1, 1, 2, 2, 3, 3}, {{500, {0, 1, 2, 3, 4, 5}}}},
        {{1, 1, 1, 2, 3, 5}, {{1000, {0, 1, 2}}, {50, {5}}}},
        {{1, 5, 6, 6, 6, 6}, {{1200, {2, 3, 4, 5}}, {100, {0}}, {50, {1}}}},
        {{0, 0, 2, 2, 2, 2}, {{400, {2, 3, 4, 5}}}},
        {{0, 0, 0, 0, 0, 1}, {{100, {5}}}},
    };
    for (const PripadAnalyzy& pripad : pripady) {
        Hod hod = hodZHodnot(pripad.hod, kPoradi);
        // A fresh analyzer for each row keeps a result from depending on the row before it.
        TarvinoAnalyzer analyzer;
        analyzer.analyzujKombinace(hod.data());
        const std::vector<sKombinace> nalezene = analyzer.vratNalezeneKombinace();
        SCOPED_TRACE("throw " + popisHodu(hod));
        // Must stop here on a mismatch, since the loop below uses one index for both lists.
        ASSERT_EQ(nalezene.size(), pripad.kombinace.size());
        for (std::size_t k = 0; k < nalezene.size(); ++k) {
            const OcekavanaKombinace& ocekavana = pripad.kombinace[k];
            EXPECT_EQ(nalezene[k].body, ocekavana.body) << "combination " << k;
            ASSERT_EQ(nalezene[k].kostkyKombinace.size(), ocekavana.indexy.size()) << "combination " << k;
            for (std::size_t d = 0; d < ocekavana.indexy.size(); ++d) {
                EXPECT_EQ(nalezene[k].kostkyKombinace[d], hod[ocekavana.indexy[d]])
                    << "combination " << k << ", die " << d;
            }
        }
    }
}

// The scoring table read off the face counts alone: the points of every combination the throw
// must offer, as a sorted multiset.
std::vector<int> ocekavaneBody(const Hod& hod)
{
    // Indexed by face value, with slot 0 for dice not in play, so this helper needs values from 0
    // to 6.
    std::array<int, 7> pocty{};
    for (const sKostkaPoradi& kostka : hod) {
        ++pocty[static_cast<std::size_t>(kostka.hodnota)];
    }
    std::vector<int> body;
    if (pocty[0] == 0 && std::all_of(pocty.begin() + 1, pocty.end(), [](int p) { return p == 1; })) {
        return {2000};
    }
    // Exactly two of a face is meant: 1 1 2 2 2 2 has only one such face and goes on to the count
    // rules below.
    if (std::count(pocty.begin() + 1, pocty.end(), 2) == 3) {
        return {500};
    }
    for (int f = 1; f <= 6; ++f) {
        const int x = pocty[static_cast<std::size_t>(f)];
        if (x >= 3) {
            // Three 1s give 1000 and four give 2000; five 5s give 3 * 5 * 100 = 1500.
            body.push_back(f == 1 ? (x - 2) * 1000 : (x - 2) * f * 100);
        } else if (f == 1) {
            // Single dice are combinations of their own, so two 1s add 100 twice and not 200 once.
            body.insert(body.end(), static_cast<std::size_t>(x), 100);
        } else if (f == 5) {
            body.insert(body.end(), static_cast<std::size_t>(x), 50);
        }
    }
    // Sorting drops the order on purpose, as the hand-written table above already pins it.
    std::sort(body.begin(), body.end());
    return body;
}

// The points that a set of dice is worth as one combination, or -1 when it is none.
int bodyKostek(const KostkyKombinace& kostky)
{
    std::array<int, 7> pocty{};
    for (const sKostkaPoradi& kostka : kostky) {
        // Rejects a die not in play and also keeps the value within the bounds of the count array.
        if (kostka.hodnota < 1 || kostka.hodnota > 6) {
            return -1;
        }
        ++pocty[static_cast<std::size_t>(kostka.hodnota)];
    }
    const auto n = static_cast<int>(kostky.size());
    if (n == 6 && std::count(pocty.begin() + 1, pocty.end(), 1) == 6) {
        return 2000;
    }
    if (n == 6 && std::count(pocty.begin() + 1, pocty.end(), 2) == 3) {
        return 500;
    }
    // The set must not be empty here; zkontrolujInvarianty asserts that before it calls. From this
    // point on only dice of one face can score, so a mixed set ends with -1.
    const int f = kostky[0].hodnota;
    if (pocty[static_cast<std::size_t>(f)] != n) {
        return -1;
    }
    if (n == 1) {
        return f == 1 ? 100 : (f == 5 ? 50 : -1);
    }
    if (n >= 3) {
        return f == 1 ? (n - 2) * 1000 : (n - 2) * f * 100;
    }
    // Only a pair gets this far: two 1s have to be listed as two combinations, not as one.
    return -1;
}

// Each inner loop starts at the value of the loop around it, so the values never descend and each
// selection of six values from 0 to 6 comes up once. That makes C(12, 6) = 924 throws, the number
// the test asserts.
std::vector<Hod> vsechnySerazeneHody()
{
    std::vector<Hod> hody;
    std::array<int, 6> h{};
    for (h[0] = 0; h[0] <= 6; ++h[0])
        for (h[1] = h[0]; h[1] <= 6; ++h[1])
            for (h[2] = h[1]; h[2] <= 6; ++h[2])
                for (h[3] = h[2]; h[3] <= 6; ++h[3])
                    for (h[4] = h[3]; h[4] <= 6; ++h[4])
                        for (h[5] = h[4]; h[5] <= 6; ++h[5]) {
                            hody.push_back(hodZHodnot(h, kPoradi));
                        }
    return hody;
}

// Traces every die back to its record through its position, which works because the positions in
// kPoradi are distinct. A failed ASSERT leaves only this function, so the calling loop goes on
// with the next throw.
void zkontrolujInvarianty(const Hod& hod, const std::vector<sKombinace>& kombinace)
{
    // Kept across all combinations of the throw, so that a die scored twice is noticed even when
    // the two uses are in different combinations.
    std::array<bool, 6> pouzita{};
    std::vector<int> body;
    for (std::size_t k = 0; k < kombinace.size(); ++k) {
        const sKombinace& komb = kombinace[k];
        body.push_back(komb.body);
        ASSERT_FALSE(komb.kostkyKombinace.empty()) << "combination " << k;
        EXPECT_EQ(bodyKostek(komb.kostkyKombinace), komb.body) << "combination " << k;
        std::size_t predchozi = 0;
        for (std::size_t d = 0; d < komb.kostkyKombinace.size(); ++d) {
            const sKostkaPoradi& kostka = komb.kostkyKombinace[d];
            const auto it = std::find(kPoradi.begin(), kPoradi.end(), kostka.poradi);
            ASSERT_NE(it, kPoradi.end()) << "combination " << k << " holds position " << kostka.poradi;
            // For example, position 2 stands first in kPoradi and so leads back to record 0.
            const auto index = static_cast<std::size_t>(it - kPoradi.begin());
            EXPECT_EQ(kostka, hod[index]) << "combination " << k << ", die " << d;
            EXPECT_GT(kostka.hodnota, 0) << "combination " << k << " holds a die not in play";
            EXPECT_FALSE(pouzita[index]) << "record " << index << " is in two combinations";
            pouzita[index] = true;
            // The first die has no predecessor; after it, the indexes must rise strictly.
            if (d > 0) {
                EXPECT_GT(index, predchozi) << "combination " << k << " out of array order";
            }
            predchozi = index;
        }
    }
    std::sort(body.begin(), body.end());
    // The checks above look only at combinations that were listed; this one also notices a
    // combination that was left out.
    EXPECT_EQ(body, ocekavaneBody(hod));
}

TEST(TarvinoAnalyzerTest, EverySortedThrowKeepsTheScoringInvariants)
{
    const std::vector<Hod> hody = vsechnySerazeneHody();
    ASSERT_EQ(hody.size(), 924u);
    TarvinoAnalyzer sdileny;
    for (std::size_t i = 0; i < hody.size(); ++i) {
        Hod hod = hody[i];
        SCOPED_TRACE("throw " + popisHodu(hod));
        TarvinoAnalyzer cerstvy;
        cerstvy.analyzujKombinace(hod.data());
        zkontrolujInvarianty(hod, cerstvy.nalezeneKombinace());

        // Puts a different throw in front of the one under test: index 0 gets 463, and index 100
        // gets 1163 - 924 = 239. The two never coincide, because their distance before the modulo,
        // 6 * i + 463, is odd while 924 is even.
        Hod predtim = hody[(i * 7 + 463) % hody.size()];
        sdileny.analyzujKombinace(predtim.data());
        sdileny.analyzujKombinace(hod.data());
        // Anything left over from the throw before would make the reused analyzer differ from the
        // fresh one.
        EXPECT_EQ(sdileny.vratNalezeneKombinace(), cerstvy.vratNalezeneKombinace())
            << "after throw " << popisHodu(predtim);
    }
}

TEST(TarvinoAnalyzerTest, CountQueriesDescribeTheLastThrow)
{
    TarvinoAnalyzer analyzer;
    Hod hod = hodZHodnot({0, 2, 2, 3, 3, 5}, kPoradi);
    analyzer.analyzujKombinace(hod.data());
    // The pairs are the 2s and the 3s. The 0 also occurs once, yet the count of single faces is 1,
    // for the 5 alone.
    EXPECT_EQ(analyzer.kolikratPadlaXtice(2), 2);
    EXPECT_EQ(analyzer.kolikratPadlaXtice(1), 1);
    // With two pairs in the throw, the answer is the lower face.
    EXPECT_EQ(analyzer.cisloTvoriciXtici(2), 2);
    EXPECT_EQ(analyzer.cisloTvoriciXtici(1), 5);
    EXPECT_TRUE(analyzer.obsahujeCislo(5));
    EXPECT_FALSE(analyzer.obsahujeCislo(1));
    // 0 is among the values but not in play, and 7 is no face at all; both must be answered with
    // false.
    EXPECT_FALSE(analyzer.obsahujeCislo(0));
    EXPECT_FALSE(analyzer.obsahujeCislo(7));
}

TEST(TarvinoAnalyzerTest, TheListWriterStartsAndExtendsCombinations)
{
    TarvinoAnalyzer analyzer;
    Hod hod = hodZHodnot({0, 1, 3, 3, 3, 5}, kPoradi);
    analyzer.vlozCisloDoVektoruReseni(true, 2, hod.data(), 300);
    // With false the die joins the combination started last and the points are ignored: the first
    // entry must keep its 300 in spite of the 999.
    analyzer.vlozCisloDoVektoruReseni(false, 3, hod.data(), 999);
    analyzer.vlozCisloDoVektoruReseni(false, 4, hod.data(), 999);
    analyzer.vlozCisloDoVektoruReseni(true, 1, hod.data(), 100);
    const std::vector<sKombinace> seznam = analyzer.vratNalezeneKombinace();
    ASSERT_EQ(seznam.size(), 2u);
    EXPECT_EQ(seznam[0].body, 300);
    ASSERT_EQ(seznam[0].kostkyKombinace.size(), 3u);
    EXPECT_EQ(seznam[0].kostkyKombinace[2], hod[4]);
    EXPECT_EQ(seznam[1].body, 100);
    ASSERT_EQ(seznam[1].kostkyKombinace.size(), 1u);
    EXPECT_EQ(seznam[1].kostkyKombinace[0], hod[1]);
}

TEST(TarvinoAnalyzerTest, DumpsPrintCountsAndCombinations)
{
    TarvinoAnalyzer analyzer;
    Hod hod = hodZHodnot({1, 2, 2, 2, 4, 5}, kPoradi);
    analyzer.analyzujKombinace(hod.data());
    {
        CoutCapture vystup;
        analyzer.vypisCetnosti();
        EXPECT_EQ(vystup.text(), "\nCetnosti\n1: 1\n2: 3\n3: 0\n4: 1\n5: 1\n6: 0\nMax Cetnost= 3\n");
    }
    {
        CoutCapture vystup;
        analyzer.vypisNalezenychKombinaci();
        // The total is the sum over the list: 200 + 100 + 50 = 350.
        EXPECT_EQ(vystup.text(), "\n2 2 2 \tBody: 200\n1 \tBody: 100\n5 \tBody: 50\n"
                                 "Celkem: 350\n\n------------\n");
    }
    // The analyzer is reused, so this text also shows that the combinations of the previous throw
    // are gone.
    Hod prazdny = hodZHodnot({2, 3, 4, 4, 6, 6}, kPoradi);
    analyzer.analyzujKombinace(prazdny.data());
    CoutCapture vystup;
    analyzer.vypisNalezenychKombinaci();
    EXPECT_EQ(vystup.text(), "\nZadne kombinace nepadly\n\n");
}

} // namespace

TEST(TarvinoAnalyzerTest, TheRuleTableAgreesWithTheStepByStepAnalysis)
{
    // The same throws with other positions: the table keeps runs of records, never positions.
    constexpr std::array<std::int32_t, 6> jinaPoradi{5, 3, 1, 0, 2, 4};
    TarvinoAnalyzer rychly;
    TarvinoAnalyzer poKrocich;
    // Each throw is taken by value because the second variant overwrites its positions.
    for (Hod hod : vsechnySerazeneHody()) {
        for (int varianta = 0; varianta < 2; ++varianta) {
            if (varianta == 1) {
                // Only the positions change, so the points stay the same and a position remembered
                // from the first variant would show up in the comparison.
                for (std::size_t i = 0; i < hod.size(); ++i) {
                    hod[i].poradi = jinaPoradi[i];
                }
            }
            SCOPED_TRACE("throw " + popisHodu(hod) + (varianta == 1 ? " with other positions" : ""));
            rychly.analyzujKombinace(hod.data());
            poKrocich.analyzujKombinacePoKrocich(hod.data());
            EXPECT_EQ(rychly.vratNalezeneKombinace(), poKrocich.vratNalezeneKombinace());
            EXPECT_EQ(rychly.vratSoucetBodu(), poKrocich.vratSoucetBodu());
            for (int x = 1; x <= 6; ++x) {
                EXPECT_EQ(rychly.kolikratPadlaXtice(x), poKrocich.kolikratPadlaXtice(x)) << x;
                EXPECT_EQ(rychly.obsahujeCislo(x), poKrocich.obsahujeCislo(x)) << x;
            }
        }
    }
}

TEST(TarvinoAnalyzerTest, StepsAfterAnAnalysisExtendItsList)
{
    TarvinoAnalyzer analyzer;
    Hod hod = hodZHodnot({0, 1, 2, 3, 3, 5}, kPoradi);
    analyzer.analyzujKombinace(hod.data());
    // The analysis has already listed the 1 and the 5; the single step does not clear that list,
    // so the same 1 appears again as a third entry.
    analyzer.zapisJednicky(hod.data());
    const std::vector<sKombinace> seznam = analyzer.vratNalezeneKombinace();
    ASSERT_EQ(seznam.size(), 3u);
    EXPECT_EQ(seznam[0].body, 100);
    EXPECT_EQ(seznam[1].body, 50);
    EXPECT_EQ(seznam[2].body, 100);
    EXPECT_EQ(seznam[2].kostkyKombinace[0], hod[1]);
}

TEST(TarvinoAnalyzerTest, ValuesBelowOneAreNotInPlay)
{
    TarvinoAnalyzer analyzer;
    // The -3 fills a record without being a face: 2 3 4 5 6 is no straight, and only the 5 at
    // index 4 scores.
    Hod hod = hodZHodnot({-3, 2, 3, 4, 5, 6}, kPoradi);
    analyzer.analyzujKombinace(hod.data());
    const std::vector<sKombinace> seznam = analyzer.vratNalezeneKombinace();
    ASSERT_EQ(seznam.size(), 1u);
    EXPECT_EQ(seznam[0].body, 50);
    EXPECT_EQ(seznam[0].kostkyKombinace[0], hod[4]);
    EXPECT_EQ(analyzer.vratSoucetBodu(), 50);
}
