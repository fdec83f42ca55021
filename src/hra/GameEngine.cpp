/*
 * Runs the game: it picks who starts, alternates turns, throws the dice, banks points and decides
 * when the game is over. A turn goes through tahHrace, tahPocitace or tahStrategie, and each throw
 * in it through hodAKombinace, which fills m_posledniHod and has the analyzer find combinations in
 * it. Points gather in m_docasneSkore and reach a player's total only when the turn is banked.
 * Dice set aside are tracked twice, in the Player and as faces in m_odlozeneCisla, and both must
 * be cleared together. The engine owns the players, analyzer, statistics and GUI, while
 * strategies, adviser and observer are borrowed pointers.
 */
#include "hra/GameEngine.h"

#include "hra/GUI.h"
#include "hra/PozorovatelHry.h"
#include "hra/StrategieHrace.h"
#include "pravidla/NahodnyZdroj.h"
#include "pravidla/Player.h"
#include "pravidla/Statistika.h"
#include "pravidla/TarvinoAnalyzer.h"
#include "terminal/Terminal.h"

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <utility>

namespace {

// A die set aside shows as the value 0 in the last throw, so counting zeros tells how many dice
// are out of play.
int pocetOdlozenych(const std::array<sKostkaPoradi, kPocetKostek>& pole)
{
    int pocet = 0;
    for (const sKostkaPoradi& kostka : pole) {
        if (kostka.hodnota == 0) {
            ++pocet;
        }
    }
    return pocet;
}

// The decision and the selection are trusted, but a number outside the list would read past
// its end; such a number takes nothing.
bool jeVRozsahu(int index, const std::vector<sKombinace>& kombinace)
{
    // The lower bound is tested before the cast, because a negative index turned into an unsigned
    // type would become a huge number.
    return index >= 0 && static_cast<std::size_t>(index) < kombinace.size();
}

} // namespace

GameEngine::GameEngine() : GameEngine(std::cout, Terminal::procesni(), NahodnyZdroj::procesni()) {}

// The stream, terminal and random source are held by reference and used again by gameReset, so
// they must outlive the engine.
GameEngine::GameEngine(std::ostream& vystup, Terminal& terminal, NahodnyZdroj& zdroj)
    : m_posledniHod{},
      m_PL(std::make_unique<Player>(zdroj)),
      m_AI(std::make_unique<Player>(zdroj)),
      m_Analyzer(std::make_unique<TarvinoAnalyzer>()),
      m_Statistika(std::make_unique<Statistika>()),
      m_GUI(std::make_unique<GUI>(vystup, terminal)),
      m_EndScore(0),
      m_MinScore(0),
      m_docasneSkore(0),
      m_vystup(vystup),
      m_terminal(terminal),
      m_zdroj(zdroj)
{
    inicializace(kKonecneSkore, kMinimumKola);
    m_GUI->nastavHrace(m_PL.get(), m_AI.get());
    // Marks the array as not thrown yet: no face, and a position outside the 0 to 5 that
    // naplnPolePosledniHod writes.
    for (sKostkaPoradi& kostka : m_posledniHod) {
        kostka.hodnota = 0;
        kostka.poradi = 10;
    }
}

GameEngine::~GameEngine()
{
    m_PL.reset();
    m_AI.reset();
    m_Analyzer.reset();
    m_Statistika.reset();
    m_GUI.reset();
}

// Sets only the engine's own limits. m_pravidla, the analyzer and the GUI do not learn of the
// change, which is why rules are changed through nastavPravidla.
void GameEngine::inicializace(int endScore, int minScore)
{
    m_EndScore = endScore;
    m_MinScore = minScore;
}

