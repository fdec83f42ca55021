#pragma once

// Games for the review's tests: whole games of two strategies through the engine as lists of
// steps, the solutions they are weighed by, and a hand-made game with a known blunder.

#include "SamoHra.h"
#include "hra/GameEngine.h"
#include "model/MezipametMistra.h"
#include "model/Radce.h"
#include "model/RozborHry.h"
#include "model/StrategieMistra.h"
#include "model/StrategieModelu.h"
#include "pravidla/NahodnyZdrojSeminko.h"
#include "pravidla/Player.h"
#include "terminal/TerminalTichy.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace partie {

// The faces every die of a game drew, in order.
class ZaznamKostek : public NahodnyZdroj {
public:
    explicit ZaznamKostek(std::uint64_t seminko) : m_zdroj(seminko) {}
    int losujStenu(int pocetSten) override
    {
        const int stena = m_zdroj.losujStenu(pocetSten);
        m_steny.push_back(stena);
        return stena;
    }
    void zasej() override {}
    std::deque<int>& vratSteny() { return m_steny; }

private:
    NahodnyZdrojSeminko m_zdroj;
    std::deque<int> m_steny;
};

// What a strategy was asked and what the engine made of its answer.
struct sDotaz {
    int odlozenych;
    int skoreKola;
    int moje;
    int souperovo;
    sHodPartie rozhodnuti;
};

// A strategy that writes down every decision it takes, as the engine carries it out.
class ZaznamStrategie : public StrategieHrace {
public:
    ZaznamStrategie(StrategieHrace& strategie, std::deque<sDotaz>& dotazy, const PravidlaHry& pravidla)
        : m_strategie(strategie),
          m_dotazy(dotazy),
          m_pravidla(pravidla)
    {
    }
    sRozhodnutiHrace rozhodni(const std::vector<sKombinace>& kombinace, int odlozenych, int skoreKola,
                              int moje, int souperovo) override
    {
        const sRozhodnutiHrace r = m_strategie.rozhodni(kombinace, odlozenych, skoreKola, moje, souperovo);
        sHodPartie hod;
        hod.zapsat = r.zapsat && skoreKola + soucetBoduVsech(kombinace) >= m_pravidla.vratMinimum(moje);
        const std::uint32_t platne = r.maska & ((1U << kombinace.size()) - 1U);
        hod.maska = hod.zapsat ? 0U : (platne != 0 ? platne : 1U);
        m_dotazy.push_back({odlozenych, skoreKola, moje, souperovo, hod});
        return r;
    }

private:
    StrategieHrace& m_strategie;
    std::deque<sDotaz>& m_dotazy;
    PravidlaHry m_pravidla;
};

inline int bodyMasky(const std::vector<sKombinace>& kombinace, std::uint32_t maska, int& kostek)
{
    int body = 0;
    for (std::size_t i = 0; i < kombinace.size(); ++i) {
        if ((maska >> i) & 1U) {
            body += kombinace[i].body;
            kostek += static_cast<int>(kombinace[i].kostkyKombinace.size());
        }
    }
    return body;
}

