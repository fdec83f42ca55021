/*
 * Checks the compact layout, where single keys replace typed lines and a screen must fit 80
 * columns by 24 rows without tabs. The fixture forces that layout, feeds keys through CinScript
 * and compares transcripts, often split into screens by obrazovky. Journal tests record a compact
 * session through SberOdpovedi and replay the events into a second GUI built on ObnovaHry, which
 * must reach the same result. The closing tests leave the fixture aside and set the window size
 * themselves, to show how size, option and coach decide the layout and what a resize does.
 */
#include "hra/GUI.h"
#include "hra/KonecVstupu.h"
#include "hra/ObnovaHry.h"
#include "hra/PozorovatelHry.h"
#include "hra/ZdrojRady.h"
#include "pravidla/Player.h"
#include "pravidla/StrukturyIncl.h"

#include "ScreenTest.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

// The compact screens' rule, and a text padded with blanks to a column.
const std::string kCara = std::string(78, '-') + "\n";

std::string vlevo(const std::string& text, std::size_t sirka)
{
    // The comparison comes before the subtraction because the sizes are unsigned: a text longer
    // than the column would otherwise wrap to a huge count. Such a text is returned uncut.
    return text + std::string(sirka > text.size() ? sirka - text.size() : 0, ' ');
}

std::string vpravo(const std::string& text, std::size_t sirka)
{
    return std::string(sirka > text.size() ? sirka - text.size() : 0, ' ') + text;
}

// The first row: who is on move on the left, both totals ending in column 78.
std::string zahlavi(const std::string& kdo, int hrac, int pocitac)
{
    const std::string skore =
        "Skore hrac: " + std::to_string(hrac) + "   Skore PC: " + std::to_string(pocitac);
    // The name takes what the totals leave over. With 1250 and 3400 the totals need 33 characters,
    // so the name is padded to 45 and the row ends at 78.
    return vlevo(kdo, 78 - skore.size()) + skore + "\n";
}

const std::string kPauza = "Libovolna klavesa pokracuje, ? pravidla, q konec";

// Every screen of a transcript (the text after each clear), without the colour markers.
std::vector<std::string> obrazovky(const std::string& text)
{
    std::vector<std::string> vysledek;
    std::size_t od = 0;
    while ((od = text.find("[cls]", od)) != std::string::npos) {
        od += 5;
        // For the last screen find returns npos; the huge length that results is cut by substr to
        // the end of the text.
        std::string obrazovka = text.substr(od, text.find("[cls]", od) - od);
        for (std::size_t z = obrazovka.find("[color "); z != std::string::npos;
             z = obrazovka.find("[color ")) {
            // A marker such as [color f0] is ten characters long: seven up to the blank, two for
            // the colour and the bracket.
            obrazovka.erase(z, 10);
        }
        // Two clears in a row, or a clear at the very end, leave an empty text that is not a
        // screen. Screen counts in the tests therefore leave out the final clear of a finished
        // turn.
        if (!obrazovka.empty()) {
            vysledek.push_back(obrazovka);
        }
    }
    return vysledek;
}

// No screen is over 24 rows, no row over 80 columns, none holds a tab.
void zkontrolujRozmery(const std::string& text)
{
    for (const std::string& obrazovka : obrazovky(text)) {
        // The keys line at the bottom mostly ends without a newline; the added one closes that row
        // before radky splits the text.
        const std::vector<std::string> rady = radky(obrazovka + "\n");
        EXPECT_LE(rady.size(), 24u) << obrazovka;
        for (const std::string& rada : rady) {
            EXPECT_LE(rada.size(), 80u) << rada;
            EXPECT_EQ(rada.find('\t'), std::string::npos) << rada;
        }
    }
}

// A coach that gives the same advice for every throw.
class PevnaRada : public ZdrojRady {
public:
    // The values in braces are, in order, whether to bank, the combination numbers to set aside,
    // the dice to throw next and the expected points; the coach's panel test shows where they end
    // up. Since lzeZapsat is false, the 150 points of zapisTed print as a dash.
    sRadaHodu poradit(const std::vector<sKombinace>&, int, int, int, int) override
    {
        sRadaHodu rada{};
        rada.bodyZapisu = 150;
        rada.lzeZapsat = false;
        rada.optimum = {false, {1}, 4, 412.5};
        rada.pocitac = {false, {1, 2}, 3, 398.3};
        rada.zapisTed = {true, {}, 0, 150.0};
        return rada;
    }
};

// A throw of five dice, 1 2 3 4 5 beside a 5 set aside, with two single combinations worth 150,
// in the compact layout.
class GUIKompaktTest : public ScreenTest {
protected:
    void SetUp() override
    {
        // Naming the layout takes the choice away from the window size, so the fixture's tests do
        // not depend on it.
        gui.nastavRozlozeni(Rozlozeni::kompaktni);
        // Calls such as hazetPoPlnych or vypisPosledniKolo get no players as arguments, yet their
        // first row shows both totals, which come from the pair registered here.
        gui.nastavHrace(&hraci.hrac, &hraci.pocitac);
    }

    bool hraj(int docasne)
    {
        return gui.zobrazKolo(kombinace, {5}, docasne, false, pole.data(), &hraci.hrac, &hraci.pocitac);
    }

