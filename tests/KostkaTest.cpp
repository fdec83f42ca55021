/*
 * Checks dice against known faces that come from a game source with a fixed seed, from the
 * process-wide source or from a ScriptedDice list. Dice on one source share its position, and
 * building a die puts the seed's sequence back to its start, so the order of building and throwing
 * decides which faces come out. The scripted tests set up the script before the die, then compare
 * the die's counters, its history by turns and its printed text with the faces handed out.
 */
#include "pravidla/Kostka.h"
#include "pravidla/Kostka_full.h"
#include "pravidla/NahodnyZdroj.h"
#include "pravidla/ZdrojHry.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// The first faces of seeds 7 and 42, from an independent model of xoshiro256** seeded through
// splitmix64, with the faces mapped by rejection.
const std::vector<int> kSteny7 = {1, 3, 1, 5, 3, 6, 5, 5, 5, 2, 6, 5};
// Twenty faces, enough for ten rounds of two dice thrown in turn.
const std::vector<int> kSteny42 = {1, 1, 6, 6, 5, 1, 5, 4, 5, 6, 2, 2, 5, 5, 2, 5, 4, 1, 4, 5};

// Takes the die by reference, so the throws move on the caller's die and its source. A Kostka_full
// fits too, and is then thrown through the call without a turn flag.
std::vector<int> hody(Kostka& kostka, std::size_t pocet)
{
    std::vector<int> vysledek;
    for (std::size_t i = 0; i < pocet; ++i) {
        vysledek.push_back(kostka.hodKostkou());
    }
    return vysledek;
}

// The count must not exceed the size of the list, or the end iterator would run past it. The cast
// is there because iterator arithmetic takes a signed distance.
std::vector<int> zacatek(const std::vector<int>& steny, std::size_t pocet)
{
    return std::vector<int>(steny.begin(), steny.begin() + static_cast<std::ptrdiff_t>(pocet));
}

// A die of any kind may be deleted through a Kostka pointer.
static_assert(std::has_virtual_destructor_v<Kostka>);

} // namespace

TEST(ZdrojHryTest, EveryDieBuiltRestartsTheSequenceAtTheGamesSeed)
{
    ZdrojHry hra(7);
    Kostka a(hra);
    EXPECT_EQ(hody(a, 12), kSteny7);
    Kostka b(hra);
    EXPECT_EQ(hody(b, 3), zacatek(kSteny7, 3)) << "the new die restarted the sequence";
    // Building b moved the shared position back to 0 and its three throws moved it to 3, so a goes
    // on with the faces at indexes 3 to 5, which are 5, 3 and 6, and not with a thirteenth face.
    EXPECT_EQ(hody(a, 3), std::vector<int>(kSteny7.begin() + 3, kSteny7.begin() + 6))
        << "and the old die goes on in it";
    EXPECT_EQ(hra.vratSeminko(), 7u);
    EXPECT_TRUE(hra.jeSeminkoZadane());
}

TEST(ZdrojHryTest, DiceThrownInTurnTakeConsecutiveFacesOfOneSequence)
{
    ZdrojHry hra(42);
    // Both dice are built before the first throw, because building b later would restart the
    // sequence. Die a then gets the faces at even indexes and b those at odd ones.
    Kostka_full a(hra);
    Kostka_full b(hra);
    std::vector<int> stridave;
    for (int i = 0; i < 10; ++i) {
        stridave.push_back(a.hodKostkou(false));
        stridave.push_back(b.hodKostkou(false));
    }
    EXPECT_EQ(stridave, kSteny42);
}

// The given faces come first, one per six-sided throw, and do not advance the sequence: the
// seed's faces follow from their own first one. A new die restarts the sequence, not them.
TEST(ZdrojHryTest, GivenFacesComeFirstThenTheSeedsSequenceFromItsStart)
{
    ZdrojHry hra(7, {6, 6, 2});
    Kostka_full a(hra);
    EXPECT_EQ(a.hodKostkou(false), 6);
    EXPECT_EQ(a.hodKostkou(false, 8), 3) << "a throw of eight sides takes no given face";
    EXPECT_EQ(hra.vratPouzitychZadanych(), 1u);
    // The eight-sided throw has already moved the seed's sequence on, and building b puts it back.
    // The used count is not reset, so b gets the second given face and a the third, and only then
    // do b's throws start at the seed's first face.
    Kostka_full b(hra);
    EXPECT_EQ(b.hodKostkou(false), 6);
    EXPECT_EQ(a.hodKostkou(false), 2);
    EXPECT_EQ(hra.vratPouzitychZadanych(), 3u);
    EXPECT_EQ(hody(b, 6), zacatek(kSteny7, 6));
    EXPECT_EQ(hra.vratPouzitychZadanych(), 3u);
}

