#pragma once

#include "historie/DenikHry.h"
#include "historie/VypisRozboru.h"
#include "hra/PozorovatelHry.h"
#include "model/RozborHry.h"

#include <array>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class Mistr;

// A game read from its journal for the review: its steps and who played it.
struct sPartieDeniku {
    sPartie partie;
    sPopisRozboru popis;
    /// Side 0 or 1 of the steps that the computer played (the other one is the human).
    int stranaPocitace = 1;
    /// The game reached its end.
    bool dohrana = false;
};

/// The steps of the game of `udalosti`, the computer's side named `souper` (pocitac or mistr):
/// each turn's throws with the combinations set aside and the banks; false with one Czech line
/// in `chyba` when the events do not make a game of the rules (a set-aside that is no
/// combination of its throw, a bank other than the turn's).
bool prevedUdalosti(const std::vector<sUdalostHry>& udalosti, const std::string& souper,
                    sPartieDeniku& partie, std::string& chyba);
/// The game of the journal `denik`, the names of its sides from its header.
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
/// Reviews `partie` by `mistr` and the shared single-turn optimum and prints it as asked, the
/// SVG through the file layer; the exit status: 0, or 1 (one line on `chyby`) when the SVG
/// cannot be written or the steps do not fit the solution.
int vypisRozborPartie(const sPartieDeniku& partie, const Mistr& mistr, const sZadaniRozboru& zadani,
                      std::ostream& vystup, std::ostream& chyby);

// The human's and the computer's sums over the reviewed games with journals.
struct sRozboryHer {
    int her = 0;
    /// [0] the human, [1] the computer: the decisions, their losses and the luck of their throws.
    std::array<long long, 2> rozhodnuti{};
    std::array<double, 2> ztraty{};
    std::array<double, 2> stesti{};
};

/// The finished games among `deniky` reviewed by `mistr`; journals that cannot be read or
/// reviewed are passed over.
sRozboryHer sectiRozbory(const std::vector<std::filesystem::path>& deniky, const Mistr& mistr);
/// The lines of --statistiky for `rozbory`: the mean loss per decision and the luck per game of
/// the human beside the computer's.
void vypisRozboryHer(std::ostream& vystup, const sRozboryHer& rozbory);
