/*
 * Checks the computer's self-play piece by piece and as a whole: the statistics of banked turns,
 * the split of turns and seeds among workers, and the threaded run. Threaded runs are compared
 * with results put together by hand from the same seeds, so the sums must be equal and not merely
 * close. The last test drives GameEngine directly and holds its turns against those of
 * odehrajKola.
 */
#include "SamoHra.h"
#include "hra/GameEngine.h"
#include "pravidla/NahodnyZdrojSeminko.h"
#include "pravidla/Player.h"
#include "terminal/TerminalTichy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Records each given number as one turn, 0 being a turn without points, so a test can state its
// sample in one line.
sVysledekSamoHry kola(const std::vector<std::int32_t>& body)
{
    sVysledekSamoHry vysledek;
    for (std::int32_t b : body) {
        vysledek.zapisKolo(b);
    }
    return vysledek;
}

} // namespace

TEST(SamoHraTest, TheMeanAndTheShareWithTheirIntervalsByHand)
{
    // 0, 0, 350, 650: mean 250, sample variance (2 * 250^2 + 100^2 + 400^2) / 3.
    const sVysledekSamoHry ctyri = kola({0, 0, 350, 650});
    EXPECT_EQ(ctyri.kol, 4u);
    EXPECT_EQ(ctyri.kolBezBodu, 2u);
    EXPECT_DOUBLE_EQ(ctyri.vratPrumer(), 250.0);
    // The half width is the normal quantile for 95 % times the root of variance over count:
    // 98333.3 / 4 has the root 156.8, which gives about 307.3. The interval starts near -57.3 and
    // is not cut off at zero.
    const double polovina = 1.959963984540054 * std::sqrt(295000.0 / 3.0 / 4.0);
    EXPECT_NEAR(ctyri.vratIntervalPrumeru().dolni, 250.0 - polovina, 1e-9);
    EXPECT_NEAR(ctyri.vratIntervalPrumeru().horni, 250.0 + polovina, 1e-9);
    // Wilson's interval of 2 in 4 is 0.150 to 0.850, of 0 in 10 is 0 to 0.2775.
    EXPECT_DOUBLE_EQ(ctyri.vratPodilNic(), 0.5);
    EXPECT_NEAR(ctyri.vratIntervalNic().dolni, 0.1500, 5e-5);
    EXPECT_NEAR(ctyri.vratIntervalNic().horni, 0.8500, 5e-5);
    const sVysledekSamoHry deset = kola(std::vector<std::int32_t>(10, 400));
    EXPECT_DOUBLE_EQ(deset.vratIntervalNic().dolni, 0.0);
    EXPECT_NEAR(deset.vratIntervalNic().horni, 0.2775, 5e-5);
    // No spread: the mean's interval is the mean itself.
    EXPECT_DOUBLE_EQ(deset.vratIntervalPrumeru().dolni, 400.0);
    EXPECT_DOUBLE_EQ(deset.vratIntervalPrumeru().horni, 400.0);

    // Merging two partial results must equal recording their turns in one go; the workers, who
    // count separately, depend on it.
    sVysledekSamoHry spolu = kola({0, 0});
    spolu.pridej(kola({350, 650}));
    EXPECT_EQ(spolu.soucetKroku, ctyri.soucetKroku);
    EXPECT_EQ(spolu.soucetCtvercuKroku, ctyri.soucetCtvercuKroku);
    EXPECT_TRUE(sInterval({1.0, 2.0}).obsahuje(2.0));
    EXPECT_FALSE(sInterval({1.0, 2.0}).obsahuje(2.0000001));
}

