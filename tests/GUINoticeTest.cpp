/*
 * Checks the exact text that short notices put on the screen: the end-of-turn box, the error and
 * selection boxes, the enter prompt and the colour change. Each case captures cout, makes one call
 * on gui and compares the whole output. Terminal actions appear in that same text as markers such
 * as [cls], [pause] and [color f2], so their order against the printed lines is tested as well.
 */
#include "hra/GUI.h"

#include "ScreenTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// GoogleTest builds a new fixture for each TEST_F, so state held in it starts afresh per test,
// while the rows of one table share a single gui.
class GUINoticeTest : public ScreenTest {};

TEST_F(GUINoticeTest, EndOfTurnTailsLoseATabFromHundred)
{
    struct Pripad {
        int celkem;
        int kolo;
        const char* koloRadek;
        const char* celkemRadek;
    };
    // Below 100 the number is followed by six tabs, from 100 on by five. With tab stops of eight,
    // "Pripsane skore kola: 350" ends exactly on a stop, so it needs one tab less to reach the
    // same border. Each line goes by its own number, which the mixed 99 and 100 rows prove in both
    // directions.
    const Pripad pripady[] = {
        {350, 350, "\t|\t\tPripsane skore kola: 350\t\t\t\t\t|\n",
         "\t|\t\tCelkove skore hrace: 350\t\t\t\t\t|\n"},
        {0, 0, "\t|\t\tPripsane skore kola: 0\t\t\t\t\t\t|\n",
         "\t|\t\tCelkove skore hrace: 0\t\t\t\t\t\t|\n"},
        {2450, 0, "\t|\t\tPripsane skore kola: 0\t\t\t\t\t\t|\n",
         "\t|\t\tCelkove skore hrace: 2450\t\t\t\t\t|\n"},
        {99, 100, "\t|\t\tPripsane skore kola: 100\t\t\t\t\t|\n",
         "\t|\t\tCelkove skore hrace: 99\t\t\t\t\t\t|\n"},
        {100, 99, "\t|\t\tPripsane skore kola: 99\t\t\t\t\t\t|\n",
         "\t|\t\tCelkove skore hrace: 100\t\t\t\t\t|\n"},
    };
    for (const Pripad& p : pripady) {
        CoutCapture vystup;
        gui.vypisKonecKola(p.celkem, p.kolo);
        EXPECT_EQ(vystup.text(), "[cls]" + kRamecek + kPrazdny + "\t|\t\t\t\t-=Konec kola=-\t\t\t\t\t|\n" +
                                     kPrazdny + p.koloRadek + p.celkemRadek + kPrazdny + kRamecek +
                                     "[pause][cls]")
            << p.celkem << " / " << p.kolo;
    }
}

TEST_F(GUINoticeTest, NoticesPrintTheirBoxesWithClearsColoursAndPauses)
{
    struct Pripad {
        const char* nazev;
        // Holding the call as a function lets one table cover methods with different parameters;
        // the fixture's gui is passed in when the row runs.
        std::function<void(GUI&)> volani;
        std::string ocekavano;
    };
    const std::string chybaZadani = "\t|\t\t\t\t-=Chyba zadani=-\t\t\t\t|\n";
    // The boxes differ in more than their text: hraDoPlnych opens without a clear or a top border,
    // and pocitacHruKonci has no clear, colour or pause. Rows that set f3 or fc go back to f2
    // last, after the pause and the clear.
    const Pripad pripady[] = {
        {"hraDoPlnych", [](GUI& g) { g.hraDoPlnych(); },
         "[color f3]" + kPrazdny + "\t|\t\t-=Obsazeny vsechny kostky. Hra do plnych!=-\t\t\t|\n" + kPrazdny +
             kRamecek + "\t[pause][cls][color f2]"},
        {"vypisPridanoOdebrano(true)", [](GUI& g) { g.vypisPridanoOdebrano(true); },
         "[cls]" + kRamecek + kPrazdny + "\t|\t\t\t\t-=Kombinace vybrana=-\t\t\t\t|\n" + kPrazdny + kRamecek +
             "\t[pause][cls]"},
        {"vypisPridanoOdebrano(false)", [](GUI& g) { g.vypisPridanoOdebrano(false); },
         "[cls]" + kRamecek + kPrazdny + "\t|\t\t\t\t-=Kombinace ODEBRANA=-\t\t\t\t|\n" + kPrazdny +
             kRamecek + "\t[pause][cls]"},
        {"vypisChybaZadani", [](GUI& g) { g.vypisChybaZadani(); },
         "[cls][color fc]" + kRamecek + kPrazdny + chybaZadani + kPrazdny + kRamecek +
             "\t[pause][cls][color f2]"},
        {"vypisNelzeUkoncitKolo", [](GUI& g) { g.vypisNelzeUkoncitKolo(); },
         "[cls][color fc]" + kRamecek + kPrazdny + chybaZadani +
             "\t|\t\tNelze ukoncit kolo. Nebylo dosazeno minima 350 bodu.\t\t|\n" + kPrazdny + kRamecek +
             "\t[pause][cls][color f2]"},
        {"vypisChybaNutneVybratKombinaci", [](GUI& g) { g.vypisChybaNutneVybratKombinaci(); },
         "[cls][color fc]" + kRamecek + kPrazdny +
             "\t|\t\t-=Je nutne vybrat alespon jednu kombinaci.=-\t\t\t|\n" + kPrazdny + kRamecek +
             "\t[pause][cls][color f2]"},
        {"pocitacHruKonci", [](GUI& g) { g.pocitacHruKonci(); },
         kRamecekAnalyzy + "\t\t|\t\t\t\t---Pocitac hru konci---\t\t\t\t|\n" + kRamecekAnalyzy},
    };
    for (const Pripad& p : pripady) {
        CoutCapture vystup;
        p.volani(gui);
        EXPECT_EQ(vystup.text(), p.ocekavano) << p.nazev;
    }
}

TEST_F(GUINoticeTest, EnterPauseReadsOneCharacterAndLeavesTheRest)
{
    // The first newline alone must end the pause. "x\n" has to stay unread for whatever reads
    // next, so reading a whole further line or emptying the buffer would fail here. The terminal's
    // pause count stays at 0 because this wait goes through cin.
    CinScript vstup("\nx\n");
    CoutCapture vystup;
    gui.myPause();
    EXPECT_EQ(vystup.text(), "\t\t\t\t\t\t\t\tENTER >> dalsi tah ");
    EXPECT_EQ(vstup.rest(), "x\n");
    EXPECT_EQ(terminal.terminal.pocetPauz, 0);
}

TEST_F(GUINoticeTest, ColourGoesToTheTerminal)
{
    CoutCapture vystup;
    gui.zmenbarvu("8b");
    EXPECT_EQ(vystup.text(), "[color 8b]");
    EXPECT_EQ(terminal.terminal.posledniBarva, "8b");
}

} // namespace
