/*
 * Drives the classic turn dialogue through gui.zobrazKolo and its yes-or-no question through
 * gui.pokracovatVHazeni, with typed input from CinScript and the screen text from CoutCapture. The
 * dialogue table checks five things for a run: the returned decision, the selection left in gui,
 * the notices in order, the number of prompts and the input left unread. Other tests compare
 * complete transcripts, because the order of clears, colours and redraws matters there. The
 * selection lives in gui and outlasts a call, so the loops reset it before each case.
 */
#include "hra/GUI.h"
#include "hra/KonecVstupu.h"
#include "pravidla/Player.h"
#include "pravidla/StrukturyIncl.h"

#include "ScreenTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kVyber = "\t  Vyber: ";

// The notices and questions of a transcript, in the order they were shown.
std::vector<std::string> oznameni(const std::string& text)
{
    // The first mark includes the blank row after the notice, so it matches the boxed notice of
    // the selection. The question's own error is written in capitals, and since find is
    // case-sensitive the two are not mixed up.
    const std::pair<std::string, std::string> znamky[] = {
        {"-=Chyba zadani=-\t\t\t\t|\n" + kPrazdny, "chyba"},
        {"Nelze ukoncit kolo. Nebylo dosazeno minima 350 bodu.", "minimum"},
        {"-=Kombinace vybrana=-", "vybrana"},
        {"-=Kombinace ODEBRANA=-", "odebrana"},
        {"-=Je nutne vybrat alespon jednu kombinaci.=-", "nutneVybrat"},
        {"Prejete si pokracovat v hazeni?", "otazka"},
        {"CHYBA ZADANI", "chybaOtazky"},
    };
    std::vector<std::pair<std::size_t, std::string>> nalezene;
    for (const auto& znamka : znamky) {
        // Searching again from one position further finds repeated notices, so a notice shown
        // three times gives three entries.
        for (std::size_t pos = text.find(znamka.first); pos != std::string::npos;
             pos = text.find(znamka.first, pos + 1)) {
            nalezene.emplace_back(pos, znamka.second);
        }
    }
    // The marks were collected kind by kind. Sorting pairs compares the position first, which
    // brings them back into the order on the screen.
    std::sort(nalezene.begin(), nalezene.end());
    std::vector<std::string> nazvy;
    for (const auto& n : nalezene) {
        nazvy.push_back(n.second);
    }
    return nazvy;
}

// A throw of five dice, 1 2 3 4 5 beside a 5 set aside, with two single combinations worth 150.
class GUIKoloTest : public ScreenTest {
protected:
    // docasne is what the turn held before this throw. The throw adds 150, so 199 gives 349, one
    // short of the minimum, and 200 gives exactly 350. The result is true to throw again and false
    // to end the turn.
    bool hraj(int docasne)
    {
        return gui.zobrazKolo(kombinace, {5}, docasne, false, pole.data(), &hrac, &pocitac);
    }

    Player hrac;
    Player pocitac;
    Hod pole = hodZHodnot({0, 1, 2, 3, 4, 5});
    std::vector<sKombinace> kombinace = {komb(100, {{1, 0}}), komb(50, {{5, 5}})};
};

