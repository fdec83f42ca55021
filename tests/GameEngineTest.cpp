#include "hra/GameEngine.h"

#include "ScreenTest.h"
#include "historie/ZaznamHry.h"
#include "model/Mistr.h"
#include "model/StrategieMistra.h"
#include "pravidla/Player.h"
#include "pravidla/TarvinoAnalyzer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The markers and titles whose order tells one road of a turn from another.
const std::vector<std::string> kZnacky = {
    "[cls]",
    "[pause]",
    "Hraje pocitac",
    "Skore hrac:",
    "Vyber:",
    "Volba:",
    "Analyza Kombinaci",
    "-=Obsazeny vsechny kostky. Hra do plnych!=-",
    "Nepadla zadna bodova kombinace.",
    "---Pocitac hru konci---",
    "-=Konec kola=-",
    "Vitejte v pocitacove hre Tarvino",
    "***Gratulujeme k vasi vyhre!***",
    "Vyhral pocitac",
    "App. Tarvino",
};

// Every marker of kZnacky in the order it occurs in `text`.
std::vector<std::string> udalosti(const std::string& text)
{
    std::vector<std::string> nalezene;
    for (std::size_t i = 0; i < text.size(); ++i) {
        for (const std::string& znacka : kZnacky) {
            if (text.compare(i, znacka.size(), znacka) == 0) {
                nalezene.push_back(znacka);
                i += znacka.size() - 1;
                break;
            }
        }
    }
    return nalezene;
}

std::vector<std::string> spoj(std::initializer_list<std::vector<std::string>> casti)
{
    std::vector<std::string> vse;
    for (const auto& cast : casti) {
        vse.insert(vse.end(), cast.begin(), cast.end());
    }
    return vse;
}

// The lines of `text` that begin with `zacatek`, in order.
std::vector<std::string> radkyZacinajici(const std::string& text, const std::string& zacatek)
{
    std::vector<std::string> vysledek;
    for (const std::string& radek : radky(text)) {
        if (radek.compare(0, zacatek.size(), zacatek) == 0) {
            vysledek.push_back(radek);
        }
    }
    return vysledek;
}

bool konciMarkou(const std::string& radek)
{
    const std::string marka = "\t<==";
    return radek.size() >= marka.size() &&
           radek.compare(radek.size() - marka.size(), marka.size(), marka) == 0;
}

Hod snimek(GameEngine& hra)
{
    Hod hod{};
    const sKostkaPoradi* pole = hra.vratPolePosledniHod();
    for (std::size_t i = 0; i < hod.size(); ++i) {
        hod[i] = pole[i];
    }
    return hod;
}

// The screen sequences of the computer's roads, typed from the screens' own order: the turn
// screen ends with its list's pause; the analysis and the notices clear, pause and clear.
const std::vector<std::string> kHodPocitace = {"Hraje pocitac", "Skore hrac:", "[pause]"};
const std::vector<std::string> kAnalyza = {"[cls]", "Analyza Kombinaci", "[pause]", "[cls]"};
const std::vector<std::string> kHraDoPlnych = {"-=Obsazeny vsechny kostky. Hra do plnych!=-", "[pause]",
                                               "[cls]"};
const std::vector<std::string> kCls = {"[cls]"};
const std::vector<std::string> kPocitacKonci = {"---Pocitac hru konci---", "[pause]"};
const std::vector<std::string> kKonecKola = {"[cls]", "-=Konec kola=-", "[pause]", "[cls]"};

// A game object with scripted dice, scripted keys, the recording terminal and captured output.
class GameEngineTest : public ::testing::Test {
protected:
    void klavesy(const std::string& text)
    {
        m_vstup.reset();
        m_vstup = std::make_unique<CinScript>(text);
    }
    std::string vystup() const { return m_vystup.text(); }

    void TearDown() override
    {
        EXPECT_EQ(m_kostky.left(), 0u) << "scripted faces left unthrown";
        if (m_vstup) {
            EXPECT_EQ(m_vstup->rest().find_first_not_of(" \n"), std::string::npos)
                << "scripted keys left unread";
        }
    }

    ScriptedDice m_kostky;
    RecordingTerminalScope m_terminal;
    CoutCapture m_vystup;
    std::unique_ptr<CinScript> m_vstup = std::make_unique<CinScript>("");
    GameEngine m_hra;
};

TEST_F(GameEngineTest, NewObjectHoldsAnEmptyTurnAndAPlaceholderSnapshot)
{
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(snimek(m_hra)[i], (sKostkaPoradi{0, 10})) << "entry " << i;
    }
    EXPECT_EQ(m_hra.vratDocasneSkore(), 0);
    EXPECT_TRUE(m_hra.vratOdlozenaCisla().empty());
    EXPECT_EQ(m_hra.vratHrace()->get_stavSkore(), 0);
    EXPECT_EQ(m_hra.vratPocitac()->get_stavSkore(), 0);
    EXPECT_NE(m_hra.vratHrace(), m_hra.vratPocitac());
    EXPECT_FALSE(m_hra.vyhra());
    EXPECT_EQ(m_kostky.reseeds(), 12) << "two players of six dice each";
}

