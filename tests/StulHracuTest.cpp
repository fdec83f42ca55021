/*
 * Checks how StulHracu lays out the scores of a table of players and picks out the strongest
 * opponent and the leader. The Stul helper builds such a table from names and totals and hands
 * calls on to it. Expected rows are spelled out with their padding, so a change of one column
 * fails. Seats are numbered from 0 in the order they were added.
 */
#include "hra/StulHracu.h"
#include "platforma/Text.h"
#include "pravidla/Player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A table of `jmena` (computer players by their word) with the totals `skore`.
class Stul {
public:
    // Needs a total for each name, as skore is indexed unchecked. Names are parsed one by one with
    // a filler second name, and just the first parsed seat is used.
    Stul(const std::vector<std::string>& jmena, const std::vector<int>& skore)
    {
        for (std::size_t i = 0; i < jmena.size(); ++i) {
            m_hraci.push_back(std::make_unique<Player>());
            m_hraci.back()->pripisSkore(skore[i]);
            const sSeznamHracu jeden = prectiSeznamHracu(jmena[i] + ",x");
            m_stul.pridej(jeden.mista.at(0), m_hraci.back().get());
        }
    }
    StulHracu& operator*() { return m_stul; }
    StulHracu* operator->() { return &m_stul; }

private:
    // The table holds raw pointers to these players. Separate allocations keep the addresses fixed
    // while the vector grows, and declaring it before m_stul means the players are destroyed after
    // the table.
    std::vector<std::unique_ptr<Player>> m_hraci;
    StulHracu m_stul;
};

TEST(StulHracuTest, ThePanelOfTheDesignsLayoutShowsTwoSeatsALineInTheBox)
{
    Stul stul({"Ana", "pocitac", "Jiří"}, {350, 10050, 0});
    stul->nastavNaTahu(2);
    const std::vector<std::string> radky = stul->vratRadkySkore();
    ASSERT_EQ(radky.size(), 2U);
    EXPECT_EQ(radky[0], "\t|\t  Skore Ana: 350" + std::string(20, ' ') + "  Skore pocitac: 10050" +
                            std::string(14, ' ') + "|");
    // The seat on turn has ">" in place of a blank. Its text takes 15 columns of a 36-column cell,
    // and the empty second cell adds 36 more.
    EXPECT_EQ(radky[1], "\t|\t> Skore Jiří: 0" + std::string(36 - 15 + 36, ' ') + "|");
    for (const std::string& radek : radky) {
        // TAB to column 8, "|", TAB to column 16, 72 columns, "|" in the frame line's last column.
        EXPECT_EQ(vratPocetZnaku(radek), 2U + 1 + 72 + 1) << radek;
    }
}

TEST(StulHracuTest, TheCompactRowFitsItsWidthAndShortensEveryNameAlike)
{
    Stul kratka({"Ana", "mistr"}, {1200, 350});
    kratka->nastavNaTahu(1);
    // "Hraje mistr", two blanks, the rest right-aligned: 13 + 8 + 2 + 11 columns of 40.
    EXPECT_EQ(kratka->vratRadekSkore("Hraje mistr", 40),
              "Hraje mistr  " + std::string(6, ' ') + "Ana 1200  [mistr 350]");

    Stul plny({"Alexandra Novak", "Bohuslav Dvorak", "pocitac", "Ctirad-Zdenek", "Žofie", "mistr"},
              {10000, 9950, 8000, 12345, 0, 350});
    // A limit of 8 would need 81 columns, so 7 is the longest that fits; shorter names and the
    // totals stay whole. Uncut, the row takes 100, which leaves two leading blanks at width 102.
    plny->nastavNaTahu(4);
    // Names of 7 characters at most: 7 + 7 + 7 + 7 + 5 + 5 + 22 digits + 6 blanks + 2 brackets + 5 * 2 = 78.
    EXPECT_EQ(plny->vratRadekSkore("", 78),
              "Alexand 10000  Bohusla 9950  pocitac 8000  Ctirad- 12345  [Žofie 0]  mistr 350");
    EXPECT_EQ(plny->vratRadekSkore("", 102), "  Alexandra Novak 10000  Bohuslav Dvorak 9950  pocitac 8000  "
                                             "Ctirad-Zdenek 12345  [Žofie 0]  mistr 350");
}

TEST(StulHracuTest, TheStrongestOpponentAndTheLeaderTakeTheEarlierSeatOnATie)
{
    // Seats 1 and 2 tie at 900. Seat 1 wins the tie except when it is the one asking, and then
    // seat 2 is its opponent.
    Stul stul({"Ana", "Petr", "pocitac", "mistr"}, {500, 900, 900, 100});
    EXPECT_EQ(stul->vratNejsilnejsihoSoupere(0), 1U);
    EXPECT_EQ(stul->vratNejsilnejsihoSoupere(1), 2U);
    EXPECT_EQ(stul->vratNejsilnejsihoSoupere(3), 1U);
    EXPECT_EQ(stul->vratVedouciho(), 1U);
    EXPECT_FALSE(stul->jeJedinyClovek(0));
    // The winner's mark follows the seat passed in, so seat 2 goes unmarked despite its equal
    // total.
    EXPECT_EQ(stul->vratKonecneSkore(1),
              (std::vector<std::string>{"Ana: 500", "Petr: 900 (vitez)", "pocitac: 900", "mistr: 100"}));
}

} // namespace
