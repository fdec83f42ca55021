#include "hra/GameEngine.h"

#include "ScreenTest.h"
#include "historie/ZaznamHry.h"
#include "pravidla/Player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Games of two to six seats at one keyboard, played by the engine with scripted dice and keys.

namespace {

// Lines of the victory screen, as the screen writes each seat's final total.
std::string konecne(const std::string& skore)
{
    return "    \t\t\t\tKonecne skore " + skore + "\n";
}

std::vector<sMistoHrace> mista(const std::string& seznam)
{
    const sSeznamHracu precteny = prectiSeznamHracu(seznam);
    EXPECT_EQ(precteny.chyba, "");
    return precteny.mista;
}

class HraciTest : public ::testing::Test {
protected:
    // The seats of `seznam`, every computer seat by the computer's own strategy, with the totals
    // `predem` before the game.
    void posad(const std::string& seznam, const std::vector<int>& predem, bool poradi = true)
    {
        const std::vector<sMistoHrace> seznamMist = mista(seznam);
        m_hra.nastavMista(seznamMist, std::vector<StrategieHrace*>(seznamMist.size(), nullptr), poradi);
        for (std::size_t i = 0; i < predem.size(); ++i) {
            m_hra.vratStul().vratHrace(i).pripisSkore(predem[i]);
        }
    }
    void klavesy(const std::string& text)
    {
        m_vstup.reset();
        m_vstup = std::make_unique<CinScript>(text);
    }

    void TearDown() override
    {
        EXPECT_EQ(m_kostky.left(), 0u) << "scripted faces left unthrown";
        EXPECT_EQ(m_vstup->rest().find_first_not_of(" \n"), std::string::npos) << "scripted keys left unread";
    }