TEST(SamoHraTest, TheTurnsAndTheSeedsOfTheWorkers)
{
    // splitmix64 started at 0 gives 0xE220A8397B1DCDAF first, then 0x6E789E6AA1B965F4.
    EXPECT_EQ(vratSeminkoVlakna(0, 0), 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(vratSeminkoVlakna(0, 1), 0x6E789E6AA1B965F4ULL);
    EXPECT_NE(vratSeminkoVlakna(1, 0), vratSeminkoVlakna(0, 0));

    struct sPripad {
        std::uint64_t kol;
        unsigned vlaken;
        std::vector<std::uint64_t> podily;
    };
    // The remainder goes to the first workers, one turn each: 10 on 3 is 4, 3, 3. Workers without
    // a turn are not counted, so 2 turns on 5 use two, and a setting of 0 workers gives one.
    const sPripad pripady[] = {
        {10, 3, {4, 3, 3}}, {9, 3, {3, 3, 3}}, {2, 5, {1, 1}}, {7, 0, {7}}, {5, 1, {5}},
    };
    for (const sPripad& p : pripady) {
        SCOPED_TRACE(std::to_string(p.kol) + " turns on " + std::to_string(p.vlaken));
        const sNastaveniSamoHry nastaveni{p.kol, p.vlaken, 0};
        ASSERT_EQ(vratPocetVlaken(nastaveni), p.podily.size());
        for (unsigned i = 0; i < p.podily.size(); ++i) {
            EXPECT_EQ(vratKolaVlakna(nastaveni, i), p.podily[i]) << "worker " << i;
        }
        EXPECT_EQ(vratKolaVlakna(nastaveni, static_cast<unsigned>(p.podily.size())), 0u);
    }
}

TEST(SamoHraTest, ARunIsItsWorkersTurnsAndTheSameSettingsPlayTheSame)
{
    std::atomic<std::uint64_t> hotovo{0};
    const std::atomic<bool> konec{false};
    const sVysledekSamoHry jeden = odehrajKola(300, vratSeminkoVlakna(77, 0), hotovo, konec);
    EXPECT_EQ(jeden.kol, 300u);
    EXPECT_EQ(hotovo.load(), 300u);
    // The sample has turns with points and turns without, so the comparisons below cover both
    // kinds.
    EXPECT_GT(jeden.kolBezBodu, 0u);
    EXPECT_LT(jeden.kolBezBodu, 300u);

    std::vector<std::uint64_t> hlaseni;
    const sVysledekSamoHry sam = spustSamoHru({300, 1, 77}, [&](std::uint64_t h) { hlaseni.push_back(h); });
    // With one worker the threaded run must play the very turns of the direct call above, as both
    // use the seed of worker 0 from 77.
    EXPECT_EQ(sam.soucetKroku, jeden.soucetKroku);
    EXPECT_EQ(sam.soucetCtvercuKroku, jeden.soucetCtvercuKroku);
    EXPECT_EQ(sam.kolBezBodu, jeden.kolBezBodu);
    ASSERT_FALSE(hlaseni.empty());
    EXPECT_EQ(hlaseni.back(), 300u);
    EXPECT_TRUE(std::is_sorted(hlaseni.begin(), hlaseni.end()));
    // Sorted and without equal neighbours means that the reported counts strictly rise.
    EXPECT_EQ(std::adjacent_find(hlaseni.begin(), hlaseni.end()), hlaseni.end()) << "a count told twice";

    // A worker that has counted its last turn but not yet stopped: the final count is told once
    // all the same, whether the waiting thread sees it before the worker stops or after.
    std::vector<std::uint64_t> pozdni;
    spustVlakna(
        1,
        [](unsigned, std::atomic<std::uint64_t>& h, const std::atomic<bool>&) {
            // The count is complete here while the thread lives on for 250 ms, which opens the gap
            // between the last turn and the worker's end.
            h += 5;
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        },
        [&](std::uint64_t h) { pozdni.push_back(h); });
    EXPECT_EQ(pozdni, std::vector<std::uint64_t>{5});

    // Three workers: their own seeds, the same every time.
    const sVysledekSamoHry tri = spustSamoHru({300, 3, 77});
    EXPECT_EQ(tri.kol, 300u);
    const sVysledekSamoHry znovu = spustSamoHru({300, 3, 77});
    EXPECT_EQ(znovu.soucetKroku, tri.soucetKroku);
    EXPECT_EQ(znovu.soucetCtvercuKroku, tri.soucetCtvercuKroku);
    EXPECT_EQ(znovu.kolBezBodu, tri.kolBezBodu);
    sVysledekSamoHry poVlaknech;
    for (unsigned i = 0; i < 3; ++i) {
        std::atomic<std::uint64_t> h{0};
        // 300 turns on three workers are 100 each. A worker's turns follow from its seed alone, so
        // the sums do not depend on how the threads interleave.
        poVlaknech.pridej(odehrajKola(100, vratSeminkoVlakna(77, i), h, konec));
    }
    EXPECT_EQ(poVlaknech.soucetKroku, tri.soucetKroku);
    EXPECT_EQ(poVlaknech.kolBezBodu, tri.kolBezBodu);
}

TEST(SamoHraTest, TheDiscardingStreamTakesAnythingAndStaysGood)
{
    ZahozenyVystup zahozeny;
    std::ostream vystup(&zahozeny);
    const std::string dlouhy(10000, 'x');
    for (int i = 0; i < 1000; ++i) {
        // endl flushes each time, so both writing and flushing are exercised; a failure of either
        // would set a bit that good() sees.
        vystup << i << ' ' << 0.333333 << dlouhy << std::endl;
    }
    EXPECT_TRUE(vystup.good());
}

// Self-play draws no screen; the same turns with every screen drawn (into a stream that
// swallows it) bank the same points turn by turn, so skipping the screens changes no figure.
TEST(SamoHraTest, SkippingTheScreensChangesNoTurn)
{
    ZahozenyVystup zahozeny;
    std::ostream vystup(&zahozeny);
    TerminalTichy terminal;
    NahodnyZdrojSeminko zdroj(vratSeminkoVlakna(7, 0));
    GameEngine hra(vystup, terminal, zdroj);
    sVysledekSamoHry sObrazovkami;
    for (int kolo = 0; kolo < 400; ++kolo) {
        // The reset has to come before the score is read. A difference taken across it would not
        // be the points of the turn.
        if (hra.vyhra()) {
            hra.gameReset();
        }
        const int pred = hra.vratPocitac()->get_stavSkore();
        hra.fazeHazeni(true);
        sObrazovkami.zapisKolo(hra.vratPocitac()->get_stavSkore() - pred);
    }

    std::atomic<std::uint64_t> hotovo{0};
    const std::atomic<bool> konec{false};
    const sVysledekSamoHry bez = odehrajKola(400, vratSeminkoVlakna(7, 0), hotovo, konec);
    EXPECT_EQ(bez.kol, sObrazovkami.kol);
    EXPECT_EQ(bez.kolBezBodu, sObrazovkami.kolBezBodu);
    EXPECT_EQ(bez.soucetKroku, sObrazovkami.soucetKroku);
    EXPECT_EQ(bez.soucetCtvercuKroku, sObrazovkami.soucetCtvercuKroku);
}