TEST_F(GameEngineTest, SnapshotIsSortedByValueWithSetAsideDiceFirst)
{
    struct Pripad {
        const char* nazev;
        std::array<int, 6> posledni; // per position; 0 = set aside before the throw
        std::array<int, 6> hodnoty;
        std::array<int, 6> poradi;
    };
    const Pripad pripady[] = {
        {"two set aside", {5, 1, 0, 3, 1, 0}, {0, 0, 1, 1, 3, 5}, {2, 5, 1, 4, 3, 0}},
        {"six equal", {4, 4, 4, 4, 4, 4}, {4, 4, 4, 4, 4, 4}, {0, 1, 2, 3, 4, 5}},
        {"all set aside", {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5}},
        {"descending", {6, 5, 4, 3, 2, 1}, {1, 2, 3, 4, 5, 6}, {5, 4, 3, 2, 1, 0}},
        {"pairs interleaved", {3, 1, 3, 1, 2, 2}, {1, 1, 2, 2, 3, 3}, {1, 3, 4, 5, 0, 2}},
        {"five equal above a smaller one", {6, 6, 6, 6, 6, 1}, {1, 6, 6, 6, 6, 6}, {5, 0, 1, 2, 3, 4}},
        {"set aside every other die", {0, 1, 0, 1, 0, 1}, {0, 0, 0, 1, 1, 1}, {0, 2, 4, 1, 3, 5}},
    };
    Player* hrac = m_hra.vratHrace();
    for (const Pripad& pripad : pripady) {
        hrac->nulujOdlozeni();
        for (int i = 0; i < 6; ++i) {
            int hodnota = pripad.posledni[static_cast<std::size_t>(i)];
            if (hodnota == 0) {
                hrac->odlozKostku(i);
            } else {
                m_kostky.add({hodnota});
            }
        }
        hrac->hodKostkama(false);
        m_hra.naplnPolePosledniHod(hrac);
        EXPECT_EQ(snimek(m_hra), hodZHodnot(pripad.hodnoty, pripad.poradi)) << pripad.nazev;
    }

    m_vystup.clear();
    m_hra.vratHrace()->nulujOdlozeni();
    m_hra.vratHrace()->odlozKostku(2);
    m_hra.vratHrace()->odlozKostku(5);
    m_kostky.add({5, 1, 3, 1});
    m_hra.vratHrace()->hodKostkama(false);
    m_hra.naplnPolePosledniHod(m_hra.vratHrace());
    m_hra.vypisPolePosledniHod();
    EXPECT_EQ(vystup(), "Vypis pole :\n0 0 1 1 3 5 ");
}

TEST_F(GameEngineTest, SetAsideRecordAppendsValuesInOrder)
{
    m_hra.zapisDoOdlozenychCisel(KostkyKombinace{});
    EXPECT_TRUE(m_hra.vratOdlozenaCisla().empty());

    m_hra.zapisDoOdlozenychCisel(kostkyKombinace({{5, 3}}));
    m_hra.zapisDoOdlozenychCisel(kostkyKombinace({{4, 0}, {4, 4}, {4, 5}}));
    EXPECT_EQ(m_hra.vratOdlozenaCisla(), (std::vector<int>{5, 4, 4, 4}));
    m_hra.zapisDoOdlozenychCisel(KostkyKombinace{});
    EXPECT_EQ(m_hra.vratOdlozenaCisla(), (std::vector<int>{5, 4, 4, 4}));

    m_hra.resetujOdlozenaCisla();
    EXPECT_TRUE(m_hra.vratOdlozenaCisla().empty());
}

// Human turns. Keys: a digit at "Vyber:" (0 ends the selection), 1 or 2 at "Volba:".

TEST_F(GameEngineTest, HumanStraightIsThrownAgainWithoutAChoiceAndALostThrowBanksNothing)
{
    m_kostky.add({1, 2, 3, 4, 5, 6, 2, 2, 3, 3, 4, 6});
    m_hra.fazeHazeni(false);

    EXPECT_EQ(udalosti(vystup()), spoj({{"Skore hrac:"},
                                        kHraDoPlnych,
                                        {"Skore hrac:", "Nepadla zadna bodova kombinace.", "[pause]"},
                                        kKonecKola}));
    EXPECT_NE(vystup().find("\t|\t\tPripsane skore kola: 0\t\t\t\t\t\t|\n"), std::string::npos);
    EXPECT_NE(vystup().find("\t|\t\tCelkove skore hrace: 0\t\t\t\t\t\t|\n"), std::string::npos);
    EXPECT_EQ(m_hra.vratHrace()->get_stavSkore(), 0);
    EXPECT_EQ(m_kostky.drawn(), 12u) << "the throw after the straight uses all six dice";
}

TEST_F(GameEngineTest, HumanLastThreeDiceScoringAllFreeAllSixAndBanksTheWholeTurn)
{
    // 2 2 2 set aside (200), then 1 5 5 on the other three (200, every free die), then six dice
    // with a single one (100): ending the turn banks 500.
    m_kostky.add({2, 2, 2, 3, 4, 6, 1, 5, 5, 1, 2, 3, 3, 4, 6});
    klavesy("1\n0\n0\n2\n");
    m_hra.fazeHazeni(false);

    const std::string text = vystup();
    EXPECT_EQ(pocetVyskytu(text, "-=Obsazeny vsechny kostky. Hra do plnych!=-"), 1u);
    EXPECT_NE(text.find("\t|\t\t\t\tOdlozene: 2 2 2 \t\t\t\t|\n"), std::string::npos);
    // The last turn screen, after the notice, shows an empty record and a full throw.
    std::vector<std::string> odlozene = radkyZacinajici(text, "\t|\t\t\t\tOdlozene: ");
    ASSERT_FALSE(odlozene.empty());
    EXPECT_EQ(odlozene.back(), "\t|\t\t\t\tOdlozene: \t\t\t\t\t|");
    EXPECT_EQ(snimek(m_hra), hodZHodnot({1, 2, 3, 3, 4, 6}, {0, 1, 2, 3, 4, 5}));
    EXPECT_NE(text.find("\t|\t\tPripsane skore kola: 500\t\t\t\t\t|\n"), std::string::npos);
    EXPECT_EQ(m_hra.vratHrace()->get_stavSkore(), 500);
    EXPECT_EQ(m_hra.vratDocasneSkore(), 500);
    EXPECT_TRUE(m_hra.vratOdlozenaCisla().empty());
}