    // The rows of the throw above, the marks as given.
    std::string telo(int docasne, const char* znacka1, const char* znacka2) const
    {
        return vlevo("Hod: - 1 2 3 4 5", 24) + vlevo("Odlozene: 5", 26) +
               "Body kola: " + std::to_string(docasne) + "\n" + kCara + vlevo("     Kombinace", 21) +
               "  body   uspech dalsiho hodu\n" + vlevo(std::string(" ") + znacka1 + " 1) 1", 21) +
               "   100   0.842593\n" + vlevo(std::string(" ") + znacka2 + " 2) 5", 21) +
               "    50   0.842593\n" + kCara + vlevo("Soucet hodu: 150", 24) +
               "Celkem za kolo: " + std::to_string(docasne + 150) + "\n";
    }

    DvaHraci hraci{1250, 3400};
    Hod pole = hodZHodnot({0, 1, 2, 3, 4, 5});
    std::vector<sKombinace> kombinace = {komb(100, {{1, 0}}), komb(50, {{5, 5}})};
    // The 2 in the range is the number of combinations in the list above; another list needs
    // another text here.
    const std::string kKlavesy = "1-2 vybrat/zrusit, Enter potvrdit, ? pravidla, q konec";
};

TEST_F(GUIKompaktTest, ADigitTogglesAtOnceAndEnterThrowsOnBelowTheMinimum)
{
    // The 2 acts without Enter, and the newline is the confirming key. The turn holds 0 + 150
    // points, below 350, so Enter returns true with no question in between.
    CinScript klavesy("2\n");
    CoutCapture vystup;
    EXPECT_TRUE(hraj(0));
    EXPECT_EQ(gui.vratVybraneKombinace(), std::vector<int>{2});
    const std::string hlava = "[cls][color f0]" + zahlavi("Hraje hrac", 1250, 3400) + kCara;
    EXPECT_EQ(vystup.text(),
              hlava + telo(0, "[ ]", "[ ]") + kKlavesy + hlava + telo(0, "[ ]", "[x]") + kKlavesy + "[cls]");
    EXPECT_EQ(terminal.terminal.pocetPauz, 0) << "no notice pauses after a toggle";
    EXPECT_EQ(klavesy.rest(), "");
}

TEST_F(GUIKompaktTest, AKeyThatDoesNothingSaysOnTheKeysLineWhatWorks)
{
    struct Pripad {
        const char* klavesa;
        std::string radek;
    };
    // Digits outside the range name the valid numbers, other keys list what works, and Enter with
    // nothing selected asks for a selection. In the last case this holds because the turn is below
    // the minimum; from 350 on the same key opens the question.
    const Pripad pripady[] = {
        {"3", "Kombinace maji cisla 1 az 2; Enter potvrdi, ? pravidla, q konec"},
        {"0", "Kombinace maji cisla 1 az 2; Enter potvrdi, ? pravidla, q konec"},
        {"x", "Tady plati: 1-2 vybrat/zrusit, Enter potvrdit, ? pravidla, q konec"},
        {"\n", "Vyberte aspon jednu kombinaci; Enter potvrdi, ? pravidla, q konec"},
    };
    for (const Pripad& p : pripady) {
        gui.resetujVybraneKombinace();
        CinScript klavesy(std::string(p.klavesa) + "1\n");
        CoutCapture vystup;
        EXPECT_TRUE(hraj(0)) << p.klavesa;
        const std::vector<std::string> screens = obrazovky(vystup.text());
        // The three screens are the first drawing, the same one with the error in its last line
        // and the one after the 1. The clear at the end of the turn is empty and drops out.
        ASSERT_EQ(screens.size(), 3u) << p.klavesa;
        EXPECT_EQ(screens[1], zahlavi("Hraje hrac", 1250, 3400) + kCara + telo(0, "[ ]", "[ ]") + p.radek)
            << "nothing else changes: " << p.klavesa;
        // Comparing just the tail is enough here: the usual keys line must be back after a valid
        // key.
        EXPECT_EQ(screens[2].substr(screens[2].size() - kKlavesy.size()), kKlavesy)
            << "the error goes with the next key";
    }
}

