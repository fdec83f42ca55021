#include "model/Mistr.h"
#include "DiceRecords.h"
#include "PredchoziReseni.h"
#include "ReferencniHra.h"
#include "ReferencniPravidla.h"
#include "model/SilaHracu.h"
#include "model/VysledkyHodu.h"
#include "model/ZavodyMistra.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using referencni::ReferencniHra;

// The instruction sets this build runs on this processor; the portable one always.
std::vector<SadaInstrukci> vratSady()
{
    std::vector<SadaInstrukci> sady = {SadaInstrukci::prenosna};
    for (SadaInstrukci sada : {SadaInstrukci::sse2, SadaInstrukci::avx2}) {
        if (jeSadaDostupna(sada)) {
            sady.push_back(sada);
        }
    }
    return sady;
}

// The largest difference of two tables of the same size.
double vratNejvetsiRozdil(const std::vector<double>& a, const std::vector<double>& b)
{
    double rozdil = 0.0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        rozdil = std::max(rozdil, std::abs(a[i] - b[i]));
    }
    return rozdil;
}

TEST(MistrTest, TheSolveIsThePlainValueIterationOfTheWholeGame)
{
    for (int cil : {100, 200, 500}) {
        const ReferencniHra reference(cil);
        for (SadaInstrukci sada : vratSady()) {
            SCOPED_TRACE(std::to_string(cil) + " " + vratNazevSady(sada));
            const Mistr mistr = Mistr::vyres(cil, 2, {}, sada);
            for (int moje = 0; moje < cil; moje += 50) {
                for (int souperovo = 0; souperovo < cil; souperovo += 50) {
                    EXPECT_NEAR(mistr.vratSanci(moje, souperovo), reference.vratSanci(moje, souperovo), 1e-11)
                        << moje << ":" << souperovo;
                }
            }
        }
    }
}

// The lanes of SSE2 and AVX2 compute as the portable code does, term by term: the table and
// mistr's races are the same to the last bit, whatever the processor.
TEST(MistrTest, EveryInstructionSetGivesTheSameTableAndRacesToTheLastBit)
{
    const std::vector<SadaInstrukci> sady = vratSady();
    RecordProperty("sady", std::to_string(sady.size()));
    const std::array<sRozdeleniTahu, kPocetPevnych> pevnych = vratRozdeleniPevnych(sPravidlaTahu{});
    const Mistr prenosny = Mistr::vyres(2000, 3, {}, SadaInstrukci::prenosna);
    const sZavodyMistra zavody = vypocitejZavodyMistra(prenosny, pevnych, 3, {}, SadaInstrukci::prenosna);
    for (SadaInstrukci sada : sady) {
        SCOPED_TRACE(vratNazevSady(sada));
        const Mistr mistr = Mistr::vyres(2000, 3, {}, sada);
        EXPECT_EQ(mistr.vratTabulku(), prenosny.vratTabulku());
        const sZavodyMistra zavodySady = vypocitejZavodyMistra(prenosny, pevnych, 3, {}, sada);
        EXPECT_EQ(zavodySady.mistrPrvni, zavody.mistrPrvni);
        EXPECT_EQ(zavodySady.mistrDruhy, zavody.mistrDruhy);
    }
    // The automatic choice is one of them; one that this processor lacks falls back.
    EXPECT_EQ(Mistr::vyres(2000, 3).vratTabulku(), prenosny.vratTabulku());
    EXPECT_TRUE(jeSadaDostupna(SadaInstrukci::automaticka));
    EXPECT_TRUE(jeSadaDostupna(SadaInstrukci::prenosna));
}

// AVX2 runs where the processor has it and nowhere else; SSE2 on every x86-64 outside Windows,
// where the portable code runs. BezAvx2Test runs this on an emulated processor without AVX2,
// TARVINO_TEST_BEZ_AVX2 set.
TEST(MistrTest, TheInstructionSetsAreThoseOfTheProcessor)
{
#if defined(__x86_64__) && !defined(_WIN32) && (defined(__GNUC__) || defined(__clang__))
    __builtin_cpu_init();
    EXPECT_EQ(jeSadaDostupna(SadaInstrukci::avx2), __builtin_cpu_supports("avx2") != 0);
    EXPECT_TRUE(jeSadaDostupna(SadaInstrukci::sse2));
#else
    EXPECT_FALSE(jeSadaDostupna(SadaInstrukci::avx2));
    EXPECT_FALSE(jeSadaDostupna(SadaInstrukci::sse2));
#endif
    if (std::getenv("TARVINO_TEST_BEZ_AVX2") != nullptr) {
        EXPECT_FALSE(jeSadaDostupna(SadaInstrukci::avx2));
    }
}