TEST_F(GameEngineTest, HumanSelectionIsSetAsideInSelectionOrder)
{
    // Throw 1 1 5 2 3 4: combinations 1) one at 0, 2) one at 1, 3) five at 2. Selecting 3, then 1
    // sets aside the five first. The rest (positions 1, 3, 4, 5) throw 6 6 3 6: three sixes.
    m_kostky.add({1, 1, 5, 2, 3, 4, 6, 6, 6, 3});
    klavesy("3\n1\n0\n0\n2\n");
    m_hra.fazeHazeni(false);

    const std::string text = vystup();
    EXPECT_NE(text.find("\t|\t\t\t\tOdlozene: 5 1 \t\t\t\t\t|\n"), std::string::npos);
    EXPECT_EQ(text.find("Odlozene: 1 5 "), std::string::npos);
    EXPECT_EQ(snimek(m_hra), hodZHodnot({0, 0, 3, 6, 6, 6}, {0, 2, 5, 1, 3, 4}));
    EXPECT_NE(text.find("\t|\t\tPripsane skore kola: 750\t\t\t\t\t|\n"), std::string::npos);
    EXPECT_EQ(m_hra.vratHrace()->get_stavSkore(), 750);

    m_kostky.add({1, 1, 1, 1, 1, 1});
    m_hra.vratHrace()->hodKostkama(false);
    EXPECT_EQ(m_kostky.left(), 0u) << "all six of the human's dice are free after the turn";
}

TEST_F(GameEngineTest, HumanEndingTheTurnBanksEveryCombinationOfTheThrow)
{
    // 1 1 1 5 2 3: three ones (1000) and a five (50); only the five is selected.
    m_kostky.add({1, 1, 1, 5, 2, 3});
    klavesy("2\n0\n2\n");
    m_hra.fazeHazeni(false);

    EXPECT_EQ(m_hra.vratHrace()->get_stavSkore(), 1050);
    EXPECT_NE(vystup().find("\t|\t\tPripsane skore kola: 1050\t\t\t\t\t|\n"), std::string::npos);
    EXPECT_EQ(m_hra.vratPocitac()->get_stavSkore(), 0);
}

TEST_F(GameEngineTest, HumanThrowWithoutCombinationAfterSelectionsLosesTheTurn)
{
    m_hra.vratHrace()->pripisSkore(2450);
    // 1 2 3 4 6 6: the one is set aside; the five other dice throw 2 3 4 6 6: nothing.
    m_kostky.add({1, 2, 3, 4, 6, 6, 2, 3, 4, 6, 6});
    klavesy("1\n0\n");
    m_hra.fazeHazeni(false);

    const std::string text = vystup();
    std::vector<std::string> poradi = udalosti(text);
    const std::vector<std::string> konec =
        spoj({{"Skore hrac:", "Nepadla zadna bodova kombinace.", "[pause]"}, kKonecKola});
    ASSERT_GE(poradi.size(), konec.size());
    EXPECT_EQ(
        std::vector<std::string>(poradi.end() - static_cast<std::ptrdiff_t>(konec.size()), poradi.end()),
        konec);
    EXPECT_NE(text.find("\t|\t\tPripsane skore kola: 0\t\t\t\t\t\t|\n"), std::string::npos);
    EXPECT_NE(text.find("\t|\t\tCelkove skore hrace: 2450\t\t\t\t\t|\n"), std::string::npos);
    EXPECT_EQ(m_hra.vratHrace()->get_stavSkore(), 2450);
    EXPECT_EQ(m_hra.vratOdlozenaCisla(), std::vector<int>{1}) << "kept until the next turn starts";

    m_kostky.add({1, 1, 1, 1, 1, 1});
    m_hra.vratHrace()->hodKostkama(false);
    EXPECT_EQ(m_kostky.left(), 0u) << "all six of the human's dice are free after the turn";
}

// Computer turns. Its screens wait only on the terminal's pause, so no key is scripted.

TEST_F(GameEngineTest, ComputerStraightThrowsAllSixAgainAndALostThrowKeepsItsTotal)
{
    m_hra.vratPocitac()->pripisSkore(2450);
    m_kostky.add({1, 2, 3, 4, 5, 6, 2, 2, 3, 3, 4, 6});
    m_hra.fazeHazeni(true);

    EXPECT_EQ(udalosti(vystup()),
              spoj({kHodPocitace,
                    kHraDoPlnych,
                    kCls,
                    {"Hraje pocitac", "Skore hrac:", "Nepadla zadna bodova kombinace.", "[pause]"},
                    kCls,
                    kKonecKola}));
    // The second throw is shown with six free dice and the straight in the turn score.
    std::vector<std::string> odlozene = radkyZacinajici(vystup(), "\t|\t\t\t\tOdlozene: ");
    ASSERT_EQ(odlozene.size(), 2u);
    EXPECT_EQ(odlozene[1], "\t|\t\t\t\tOdlozene: \t\t\t\t\t|");
    EXPECT_NE(vystup().find("\t|\t\t\t  Celkem za kolo: 2000\t\t\t\t\t|\n"), std::string::npos);
    EXPECT_NE(vystup().find("\t|\t\tPripsane skore kola: 0\t\t\t\t\t\t|\n"), std::string::npos);
    EXPECT_NE(vystup().find("\t|\t\tCelkove skore hrace: 2450\t\t\t\t\t|\n"), std::string::npos);
    EXPECT_EQ(vystup().find("---Pocitac hru konci---"), std::string::npos);
    EXPECT_EQ(m_hra.vratPocitac()->get_stavSkore(), 2450);
    EXPECT_EQ(m_kostky.drawn(), 12u);
}

