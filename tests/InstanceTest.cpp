#include "hra/GameEngine.h"
#include "pravidla/NahodnyZdrojSeminko.h"
#include "pravidla/Player.h"
#include "terminal/TerminalTichy.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The first faces of a seed, from an independent model of xoshiro256** seeded through
// splitmix64, with the faces mapped by rejection.
struct sPrvniSteny {
    std::uint64_t seminko;
    std::vector<int> steny;
};

const sPrvniSteny kPrvniSteny[] = {
    {0, {3, 3, 5, 5, 4, 3, 3, 2, 2, 2, 5, 4}},
    {7, {1, 3, 1, 5, 3, 6, 5, 5, 5, 2, 6, 5}},
    {UINT64_MAX, {1, 6, 5, 6, 1, 4, 3, 3, 1, 3, 4, 6}},
};

std::vector<int> steny(NahodnyZdroj& zdroj, std::size_t pocet)
{
    std::vector<int> vysledek;
    for (std::size_t i = 0; i < pocet; ++i) {
        vysledek.push_back(zdroj.losujStenu(6));
    }
    return vysledek;
}

// One engine of its own: its screens in a string, a silent terminal, a seeded source.
struct sHra {
    explicit sHra(std::uint64_t seminko) : zdroj(seminko), hra(vystup, terminal, zdroj) {}

    std::ostringstream vystup;
    TerminalTichy terminal;
    NahodnyZdrojSeminko zdroj;
    GameEngine hra;
};

} // namespace

TEST(NahodnyZdrojSeminkoTest, ASeedGivesItsOwnSequenceOnEveryPlatform)
{
    for (const sPrvniSteny& pripad : kPrvniSteny) {
        NahodnyZdrojSeminko zdroj(pripad.seminko);
        EXPECT_EQ(steny(zdroj, pripad.steny.size()), pripad.steny) << "seed " << pripad.seminko;
    }
}

TEST(NahodnyZdrojSeminkoTest, TheSameSeedTheSameDrawsAndReseedingChangesNothing)
{
    NahodnyZdrojSeminko a(99);
    NahodnyZdrojSeminko b(99);
    std::vector<int> prvni = steny(a, 500);
    b.zasej();
    std::vector<int> druhe = steny(b, 250);
    b.zasej();
    std::vector<int> zbytek = steny(b, 250);
    druhe.insert(druhe.end(), zbytek.begin(), zbytek.end());
    EXPECT_EQ(prvni, druhe);
}

TEST(GameEngineInstanceTest, EnginesOfTheirOwnPlayApartAndTheSameSeedPlaysAlike)
{
    // Whatever reaches the process-wide output, terminal or random source shows here.
    CoutCapture cout;
    RecordingTerminalScope procesni;
    ScriptedDice procesniKostky;

    const int kTahy = 30;
    sHra a(7);
    sHra b(7);
    sHra c(8);
    // Turns in turn, so that state shared between the engines would show as a difference.
    std::vector<int> skoreA;
    std::vector<int> skoreB;
    for (int tah = 0; tah < kTahy; ++tah) {
        a.hra.fazeHazeni(true);
        c.hra.fazeHazeni(true);
        b.hra.fazeHazeni(true);
        skoreA.push_back(a.hra.vratPocitac()->get_stavSkore());
        skoreB.push_back(b.hra.vratPocitac()->get_stavSkore());
    }
    sHra samotna(7);
    for (int tah = 0; tah < kTahy; ++tah) {
        samotna.hra.fazeHazeni(true);
    }

    EXPECT_NE(a.vystup.str().find("Hraje pocitac"), std::string::npos);
    EXPECT_EQ(a.vystup.str(), b.vystup.str());
    EXPECT_EQ(a.vystup.str(), samotna.vystup.str());
    EXPECT_EQ(skoreA, skoreB);
    EXPECT_EQ(samotna.hra.vratPocitac()->get_stavSkore(), skoreA.back());
    EXPECT_GT(skoreA.back(), 0);
    EXPECT_NE(a.vystup.str(), c.vystup.str());

    EXPECT_EQ(cout.text(), "");
    EXPECT_EQ(procesni.terminal.pocetVymazani, 0);
    EXPECT_EQ(procesni.terminal.pocetPauz, 0);
    EXPECT_EQ(procesni.terminal.posledniBarva, "");
    EXPECT_EQ(procesniKostky.drawn(), 0u);
    EXPECT_EQ(procesniKostky.reseeds(), 0);
}

TEST(GameEngineInstanceTest, TheDefaultTerminalIsTheOneCurrentAtEachCommand)
{
    ScriptedDice kostky{2, 3, 4, 4, 6, 6};
    CoutCapture cout;
    GameEngine hra;
    // Installed only after the engine and its screens exist.
    RecordingTerminalScope terminal;
    hra.fazeHazeni(true);
    EXPECT_GT(terminal.terminal.pocetPauz, 0);
    EXPECT_GT(terminal.terminal.pocetVymazani, 0);
    EXPECT_NE(cout.text().find("[pause]"), std::string::npos);
    EXPECT_EQ(kostky.left(), 0u);
}