TEST_F(GUIKompaktTest, FromTheMinimumEnterAsksAndOneKeyAnswers)
{
    struct Pripad {
        const char* nazev;
        const char* klavesy;
        bool vysledek;
        std::vector<int> vyber;
    };
    // With 300 points behind it the throw makes 450, so Enter asks. The digits 1 and 2 answer the
    // question here although they toggled combinations a moment before. Throwing on needs a
    // selection; banking does not.
    const Pripad pripady[] = {
        {"1 then h throws on", "1\nh", true, {1}},
        {"1 then the digit 1 throws on", "1\n1", true, {1}},
        {"b banks with nothing selected", "\nb", false, {}},
        {"2 banks whatever is selected", "2\n2", false, {2}},
        {"a wrong key, then B", "1\nxB", false, {1}},
        {"Esc is no key of the question",
         "1\n\x1b"
         "h",
         true,
         {1}},
        {"throwing on with nothing selected goes back", "\nh1\nh", true, {1}},
    };
    for (const Pripad& p : pripady) {
        gui.resetujVybraneKombinace();
        CinScript klavesy(p.klavesy);
        CoutCapture vystup;
        EXPECT_EQ(hraj(300), p.vysledek) << p.nazev;
        EXPECT_EQ(gui.vratVybraneKombinace(), p.vyber) << p.nazev;
        EXPECT_EQ(klavesy.rest(), "") << p.nazev;
        zkontrolujRozmery(vystup.text());
    }

    gui.resetujVybraneKombinace();
    CinScript klavesy("1\nxh");
    CoutCapture vystup;
    EXPECT_TRUE(hraj(300));
    const std::vector<std::string> screens = obrazovky(vystup.text());
    ASSERT_EQ(screens.size(), 4u);
    // The two sums differ on purpose of the rules shown: throwing on keeps 300 plus the selected
    // 100, which is 400, while banking counts the whole throw, 300 + 150 = 450. One of five dice
    // is set aside, so four remain.
    const std::string otazka = zahlavi("Hraje hrac", 1250, 3400) + kCara +
                               "Prejete si pokracovat v hazeni?\n"
                               "\n"
                               "Body kola s vybranymi kombinacemi: 400\n"
                               "Volne kostky pro dalsi hod: 4\n"
                               "\n"
                               "  1 nebo h   hazet dal 4 kostkami\n"
                               "  2 nebo b   ukoncit kolo a zapsat 450 bodu\n";
    EXPECT_EQ(screens[2], otazka + "1/h hazet dal, 2/b ukoncit kolo a zapsat, ? pravidla, q konec");
    EXPECT_EQ(screens[3],
              otazka + "Tady plati: 1/h hazet dal, 2/b ukoncit kolo a zapsat, ? pravidla, q konec");

    gui.resetujVybraneKombinace();
    // Here Enter comes with nothing selected. The question still opens because banking is
    // possible, but h returns to the list with a request in the keys line instead of throwing.
    CinScript bezVyberu("\nh1\nh");
    CoutCapture vystup2;
    EXPECT_TRUE(hraj(300));
    const std::vector<std::string> druhe = obrazovky(vystup2.text());
    ASSERT_GE(druhe.size(), 3u);
    EXPECT_EQ(druhe[1], zahlavi("Hraje hrac", 1250, 3400) + kCara +
                            "Prejete si pokracovat v hazeni?\n"
                            "\n"
                            "Zadna kombinace neni vybrana.\n"
                            "\n"
                            "  1 nebo h   hazet dal: nejdriv vyberte aspon jednu kombinaci\n"
                            "  2 nebo b   ukoncit kolo a zapsat 450 bodu\n"
                            "1/h hazet dal, 2/b ukoncit kolo a zapsat, ? pravidla, q konec");
    EXPECT_EQ(druhe[2], zahlavi("Hraje hrac", 1250, 3400) + kCara + telo(300, "[ ]", "[ ]") +
                            "Vyberte aspon jednu kombinaci; Enter potvrdi, ? pravidla, q konec");
}

TEST_F(GUIKompaktTest, TheCoachsPanelStandsUnderTheListWithinTheWindow)
{
    PevnaRada radce;
    // The pointer refers to the local radce, which therefore has to stay alive while gui draws the
    // turn.
    gui.nastavRadce(&radce);
    CinScript klavesy("1\n");
    CoutCapture vystup;
    EXPECT_TRUE(hraj(0));
    const std::vector<std::string> screens = obrazovky(vystup.text());
    ASSERT_EQ(screens.size(), 2u);
    // The panel turns combination numbers into "1) a 2)" and gives the dice that remain of five:
    // four after one is set aside, three after two. The keys line stays last, below the panel.
    EXPECT_EQ(screens[0], zahlavi("Hraje hrac", 1250, 3400) + kCara + telo(0, "[ ]", "[ ]") +
                              "-=Napoveda=-\n"
                              "  Nejlepsi hra:   412.5  odlozit 1), hodit 4 kostkami\n"
                              "  Zapsat ted:         -  nelze, kolo by melo jen 150 bodu (minimum 350)\n"
                              "  Pocitac by:     398.3  odlozit 1) a 2), hodit 3 kostkami\n"
                              "  (cisla: ocekavane body kola, kdyz pak hrajete nejlepe)\n" +
                              kKlavesy);
    zkontrolujRozmery(vystup.text());
}

TEST_F(GUIKompaktTest, TheComputersScreensShowTheThrowTheAnalysisAndTheEnd)
{
    CinScript klavesy("kkkkk");
    CoutCapture vystup;
    gui.zobrazKolo(kombinace, {5}, 50, true, pole.data(), &hraci.hrac, &hraci.pocitac);
    // The analysis repeats the header, throw and score rows of the turn screen and puts its own
    // table where the list was. Index 0 marks the first row as chosen.
    gui.zobrazAnalyzu(kombinace, pole.data(), {5}, 0, 50);
    // This notice does not get a screen of its own: the last analysis is drawn again with one more
    // line below it, and pockej then waits there.
    gui.pocitacHruKonci();
    gui.pockej();
    // The total passed in is 3400 + 150 = 3550. The header still shows 3400, because it reads the
    // player objects and nothing here adds to them.
    gui.vypisKonecKola(3550, 150);
    const std::string hlava = zahlavi("Hraje pocitac", 1250, 3400) + kCara;
    // Lays out a table row: names on the left in 21 columns, points and loss right-aligned in 6
    // and 8, then the two chances. The last cell is not padded here; a caller with a mark pads the
    // chance to 11 first, so rows without one end right after the number.
    const auto radek = [](const std::string& a, const std::string& b, const std::string& c,
                          const std::string& d, const std::string& e) {
        return vlevo(a, 21) + vpravo(b, 6) + vpravo(c, 8) + "  " + vlevo(d, 13) + e;
    };
    const std::string analyza =
        hlava + vlevo("Hod: - 1 2 3 4 5", 24) + vlevo("Odlozene: 5", 26) + "Body kola: 50\n" + kCara +
        "Analyza kombinaci\n" +
        radek("   Kombinace", "body", "ztrata", "ptsKomb", vlevo("ptsUspech", 11) + "volba") + "\n" +
        radek("   1) 1", "100", "50", "0.401878", vlevo("0.842593", 11) + "<==") + "\n" +
        radek("   2) 5", "50", "100", "0.401878", "0.842593") + "\n" + "   Vyber vsech kombinaci\n" +
        radek("   V) 1 5", "150", "-", "0.155045", "0.722222") + "\n" + kCara +
        "body: body kombinace   ztrata: body, ktere pri vyberu kombinace zahazujem\n"
        "ptsKomb: s jakou pravdepodobnosti kombinace padla\n"
        "ptsUspech: sance, ze po vyberu kombinace bude dalsi hod uspesny\n"
        "volba: \"<==\" u kombinace, kterou pocitac vybral\n";
    EXPECT_EQ(vystup.text(),
              "[cls][color f9]" + hlava + telo(50, "   ", "   ") + kPauza +              //
                  "[cls][color f9]" + analyza + kPauza + "[cls]" +                       //
                  "[cls][color f9]" + analyza + "\n---Pocitac hru konci---\n" + kPauza + //
                  "[cls]" + hlava +
                  "-=Konec kola=-\n\nPripsane skore kola: 150\nCelkove skore pocitace: 3550\n" + kPauza);
    zkontrolujRozmery(vystup.text());
}