TEST_F(GameEngineTest, ComputerTakesOneCombinationAtATimeAndBanksWithTheLast)
{
    // 2 2 2 1 3 4: 200 and 100, below 350: the one (index 1), throw on.
    // 1 3 4 _ 6 6 on the five free dice: a single one (index 0), still below 350: throw on.
    // _ 5 5 _ 5 2 on the four free dice: three fives, 700 in all, one die would stay free: stop.
    m_kostky.add({2, 2, 2, 1, 3, 4, 1, 3, 4, 6, 6, 5, 5, 5, 2});
    m_hra.fazeHazeni(true);

    const std::string text = vystup();
    const auto jedenHod = spoj({kHodPocitace, kCls, kAnalyza});
    EXPECT_EQ(udalosti(text), spoj({jedenHod, jedenHod, jedenHod, kPocitacKonci, kKonecKola}));

    std::vector<std::string> prvni = radkyZacinajici(text, "\t   1) ");
    std::vector<std::string> druhe = radkyZacinajici(text, "\t   2) ");
    ASSERT_EQ(prvni.size(), 3u);
    ASSERT_EQ(druhe.size(), 1u);
    EXPECT_FALSE(konciMarkou(prvni[0]));
    EXPECT_TRUE(konciMarkou(druhe[0])) << "the single one of the first throw is taken";
    EXPECT_TRUE(konciMarkou(prvni[1]));
    EXPECT_TRUE(konciMarkou(prvni[2]));

    // Each analysis shows the record and the turn score from before its own combination.
    EXPECT_EQ(radkyZacinajici(text, "\t\t|\t\t\t   Odlozene: "),
              (std::vector<std::string>{"\t\t|\t\t\t   Odlozene: \t\t\t\t\t\t|",
                                        "\t\t|\t\t\t   Odlozene: 1 \t\t\t\t\t\t|",
                                        "\t\t|\t\t\t   Odlozene: 1 1 \t\t\t\t\t|"}));
    EXPECT_EQ(radkyZacinajici(text, "\t\t|\t\t\t       Body: "),
              (std::vector<std::string>{"\t\t|\t\t\t       Body: 0\t\t\t\t\t\t|",
                                        "\t\t|\t\t\t       Body: 100\t\t\t\t\t|",
                                        "\t\t|\t\t\t       Body: 200\t\t\t\t\t|"}));
    EXPECT_NE(
        text.find(kRamecekAnalyzy + "\t\t|\t\t\t\t---Pocitac hru konci---\t\t\t\t|\n" + kRamecekAnalyzy),
        std::string::npos);
    EXPECT_NE(text.find("\t|\t\tPripsane skore kola: 700\t\t\t\t\t|\n"), std::string::npos);
    EXPECT_EQ(m_hra.vratPocitac()->get_stavSkore(), 700);
    EXPECT_TRUE(m_hra.vratOdlozenaCisla().empty());

    // Five dice stay set aside until the computer's next turn: only position 5 is thrown.
    m_kostky.add({6});
    m_hra.vratPocitac()->hodKostkama(false);
    EXPECT_EQ(m_hra.vratPocitac()->vratPosledniHodKostky(5), 6);
    EXPECT_EQ(m_hra.vratPocitac()->vratPosledniHodKostky(0), 0);
}

TEST_F(GameEngineTest, ComputerTakingAllAndStoppingBanksEveryCombination)
{
    // 1 1 5 5 5 2: 500, 100, 100, 700 in all; no combination qualifies: take all and stop.
    m_kostky.add({1, 1, 5, 5, 5, 2});
    m_hra.fazeHazeni(true);

    const std::string text = vystup();
    EXPECT_EQ(udalosti(text), spoj({kHodPocitace, kAnalyza, kCls, kPocitacKonci, kKonecKola}));
    for (const char* zacatek : {"\t   1) ", "\t   2) ", "\t   3) "}) {
        std::vector<std::string> radek = radkyZacinajici(text, zacatek);
        ASSERT_EQ(radek.size(), 1u) << zacatek;
        EXPECT_FALSE(konciMarkou(radek[0])) << zacatek << ": taking all marks no row";
    }
    EXPECT_NE(text.find("\t|\t\tPripsane skore kola: 700\t\t\t\t\t|\n"), std::string::npos);
    EXPECT_EQ(m_hra.vratPocitac()->get_stavSkore(), 700);
    EXPECT_EQ(m_hra.vratDocasneSkore(), 700);

    m_kostky.add({1, 1, 1, 1, 1, 1});
    m_hra.vratPocitac()->hodKostkama(false);
    EXPECT_EQ(m_kostky.left(), 0u) << "taking all frees all six dice";

    // The diagnostic decision on the same analysed throw, which also drops the turn score.
    m_vystup.clear();
    m_hra.analyzujStat2();
    EXPECT_EQ(vystup(), "Koncim hazeni, beru vse co mam. \n\n");
    EXPECT_EQ(m_hra.vratDocasneSkore(), 0);
}

// Whole games.

