#pragma once

// The compact layout: every screen of the game within 80 columns and 24 rows, its last row the
// keys that work there, and the quick keys that answer at once. Only the game's screens include it.

#include "pravidla/PravidlaHry.h"
#include "pravidla/StrukturyIncl.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class Player;
class StulHracu;
class PozorovatelHry;
enum class DruhUdalosti;
class Statistika;
class Terminal;
struct sRadaHodu;

// The design's layout fits the window again: the screen on show is drawn there instead.
struct ZmenaRozlozeni {};

// One compact screen: its rows, its colours (nullptr: as they are) and its keys line.
struct sKompaktniObrazovka {
    std::vector<std::string> radky;
    const char* barva = nullptr;
    std::string klavesy;
};

class KompaktniObrazovky {
public:
    /// The columns and rows every compact screen fits.
    static constexpr int kSloupcu = 80;
    static constexpr int kRadku = 24;

    /// Screens on `vystup`, keys and clears through `terminal`, figures from `statistika`, the
    /// marks of `vyber` (the GUI's selection, 1-based); `kompaktni` says whether the compact
    /// layout still is the one that fits.
    KompaktniObrazovky(std::ostream& vystup, Terminal& terminal, Statistika& statistika,
                       std::vector<int>& vyber, std::function<bool()> kompaktni);

    /// The sides whose totals every screen's first row shows, and who is on move.
    void nastavHrace(Player* hrac, Player* pocitac);
    /// The seats of a game of --hraci, whose totals the first row shows in place of the two
    /// sides' (nullptr: the two sides); it must outlive its use here.
    void nastavStul(const StulHracu* stul);
    /// "Na tahu je <jmeno>" until a key, and the victory screen of seat `vitez`, of --hraci.
    void vypisNaTahu(const std::string& jmeno);
    /// The last turn of the seat `jmeno` of a table, with the points it needs.
    void vypisPosledniKoloMista(const std::string& jmeno, int potreba);
    /// The draw of who starts among `pocet` seats: `los` fell, `jmeno` starts.
    void vypisLosZacatkuMista(int los, int pocet, const std::string& jmeno);
    void vyhraMist(std::size_t vitez);
    void nastavNaTahu(bool pocitac);
    /// Who is told every reply and pause, in the design's terms, so that a journal of a game
    /// played here plays again through the design's screens (nullptr: nobody).
    void nastavPozorovatele(PozorovatelHry* pozorovatel);

    /// The human's selection with quick keys: true to throw on with the selection set aside.
    bool zobrazKoloHrace(const std::vector<sKombinace>& kombinace, const std::vector<int>& odlozene,
                         int docasne, const sKostkaPoradi* pole, const std::optional<sRadaHodu>& rada);
    /// The computer's throw, until a key.
    void zobrazKoloPocitace(const std::vector<sKombinace>& kombinace, const std::vector<int>& odlozene,
                            int docasne, const sKostkaPoradi* pole);
    /// A throw of the human that leaves no choice (none or every free die scores), kept on show
    /// for the pause or the notice that follows.
    void vypisHodHrace(const std::vector<sKombinace>& kombinace, const std::vector<int>& odlozene,
                       int docasne, const sKostkaPoradi* pole);
    /// Another layout has drawn the screen on show: notices start from an empty one.
    void zapomenObrazovku();
    /// The screen on show until a key.
    void pockej();
    /// "Hra do plnych!" under the throw on show, until a key.
    void hraDoPlnych();
    /// With optional re-throws, the question after "Hra do plnych!" with quick keys: true to
    /// throw six dice again, false to bank the `bodyKola` points of the turn.
    bool hazetPoPlnych(int bodyKola);
    /// The notice that the turn of the human (`hrac`) or of the computer is the game's last and
    /// needs `potreba` points, and the notice of the draw of who starts, each until a key.
    void vypisPosledniKolo(bool hrac, int potreba);
    void vypisLosZacatku(int stena, bool hrac);
    /// The computer stops: under the screen on show, until the key of the pause that follows.
    void pocitacHruKonci();
    /// The end of a turn, until a key.
    void vypisKonecKola(int skoreCelkem, int skoreKolo);
    /// The computer's analysis of a throw with the positions (0-based) of `vybrane` marked.
    void zobrazAnalyzu(const std::vector<sKombinace>& kombinace, const sKostkaPoradi* pole,
                       const std::vector<int>& odlozene, const std::vector<int>& vybrane, int docasne);
    /// The welcome, victory and credits screens, each until a key.
    void uvitani();
    void vyhra(bool hrac);
    void credits(const std::function<void()>& predPauzou);

