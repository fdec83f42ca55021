#include "model/Radce.h"
#include "hra/GUI.h"
#include "hra/GameEngine.h"
#include "model/Mistr.h"
#include "model/OptimumTahu.h"
#include "model/RozborHry.h"
#include "model/VysledkyHodu.h"
#include "pravidla/Statistika.h"

#include "ScreenTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const OptimumTahu& optimum()
{
    return Radce::vratSdileneOptimum();
}

double hodnota(std::int32_t skoreKola, std::int32_t volnych)
{
    return optimum().vratHodnotu(skoreKola, volnych);
}

// A figure of the coach: one decimal in seven columns.
std::string body(double cislo)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << std::setw(7) << cislo;
    return text.str();
}

// The coach's panel from the tails of its three rows, as it stands below the list.
std::string panel(const std::string& nejlepsi, const std::string& zapsat, const std::string& pocitac)
{
    return kPrazdny + "\t|\t\t\t\t-=Napoveda=-\t\t\t\t\t|\n" + "\t|  Nejlepsi hra: " + nejlepsi +
           "\n\t|  Zapsat ted:   " + zapsat + "\n\t|  Pocitac by:   " + pocitac + "\n" +
           "\t|  (cisla: ocekavane body kola, kdyz pak hrajete nejlepe)\t\t\t|\n" + kPrazdny;
}

// The human's turns through the engine with the coach on: scripted dice and keys, the
// recording terminal, captured output.
class RadceHryTest : public ::testing::Test {
protected:
    void SetUp() override { m_hra.nastavRadce(&m_radce); }
    void TearDown() override { EXPECT_EQ(m_kostky.left(), 0u) << "scripted faces left unthrown"; }

    ScriptedDice m_kostky;
    RecordingTerminalScope m_terminal;
    CoutCapture m_vystup;
    Radce m_radce;
    GameEngine m_hra;
};

TEST_F(RadceHryTest, EveryDrawingOfAThrowShowsItsAdviceBetweenTheListAndTheSelection)
{
    // 5 5 2 3 4 6: both fives are set aside (100). The other four dice throw 1 2 5 5: the one
    // alone, then 0 below the minimum, then the one and 0 again. The last three dice score nothing.
    m_kostky.add({5, 5, 2, 3, 4, 6, 1, 2, 5, 5, 2, 3, 4});
    CinScript klavesy("1\n2\n0\n0\n1\n0\n");
    m_hra.fazeHazeni(false);
    const std::string text = m_vystup.text();

    // Six dice, 0 points: one five on (50, five dice) against both (100, four dice).
    EXPECT_GE(hodnota(50, 5), hodnota(100, 4));
    const std::string prvni = panel(body(hodnota(50, 5)) + "  odlozit 1), hodit 5 kostkami\t\t\t\t|",
                                    "      -  nelze, kolo by melo jen 100 bodu (minimum 350)\t|",
                                    body(hodnota(50, 5)) + "  odlozit 1), hodit 5 kostkami\t\t\t\t|");
    // Four dice, 100 points, 1) one 2) five 3) five: every set by hand, and all three is best.
    for (const double jina : {hodnota(200, 3), hodnota(150, 3), hodnota(250, 2), hodnota(200, 2)}) {
        EXPECT_GT(hodnota(300, 1), jina);
    }
    const std::string druhy = panel(body(hodnota(300, 1)) + "  odlozit 1), 2) a 3), hodit 1 kostkou\t\t\t|",
                                    "      -  nelze, kolo by melo jen 300 bodu (minimum 350)\t|",
                                    body(hodnota(200, 3)) + "  odlozit 1), hodit 3 kostkami\t\t\t\t|");

    // Drawn three times each: at the throw, after each toggle or notice.
    EXPECT_EQ(pocetVyskytu(text, "\t|\t\t\t\tOdlozene: \t\t\t\t\t|\n" + kRamecek + prvni + kOknoVyberu), 3u);
    EXPECT_EQ(pocetVyskytu(text, "\t|\t\t\t\tOdlozene: 5 5 \t\t\t\t\t|\n" + kRamecek + druhy + kOknoVyberu),
              3u);
    EXPECT_EQ(pocetVyskytu(text, "-=Napoveda=-"), 6u);
    EXPECT_EQ(m_hra.vratHrace()->get_stavSkore(), 0);
}