void GameEngine::play(bool newGame)
{
    if (newGame) {
        m_GUI->uvitani();
    }
    // A game of seats has its own loop and ending, so nothing below applies to it.
    if (!m_mista.empty()) {
        hrajMista();
        return;
    }
    bool konec = false;
    bool hrajeHrac = zacinaHrac();
    m_prvniVCili = 0;
    while (!konec) {
        const bool pc = !hrajeHrac;
        if (jePosledniTah()) {
            Player& strana = pc ? *m_AI : *m_PL;
            Player& souper = pc ? *m_PL : *m_AI;
            // The side on its last turn has to finish ahead, not level. If it trails by 400, it
            // needs 400 plus one kKrokPravidel, or the ordinary minimum if that is higher.
            m_GUI->vypisPosledniKolo(
                !pc, std::max(vratMinimumTahu(strana, souper),
                              souper.get_stavSkore() - strana.get_stavSkore() + kKrokPravidel));
        }
        fazeHazeni(pc);
        // This hands the turn over: after the computer's turn pc is true and the human is next,
        // after the human's it is false.
        hrajeHrac = pc;
        const int kol = m_prubeh.hrac.kol + m_prubeh.pocitac.kol;
        // jeRozhodnuto must be called exactly once after each turn, as it also records who reached
        // the target, so it stands first in the condition. The limit counts the turns of both
        // sides together, and 0 means no limit. The counts in m_prubeh are cleared by gameReset,
        // not by play.
        if (jeRozhodnuto(pc) || (m_nejviceKol > 0 && kol >= m_nejviceKol)) {
            konec = true;
        }
    }
    const bool vyhral = vyhralHrac();
    oznam(DruhUdalosti::konecHry, vyhral ? *m_PL : *m_AI, {}, m_PL->get_stavSkore(), m_AI->get_stavSkore());
    m_terminal.vymazPo(m_vystup);
    m_GUI->vyhra(vyhral, m_PL.get(), m_AI.get());
    m_GUI->credits(m_predZaverem);
}

bool GameEngine::zacinaHrac()
{
    switch (m_pravidla.zacina) {
    case Zacina::pocitac:
        return false;
    case Zacina::los: {
        // The lower half of the faces gives the start to the human: with six faces, 1 to 3 against
        // 4 to 6.
        const int stena = m_zdroj.losujStenu(kPocetSten);
        const bool hrac = stena <= kPocetSten / 2;
        m_GUI->vypisLosZacatku(stena, hrac);
        return hrac;
    }
    case Zacina::hrac:
        break;
    }
    return true;
}

bool GameEngine::jePosledniTah() const
{
    return m_pravidla.posledniKolo && m_prvniVCili != 0;
}

// Has a side effect when the last-round rule is on. Say the human reaches the target first:
// m_prvniVCili becomes 1 and the result is false, so the computer gets one more turn. The next
// call finds the field set and ends the game whatever that turn brought. Without the rule,
// reaching the target ends the game at once.
bool GameEngine::jeRozhodnuto(bool pc)
{
    if (!m_pravidla.posledniKolo) {
        return vyhra();
    }
    if (m_prvniVCili != 0) {
        return true;
    }
    if ((pc ? *m_AI : *m_PL).get_stavSkore() >= m_EndScore) {
        m_prvniVCili = pc ? 2 : 1;
    }
    return false;
}

bool GameEngine::vyhralHrac() const
{
    const int hrac = m_PL->get_stavSkore();
    if (!m_pravidla.posledniKolo) {
        return hrac >= m_EndScore;
    }
    const int pocitac = m_AI->get_stavSkore();
    // After a last round the higher total wins. A tie goes to the human only if the human was
    // first to reach the target.
    return hrac > pocitac || (hrac == pocitac && m_prvniVCili == 1);
}

// Outside a last turn this is the ordinary minimum for the side's present total. In a last turn it
// rises to what is needed to overtake: 9600 against 10000 asks for 400 plus kKrokPravidel, unless
// the ordinary minimum is higher still.
int GameEngine::vratMinimumTahu(Player& strana, Player& souper) const
{
    const int minimum = m_pravidla.vratMinimum(strana.get_stavSkore());
    if (!jePosledniTah()) {
        return minimum;
    }
    return std::max(minimum, souper.get_stavSkore() - strana.get_stavSkore() + kKrokPravidel);
}

void GameEngine::nastavPravidla(const PravidlaHry& pravidla)
{
    m_pravidla = pravidla;
    inicializace(pravidla.cil, pravidla.minimum);
    // The analyzer takes the rules when it is built, so new rules need a new one. A pointer
    // obtained earlier from vratAnalyzer is no longer valid after this.
    m_Analyzer = std::make_unique<TarvinoAnalyzer>(pravidla);
    m_GUI->nastavPravidla(pravidla);
}