TEST_F(GameEngineTest, HumanTurnEndsTheGameWhenTheTotalReachesTheEndScore)
{
    struct Pripad {
        const char* nazev;
        bool novaHra;
        int predemHrac;
    };
    // 2 3 3 3 4 5: three threes and a five, 350, banked at once.
    for (const Pripad& pripad : {Pripad{"play(false)", false, 9650}, Pripad{"play(true)", true, 9650},
                                 Pripad{"already at the end score", false, 10000}}) {
        GameEngine hra;
        hra.vratHrace()->pripisSkore(pripad.predemHrac);
        m_kostky.add({2, 3, 3, 3, 4, 5});
        klavesy("0\n2\n");
        m_vystup.clear();
        hra.play(pripad.novaHra);

        const std::string text = vystup();
        std::vector<std::string> poradi = udalosti(text);
        ASSERT_FALSE(poradi.empty()) << pripad.nazev;
        std::vector<std::string> zacatek = {"Skore hrac:"};
        if (pripad.novaHra) {
            zacatek = {"App. Tarvino", "Vitejte v pocitacove hre Tarvino", "[pause]", "[cls]", "Skore hrac:"};
        }
        EXPECT_EQ(std::vector<std::string>(poradi.begin(),
                                           poradi.begin() + static_cast<std::ptrdiff_t>(zacatek.size())),
                  zacatek)
            << pripad.nazev;
        const std::vector<std::string> konec =
            spoj({kKonecKola,
                  {"[cls]", "***Gratulujeme k vasi vyhre!***", "[pause]", "[cls]"},
                  {"[cls]", "App. Tarvino", "[pause]"}});
        ASSERT_GE(poradi.size(), konec.size()) << pripad.nazev;
        EXPECT_EQ(
            std::vector<std::string>(poradi.end() - static_cast<std::ptrdiff_t>(konec.size()), poradi.end()),
            konec)
            << pripad.nazev;
        EXPECT_EQ(text.find("Hraje pocitac"), std::string::npos)
            << pripad.nazev << ": the computer gets no turn";
        const std::string skore =
            "    \t\t\t\tKonecne skore hrace: " + std::to_string(pripad.predemHrac + 350) +
            "\n    \t\t\t     Konecne skore pocitace: 0\n";
        EXPECT_NE(text.find(skore), std::string::npos) << pripad.nazev;
    }
}

TEST_F(GameEngineTest, NineThousandNineHundredNinetyNineLetsTheComputerPlayAndWin)
{
    m_hra.vratHrace()->pripisSkore(9649);
    m_hra.vratPocitac()->pripisSkore(9650);
    m_kostky.add({2, 3, 3, 3, 4, 5, 1, 1, 5, 5, 5, 2});
    klavesy("0\n2\n");
    m_hra.play(false);

    const std::string text = vystup();
    std::vector<std::string> poradi = udalosti(text);
    const std::vector<std::string> konec = spoj(
        {kKonecKola, {"[cls]", "Vyhral pocitac", "[pause]", "[cls]"}, {"[cls]", "App. Tarvino", "[pause]"}});
    ASSERT_GE(poradi.size(), konec.size());
    EXPECT_EQ(
        std::vector<std::string>(poradi.end() - static_cast<std::ptrdiff_t>(konec.size()), poradi.end()),
        konec);
    EXPECT_EQ(pocetVyskytu(text, "Hraje pocitac"), 1u);
    EXPECT_NE(
        text.find("    \t\t\t\tKonecne skore hrace: 9999\n    \t\t\t     Konecne skore pocitace: 10350\n"),
        std::string::npos);
    EXPECT_EQ(text.find("Gratulujeme"), std::string::npos);
}

// The tally of the player's record: every turn of each side, what it banked, and the turns that
// banked nothing; the record of the finished game reads it with the final totals.
TEST_F(GameEngineTest, EachTurnIsCountedWithItsBankAndTheFinishedGamesRecordReadsTheTally)
{
    m_hra.vratHrace()->pripisSkore(9649);
    m_hra.vratPocitac()->pripisSkore(9650);
    // A lost human turn (2 2 3 3 4 6), a lost computer turn (2 2 3 4 4 6), then the game: the
    // human banks 350 (2 3 3 3 4 5), the computer 700 (1 1 5 5 5 2) and wins.
    m_kostky.add({2, 2, 3, 3, 4, 6, 2, 2, 3, 4, 4, 6});
    m_hra.fazeHazeni(false);
    m_hra.fazeHazeni(true);
    EXPECT_EQ(m_hra.vratPrubeh().hrac.kol, 1);
    EXPECT_EQ(m_hra.vratPrubeh().hrac.ztracenych, 1);
    EXPECT_EQ(m_hra.vratPrubeh().pocitac.kol, 1);
    EXPECT_EQ(m_hra.vratPrubeh().pocitac.zapsano, 0);
    m_kostky.add({2, 3, 3, 3, 4, 5, 1, 1, 5, 5, 5, 2});
    klavesy("0\n2\n");
    m_hra.play(false);

    const sPrubehHry& prubeh = m_hra.vratPrubeh();
    EXPECT_EQ(prubeh.hrac.kol, 2);
    EXPECT_EQ(prubeh.hrac.zapsano, 350);
    EXPECT_EQ(prubeh.hrac.ztracenych, 1);
    EXPECT_EQ(prubeh.pocitac.kol, 2);
    EXPECT_EQ(prubeh.pocitac.zapsano, 700);
    EXPECT_EQ(prubeh.pocitac.ztracenych, 1);

    const sZaznamHry zaznam = vratZaznamHry(m_hra, "pocitac", true, PuvodKostek::zadane, 0);
    EXPECT_FALSE(zaznam.vyhralHrac);
    EXPECT_EQ(zaznam.hrac.skore, 9999);
    EXPECT_EQ(zaznam.pocitac.skore, 10350);
    EXPECT_EQ(zaznam.hrac.kol, 2);
    EXPECT_EQ(zaznam.hrac.zapsano, 350);
    EXPECT_EQ(zaznam.hrac.ztracenych, 1);
    EXPECT_EQ(zaznam.pocitac.kol, 2);
    EXPECT_EQ(zaznam.pocitac.zapsano, 700);
    EXPECT_EQ(zaznam.pocitac.ztracenych, 1);
    EXPECT_EQ(zaznam.souper, "pocitac");
    EXPECT_TRUE(zaznam.napoveda);
    EXPECT_EQ(zaznam.kostky, PuvodKostek::zadane);
    EXPECT_EQ(zaznam.cas.size(), 25u) << zaznam.cas;

    m_hra.gameReset();
    EXPECT_EQ(m_hra.vratPrubeh().hrac.kol, 0);
    EXPECT_EQ(m_hra.vratPrubeh().pocitac.kol, 0);
    EXPECT_EQ(m_hra.vratPrubeh().pocitac.zapsano, 0);
}

