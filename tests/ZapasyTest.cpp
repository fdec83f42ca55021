#include "Zapasy.h"

#include "model/ZavodyMistra.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// A race to 500: a game is a few turns, so thousands of them stay short under the sanitizers.
const sReseniMistra& reseni()
{
    static const sReseniMistra vysledek = spocitejReseniMistra(500);
    return vysledek;
}

// Whole games through the engine against the computer's own turn: the observed share of the
// first mover's wins in each seat holds the exact chance of the race within its 95 % interval.
// The seed fixes the run, so the check is the same on every run.
TEST(ZapasyTest, GamesAgainstTheComputerAgreeWithTheExactRacesInBothSeats)
{
    const sNastaveniZapasu nastaveni{4000, Hrac::pocitac, 4, 2024};
    const sVysledekZapasu vysledek = spustZapasy(nastaveni, reseni().mistr);
    const std::size_t pocitac = static_cast<std::size_t>(Hrac::pocitac);
    EXPECT_EQ(vysledek.her[0], 2000u);
    EXPECT_EQ(vysledek.her[1], 2000u);
    const double presne[2] = {reseni().zavody.mistrPrvni[pocitac], reseni().zavody.mistrDruhy[pocitac]};
    for (std::size_t sedadlo = 0; sedadlo < 2; ++sedadlo) {
        const sInterval interval = vysledek.vratInterval(sedadlo);
        EXPECT_TRUE(interval.obsahuje(presne[sedadlo]))
            << sedadlo << ": " << presne[sedadlo] << " not in " << interval.dolni << " - " << interval.horni;
        EXPECT_LT(interval.horni - interval.dolni, 0.07);
    }
}

TEST(ZapasyTest, TheSameSettingsRepeatTheRunAndTheSeatsAlternate)
{
    for (Hrac souper : {Hrac::pocitac, Hrac::optimum, Hrac::naivni, Hrac::mistr}) {
        SCOPED_TRACE(vratNazevHrace(static_cast<std::size_t>(souper)));
        const sNastaveniZapasu nastaveni{101, souper, 3, 7};
        std::uint64_t hlaseno = 0;
        const sVysledekZapasu prvni =
            spustZapasy(nastaveni, reseni().mistr, [&hlaseno](std::uint64_t hotovo) { hlaseno = hotovo; });
        const sVysledekZapasu druhy = spustZapasy(nastaveni, reseni().mistr);
        EXPECT_EQ(prvni.her[0], 51u);
        EXPECT_EQ(prvni.her[1], 50u);
        EXPECT_EQ(prvni.vyherPrvniho, druhy.vyherPrvniho);
        EXPECT_EQ(hlaseno, 101u);
    }
}

// A table under which best play never banks (every chance 0.5: throwing on always looks better)
// would make a game of best play against itself endless: it ends at the cap of turns, counted
// in neither seat.
TEST(ZapasyTest, AGameThatNeverEndsStopsAtTheCapOfTurns)
{
    const std::size_t kroku = 10000 / 50;
    const Mistr nikdyNezapise(10000, std::vector<double>(kroku * kroku, 0.5));
    const sVysledekZapasu vysledek = spustZapasy(sNastaveniZapasu{2, Hrac::mistr, 1, 5}, nikdyNezapise);
    EXPECT_EQ(vysledek.nedohranych, 2u);
    EXPECT_EQ(vysledek.her[0] + vysledek.her[1], 0u);
}

} // namespace