TEST_F(GUIKoloTest, DialogueFollowsKeysToItsResult)
{
    struct Pripad {
        const char* nazev;
        const char* klavesy;
        int docasne;
        bool vysledek;
        std::vector<int> vyber;
        std::vector<std::string> oznameni;
        std::size_t vyzev;
        const char* zbytek;
    };
    // Below 350 a 0 with a selection returns true without a question; from 350 on it asks first.
    // Choices are read one character at a time, so 12 makes two choices, while an answer to the
    // question is read as a number and a bad one costs its whole line: "x y" gives one error, not
    // two. The characters / and : are the neighbours of 0 and 9 in ASCII, the edges of a digit
    // check.
    const Pripad pripady[] = {
        {"12 on one line is two choices", "12\n0\n", 0, true, {1, 2}, {"vybrana", "vybrana"}, 3, "\n"},
        {"a letter", "x\n1\n0\n", 0, true, {1}, {"chyba", "vybrana"}, 3, "\n"},
        {"a digit above count", "3\n1\n0\n", 0, true, {1}, {"chyba", "vybrana"}, 3, "\n"},
        {"characters around the digits",
         "/\n:\n-\n2\n0\n",
         0,
         true,
         {2},
         {"chyba", "chyba", "chyba", "vybrana"},
         5,
         "\n"},
        {"0 below 350 with nothing selected", "0\n2\n0\n", 0, true, {2}, {"minimum", "vybrana"}, 3, "\n"},
        {"0 below 350 with a selection returns at once", "1\n0\n", 199, true, {1}, {"vybrana"}, 2, "\n"},
        {"the same number twice removes it",
         "1\n1\n2\n0\n",
         0,
         true,
         {2},
         {"vybrana", "odebrana", "vybrana"},
         4,
         "\n"},
        {"0 at exactly 350, answer 2", "0\n2\n", 200, false, {}, {"otazka"}, 1, "\n"},
        {"0 at exactly 350, answer 1 with nothing selected",
         "0\n1\n1\n0\n1\n",
         200,
         true,
         {1},
         {"otazka", "nutneVybrat", "vybrana", "otazka"},
         3,
         "\n"},
        {"ending with a selection keeps it", "2\n0\n2\n", 300, false, {2}, {"vybrana", "otazka"}, 2, "\n"},
        {"answers 0, 3 and -1",
         "1\n0\n0\n3\n-1\n1\n",
         300,
         true,
         {1},
         {"vybrana", "otazka", "chybaOtazky", "chybaOtazky", "chybaOtazky"},
         2,
         "\n"},
        {"an answer that is not a number",
         "1\n0\nx y\n2\n",
         300,
         false,
         {1},
         {"vybrana", "otazka", "chybaOtazky"},
         2,
         "\n"},
        {"an answer too long for a number",
         "0\n99999999999\n2\n",
         300,
         false,
         {},
         {"otazka", "chybaOtazky"},
         1,
         "\n"},
    };
    for (const Pripad& p : pripady) {
        // The same gui serves the whole table, and a selection left from the case before would
        // turn a choice into a removal.
        gui.resetujVybraneKombinace();
        CinScript vstup(p.klavesy);
        CoutCapture vystup;
        const bool vysledek = hraj(p.docasne);
        EXPECT_EQ(vysledek, p.vysledek) << p.nazev;
        EXPECT_EQ(gui.vratVybraneKombinace(), p.vyber) << p.nazev;
        EXPECT_EQ(oznameni(vystup.text()), p.oznameni) << p.nazev;
        EXPECT_EQ(pocetVyskytu(vystup.text(), kVyber), p.vyzev) << p.nazev;
        // Reading stops right behind the last key or number, so the newline that ended that line
        // is still waiting in the input.
        EXPECT_EQ(vstup.rest(), p.zbytek) << p.nazev;
        const std::string konec = "[cls]";
        EXPECT_EQ(vystup.text().substr(vystup.text().size() - konec.size()), konec) << p.nazev;
    }
}

TEST_F(GUIKoloTest, EndOfInputAtEitherPromptThrows)
{
    struct Pripad {
        const char* nazev;
        const char* klavesy;
        int docasne;
    };
    // 300 + 150 reaches the minimum, so a 0 leads to the question; with 0 points the input ends at
    // the choice prompt. Blank lines are skipped as whitespace and give neither a choice nor an
    // error notice. A rejected answer asks again and then meets the end of input.
    const Pripad pripady[] = {
        {"nothing typed", "", 0},
        {"after a choice", "1\n", 0},
        {"blank lines only", "\n\n  \n", 0},
        {"at the question", "0\n", 300},
        {"after a wrong answer", "0\n5", 300},
        {"after an answer that is not a number", "0\nx", 300},
    };
    for (const Pripad& p : pripady) {
        gui.resetujVybraneKombinace();
        CinScript vstup(p.klavesy);
        CoutCapture vystup;
        EXPECT_THROW(hraj(p.docasne), KonecVstupu) << p.nazev;
    }
}

TEST_F(GUIKoloTest, ToggleRedrawsWithMarkAndBufferedKeyNeedsNoNewLine)
{
    const std::string panel = kRamecek + "\t|\tSkore hrac: 0\t\t\t\t\t  Skore PC: 0\t\t|\n";
    const std::string hod =
        "[color f2]" + kRamecek + kPrazdny + "\t|\t\t\t\tHod:   1 2 3 4 5 \t\t\t\t|\n" + kPrazdny + kRamecek;
    // Draws the list with the given end for either row. Both ends bring the border to the same
    // column: three tabs without the mark, or a tab, the mark and two tabs with it.
    const auto seznam = [](const char* konec1, const char* konec2) {
        return "[color f0]" + kPrazdny + "\t|\t\t\t\t\t  body\t  pts\t\tvolba\t\t|\n" +
               "\t|\tPadle kombinace: 1) 1 \t\t  100\t  0.842593" + konec1 + "\n" +
               "\t|\t\t\t 2) 5 \t\t  50\t  0.842593" + konec2 + "\n" +
               "\t|\t\t\t ---------------------\t\t\t\t\t|\n"
               "\t|\t\t\t     Soucet hodu: 150\t\t\t\t\t|\n" +
               kPrazdny + "\t|\t\t\t  Celkem za kolo: 150\t\t\t\t\t|\n" + kPrazdny +
               "\t|\t\t\t\tOdlozene: 5 \t\t\t\t\t|\n" + kRamecek;
    };
    const std::string vybrana = "[cls]" + kRamecek + kPrazdny +
                                "\t|\t\t\t\t-=Kombinace vybrana=-\t\t\t\t|\n" + kPrazdny + kRamecek +
                                "\t[pause][cls]";
    const std::string chyba = "[cls][color fc]" + kRamecek + kPrazdny +
                              "\t|\t\t\t\t-=Chyba zadani=-\t\t\t\t|\n" + kPrazdny + kRamecek +
                              "\t[pause][cls][color f2]";
    const char* bez = "\t\t\t|";
    const char* se = "\t<==\t\t|";

    // 9 is above the two combinations on offer and gives the error notice. 1 and 2 arrive on one
    // line, and the 2 is taken at the next prompt without further typing.
    CinScript vstup("9\n12\n0\n");
    CoutCapture vystup;
    EXPECT_TRUE(hraj(0));
    // An error notice clears once before the redraw and sets the colour itself. A toggle's notice
    // ends with a clear and the redraw begins with another, so two [cls] stand in a row there.
    const std::string ocekavano =
        panel + hod + seznam(bez, bez) + kOknoVyberu + kVyber + chyba +   // 9: error notice, redraw
        panel + hod + seznam(bez, bez) + kOknoVyberu + kVyber + vybrana + // 1 toggles combination 1
        "[cls]" + panel + hod + seznam(se, bez) + kOknoVyberu + kVyber +  // 2 was already typed
        vybrana + "[cls]" + panel + hod + seznam(se, se) + kOknoVyberu + kVyber + "[cls]";
    EXPECT_EQ(vystup.text(), ocekavano);
}

