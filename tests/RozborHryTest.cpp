#include "model/RozborHry.h"

#include "MistrSupport.h"
#include "PartieSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace partie;

// Games per ordered pair of players: 3200 games in all; under the sanitizers, which look for
// faults of memory rather than of sums and run some fifty times slower, a tenth of them.
#ifdef TARVINO_SANITIZE_BUILD
constexpr int kHerDvojice = 20;
#else
constexpr int kHerDvojice = 200;
#endif

// The chance at the start, plus the luck of every throw, less every loss, all from the first
// side's point of view, is the result: whatever the players, the throws and the seed.
TEST(RozborHryTest, TheSumsAddUpToTheResultInSelfPlayOfEveryPair)
{
    const RozborHry rozbor(kratkaHra(), optimum());
    for (Hrac4 prvni : kHraci) {
        for (Hrac4 druhy : kHraci) {
            SCOPED_TRACE(std::string(nazev(prvni)) + " - " + nazev(druhy));
            SamoHraPartie samoHra(kratkaHra(), prvni, druhy,
                                  77 + static_cast<std::uint64_t>(prvni) * 4 +
                                      static_cast<std::uint64_t>(druhy));
            double nejhorsi = 0.0;
            for (int i = 0; i < kHerDvojice; ++i) {
                const sOdehranaHra hra = samoHra.odehraj();
                sRozborHry vysledek;
                sChybaPartie chyba;
                ASSERT_TRUE(rozbor.rozeber(hra.partie, vysledek, chyba)) << chyba.duvod;
                ASSERT_GE(vysledek.vitez, 0);
                EXPECT_EQ(vysledek.skore, hra.skore);
                EXPECT_EQ(vysledek.vitez, hra.skore[0] >= 1500 ? 0 : 1);
                nejhorsi = std::max(nejhorsi, std::abs(vysledek.kontrola));
                for (const sRozhodnutiRozboru& r : vysledek.rozhodnuti) {
                    ASSERT_GE(r.vratZtratu(), 0.0);
                    ASSERT_GE(r.vratZtratuBodu(), 0.0);
                }
            }
            EXPECT_LE(nejhorsi, 1e-9);
        }
    }
}

// Best play for the game never loses anything against itself; the other players do.
TEST(RozborHryTest, MistrLosesNothingAgainstItself)
{
    const RozborHry rozbor(kratkaHra(), optimum());
    SamoHraPartie samoHra(kratkaHra(), Hrac4::mistr, Hrac4::mistr, 5);
    SamoHraPartie proti(kratkaHra(), Hrac4::mistr, Hrac4::naivni, 5);
    std::int32_t rozhodnuti = 0;
    double ztratyNaivniho = 0.0;
    const int her = kHerDvojice / 2;
    for (int i = 0; i < her; ++i) {
        sRozborHry vysledek;
        sChybaPartie chyba;
        ASSERT_TRUE(rozbor.rozeber(samoHra.odehraj().partie, vysledek, chyba)) << chyba.duvod;
        for (const sRozhodnutiRozboru& r : vysledek.rozhodnuti) {
            ASSERT_EQ(r.sance, r.sanceNejlepsi) << r.kolo << "/" << r.hod;
        }
        EXPECT_EQ(vysledek.strany[0].ztraty + vysledek.strany[1].ztraty, 0.0);
        rozhodnuti += vysledek.strany[0].rozhodnuti + vysledek.strany[1].rozhodnuti;
        ASSERT_TRUE(rozbor.rozeber(proti.odehraj().partie, vysledek, chyba)) << chyba.duvod;
        EXPECT_EQ(vysledek.strany[0].ztraty, 0.0);
        ztratyNaivniho += vysledek.strany[1].ztraty;
    }
    EXPECT_GT(rozhodnuti, 3 * her);
    EXPECT_GT(ztratyNaivniho, her);
}

// House rules of small races: the last round, other values and minimums, an entry, an optional
// re-throw, and all of them at once with the straight and three pairs scoring as their dice.
struct sSadaPravidel {
    const char* nazev;
    PravidlaHry pravidla;
};