// The solve of version 1.1.0, pair by pair from the nearest neighbour's value: the faster solve
// starts elsewhere and stops its Newton steps at other points, so the last bits of some entries
// differ. The bound is the previous table's own rounding: at 188:180 of the race to 10 000 its
// entry lies 1.1e-15 from the fixed point that one more exact step gives. The whole game is
// solved in the optimised build's run only.
TEST(MistrTest, TheTableIsThePreviousVersionsWithinItsRounding)
{
    const unsigned vlaken = std::max(2U, std::thread::hardware_concurrency());
    std::vector<int> cile = {1500};
#ifndef TARVINO_SANITIZE_BUILD
    cile.push_back(10000);
#endif
    for (int cil : cile) {
        SCOPED_TRACE(cil);
        const std::vector<double> predchozi = predchozi::vyres(static_cast<std::size_t>(cil / 50), vlaken);
        const Mistr mistr = Mistr::vyres(cil);
        EXPECT_LE(vratNejvetsiRozdil(mistr.vratTabulku(), predchozi), 1.5e-15);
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

// A piece of pairs starts only when the pieces it reads are done, so that no count of threads
// (more than processors too) changes a bit of the table or of the races.
TEST(MistrTest, AnyNumberOfThreadsGivesTheSameTableAndRacesToTheLastBit)
{
    const std::array<sRozdeleniTahu, kPocetPevnych> pevnych = vratRozdeleniPevnych(sPravidlaTahu{}, 1);
    const Mistr jedno = Mistr::vyres(1500, 1);
    const sZavodyMistra zavody = vypocitejZavodyMistra(jedno, pevnych, 1);
    for (unsigned vlaken : {2U, 3U, 8U, 17U}) {
        SCOPED_TRACE(vlaken);
        EXPECT_EQ(Mistr::vyres(1500, vlaken).vratTabulku(), jedno.vratTabulku());
        const sZavodyMistra zavodyVlaken = vypocitejZavodyMistra(jedno, pevnych, vlaken);
        EXPECT_EQ(zavodyVlaken.mistrPrvni, zavody.mistrPrvni);
        EXPECT_EQ(zavodyVlaken.mistrDruhy, zavody.mistrDruhy);
    }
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
        std::vector<double> m(static_cast<std::size_t>(kroku * kroku));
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
                    zapis += vlastni.pravdepodobnosti[k] *
                             (po >= kroku ? 1.0 : o[static_cast<std::size_t>(po * kroku + b)]);
                }
                double zbytek = 0.0;
                for (int k = 1; b + k < kroku; ++k) {
                    zbytek += d(k) * m[static_cast<std::size_t>(a * kroku + b + k)];
                }
                const double nic = vlastni.vratNic();
                const double mab = (zapis + nic * zbytek) / (1.0 - nic * d(0));
                m[static_cast<std::size_t>(a * kroku + b)] = mab;
                o[static_cast<std::size_t>(a * kroku + b)] = zbytek + d(0) * mab;
            }
        }
        EXPECT_NEAR(zavody.mistrPrvni[s], m[0], 1e-12);
        EXPECT_NEAR(zavody.mistrDruhy[s], 1.0 - o[0], 1e-12);
    }
}

} // namespace

namespace {

PravidlaHry vratPravidlaHry(const referencni::sPravidlaReference& r)
{
    PravidlaHry p;
    p.cil = r.cil;
    p.minimum = r.minimum;
    p.vstup = r.vstup;
    p.postupka = r.postupka;
    p.triPary = r.triPary;
    p.plneVolitelne = r.plneVolitelne;
    p.posledniKolo = r.posledniKolo;
    return p;
}

} // namespace

// The solve under house rules is the plain value iteration of the whole game on the outcomes of
// a model of the rules: an entry above the minimum, other values of the straight and three
// pairs, an optional re-throw and a last round, on every instruction set.
TEST(MistrTest, TheSolveOfHouseRulesIsThePlainValueIterationOfTheirGame)
{
    struct sPripad {
        const char* proc;
        referencni::sPravidlaReference pravidla;
    };
    const sPripad pripady[] = {
        {"entry 150 over minimum 50, no straight, pairs 1000", {150, 50, 150, 0, 1000, false, false}},
        {"minimum 100, the re-throw optional", {200, 100, 100, 2000, 500, true, false}},
        {"a last round", {100, 50, 50, 2000, 500, false, true}},
        {"entry, optional re-throw and last round", {150, 50, 100, 1500, 1500, true, true}},
    };
    for (const sPripad& pripad : pripady) {
#ifdef TARVINO_SANITIZE_BUILD
        // The last round's references follow 300 steps past the end: the optimised build's run.
        if (pripad.pravidla.posledniKolo) {
            continue;
        }
#endif
        const referencni::ReferencniPravidla reference(pripad.pravidla);
        for (SadaInstrukci sada : vratSady()) {
            SCOPED_TRACE(std::string(pripad.proc) + " " + vratNazevSady(sada));
            const Mistr mistr = Mistr::vyres(vratPravidlaHry(pripad.pravidla), 2, {}, sada);
            const int cil = pripad.pravidla.cil;
            for (int moje = 0; moje < cil; moje += 50) {
                for (int souperovo = 0; souperovo < cil; souperovo += 50) {
                    EXPECT_NEAR(mistr.vratSanci(moje, souperovo), reference.vratSanci(moje, souperovo), 1e-10)
                        << moje << ":" << souperovo;
                }
                if (pripad.pravidla.posledniKolo) {
                    // The last turn against a total past the end score: more than the lead wins.
                    const int souperovo = cil + 100;
                    const int potreba = std::max(souperovo - moje + 50,
                                                 moje == 0 ? pripad.pravidla.vstup : pripad.pravidla.minimum);
                    EXPECT_NEAR(mistr.vratSanci(moje, souperovo), reference.vratPosledni(potreba / 50),
                                1e-12);
                }
            }
        }
    }
}