const PravidlaHry& GameEngine::vratPravidla() const
{
    return m_pravidla;
}

void GameEngine::nastavNejviceKol(int kol)
{
    m_nejviceKol = kol;
}

void GameEngine::fazeHazeni(bool pc)
{
    Player& strana = pc ? *m_AI : *m_PL;
    // The total before the turn is kept so that the gain can be worked out as a difference,
    // whichever of the four ways below plays the turn. A strategy that has been set takes
    // precedence over the built-in computer play or the human's input.
    const int pred = strana.get_stavSkore();
    if (pc && m_souper != nullptr) {
        tahStrategie(*m_AI, *m_PL, *m_souper);
    } else if (pc) {
        tahPocitace();
    } else if (m_strategieHrace != nullptr) {
        tahStrategie(*m_PL, *m_AI, *m_strategieHrace);
    } else {
        tahHrace();
    }
    // A turn changes its side's total only by what it banks, and a bank is never below the minimum.
    sPrubehStrany& prubeh = pc ? m_prubeh.pocitac : m_prubeh.hrac;
    const int zapsano = strana.get_stavSkore() - pred;
    ++prubeh.kol;
    prubeh.zapsano += zapsano;
    if (zapsano == 0) {
        ++prubeh.ztracenych;
    }
}

void GameEngine::tahHrace()
{
    // The minimum may depend on the player's present total, so the GUI is told anew at the start
    // of each turn.
    m_GUI->nastavMinimumKola(m_pravidla.vratMinimum(m_PL->get_stavSkore()));
    m_docasneSkore = 0;
    resetujOdlozenaCisla();
    m_PL->nulujOdlozeni();
    bool pokracovat = true;
    while (pokracovat) {
        pokracovat = hodHrace();
    }
    m_PL->nulujOdlozeni();
    m_GUI->resetujVybraneKombinace();
}

// Plays one throw and returns true if the turn goes on. There are three outcomes: nothing fell and
// the turn ends with zero, all the dice scored and can be thrown again, or the player chooses
// between setting dice aside and banking.
bool GameEngine::hodHrace()
{
    const std::vector<sKombinace> kombinace = hodAKombinace(*m_PL);
    // The points gathered so far are lost simply by not being banked; m_docasneSkore is set to
    // zero when the next turn starts.
    if (kombinace.empty()) {
        vypisHodHrace(kombinace);
        m_GUI->pockej();
        oznam(DruhUdalosti::konecKola, *m_PL, {}, 0, m_PL->get_stavSkore());
        m_GUI->vypisKonecKola(m_PL->get_stavSkore(), 0);
        return false;
    }
    // All dice are used up when those in the new combinations and those set aside make six, for
    // example four now and two from before.
    if (pocetKostekVsech(kombinace) + static_cast<int>(m_odlozeneCisla.size()) == kPocetKostek) {
        oznam(DruhUdalosti::doPlnych, *m_PL, {}, soucetBoduVsech(kombinace));
        vypisHodHrace(kombinace);
        m_GUI->hraDoPlnych();
        // The points are added only after the throw has been shown, because the displays are given
        // the turn's points as they stood before it. All six dice then come back into play.
        m_docasneSkore += soucetBoduVsech(kombinace);
        m_PL->nulujOdlozeni();
        resetujOdlozenaCisla();
        // The order of the conditions matters: the question is asked only if the rules allow
        // stopping here and the turn has reached the minimum. Otherwise the player has to throw
        // again.
        if (m_pravidla.plneVolitelne && m_docasneSkore >= m_pravidla.vratMinimum(m_PL->get_stavSkore()) &&
            !m_GUI->hazetPoPlnych(m_docasneSkore)) {
            m_PL->pripisSkore(m_docasneSkore);
            oznam(DruhUdalosti::konecKola, *m_PL, {}, m_docasneSkore, m_PL->get_stavSkore());
            m_GUI->vypisKonecKola(m_PL->get_stavSkore(), m_docasneSkore);
            return false;
        }
        return true;
    }

    // True means throw on with the selected combinations set aside, false means stop and bank.
    const bool pokracovat = m_GUI->zobrazKolo(kombinace, m_odlozeneCisla, m_docasneSkore, false,
                                              m_posledniHod.data(), m_PL.get(), m_AI.get());
    if (pokracovat) {
        // The selection holds numbers from 1, as printed in the list, and must be read before it
        // is reset below.
        for (int cislo : m_GUI->vratVybraneKombinace()) {
            if (!jeVRozsahu(cislo - 1, kombinace)) {
                continue;
            }
            const sKombinace& vybrana = kombinace[static_cast<std::size_t>(cislo - 1)];
            oznamOdlozeni(*m_PL, vybrana);
            m_docasneSkore += vybrana.body;
            for (const sKostkaPoradi& kostka : vybrana.kostkyKombinace) {
                // The array is sorted by face, so the die is put aside by its original position in
                // poradi, while its face goes to the list shown on screen.
                m_PL->odlozKostku(kostka.poradi);
                m_odlozeneCisla.push_back(kostka.hodnota);
            }
        }
    } else {
        // Stopping takes every combination of the throw, not just the selected ones: 300 from
        // before and 150 in this throw bank 450.
        m_docasneSkore += soucetBoduVsech(kombinace);
        m_PL->pripisSkore(m_docasneSkore);
        oznam(DruhUdalosti::konecKola, *m_PL, {}, m_docasneSkore, m_PL->get_stavSkore());
        m_GUI->vypisKonecKola(m_PL->get_stavSkore(), m_docasneSkore);
    }
    m_GUI->resetujVybraneKombinace();
    return pokracovat;
}