TEST_F(GUIKompaktTest, AThrowWithoutAChoiceWaitsUnderItsListAndHraDoPlnychSaysSo)
{
    CinScript klavesy("kk");
    CoutCapture vystup;
    // No 1, no 5 and no face three times: nothing scores. The combination list is empty, the
    // set-aside list prints as a dash and the turn's 200 points stand unchanged in the total row.
    Hod prazdny = hodZHodnot({2, 2, 3, 4, 6, 6});
    gui.vypisHodHrace({}, {}, 200, prazdny.data(), &hraci.hrac, &hraci.pocitac);
    gui.pockej();
    Hod plny = hodZHodnot({0, 0, 0, 1, 5, 5});
    // The three singles take the three free dice, the case "Hra do plnych!" stands for. Their sum
    // is 200, which with 200 from before gives 400. Each row alone would leave two dice, hence
    // 0.555556.
    const std::vector<sKombinace> tri = {komb(100, {{1, 3}}), komb(50, {{5, 4}}), komb(50, {{5, 5}})};
    gui.vypisHodHrace(tri, {2, 2, 2}, 200, plny.data(), &hraci.hrac, &hraci.pocitac);
    // The notice is added below the screen drawn last, so vypisHodHrace has to come first.
    gui.hraDoPlnych();
    const std::string hlava = zahlavi("Hraje hrac", 1250, 3400) + kCara;
    EXPECT_EQ(vystup.text(),
              "[cls][color fC]" + hlava + vlevo("Hod: 2 2 3 4 6 6", 24) + vlevo("Odlozene: -", 26) +
                  "Body kola: 200\n" + kCara + "Nepadla zadna bodova kombinace.\n" + kCara +
                  vlevo("Soucet hodu: 0", 24) + "Celkem za kolo: 200\n" + kPauza + "[cls][color f3]" + hlava +
                  vlevo("Hod: - - - 1 5 5", 24) + vlevo("Odlozene: 2 2 2", 26) + "Body kola: 200\n" + kCara +
                  vlevo("     Kombinace", 21) + "  body   uspech dalsiho hodu\n" + vlevo("     1) 1", 21) +
                  "   100   0.555556\n" + vlevo("     2) 5", 21) + "    50   0.555556\n" +
                  vlevo("     3) 5", 21) + "    50   0.555556\n" + kCara + vlevo("Soucet hodu: 200", 24) +
                  "Celkem za kolo: 400\n\n-=Obsazeny vsechny kostky. Hra do plnych!=-\n" + kPauza);
}

// Every reply and pause as the game's journal gets it.
class SberOdpovedi : public PozorovatelHry {
public:
    void udalost(const sUdalostHry& udalost) override { udalosti.push_back(udalost); }
    std::vector<sUdalostHry> udalosti;
};