TEST(ZdrojHryTest, GivenFacesAreTheDigitsOneToSixOfTheText)
{
    struct sPripad {
        std::string text;
        std::vector<int> steny;
    };
    // Bytes other than 1 to 6 are skipped, not refused, and digits do not join into numbers: "15"
    // gives 1 and 5, and a minus sign changes nothing. The literal with the two-byte letter is
    // split because a hex escape would swallow the 6 that follows it.
    const sPripad pripady[] = {
        {"", {}},
        {"123456", {1, 2, 3, 4, 5, 6}},
        {"1 2,3;\n4\t5-6", {1, 2, 3, 4, 5, 6}},
        {"0789", {}},
        {"x6\xc3\xa1"
         "6",
         {6, 6}},
        {"-1 +2 15", {1, 2, 1, 5}},
    };
    for (const sPripad& pripad : pripady) {
        EXPECT_EQ(ZdrojHry::prectiZadaneSteny(pripad.text), pripad.steny) << "\"" << pripad.text << "\"";
    }
}

// Every die built on the process-wide source plays the process's game; starting it again at a
// seed starts the same dice again.
TEST(ZdrojHryTest, TheProcessWideSourceIsTheProcesssGame)
{
    ZdrojHry::zacniProcesni(42, true);
    std::vector<int> kostkou;
    {
        Kostka kostka;
        kostkou = hody(kostka, 8);
    }
    ZdrojHry::zacniProcesni(42, true);
    std::vector<int> primo;
    // Draws straight from the source with no die between, so equal lists show that a die passes on
    // the six-sided faces unchanged and in order.
    for (int i = 0; i < 8; ++i) {
        primo.push_back(ZdrojHry::procesni().losujStenu(6));
    }
    EXPECT_EQ(kostkou, primo);
    EXPECT_EQ(ZdrojHry::procesni().vratSeminko(), 42u);
    EXPECT_TRUE(ZdrojHry::procesni().jeSeminkoZadane());
    // The seed is the same 42 and only the flag differs, so whether a seed counts as given is what
    // the caller says, not something worked out from its value.
    ZdrojHry::zacniProcesni(42, false);
    EXPECT_FALSE(ZdrojHry::procesni().jeSeminkoZadane());
    EXPECT_EQ(ZdrojHry::procesni().vratPouzitychZadanych(), 0u);
}

// An empty script is enough, as building a die draws nothing. A Kostka_full is also a Kostka, yet
// building it reseeds once, so the two dice make 2 and not 3.
TEST(NahodnyZdrojTest, EveryConstructionReseeds)
{
    ScriptedDice kostky;
    Kostka a;
    Kostka_full b;
    EXPECT_EQ(kostky.reseeds(), 2);
}

TEST(KostkaTest, ThrowCountsAndKeepsTheLastValue)
{
    ScriptedDice kostky{4, 6, 1};
    Kostka kostka;
    // Before the first throw the last value is 0, which is not a face and so cannot be mistaken
    // for one.
    EXPECT_EQ(kostka.vratPosledniHod(), 0);
    EXPECT_EQ(kostka.vratPocetHodu(), 0);
    EXPECT_EQ(kostka.hodKostkou(), 4);
    EXPECT_EQ(kostka.hodKostkou(), 6);
    EXPECT_EQ(kostka.hodKostkou(), 1);
    EXPECT_EQ(kostka.vratPosledniHod(), 1);
    EXPECT_EQ(kostka.vratPocetHodu(), 3);
}

