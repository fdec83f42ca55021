#include "pravidla/PravidlaHry.h"
#include "ModelPravidel.h"
#include "model/ModelTahu.h"
#include "model/OptimumTahu.h"
#include "model/VysledkyHodu.h"
#include "pravidla/Statistika.h"
#include "pravidla/TarvinoAnalyzer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// House rules and the model's view of the same.
struct sSada {
    const char* nazev;
    PravidlaHry hra;
};

PravidlaHry pravidla(int minimum, int postupka, int triPary, bool volitelne = false)
{
    PravidlaHry p;
    p.minimum = minimum;
    p.vstup = minimum;
    p.postupka = postupka;
    p.triPary = triPary;
    p.plneVolitelne = volitelne;
    return p;
}

const sSada kSady[] = {
    {"the game's own", PravidlaHry{}},
    {"no straight, no three pairs", pravidla(350, 0, 0)},
    {"straight and pairs 1500, minimum 300", pravidla(300, 1500, 1500)},
    {"a rich straight, poor pairs, minimum 50", pravidla(50, 5000, 50)},
    {"minimum 1000, the re-throw optional", pravidla(1000, 2000, 500, true)},
};

model::sPravidla vratModel(const PravidlaHry& p)
{
    return {p.minimum, p.postupka, p.triPary, p.plneVolitelne};
}

std::vector<model::Kombinace> seradit(std::vector<model::Kombinace> seznam)
{
    std::sort(seznam.begin(), seznam.end());
    return seznam;
}

} // namespace

// Every outcome of 1 to 6 dice, scored by the analyser under each rule set, is what the rules
// say: the same combinations with the same points and dice, the same chance and the same
// "Hra do plnych!".
TEST(PravidlaHryTest, TheAnalyserAndTheOutcomesScoreEveryThrowAsTheRulesSay)
{
    for (const sSada& sada : kSady) {
        SCOPED_TRACE(sada.nazev);
        const VysledkyHodu& vysledky = VysledkyHodu::vratSdilene(sada.hra);
        for (int n = 1; n <= 6; ++n) {
            const std::vector<model::sVysledek> ocekavane = model::vysledky(n, vratModel(sada.hra));
            const std::vector<sVysledekHodu>& skutecne = vysledky.vratVysledky(n);
            ASSERT_EQ(skutecne.size(), ocekavane.size());
            for (const model::sVysledek& v : ocekavane) {
                // The analyser on the sorted throw, the dice not in play first.
                std::array<sKostkaPoradi, kPocetKostek> hod{};
                int i = 6 - n;
                for (int f = 1; f <= 6; ++f) {
                    for (int k = 0; k < v.pocty[static_cast<std::size_t>(f)]; ++k, ++i) {
                        hod[static_cast<std::size_t>(i)] = {f, i};
                    }
                }
                TarvinoAnalyzer analyzer(sada.hra);
                analyzer.analyzujKombinace(hod.data());
                std::vector<model::Kombinace> seznam;
                for (const sKombinace& k : analyzer.vratNalezeneKombinace()) {
                    seznam.push_back({k.body, static_cast<int>(k.kostkyKombinace.size())});
                }
                std::string text;
                for (const sKostkaPoradi& k : hod) {
                    text += std::to_string(k.hodnota);
                }
                EXPECT_EQ(seradit(seznam), seradit(v.kombinace)) << text;
                EXPECT_EQ(analyzer.vratSoucetBodu(), v.bodyVsech) << text;
                const auto stejny =
                    std::find_if(skutecne.begin(), skutecne.end(), [&hod](const sVysledekHodu& s) {
                        return std::equal(hod.begin(), hod.end(), s.hod.begin(),
                                          [](const sKostkaPoradi& a, const sKostkaPoradi& b) {
                                              return a.hodnota == b.hodnota;
                                          });
                    });
                ASSERT_NE(stejny, skutecne.end()) << text;
                EXPECT_DOUBLE_EQ(stejny->vaha / std::pow(6.0, n), v.p) << text;
                EXPECT_EQ(stejny->doPlnych, !v.kombinace.empty() && v.kostekVsech == n) << text;
            }
        }
    }
}