// House rules: the question after "Hra do plnych!", the last turn and the draw of who starts.
TEST_F(GUIKompaktTest, TheHouseRulesScreensShowWhoIsOnMoveAndTheirKeys)
{
    // x is refused and h answers the question; the four k that follow close one notice each.
    CinScript klavesy("xhkkkk");
    CoutCapture vystup;
    EXPECT_TRUE(gui.hazetPoPlnych(450));
    // The flag picks the side: true is the player, false the computer. It sets the name in the
    // header as well as the wording of the sentence.
    gui.vypisPosledniKolo(true, 1200);
    gui.vypisPosledniKolo(false, 350);
    // The number is the die and the flag says whether the player starts; the pairs here agree with
    // the split on the screen, 2 within 1-3 and 5 within 4-6.
    gui.vypisLosZacatku(2, true);
    gui.vypisLosZacatku(5, false);
    const std::string hrac = zahlavi("Hraje hrac", 1250, 3400) + kCara;
    const std::string pocitac = zahlavi("Hraje pocitac", 1250, 3400) + kCara;
    const std::string otazka = hrac + "-=Obsazeny vsechny kostky. Hra do plnych!=-\n"
                                      "\n"
                                      "Prejete si pokracovat v hazeni?\n"
                                      "\n"
                                      "Body kola: 450\n"
                                      "Volne kostky pro dalsi hod: 6\n"
                                      "\n"
                                      "  1 nebo h   hazet dal 6 kostkami\n"
                                      "  2 nebo b   ukoncit kolo a zapsat 450 bodu\n";
    const std::string klavesyOtazky = "1/h hazet dal, 2/b ukoncit kolo a zapsat, ? pravidla, q konec";
    // The refused x draws the complete question again and changes nothing but the keys line.
    EXPECT_EQ(vystup.text(),
              "[cls][color f0]" + otazka + klavesyOtazky +                                   //
                  "[cls][color f0]" + otazka + "Tady plati: " + klavesyOtazky +              //
                  "[cls][color f3]" + hrac + "-=Posledni kolo hry!=-\n\n" +                  //
                  "Na vyhru potrebujete aspon 1200 bodu v tomto kole.\n" + kPauza +          //
                  "[cls][color f3]" + pocitac + "-=Posledni kolo hry!=-\n\n" +               //
                  "Pocitac na vyhru potrebuje aspon 350 bodu v tomto kole.\n" + kPauza +     //
                  "[cls]" + hrac + "-=Los zacatku=-\n\n" +                                   //
                  "Los kostkou: padla 2 (1-3 hrac, 4-6 pocitac).\nZacinate vy.\n" + kPauza + //
                  "[cls]" + pocitac + "-=Los zacatku=-\n\n" +                                //
                  "Los kostkou: padla 5 (1-3 hrac, 4-6 pocitac).\nZacina pocitac.\n" + kPauza);
    EXPECT_EQ(klavesy.rest(), "");
    zkontrolujRozmery(vystup.text());
}

// The seats' own last turn and draw have their compact forms too, never the design's boxes.
TEST_F(GUIKompaktTest, TheSeatsLastTurnAndDrawAreCompact)
{
    CinScript klavesy("kk");
    CoutCapture vystup;
    gui.vypisPosledniKoloMista("Jiri", 2050);
    // The first two numbers are the result and the size of the range: 3 drawn from 1 to 4. The
    // name of the starting seat comes from the caller, while the header keeps showing the two
    // registered players.
    gui.vypisLosZacatkuMista(3, 4, "Ana");
    const std::string hrac = zahlavi("Hraje hrac", 1250, 3400) + kCara;
    EXPECT_EQ(vystup.text(), "[cls][color f3]" + hrac + "-=Posledni kolo hry!=-\n\n" +
                                 "Jiri na vyhru potrebuje aspon 2050 bodu v tomto kole.\n" + kPauza + //
                                 "[cls]" + hrac + "-=Los zacatku=-\n\n" +                             //
                                 "Los: padlo 3 z 1 az 4 (poradi hracu).\nZacina Ana.\n" + kPauza);
    EXPECT_EQ(klavesy.rest(), "");
    zkontrolujRozmery(vystup.text());
}

// The question after "Hra do plnych!" answers at one key, journaled as the design's "Volba:" reply
// (a wrong key not at all), and the journal plays again through the design's question.
TEST_F(GUIKompaktTest, TheQuestionAfterHraDoPlnychTakesQuickKeysJournaledAsTheDesigns)
{
    const auto volba = [](int k) { return sUdalostHry{DruhUdalosti::volba, false, {k}, 0, 0}; };
    struct Pripad {
        const char* klavesy;
        bool hazet;
    };
    // The longer scripts mix in keys that must not decide anything: a wrong letter, the rules
    // opened with ? and closed by k, an unused digit, and q taken back with n. The last key is the
    // answer, in either case of the letter.
    const Pripad pripady[] = {{"1", true},  {"h", true},      {"H", true},  {"2", false},
                              {"b", false}, {"x?k3B", false}, {"qnh", true}};
    for (const Pripad& p : pripady) {
        SberOdpovedi denik;
        gui.nastavPozorovatele(&denik);
        {
            CinScript klavesy(p.klavesy);
            CoutCapture vystup;
            EXPECT_EQ(gui.hazetPoPlnych(600), p.hazet) << p.klavesy;
            EXPECT_EQ(klavesy.rest(), "") << p.klavesy;
        }
        // Whatever was typed, the journal holds exactly one reply, 1 for throwing on or 2 for
        // banking, so h and 1 look the same in it.
        EXPECT_EQ(denik.udalosti, std::vector<sUdalostHry>{volba(p.hazet ? 1 : 2)}) << p.klavesy;

        // With no live input the replay has to find its answer in the journal.
        CinScript nic("");
        CoutCapture vystup;
        ObnovaHry obnova(Terminal::procesni(), std::cout);
        obnova.prehraj(denik.udalosti, RezimObnovy::obnova);
        GUI klasicke(obnova.vratVystup(), obnova);
        klasicke.nastavRozlozeni(Rozlozeni::kompaktni);
        EXPECT_EQ(klasicke.hazetPoPlnych(600), p.hazet) << p.klavesy;
        // jeNesoulad must stay false: the same return value alone would not show that the replayed
        // question matched the recorded events.
        EXPECT_FALSE(obnova.jeNesoulad()) << p.klavesy;
    }
    // The observers were locals of the loop body and are gone by now, so gui must let go of the
    // last one before it is used again.
    gui.nastavPozorovatele(nullptr);

    // The notices' pauses are the design's pauses.
    SberOdpovedi denik;
    gui.nastavPozorovatele(&denik);
    CinScript klavesy("kk");
    CoutCapture vystup;
    gui.vypisPosledniKolo(true, 400);
    gui.vypisLosZacatku(1, true);
    const sUdalostHry pauza{DruhUdalosti::pauza, false, {}, 0, 0};
    EXPECT_EQ(denik.udalosti, (std::vector<sUdalostHry>{pauza, pauza}));
    // denik ends with this test body, before the fixture's gui does.
    gui.nastavPozorovatele(nullptr);
}