TEST_F(RadceHryTest, NoAdviceOnThrowsWithoutAChoiceNorOnTheComputersScreens)
{
    // The human: a straight ("Hra do plnych!"), then six dice without a combination. The
    // computer: a single one that it sets aside, then five dice without a combination.
    m_kostky.add({1, 2, 3, 4, 5, 6, 2, 2, 3, 4, 6, 6, 1, 2, 3, 4, 6, 6, 2, 3, 4, 6, 6});
    m_hra.fazeHazeni(false);
    m_hra.fazeHazeni(true);
    const std::string text = m_vystup.text();

    EXPECT_NE(text.find("Hra do plnych!"), std::string::npos);
    EXPECT_NE(text.find("Hraje pocitac"), std::string::npos);
    EXPECT_NE(text.find("Analyza Kombinaci"), std::string::npos);
    EXPECT_EQ(text.find("Napoveda"), std::string::npos);
    EXPECT_EQ(text.find("Nejlepsi hra"), std::string::npos);
}

TEST_F(RadceHryTest, ANewGameKeepsTheCoach)
{
    m_hra.gameReset();
    // A single one: chosen, then 0 below the minimum ends the selection; five dice score nothing.
    m_kostky.add({1, 2, 3, 4, 6, 6, 2, 3, 4, 6, 6});
    CinScript klavesy("1\n0\n");
    m_hra.fazeHazeni(false);
    EXPECT_EQ(pocetVyskytu(m_vystup.text(), "-=Napoveda=-"), 2u);
}

class RadceGuiTest : public ScreenTest {
protected:
    std::string hraj(GUI& obrazovka, const std::vector<sKombinace>& kombinace,
                     const std::vector<int>& odlozene, int docasne, const Hod& pole, const char* klavesy)
    {
        CinScript vstup(klavesy);
        CoutCapture vystup;
        Hod hod = pole;
        obrazovka.zobrazKolo(kombinace, odlozene, docasne, false, hod.data(), &hraci.hrac, &hraci.pocitac);
        return vystup.text();
    }

    DvaHraci hraci{0, 0};
    Radce radce;
};

TEST_F(RadceGuiTest, OneDieLeftLateInTheTurnBanksOnEveryRowAndTheRestOfTheScreenStays)
{
    // 3000 points with one free die after the one: a throw of one die scores with a one (100)
    // or a five (50), each then "Hra do plnych!", and loses otherwise.
    EXPECT_NEAR(hodnota(3100, 1), (hodnota(3200, 6) + hodnota(3150, 6)) / 6.0, 1e-9);
    EXPECT_LT(hodnota(3100, 1), 3100.0);
    Statistika statistika;
    const std::vector<sKombinace> kombinace = {komb(100, {{1, 4}})};
    EXPECT_FALSE(statistika.vyberPostup(kombinace, 4, 3000).hratDal);

    const Hod pole = hodZHodnot({0, 0, 0, 0, 1, 3}, {0, 1, 2, 5, 4, 3});
    const std::string bez = hraj(gui, kombinace, {5, 5, 5, 1}, 3000, pole, "0\n2\n");
    gui.nastavRadce(&radce);
    std::string s = hraj(gui, kombinace, {5, 5, 5, 1}, 3000, pole, "0\n2\n");

    const std::string radek = " 3100.0  ukoncit kolo a zapsat 3100 bodu\t\t\t|";
    const std::string rada = panel(radek, radek, radek);
    const std::size_t kde = s.find(kRamecek + rada + kOknoVyberu);
    ASSERT_NE(kde, std::string::npos) << s;
    EXPECT_EQ(pocetVyskytu(s, rada), 1u);
    s.erase(kde + kRamecek.size(), rada.size());
    EXPECT_EQ(s, bez) << "the coach adds its panel and nothing else";
}