    ScriptedDice m_kostky;
    RecordingTerminalScope m_terminal;
    CoutCapture m_vystup;
    std::unique_ptr<CinScript> m_vstup = std::make_unique<CinScript>("");
    GameEngine m_hra;
};

// Ana banks 350, the keyboard passes to Petr, who throws nothing, and the computer banks its
// three ones to win: the score panel shows all three, the notices name each person, the
// analysis names the computer, the victory screen every total, and the record every seat.
TEST_F(HraciTest, TwoPeopleAndTheComputerPlayInTheirOrderToTheVictoryScreen)
{
    posad("Ana,Petr,pocitac", {0, 0, 9650});
    m_kostky.add({2, 3, 3, 3, 4, 5, 2, 2, 3, 4, 6, 6, 1, 1, 1, 2, 3, 4});
    klavesy("0\n2\n");
    m_hra.play(false);

    const std::string text = m_vystup.text();
    EXPECT_EQ(pocetVyskytu(text, "  Na tahu je Ana. Predejte mu klavesnici."), 1u);
    EXPECT_EQ(pocetVyskytu(text, "  Na tahu je Petr. Predejte mu klavesnici."), 1u);
    EXPECT_EQ(text.find("Na tahu je pocitac"), std::string::npos);
    EXPECT_LT(text.find("Na tahu je Ana"), text.find("Na tahu je Petr"));
    // Petr's throw: Ana has banked, Petr is on move; 72 columns between "\t|\t" and "|".
    EXPECT_NE(text.find("\t|\t  Skore Ana: 350" + std::string(20, ' ') + "> Skore Petr: 0" +
                        std::string(21, ' ') + "|\n\t|\t  Skore pocitac: 9650" + std::string(15 + 36, ' ') +
                        "|\n"),
              std::string::npos);
    EXPECT_NE(text.find("\t\t|\t\t\t\tAnalyza Kombinaci: pocitac\t\t\t|"), std::string::npos);
    EXPECT_NE(text.find("\xB4" + std::string(28, ' ') + "Vyhral pocitac" + std::string(28, ' ') + "\xB4"),
              std::string::npos);
    EXPECT_NE(
        text.find("\n\n" + konecne("Ana: 350") + konecne("Petr: 0") + konecne("pocitac: 10650 (vitez)")),
        std::string::npos);
    EXPECT_EQ(text.find("Skore hrac:"), std::string::npos);

    EXPECT_EQ(m_hra.vratVitezneMisto(), 2u);
    const sZaznamHry zaznam = vratZaznamHry(m_hra, "pocitac", false, PuvodKostek::zadane, 0);
    ASSERT_EQ(zaznam.mista.size(), 3u);
    EXPECT_EQ(zaznam.souper, kSouperMist);
    EXPECT_EQ(zaznam.vitezMista, 2u);
    EXPECT_FALSE(zaznam.vyhralHrac);
    EXPECT_EQ(zaznam.hrac.skore, 350) << "the first person stands for the human's columns";
    EXPECT_EQ(zaznam.pocitac.skore, 10650) << "the best of the others for the computer's";
    const std::string radek = vratRadekHistorie(zaznam);
    EXPECT_EQ(radek.substr(radek.find("\tAna,")),
              "\tAna,Petr,pocitac\t350,0,10650\t1,1,1\t350,0,1000\t0,1,0\t3\n");
}

// With a last round, Ana's 10 000 gives every other seat one more turn, each told what it needs;
// the highest total wins, and a tie goes to the seat that plays earlier.
TEST_F(HraciTest, TheLastRoundGivesEveryOtherSeatOneTurnAndTheHighestTotalWins)
{
    struct sPripad {
        const char* nazev;
        int predemCyrila;
        int potrebaCyrila;
        std::size_t vitez;
        const char* konecCyrila;
    };
    for (const sPripad& pripad : {sPripad{"Cyril passes Ana", 9800, 350, 2, "Cyril: 10300 (vitez)"},
                                  sPripad{"Cyril ties with Ana", 9650, 400, 0, "Cyril: 10000"}}) {
        SCOPED_TRACE(pripad.nazev);
        m_vystup.clear();
        GameEngine hra;
        PravidlaHry pravidla;
        pravidla.posledniKolo = true;
        hra.nastavPravidla(pravidla);
        const std::vector<sMistoHrace> seznam = mista("Ana,Bara,Cyril,pocitac");
        hra.nastavMista(seznam, std::vector<StrategieHrace*>(4, nullptr), true);
        const int predem[] = {9650, 0, pripad.predemCyrila, 9000};
        for (std::size_t i = 0; i < 4; ++i) {
            hra.vratStul().vratHrace(i).pripisSkore(predem[i]);
        }
        // Ana banks 350; Bara throws nothing; Cyril banks 350 or 500; the computer throws nothing.
        m_kostky.add({2, 3, 3, 3, 4, 5, 2, 2, 3, 4, 6, 6});
        if (pripad.predemCyrila == 9800) {
            m_kostky.add({5, 5, 5, 2, 3, 4});
        } else {
            m_kostky.add({2, 3, 3, 3, 4, 5});
        }
        m_kostky.add({2, 2, 3, 4, 6, 6});
        klavesy("0\n2\n0\n2\n");
        hra.play(false);

        const std::string text = m_vystup.text();
        EXPECT_EQ(pocetVyskytu(text, "-=Posledni kolo hry!=-"), 3u);
        EXPECT_NE(text.find("  Bara na vyhru potrebuje aspon 10050 bodu v tomto kole."), std::string::npos);
        EXPECT_NE(text.find("  Cyril na vyhru potrebuje aspon " + std::to_string(pripad.potrebaCyrila) +
                            " bodu v tomto kole."),
                  std::string::npos);
        const int vedouci = pripad.predemCyrila == 9800 ? 10300 : 10000;
        EXPECT_NE(
            text.find("  pocitac na vyhru potrebuje aspon " + std::to_string(vedouci - 9000 + 50) + " bodu"),
            std::string::npos);
        EXPECT_EQ(pocetVyskytu(text, "Na tahu je Ana"), 1u) << "the first at the end plays no more";
        EXPECT_EQ(hra.vratVitezneMisto(), pripad.vitez);
        EXPECT_NE(text.find(konecne(pripad.vitez == 0 ? "Ana: 10000 (vitez)" : "Ana: 10000") +
                            konecne("Bara: 0") + konecne(pripad.konecCyrila) + konecne("pocitac: 9000")),
                  std::string::npos);
        EXPECT_EQ(m_kostky.left(), 0u);
    }
}

// Who starts: the first seat listed without --zacina, the first person with hrac, the first
// computer with pocitac, the seat drawn with los; the one that starts banks to win at once.
TEST_F(HraciTest, TheSeatThatStartsIsTheOneTheRulesName)
{
    struct sPripad {
        const char* nazev;
        bool poradi;
        Zacina zacina;
        std::size_t prvni;
    };
    for (const sPripad& pripad :
         {sPripad{"as listed", true, Zacina::hrac, 0}, sPripad{"the first person", false, Zacina::hrac, 1},
          sPripad{"the first computer", false, Zacina::pocitac, 0},
          sPripad{"drawn", false, Zacina::los, 2}}) {
        SCOPED_TRACE(pripad.nazev);
        m_vystup.clear();
        GameEngine hra;
        PravidlaHry pravidla;
        pravidla.zacina = pripad.zacina;
        hra.nastavPravidla(pravidla);
        const std::vector<sMistoHrace> seznam = mista("pocitac,Ana,Bara");
        hra.nastavMista(seznam, std::vector<StrategieHrace*>(3, nullptr), pripad.poradi);
        hra.vratStul().vratHrace(pripad.prvni).pripisSkore(9650);
        if (pripad.zacina == Zacina::los) {
            m_kostky.add({3});
        }
        // Four ones, 2000, with two dice free: the computer banks them too.
        m_kostky.add({1, 1, 1, 1, 2, 3});
        klavesy(pripad.prvni == 0 ? "" : "0\n2\n");
        hra.play(false);
        EXPECT_EQ(hra.vratVitezneMisto(), pripad.prvni);
        EXPECT_EQ(hra.vratPrubehMist()[pripad.prvni].kol, 1);
        if (pripad.zacina == Zacina::los) {
            EXPECT_NE(m_vystup.text().find("  Los: padlo 3 z 1 az 3 (poradi hracu)."), std::string::npos);
            EXPECT_NE(m_vystup.text().find("  Zacina Bara."), std::string::npos);
        }
    }
}

} // namespace
