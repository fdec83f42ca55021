#include "model/ModelTahu.h"
#include "model/OptimumTahu.h"
#include "model/VysledkyHodu.h"
#include "pravidla/Statistika.h"
#include "pravidla/TarvinoAnalyzer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

const VysledkyHodu& vysledky()
{
    return VysledkyHodu::vratSdilene();
}

double soucet(const sRozdeleniTahu& rozdeleni)
{
    double s = rozdeleni.ztraceno;
    for (double p : rozdeleni.pravdepodobnosti) {
        s += p;
    }
    return s;
}

// A combination of `body` points on one die, as the analyser lists it.
sKombinace jednaKostka(std::int32_t body, std::int32_t hodnota)
{
    sKombinace kombinace{body, KostkyKombinace()};
    kombinace.kostkyKombinace.push_back({hodnota, 5});
    return kombinace;
}

sPravidlaTahu pravidla(std::int32_t kostek, std::int32_t minimum)
{
    sPravidlaTahu p;
    p.pocetKostek = kostek;
    p.minimum = minimum;
    return p;
}

TEST(VysledkyHoduTest, MultisetsWeighEveryOrderedThrowOnce)
{
    const std::size_t multimnoziny[] = {1, 6, 21, 56, 126, 252, 462};
    for (std::int32_t n = 0; n <= 6; ++n) {
        SCOPED_TRACE(std::to_string(n) + " free dice");
        const std::vector<sVysledekHodu>& seznam = vysledky().vratVysledky(n);
        EXPECT_EQ(seznam.size(), multimnoziny[n]);
        std::uint64_t vah = 0;
        for (const sVysledekHodu& v : seznam) {
            vah += v.vaha;
            int nul = 0;
            for (std::size_t i = 0; i < v.hod.size(); ++i) {
                nul += v.hod[i].hodnota == 0 ? 1 : 0;
                if (i > 0) {
                    EXPECT_LE(v.hod[i - 1].hodnota, v.hod[i].hodnota);
                }
            }
            EXPECT_EQ(nul, 6 - n);
        }
        EXPECT_EQ(vah, VysledkyHodu::vratPocetHodu(n));
    }
}

TEST(VysledkyHoduTest, WeightedTotalsAreTheGamesOwnEnumeration)
{
    // The game's enumeration runs over every ordered throw; the multisets with their weights
    // must give the same count for every point total.
    for (std::int32_t n = 1; n <= 5; ++n) {
        SCOPED_TRACE(std::to_string(n) + " free dice");
        Statistika statistika;
        statistika.generujkombinaceZnovu(n);
        std::map<std::uint32_t, std::uint32_t> hra;
        for (const bodyCetnost& z : statistika.vratBodyCetnost()) {
            hra[z.body] = z.cetnost;
        }
        std::map<std::uint32_t, std::uint32_t> model;
        for (const sVysledekHodu& v : vysledky().vratVysledky(n)) {
            if (v.bodyVsech > 0) {
                model[static_cast<std::uint32_t>(v.bodyVsech)] += v.vaha;
            }
        }
        EXPECT_EQ(model, hra);
    }
}

TEST(VysledkyHoduTest, ChoicesWithTheSamePointsAndDiceCountOnce)
{
    // 1 1 5 5 2 3: combinations 100, 100, 50, 50; 15 subsets but only 8 distinct choices.
    for (const sVysledekHodu& v : vysledky().vratVysledky(6)) {
        const std::array<std::int32_t, 6> hodnoty = {1, 1, 2, 3, 5, 5};
        bool tenHod = true;
        for (std::size_t i = 0; i < 6; ++i) {
            tenHod = tenHod && v.hod[i].hodnota == hodnoty[i];
        }
        if (!tenHod) {
            continue;
        }
        EXPECT_EQ(v.vaha, 180u);
        EXPECT_FALSE(v.doPlnych);
        std::vector<std::pair<std::int32_t, std::int32_t>> volby;
        for (const sVolba& volba : v.volby) {
            volby.emplace_back(volba.body, volba.kostek);
        }
        const std::vector<std::pair<std::int32_t, std::int32_t>> ocekavane = {
            {100, 1}, {200, 2}, {50, 1}, {150, 2}, {250, 3}, {100, 2}, {200, 3}, {300, 4}};
        EXPECT_EQ(volby, ocekavane);
        return;
    }
    FAIL() << "1 1 2 3 5 5 not among the outcomes of six dice";
}

