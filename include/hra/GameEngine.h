#pragma once

#include "hra/PozorovatelHry.h"
#include "hra/Rozlozeni.h"
#include "hra/StulHracu.h"
#include "pravidla/PravidlaHry.h"
#include "pravidla/SeznamHracu.h"
#include "pravidla/StrukturyIncl.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <vector>

class GUI;
class NahodnyZdroj;
class PozorovatelHry;
class Player;
class Statistika;
class StrategieHrace;
class TarvinoAnalyzer;
class Terminal;
class ZdrojRady;
struct coHrat;

// What one side did in a game so far: its turns, the points they banked and the turns that banked nothing.
struct sPrubehStrany {
    int kol = 0;
    int zapsano = 0;
    int ztracenych = 0;
};

// The tally of one game, side by side.
struct sPrubehHry {
    sPrubehStrany hrac;
    sPrubehStrany pocitac;
};

// The game object: owns both players, the analyser, the computer's statistics and the console.
class GameEngine {
public:
    /// A new game: end score 10 000, minimum turn score 350; the screens on std::cout, the console
    /// commands on the current terminal, the dice on the process-wide random source.
    GameEngine();
    /// Addition, so that games can run side by side: the same with the screens on `vystup`, the
    /// console commands on `terminal` and every die on `zdroj`.
    GameEngine(std::ostream& vystup, Terminal& terminal, NahodnyZdroj& zdroj);
    virtual ~GameEngine();
    GameEngine(const GameEngine&) = delete;
    GameEngine& operator=(const GameEngine&) = delete;

    /// Stores the end score and the minimum turn score.
    void inicializace(int endScore, int minScore);
    /// Plays one whole game; `newGame` shows the welcome screen first.
    void play(bool newGame);
    /// One whole turn of the computer (`pc` true) or of the human.
    void fazeHazeni(bool pc);
    /// True when either side has reached the end score.
    bool vyhra();
    /// Starts a new game on the same object.
    void gameReset();

    /// Fills the throw snapshot from `hrac` and sorts it.
    void naplnPolePosledniHod(Player* hrac);
    /// Sorts the snapshot ascending by value, keeping equal values in order.
    void bubleSort();
    /// Prints the snapshot's values.
    void vypisPolePosledniHod();
    /// Empties the set-aside record.
    void resetujOdlozenaCisla();
    /// Appends the values of `odlozenaKomb` to the set-aside record.
    void zapisDoOdlozenychCisel(KostkyKombinace odlozenaKomb);

    /// Prints the combinations of the last analysed throw.
    void vypisNalezenychKombinaci();
    /// Runs the outcome statistics for each combination of the last analysed throw.
    void analyzujStat();
    /// Prints the decision the computer would take on the last analysed throw.
    void analyzujStat2();

    /// Addition, for the diagnostics, which analyse the snapshot with it: the analyser of the real
    /// throws.
    TarvinoAnalyzer* vratAnalyzer();
    /// Addition, for the diagnostics, which fill it and analyse it: the throw snapshot, six records.
    sKostkaPoradi* vratPolePosledniHod();
    /// Addition, for the tests: the human player.
    Player* vratHrace();
    /// Addition, for the tests and for games of the computer alone, which read its total: the
    /// computer player.
    Player* vratPocitac();
    /// Addition, for the tests: the temporary turn score.
    int vratDocasneSkore() const;
    /// Addition, for the tests: a copy of the set-aside record.
    std::vector<int> vratOdlozenaCisla() const;
    /// Addition, for --napoveda: the human's turn screens show the advice of `radce` (nullptr:
    /// none), also after gameReset; `radce` must outlive the engine's use of it.
    void nastavRadce(ZdrojRady* radce);
    /// Addition, for the player's record: the turns of this game so far, counted by fazeHazeni
    /// (emptied by gameReset).
    const sPrubehHry& vratPrubeh() const;
    /// Addition, for --souper: the computer's turns decided by `souper` on the computer's screens
    /// (nullptr: its own strategy), also after gameReset; `souper` must outlive its use here.
    void nastavSoupere(StrategieHrace* souper);
    /// Addition, for matches of two strategies: the human's turns played by `hrac` on the
    /// computer's screens, without the keyboard (nullptr: the human), also after gameReset.
    void nastavStrategiiHrace(StrategieHrace* hrac);
    /// Addition, for the player's record: `akce` runs when a game has been decided, on the
    /// credits screen just before its pause, so that what it tells stays on the screen until the
    /// key (an empty one: nothing); also after gameReset.
    void nastavPredZaverem(std::function<void()> akce);
    /// Addition, for --rozlozeni: the layout of the screens, also after gameReset.
    void nastavRozlozeni(Rozlozeni rozlozeni);
    /// Addition, for matches of two strategies: play ends after `kol` turns of both sides
    /// together (0: no end but the end score), so that no strategy can make a game endless.
    void nastavNejviceKol(int kol);
    /// Addition, for the journal of the game: `pozorovatel` is told every throw, reply,
    /// decision and end of a turn as it happens, before the screen that shows its consequence
    /// (nullptr: nobody), also after gameReset; it must outlive its use here.
    void nastavPozorovatele(PozorovatelHry* pozorovatel);
    /// Addition, for house rules: the game is played by `pravidla` (scoring, minimum and entry,
    /// end score, re-throw, last round, who starts), also after gameReset.
    void nastavPravidla(const PravidlaHry& pravidla);
    /// Addition, for the record and the screens: the rules the game is played by.
    const PravidlaHry& vratPravidla() const;
    /// Addition, for the record: true when the human has won the game that has ended (with a
    /// last round the side with more points; a tie goes to the side that reached the end first).
    bool vyhralHrac() const;