void GameEngine::vypisHodHrace(const std::vector<sKombinace>& kombinace)
{
    m_GUI->vypisHodHrace(kombinace, m_odlozeneCisla, m_docasneSkore, m_posledniHod.data(), m_PL.get(),
                         m_AI.get());
}

void GameEngine::tahPocitace()
{
    // These values only let the loop start; the first decision replaces them before they are used.
    coHrat dalsiTah{true, 0};
    // The statistics must know the turn's minimum before the first decision. In a last turn it
    // includes what is needed to overtake the human.
    m_Statistika->nastavMinimumKola(vratMinimumTahu(*m_AI, *m_PL), jePosledniTah());
    zacniTahNaObrazovkachPocitace(*m_AI);
    while (dalsiTah.hratDal && dalsiTah.indexKomb != kZadnaKombinace) {
        const std::vector<sKombinace> kombinace = hodAKombinace(*m_AI);
        // The decision weighs the turn's points without this throw; provedRozhodnuti adds what is
        // taken afterwards.
        dalsiTah = m_Statistika->vyberPostup(kombinace, pocetOdlozenych(m_posledniHod), m_docasneSkore);
        oznam(DruhUdalosti::rozhodnuti, *m_AI, {dalsiTah.indexKomb, dalsiTah.hratDal ? 1 : 0});
        m_GUI->zobrazKolo(kombinace, m_odlozeneCisla, m_docasneSkore, true, m_posledniHod.data(), m_PL.get(),
                          m_AI.get());
        provedRozhodnuti(dalsiTah, kombinace);
    }
    // kZadnaKombinace means the last throw brought nothing, so the turn is closed with zero. Any
    // other ending is banked.
    ukonciTahNaObrazovkachPocitace(*m_AI, dalsiTah.indexKomb != kZadnaKombinace);
}

// Clears everything a previous turn may have left, in the engine, the player and the GUI alike.
// Dice left aside in just one of them would make the counts disagree.
void GameEngine::zacniTahNaObrazovkachPocitace(Player& hrac)
{
    m_docasneSkore = 0;
    hrac.nulujOdlozeni();
    m_GUI->resetujVybraneKombinace();
    resetujOdlozenaCisla();
}

void GameEngine::ukonciTahNaObrazovkachPocitace(Player& hrac, bool zapsat)
{
    resetujOdlozenaCisla();
    if (zapsat) {
        // The event goes out before the points are banked, so the new total is worked out in
        // advance: 2000 and a turn of 450 announce 2450. The total itself changes only after the
        // pause.
        oznam(DruhUdalosti::konecKola, hrac, {}, m_docasneSkore, hrac.get_stavSkore() + m_docasneSkore);
        m_GUI->pocitacHruKonci();
        m_GUI->pockej();
        // Banking has to come before the notice, which reads the new total from the player.
        hrac.pripisSkore(m_docasneSkore);
        m_GUI->vypisKonecKola(hrac.get_stavSkore(), m_docasneSkore);
    } else {
        oznam(DruhUdalosti::konecKola, hrac, {}, 0, hrac.get_stavSkore());
        m_GUI->vypisKonecKola(hrac.get_stavSkore(), 0);
    }
    m_GUI->resetujVybraneKombinace();
}

