#include "pravidla/GeneratorKostek.h"
#include "platforma/EntropieSystemu.h"
#include "pravidla/ZdrojHry.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// The first outputs and faces of a seed, from an independent model of xoshiro256** (Blackman
// and Vigna) whose state is the first four outputs of splitmix64 started at the seed, the faces
// mapped by rejection of the top 2^64 mod 6 values.
struct sPosloupnost {
    std::uint64_t seminko;
    std::array<std::uint64_t, 4> vystupy;
    std::vector<int> steny;
};

const sPosloupnost kPosloupnosti[] = {
    {0,
     {0x99EC5F36CB75F2B4ULL, 0xBF6E1F784956452AULL, 0x1A5F849D4933E6E0ULL, 0x6AA594F1262D2D2CULL},
     {3, 3, 5, 5, 4, 3, 3, 2, 2, 2, 5, 4, 5, 6, 3, 5, 5, 3, 3, 4, 5, 5, 5, 5}},
    {7,
     {0xB358FAF74EF9765AULL, 0x475C3D964F482CD2ULL, 0xD6F1D349952C7996ULL, 0xFB2938731E807240ULL},
     {1, 3, 1, 5, 3, 6, 5, 5, 5, 2, 6, 5, 4, 6, 1, 6, 2, 1, 2, 2, 2, 5, 4, 1}},
    {42,
     {0x15780B2E0C2EC716ULL, 0x6104D9866D113A7EULL, 0xAE17533239E499A1ULL, 0xECB8AD4703B360A1ULL},
     {1, 1, 6, 6, 5, 1, 5, 4, 5, 6, 2, 2, 5, 5, 2, 5, 4, 1, 4, 5, 2, 2, 4, 6}},
    {UINT64_MAX,
     {0x8F5520D52A7EAD08ULL, 0xC476A018CAA1802DULL, 0x81DE31C0D260469EULL, 0xBF658D7E065F3C2FULL},
     {1, 6, 5, 6, 1, 4, 3, 3, 1, 3, 4, 6, 1, 2, 6, 3, 4, 5, 2, 6, 4, 4, 1, 5}},
};

// Pearson's statistic of `citace` against equal expected counts.
double chiKvadrat(const std::vector<long>& citace)
{
    long celkem = 0;
    for (long citac : citace) {
        celkem += citac;
    }
    const double ocekavano = static_cast<double>(celkem) / static_cast<double>(citace.size());
    double statistika = 0.0;
    for (long citac : citace) {
        const double rozdil = static_cast<double>(citac) - ocekavano;
        statistika += rozdil * rozdil / ocekavano;
    }
    return statistika;
}

} // namespace

// These figures hold on every platform: the Windows suite runs this test under wine.
TEST(GeneratorKostekTest, ASeedGivesTheSameOutputsAndFacesOnEveryPlatform)
{
    for (const sPosloupnost& p : kPosloupnosti) {
        SCOPED_TRACE("seed " + std::to_string(p.seminko));
        GeneratorKostek vystupy(p.seminko);
        for (std::uint64_t vystup : p.vystupy) {
            EXPECT_EQ(vystupy.vratDalsi(), vystup);
        }
        GeneratorKostek steny(p.seminko);
        std::vector<int> hozene;
        for (std::size_t i = 0; i < p.steny.size(); ++i) {
            hozene.push_back(steny.vratStenu(6));
        }
        EXPECT_EQ(hozene, p.steny);
    }
    // splitmix64 started at 0 gives 0xE220A8397B1DCDAF first, then 0x6E789E6AA1B965F4.
    std::uint64_t stav = 0;
    EXPECT_EQ(GeneratorKostek::vratSplitMix(stav), 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(GeneratorKostek::vratSplitMix(stav), 0x6E789E6AA1B965F4ULL);
}

// The top 2^64 mod n outputs are refused and drawn again, so that no face is likelier: for six
// sides 2^64 mod 6 = 4, for three 1, for 2^31 - 1 it is 4 (2^31 is 1 modulo 2^31 - 1), and a
// power of two refuses nothing.
TEST(GeneratorKostekTest, FacesAreMappedByRejectionOfTheTopOutputs)
{
    struct sPripad {
        int sten;
        int stena;
        std::size_t vzato;
        std::vector<std::uint64_t> vystupy;
    };
    const sPripad pripady[] = {
        {6, 1, 1, {0}},
        {6, 6, 1, {5}},
        {6, 1, 1, {6}},
        {6, 6, 3, {UINT64_MAX, UINT64_MAX - 3, UINT64_MAX - 4}},
        {3, 3, 2, {UINT64_MAX, UINT64_MAX - 1}},
        {8, 8, 1, {UINT64_MAX}},
        {1, 1, 1, {UINT64_MAX}},
        {INT_MAX, INT_MAX, 5, {UINT64_MAX, UINT64_MAX - 1, UINT64_MAX - 2, UINT64_MAX - 3, UINT64_MAX - 4}},
        {0, 0, 0, {}},
        {-6, 0, 0, {}},
    };
    for (const sPripad& pripad : pripady) {
        std::size_t vzato = 0;
        const int stena = GeneratorKostek::vratStenuZ(pripad.sten, [&] {
            EXPECT_LT(vzato, pripad.vystupy.size()) << pripad.sten << " sides: drew too many";
            return vzato < pripad.vystupy.size() ? pripad.vystupy[vzato++] : 0;
        });
        EXPECT_EQ(stena, pripad.stena) << pripad.sten << " sides";
        EXPECT_EQ(vzato, pripad.vzato) << pripad.sten << " sides";
    }
}

// Pearson's test at the 0.1 % level over 600 000 throws of each seed: the faces (5 degrees of
// freedom, 20.515) and the pairs of consecutive faces (35, 66.619). The seeds are fixed, so the
// test always sees the same dice; neighbouring seeds show that splitmix64 sets them apart.
TEST(GeneratorKostekTest, FacesAndPairsOfFacesPassTheChiSquareTest)
{
    const long kHodu = 600000;
    for (std::uint64_t seminko : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{2}, UINT64_MAX}) {
        GeneratorKostek generator(seminko);
        std::vector<long> steny(6, 0);
        std::vector<long> dvojice(36, 0);
        int predchozi = generator.vratStenu(6);
        for (long i = 0; i < kHodu; ++i) {
            const int stena = generator.vratStenu(6);
            ASSERT_GE(stena, 1);
            ASSERT_LE(stena, 6);
            ++steny[static_cast<std::size_t>(stena - 1)];
            ++dvojice[static_cast<std::size_t>((predchozi - 1) * 6 + stena - 1)];
            predchozi = stena;
        }
        EXPECT_LT(chiKvadrat(steny), 20.515) << "seed " << seminko;
        EXPECT_LT(chiKvadrat(dvojice), 66.619) << "seed " << seminko;
    }
}

