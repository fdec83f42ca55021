/*
 * Checks the panels for scores, thrown dice and found combinations down to each tab, and then the
 * selection that GUI keeps. The two are linked: pridejOdeberVyber toggles a number, and
 * vypisNalezenychKombinaci marks the list line with that number, counted from 1. The selection
 * lasts between calls on one gui, so a loop that selects has to reset it for each case. Where a
 * single line of a long panel matters, radkySObsahem picks it out of the captured text.
 */
#include "hra/GUI.h"
#include "pravidla/Player.h"
#include "pravidla/StrukturyIncl.h"

#include "ScreenTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

// The lines of `text` that contain `hledane`, each with its line end.
std::vector<std::string> radkySObsahem(const std::string& text, const std::string& hledane)
{
    std::vector<std::string> nalezene;
    std::size_t zacatek = 0;
    // Text that ends in a newline leaves zacatek equal to the size, so no empty last line is
    // examined; empty text gives an empty result.
    while (zacatek < text.size()) {
        std::size_t konec = text.find('\n', zacatek);
        // The + 1 takes the newline into the line. A last line without one gets npos as its
        // length, which makes substr take all the rest.
        std::size_t delka = konec == std::string::npos ? std::string::npos : konec - zacatek + 1;
        std::string radek = text.substr(zacatek, delka);
        if (radek.find(hledane) != std::string::npos) {
            nalezene.push_back(radek);
        }
        // Needed to end the loop: npos + 1 wraps to 0, and the search would start again from the
        // beginning.
        if (konec == std::string::npos) {
            break;
        }
        zacatek = konec + 1;
    }
    return nalezene;
}

class GUIPanelTest : public ScreenTest {};

TEST_F(GUIPanelTest, ScorePanelTakesShorterTextsFromThousandOn)
{
    struct Pripad {
        int hrac;
        int pocitac;
        const char* skoreRadek;
    };
    // Each half of the line chooses its tabs by its own total. From 1000 on, the player's score is
    // followed by four tabs instead of five and the computer's by one instead of two; the rows
    // with 1000 against 0 show that neither half follows the other.
    const Pripad pripady[] = {
        {999, 999, "\t|\tSkore hrac: 999\t\t\t\t\t  Skore PC: 999\t\t|\n"},
        {1000, 1000, "\t|\tSkore hrac: 1000\t\t\t\t  Skore PC: 1000\t|\n"},
        {1000, 0, "\t|\tSkore hrac: 1000\t\t\t\t  Skore PC: 0\t\t|\n"},
        {0, 1000, "\t|\tSkore hrac: 0\t\t\t\t\t  Skore PC: 1000\t|\n"},
        {10250, 9650, "\t|\tSkore hrac: 10250\t\t\t\t  Skore PC: 9650\t|\n"},
    };
    for (const Pripad& p : pripady) {
        // The players live in the loop body, so the pointers passed to the panel stay valid for
        // the whole call.
        DvaHraci hraci(p.hrac, p.pocitac);
        CoutCapture vystup;
        gui.vypisPanelPrubezneSkore(&hraci.hrac, &hraci.pocitac);
        EXPECT_EQ(vystup.text(), kRamecek + p.skoreRadek) << "totals " << p.hrac << " / " << p.pocitac;
    }
}

TEST_F(GUIPanelTest, ThrowPanelSetsGreenFirstAndKeepsPlacesOfSetAsideDice)
{
    struct Pripad {
        std::array<int, 6> hodnoty;
        const char* hodRadek;
    };
    // A zero prints as two blanks, the width of a digit and its space, so the other dice keep
    // their columns: three zeros put six blanks before "2 5 6 ".
    const Pripad pripady[] = {
        {{0, 0, 0, 2, 5, 6}, "\t|\t\t\t\tHod:       2 5 6 \t\t\t\t|\n"},
        {{1, 2, 3, 4, 5, 6}, "\t|\t\t\t\tHod: 1 2 3 4 5 6 \t\t\t\t|\n"},
        {{0, 0, 0, 0, 0, 3}, "\t|\t\t\t\tHod:           3 \t\t\t\t|\n"},
    };
    for (const Pripad& p : pripady) {
        Hod pole = hodZHodnot(p.hodnoty);
        // Sets another colour first, so the panel has to switch to f2 itself. This happens before
        // the capture starts, which keeps "[color 8b]" out of the compared text.
        terminal.terminal.zmenBarvu("8b");
        CoutCapture vystup;
        gui.vypisHodu(pole.data());
        EXPECT_EQ(vystup.text(), "[color f2]" + kRamecek + kPrazdny + p.hodRadek + kPrazdny + kRamecek)
            << p.hodRadek;
    }
}