// Every outcome of every number of free dice that leaves a choice, at turn points below, at and
// above the minimum: the coach's best is the best of banking and of every set of combinations,
// weighed here set by set; the computer's row is Statistika's decision.
TEST(RadceTest, TheBestRowIsTheBestOfEveryChoiceAndTheComputersRowIsItsDecision)
{
    Radce radce;
    Statistika statistika;
    std::size_t hodu = 0;
    for (std::int32_t volnych = 1; volnych <= 6; ++volnych) {
        for (const std::int32_t skore : {0, 200, 300, 350, 700, 1500}) {
            for (const sVysledekHodu& vysledek : VysledkyHodu::vratSdilene().vratVysledky(volnych)) {
                if (vysledek.kombinace.empty() || vysledek.doPlnych) {
                    continue;
                }
                ++hodu;
                const std::vector<sKombinace>& kombinace = vysledek.kombinace;
                const sRadaHodu rada = radce.poradit(kombinace, 6 - volnych, skore);
                const std::int32_t zapis = skore + soucetBoduVsech(kombinace);
                const bool lze = zapis >= 350;
                double nejlepsi = lze ? zapis : -1.0;
                const auto hodnotaSady = [&](const std::vector<int>& cisla, std::int32_t& kostek) {
                    std::int32_t bodySady = 0;
                    kostek = 0;
                    for (int cislo : cisla) {
                        bodySady += kombinace[static_cast<std::size_t>(cislo - 1)].body;
                        kostek += static_cast<std::int32_t>(
                            kombinace[static_cast<std::size_t>(cislo - 1)].kostkyKombinace.size());
                    }
                    return hodnota(skore + bodySady, volnych - kostek);
                };
                for (std::uint32_t maska = 1; maska < (1U << kombinace.size()); ++maska) {
                    std::vector<int> cisla;
                    for (std::size_t i = 0; i < kombinace.size(); ++i) {
                        if ((maska >> i) & 1U) {
                            cisla.push_back(static_cast<int>(i) + 1);
                        }
                    }
                    std::int32_t kostek = 0;
                    nejlepsi = std::max(nejlepsi, hodnotaSady(cisla, kostek));
                }
                SCOPED_TRACE(::testing::Message()
                             << volnych << " dice, " << skore << " points, throw " << hodu);
                EXPECT_EQ(rada.bodyZapisu, zapis);
                EXPECT_EQ(rada.lzeZapsat, lze);
                if (lze) {
                    EXPECT_EQ(rada.zapisTed.hodnota, zapis);
                }
                EXPECT_DOUBLE_EQ(rada.optimum.hodnota, nejlepsi);
                if (rada.optimum.zapsat) {
                    EXPECT_TRUE(lze);
                    EXPECT_EQ(rada.optimum.hodnota, zapis);
                } else {
                    std::int32_t kostek = 0;
                    EXPECT_DOUBLE_EQ(hodnotaSady(rada.optimum.odlozit, kostek), nejlepsi);
                    EXPECT_EQ(rada.optimum.kostekDal, volnych - kostek);
                    EXPECT_TRUE(std::is_sorted(rada.optimum.odlozit.begin(), rada.optimum.odlozit.end()));
                }

                const coHrat pocitac = statistika.vyberPostup(kombinace, 6 - volnych, skore);
                EXPECT_EQ(rada.pocitac.zapsat, !pocitac.hratDal);
                if (pocitac.hratDal) {
                    const std::vector<int> cisla = pocitac.indexKomb == kVsechnyKombinace
                                                       ? std::vector<int>{}
                                                       : std::vector<int>{pocitac.indexKomb + 1};
                    if (pocitac.indexKomb != kVsechnyKombinace) {
                        EXPECT_EQ(rada.pocitac.odlozit, cisla);
                    }
                    std::int32_t kostek = 0;
                    EXPECT_DOUBLE_EQ(rada.pocitac.hodnota, hodnotaSady(rada.pocitac.odlozit, kostek));
                } else {
                    EXPECT_EQ(rada.pocitac.hodnota, zapis);
                }
            }
        }
    }
    EXPECT_GT(hodu, 1000u);
}