TEST_F(GUIKoloTest, ComputerScreenShowsThrowAndWaits)
{
    hrac.pripisSkore(1200);
    pocitac.pripisSkore(400);
    // The dice print in the order of the first list, with two blanks for each 0, where the
    // analysis screen prints a dash.
    Hod hodPc = hodZHodnot({0, 0, 2, 3, 4, 5}, {2, 4, 0, 1, 3, 5});
    // The script is empty, yet the call must return: the computer's turn reads no choice and ends
    // at the pause, with no clear after it.
    CinScript vstup("");
    CoutCapture vystup;
    // The turn's sum is 200 + 50 = 250, below the minimum, and still no question appears. Four
    // dice were thrown, so taking the 5 leaves three and the chance is 0.722222.
    gui.zobrazKolo({komb(50, {{5, 5}})}, {1, 1}, 200, true, hodPc.data(), &hrac, &pocitac);
    const std::string ocekavano = "\n\t|\t\t\t\t  Hraje pocitac\t\t\t\t\t|\n" + kRamecek +
                                  "\t|\tSkore hrac: 1200\t\t\t\t  Skore PC: 400\t\t|\n" + "[color f2]" +
                                  kRamecek + kPrazdny + "\t|\t\t\t\tHod:     2 3 4 5 \t\t\t\t|\n" + kPrazdny +
                                  kRamecek + "[color f0][color f9]" + kPrazdny +
                                  "\t|\t\t\t\t\t  body\t  pts\t\tvolba\t\t|\n"
                                  "\t|\tPadle kombinace: 1) 5 \t\t  50\t  0.722222\t\t\t|\n"
                                  "\t|\t\t\t ---------------------\t\t\t\t\t|\n"
                                  "\t|\t\t\t     Soucet hodu: 50\t\t\t\t\t|\n" +
                                  kPrazdny + "\t|\t\t\t  Celkem za kolo: 250\t\t\t\t\t|\n" + kPrazdny +
                                  "\t|\t\t\t\tOdlozene: 1 1 \t\t\t\t\t|\n" + kRamecek + "\t\t\t\t[pause]";
    EXPECT_EQ(vystup.text(), ocekavano);
}

class GUIOtazkaTest : public ScreenTest {};

TEST_F(GUIOtazkaTest, QuestionAsksAgainUntilOneOrTwo)
{
    const std::string otazka = "[cls]" + kRamecek + kPrazdny +
                               "\t|\t\t  Prejete si pokracovat v hazeni?\t\t\t\t|\n"
                               "\t|\t\t  Pro ANO zadejte 1, pro NE zadejte 2.\t\t\t\t|\n"
                               "\t \t\t  Volba: ";
    const std::string chyba = "[cls]" + kRamecek + kPrazdny +
                              "\t|\t\t\t\tCHYBA ZADANI\t\t\t\t\t|\n"
                              "\t|\t\tPro ANO zadejte 1, pro NE zadejte 2.\t\t\t\t|\n"
                              "\t Volba: ";
    struct Pripad {
        const char* odpovedi;
        int vysledek;
        int chyb;
    };
    // Answers are parsed as integers, so leading blanks, empty lines and a plus sign are accepted:
    // "+2" is 2. Well-formed numbers other than 1 and 2 count as errors, just like a letter.
    const Pripad pripady[] = {
        {"1\n", 1, 0},           {"2\n", 2, 0},    {"  \n 2\n", 2, 0},
        {"0\n3\n-1\n1\n", 1, 3}, {"x\n2\n", 2, 1}, {"+2\n", 2, 0},
    };
    for (const Pripad& p : pripady) {
        CinScript vstup(p.odpovedi);
        CoutCapture vystup;
        EXPECT_EQ(gui.pokracovatVHazeni(), p.vysledek) << p.odpovedi;
        std::string ocekavano = otazka;
        // The full question is shown once; after that a wrong answer brings the shorter error
        // screen, which carries its own prompt.
        for (int i = 0; i < p.chyb; ++i) {
            ocekavano += chyba;
        }
        EXPECT_EQ(vystup.text(), ocekavano) << p.odpovedi;
    }
}

} // namespace