void GameEngine::provedRozhodnuti(const coHrat& tah, const std::vector<sKombinace>& kombinace)
{
    // Taking everything frees all six dice, whether the turn goes on or stops. The points are
    // added last, so the screens above still show the turn as it stood before the throw.
    if (tah.indexKomb == kVsechnyKombinace) {
        if (tah.hratDal) {
            oznam(DruhUdalosti::doPlnych, *m_AI, {}, soucetBoduVsech(kombinace));
            m_GUI->hraDoPlnych();
        } else {
            m_GUI->zobrazAnalyzu(kombinace, m_posledniHod.data(), m_odlozeneCisla, kVsechnyKombinace,
                                 m_docasneSkore);
        }
        m_AI->nulujOdlozeni();
        resetujOdlozenaCisla();
        m_docasneSkore += soucetBoduVsech(kombinace);
    }
    m_terminal.vymazPo(m_vystup);
    if (tah.indexKomb == kVsechnyKombinace || tah.indexKomb == kZadnaKombinace) {
        return;
    }

    m_GUI->zobrazAnalyzu(kombinace, m_posledniHod.data(), m_odlozeneCisla, tah.indexKomb, m_docasneSkore);
    // The index here counts from 0, unlike the numbers a human selects. One outside the list sets
    // nothing aside and adds no points.
    if (!jeVRozsahu(tah.indexKomb, kombinace)) {
        return;
    }
    const sKombinace& vybrana = kombinace[static_cast<std::size_t>(tah.indexKomb)];
    oznamOdlozeni(*m_AI, vybrana);
    m_docasneSkore += vybrana.body;
    zapisDoOdlozenychCisel(vybrana.kostkyKombinace);
    for (const sKostkaPoradi& kostka : vybrana.kostkyKombinace) {
        m_AI->odlozKostku(kostka.poradi);
    }
}

// Plays a whole turn for either side, so the built-in computer and a strategy share the same
// opening and closing steps. The loop goes on while hodStrategie asks for another throw, and only
// KonecHodu::zapsat banks the points.
void GameEngine::tahStrategie(Player& hrac, Player& souper, StrategieHrace& strategie)
{
    zacniTahNaObrazovkachPocitace(hrac);
    KonecHodu konec = KonecHodu::hazet;
    while (konec == KonecHodu::hazet) {
        konec = hodStrategie(hrac, souper, strategie);
    }
    ukonciTahNaObrazovkachPocitace(hrac, konec == KonecHodu::zapsat);
}