// One turn rebuilt from the faces drawn and the decisions asked, by the rules `pravidla`; every
// decision must have been asked at the state the rebuilt turn is in.
inline sTahPartie sestavTah(int strana, std::array<int, 2>& skore, std::deque<int>& steny,
                            std::deque<sDotaz>& dotazy, const PravidlaHry& pravidla = PravidlaHry{})
{
    sTahPartie tah{strana, {}};
    int skoreKola = 0;
    int volnych = kPocetKostek;
    const std::size_t s = static_cast<std::size_t>(strana);
    for (;;) {
        sHodPartie hod;
        for (int i = 0; i < volnych; ++i) {
            hod.steny.push_back(steny.front());
            steny.pop_front();
        }
        const std::vector<sKombinace> kombinace = vratKombinaceHodu(hod.steny, pravidla);
        if (kombinace.empty()) {
            tah.hody.push_back(hod);
            return tah;
        }
        const bool doPlnych = pocetKostekVsech(kombinace) == volnych;
        // "Hra do plnych!" asks the player only where the rules let it bank instead.
        if (doPlnych && !(pravidla.plneVolitelne &&
                          skoreKola + soucetBoduVsech(kombinace) >= pravidla.vratMinimum(skore[s]))) {
            skoreKola += soucetBoduVsech(kombinace);
            volnych = kPocetKostek;
            tah.hody.push_back(hod);
            continue;
        }
        EXPECT_FALSE(dotazy.empty());
        const sDotaz dotaz = dotazy.front();
        dotazy.pop_front();
        EXPECT_EQ(dotaz.odlozenych, kPocetKostek - volnych);
        EXPECT_EQ(dotaz.skoreKola, skoreKola);
        EXPECT_EQ(dotaz.moje, skore[s]);
        EXPECT_EQ(dotaz.souperovo, skore[1 - s]);
        hod.zapsat = dotaz.rozhodnuti.zapsat;
        hod.maska = dotaz.rozhodnuti.maska;
        tah.hody.push_back(hod);
        if (hod.zapsat) {
            skore[s] += skoreKola + soucetBoduVsech(kombinace);
            return tah;
        }
        if (doPlnych) {
            skoreKola += soucetBoduVsech(kombinace);
            volnych = kPocetKostek;
            continue;
        }
        int kostek = 0;
        skoreKola += bodyMasky(kombinace, hod.maska, kostek);
        volnych -= kostek;
    }
}

enum class Hrac4 { pocitac, optimum, naivni, mistr };
inline const std::array<Hrac4, 4> kHraci = {Hrac4::pocitac, Hrac4::optimum, Hrac4::naivni, Hrac4::mistr};
inline const char* nazev(Hrac4 hrac)
{
    const std::array<const char*, 4> nazvy = {"pocitac", "optimum", "naivni", "mistr"};
    return nazvy[static_cast<std::size_t>(hrac)];
}

// The single-turn optimum of the rules of `pravidla` for a side whose first bank needs the entry.
inline const OptimumTahu& optimumVstupu(const PravidlaHry& pravidla)
{
    PravidlaHry vstup = pravidla;
    vstup.minimum = pravidla.vstup;
    return Radce::vratSdileneOptimum(vstup);
}

// A player of the rules `mistr` was solved for; the models make their first bank by the entry.
inline std::unique_ptr<StrategieHrace> vytvor(Hrac4 hrac, const Mistr& mistr)
{
    const PravidlaHry& pravidla = mistr.vratPravidla();
    const sPravidlaTahu tah = vratPravidlaTahu(pravidla);
    sPravidlaTahu vstup = tah;
    vstup.minimum = pravidla.vstup;
    switch (hrac) {
    case Hrac4::pocitac:
        if (pravidla.maVychoziReseni()) {
            return std::make_unique<StrategieModelu>(vratRozhodovaniPocitace());
        }
        return std::make_unique<StrategieModelu>(vratRozhodovaniPocitace(pravidla));
    case Hrac4::optimum:
        return std::make_unique<StrategieModelu>(Radce::vratSdileneOptimum(pravidla).vratRozhodovani(),
                                                 optimumVstupu(pravidla).vratRozhodovani());
    case Hrac4::naivni:
        return std::make_unique<StrategieModelu>(vratRozhodovaniNaivni(tah), vratRozhodovaniNaivni(vstup));
    case Hrac4::mistr:
        break;
    }
    return std::make_unique<StrategieMistra>(mistr);
}

// A whole game of two strategies through the engine to the end score of `mistr`, as its list of steps.
struct sOdehranaHra {
    sPartie partie;
    std::array<int, 2> skore{};
};