// Games per ordered pair and rule set, and the races' end score: under the sanitizers fewer
// games of shorter races, whose solves cost the most there.
#ifdef TARVINO_SANITIZE_BUILD
constexpr int kHerDvojicePravidel = 2;
constexpr std::int32_t kCilSad = 800;
#else
constexpr int kHerDvojicePravidel = 25;
constexpr std::int32_t kCilSad = 1500;
#endif

PravidlaHry pravidlaZavodu(std::int32_t cil)
{
    PravidlaHry p;
    p.cil = cil;
    return p;
}

std::vector<sSadaPravidel> sadyPravidel()
{
    std::vector<sSadaPravidel> sady;
    PravidlaHry p = pravidlaZavodu(kCilSad);
    p.posledniKolo = true;
    sady.push_back({"--posledni-kolo", p});
    p = pravidlaZavodu(kCilSad);
    p.minimum = p.vstup = 300;
    p.postupka = 1500;
    p.triPary = 1500;
    sady.push_back({"--minimum 300 --postupka 1500 --tri-pary 1500", p});
    p = pravidlaZavodu(kCilSad);
    p.vstup = 600;
    sady.push_back({"--vstup 600", p});
    p = pravidlaZavodu(kCilSad);
    p.plneVolitelne = true;
    sady.push_back({"--plne volitelne", p});
    p = pravidlaZavodu(kCilSad - 300);
    p.minimum = 200;
    p.vstup = 450;
    p.postupka = 0;
    p.triPary = 0;
    p.plneVolitelne = true;
    p.posledniKolo = true;
    sady.push_back({"--minimum 200 --vstup 450 --postupka 0 --tri-pary 0 ...", p});
    return sady;
}

// The winner by the rules, from the totals alone: the side at the end score, or with a last
// round the one with more points, the side that got there first keeping a tie.
std::int32_t vitezZeSkore(const PravidlaHry& p, const std::array<int, 2>& skore, std::size_t tahu)
{
    if (!p.posledniKolo) {
        return skore[0] >= p.cil ? 0 : 1;
    }
    const std::size_t posledni = (tahu - 1) % 2;
    return static_cast<std::int32_t>(skore[posledni] > skore[1 - posledni] ? posledni : 1 - posledni);
}

// The sums add up under every house rule set, whoever plays, and mistr still loses nothing
// against itself; the re-throw after "Hra do plnych!" is a decision where it may bank.
TEST(RozborHryTest, TheSumsAddUpUnderHouseRulesAndMistrLosesNothing)
{
    for (const sSadaPravidel& sada : sadyPravidel()) {
        SCOPED_TRACE(sada.nazev);
        const Mistr mistr = Mistr::vyres(sada.pravidla);
        const RozborHry rozbor(mistr, Radce::vratSdileneOptimum(sada.pravidla), optimumVstupu(sada.pravidla));
        int rozhodnutiPoPlnych = 0;
        for (Hrac4 prvni : kHraci) {
            for (Hrac4 druhy : kHraci) {
                SCOPED_TRACE(std::string(nazev(prvni)) + " - " + nazev(druhy));
                SamoHraPartie samoHra(mistr, prvni, druhy,
                                      301 + static_cast<std::uint64_t>(prvni) * 4 +
                                          static_cast<std::uint64_t>(druhy));
                double nejhorsi = 0.0;
                for (int i = 0; i < kHerDvojicePravidel; ++i) {
                    const sOdehranaHra hra = samoHra.odehraj();
                    sRozborHry vysledek;
                    sChybaPartie chyba;
                    ASSERT_TRUE(rozbor.rozeber(hra.partie, vysledek, chyba))
                        << chyba.tah << "/" << chyba.hod << ": " << chyba.duvod;
                    EXPECT_EQ(vysledek.skore, hra.skore);
                    ASSERT_EQ(vysledek.vitez, vitezZeSkore(sada.pravidla, hra.skore, hra.partie.tahy.size()));
                    nejhorsi = std::max(nejhorsi, std::abs(vysledek.kontrola));
                    for (const sRozhodnutiRozboru& r : vysledek.rozhodnuti) {
                        ASSERT_GE(r.vratZtratu(), 0.0);
                        ASSERT_GE(r.vratZtratuBodu(), 0.0);
                        if (prvni == Hrac4::mistr && druhy == Hrac4::mistr) {
                            ASSERT_EQ(r.sance, r.sanceNejlepsi) << r.kolo << "/" << r.hod;
                        }
                        rozhodnutiPoPlnych +=
                            pocetKostekVsech(r.kombinace) == static_cast<std::int32_t>(r.steny.size()) ? 1
                                                                                                       : 0;
                    }
                }
                EXPECT_LE(nejhorsi, 1e-9);
            }
        }
        if (sada.pravidla.plneVolitelne) {
            EXPECT_GT(rozhodnutiPoPlnych, 0);
        } else {
            EXPECT_EQ(rozhodnutiPoPlnych, 0);
        }
    }
}