// Two dice, minimum 50. From any turn points the best play banks at the first chance (going
// on with one die is worth a sixth of the turn plus about 28), so the value V(t) of two free
// dice with t turn points is (V(t + 200) + V(t + 100) + 2 V(t + 150) + 8 (t + 100) + 8 (t + 50)) / 36:
// 1 1, 5 5 and 1 5 throw both dice again, a lone one or five banks. V(t) = t / 2 + 46.875
// solves it. A turn banks nothing with 16/36 against 16/36 for banking: half the time.
TEST(OptimumTahuTest, TwoDiceAndAMinimumOfFiftyBankAtOnce)
{
    const sPravidlaTahu p = pravidla(2, 50);
    const OptimumTahu optimum(vysledky(), p);
    EXPECT_NEAR(optimum.vratHodnotu(0, 2), 46.875, 1e-9);
    EXPECT_NEAR(optimum.vratHodnotu(500, 2), 296.875, 1e-9);
    EXPECT_NEAR(optimum.vratHodnotu(100, 1), (146.875 + 121.875) / 6.0, 1e-9);
    for (const sRozdeleniTahu& r : {vratRozdeleniTahu(vysledky(), p, optimum.vratRozhodovani()),
                                    vratRozdeleniTahu(vysledky(), p, vratRozhodovaniNaivni(p))}) {
        EXPECT_NEAR(r.vratPrumer(), 46.875, 1e-9);
        EXPECT_NEAR(r.vratNic(), 0.5, 1e-12);
        EXPECT_NEAR(soucet(r), 1.0, 1e-12);
        EXPECT_LT(r.ztraceno, 1e-12);
    }
}

// Two dice, minimum 100. From 50 turn points on every throw with a combination may bank, and
// V(t) = t / 2 + 46.875 as above. From the start a lone five (8/36) must be set aside:
// V(50, one die) = (V(150) + V(100)) / 6 = 218.75 / 6; a lone one (8/36) banks 100; the four
// "Hra do plnych!" throws reach V(200), V(100) and twice V(150). The value is 9475 / 216.
// Nothing is banked after a throw without a combination (16/36), after a lone five whose die
// then fails (8/36 * 4/6) or whose later turn fails (8/36 * 2/6 * 1/2), and after "Hra do
// plnych!" half the time (4/36 * 1/2): 37/54 in all.
TEST(OptimumTahuTest, TwoDiceAndAMinimumOfOneHundredByHand)
{
    const sPravidlaTahu p = pravidla(2, 100);
    const OptimumTahu optimum(vysledky(), p);
    EXPECT_NEAR(optimum.vratHodnotu(0, 2), 9475.0 / 216.0, 1e-9);
    const sRozdeleniTahu r = vratRozdeleniTahu(vysledky(), p, optimum.vratRozhodovani());
    EXPECT_NEAR(r.vratPrumer(), 9475.0 / 216.0, 1e-9);
    EXPECT_NEAR(r.vratNic(), 37.0 / 54.0, 1e-12);
    EXPECT_NEAR(soucet(r), 1.0, 1e-12);

    // The same figures for a throw as the engine lists it: a lone five cannot bank yet.
    const sHodnoceniHodu petka = optimum.vyhodnotHod(0, 2, {jednaKostka(50, 5)});
    EXPECT_FALSE(petka.lzeZapsat);
    EXPECT_FALSE(petka.zapsat);
    EXPECT_NEAR(petka.hodnota, 218.75 / 6.0, 1e-9);
    const sHodnoceniHodu hodnoceni = optimum.vyhodnotHod(0, 2, {jednaKostka(100, 1)});
    EXPECT_TRUE(hodnoceni.lzeZapsat);
    EXPECT_TRUE(hodnoceni.zapsat);
    EXPECT_DOUBLE_EQ(hodnoceni.hodnotaZapisu, 100.0);
    EXPECT_NEAR(hodnoceni.hodnotaVolby, (146.875 + 121.875) / 6.0, 1e-9);
}

// With one die every combination uses the whole set: the die is thrown again and again
// until it fails, so a turn never banks.
TEST(OptimumTahuTest, OneDieNeverBanks)
{
    const sPravidlaTahu p = pravidla(1, 350);
    const OptimumTahu optimum(vysledky(), p);
    EXPECT_NEAR(optimum.vratHodnotu(0, 1), 0.0, 1e-12);
    const sRozdeleniTahu r = vratRozdeleniTahu(vysledky(), p, optimum.vratRozhodovani());
    EXPECT_EQ(r.pravdepodobnosti.size(), 1u);
    EXPECT_NEAR(r.vratNic(), 1.0, 1e-12);
    EXPECT_LT(r.ztraceno, 1e-12);
}