// The first argument sets how many throws are made and the second how many faces get a line, so a
// seventh face is listed with 0. The percentage is cut, not rounded: 1 of 6 is 16.67 and prints
// 16, 5 of 6 is 83.33 and prints 83.
TEST(KostkaTest, RelativeFrequencyPrintsOneLinePerFaceWithTruncatedPercentages)
{
    struct Pripad {
        const char* nazev;
        std::vector<int> hody;
        int sten;
        const char* vypis;
    };
    std::vector<int> stoHodu;
    // Ten rounds of ten faces make 100 throws, so each count equals its percentage: face 1 falls
    // twice a round, 20 in all.
    for (int i = 0; i < 10; ++i) {
        stoHodu.insert(stoHodu.end(), {1, 1, 2, 3, 3, 3, 4, 5, 6, 6});
    }
    const Pripad pripady[] = {
        {"100 throws", stoHodu, 6,
         "1: 20\t relC: 20\n"
         "2: 10\t relC: 10\n"
         "3: 30\t relC: 30\n"
         "4: 10\t relC: 10\n"
         "5: 10\t relC: 10\n"
         "6: 20\t relC: 20\n"},
        {"6 throws, 7 faces listed",
         {1, 1, 1, 1, 1, 6},
         7,
         "1: 5\t relC: 83\n"
         "2: 0\t relC: 0\n"
         "3: 0\t relC: 0\n"
         "4: 0\t relC: 0\n"
         "5: 0\t relC: 0\n"
         "6: 1\t relC: 16\n"
         "7: 0\t relC: 0\n"},
        // No throw at all divides by nothing.
        {"no throw",
         {},
         6,
         "1: 0\t relC: 0\n"
         "2: 0\t relC: 0\n"
         "3: 0\t relC: 0\n"
         "4: 0\t relC: 0\n"
         "5: 0\t relC: 0\n"
         "6: 0\t relC: 0\n"},
    };
    for (const Pripad& p : pripady) {
        // A new script and a new die for each case, so that the drawn faces and the throw count
        // both start from 0.
        ScriptedDice kostky;
        for (int hod : p.hody) {
            kostky.add({hod});
        }
        Kostka kostka;
        CoutCapture vystup;
        kostka.testRelCetnost(static_cast<int>(p.hody.size()), p.sten);
        EXPECT_EQ(vystup.text(), p.vypis) << p.nazev;
        EXPECT_EQ(kostky.drawn(), p.hody.size()) << p.nazev;
        EXPECT_EQ(kostka.vratPocetHodu(), static_cast<int>(p.hody.size())) << p.nazev;
    }
}

// No script here, so the faces come from the real generator. Only the range is checked: with 600
// throws, a mapping that could also give 0 or 7 would almost surely show.
TEST(KostkaTest, RealThrowsStayOnTheDie)
{
    Kostka kostka;
    for (int i = 0; i < 600; ++i) {
        int hodnota = kostka.hodKostkou();
        ASSERT_GE(hodnota, 1);
        ASSERT_LE(hodnota, 6);
    }
}

// The first turn is open before any throw, so the turn count starts at 1. Lookups count turns from
// 0 while the print counts from 1, and an empty turn and a missing one both answer 0.
TEST(KostkaFullTest, FreshDieHasOneEmptyTurn)
{
    ScriptedDice kostky;
    Kostka_full kostka;
    EXPECT_EQ(kostka.vratPocetKolVect(), 1);
    EXPECT_EQ(kostka.vratPocetHoduVect(0), 0);
    EXPECT_EQ(kostka.vratPocetHoduVect(1), 0);
    EXPECT_EQ(kostka.vratPosledniHodVect(), 0);
    EXPECT_EQ(kostka.vratPosledniHod(), 0);
    CoutCapture vystup;
    kostka.vypisHodyVse();
    EXPECT_EQ(vystup.text(), "Kolo 1\n");
}

class KostkaFullTurnsTest : public ::testing::Test {
protected:
    // Ten throws with new turns at the 4th and 9th: turns of 3, 5 and 2 values.
    void SetUp() override
    {
        const bool noveKolo[] = {false, false, false, true, false, false, false, false, true, false};
        for (bool nove : noveKolo) {
            kostka.hodKostkou(nove);
        }
    }

    // Declared before the die because members are built in this order: the script has to be in
    // place when the die is built.
    ScriptedDice kostky{1, 2, 3, 4, 5, 6, 1, 2, 3, 4};
    Kostka_full kostka;
};

// The turns hold 1 2 3, then 4 5 6 1 2, then 3 4. A throw that opens a turn is itself the first
// value of that turn, so the fourth throw is found at turn 1, throw 0.
TEST_F(KostkaFullTurnsTest, HistoryIsGroupedByTurn)
{
    EXPECT_EQ(kostka.vratPocetKolVect(), 3);
    EXPECT_EQ(kostka.vratPocetHoduVect(0), 3);
    EXPECT_EQ(kostka.vratPocetHoduVect(1), 5);
    EXPECT_EQ(kostka.vratPocetHoduVect(2), 2);
    EXPECT_EQ(kostka.vratPocetHoduVect(3), 0);
    EXPECT_EQ(kostka.vratPocetHoduVect(-1), 0);
    EXPECT_EQ(kostka.vratKonkretniHod(1, 0), 4);
    EXPECT_EQ(kostka.vratKonkretniHod(2, 1), 4);
    EXPECT_EQ(kostka.vratPocetHodu(), 10);
    EXPECT_EQ(kostka.vratPosledniHodVect(), 4);
}

TEST_F(KostkaFullTurnsTest, LookupsOutsideTheHistoryAnswerZero)
{
    struct Pripad {
        int kolo;
        int hod;
    };
    // One past the end of a turn, below its start, one past the last turn and below the first. An
    // empty throw is also recorded as 0, so the answer alone does not tell a missing throw from an
    // empty one.
    for (Pripad p : {Pripad{0, 3}, Pripad{1, 5}, Pripad{2, -1}, Pripad{3, 0}, Pripad{-1, 0}}) {
        EXPECT_EQ(kostka.vratKonkretniHod(p.kolo, p.hod), 0) << "turn " << p.kolo << " throw " << p.hod;
    }
}