// The single turn played best for its points, under each rule set, is the model's turn in
// every state up to the cap, the cap's own convention included.
TEST(PravidlaHryTest, TheSingleTurnOptimumIsTheModelsInEveryState)
{
    constexpr int kStrop = 3000;
    for (const sSada& sada : kSady) {
        SCOPED_TRACE(sada.nazev);
        sPravidlaTahu tah = vratPravidlaTahu(sada.hra);
        tah.stropKola = kStrop;
        const OptimumTahu optimum(VysledkyHodu::vratSdilene(sada.hra), tah);
        const model::Optimum ocekavane(vratModel(sada.hra), kStrop);
        for (int t = 0; t <= kStrop; t += 50) {
            for (int n = 1; n <= 6; ++n) {
                EXPECT_NEAR(optimum.vratHodnotu(t, n), ocekavane.hodnota(t, n),
                            1e-9 * ocekavane.hodnota(t, n))
                    << t << " points, " << n << " dice";
            }
        }
    }
}

// The naive player's turn under house rules, by the model: it takes everything and banks as
// soon as the minimum allows (after "Hra do plnych!" too, where that is allowed).
TEST(PravidlaHryTest, TheNaivePlayersTurnIsTheModelsUnderEveryRuleSet)
{
    for (const sSada& sada : kSady) {
        SCOPED_TRACE(sada.nazev);
        const model::sPravidla m = vratModel(sada.hra);
        std::array<std::vector<model::sVysledek>, 7> vysledky;
        for (int n = 1; n <= 6; ++n) {
            vysledky[static_cast<std::size_t>(n)] = model::vysledky(n, m);
        }
        // With enough points and six dice to throw again, the bank is linear in the points held:
        // E(t) = A t + B, A and B from one throw of six.
        double bezPlnych = 0.0;
        double plnych = 0.0;
        double bodyBezPlnych = 0.0;
        double bodyPlnych = 0.0;
        for (const model::sVysledek& v : vysledky[6]) {
            if (v.kombinace.empty()) {
                continue;
            }
            if (v.kostekVsech == 6) {
                plnych += v.p;
                bodyPlnych += v.p * v.bodyVsech;
            } else {
                bezPlnych += v.p;
                bodyBezPlnych += v.p * v.bodyVsech;
            }
        }
        const double a = bezPlnych / (1.0 - plnych);
        const double b = (bodyBezPlnych + a * bodyPlnych) / (1.0 - plnych);
        const auto prumerNad = [a, b](int t) { return a * t + b; };
        // The mean banked from (t, n) below the minimum, by recursion on rising points.
        std::vector<double> pamet(static_cast<std::size_t>((m.minimum / 50 + 2) * 7), -1.0);
        const std::function<double(int, int)> prumer = [&](int t, int n) -> double {
            double& ulozeno = pamet[static_cast<std::size_t>((t / 50) * 7 + n)];
            if (ulozeno >= 0.0) {
                return ulozeno;
            }
            double soucet = 0.0;
            for (const model::sVysledek& v : vysledky[static_cast<std::size_t>(n)]) {
                const int celkem = t + v.bodyVsech;
                if (v.kombinace.empty()) {
                    continue;
                }
                if (celkem >= m.minimum && (v.kostekVsech < n || m.plneVolitelne)) {
                    soucet += v.p * celkem;
                } else if (celkem >= m.minimum) {
                    // Forced to throw again with enough: it banks at the next scoring throw.
                    soucet += v.p * prumerNad(celkem);
                } else {
                    soucet += v.p * prumer(celkem, v.kostekVsech == n ? 6 : n - v.kostekVsech);
                }
            }
            return ulozeno = soucet;
        };
        const sRozdeleniTahu rozdeleni =
            vratRozdeleniTahu(VysledkyHodu::vratSdilene(sada.hra), vratPravidlaTahu(sada.hra),
                              vratRozhodovaniNaivni(vratPravidlaTahu(sada.hra)));
        // Turns cut off at the distribution's cap (chains of rich straights) bank some 25 000 each.
        EXPECT_LT(rozdeleni.ztraceno, 1e-7);
        EXPECT_NEAR(rozdeleni.vratPrumer(), prumer(0, 6), 1e-9 + 30000.0 * rozdeleni.ztraceno);
    }
}