TEST_F(GUIPanelTest, HumanListShowsFiguresMarksAndSums)
{
    // A later throw of five dice, a 5 set aside: each figure is the share of the dice left free.
    std::vector<sKombinace> kombinace = {komb(100, {{1, 3}}), komb(200, {{2, 0}, {2, 2}, {2, 5}}),
                                         komb(50, {{5, 1}})};
    gui.pridejOdeberVyber(2);
    CoutCapture vystup;
    // The sum of the list is 100 + 200 + 50 = 350, and the 250 passed in brings the round to 600.
    // With one die set aside, five are free: taking 2 2 2 leaves two, and 20 of their 36 outcomes
    // hold a 1 or a 5, hence 0.555556. Taking a single die leaves four, hence 0.842593.
    gui.vypisNalezenychKombinaci(kombinace, {5}, 250, false);
    const std::string ocekavano = "[color f0]" + kPrazdny +
                                  "\t|\t\t\t\t\t  body\t  pts\t\tvolba\t\t|\n"
                                  "\t|\tPadle kombinace: 1) 1 \t\t  100\t  0.842593\t\t\t|\n"
                                  "\t|\t\t\t 2) 2 2 2 \t  200\t  0.555556\t<==\t\t|\n"
                                  "\t|\t\t\t 3) 5 \t\t  50\t  0.842593\t\t\t|\n"
                                  "\t|\t\t\t ---------------------\t\t\t\t\t|\n"
                                  "\t|\t\t\t     Soucet hodu: 350\t\t\t\t\t|\n" +
                                  kPrazdny + "\t|\t\t\t  Celkem za kolo: 600\t\t\t\t\t|\n" + kPrazdny +
                                  "\t|\t\t\t\tOdlozene: 5 \t\t\t\t\t|\n" + kRamecek;
    EXPECT_EQ(vystup.text(), ocekavano);
    EXPECT_EQ(terminal.terminal.pocetPauz, 0);
    EXPECT_EQ(terminal.terminal.pocetVymazani, 0);
}

TEST_F(GUIPanelTest, ComputerListWithoutCombinationTurnsRedAndPauses)
{
    CoutCapture vystup;
    // With an empty list the sum is 0 and the round total stays at the 250 passed in. The column
    // heading is left out, and unlike the human list above, the output ends in a pause. The
    // comparison is case-sensitive, so "fC" must keep its capital.
    gui.vypisNalezenychKombinaci({}, {1, 5}, 250, true);
    const std::string ocekavano = "[color f0][color f9]" + kPrazdny + "[color fC]" + kPrazdny +
                                  "\t|\t\tPadle kombinace: Nepadla zadna bodova kombinace.\t\t|\n"
                                  "\t|\t\t\t ---------------------\t\t\t\t\t|\n"
                                  "\t|\t\t\t     Soucet hodu: 0\t\t\t\t\t|\n" +
                                  kPrazdny + "\t|\t\t\t  Celkem za kolo: 250\t\t\t\t\t|\n" + kPrazdny +
                                  "\t|\t\t\t\tOdlozene: 1 5 \t\t\t\t\t|\n" + kRamecek + "\t\t\t\t[pause]";
    EXPECT_EQ(vystup.text(), ocekavano);
}

