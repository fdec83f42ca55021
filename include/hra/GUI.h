#pragma once

#include "hra/Rozlozeni.h"
#include "pravidla/PravidlaHry.h"
#include "pravidla/StrukturyIncl.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class KompaktniObrazovky;
class Player;
class PozorovatelHry;
class Statistika;
class StulHracu;
class Terminal;
class ZdrojRady;
struct sRadaHodu;
struct sRadaMistra;
struct sVolbaRady;

// Every screen, prompt and notice of the game, and the human's selection of combinations.
class GUI {
public:
    /// An empty selection and an own statistics object; the screens go to std::cout and the
    /// console commands to the current terminal.
    GUI();
    /// Addition, so that games can run side by side: the same with the screens on `vystup` and
    /// the console commands on `terminal`.
    GUI(std::ostream& vystup, Terminal& terminal);
    virtual ~GUI();
    GUI(const GUI&) = delete;
    GUI& operator=(const GUI&) = delete;

    /// Recolours the console: `barva` is two hex digits, background then foreground.
    void zmenbarvu(std::string barva);
    /// Waits for Enter on standard input.
    void myPause();
    /// The running score panel; `p1` is the human, `p2` the computer.
    void vypisPanelPrubezneSkore(Player* p1, Player* p2);
    /// The throw panel of the six records at `pole`.
    void vypisHodu(sKostkaPoradi* pole);

    /// The combination list panel; with `pc` it ends with a pause.
    void vypisNalezenychKombinaci(std::vector<sKombinace> kombinace, std::vector<int> odlozene, int docasne,
                                  bool pc);
    /// The selection box.
    void vyberkombinace(std::vector<sKombinace> kombinace);
    /// The turn screen: the human's selection (true: throw again), or the computer's throw.
    bool zobrazKolo(std::vector<sKombinace> kombinace, std::vector<int> odlozene, int docasne, bool pc,
                    sKostkaPoradi* pole, Player* p1, Player* p2);
    /// Asks whether to throw again: 1 yes, 2 no.
    int pokracovatVHazeni();
    /// Toggles `index` in the selection; true when it was added.
    bool pridejOdeberVyber(int index);
    /// True when `indx` is selected.
    bool jeKombinaceVybrana(int indx);
    /// Empties the selection.
    void resetujVybraneKombinace();
    /// A copy of the selection, in selection order.
    std::vector<int> vratVybraneKombinace();

    /// The end-of-turn screen.
    void vypisKonecKola(int skoreCelkem, int skoreKolo);
    /// The "Hra do plnych!" notice.
    void hraDoPlnych();
    /// At least one combination must be selected.
    void vypisChybaNutneVybratKombinaci();
    /// The combination was added to or removed from the selection.
    void vypisPridanoOdebrano(bool pridano);
    /// A key that is not a valid choice.
    void vypisChybaZadani();
    /// The turn cannot end below 350 points.
    void vypisNelzeUkoncitKolo();
    /// The banner that the computer stops throwing.
    void pocitacHruKonci();

    /// The computer's analysis of a throw, with the chosen combination marked.
    void zobrazAnalyzu(std::vector<sKombinace> kombinace, sKostkaPoradi* pole, std::vector<int> odlozene,
                       int indexVybrane, int docasne);
    /// Addition, for --souper: the same screen with every combination of `vybrane` (0-based
    /// positions in the list) marked; an empty `vybrane` marks none.
    void zobrazAnalyzu(std::vector<sKombinace> kombinace, sKostkaPoradi* pole, std::vector<int> odlozene,
                       const std::vector<int>& vybrane, int docasne);

    /// The welcome screen.
    void uvitani();
    /// The victory screen; `hrac` is true when the human has won.
    void vyhra(bool hrac, Player* p1, Player* p2);
    /// The credits screen; `predPauzou`, when given, runs just before its pause (what it prints on
    /// standard error stays on the screen until the key).
    void credits(const std::function<void()>& predPauzou = {});