TEST_F(KostkaFullTurnsTest, PrintsOneTurnOrRefuses)
{
    {
        CoutCapture vystup;
        kostka.vypisHodyPodleKola(3);
        EXPECT_EQ(vystup.text(), "Kolo 3\n3\n4\n");
    }
    // Here turns count from 1, unlike in the lookups, so 0 is refused and 3 is the last turn. The
    // refusal goes to the output with no line end.
    for (int kolo : {0, 4, -2}) {
        CoutCapture vystup;
        kostka.vypisHodyPodleKola(kolo);
        EXPECT_EQ(vystup.text(), "spatny pocet kol") << "turn " << kolo;
    }
}

TEST_F(KostkaFullTurnsTest, PrintsTheWholeHistory)
{
    CoutCapture vystup;
    kostka.vypisHodyVse();
    EXPECT_EQ(vystup.text(), "Kolo 1\n1\n2\n3\nKolo 2\n4\n5\n6\n1\n2\nKolo 3\n3\n4\n");
}

// The flag opens a turn even when the current one has no values: the empty turn one is kept and
// the 5 goes into the second.
TEST(KostkaFullTest, FirstThrowOpeningATurnLeavesTurnOneEmpty)
{
    ScriptedDice kostky{5};
    Kostka_full kostka;
    kostka.hodKostkou(true);
    EXPECT_EQ(kostka.vratPocetKolVect(), 2);
    EXPECT_EQ(kostka.vratPocetHoduVect(0), 0);
    EXPECT_EQ(kostka.vratKonkretniHod(1, 0), 5);
}

// An empty throw adds a 0 to the history and makes it the last value, but leaves the throw count
// alone. The history can therefore hold more values than vratPocetHodu reports, here 2 against 1.
TEST(KostkaFullTest, EmptyThrowDrawsNothingAndRecordsZero)
{
    ScriptedDice kostky{3};
    Kostka_full kostka;
    kostka.hodKostkou(false);
    kostka.prazdnyHod();
    EXPECT_EQ(kostky.drawn(), 1u);
    EXPECT_EQ(kostka.vratPosledniHodVect(), 0);
    EXPECT_EQ(kostka.vratPosledniHod(), 0);
    EXPECT_EQ(kostka.vratPocetHodu(), 1);
    EXPECT_EQ(kostka.vratPocetHoduVect(0), 2);
    EXPECT_EQ(kostka.vratKonkretniHod(0, 1), 0);
}

// The repeat draws a new face and adds it after the old one, so turn one holds both 3 and 6 while
// the count stays at 1.
TEST(KostkaFullTest, RepeatedThrowIsRecordedButNotCounted)
{
    ScriptedDice kostky{3, 6};
    Kostka_full kostka;
    kostka.hodKostkou(false);
    EXPECT_EQ(kostka.opakujHod(), 6);
    EXPECT_EQ(kostka.vratPosledniHod(), 6);
    EXPECT_EQ(kostka.vratPocetHodu(), 1);
    EXPECT_EQ(kostka.vratPocetHoduVect(0), 2);
}

// The number of sides belongs to the single throw, so one die can be thrown with 8 sides and then
// with 20.
TEST(KostkaFullTest, ThrowWithSides)
{
    ScriptedDice kostky{8, 1};
    Kostka_full kostka;
    EXPECT_EQ(kostka.hodKostkou(false, 8), 8);
    EXPECT_EQ(kostka.hodKostkou(true, 20), 1);
    EXPECT_EQ(kostka.vratPocetKolVect(), 2);
}

TEST(KostkaFullTest, ThrowWithoutSidesThrowsNothing)
{
    ScriptedDice kostky{2};
    Kostka_full kostka;
    kostka.hodKostkou(false);
    // Each count is tried with and without the new-turn flag. The refusal comes before any effect:
    // no face drawn, no turn opened, and the last value is still the 2 thrown before.
    for (int hrany : {0, -3}) {
        EXPECT_EQ(kostka.hodKostkou(false, hrany), 0) << hrany << " sides";
        EXPECT_EQ(kostka.hodKostkou(true, hrany), 0) << hrany << " sides";
    }
    EXPECT_EQ(kostky.drawn(), 1u);
    EXPECT_EQ(kostka.vratPocetHodu(), 1);
    EXPECT_EQ(kostka.vratPosledniHod(), 2);
    EXPECT_EQ(kostka.vratPocetKolVect(), 1);
    EXPECT_EQ(kostka.vratPocetHoduVect(0), 1);
}