TEST_F(GUIPanelTest, ListLineLeadAndTailFollowDiceCountAndSelection)
{
    // A combination that would leave no die free has no share: a dash padded to six columns.
    struct Pripad {
        const char* nazev;
        sKombinace kombinace;
        std::vector<int> odlozene;
        bool vybrana;
        const char* radek;
    };
    // The lead fills up to the points column: two tabs after one die, one tab after three to five
    // dice, none after six. Selection swaps the middle of the tail for the arrow. The figure
    // depends on the dice left, six less those set aside and those taken: five set aside and one
    // taken leave none, so a dash is printed.
    const Pripad pripady[] = {
        {"one die",
         komb(100, {{1, 0}}),
         {5},
         false,
         "\t|\tPadle kombinace: 1) 1 \t\t  100\t  0.842593\t\t\t|\n"},
        // Five free dice: every outcome with a combination scores, five fives included.
        {"one die of six",
         komb(100, {{1, 0}}),
         {},
         false,
         "\t|\tPadle kombinace: 1) 1 \t\t  100\t  0.92284\t\t\t|\n"},
        {"one die selected",
         komb(100, {{1, 0}}),
         {5},
         true,
         "\t|\tPadle kombinace: 1) 1 \t\t  100\t  0.842593\t<==\t\t|\n"},
        {"three dice",
         komb(300, {{3, 0}, {3, 1}, {3, 2}}),
         {},
         false,
         "\t|\tPadle kombinace: 1) 3 3 3 \t  300\t  0.722222\t\t\t|\n"},
        {"three dice selected",
         komb(300, {{3, 0}, {3, 1}, {3, 2}}),
         {},
         true,
         "\t|\tPadle kombinace: 1) 3 3 3 \t  300\t  0.722222\t<==\t\t|\n"},
        {"five dice",
         komb(600, {{2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}}),
         {},
         false,
         "\t|\tPadle kombinace: 1) 2 2 2 2 2 \t  600\t  0.333333\t\t\t|\n"},
        {"six dice",
         komb(2000, {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}}),
         {},
         false,
         "\t|\tPadle kombinace: 1) 1 2 3 4 5 6   2000\t  -     \t\t\t|\n"},
        {"six dice selected",
         komb(2000, {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}}),
         {},
         true,
         "\t|\tPadle kombinace: 1) 1 2 3 4 5 6   2000\t  -     \t<==\t\t|\n"},
        {"last free die",
         komb(50, {{5, 5}}),
         {1, 1, 1, 5, 5},
         false,
         "\t|\tPadle kombinace: 1) 5 \t\t  50\t  -     \t\t\t|\n"},
        {"two left of four",
         komb(400, {{2, 2}, {2, 3}, {2, 4}, {2, 5}}),
         {},
         false,
         "\t|\tPadle kombinace: 1) 2 2 2 2 \t  400\t  0.555556\t\t\t|\n"},
    };
    for (const Pripad& p : pripady) {
        // The gui is shared by all rows and pridejOdeberVyber toggles. Without the reset, the row
        // after a selected one would still show the arrow, and the next selected row would switch
        // it off.
        gui.resetujVybraneKombinace();
        if (p.vybrana) {
            gui.pridejOdeberVyber(1);
        }
        CoutCapture vystup;
        gui.vypisNalezenychKombinaci({p.kombinace}, p.odlozene, 0, false);
        const std::vector<std::string> radky = radkySObsahem(vystup.text(), "Padle kombinace: 1) ");
        // ASSERT leaves the test here if the line is missing, before radky[0] could read from an
        // empty vector.
        ASSERT_EQ(radky.size(), 1U) << p.nazev;
        EXPECT_EQ(radky[0], p.radek) << p.nazev;
    }
}

TEST_F(GUIPanelTest, ListNumbersFollowingCombinationsFromTwo)
{
    std::vector<sKombinace> kombinace = {komb(100, {{1, 0}}), komb(100, {{1, 1}}), komb(50, {{5, 2}}),
                                         komb(50, {{5, 3}})};
    gui.pridejOdeberVyber(4);
    CoutCapture vystup;
    gui.vypisNalezenychKombinaci(kombinace, {1}, 0, false);
    // The extra parentheses around the expected vector keep the macro from splitting its arguments
    // at the commas inside the braces.
    EXPECT_EQ(radkySObsahem(vystup.text(), ") "),
              (std::vector<std::string>{"\t|\tPadle kombinace: 1) 1 \t\t  100\t  0.842593\t\t\t|\n",
                                        "\t|\t\t\t 2) 1 \t\t  100\t  0.842593\t\t\t|\n",
                                        "\t|\t\t\t 3) 5 \t\t  50\t  0.842593\t\t\t|\n",
                                        "\t|\t\t\t 4) 5 \t\t  50\t  0.842593\t<==\t\t|\n"}));
}