    /// The rules in force, which the rules screen shows, and the least the human's turn may bank.
    void nastavPravidla(const PravidlaHry& pravidla);
    void nastavMinimumKola(int minimum);
    /// The rules in brief and the keys: the game's own in a few lines, house rules in full.
    static std::vector<std::string> radkyPravidel(const PravidlaHry& pravidla);

private:
    // Draws the screen and hands each key to `reakce` until it says the screen is done; `?`, `q`,
    // a resize and a window too small are answered here. `reakce` may put a message on the keys line.
    using Reakce = std::function<bool(int klavesa, std::string& zprava)>;
    void hraj(const std::function<sKompaktniObrazovka()>& nakresli, const Reakce& reakce,
              std::string zprava = std::string());
    void vykresli(const sKompaktniObrazovka& obrazovka, const std::string& zprava);
    // Waits while the window is smaller than the compact layout; a window that fits the design's
    // layout again ends the compact screen.
    void zkontrolujOkno();
    // A resize: the screen is drawn in the design's layout when that fits now (ZmenaRozlozeni),
    // unless a reply already journaled holds the layout until its screen ends.
    void zmenRozlozeni() const;
    void ukazPravidla();
    bool potvrdKonec(const sKompaktniObrazovka& obrazovka);
    // Tells the observer of `druh` with `hodnoty`; a pause ended, and true for a pause's reaction.
    void oznam(DruhUdalosti druh, std::vector<int> hodnoty);
    bool oznamPauzu();
    // The reaction of a question of throwing on (1/h) or banking (2/b): `volba` gets 1 or 2, which
    // is journaled as the design's answer at its "Volba:" prompt; another key names `klavesy`.
    Reakce reakceVolby(int& volba, const std::string& klavesy);
    // The first row: who is on move (or `nadpis`) and both totals.
    std::string zahlavi(const char* nadpis = nullptr) const;
    // The rows of a throw: the dice, what is set aside and the turn's points, then the list.
    std::vector<std::string> radkyHodu(const std::vector<sKombinace>& kombinace,
                                       const std::vector<int>& odlozene, int docasne,
                                       const sKostkaPoradi* pole, bool znacky);
    // The human's selection screen with the marks and, when given, the coach's advice.
    sKompaktniObrazovka obrazovkaVyberu(const std::vector<sKombinace>& kombinace,
                                        const std::vector<int>& odlozene, int docasne,
                                        const sKostkaPoradi* pole, const std::optional<sRadaHodu>& rada);
    // The decision after the selection: 1 to throw on, 2 to bank, -1 back to the selection
    // because nothing is selected to throw on with.
    int rozhodnuti(const std::vector<sKombinace>& kombinace, const std::vector<int>& odlozene, int docasne);

    std::ostream& m_vystup;
    Terminal& m_terminal;
    Statistika& m_statistika;
    std::vector<int>& m_vyber;
    std::function<bool()> m_kompaktni;
    PozorovatelHry* m_pozorovatel = nullptr;
    Player* m_hrac = nullptr;
    Player* m_pocitac = nullptr;
    const StulHracu* m_stul = nullptr;
    bool m_hrajePocitac = false;
    // The screen on show, for the notices drawn under it.
    sKompaktniObrazovka m_naObrazovce;
    // Runs once after the rows of the next screen, before its keys line.
    std::function<void()> m_predKlavesami;
    bool m_drzetRozlozeni = false;
    PravidlaHry m_pravidla;
    int m_minimumKola = kMinimumKola;
};
