/*
 * Plays a game of several seats on top of turns written for two roles, m_PL and m_AI. Setting the
 * seats creates one player per seat and enters it at the table m_stul, which picks opponents and
 * the leader and is handed to the GUI. The main loop then chooses a first seat, plays one seat's
 * turn at a time and asks after each whether the game is decided. Seats must be set before the
 * loop runs, because it indexes them without checking for an empty list.
 */
#include "hra/GameEngine.h"

#include "hra/GUI.h"
#include "hra/StrategieHrace.h"
#include "pravidla/NahodnyZdroj.h"
#include "pravidla/Player.h"
#include "terminal/Terminal.h"

#include <algorithm>
#include <utility>

namespace {

// The turns play the person on move as m_PL and the computer on move as m_AI, each against
// the other role; a seat's turn lends its player to a role for as long as the turn lasts, and
// the role's own player waits in the seat's place.
class ZapujcenyHrac {
public:
    // Both members are references, so the role and the seat must outlive this object. The swap
    // back sits in the destructor so that a turn left by an exception returns the players too.
    ZapujcenyHrac(std::unique_ptr<Player>& role, std::unique_ptr<Player>& misto)
        : m_role(role),
          m_misto(misto)
    {
        std::swap(m_role, m_misto);
    }
    ~ZapujcenyHrac() { std::swap(m_role, m_misto); }
    ZapujcenyHrac(const ZapujcenyHrac&) = delete;
    ZapujcenyHrac& operator=(const ZapujcenyHrac&) = delete;

private:
    std::unique_ptr<Player>& m_role;
    std::unique_ptr<Player>& m_misto;
};

} // namespace

void GameEngine::nastavMista(const std::vector<sMistoHrace>& mista,
                             const std::vector<StrategieHrace*>& strategie, bool poradi)
{
    m_mista = mista;
    m_strategieMist = strategie;
    // A computer seat without an entry gets a null strategy and plays by tahPocitace; entries
    // beyond the last seat are dropped.
    m_strategieMist.resize(mista.size(), nullptr);
    m_zacinaPoradi = poradi;
    posadHrace();
}

void GameEngine::posadHrace()
{
    m_hraciMist.clear();
    // The table holds plain pointers to the players just destroyed, so it has to start afresh with
    // them.
    m_stul = StulHracu();
    for (const sMistoHrace& misto : m_mista) {
        m_hraciMist.push_back(std::make_unique<Player>(m_zdroj));
        m_stul.pridej(misto, m_hraciMist.back().get());
    }
    m_prubehMist.assign(m_mista.size(), sPrubehStrany());
    m_vitez = 0;
    m_GUI->nastavStul(m_mista.empty() ? nullptr : &m_stul);
}

const StulHracu& GameEngine::vratStul() const
{
    return m_stul;
}

const std::vector<sPrubehStrany>& GameEngine::vratPrubehMist() const
{
    return m_prubehMist;
}

std::size_t GameEngine::vratVitezneMisto() const
{
    return m_vitez;
}

void GameEngine::hrajMista()
{
    std::size_t misto = vratPrvniMisto();
    m_prvniVCili = 0;
    // Counts single turns, not rounds of the table: with three seats and m_nejviceKol 10, play
    // stops after the tenth turn at the latest. A limit of 0 means none.
    for (int kol = 1;; ++kol) {
        tahMista(misto);
        // The decision is asked first, on every turn, because the call also records who reached
        // the end first.
        if (jeRozhodnutoMista(misto) || (m_nejviceKol > 0 && kol >= m_nejviceKol)) {
            break;
        }
        misto = (misto + 1) % m_mista.size();
    }
    m_vitez = najdiViteze();
    Player& vitez = m_stul.vratHrace(m_vitez);
    oznam(DruhUdalosti::konecHry, vitez, {}, vitez.get_stavSkore(),
          m_stul.vratHrace(m_stul.vratNejsilnejsihoSoupere(m_vitez)).get_stavSkore());
    m_terminal.vymazPo(m_vystup);
    m_GUI->vyhraMist(m_vitez);
    m_GUI->credits(m_predZaverem);
}