    /// Addition, for the start of the game and of the diagnostics: says once, in one line, when
    /// standard output is a terminal too narrow for the design's screens and `rozlozeni` draws
    /// them there (the automatic layout draws the compact screens in any window of known size).
    static void zkontrolujSirkuOkna(Rozlozeni rozlozeni = Rozlozeni::klasicke);
    /// Addition, for --napoveda: the human's turn screen shows the advice of `radce` below the
    /// list (nullptr: no advice, the screens as ever); `radce` must outlive its use here.
    void nastavRadce(ZdrojRady* radce);
    /// Addition, for the journal of the game: every reply read at the prompts "Vyber:" and
    /// "Volba:" is told to `pozorovatel` before anything it changes is drawn (nullptr: nobody).
    void nastavPozorovatele(PozorovatelHry* pozorovatel);
    /// Addition, for house rules: the rules the screens name (the welcome lists those that
    /// differ from the game's own, the notices the end score and the minimum in force).
    void nastavPravidla(const PravidlaHry& pravidla);
    /// Addition, for house rules: the least the human's turn may bank from now on (the minimum,
    /// or the entry while the human has no points).
    void nastavMinimumKola(int minimum);
    /// Addition, for --plne volitelne: after "Hra do plnych!" asks whether to throw all six dice
    /// again (1) or to bank (2) the `bodyKola` points of the turn; true to throw.
    bool hazetPoPlnych(int bodyKola);
    /// Addition, for --posledni-kolo: the notice that the turn of the human (`hrac`) or of the
    /// computer is the last of the game and needs `potreba` points to win.
    void vypisPosledniKolo(bool hrac, int potreba);
    /// Addition, for --zacina los: the notice of the draw, its face and who starts.
    void vypisLosZacatku(int stena, bool hrac);