// The chances to win the game, from the solution of a race to 1000 (the screens do not read
// the end score, the chances do).
const Mistr& mistrDoTisice()
{
    static const Mistr mistr = Mistr::vyres(1000);
    return mistr;
}

// The display column after `radek` with tab stops of 8.
std::size_t sloupecZa(const std::string& radek)
{
    std::size_t sloupec = 0;
    for (char znak : radek) {
        sloupec = znak == '\t' ? (sloupec / 8 + 1) * 8 : sloupec + 1;
    }
    return sloupec;
}

class RadceMistraGuiTest : public RadceGuiTest {
protected:
    void SetUp() override
    {
        radce.nastavMistra(&mistrDoTisice());
        gui.nastavRadce(&radce);
    }
};

// 650 against 900 of 1000: banking 350 now wins the game, which the single-turn optimum,
// blind to the score, would not do; the coach says both and that they differ.
TEST_F(RadceMistraGuiTest, BankingThatWinsTheGameIsAHundredPercentAndTheOptimaDisagree)
{
    hraci.hrac.pripisSkore(650);
    hraci.pocitac.pripisSkore(900);
    const std::vector<sKombinace> kombinace = {komb(200, {{2, 0}, {2, 1}, {2, 2}}), komb(100, {{1, 3}}),
                                               komb(50, {{5, 4}})};
    ASSERT_FALSE(optimum().vyhodnotHod(0, 6, kombinace).zapsat) << "the single-turn optimum throws on";
    const std::string s = hraj(gui, kombinace, {}, 0, hodZHodnot({2, 2, 2, 1, 5, 3}), "0\n2\n");
    const std::string mistr = "\t|  Sance na vyhru ve hre, kdyz od ted oba hrajete nejlepe o vyhru:\t\t|\n"
                              "\t|  Nejlepsi hra:   100.0 %  ukoncit kolo a zapsat 350 bodu\t\t\t|\n"
                              "\t|  Zapsat ted:     100.0 %\t\t\t\t\t\t\t|\n"
                              "\t|  Pozor: o vyhru je lepsi jina hra nez nejlepsi hra kola!\t\t\t|\n";
    EXPECT_NE(s.find("\t|  (cisla: ocekavane body kola, kdyz pak hrajete nejlepe)\t\t\t|\n" + mistr +
                     kPrazdny + kOknoVyberu),
              std::string::npos)
        << s;
    // Every row of the coach closes its box in the frame's last column.
    const std::size_t nadpis = s.find("-=Napoveda=-");
    ASSERT_NE(nadpis, std::string::npos);
    const std::size_t od = s.rfind('\n', nadpis) + 1;
    const std::size_t po = s.find(kOknoVyberu, od);
    for (const std::string& radek : radky(s.substr(od, po - od))) {
        EXPECT_EQ(sloupecZa(radek), 89u) << radek;
    }
}

// 0:0 of 1000, a single one of six dice: setting it aside is the only move of both optima.
TEST_F(RadceMistraGuiTest, TheOnlyMoveIsTheSameForBothAndBankingIsNotYetAllowed)
{
    const std::vector<sKombinace> kombinace = {komb(100, {{1, 0}})};
    const std::string s = hraj(gui, kombinace, {}, 0, hodZHodnot({1, 2, 3, 4, 6, 6}), "1\n0\n");
    std::ostringstream sance;
    sance << std::fixed << std::setprecision(1) << std::setw(7)
          << 100.0 * TahMistra(mistrDoTisice(), 0, 0).vratHodnotu(100, 5);
    const std::string mistr = "\t|  Nejlepsi hra: " + sance.str() +
                              " %  odlozit 1), hodit 5 kostkami\t\t\t|\n" +
                              "\t|  Zapsat ted:         -    nelze\t\t\t\t\t\t|\n" +
                              "\t|  Nejlepsi hra o vyhru je tataz jako nejlepsi hra kola.\t\t\t|\n";
    EXPECT_EQ(pocetVyskytu(s, mistr), 2u) << "drawn at the throw and after the one is chosen";
}