GameEngine::KonecHodu GameEngine::hodStrategie(Player& hrac, Player& souper, StrategieHrace& strategie)
{
    const std::vector<sKombinace> kombinace = hodAKombinace(hrac);
    const int odlozenych = pocetOdlozenych(m_posledniHod);
    const int vsech = soucetBoduVsech(kombinace);
    // Dice set aside are counted here from the zeros in the last throw. With one aside,
    // combinations using the other five make a full set.
    const bool doPlnych = !kombinace.empty() && pocetKostekVsech(kombinace) + odlozenych == kPocetKostek;
    // A last turn may bank short of a win: that is the player's choice.
    const int minimum = m_pravidla.vratMinimum(hrac.get_stavSkore());
    const bool lzeZapsatPlne = doPlnych && m_pravidla.plneVolitelne && m_docasneSkore + vsech >= minimum;
    sRozhodnutiHrace rozhodnuti{false, 0U};
    // The strategy is asked only when there is something to decide. If nothing fell, or if a full
    // set must be thrown again, the default answer of not banking stands.
    if (!kombinace.empty() && (!doPlnych || lzeZapsatPlne)) {
        rozhodnuti = strategie.rozhodni(kombinace, odlozenych, m_docasneSkore, hrac.get_stavSkore(),
                                        souper.get_stavSkore());
    }
    m_GUI->zobrazKolo(kombinace, m_odlozeneCisla, m_docasneSkore, true, m_posledniHod.data(), m_PL.get(),
                      m_AI.get());
    if (kombinace.empty()) {
        m_terminal.vymazPo(m_vystup);
        return KonecHodu::prohra;
    }
    // The turn never banks below the minimum and never throws on without setting something aside.
    const bool zapsat = rozhodnuti.zapsat && m_docasneSkore + vsech >= minimum;
    // Both cases take all the combinations. A full set without banking brings six dice back for
    // the next throw, while banking ends the turn.
    if (doPlnych || zapsat) {
        if (doPlnych && !zapsat) {
            oznam(DruhUdalosti::doPlnych, hrac, {}, vsech);
            m_GUI->hraDoPlnych();
        } else {
            m_GUI->zobrazAnalyzu(kombinace, m_posledniHod.data(), m_odlozeneCisla, std::vector<int>{},
                                 m_docasneSkore);
        }
        hrac.nulujOdlozeni();
        resetujOdlozenaCisla();
        m_docasneSkore += vsech;
        m_terminal.vymazPo(m_vystup);
        return zapsat ? KonecHodu::zapsat : KonecHodu::hazet;
    }
    // Bits beyond the list are dropped. With three combinations the limit is 7, so a mask of 10
    // becomes 2 and picks the second one. If nothing is left, 1 picks the first, so at least one
    // combination is set aside. The shift needs a list of fewer than 32 entries.
    const std::uint32_t platne = rozhodnuti.maska & ((1U << kombinace.size()) - 1U);
    odlozVybrane(hrac, kombinace, platne != 0 ? platne : 1U);
    return KonecHodu::hazet;
}

void GameEngine::odlozVybrane(Player& hrac, const std::vector<sKombinace>& kombinace, std::uint32_t maska)
{
    // Bit i stands for the combination at index i, so a mask of 5 gives the indexes 0 and 2. They
    // are collected first because the analysis is drawn with the whole selection before any points
    // are added.
    std::vector<int> vybrane;
    for (std::size_t i = 0; i < kombinace.size(); ++i) {
        if ((maska >> i) & 1U) {
            vybrane.push_back(static_cast<int>(i));
        }
    }
    m_terminal.vymazPo(m_vystup);
    m_GUI->zobrazAnalyzu(kombinace, m_posledniHod.data(), m_odlozeneCisla, vybrane, m_docasneSkore);
    for (int index : vybrane) {
        const sKombinace& vybrana = kombinace[static_cast<std::size_t>(index)];
        oznamOdlozeni(hrac, vybrana);
        m_docasneSkore += vybrana.body;
        zapisDoOdlozenychCisel(vybrana.kostkyKombinace);
        for (const sKostkaPoradi& kostka : vybrana.kostkyKombinace) {
            hrac.odlozKostku(kostka.poradi);
        }
    }
}

std::vector<sKombinace> GameEngine::hodAKombinace(Player& hrac)
{
    hrac.hodKostkama(false);
    if (m_pozorovatel != nullptr) {
        std::vector<int> steny;
        for (int i = 0; i < kPocetKostek; ++i) {
            // A zero belongs to a die that was set aside and not thrown, so it is left out. The
            // faces are reported in the order of the dice, before sorting.
            if (const int stena = hrac.vratPosledniHodKostky(i); stena != 0) {
                steny.push_back(stena);
            }
        }
        oznam(DruhUdalosti::hod, hrac, std::move(steny));
    }
    // The array must be refilled before the analysis, which reads it. The same array later serves
    // for counting dice set aside and for drawing.
    naplnPolePosledniHod(&hrac);
    m_Analyzer->analyzujKombinace(m_posledniHod.data());
    return m_Analyzer->vratNalezeneKombinace();
}

bool GameEngine::vyhra()
{
    if (m_AI->get_stavSkore() >= m_EndScore) {
        return true;
    }
    return m_PL->get_stavSkore() >= m_EndScore;
}