TEST_F(GUIKompaktTest, TitleScreensFitWithBlanksForTabs)
{
    CinScript klavesy("kkk");
    CoutCapture vystup;
    gui.uvitani();
    gui.vyhra(false, &hraci.hrac, &hraci.pocitac);
    // The callback writes to std::cout in the middle of the credits, so its line lands inside the
    // captured screen, between the box and the last prompt.
    gui.credits([] { std::cout << "zapsano do historie\n"; });
    // The two edges of the boxed rows. With two blanks in front and 70 characters inside, a row is
    // 74 wide; the credits use 69 inside and stay within 80 as well.
    const std::string b = "  \xB4";
    const std::string e = "\xB4\n";
    // The header's left cell holds a title here instead of the side on move, while the totals
    // stay. The welcome and the result end with a clear; the credits leave their text standing and
    // finish with a newline.
    EXPECT_EQ(vystup.text(),
              "[cls][color 70]" + zahlavi("Tarvino", 1250, 3400) + kCara + b + std::string(70, '=') + e + b +
                  vlevo(std::string(27, ' ') + "App. Tarvino", 70) + e + b + std::string(70, '-') + e + b +
                  "                   Vitejte v pocitacove hre Tarvino                   " + e + b +
                  std::string(70, ' ') + e + b +
                  " Hra vznikla v ramci bakalarske prace zamerene na umelou inteligenci. " + e + b +
                  " Ucelem hry je dosahnout bodove hranice 10 000 bodu drive nez pocita- " + e + b +
                  "                          covy protivnik                              " + e + b +
                  "                            Hodne stesti!                             " + e + b +
                  std::string(70, '=') + e + "Libovolna klavesa zacne hru, ? pravidla, q konec[cls]" +
                  "[cls][color 8b]" + zahlavi("Konec hry", 1250, 3400) + kCara + b + std::string(70, '*') +
                  e + b + "                            Vyhral pocitac                            " + e + b +
                  std::string(70, '*') + e + "\nKonecne skore hrace: 1250\nKonecne skore pocitace: 3400\n" +
                  kPauza + "[cls]" + "[cls]" + zahlavi("Konec hry", 1250, 3400) + kCara + b +
                  std::string(69, '=') + e + b + vlevo(std::string(27, ' ') + "App. Tarvino", 69) + e + b +
                  std::string(69, '-') + e + b + std::string(69, '=') + e +
                  "\nzapsano do historie\nLibovolna klavesa ukonci program\n");
    zkontrolujRozmery(vystup.text());
}

TEST_F(GUIKompaktTest, QuestionMarkShowsTheRulesAndQAsksBeforeItEnds)
{
    // In order: ? opens the rules and x closes them, q asks and n declines, then 1 selects and
    // Enter confirms. Neither detour may change the selection or the screen they return to.
    CinScript klavesy("?x"
                      "qn"
                      "1\n");
    CoutCapture vystup;
    EXPECT_TRUE(hraj(0));
    const std::vector<std::string> screens = obrazovky(vystup.text());
    // The list, the rules, the list again, the list with the quitting question, the list once more
    // and the list with the 1 marked make six.
    ASSERT_EQ(screens.size(), 6u);
    const std::string vyber = zahlavi("Hraje hrac", 1250, 3400) + kCara + telo(0, "[ ]", "[ ]");
    EXPECT_EQ(screens[1], zahlavi("Hraje hrac", 1250, 3400) + kCara + "Pravidla v kostce\n" +
                              "Bodovani hodu (kazda kostka patri nejvys jedne kombinaci):\n"
                              "  postupka 1 2 3 4 5 6   2000      tri pary   500\n"
                              "    (obe jen v hodu vsemi sesti kostkami)\n"
                              "  tri, ctyri, pet, sest jednicek   1000, 2000, 3000, 4000\n"
                              "  tri, ctyri, pet, sest stejnych   100, 200, 300, 400 krat hodnota kostky\n"
                              "  kazda dalsi jednicka 100, kazda dalsi petka 50\n"
                              "Hod bez kombinace: body kola propadnou.\n"
                              "Kolo lze ukoncit a zapsat od 350 bodu (body kola se vsemi kombinacemi hodu).\n"
                              "Hra do plnych!: kdyz kombinace obsadi vsechny volne kostky, hazi se znovu\n"
                              "  vsemi sesti a body kola zustavaji.\n"
                              "Vyhrava, kdo prvni dosahne 10 000 bodu; hrac hraje prvni.\n"
                              "\n"
                              "Klavesy\n"
                              "  cislice   vybere nebo zrusi kombinaci    Enter     potvrdi vyber\n"
                              "  1 nebo h  hazet dal                      2 nebo b  ukoncit kolo a zapsat\n"
                              "  ?         tato pravidla                  q         ukoncit hru\n"
                              "  pauza     libovolna klavesa\n"
                              "Libovolna klavesa: zpet do hry");
    EXPECT_EQ(screens[2], vyber + kKlavesy) << "the same screen again";
    // The question about quitting replaces the keys line alone; the throw stays visible above it.
    EXPECT_EQ(screens[3], vyber + "Opravdu skoncit hru? (a/n)");
    EXPECT_EQ(screens[4], vyber + kKlavesy);
    EXPECT_EQ(gui.vratVybraneKombinace(), std::vector<int>{1});
    zkontrolujRozmery(vystup.text());

    // The same keys work at a pause. In the first script q and a end the first pockej; in the
    // second, k passes the first one and the second throws, which is why the block below waits
    // twice.
    const char* const konce[] = {"qa", "kqA"};
    for (const char* konec : konce) {
        CinScript ukonceni(konec);
        CoutCapture vystup2;
        gui.vypisHodHrace({}, {}, 0, pole.data(), &hraci.hrac, &hraci.pocitac);
        EXPECT_THROW(
            {
                gui.pockej();
                gui.pockej();
            },
            UkonceniHry)
            << konec;
        // An empty rest proves that the exception came at the confirming key, not earlier.
        EXPECT_EQ(ukonceni.rest(), "") << konec;
    }
}