// Values of banked totals in place of points: worth 1 from 100 points on, 0 below, with two
// dice and a minimum of 50. From 100 turn points any bank is worth 1, so V = 1/2 there (the
// chance to bank at all); a lone five now goes on with one die, worth (1/2 + 1/2) / 6 rather
// than 0 for banking it. From the start: 4 * 1/2 + 8 * 1 + 8 * 1/6 over 36 = 17/54.
TEST(OptimumTahuTest, AValueOfEachBankedTotalChangesTheChoice)
{
    const sPravidlaTahu p = pravidla(2, 50);
    const OptimumTahu optimum(vysledky(), p, {0.0, 0.0, 1.0}, 0.0);
    EXPECT_NEAR(optimum.vratHodnotu(0, 2), 17.0 / 54.0, 1e-12);
    EXPECT_NEAR(optimum.vratHodnotu(100, 2), 0.5, 1e-12);
    const sHodnoceniHodu petka = optimum.vyhodnotHod(0, 2, {jednaKostka(50, 5)});
    EXPECT_TRUE(petka.lzeZapsat);
    EXPECT_FALSE(petka.zapsat);
    EXPECT_NEAR(petka.hodnotaVolby, 1.0 / 6.0, 1e-12);
}

class SilaHracuTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const sPravidlaTahu p;
        s_optimum = new OptimumTahu(vysledky(), p);
        s_pocitac = new sRozdeleniTahu(vratRozdeleniTahu(vysledky(), p, vratRozhodovaniPocitace()));
        s_nejlepsi = new sRozdeleniTahu(vratRozdeleniTahu(vysledky(), p, s_optimum->vratRozhodovani()));
        s_naivni = new sRozdeleniTahu(vratRozdeleniTahu(vysledky(), p, vratRozhodovaniNaivni(p)));
    }
    static void TearDownTestSuite()
    {
        delete s_optimum;
        delete s_pocitac;
        delete s_nejlepsi;
        delete s_naivni;
    }

    static OptimumTahu* s_optimum;
    static sRozdeleniTahu* s_pocitac;
    static sRozdeleniTahu* s_nejlepsi;
    static sRozdeleniTahu* s_naivni;
};

OptimumTahu* SilaHracuTest::s_optimum = nullptr;
sRozdeleniTahu* SilaHracuTest::s_pocitac = nullptr;
sRozdeleniTahu* SilaHracuTest::s_nejlepsi = nullptr;
sRozdeleniTahu* SilaHracuTest::s_naivni = nullptr;

TEST_F(SilaHracuTest, EveryDistributionSumsToOneAndBanksFromTheMinimum)
{
    const std::pair<const char*, const sRozdeleniTahu*> hraci[] = {
        {"pocitac", s_pocitac}, {"optimum", s_nejlepsi}, {"naivni", s_naivni}};
    for (const auto& [nazev, r] : hraci) {
        SCOPED_TRACE(nazev);
        EXPECT_NEAR(soucet(*r), 1.0, 1e-12);
        // The turn cap of 20000 lies far beyond every total with a visible chance.
        EXPECT_LT(r->ztraceno, 1e-12);
        for (std::size_t k = 1; k < 7; ++k) {
            EXPECT_EQ(r->pravdepodobnosti[k], 0.0) << k * 50 << " points banked";
        }
        EXPECT_GT(r->pravdepodobnosti[7], 0.0);
    }
}

TEST_F(SilaHracuTest, TheOptimumBanksMostAndItsValueIsItsMean)
{
    EXPECT_NEAR(s_optimum->vratHodnotu(0, 6), s_nejlepsi->vratPrumer(), 1e-9);
    EXPECT_GT(s_nejlepsi->vratPrumer(), s_pocitac->vratPrumer());
    EXPECT_GT(s_nejlepsi->vratPrumer(), s_naivni->vratPrumer());
}

// The computer's turns throw by throw, as its turn plays them: every ordered throw of the
// free dice in position order, the dice set aside reading 0, the snapshot sorted by the
// engine's stable bubble sort, the decision's dice set aside by their positions. States are
// (turn points, set-aside positions); turns beyond the cap are cut off as the model cuts them.
class PocitacHrubouSilou {
public:
    explicit PocitacHrubouSilou(std::int32_t strop)
        : m_strop(strop),
          m_stavy(static_cast<std::size_t>(strop / 50) + 1)
    {
        m_stavy[0][0] = 1.0;
        m_vysledek.pravdepodobnosti.assign(m_stavy.size() + 80, 0.0);
    }