TEST_F(GameEngineTest, VictoryTestReadsTheEndScoreInclusively)
{
    m_hra.vratHrace()->pripisSkore(9999);
    m_hra.vratPocitac()->pripisSkore(9999);
    EXPECT_FALSE(m_hra.vyhra());
    m_hra.vratPocitac()->pripisSkore(1);
    EXPECT_TRUE(m_hra.vyhra());
    GameEngine hra;
    hra.vratHrace()->pripisSkore(10000);
    EXPECT_TRUE(hra.vyhra());
}

TEST_F(GameEngineTest, GameResetStartsAFreshGameAndKeepsTheRules)
{
    m_kostky.add({1, 1, 1, 5, 2, 3});
    klavesy("2\n0\n2\n");
    m_hra.fazeHazeni(false);
    m_hra.vratPocitac()->pripisSkore(700);
    m_hra.zapisDoOdlozenychCisel(kostkyKombinace({{4, 0}, {4, 1}, {4, 2}}));
    ASSERT_EQ(m_hra.vratDocasneSkore(), 1050);
    const Hod predtim = snimek(m_hra);
    const int seti = m_kostky.reseeds();

    m_hra.gameReset();

    EXPECT_EQ(m_kostky.reseeds() - seti, 12) << "two new players of six dice each";
    EXPECT_EQ(m_hra.vratHrace()->get_stavSkore(), 0);
    EXPECT_EQ(m_hra.vratPocitac()->get_stavSkore(), 0);
    EXPECT_EQ(m_hra.vratDocasneSkore(), 0);
    EXPECT_TRUE(m_hra.vratOdlozenaCisla().empty());
    EXPECT_EQ(snimek(m_hra), predtim) << "the snapshot is kept";
    EXPECT_FALSE(m_hra.vyhra());
    m_hra.vratHrace()->pripisSkore(9999);
    EXPECT_FALSE(m_hra.vyhra());
    m_hra.vratHrace()->pripisSkore(1);
    EXPECT_TRUE(m_hra.vyhra()) << "the end score stays 10 000";

    // The new game plays: a banked turn needs 350 as before.
    m_kostky.add({2, 3, 3, 3, 4, 5});
    klavesy("0\n2\n");
    m_hra.fazeHazeni(false);
    EXPECT_EQ(m_hra.vratHrace()->get_stavSkore(), 10350);
}

// Diagnostics over the analyser's last list.

TEST_F(GameEngineTest, DiagnosticsPrintTheLastAnalysedCombinationsAndTheDecision)
{
    struct Pripad {
        const char* nazev;
        std::array<int, 6> hod; // sorted; 0 = set aside
        const char* kombinace;
        const char* rozhodnuti;
    };
    const Pripad pripady[] = {
        {"one and five",
         {1, 2, 3, 3, 5, 6},
         "\n1 \tBody: 100\n5 \tBody: 50\nSoucet kombinaci: 150\n------------\n",
         "Body vybr. kombinace 100\nIndex vybr. kombinace 0\nHrat dal 1\n\n"},
        {"straight",
         {1, 2, 3, 4, 5, 6},
         "\n1 2 3 4 5 6 \tBody: 2000\nSoucet kombinaci: 2000\n------------\n",
         "Hraju do plnejch.\n\n"},
        {"take all and stop",
         {1, 1, 2, 5, 5, 5},
         "\n5 5 5 \tBody: 500\n1 \tBody: 100\n1 \tBody: 100\nSoucet kombinaci: 700\n------------\n",
         "Koncim hazeni, beru vse co mam. \n\n"},
        {"one combination, stop",
         {0, 0, 2, 4, 4, 4},
         "\n4 4 4 \tBody: 400\nSoucet kombinaci: 400\n------------\n",
         "Body vybr. kombinace 400\nIndex vybr. kombinace 0\nHrat dal 0\n\n"},
        {"nothing", {2, 2, 3, 3, 4, 6}, "\nZadne kombinace nepadly\n\n", "Nepadlo nic, zapisuji nulu.\n\n"},
    };
    for (const Pripad& pripad : pripady) {
        GameEngine hra;
        const Hod hod = hodZHodnot(pripad.hod);
        sKostkaPoradi* pole = hra.vratPolePosledniHod();
        std::copy(hod.begin(), hod.end(), pole);
        hra.vratAnalyzer()->analyzujKombinace(pole);
        m_vystup.clear();
        hra.vypisNalezenychKombinaci();
        EXPECT_EQ(vystup(), pripad.kombinace) << pripad.nazev;
        m_vystup.clear();
        hra.analyzujStat();
        EXPECT_EQ(vystup(), "") << pripad.nazev;
        hra.analyzujStat2();
        EXPECT_EQ(vystup(), pripad.rozhodnuti) << pripad.nazev;
    }
}