// Every outcome of three and of six free dice that leaves a choice, at a few totals and turn
// points: the chance of the best row is the best of banking and of every set of combinations,
// and the rows agree exactly when both optima make the same move.
TEST(RadceTest, TheChancesToWinAreTheBestOfEveryChoiceOfTheTurnAtTheseTotals)
{
    Radce radce;
    radce.nastavMistra(&mistrDoTisice());
    for (const auto& [hrac, pocitac] : {std::pair<int, int>{0, 0}, {600, 100}, {200, 900}}) {
        const TahMistra tah(mistrDoTisice(), hrac, pocitac);
        for (std::int32_t volnych : {3, 6}) {
            for (const std::int32_t skore : {0, 300, 500}) {
                for (const sVysledekHodu& vysledek : VysledkyHodu::vratSdilene().vratVysledky(volnych)) {
                    if (vysledek.kombinace.empty() || vysledek.doPlnych) {
                        continue;
                    }
                    const std::vector<sKombinace>& kombinace = vysledek.kombinace;
                    const sRadaHodu rada = radce.poradit(kombinace, 6 - volnych, skore, hrac, pocitac);
                    ASSERT_TRUE(rada.mistr.has_value());
                    const std::int32_t zapis = skore + soucetBoduVsech(kombinace);
                    double nejlepsi = zapis >= 350 ? tah.vratHodnotuZapisu(zapis) : -1.0;
                    for (const sVolba& volba : vratVolby(kombinace)) {
                        nejlepsi =
                            std::max(nejlepsi, tah.vratHodnotu(skore + volba.body, volnych - volba.kostek));
                    }
                    EXPECT_EQ(rada.mistr->nejlepsi.hodnota, nejlepsi);
                    const bool stejne =
                        rada.mistr->nejlepsi.zapsat == rada.optimum.zapsat &&
                        (rada.optimum.zapsat || rada.mistr->nejlepsi.odlozit == rada.optimum.odlozit);
                    EXPECT_EQ(rada.mistr->shoda, stejne);
                }
            }
        }
    }
    EXPECT_FALSE(Radce().poradit({komb(100, {{1, 0}})}, 0, 0, 0, 0).mistr.has_value())
        << "no solution, no chances";
}

} // namespace

namespace {

// With an entry above the minimum, a human still at 0 may not bank below the entry: neither the
// optimum nor the computer's row of the coach banks 450 there, as they may once on the board.
TEST(RadceTest, AtATotalOf0TheCoachKeepsToTheEntry)
{
    PravidlaHry pravidla;
    pravidla.minimum = 300;
    pravidla.vstup = 1000;
    Radce radce(pravidla);
    // Three fours and a five on six dice: 450 with four dice set aside.
    const std::vector<sKombinace> kombinace = vratKombinaceHodu({4, 4, 4, 5, 2, 3}, pravidla);
    const sRadaHodu venku = radce.poradit(kombinace, 0, 0, 0, 0);
    EXPECT_FALSE(venku.lzeZapsat);
    EXPECT_FALSE(venku.optimum.zapsat);
    EXPECT_FALSE(venku.pocitac.zapsat);
    const sRadaHodu uvnitr = radce.poradit(kombinace, 0, 0, 2000, 0);
    EXPECT_TRUE(uvnitr.lzeZapsat);
    // A five of two dice at 600 turn points, one die left: 650, which the computer banks once
    // on the board and may not bank at 0.
    const std::vector<sKombinace> petka = vratKombinaceHodu({5, 2}, pravidla);
    EXPECT_TRUE(radce.poradit(petka, 4, 600, 2000, 0).pocitac.zapsat);
    const sRadaHodu zpet = radce.poradit(petka, 4, 600, 0, 2000);
    EXPECT_FALSE(zpet.lzeZapsat);
    EXPECT_FALSE(zpet.pocitac.zapsat);
    EXPECT_FALSE(zpet.optimum.zapsat);
}

} // namespace