// The text form reads back as the same rules, and the key names every rule the best play depends
// on: two rule sets that play differently never share a key, who starts never changes it.
TEST(PravidlaHryTest, TheTextFormReadsBackAndTheKeyTellsEverySolveApart)
{
    const PravidlaHry vychozi;
    EXPECT_TRUE(vychozi.jsouVychozi());
    EXPECT_EQ(vychozi.vratText(), "cil=10000 minimum=350 vstup=350 postupka=2000 tri-pary=500 plne=povinne "
                                  "posledni-kolo=ne zacina=hrac");
    EXPECT_EQ(vychozi.vratKlic(), "c10000-m350-v350-s2000-p500-povinne-bez");
    PravidlaHry jine = pravidla(300, 0, 1500, true);
    jine.cil = 5000;
    jine.vstup = 1000;
    jine.posledniKolo = true;
    jine.zacina = Zacina::los;
    for (const PravidlaHry& p : {vychozi, jine}) {
        const std::optional<PravidlaHry> precteno = PravidlaHry::prectiText(p.vratText());
        ASSERT_TRUE(precteno.has_value()) << p.vratText();
        EXPECT_EQ(*precteno, p);
    }
    EXPECT_EQ(jine.vratKlic(), "c5000-m300-v1000-s0-p1500-volitelne-posledni");
    // The one word of a journal's header, read back.
    EXPECT_EQ(vychozi.vratSlovo(), "vychozi");
    EXPECT_EQ(jine.vratSlovo(), "c5000-m300-v1000-s0-p1500-volitelne-posledni-los");
    for (const PravidlaHry& p : {vychozi, jine}) {
        const std::optional<PravidlaHry> precteno = PravidlaHry::prectiSlovo(p.vratSlovo());
        ASSERT_TRUE(precteno.has_value()) << p.vratSlovo();
        EXPECT_EQ(*precteno, p);
    }
    for (const char* slovo : {"", "c5000", "c5000-m300-v1000-s0-p1500-volitelne-posledni",
                              "c5000-m300-v200-s0-p1500-volitelne-posledni-los",
                              "x5000-m300-v1000-s0-p1500-volitelne-posledni-los",
                              "c5000-m300-v1000-s0-p1500-obcas-posledni-los"}) {
        EXPECT_FALSE(PravidlaHry::prectiSlovo(slovo).has_value()) << slovo;
    }
    PravidlaHry pocitacZacina = jine;
    pocitacZacina.zacina = Zacina::pocitac;
    EXPECT_EQ(pocitacZacina.vratKlic(), jine.vratKlic());
    EXPECT_TRUE(pocitacZacina.maVychoziReseni() == jine.maVychoziReseni());
    PravidlaHry jenCil;
    jenCil.cil = 5000;
    EXPECT_TRUE(jenCil.maVychoziReseni());
    EXPECT_FALSE(jine.maVychoziReseni());

    const char* const spatne[] = {
        "",
        "cil=10000",
        "cil=10000 minimum=350 vstup=350 postupka=2000 tri-pary=500 plne=povinne posledni-kolo=ne",
        "cil=10000 minimum=350 vstup=350 postupka=2000 tri-pary=500 plne=povinne posledni-kolo=ne "
        "zacina=hrac cil=50",
        "cil=10000 minimum=350 vstup=300 postupka=2000 tri-pary=500 plne=povinne posledni-kolo=ne "
        "zacina=hrac",
        "cil=25000 minimum=350 vstup=350 postupka=2000 tri-pary=500 plne=povinne posledni-kolo=ne "
        "zacina=hrac",
        "cil=10000 minimum=355 vstup=355 postupka=2000 tri-pary=500 plne=povinne posledni-kolo=ne "
        "zacina=hrac",
        "cil=10000 minimum=350 vstup=350 postupka=2000 tri-pary=500 plne=obcas posledni-kolo=ne zacina=hrac",
        "cil=10000 minimum=350 vstup=350 postupka=2000 tri-pary=500 plne=povinne posledni-kolo=ne zacina=kdo",
        "cil=10000 minimum=350 vstup=350 postupka=2000 tri-pary=x plne=povinne posledni-kolo=ne zacina=hrac",
        "cil=10000 minimum=350 vstup=350 postupka=2000 tri-pary=500 plne=povinne posledni-kolo=ne "
        "barva=modra",
    };
    for (const char* text : spatne) {
        EXPECT_FALSE(PravidlaHry::prectiText(text).has_value()) << text;
    }
}