// The journal of a compact turn holds the design's replies and pauses (a toggle's notice pauses,
// so does the minimum's and the selection's), and it plays again through the design's screens.
TEST_F(GUIKompaktTest, QuickKeysAreJournaledAsTheDesignsRepliesAndPauses)
{
    // Builders for the expected events: vyber is a reply at the combination prompt, with 0 for
    // confirming, and volba a reply to the question. An expected list then reads like the typed
    // dialogue of the classic screens.
    const auto vyber = [](int k) { return sUdalostHry{DruhUdalosti::vyber, false, {k}, 0, 0}; };
    const auto volba = [](int k) { return sUdalostHry{DruhUdalosti::volba, false, {k}, 0, 0}; };
    const sUdalostHry pauza{DruhUdalosti::pauza, false, {}, 0, 0};
    struct Pripad {
        const char* nazev;
        int docasne;
        const char* klavesy;
        bool vysledek;
        std::vector<int> vyber;
        std::vector<sUdalostHry> denik;
    };
    // A toggle gives its number and a pause, although the compact screen does not stop there. In
    // "\n11 2\n" the first Enter is refused and journaled as 0 and a pause, the two 1s switch the
    // combination on and off, the blank leaves no trace, and 2 and Enter finish the turn.
    const Pripad pripady[] = {
        {"a toggle, then Enter below the minimum", 0, "2\n", true, {2}, {vyber(2), pauza, vyber(0)}},
        {"Enter with nothing selected, toggles",
         0,
         "\n11 2\n",
         true,
         {2},
         {vyber(0), pauza, vyber(1), pauza, vyber(1), pauza, vyber(2), pauza, vyber(0)}},
        {"from the minimum: throw on", 300, "1\nh", true, {1}, {vyber(1), pauza, vyber(0), volba(1)}},
        {"from the minimum: bank at once", 300, "\nb", false, {}, {vyber(0), volba(2)}},
        {"throw on with nothing selected",
         300,
         "\nh1\n2",
         false,
         {1},
         {vyber(0), volba(1), pauza, vyber(1), pauza, vyber(0), volba(2)}},
        {"keys that do nothing are not journaled", 0, "x9?k1qn\n", true, {1}, {vyber(1), pauza, vyber(0)}},
    };
    for (const Pripad& p : pripady) {
        SberOdpovedi denik;
        gui.resetujVybraneKombinace();
        gui.nastavPozorovatele(&denik);
        {
            CinScript klavesy(p.klavesy);
            CoutCapture vystup;
            EXPECT_EQ(hraj(p.docasne), p.vysledek) << p.nazev;
        }
        EXPECT_EQ(denik.udalosti, p.denik) << p.nazev;

        // The same turn resumed from its journal: the design's screens take every reply and pause.
        CinScript nic("");
        CoutCapture vystup;
        ObnovaHry obnova(Terminal::procesni(), std::cout);
        // The events are handed over before the turn is played, since the second GUI draws its
        // replies and pauses from obnova and the script is empty.
        obnova.prehraj(denik.udalosti, RezimObnovy::obnova);
        GUI klasicke(obnova.vratVystup(), obnova);
        klasicke.nastavRozlozeni(Rozlozeni::kompaktni);
        EXPECT_EQ(
            klasicke.zobrazKolo(kombinace, {5}, p.docasne, false, pole.data(), &hraci.hrac, &hraci.pocitac),
            p.vysledek)
            << p.nazev;
        // The selection is compared too: a journal that lost a toggle could still give the right
        // result and leave other dice chosen.
        EXPECT_EQ(klasicke.vratVybraneKombinace(), p.vyber) << p.nazev;
        EXPECT_FALSE(obnova.jeNesoulad()) << p.nazev;
    }
    gui.nastavPozorovatele(nullptr);
}

TEST_F(GUIKompaktTest, EndOfInputAtAQuickKeyEndsTheGameAsAtAPrompt)
{
    // The 1 is taken as a toggle and the input ends at the next key. That must not pass for Enter,
    // which would throw on with the selection.
    CinScript klavesy("1");
    CoutCapture vystup;
    EXPECT_THROW(hraj(0), KonecVstupu);
}