std::size_t GameEngine::vratPrvniMisto()
{
    if (m_zacinaPoradi) {
        return 0;
    }
    if (m_pravidla.zacina == Zacina::los) {
        const int los = m_zdroj.losujStenu(static_cast<int>(m_mista.size()));
        // The draw counts from 1 and seats from 0, so a 3 starts seat 2; a draw below 1 falls back
        // to seat 0.
        const std::size_t misto = los >= 1 ? static_cast<std::size_t>(los - 1) : 0;
        m_GUI->vypisLosZacatkuMista(los, static_cast<int>(m_mista.size()), m_mista[misto].jmeno);
        return misto;
    }
    const bool clovek = m_pravidla.zacina == Zacina::hrac;
    for (std::size_t i = 0; i < m_mista.size(); ++i) {
        if (m_mista[i].jeClovek() == clovek) {
            return i;
        }
    }
    return 0;
}

void GameEngine::tahMista(std::size_t misto)
{
    m_stul.nastavNaTahu(misto);
    const sMistoHrace& kdo = m_mista[misto];
    // Chosen once, before any points of this turn, and needs a second seat: without one the table
    // returns its seat count, which is no valid index.
    const std::size_t souper = m_stul.vratNejsilnejsihoSoupere(misto);
    ZapujcenyHrac naTahu(kdo.jeClovek() ? m_PL : m_AI, m_hraciMist[misto]);
    ZapujcenyHrac proti(kdo.jeClovek() ? m_AI : m_PL, m_hraciMist[souper]);
    // Taken after the loans, so these refer to the seats' own players and not to those the roles
    // normally hold.
    Player& strana = kdo.jeClovek() ? *m_PL : *m_AI;
    Player& druha = kdo.jeClovek() ? *m_AI : *m_PL;
    if (kdo.jeClovek()) {
        m_GUI->vypisNaTahu(kdo.jmeno);
    }
    if (jePosledniTah()) {
        m_GUI->vypisPosledniKoloMista(
            kdo.jmeno, std::max(vratMinimumTahu(strana, druha),
                                druha.get_stavSkore() - strana.get_stavSkore() + kKrokPravidel));
    }
    const int pred = strana.get_stavSkore();
    if (kdo.jeClovek()) {
        tahHrace();
    } else if (m_strategieMist[misto] != nullptr) {
        tahStrategie(strana, druha, *m_strategieMist[misto]);
    } else {
        tahPocitace();
    }
    sPrubehStrany& prubeh = m_prubehMist[misto];
    const int zapsano = strana.get_stavSkore() - pred;
    ++prubeh.kol;
    prubeh.zapsano += zapsano;
    if (zapsano == 0) {
        ++prubeh.ztracenych;
    }
}

bool GameEngine::jeRozhodnutoMista(std::size_t misto)
{
    // The loans of tahMista have ended by now, so the seat holds its own player again.
    const bool vCili = m_hraciMist[misto]->get_stavSkore() >= m_EndScore;
    if (!m_pravidla.posledniKolo) {
        return vCili;
    }
    // m_prvniVCili is the seat plus one, with 0 for nobody yet. If seat 1 of three arrives first
    // it holds 2; after seat 2 the next is 0, not 1, and play goes on; after seat 0 the next is 1,
    // and it ends.
    if (m_prvniVCili != 0) {
        // Every other seat has had its one more turn when the next is the first at the end.
        return (misto + 1) % m_mista.size() == static_cast<std::size_t>(m_prvniVCili - 1);
    }
    if (vCili) {
        m_prvniVCili = static_cast<int>(misto) + 1;
    }
    return false;
}

std::size_t GameEngine::najdiViteze() const
{
    if (!m_pravidla.posledniKolo) {
        for (std::size_t i = 0; i < m_hraciMist.size(); ++i) {
            if (m_hraciMist[i]->get_stavSkore() >= m_EndScore) {
                return i;
            }
        }
    }
    // Reached after a last round or when the turn limit stopped the game; a tie goes to the lower
    // seat.
    return m_stul.vratVedouciho();
}