    /// Addition, for --rozlozeni: the layout of every screen from here on (automaticke at first).
    void nastavRozlozeni(Rozlozeni rozlozeni);
    /// Addition, for the compact layout, whose every screen shows both totals: the human and the
    /// computer; they must outlive their use here.
    void nastavHrace(Player* p1, Player* p2);
    /// Addition: a throw of the human that leaves no choice (no combination, or "Hra do plnych!"):
    /// the score panel, the throw panel and the list, which the pause or the notice then follows.
    void vypisHodHrace(const std::vector<sKombinace>& kombinace, const std::vector<int>& odlozene,
                       int docasne, sKostkaPoradi* pole, Player* p1, Player* p2);
    /// Addition: the engine's own pause, under the screen on show.
    void pockej();
    /// Addition: the columns and rows the design's screens need, without and with the coach.
    static constexpr int kSloupcuKlasickych = 104;
    static constexpr int kRadkuKlasickych = 30;
    static constexpr int kRadkuKlasickychSRadcem = 40;
    /// Addition, for --hraci: the score panel, the analysis and the coach show the seats of
    /// `stul` (nullptr: the design's two sides); it must outlive its use here.
    void nastavStul(const StulHracu* stul);
    /// Addition, for --hraci: "Na tahu je <jmeno>" until a key, so that the keyboard can pass.
    void vypisNaTahu(const std::string& jmeno);
    /// Addition, for --hraci with a last round: what the seat on move needs to win.
    void vypisPosledniKoloMista(const std::string& jmeno, int potreba);
    /// Addition, for --hraci --zacina los: number `los` of 1 to `pocet` drawn, `jmeno` starts.
    void vypisLosZacatkuMista(int los, int pocet, const std::string& jmeno);
    /// Addition, for --hraci: the victory screen of seat `vitez` with every seat's final total.
    void vyhraMist(std::size_t vitez);

private:
    // The layout that fits now.
    bool kompaktni();
    // Draws a screen in the layout that fits, and again in the one that fits then whenever the
    // window's size changes while it waits; `nova` when it replaces the screen on show.
    void vRozlozeni(const std::function<void()>& kompakt, const std::function<void()>& klasicke,
                    bool nova = true);
    // The design's pause, and the wait before a prompt's read, which in the automatic layout a
    // change of the window's size ends (ZmenaRozlozeni).
    void pauzaKlasicka();
    void cekejNaVstupKlasicky();
    // The turn screen of the computer's throw, and of the human's with the selection until it
    // ends: a valid key read (the screen drawn again after a wrong one), then carried out, which
    // says whether to throw again or nothing yet.
    void zobrazKoloPocitace(const std::vector<sKombinace>& kombinace, const std::vector<int>& odlozene,
                            int docasne, sKostkaPoradi* pole, Player* p1, Player* p2);
    bool zobrazKoloHrace(const std::vector<sKombinace>& kombinace, const std::vector<int>& odlozene,
                         int docasne, sKostkaPoradi* pole, Player* p1, Player* p2,
                         const std::optional<sRadaHodu>& rada);
    int prectiPlatnouVolbu(int pocet, const std::function<void()>& nakresli);
    int prectiVolbu();
    int prectiCislo();
    std::optional<bool> provedVolbu(int vyber, int skoreSuma);
    // One line of the combination list: combination `cislo` (1-based) with its points and share.
    void vypisRadekSeznamu(const sKombinace& komb, int cislo, int pocetOdlozenych);
    // A notice: `barva` (nullptr: the colours stay) while it is shown, `radky` between empty box
    // lines, `predPauzou` before its pause; `podSeznamem` continues the box of the list above.
    void vypisOznameni(const char* barva, const std::vector<std::string>& radky, bool podSeznamem = false,
                       const char* predPauzou = "\t");
    // The title screens in the design's layout.
    void uvitaniKlasicky();
    void vyhraKlasicky(bool hrac, Player* p1, Player* p2);
    void vyhraMistKlasicky(std::size_t vitez);
    // The analysis screen in the design's layout, and its parts: the throw, a row per combination, the row of
    // all of them, the legend.
    void zobrazAnalyzuKlasicky(const std::vector<sKombinace>& kombinace, sKostkaPoradi* pole,
                               const std::vector<int>& odlozene, const std::vector<int>& vybrane,
                               int docasne);
    void vypisHlavickuAnalyzy(const sKostkaPoradi* pole, const std::vector<int>& odlozene, int docasne);
    void vypisRadekAnalyzy(const sKombinace& komb, int cislo, int ztrata, int pocetKostekHodu, bool vybrana);
    void vypisRadekVsechKombinaci(const std::vector<sKombinace>& kombinace, int pocetKostekHodu);
    void vypisLegenduAnalyzy();
    // The coach's advice for a throw of the human (none without a coach), and its panel under
    // the list: its choice, banking now and the computer's choice.
    std::optional<sRadaHodu> vratRadu(const std::vector<sKombinace>& kombinace,
                                      const std::vector<int>& odlozene, int docasne, Player* p1, Player* p2);
    void vypisRadu(const sRadaHodu& rada);

    // False for a stream without a buffer (a silent terminal's, in games nobody watches): the
    // computer's screens and the notices are then not drawn at all, their clears and pauses
    // included, rather than formatted for nothing.
    bool kresli() const;

    std::vector<int> m_vybraneKombinace;
    std::unique_ptr<Statistika> m_statistika;
    std::ostream& m_vystup;
    Terminal& m_terminal;
    ZdrojRady* m_radce = nullptr;
    PozorovatelHry* m_pozorovatel = nullptr;
    const StulHracu* m_stul = nullptr;
    PravidlaHry m_pravidla;
    int m_minimumKola = kMinimumKola;
    Rozlozeni m_rozlozeni = Rozlozeni::automaticke;
    std::unique_ptr<KompaktniObrazovky> m_kompakt;
    // The throw of vypisHodHrace drawn again in the design's layout, when a resize switches to it
    // at the pause or the notice under it.
    std::function<void()> m_hodKPrekresleni;
    bool m_klasickyHodNaObrazovce = false;
    // How many screens drawn by vRozlozeni are under way.
    int m_hloubkaRozlozeni = 0;
    // A reply of the selection was read and the notice or question it leads to is on show: the
    // journal has the reply, so a resize must not draw the selection anew before they end.
    bool m_poOdpovedi = false;
};