TEST_F(GameEngineTest, DiagnosticsDoNotAnalyseTheSnapshotThemselves)
{
    m_hra.vypisNalezenychKombinaci();
    m_hra.analyzujStat();
    m_hra.analyzujStat2();
    EXPECT_EQ(vystup(), "\nZadne kombinace nepadly\n\nNepadlo nic, zapisuji nulu.\n\n");

    // A straight analysed, then another throw copied in without analysis: still the straight.
    const Hod postupka = hodZHodnot({1, 2, 3, 4, 5, 6});
    sKostkaPoradi* pole = m_hra.vratPolePosledniHod();
    std::copy(postupka.begin(), postupka.end(), pole);
    m_hra.vratAnalyzer()->analyzujKombinace(pole);
    m_kostky.add({2, 2, 3, 3, 4, 6});
    m_hra.vratHrace()->hodKostkama(false);
    m_hra.naplnPolePosledniHod(m_hra.vratHrace());
    m_vystup.clear();
    m_hra.vypisNalezenychKombinaci();
    EXPECT_EQ(vystup(), "\n1 2 3 4 5 6 \tBody: 2000\nSoucet kombinaci: 2000\n------------\n");
}

// The opponent that plays to win (--souper mistr): its roads on the computer's screens.

// The race to 1000, small enough to solve in every test run; the engine's end score follows it.
const Mistr& mistrDoTisice()
{
    static const Mistr mistr = Mistr::vyres(1000);
    return mistr;
}

const std::vector<std::string> kHodBezKombinace = {
    "Hraje pocitac", "Skore hrac:", "Nepadla zadna bodova kombinace.", "[pause]"};

class MistrHryTest : public GameEngineTest {
protected:
    void SetUp() override
    {
        m_hra.inicializace(1000, 350);
        m_hra.nastavSoupere(&m_mistr);
    }

    StrategieMistra m_mistr{mistrDoTisice()};
};

// 0 against 650 of 1000: the human wins with any bank, so the computer goes for all 1000 now.
// 1 1 2 3 3 3 is worth 500 on five dice; the best play takes every combination and throws the
// last die, which scores nothing.
TEST_F(MistrHryTest, SettingAsideSeveralCombinationsMarksEachOnTheAnalysisAndRecordsTheirDice)
{
    m_hra.vratHrace()->pripisSkore(650);
    Hod hod = hodZHodnot({1, 1, 2, 3, 3, 3});
    TarvinoAnalyzer analyzer;
    analyzer.analyzujKombinace(hod.data());
    const std::vector<sKombinace> kombinace = analyzer.vratNalezeneKombinace();
    ASSERT_EQ(kombinace.size(), 3u);
    ASSERT_EQ(m_mistr.rozhodni(kombinace, 0, 0, 0, 650).maska, 7U) << "the model's choice for this throw";

    m_kostky.add({1, 1, 2, 3, 3, 3, 4});
    m_hra.fazeHazeni(true);
    const std::string text = vystup();
    EXPECT_EQ(udalosti(text), spoj({kHodPocitace, kCls, kAnalyza, kHodBezKombinace, kCls, kKonecKola}));
    for (const char* zacatek : {"\t   1) ", "\t   2) ", "\t   3) "}) {
        const std::vector<std::string> radek = radkyZacinajici(text, zacatek);
        ASSERT_EQ(radek.size(), 1u) << zacatek;
        EXPECT_TRUE(konciMarkou(radek[0])) << zacatek;
    }
    // The last throw's list shows the five dice set aside, in the list's order, and 500 points.
    std::string odlozene = "\t|\t\t\t\tOdlozene: ";
    for (const sKombinace& k : kombinace) {
        for (const sKostkaPoradi& kostka : k.kostkyKombinace) {
            odlozene += std::to_string(kostka.hodnota) + " ";
        }
    }
    EXPECT_NE(text.find(odlozene + "\t\t\t\t|\n"), std::string::npos) << odlozene;
    EXPECT_NE(text.find("\t\t|\t\t\t       Body: 0\t\t\t\t\t\t|\n"), std::string::npos);
    EXPECT_EQ(m_hra.vratPocitac()->get_stavSkore(), 0);
    EXPECT_TRUE(m_hra.vratOdlozenaCisla().empty());
}

// 650 against 900: any bank wins. 2 2 2 1 5 3 is worth 350: the computer banks all three
// combinations, its analysis marks none, and the banner and the end of turn follow.
TEST_F(MistrHryTest, BankingTakesEveryCombinationOfTheThrowAndMarksNone)
{
    m_hra.vratPocitac()->pripisSkore(650);
    m_hra.vratHrace()->pripisSkore(900);
    m_kostky.add({2, 2, 2, 1, 5, 3});
    m_hra.fazeHazeni(true);
    const std::string text = vystup();
    EXPECT_EQ(udalosti(text), spoj({kHodPocitace, kAnalyza, kCls, kPocitacKonci, kKonecKola}));
    for (const char* zacatek : {"\t   1) ", "\t   2) ", "\t   3) "}) {
        const std::vector<std::string> radek = radkyZacinajici(text, zacatek);
        ASSERT_EQ(radek.size(), 1u) << zacatek;
        EXPECT_FALSE(konciMarkou(radek[0])) << zacatek;
    }
    EXPECT_NE(text.find("\t|\t\tPripsane skore kola: 350\t\t\t\t\t|\n"), std::string::npos);
    EXPECT_EQ(m_hra.vratPocitac()->get_stavSkore(), 1000);
    EXPECT_TRUE(m_hra.vyhra());
}