// Builds the players, analyzer, statistics and GUI anew for another game. Settings survive because
// the engine keeps its own copies and gives them to the new GUI; a new setting held by the GUI has
// to be added here too. Pointers handed out earlier to the old objects become invalid.
void GameEngine::gameReset()
{
    m_PL.reset();
    m_AI.reset();
    m_Analyzer.reset();
    m_Statistika.reset();
    m_GUI.reset();
    m_PL = std::make_unique<Player>(m_zdroj);
    m_AI = std::make_unique<Player>(m_zdroj);
    m_Analyzer = std::make_unique<TarvinoAnalyzer>(m_pravidla);
    m_Statistika = std::make_unique<Statistika>();
    m_GUI = std::make_unique<GUI>(m_vystup, m_terminal);
    m_GUI->nastavRadce(m_radce);
    m_GUI->nastavPozorovatele(m_pozorovatel);
    m_GUI->nastavPravidla(m_pravidla);
    m_GUI->nastavHrace(m_PL.get(), m_AI.get());
    m_GUI->nastavRozlozeni(m_rozlozeni);
    m_docasneSkore = 0;
    resetujOdlozenaCisla();
    // Clearing the counts also restarts the turn limit checked in play.
    m_prubeh = sPrubehHry();
    if (!m_mista.empty()) {
        posadHrace();
    }
}

void GameEngine::naplnPolePosledniHod(Player* hrac)
{
    for (int i = 0; i < kPocetKostek; ++i) {
        sKostkaPoradi& kostka = m_posledniHod[static_cast<std::size_t>(i)];
        kostka.hodnota = hrac->vratPosledniHodKostky(i);
        // The position is recorded before sorting, because afterwards it is the only link from an
        // entry back to the player's die.
        kostka.poradi = i;
    }
    bubleSort();
}

void GameEngine::bubleSort()
{
    // Always six full passes; only a strictly greater value moves, so equal values keep their
    // position order.
    for (int pruchod = 0; pruchod < kPocetKostek; ++pruchod) {
        // The bound is written for six dice: j ends at 4 and j + 1 at 5, the last entry. It has to
        // change together with kPocetKostek.
        for (std::size_t j = 0; j < 5; ++j) {
            if (m_posledniHod[j].hodnota > m_posledniHod[j + 1].hodnota) {
                std::swap(m_posledniHod[j], m_posledniHod[j + 1]);
            }
        }
    }
}

void GameEngine::vypisPolePosledniHod()
{
    m_vystup << "Vypis pole :" << std::endl;
    for (const sKostkaPoradi& kostka : m_posledniHod) {
        m_vystup << kostka.hodnota << " ";
    }
    m_vystup.flush();
}

void GameEngine::resetujOdlozenaCisla()
{
    m_odlozeneCisla.clear();
}

void GameEngine::zapisDoOdlozenychCisel(KostkyKombinace odlozenaKomb)
{
    for (const sKostkaPoradi& kostka : odlozenaKomb) {
        m_odlozeneCisla.push_back(kostka.hodnota);
    }
}

void GameEngine::vypisNalezenychKombinaci()
{
    TarvinoAnalyzer::vypisKombinace(m_vystup, m_Analyzer->nalezeneKombinace(), "Soucet kombinaci: ", false);
}

void GameEngine::analyzujStat()
{
    // Works on the last throw and its analysis, so a throw must have gone through hodAKombinace or
    // the same steps before. Each combination is passed on by its number of dice alone.
    int odlozene = pocetOdlozenych(m_posledniHod);
    for (const sKombinace& kombinace1 : m_Analyzer->nalezeneKombinace()) {
        m_Statistika->analyzujStat(static_cast<int>(kombinace1.kostkyKombinace.size()), odlozene,
                                   m_docasneSkore);
    }
}

