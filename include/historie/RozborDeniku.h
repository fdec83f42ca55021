#pragma once

#include "historie/DenikHry.h"
#include "historie/VypisRozboru.h"
#include "hra/PozorovatelHry.h"
#include "model/RozborHry.h"
#include "pravidla/PravidlaHry.h"
#include "pravidla/SeznamHracu.h"

#include <array>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class Mistr;

// A game read from its journal for the review: its steps and who played it.
struct sPartieDeniku {
    sPartie partie;
    sPopisRozboru popis;
    /// Side 0 or 1 of the steps that the computer played (the other one is the human); in a
    /// game of two seats the side of a computer player, else 1.
    int stranaPocitace = 1;
    /// The sides, 2 to 6: the seats of a game of --hraci.
    int stran = 2;
    /// In a game of seats the seat (from 0 as listed) that played the first turn.
    int prvniMisto = 0;
    /// The names of the sides in the order of play, and which of them are people.
    std::vector<std::string> jmena;
    std::vector<bool> lide;
    /// The game reached its end.
    bool dohrana = false;
    /// The rules it was played by.
    PravidlaHry pravidla;
};

/// The steps of the game of `udalosti` played by `pravidla`, the computer's side named `souper`
/// (pocitac, optimum, naivni or mistr), or with `mista` the seats of a game of --hraci (the
/// events name them): each turn's throws with the combinations set aside and the banks; false
/// with one Czech line in `chyba` when the events do not make a game of those rules (a
/// set-aside that is no combination of its throw, a bank other than the turn's or below the
/// minimum in force, a total that does not add up, a seat out of its turn).
bool prevedUdalosti(const std::vector<sUdalostHry>& udalosti, const std::string& souper,
                    sPartieDeniku& partie, std::string& chyba, const PravidlaHry& pravidla = PravidlaHry{},
                    const std::vector<sMistoHrace>& mista = {});
/// The game of the journal `denik` by the rules its header names, the names of its sides from
/// the header; false for rules this program cannot read.
bool prevedDenik(const sDenikHry& denik, sPartieDeniku& partie, std::string& chyba);

// Keeps every event of a game while it passes each on to the next observer, for the review
// after the game.
class SberUdalosti : public PozorovatelHry {
public:
    /// Passes the events on to `dalsi` (nullptr: to nobody), which must outlive the collector.
    explicit SberUdalosti(PozorovatelHry* dalsi);
    ~SberUdalosti() override;

    void udalost(const sUdalostHry& udalost) override;
    /// Every event so far, in order.
    const std::vector<sUdalostHry>& vratUdalosti() const;

private:
    PozorovatelHry* m_dalsi;
    std::vector<sUdalostHry> m_udalosti;
};

// Where the review takes its game from and what it prints.
struct sZadaniRozboru {
    /// The journal; empty: the last finished game in the finished games of `slozkaDat`.
    std::filesystem::path soubor;
    std::filesystem::path slozkaDat;
    bool tsv = false;
    /// Where the chart goes as SVG too; empty: nowhere.
    std::filesystem::path svg;
    /// The terminal shows UTF-8.
    bool utf8 = false;
};

/// The game the review asks for, read and checked; nothing with one line on `chyby` (the file's
/// name, never its content) and the exit status 2 in `status`: for a file that is missing,
/// unreadable, damaged or no journal, and when there is no finished game at all.
std::optional<sPartieDeniku> nactiPartiiRozboru(const sZadaniRozboru& zadani, std::ostream& chyby,
                                                int& status);
/// The review by `mistr` and the shared single-turn optima of its rules (the entry's for a side
/// still at 0); `mistr` must outlive it.
RozborHry vytvorRozbor(const Mistr& mistr);
/// Reviews `partie` by `mistr` (solved for the game's rules) and the shared single-turn optima
/// and prints it as asked, the SVG through the file layer; the exit status: 0, or 1 (one line on
/// `chyby`) when the SVG cannot be written, the solution is of other rules or the steps do not
/// fit it.
int vypisRozborPartie(const sPartieDeniku& partie, const Mistr& mistr, const sZadaniRozboru& zadani,
                      std::ostream& vystup, std::ostream& chyby);

/// Reviews `partie` of more than two seats in expected points of the turn by the shared
/// single-turn optima of its rules (no solution of the whole game is needed) and prints it as
/// asked, the people's seats only; the exit status: 0, or 1 (one line on `chyby`) when the steps
/// do not fit or an SVG is asked for, which such a game has none of.
int vypisRozborMist(const sPartieDeniku& partie, const sZadaniRozboru& zadani, std::ostream& vystup,
                    std::ostream& chyby);

// The human's and the computer's sums over the reviewed games with journals.
struct sRozboryHer {
    int her = 0;
    /// [0] the human, [1] the computer: the decisions, their losses and the luck of their throws.
    std::array<long long, 2> rozhodnuti{};
    std::array<double, 2> ztraty{};
    std::array<double, 2> stesti{};
};

// The sums of the reviewed games of one rule set.
struct sSkupinaRozboru {
    PravidlaHry pravidla;
    sRozboryHer rozbory;
};

/// The rule sets the review's statistics keep apart; the games of further sets are passed over.
constexpr std::size_t kNejviceSkupinRozboru = 32;

/// The finished games among `deniky` reviewed by the solution `reseni` gives for their rules
/// (called once per game, nullptr: the game is passed over), grouped by rule set in the order
/// first met; journals that cannot be read or reviewed are passed over.
std::vector<sSkupinaRozboru> sectiRozbory(const std::vector<std::filesystem::path>& deniky,
                                          const std::function<const Mistr*(const PravidlaHry&)>& reseni);
/// The lines of --statistiky for `skupiny`: the mean loss per decision and the luck per game of
/// the human beside the computer's, for each rule set when there are other rules than the game's.
void vypisRozboryHer(std::ostream& vystup, const std::vector<sSkupinaRozboru>& skupiny);