TEST_F(GUIPanelTest, SetAsideLineLosesItsExtraTabFromThreeValues)
{
    struct Pripad {
        std::vector<int> odlozene;
        const char* radek;
    };
    // Each value takes two columns, so the third one reaches the next tab stop and the tail drops
    // from five tabs to four. An empty list still prints its label.
    const Pripad pripady[] = {
        {{}, "\t|\t\t\t\tOdlozene: \t\t\t\t\t|\n"},
        {{5}, "\t|\t\t\t\tOdlozene: 5 \t\t\t\t\t|\n"},
        {{1, 5}, "\t|\t\t\t\tOdlozene: 1 5 \t\t\t\t\t|\n"},
        {{2, 2, 2}, "\t|\t\t\t\tOdlozene: 2 2 2 \t\t\t\t|\n"},
        {{1, 1, 1, 5}, "\t|\t\t\t\tOdlozene: 1 1 1 5 \t\t\t\t|\n"},
    };
    for (const Pripad& p : pripady) {
        CoutCapture vystup;
        gui.vypisNalezenychKombinaci({komb(100, {{1, 5}})}, p.odlozene, 0, false);
        const std::vector<std::string> radky = radkySObsahem(vystup.text(), "Odlozene:");
        ASSERT_EQ(radky.size(), 1U) << p.odlozene.size() << " values";
        EXPECT_EQ(radky[0], p.radek) << p.odlozene.size() << " values";
    }
}

TEST_F(GUIPanelTest, SelectionBoxOnlyWithCombinations)
{
    {
        // The inner block ends this capture before the second one begins, so the two outputs
        // cannot mix.
        CoutCapture vystup;
        gui.vyberkombinace({});
        EXPECT_EQ(vystup.text(), "");
    }
    CoutCapture vystup;
    gui.vyberkombinace({komb(100, {{1, 0}})});
    EXPECT_EQ(vystup.text(), kOknoVyberu);
}

TEST(GUISelectionTest, ToggleKeepsOrderAndEachNumberOnce)
{
    // Declared before gui, so it is constructed first and destroyed last.
    ScriptedDice kostky;
    GUI gui;
    EXPECT_FALSE(gui.jeKombinaceVybrana(1));
    // Each step toggles one number: true when it was added, and the selection after it.
    struct Krok {
        int cislo;
        bool pridano;
        std::vector<int> vyber;
    };
    // The steps build on one another, so their order matters. Removing 1 from the middle of {3, 1,
    // 2} must leave {3, 2}, not a sorted list.
    const Krok kroky[] = {
        {3, true, {3}},
        {1, true, {3, 1}},
        {2, true, {3, 1, 2}},
        {1, false, {3, 2}},
    };
    for (const Krok& k : kroky) {
        EXPECT_EQ(gui.pridejOdeberVyber(k.cislo), k.pridano) << "number " << k.cislo;
        EXPECT_EQ(gui.vratVybraneKombinace(), k.vyber) << "after number " << k.cislo;
        // Number 4 is never toggled, so it checks that an unselected number stays unselected
        // throughout.
        for (int cislo = 1; cislo <= 4; ++cislo) {
            const bool vybrano = std::find(k.vyber.begin(), k.vyber.end(), cislo) != k.vyber.end();
            EXPECT_EQ(gui.jeKombinaceVybrana(cislo), vybrano) << "number " << cislo << " after " << k.cislo;
        }
    }
    // At this point the selection is {3, 2}, so asking for 3 afterwards shows that the reset
    // really removed it.
    gui.resetujVybraneKombinace();
    EXPECT_TRUE(gui.vratVybraneKombinace().empty());
    EXPECT_FALSE(gui.jeKombinaceVybrana(3));
}

} // namespace