void GameEngine::analyzujStat2()
{
    // The turn's points are really set to zero here, not just for the printout, so a call in the
    // middle of a turn would lose them.
    m_docasneSkore = 0;
    int odlozene = pocetOdlozenych(m_posledniHod);
    std::vector<sKombinace> kombinace = m_Analyzer->vratNalezeneKombinace();
    coHrat dalsiTah = m_Statistika->vyberPostup(kombinace, odlozene, 0);
    if (dalsiTah.indexKomb == kZadnaKombinace) {
        m_vystup << "Nepadlo nic, zapisuji nulu." << std::endl << std::endl;
    } else if (dalsiTah.indexKomb == kVsechnyKombinace) {
        if (dalsiTah.hratDal) {
            m_vystup << "Hraju do plnejch." << std::endl << std::endl;
        } else {
            m_vystup << "Koncim hazeni, beru vse co mam. " << std::endl << std::endl;
        }
    } else if (jeVRozsahu(dalsiTah.indexKomb, kombinace)) {
        m_vystup << "Body vybr. kombinace " << kombinace[static_cast<std::size_t>(dalsiTah.indexKomb)].body
                 << std::endl;
        m_vystup << "Index vybr. kombinace " << dalsiTah.indexKomb << std::endl;
        m_vystup << "Hrat dal " << (dalsiTah.hratDal ? 1 : 0) << std::endl << std::endl;
    }
}

TarvinoAnalyzer* GameEngine::vratAnalyzer()
{
    return m_Analyzer.get();
}

sKostkaPoradi* GameEngine::vratPolePosledniHod()
{
    // Gives direct access to the engine's own array, sorted by face; the next throw overwrites it,
    // and a change made through the pointer affects the engine.
    return m_posledniHod.data();
}

Player* GameEngine::vratHrace()
{
    return m_PL.get();
}

Player* GameEngine::vratPocitac()
{
    return m_AI.get();
}

int GameEngine::vratDocasneSkore() const
{
    return m_docasneSkore;
}

std::vector<int> GameEngine::vratOdlozenaCisla() const
{
    return m_odlozeneCisla;
}

void GameEngine::nastavRadce(ZdrojRady* radce)
{
    // Kept in the engine as well as in the GUI, so that gameReset can pass it to the GUI it
    // creates. The adviser is not owned and must stay alive while it is set.
    m_radce = radce;
    m_GUI->nastavRadce(radce);
}

const sPrubehHry& GameEngine::vratPrubeh() const
{
    return m_prubeh;
}

void GameEngine::nastavSoupere(StrategieHrace* souper)
{
    // Null returns the computer to its built-in play in tahPocitace.
    m_souper = souper;
}

void GameEngine::nastavStrategiiHrace(StrategieHrace* hrac)
{
    m_strategieHrace = hrac;
}

void GameEngine::nastavRozlozeni(Rozlozeni rozlozeni)
{
    m_rozlozeni = rozlozeni;
    m_GUI->nastavRozlozeni(rozlozeni);
}

void GameEngine::nastavPredZaverem(std::function<void()> akce)
{
    // The action is handed to GUI::credits at the end of play, which runs it at most once per
    // call. An empty function means there is nothing to run.
    m_predZaverem = std::move(akce);
}

void GameEngine::nastavPozorovatele(PozorovatelHry* pozorovatel)
{
    m_pozorovatel = pozorovatel;
    m_GUI->nastavPozorovatele(pozorovatel);
}

// Does nothing without an observer, so callers need not check first. The player is recognised by
// address, so hrac must be one of the engine's own Player objects and not a copy.
void GameEngine::oznam(DruhUdalosti druh, const Player& hrac, std::vector<int> hodnoty, int body, int celkem)
{
    if (m_pozorovatel == nullptr) {
        return;
    }
    sUdalostHry udalost;
    udalost.druh = druh;
    udalost.pocitac = &hrac == m_AI.get();
    if (!m_mista.empty()) {
        // In a game of seats the seat's number says who, whichever role its player has.
        udalost.pocitac = false;
        udalost.misto = static_cast<int>(m_stul.najdi(&hrac));
    }
    udalost.hodnoty = std::move(hodnoty);
    udalost.body = body;
    udalost.celkem = celkem;
    m_pozorovatel->udalost(udalost);
}

void GameEngine::oznamOdlozeni(const Player& hrac, const sKombinace& kombinace)
{
    std::vector<int> steny;
    for (const sKostkaPoradi& kostka : kombinace.kostkyKombinace) {
        steny.push_back(kostka.hodnota);
    }
    // The points reported are those of this combination alone, not the sum of the turn.
    oznam(DruhUdalosti::odlozeno, hrac, std::move(steny), kombinace.body);
}