// The entry and the minimum of the rules decide where a bank is allowed, and the straight
// scores its value under the rules.
TEST(RozborHryTest, TheEntryTheMinimumAndTheStraightOfTheRulesHold)
{
    PravidlaHry p = pravidlaZavodu(3000);
    p.vstup = 600;
    p.postupka = 1000;
    const Mistr mistr = Mistr::vyres(p);
    const RozborHry rozbor(mistr, Radce::vratSdileneOptimum(p), optimumVstupu(p));
    sRozborHry vysledek;
    sChybaPartie chyba;
    // Three fours, a five and a one: 550 at a total of 0, short of the entry.
    EXPECT_FALSE(rozbor.rozeber({{{0, {hod({4, 4, 4, 5, 1, 2}, true)}}}}, vysledek, chyba));
    EXPECT_EQ(chyba.duvod, "zapis pod minimem 600");
    // The straight of 1000 and the same 550: 1550; the other side loses its turn; 400 banked at
    // the minimum of 350 once on the board, but not by a side still at 0.
    sPartie partie{{{0, {hod({1, 2, 3, 4, 5, 6}), hod({4, 4, 4, 5, 1, 2}, true)}},
                    {1, {hod({2, 3, 3, 4, 4, 6})}},
                    {0, {hod({4, 4, 4, 2, 3, 6}, true)}}}};
    ASSERT_TRUE(rozbor.rozeber(partie, vysledek, chyba)) << chyba.duvod;
    EXPECT_EQ(vysledek.skore, (std::array<std::int32_t, 2>{1950, 0}));
    EXPECT_EQ(vysledek.vitez, -1);
    partie.tahy.push_back({1, {hod({4, 4, 4, 2, 3, 6}, true)}});
    EXPECT_FALSE(rozbor.rozeber(partie, vysledek, chyba));
    EXPECT_EQ(chyba.tah, 4U);
    EXPECT_EQ(chyba.duvod, "zapis pod minimem 600");
}

// The scoring of a throw written from the rules' table: the points and dice of every
// combination offered, in no particular order.
std::vector<std::array<int, 2>> kombinaceZPravidel(const std::vector<int>& steny)
{
    std::array<int, 7> pocet{};
    for (int stena : steny) {
        ++pocet[static_cast<std::size_t>(stena)];
    }
    const bool vsech = steny.size() == 6;
    const auto dvojic = std::count(pocet.begin() + 1, pocet.end(), 2);
    if (vsech && *std::max_element(pocet.begin() + 1, pocet.end()) == 1) {
        return {{2000, 6}};
    }
    if (vsech && dvojic == 3) {
        return {{500, 6}};
    }
    std::vector<std::array<int, 2>> kombinace;
    for (int f = 1; f <= 6; ++f) {
        const int n = pocet[static_cast<std::size_t>(f)];
        if (n >= 3) {
            kombinace.push_back({(n - 2) * (f == 1 ? 1000 : f * 100), n});
        } else if (f == 1 || f == 5) {
            for (int i = 0; i < n; ++i) {
                kombinace.push_back({f == 1 ? 100 : 50, 1});
            }
        }
    }
    return kombinace;
}

// The combinations of every throw of `volnych` dice, each distinct set once with its chance.
struct sHodModelu {
    double p;
    std::vector<std::array<int, 2>> kombinace;
};

