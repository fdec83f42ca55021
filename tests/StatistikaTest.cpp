/*
 * Pins down the figures Statistika gives for throws of one to five dice: the table of scores with
 * their frequencies, the number of outcomes, the share that scores and the mean score. An
 * enumeration adds to the table already there, so the tests either start from a new object, clear
 * it with vymazBodyCetnost or expect the sums. Further cases cover analyzujStat, dice counts that
 * enumerate nothing, the binomial helpers and the printed table. Whole tables are compared in
 * order, entry by entry.
 */
#include "pravidla/Statistika.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Found by argument-dependent lookup from the comparisons of whole tables.
bool operator==(const bodyCetnost& a, const bodyCetnost& b)
{
    return a.body == b.body && a.cetnost == b.cetnost;
}

// Lets GoogleTest show a differing entry as {100, 9} instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const bodyCetnost& z)
{
    return os << '{' << z.body << ", " << z.cetnost << '}';
}

namespace {

// A double as the program prints it: the stream's default format, six significant digits.
std::string vytisteno(double cislo)
{
    // The default format also drops trailing zeros: 7176 / 7776 = 0.9228395 comes out as 0.92284,
    // and a mean of 75 as 75.
    std::ostringstream text;
    text << cislo;
    return text.str();
}

// Outcomes worth nothing have no entry in the table, so this sum is the number of scoring
// outcomes.
std::uint32_t soucetCetnosti(const std::vector<bodyCetnost>& tabulka)
{
    std::uint32_t soucet = 0;
    for (const bodyCetnost& z : tabulka) {
        soucet += z.cetnost;
    }
    return soucet;
}

TEST(StatistikaTest, SmallTablesKeepTheOrderOfFirstAppearance)
{
    Statistika statistika;
    statistika.generujkombinace(1);
    EXPECT_EQ(statistika.vratBodyCetnost(), (std::vector<bodyCetnost>{{50, 1}, {100, 1}}));
    EXPECT_EQ(statistika.vratPocetVsechKombinaci(), 6);

    // Without clearing, the two-dice counts would be added to the entries left by one die.
    statistika.vymazBodyCetnost();
    statistika.generujkombinace(2);
    EXPECT_EQ(statistika.vratBodyCetnost(),
              (std::vector<bodyCetnost>{{200, 1}, {100, 9}, {150, 2}, {50, 8}}));
    EXPECT_EQ(statistika.vratPocetVsechKombinaci(), 36);
}

// One row per dice count: vsech is 6 to the power of kostek, and the two texts are the share and
// the mean as printed. The mean is taken over scoring outcomes alone: for two dice (200 + 900 +
// 300 + 400) / 20 = 90, not 1800 / 36.
struct PripadVyctu {
    int kostek;
    int vsech;
    std::uint32_t uspesnych;
    const char* podil;
    const char* prumer;
};

TEST(StatistikaTest, EveryCountOfFreeDiceGivesItsShareAndMean)
{
    // Five fives score 1500 like any other combination, so 7176 of 7776 outcomes score.
    const PripadVyctu pripady[] = {
        {1, 6, 2, "0.333333", "75"},           {2, 36, 20, "0.555556", "90"},
        {3, 216, 156, "0.722222", "120.192"},  {4, 1296, 1092, "0.842593", "170.33"},
        {5, 7776, 7176, "0.92284", "244.252"},
    };
    for (const PripadVyctu& p : pripady) {
        SCOPED_TRACE("free dice " + std::to_string(p.kostek));
        Statistika statistika;
        statistika.generujkombinace(p.kostek);
        EXPECT_EQ(statistika.vratPocetVsechKombinaci(), p.vsech);
        EXPECT_EQ(soucetCetnosti(statistika.vratBodyCetnost()), p.uspesnych);
        const double podil = statistika.zpoctiPtsUspechu();
        // The cast keeps this from being an integer division, which would give 0 for each row.
        EXPECT_DOUBLE_EQ(podil, static_cast<double>(p.uspesnych) / p.vsech);
        EXPECT_EQ(vytisteno(podil), p.podil);
        EXPECT_EQ(vytisteno(statistika.zpoctiPrumerBodu()), p.prumer);
    }
}

TEST(StatistikaTest, FiveFivesAndFiveSixesAreBothRecorded)
{
    Statistika statistika;
    statistika.generujkombinace(5);
    const std::vector<bodyCetnost>& tabulka = statistika.vratBodyCetnost();
    const auto najdi = [&](std::uint32_t body) {
        return std::find_if(tabulka.begin(), tabulka.end(),
                            [body](const bodyCetnost& z) { return z.body == body; });
    };
    // Stops the test when the score is absent, since the next line dereferences the iterator.
    ASSERT_NE(najdi(1500), tabulka.end());
    EXPECT_EQ(najdi(1500)->cetnost, 1u);
    ASSERT_NE(najdi(1800), tabulka.end());
    EXPECT_EQ(najdi(1800)->cetnost, 1u);
    EXPECT_EQ(std::count_if(tabulka.begin(), tabulka.end(), [](const bodyCetnost& z) { return z.body == 0; }),
              0);
}

// Frequencies double in place, 1, 9, 2, 8 becoming 2, 18, 4, 16, but the number of outcomes is
// that of one run. The share is therefore a proportion only if the table was cleared first.
TEST(StatistikaTest, EnumerationWithoutClearingCountsOn)
{
    Statistika statistika;
    statistika.generujkombinace(2);
    statistika.generujkombinace(2);
    EXPECT_EQ(statistika.vratBodyCetnost(),
              (std::vector<bodyCetnost>{{200, 2}, {100, 18}, {150, 4}, {50, 16}}));
    EXPECT_EQ(statistika.vratPocetVsechKombinaci(), 36);
    EXPECT_DOUBLE_EQ(statistika.zpoctiPtsUspechu(), 40.0 / 36.0);
}

// The dice left free are 6 - used - set aside: (1, 0) leaves 5 and (2, 2) leaves 2, while (1, 5),
// (3, 3) and (4, 4) leave none. With none left the table is emptied but the 216 outcomes of the
// earlier run remain, so the share is 0 / 216 = 0 and not NaN.
TEST(StatistikaTest, AnalyzujStatEnumeratesTheDiceLeftFree)
{
    Statistika statistika;
    statistika.generujkombinace(3);
    for (const auto& [pouzite, odlozene] : {std::pair{1, 5}, std::pair{3, 3}, std::pair{4, 4}}) {
        SCOPED_TRACE("used " + std::to_string(pouzite) + ", set aside " + std::to_string(odlozene));
        statistika.analyzujStat(pouzite, odlozene, 700);
        EXPECT_TRUE(statistika.vratBodyCetnost().empty());
        EXPECT_EQ(statistika.vratPocetVsechKombinaci(), 216);
        EXPECT_EQ(statistika.zpoctiPtsUspechu(), 0.0);
    }

    statistika.analyzujStat(1, 0, 0);
    EXPECT_EQ(statistika.vratPocetVsechKombinaci(), 7776);
    EXPECT_EQ(soucetCetnosti(statistika.vratBodyCetnost()), 7176u);

    // The exact two-dice table shows that analyzujStat drops the five-dice entries itself.
    statistika.analyzujStat(2, 2, 0);
    EXPECT_EQ(statistika.vratBodyCetnost(),
              (std::vector<bodyCetnost>{{200, 1}, {100, 9}, {150, 2}, {50, 8}}));
}

TEST(StatistikaTest, OtherDiceCountsEnumerateNothing)
{
    for (int kostek : {0, 6, -1, 7}) {
        SCOPED_TRACE("dice " + std::to_string(kostek));
        Statistika statistika;
        // Leaves 216 outcomes behind, so the 0 expected below has to be set by the call under
        // test.
        statistika.generujkombinace(3);
        statistika.vymazBodyCetnost();
        statistika.generujkombinace(kostek);
        EXPECT_EQ(statistika.vratPocetVsechKombinaci(), 0);
        EXPECT_TRUE(statistika.vratBodyCetnost().empty());
        // Zero scoring throws out of zero outcomes is 0/0; NaN equals nothing, itself included,
        // hence isnan.
        EXPECT_TRUE(std::isnan(statistika.zpoctiPtsUspechu()));
        EXPECT_TRUE(std::isnan(statistika.zpoctiPrumerBodu()));
    }
}

TEST(StatistikaTest, BinomialFigures)
{
    Statistika statistika;
    // Outside the usual range, k above n and a negative n give 0, while a negative k with n = 4
    // gives 1.
    struct {
        int n;
        int k;
        double komb;
    } const kombinacniCisla[] = {
        {6, 3, 20}, {3, 4, 0}, {-1, 0, 0}, {4, 0, 1}, {6, 6, 1}, {5, 2, 10}, {6, 1, 6}, {4, -2, 1},
    };
    for (const auto& c : kombinacniCisla) {
        EXPECT_EQ(statistika.zpoctiKombCislo(c.n, c.k), c.komb) << "C(" << c.n << ", " << c.k << ")";
    }

    EXPECT_EQ(statistika.mocnina(0.5, 0), 1.0);
    EXPECT_EQ(statistika.mocnina(0.5, 1), 0.5);
    EXPECT_EQ(statistika.mocnina(0.5, 3), 0.125);
    EXPECT_EQ(statistika.mocnina(3.0, 4), 81.0);

    // 5 * (1/6) * (5/6)^4 = 3125 / 7776 = 0.401878, and the next line is 1 / 216.
    EXPECT_EQ(vytisteno(statistika.calculateBinom(5, 1, 1.0 / 6)), "0.401878");
    EXPECT_EQ(vytisteno(statistika.calculateBinom(3, 3, 1.0 / 6)), "0.00462963");
    // More successes than trials must give exactly 0 even at p = 1, where 1 - p is 0 and n - k is
    // -1.
    for (double p : {0.0, 1.0 / 6, 0.5, 1.0}) {
        EXPECT_EQ(statistika.calculateBinom(2, 3, p), 0.0) << "p " << p;
    }
    EXPECT_TRUE(std::isnan(statistika.zpoctiPtsXtice()));
}

TEST(StatistikaTest, TablePrintout)
{
    Statistika statistika;
    {
        CoutCapture vystup;
        statistika.vypisBodyCetnos();
        EXPECT_EQ(vystup.text(), "\n");
    }
    statistika.generujkombinace(1);
    CoutCapture vystup;
    statistika.vypisBodyCetnos();
    // Each entry ends with a blank line, after the one newline that an empty table prints too.
    EXPECT_EQ(vystup.text(), "\nBody: 50\nCetnost: 1\n\nBody: 100\nCetnost: 1\n\n");
}

} // namespace