    /// Addition, for --hraci: the game is played by the seats `mista` in their order (two to
    /// six), each with a player of its own; `strategie[i]` decides computer seat i (nullptr: the
    /// computer's own strategy; ignored for a person). With `poradi` the first seat listed
    /// starts, otherwise the rules' `zacina` says who (hrac: the first person, pocitac: the first
    /// computer seat, los: drawn). Without it the design's two seats play. Kept by gameReset.
    void nastavMista(const std::vector<sMistoHrace>& mista, const std::vector<StrategieHrace*>& strategie,
                     bool poradi);
    /// Addition, for the record and the screens: the seats with their totals (none for the
    /// design's two seats).
    const StulHracu& vratStul() const;
    /// Addition, for the record: what each seat did, in the order of the seats.
    const std::vector<sPrubehStrany>& vratPrubehMist() const;
    /// Addition, for the record: the seat that has won the game that has ended.
    std::size_t vratVitezneMisto() const;

protected:
    std::array<sKostkaPoradi, kPocetKostek> m_posledniHod;

private:
    // The human's turn, and one throw of it (true: the turn goes on) with its panels.
    void tahHrace();
    bool hodHrace();
    void vypisHodHrace(const std::vector<sKombinace>& kombinace);
    // The computer's turn, and one of its decisions carried out on the throw's combinations.
    void tahPocitace();
    void provedRozhodnuti(const coHrat& tah, const std::vector<sKombinace>& kombinace);
    // The frame of every turn on the computer's screens: the turn's state emptied for `hrac`, and
    // at its end the banner, the pause and the bank when it banks, then the end-of-turn notice.
    void zacniTahNaObrazovkachPocitace(Player& hrac);
    void ukonciTahNaObrazovkachPocitace(Player& hrac, bool zapsat);
    // A turn of `hrac` decided by `strategie` on the computer's screens; one throw of it, which
    // says how the turn goes on, and the combinations it sets aside.
    enum class KonecHodu { hazet, zapsat, prohra };
    void tahStrategie(Player& hrac, Player& souper, StrategieHrace& strategie);
    KonecHodu hodStrategie(Player& hrac, Player& souper, StrategieHrace& strategie);
    void odlozVybrane(Player& hrac, const std::vector<sKombinace>& kombinace, std::uint32_t maska);
    // Who moves first, drawn with the game's dice for `los`; the least the turn of `strana`
    // may bank, and in a last round what it needs; true when the game has been decided after
    // a turn of `pc`'s side.
    bool zacinaHrac();
    int vratMinimumTahu(Player& strana, Player& souper) const;
    bool jePosledniTah() const;
    bool jeRozhodnuto(bool pc);
    // The game of the seats: who starts, one turn of seat `misto`, whether the game is decided
    // after it, and the seat that wins.
    void hrajMista();
    std::size_t vratPrvniMisto();
    void tahMista(std::size_t misto);
    bool jeRozhodnutoMista(std::size_t misto);
    std::size_t najdiViteze() const;
    // Makes the players for the seats and sits them at the table.
    void posadHrace();
    // Throws the free dice of `hrac`, fills the snapshot and lists its combinations.
    std::vector<sKombinace> hodAKombinace(Player& hrac);
    // Tells the observer, when there is one, an event of the side `hrac`.
    void oznam(DruhUdalosti druh, const Player& hrac, std::vector<int> hodnoty = {}, int body = 0,
               int celkem = 0);
    void oznamOdlozeni(const Player& hrac, const sKombinace& kombinace);

    std::unique_ptr<Player> m_PL;
    std::unique_ptr<Player> m_AI;
    std::unique_ptr<TarvinoAnalyzer> m_Analyzer;
    std::unique_ptr<Statistika> m_Statistika;
    std::unique_ptr<GUI> m_GUI;
    int m_EndScore;
    int m_MinScore;
    int m_docasneSkore;
    std::vector<int> m_odlozeneCisla;
    std::ostream& m_vystup;
    Terminal& m_terminal;
    NahodnyZdroj& m_zdroj;
    ZdrojRady* m_radce = nullptr;
    sPrubehHry m_prubeh;
    StrategieHrace* m_souper = nullptr;
    StrategieHrace* m_strategieHrace = nullptr;
    std::function<void()> m_predZaverem;
    int m_nejviceKol = 0;
    PozorovatelHry* m_pozorovatel = nullptr;
    PravidlaHry m_pravidla;
    // With a last round: the side that reached the end score first (0: none yet, 1: the human,
    // 2: the computer; with seats the seat's number from 1).
    int m_prvniVCili = 0;
    Rozlozeni m_rozlozeni = Rozlozeni::automaticke;
    // The seats of --hraci (empty: the design's two seats), their strategies, their players
    // (each lent to the role m_PL or m_AI for a turn), the table and what each seat did.
    std::vector<sMistoHrace> m_mista;
    std::vector<StrategieHrace*> m_strategieMist;
    bool m_zacinaPoradi = false;
    std::vector<std::unique_ptr<Player>> m_hraciMist;
    StulHracu m_stul;
    std::vector<sPrubehStrany> m_prubehMist;
    std::size_t m_vitez = 0;
};