const std::vector<sHodModelu>& hodyModelu(int volnych)
{
    static const std::array<std::vector<sHodModelu>, 7> vse = [] {
        std::array<std::vector<sHodModelu>, 7> hody;
        for (int n = 0; n <= 6; ++n) {
            std::map<std::vector<int>, double> podily;
            int vsech = 1;
            for (int i = 0; i < n; ++i) {
                vsech *= 6;
            }
            for (int kod = 0; kod < vsech; ++kod) {
                std::vector<int> steny;
                for (int i = 0, zbytek = kod; i < n; ++i, zbytek /= 6) {
                    steny.push_back(zbytek % 6 + 1);
                }
                std::sort(steny.begin(), steny.end());
                podily[steny] += 1.0 / vsech;
            }
            for (const auto& [steny, p] : podily) {
                hody[static_cast<std::size_t>(n)].push_back({p, kombinaceZPravidel(steny)});
            }
        }
        return hody;
    }();
    return vse[static_cast<std::size_t>(volnych)];
}

int kostekVsech(const std::vector<std::array<int, 2>>& kombinace)
{
    int kostek = 0;
    for (const auto& k : kombinace) {
        kostek += k[1];
    }
    return kostek;
}

// A turn played for the most chance, by the rules alone: `zapis(celkem)` the worth of banking
// that many turn points (called only from the minimum on), the same for every total from `strop`
// on, which is the most a bank can be worth; `prohra` the worth of a lost turn.
class TahZPravidel {
public:
    TahZPravidel(std::function<double(int)> zapis, int strop, double prohra)
        : m_zapis(std::move(zapis)),
          m_strop(strop),
          m_prohra(prohra)
    {
        // From the cap on, a throw banks unless it scores nothing or takes every die, which
        // throws six again: for six dice V = (banks + lost * prohra) / (1 - full).
        for (int n : {6, 5, 4, 3, 2, 1}) {
            std::array<double, 3> podil{};
            for (const sHodModelu& hod : hodyModelu(n)) {
                const int kostek = kostekVsech(hod.kombinace);
                podil[hod.kombinace.empty() ? 0 : kostek == n ? 1 : 2] += hod.p;
            }
            const double zaklad = podil[2] * m_zapis(m_strop) + podil[0] * m_prohra;
            m_nadStropem[static_cast<std::size_t>(n)] =
                n == 6 ? zaklad / (1.0 - podil[1]) : zaklad + podil[1] * m_nadStropem[6];
        }
    }

    // The worth of throwing `volnych` dice with `skoreKola` points: the mean over every throw.
    double hodnota(int skoreKola, int volnych)
    {
        if (skoreKola >= m_strop) {
            return m_nadStropem[static_cast<std::size_t>(volnych)];
        }
        const int klic = skoreKola * 8 + volnych;
        const auto nalezeno = m_pamet.find(klic);
        if (nalezeno != m_pamet.end()) {
            return nalezeno->second;
        }
        double soucet = 0.0;
        for (const sHodModelu& hod : hodyModelu(volnych)) {
            soucet += hod.p * nejlepsi(skoreKola, volnych, hod.kombinace);
        }
        return m_pamet[klic] = soucet;
    }

    // The best worth of a throw whose combinations are `kombinace`.
    double nejlepsi(int skoreKola, int volnych, const std::vector<std::array<int, 2>>& kombinace)
    {
        if (kombinace.empty()) {
            return m_prohra;
        }
        int body = 0;
        for (const auto& k : kombinace) {
            body += k[0];
        }
        if (kostekVsech(kombinace) == volnych) {
            return hodnota(skoreKola + body, 6);
        }
        double nej = skoreKola + body >= kMinimumKola ? m_zapis(skoreKola + body) : 0.0;
        for (unsigned maska = 1; maska < (1U << kombinace.size()); ++maska) {
            int b = 0;
            int d = 0;
            for (std::size_t i = 0; i < kombinace.size(); ++i) {
                if ((maska >> i) & 1U) {
                    b += kombinace[i][0];
                    d += kombinace[i][1];
                }
            }
            nej = std::max(nej, hodnota(skoreKola + b, volnych - d));
        }
        return nej;
    }

private:
    std::function<double(int)> m_zapis;
    int m_strop;
    double m_prohra;
    std::array<double, 7> m_nadStropem{};
    std::map<int, double> m_pamet;
};