// The computer's bands stand as far above the minimum in force as the game's own stand above
// 350; with the game's own minimum every decision is the design's. In a last turn it throws on
// until it has what it needs, and then banks at once.
TEST(PravidlaHryTest, TheComputersBandsFollowTheMinimumAndItsLastTurnNeverBanksALoss)
{
    struct sPripad {
        const char* proc;
        std::array<int, 6> hod;
        int skoreKola;
        int minimum;
        bool posledni;
        coHrat ocekavane;
    };
    const sPripad pripady[] = {
        // Minimum 500: 1 1 3 4 6 2 with 300 is below it (throw on with a one), with 400 in the
        // lower band (two ones, T - b = 500 - 100 = 400 is at most 450: a one, the first).
        {"below 500", {1, 1, 3, 4, 6, 2}, 200, 500, false, {true, 0}},
        {"lower band from 500", {1, 5, 2, 3, 3, 6}, 400, 500, false, {true, 0}},
        // 1 2 3 3 6 2 with 900 at minimum 350 is the upper band (one, five dice free: take it);
        // at minimum 700 the same 1000 is the middle band, where one combination beats 80.
        {"upper band of 350", {1, 2, 3, 3, 6, 2}, 900, 350, false, {true, 0}},
        {"middle band of 700", {0, 1, 3, 3, 6, 2}, 900, 700, false, {true, 0}},
        {"upper band of 350, four dice", {0, 1, 3, 3, 6, 2}, 900, 350, false, {false, 1000}},
        // A last turn that needs 2000: with 1900 and a one it has 2000 and banks; with 1800 it
        // throws on with the one, though any other turn would bank far below that.
        {"last turn, enough", {1, 2, 3, 3, 6, 2}, 1900, 2000, true, {false, 0}},
        {"last turn, short", {1, 2, 3, 3, 6, 2}, 1800, 2000, true, {true, 0}},
        {"last turn, two combinations, enough", {1, 5, 3, 3, 6, 2}, 1900, 2000, true, {false, 1000}},
    };
    for (const sPripad& pripad : pripady) {
        SCOPED_TRACE(pripad.proc);
        std::array<sKostkaPoradi, kPocetKostek> hod{};
        for (std::size_t i = 0; i < hod.size(); ++i) {
            hod[i] = {pripad.hod[i], static_cast<std::int32_t>(i)};
        }
        std::sort(hod.begin(), hod.end(),
                  [](const sKostkaPoradi& a, const sKostkaPoradi& b) { return a.hodnota < b.hodnota; });
        TarvinoAnalyzer analyzer;
        analyzer.analyzujKombinace(hod.data());
        const int odlozenych = static_cast<int>(std::count(pripad.hod.begin(), pripad.hod.end(), 0));
        Statistika statistika;
        statistika.nastavMinimumKola(pripad.minimum, pripad.posledni);
        const coHrat tah =
            statistika.vyberPostup(analyzer.vratNalezeneKombinace(), odlozenych, pripad.skoreKola);
        EXPECT_EQ(tah.hratDal, pripad.ocekavane.hratDal);
        EXPECT_EQ(tah.indexKomb, pripad.ocekavane.indexKomb);
    }
}