// A throw without a choice leaves the best play nothing to decide: "Hra do plnych!" and a lost
// throw look exactly as the computer's own.
TEST_F(MistrHryTest, ThrowsWithoutAChoiceShowTheComputersOwnScreensByteForByte)
{
    const std::initializer_list<int> kostky = {1, 2, 3, 4, 5, 6, 2, 2, 3, 3, 4, 6};
    m_kostky.add(kostky);
    m_hra.fazeHazeni(true);
    const std::string sMistrem = vystup();

    m_vystup.clear();
    GameEngine vlastni;
    vlastni.inicializace(1000, 350);
    m_kostky.add(kostky);
    vlastni.fazeHazeni(true);
    EXPECT_EQ(sMistrem, vystup());
    EXPECT_EQ(udalosti(sMistrem),
              spoj({kHodPocitace, kHraDoPlnych, kCls, kHodBezKombinace, kCls, kKonecKola}));
}

// For matches of two strategies the human's seat can be played by one, without reading a key.
TEST_F(MistrHryTest, AStrategyInTheHumansSeatPlaysItsTurnWithoutTheKeyboard)
{
    StrategieMistra prvni(mistrDoTisice());
    m_hra.nastavStrategiiHrace(&prvni);
    m_hra.vratHrace()->pripisSkore(650);
    m_kostky.add({2, 2, 2, 1, 5, 3});
    m_hra.play(false);
    EXPECT_EQ(m_hra.vratHrace()->get_stavSkore(), 1000);
    EXPECT_EQ(m_hra.vratPocitac()->get_stavSkore(), 0);
    const std::string text = vystup();
    EXPECT_EQ(text.find("Vyber:"), std::string::npos);
    EXPECT_NE(text.find("***Gratulujeme k vasi vyhre!***"), std::string::npos);
}

} // namespace

// House rules in the engine.

namespace {

PravidlaHry posledniKolo()
{
    PravidlaHry pravidla;
    pravidla.posledniKolo = true;
    return pravidla;
}

} // namespace

// With a last round the human who reaches the end score first leaves the computer one more turn;
// it needs more than the lead, is told so, throws on past the minimum until it has it, and wins.
TEST_F(GameEngineTest, ALastRoundGivesTheOtherSideOneTurnThatMustBringMore)
{
    m_hra.nastavPravidla(posledniKolo());
    m_hra.vratHrace()->pripisSkore(9650);
    m_hra.vratPocitac()->pripisSkore(9650);
    // The human banks 350 (10 000); the computer's three threes (300) are short of the 400 it
    // needs, its one and five then bring 450.
    m_kostky.add({2, 3, 3, 3, 4, 5, 2, 3, 3, 3, 4, 6, 1, 5, 2});
    klavesy("0\n2\n");
    m_hra.play(false);

    const std::string text = vystup();
    EXPECT_NE(text.find("-=Posledni kolo hry!=-"), std::string::npos);
    EXPECT_NE(text.find("  Pocitac na vyhru potrebuje aspon 400 bodu v tomto kole."), std::string::npos);
    EXPECT_EQ(pocetVyskytu(text, "Hraje pocitac"), 2u);
    EXPECT_NE(
        text.find("    \t\t\t\tKonecne skore hrace: 10000\n    \t\t\t     Konecne skore pocitace: 10100\n"),
        std::string::npos);
    EXPECT_NE(text.find("Vyhral pocitac"), std::string::npos);
    EXPECT_FALSE(m_hra.vyhralHrac());
}

// The computer may move first, and "Hra do plnych!" may bank where the rules allow it: the
// human is asked, and 2 banks the turn.
TEST_F(GameEngineTest, TheComputerMayStartAndTheHumanMayBankAfterHraDoPlnych)
{
    PravidlaHry pravidla;
    pravidla.zacina = Zacina::pocitac;
    pravidla.plneVolitelne = true;
    m_hra.nastavPravidla(pravidla);
    m_hra.vratHrace()->pripisSkore(8500);
    // The computer: four ones and two dice free, 2000 in the upper band: it banks (2000).
    // The human: a straight, 2000, and banks it instead of throwing six again.
    m_kostky.add({1, 1, 1, 1, 2, 3, 1, 2, 3, 4, 5, 6});
    klavesy("2\n");
    m_hra.play(false);

    const std::vector<std::string> poradi = udalosti(vystup());
    ASSERT_FALSE(poradi.empty());
    EXPECT_EQ(poradi.front(), "Hraje pocitac");
    const auto plne = std::find(poradi.begin(), poradi.end(), "-=Obsazeny vsechny kostky. Hra do plnych!=-");
    ASSERT_NE(plne, poradi.end());
    EXPECT_NE(std::find(plne, poradi.end(), "Volba:"), poradi.end());
    EXPECT_EQ(m_hra.vratHrace()->get_stavSkore(), 10500);
    EXPECT_EQ(m_hra.vratPocitac()->get_stavSkore(), 2000);
    EXPECT_TRUE(m_hra.vyhralHrac());
}

// A side with no points needs the entry to bank, and the notice names it.
TEST_F(GameEngineTest, TheFirstBankNeedsTheEntryAndTheNoticeNamesIt)
{
    PravidlaHry pravidla;
    pravidla.vstup = 500;
    m_hra.nastavPravidla(pravidla);
    // 350 is short of 500: refused; both combinations set aside, the last two dice lose the turn.
    m_kostky.add({2, 3, 3, 3, 4, 5, 6, 4});
    klavesy("0\n1\n2\n0\n");
    m_hra.fazeHazeni(false);

    EXPECT_NE(vystup().find("\t|\t\tNelze ukoncit kolo. Nebylo dosazeno minima 500 bodu.\t\t|\n"),
              std::string::npos);
    EXPECT_EQ(m_hra.vratHrace()->get_stavSkore(), 0);
}