// 9 600 : 9 650, the first side on move. Any bank of the second side wins; so does one of the
// first side from 9 950, or from 9 600 one of 400 points or more. Banking 350 leaves 9 950,
// from where a whole turn of 350 is still needed. With q the chance to bank at all when any bank
// wins, the first side at 9 950 wins Y = q + (1 - q)^2 Y, and after its bank of 350 it has
// (1 - q) Y; at 9 600 its lost turn leaves it (1 - q) X, X its chance at 9 600 : 9 650.
struct sKonecHry {
    double q;
    double poZapisu350;
    double x;
};

sKonecHry vyresKonecHry()
{
    TahZPravidel kDosazeni([](int) { return 1.0; }, kMinimumKola, 0.0);
    sKonecHry konec{};
    konec.q = kDosazeni.hodnota(0, 6);
    const double y = konec.q / (1.0 - (1.0 - konec.q) * (1.0 - konec.q));
    konec.poZapisu350 = (1.0 - konec.q) * y;
    double x = 0.5;
    for (int i = 0; i < 200; ++i) {
        TahZPravidel tah([&](int celkem) { return celkem >= 400 ? 1.0 : konec.poZapisu350; }, 400,
                         (1.0 - konec.q) * x);
        const double dalsi = tah.hodnota(0, 6);
        if (std::abs(dalsi - x) < 1e-15) {
            break;
        }
        x = dalsi;
    }
    konec.x = x;
    return konec;
}

TEST(RozborHryTest, ABankOf350At9600To9650IsTheLargestLossByTheModelOfTheRules)
{
    TARVINO_PRESKOC_BEZ_RESENI();
    const RozborHry rozbor(celaHra(), optimum());
    sRozborHry vysledek;
    sChybaPartie chyba;
    ASSERT_TRUE(rozbor.rozeber(hraSChybou(), vysledek, chyba)) << chyba.duvod;
    EXPECT_EQ(vysledek.vitez, 1);
    EXPECT_EQ(vysledek.skore, (std::array<std::int32_t, 2>{9950, 10650}));
    EXPECT_TRUE(vysledek.jeSoucetVPoradku()) << vysledek.kontrola;

    ASSERT_FALSE(vysledek.strany[0].nejvetsi.empty());
    const sRozhodnutiRozboru& chybny = vysledek.rozhodnuti[vysledek.strany[0].nejvetsi[0]];
    EXPECT_EQ(chybny.kolo, 5);
    EXPECT_EQ(chybny.moje, 9600);
    EXPECT_EQ(chybny.souperovo, 9650);
    EXPECT_TRUE(chybny.zvolena.zapsat);
    EXPECT_FALSE(chybny.nejlepsi.zapsat);

    // The same decision weighed by the model of the rules: banking against the best of throwing on.
    const sKonecHry konec = vyresKonecHry();
    TahZPravidel tah([&](int celkem) { return celkem >= 400 ? 1.0 : konec.poZapisu350; }, 400,
                     (1.0 - konec.q) * konec.x);
    const double nejlepsi = tah.nejlepsi(0, 6, kombinaceZPravidel({3, 3, 3, 5, 2, 4}));
    EXPECT_NEAR(chybny.sance, konec.poZapisu350, 1e-9);
    EXPECT_NEAR(chybny.sanceNejlepsi, nejlepsi, 1e-9);
    EXPECT_NEAR(chybny.vratZtratu(), (nejlepsi - konec.poZapisu350) * 100.0, 1e-7);
    EXPECT_GT(chybny.vratZtratu(), 5.0);
    EXPECT_EQ(vysledek.strany[0].nad5, 1);
    // Expected points: banking 350 against the single-turn optimum's best, which throws on.
    EXPECT_DOUBLE_EQ(chybny.body, 350.0);
    EXPECT_GT(chybny.vratZtratuBodu(), 0.0);
}