// The layout chosen by the window, the options and the coach.
TEST(RozlozeniTest, TheDesignsScreensWhereAllFitElseTheCompactOnes)
{
    struct Pripad {
        Rozlozeni rozlozeni;
        sVelikostOkna okno;
        bool radce;
        bool kompaktni;
    };
    // Without a coach the classic screens need 104 columns and 30 rows, with one 40 rows; the
    // sizes one short of a limit are tested beside it. A size with a 0 in it does not lead to the
    // compact layout, and a layout named outright overrides the window in both directions.
    const Pripad pripady[] = {
        {Rozlozeni::automaticke, {0, 0}, false, false},   {Rozlozeni::automaticke, {80, 0}, false, false},
        {Rozlozeni::automaticke, {80, 24}, false, true},  {Rozlozeni::automaticke, {103, 45}, false, true},
        {Rozlozeni::automaticke, {104, 29}, false, true}, {Rozlozeni::automaticke, {104, 30}, false, false},
        {Rozlozeni::automaticke, {120, 30}, true, true},  {Rozlozeni::automaticke, {120, 39}, true, true},
        {Rozlozeni::automaticke, {120, 40}, true, false}, {Rozlozeni::klasicke, {80, 24}, false, false},
        {Rozlozeni::kompaktni, {0, 0}, false, true},      {Rozlozeni::kompaktni, {200, 60}, true, true},
    };
    PevnaRada radce;
    for (const Pripad& p : pripady) {
        ScriptedDice kostky;
        RecordingTerminalScope terminal;
        terminal.terminal.velikost = p.okno;
        GUI gui;
        gui.nastavRozlozeni(p.rozlozeni);
        gui.nastavRadce(p.radce ? &radce : nullptr);
        CinScript klavesy("k");
        CoutCapture vystup;
        gui.vypisKonecKola(350, 350);
        // The heading followed directly by a newline occurs in the compact form alone, so one
        // short search tells the layouts apart.
        const bool kompaktni = vystup.text().find("-=Konec kola=-\n") != std::string::npos;
        EXPECT_EQ(kompaktni, p.kompaktni)
            << p.okno.sloupcu << " x " << p.okno.radku << (p.radce ? " coach" : "");
    }
}

TEST(RozlozeniTest, AResizeDrawsTheScreenOnShowInTheLayoutThatFitsThen)
{
    ScriptedDice kostky;
    RecordingTerminalScope terminal;
    terminal.terminal.velikost = {80, 24};
    // An @ in the key script moves the window on to the next size in this list.
    terminal.terminal.zmenyOkna = {{120, 45}};
    GUI gui;
    DvaHraci hraci(0, 0);
    Hod pole = hodZHodnot({0, 1, 2, 3, 4, 5});
    const std::vector<sKombinace> kombinace = {komb(100, {{1, 0}}), komb(50, {{5, 5}})};
    // 1 at once in the compact screen, then a larger window: the design's screen and prompt.
    CinScript klavesy("1@0\n");
    // After the resize the input is read at the classic prompt, so 0 confirms instead of Enter.
    // With 150 points, below the minimum, and combination 1 selected, the call returns true
    // without a question.
    CoutCapture vystup;
    EXPECT_TRUE(gui.zobrazKolo(kombinace, {5}, 0, false, pole.data(), &hraci.hrac, &hraci.pocitac));
    const std::string text = vystup.text();
    const std::size_t kompakt = text.find("[x] 1) 1");
    const std::size_t klasicke = text.find(kOknoVyberu + "\t  Vyber: ");
    ASSERT_NE(kompakt, std::string::npos);
    ASSERT_NE(klasicke, std::string::npos);
    EXPECT_LT(kompakt, klasicke);
    // The search starts at the compact screen and looks for the classic row with its mark, so it
    // proves that the 1 chosen before the resize was carried over.
    EXPECT_NE(text.find("\t|\tPadle kombinace: 1) 1 \t\t  100\t  0.842593\t<==\t\t|\n", kompakt),
              std::string::npos)
        << "the selection stays: " << text;
    EXPECT_EQ(gui.vratVybraneKombinace(), std::vector<int>{1});
}

TEST(RozlozeniTest, AWindowTooSmallSaysTheSizeItNeedsAndWaits)
{
    ScriptedDice kostky;
    RecordingTerminalScope terminal;
    terminal.terminal.velikost = {70, 20};
    // The first change has rows enough but is one column short, so the message stays and reports
    // the new size; 80 x 24 is the smallest window that gets the screen.
    terminal.terminal.zmenyOkna = {{79, 30}, {80, 24}};
    GUI gui;
    CinScript klavesy("x@@k");
    CoutCapture vystup;
    gui.vypisKonecKola(350, 350);
    // The x draws the same message again and is otherwise lost. Once the window fits, the screen
    // that was asked for appears and k closes it. No players were registered with this gui, so the
    // first row has the name without totals or padding.
    EXPECT_EQ(vystup.text(),
              "[cls]Zvetste okno aspon na 80 x 24 (ted 70 x 20), Ctrl-C konci"
              "[cls]Zvetste okno aspon na 80 x 24 (ted 70 x 20), Ctrl-C konci"
              "[cls]Zvetste okno aspon na 80 x 24 (ted 79 x 30), Ctrl-C konci"
              "[cls]Hraje hrac\n" +
                  kCara + "-=Konec kola=-\n\nPripsane skore kola: 350\nCelkove skore hrace: 350\n" + kPauza);
    EXPECT_EQ(klavesy.rest(), "");
}

} // namespace