class SamoHraPartie {
public:
    SamoHraPartie(const Mistr& mistr, Hrac4 prvni, Hrac4 druhy, std::uint64_t seminko)
        : m_vystup(&m_zahozeny),
          m_kostky(seminko),
          m_hra(m_vystup, m_terminal, m_kostky),
          m_prvni(vytvor(prvni, mistr)),
          m_druhy(vytvor(druhy, mistr)),
          m_zaznamPrvni(*m_prvni, m_dotazy, mistr.vratPravidla()),
          m_zaznamDruhy(*m_druhy, m_dotazy, mistr.vratPravidla()),
          m_pravidla(mistr.vratPravidla())
    {
        m_hra.inicializace(mistr.vratCil(), kMinimumKola);
        m_hra.nastavPravidla(m_pravidla);
        m_hra.nastavNejviceKol(400);
    }

    sOdehranaHra odehraj()
    {
        m_kostky.vratSteny().clear();
        m_dotazy.clear();
        m_hra.gameReset();
        m_hra.nastavStrategiiHrace(&m_zaznamPrvni);
        m_hra.nastavSoupere(&m_zaznamDruhy);
        m_hra.play(false);
        sOdehranaHra hra;
        std::array<int, 2> skore{};
        for (int strana = 0; !m_kostky.vratSteny().empty(); strana = 1 - strana) {
            hra.partie.tahy.push_back(sestavTah(strana, skore, m_kostky.vratSteny(), m_dotazy, m_pravidla));
        }
        EXPECT_TRUE(m_dotazy.empty());
        hra.skore = {m_hra.vratHrace()->get_stavSkore(), m_hra.vratPocitac()->get_stavSkore()};
        EXPECT_EQ(skore, hra.skore);
        return hra;
    }

private:
    ZahozenyVystup m_zahozeny;
    std::ostream m_vystup;
    TerminalTichy m_terminal;
    ZaznamKostek m_kostky;
    GameEngine m_hra;
    std::deque<sDotaz> m_dotazy;
    std::unique_ptr<StrategieHrace> m_prvni;
    std::unique_ptr<StrategieHrace> m_druhy;
    ZaznamStrategie m_zaznamPrvni;
    ZaznamStrategie m_zaznamDruhy;
    PravidlaHry m_pravidla;
};

// A race to 1500: a game is a dozen turns, so thousands stay quick under the sanitizers.
inline const Mistr& kratkaHra()
{
    static const Mistr mistr = Mistr::vyres(1500);
    return mistr;
}

// The real game to 10 000, solved once per build (see MistrSupport.h).
inline const Mistr& celaHra()
{
    static const sReseniMistra reseni = [] {
        std::vector<std::string> varovani;
#ifdef TARVINO_TEST_RESENI
        const MezipametMistra spolecna(std::filesystem::path(TARVINO_TEST_RESENI) / "tarvino");
#else
        const MezipametMistra spolecna{std::filesystem::path()};
#endif
        return spolecna.vrat(kKonecneSkore, {}, varovani);
    }();
    return reseni.mistr;
}

inline sHodPartie hod(std::vector<std::int32_t> steny, bool zapsat = false, std::uint32_t maska = 0)
{
    return {std::move(steny), zapsat, maska};
}

// A turn of the straight ("Hra do plnych!") and three ones banked: 3000 points.
inline sTahPartie tah3000(std::int32_t strana)
{
    return {strana, {hod({1, 2, 3, 4, 5, 6}), hod({1, 1, 1, 2, 3, 4}, true)}};
}

// Three turns of 3000 each, then 600 against 650, then the first side banks 350 with three
// threes and a five at 9 600 : 9 650 and the second side wins with three ones.
inline sPartie hraSChybou()
{
    sPartie partie;
    for (int i = 0; i < 3; ++i) {
        partie.tahy.push_back(tah3000(0));
        partie.tahy.push_back(tah3000(1));
    }
    partie.tahy.push_back({0, {hod({6, 6, 6, 2, 3, 4}, true)}});
    partie.tahy.push_back({1, {hod({6, 6, 6, 5, 2, 3}, true)}});
    partie.tahy.push_back({0, {hod({3, 3, 3, 5, 2, 4}, true)}});
    partie.tahy.push_back({1, {hod({1, 1, 1, 2, 3, 4}, true)}});
    return partie;
}

inline const OptimumTahu& optimum()
{
    return Radce::vratSdileneOptimum();
}

} // namespace partie