// A five set aside instead of a one, then a lost throw: the game is broken off in its first turn.
TEST(RozborHryTest, AFiveSetAsideInsteadOfAOneLosesAndTheOneIsTheBestChoice)
{
    const RozborHry rozbor(kratkaHra(), optimum());
    sPartie partie;
    partie.tahy.push_back({0, {hod({1, 5, 2, 2, 3, 4}, false, 2U), hod({2, 2, 3, 4, 6})}});
    partie.tahy.push_back({1, {hod({2, 3, 4, 6, 6, 1}, false, 1U)}});
    sRozborHry vysledek;
    sChybaPartie chyba;
    ASSERT_TRUE(rozbor.rozeber(partie, vysledek, chyba)) << chyba.duvod;
    EXPECT_EQ(vysledek.vitez, -1);
    ASSERT_EQ(vysledek.rozhodnuti.size(), 1U);
    const sRozhodnutiRozboru& r = vysledek.rozhodnuti[0];
    EXPECT_EQ(r.zvolena.maska, 2U);
    EXPECT_EQ(r.nejlepsi.maska, 1U);
    EXPECT_EQ(r.nejlepsi.kostekDal, 5);
    EXPECT_GT(r.vratZtratu(), 0.0);
    EXPECT_GT(r.vratZtratuBodu(), 0.0);
    // The lone one of the second side's throw is no choice: it counts as no decision.
    EXPECT_EQ(vysledek.strany[1].rozhodnuti, 0);
    EXPECT_EQ(vysledek.hody.size(), 3U);
}

TEST(RozborHryTest, AStepListThatBreaksTheRulesIsRefusedWithItsPlace)
{
    const RozborHry rozbor(kratkaHra(), optimum());
    struct sPripad {
        const char* nazev;
        sPartie partie;
        std::size_t tah;
        std::size_t hod;
    };
    const std::vector<sPripad> pripady = {
        {"five faces for six dice", {{{0, {hod({1, 2, 3, 4, 5})}}}}, 1, 1},
        {"a face of 7", {{{0, {hod({1, 2, 3, 4, 6, 7}, true)}}}}, 1, 1},
        {"a bank below the minimum", {{{0, {hod({1, 2, 2, 3, 4, 6}, true)}}}}, 1, 1},
        {"a mask past the list", {{{0, {hod({1, 2, 2, 3, 4, 6}, false, 2U)}}}}, 1, 1},
        {"nothing set aside", {{{0, {hod({1, 2, 2, 3, 4, 6}, false, 0U)}}}}, 1, 1},
        {"a throw after a lost one", {{{0, {hod({2, 2, 3, 4, 6, 6}), hod({1, 1, 1, 2, 3, 4}, true)}}}}, 1, 2},
        {"the same side twice", {{{0, {hod({2, 2, 3, 4, 6, 6})}}, {0, {hod({2, 2, 3, 4, 6, 6})}}}}, 2, 1},
        {"a turn left open in the middle",
         {{{0, {hod({1, 2, 2, 3, 4, 6}, false, 1U)}}, {1, {hod({2, 2, 3, 4, 6, 6})}}}},
         1,
         2},
        {"a turn after the end",
         [] {
             sPartie p = hraSChybou();
             p.tahy.push_back({0, {hod({2, 2, 3, 4, 6, 6})}});
             return p;
         }(),
         0, 0},
    };
    for (const sPripad& pripad : pripady) {
        SCOPED_TRACE(pripad.nazev);
        sRozborHry vysledek;
        sChybaPartie chyba;
        EXPECT_FALSE(rozbor.rozeber(pripad.partie, vysledek, chyba));
        EXPECT_FALSE(chyba.duvod.empty());
        if (pripad.tah != 0) {
            EXPECT_EQ(chyba.tah, pripad.tah);
            EXPECT_EQ(chyba.hod, pripad.hod);
        }
    }
}

// The sums hold in the real game too, for a few whole games of the design's computer against mistr.
TEST(RozborHryTest, TheSumsAddUpInWholeGamesTo10000)
{
    TARVINO_PRESKOC_BEZ_RESENI();
    const RozborHry rozbor(celaHra(), optimum());
    SamoHraPartie samoHra(celaHra(), Hrac4::pocitac, Hrac4::mistr, 11);
    for (int i = 0; i < 20; ++i) {
        sRozborHry vysledek;
        sChybaPartie chyba;
        ASSERT_TRUE(rozbor.rozeber(samoHra.odehraj().partie, vysledek, chyba)) << chyba.duvod;
        EXPECT_TRUE(vysledek.jeSoucetVPoradku()) << vysledek.kontrola;
        EXPECT_EQ(vysledek.strany[1].ztraty, 0.0);
    }
}

} // namespace