    sRozdeleniTahu spocitej()
    {
        for (std::size_t t = 0; t < m_stavy.size(); ++t) {
            for (unsigned maska = 0; maska < 64; ++maska) {
                if (m_stavy[t][maska] > 0.0) {
                    hazej(static_cast<std::int32_t>(t) * 50, maska, m_stavy[t][maska]);
                }
            }
        }
        return m_vysledek;
    }

private:
    void hazej(std::int32_t skore, unsigned maska, double sance)
    {
        std::vector<std::size_t> volne;
        for (std::size_t i = 0; i < 6; ++i) {
            if (((maska >> i) & 1u) == 0) {
                volne.push_back(i);
            }
        }
        std::uint32_t hodu = 1;
        for (std::size_t i = 0; i < volne.size(); ++i) {
            hodu *= 6;
        }
        for (std::uint32_t kod = 0; kod < hodu; ++kod) {
            std::array<sKostkaPoradi, 6> hod{};
            for (std::size_t i = 0; i < 6; ++i) {
                hod[i] = {0, static_cast<std::int32_t>(i)};
            }
            std::uint32_t zbytek = kod;
            for (std::size_t i : volne) {
                hod[i].hodnota = static_cast<std::int32_t>(zbytek % 6 + 1);
                zbytek /= 6;
            }
            for (int pruchod = 0; pruchod < 6; ++pruchod) {
                for (std::size_t j = 0; j < 5; ++j) {
                    if (hod[j].hodnota > hod[j + 1].hodnota) {
                        std::swap(hod[j], hod[j + 1]);
                    }
                }
            }
            m_analyzer.analyzujKombinace(hod.data());
            provedRozhodnuti(skore, maska, hod, sance / hodu);
        }
    }

    void provedRozhodnuti(std::int32_t skore, unsigned maska, const std::array<sKostkaPoradi, 6>& hod,
                          double p)
    {
        const std::vector<sKombinace> kombinace = m_analyzer.vratNalezeneKombinace();
        const coHrat r = rozhodni(skore, hod, kombinace);
        std::int32_t vsech = 0;
        for (const sKombinace& k : kombinace) {
            vsech += k.body;
        }
        if (r.indexKomb == -1) {
            zapis(0, p);
        } else if (r.indexKomb == 1000 && r.hratDal) {
            pridej(skore + vsech, 0, p);
        } else if (r.indexKomb == 1000) {
            zapis(skore + vsech, p);
        } else {
            const sKombinace& vybrana = kombinace[static_cast<std::size_t>(r.indexKomb)];
            unsigned nova = maska;
            for (const sKostkaPoradi& k : vybrana.kostkyKombinace) {
                nova |= 1u << k.poradi;
            }
            if (r.hratDal) {
                pridej(skore + vybrana.body, nova, p);
            } else {
                zapis(skore + vybrana.body, p);
            }
        }
    }

    // The decision reads only the values of the sorted throw and the turn points: each is asked once.
    coHrat rozhodni(std::int32_t skore, const std::array<sKostkaPoradi, 6>& hod,
                    const std::vector<sKombinace>& kombinace)
    {
        std::int64_t klic = skore;
        int odlozene = 0;
        for (const sKostkaPoradi& k : hod) {
            klic = klic * 7 + k.hodnota;
            odlozene += k.hodnota == 0 ? 1 : 0;
        }
        auto it = m_rozhodnuti.find(klic);
        if (it == m_rozhodnuti.end()) {
            it = m_rozhodnuti.emplace(klic, m_statistika.vyberPostup(kombinace, odlozene, skore)).first;
        }
        return it->second;
    }

    void pridej(std::int32_t skore, unsigned maska, double p)
    {
        if (skore > m_strop) {
            m_vysledek.ztraceno += p;
        } else {
            m_stavy[static_cast<std::size_t>(skore / 50)][maska] += p;
        }
    }

    void zapis(std::int32_t body, double p)
    {
        m_vysledek.pravdepodobnosti[static_cast<std::size_t>(body / 50)] += p;
    }

    std::int32_t m_strop;
    std::vector<std::array<double, 64>> m_stavy;
    sRozdeleniTahu m_vysledek;
    TarvinoAnalyzer m_analyzer;
    Statistika m_statistika;
    std::unordered_map<std::int64_t, coHrat> m_rozhodnuti;
};

TEST(PocitacTest, TheModelIsTheComputerThrowByThrow)
{
    // A cap of 1500 keeps the brute force short and still runs through every band of the
    // strategy, the upper one from 1000 included.
    sPravidlaTahu p;
    p.stropKola = 1500;
    const sRozdeleniTahu model = vratRozdeleniTahu(vysledky(), p, vratRozhodovaniPocitace());
    const sRozdeleniTahu hrubou = PocitacHrubouSilou(p.stropKola).spocitej();
    EXPECT_NEAR(model.ztraceno, hrubou.ztraceno, 1e-12);
    EXPECT_GT(model.ztraceno, 0.0);
    for (std::size_t k = 0; k < hrubou.pravdepodobnosti.size(); ++k) {
        const double m = k < model.pravdepodobnosti.size() ? model.pravdepodobnosti[k] : 0.0;
        EXPECT_NEAR(m, hrubou.pravdepodobnosti[k], 1e-12) << k * 50 << " points banked";
    }
    EXPECT_LE(model.pravdepodobnosti.size(), hrubou.pravdepodobnosti.size());
}

} // namespace