// A game's dice as a player gets them: a seed from the system's entropy, every face from the
// game's source. The seeds differ from run to run, so the bound is the 1e-6 tail (5 degrees of
// freedom, 35.888): a fair die fails it once in a million runs, a skewed one every time.
TEST(EntropieSystemuTest, DiceOfAnEntropySeedPassTheChiSquareTest)
{
    for (int hra = 0; hra < 3; ++hra) {
        const std::uint64_t seminko = vratSeminkoSystemu();
        ZdrojHry kostky(seminko);
        kostky.zasej();
        std::vector<long> steny(6, 0);
        for (long i = 0; i < 300000; ++i) {
            const int stena = kostky.losujStenu(6);
            ASSERT_GE(stena, 1);
            ASSERT_LE(stena, 6);
            ++steny[static_cast<std::size_t>(stena - 1)];
        }
        EXPECT_LT(chiKvadrat(steny), 35.888) << "seed " << seminko;
    }
}

TEST(EntropieSystemuTest, TwoSeedsOfTheSystemDifferAndSoDoTheirGames)
{
    const std::uint64_t prvni = vratSeminkoSystemu();
    const std::uint64_t druhe = vratSeminkoSystemu();
    EXPECT_NE(prvni, druhe);
    ZdrojHry a(prvni);
    ZdrojHry b(druhe);
    std::vector<int> hodyA;
    std::vector<int> hodyB;
    for (int i = 0; i < 64; ++i) {
        hodyA.push_back(a.losujStenu(6));
        hodyB.push_back(b.losujStenu(6));
    }
    EXPECT_NE(hodyA, hodyB);
}

// A device that begins alike in two instances, or tells an entropy of 0, is a fixed sequence,
// and one that cannot be had gives nothing: the system is then asked instead.
TEST(EntropieSystemuTest, ADeviceThatIsAFixedSequenceIsRefused)
{
    struct sPripad {
        const char* nazev;
        std::vector<std::optional<sLosZarizeni>> losy;
        std::optional<std::uint64_t> seminko;
    };
    const sPripad pripady[] = {
        {"a real device", {sLosZarizeni{11, 32.0}, sLosZarizeni{12, 32.0}}, 11},
        {"the same start in two instances",
         {sLosZarizeni{5489, 32.0}, sLosZarizeni{5489, 32.0}},
         std::nullopt},
        {"an entropy of 0", {sLosZarizeni{11, 0.0}, sLosZarizeni{12, 0.0}}, std::nullopt},
        {"no device", {std::nullopt, std::nullopt}, std::nullopt},
        {"a device once only", {sLosZarizeni{11, 32.0}, std::nullopt}, std::nullopt},
    };
    for (const sPripad& pripad : pripady) {
        std::size_t vzato = 0;
        const std::optional<std::uint64_t> seminko =
            vratSeminkoZarizeni([&]() -> std::optional<sLosZarizeni> {
                return vzato < pripad.losy.size() ? pripad.losy[vzato++] : std::nullopt;
            });
        EXPECT_EQ(seminko, pripad.seminko) << pripad.nazev;
        EXPECT_EQ(vzato, 2u) << pripad.nazev;
    }
}
