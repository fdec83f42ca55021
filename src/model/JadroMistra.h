#pragma once

// The inner loop of the two-player optimum, shared by the solve, by one turn in play and by the
// races against the players of fixed strategy. Only the model's own sources include it.

#include "model/Mistr.h"
#include "model/ModelTahu.h"
#include "model/VysledkyHodu.h"
#include "pravidla/PravidlaHry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <vector>

class ProjitiKola;
class SkupinaVlaken;

namespace jadro {

/// A state of a turn is (turn points / 50, free dice); its row holds the dice 0 to 6.
constexpr std::size_t kSloupcu = static_cast<std::size_t>(kPocetKostek) + 1;
/// A throw adds at most 4000 points (six ones): 80 steps of 50.
constexpr std::size_t kNejviceKrokuHodu = 80;
/// Banking needs 350 turn points: 7 steps.
constexpr std::size_t kKrokuMinima = static_cast<std::size_t>(kMinimumKola / kKrokBodu);

/// The rules the turns of the solve are played by, in steps of 50.
struct sPravidlaJadra {
    /// The least a bank brings, and the least the first bank of a side with no points brings.
    std::size_t minimum = kKrokuMinima;
    std::size_t vstup = kKrokuMinima;
    /// After "Hra do plnych!" a turn may bank.
    bool plneVolitelne = false;
    /// With a last round, the chances of the last turn; without one, nothing.
    std::shared_ptr<const ProjitiKola> projiti;

    /// The least a bank of a side with `mojich` steps brings.
    std::size_t vratMinimum(std::size_t mojich) const { return mojich == 0 ? vstup : minimum; }
    /// The chance to win of banking `k` steps with `mojich` against `souperovych` when the bank
    /// reaches the end score: 1, or with a last round the chance that the opponent's last turn
    /// does not bring more.
    double vratVyhru(std::size_t mojich, std::size_t souperovych, std::size_t k) const;
    /// The game's own rules.
    static const sPravidlaJadra& vratVychozi();
};

/// The rules of the solve of `pravidla`.
sPravidlaJadra vratPravidlaJadra(const PravidlaHry& pravidla);

/// One way to go on within a group: the state it leads to, as an offset from the row of the throw.
struct sCil {
    std::uint32_t posun;
};

/// The outcomes of n dice that leave a choice and agree in every respect the turn can see: the
/// points of all combinations and the distinct choices (points and dice set aside).
struct sSkupina {
    double podil;
    std::uint32_t krokuVsech;
    std::uint32_t odVolby;
    std::uint32_t poVolbu;
};

/// The "Hra do plnych!" outcomes of n dice that add the same points.
struct sPlny {
    double podil;
    std::uint32_t kroku;
};

/// The outcomes of n free dice, grouped.
struct sKostky {
    double podilProhry = 0.0;
    double podilPlnych = 0.0;
    double podilVolby = 0.0;
    std::vector<sPlny> plne;
    std::vector<sSkupina> skupiny;
};

/// Every outcome of 1 to 6 free dice grouped, built once per process from the analyser's lists.
/// The choices of a group stand in a fixed order (fewer dice set aside first, then fewer
/// points); of equal values the first one is taken, banking before any of them.
struct sTabulkaHodu {
    std::array<sKostky, kSloupcu> kostky;
    std::vector<sCil> cile;

    /// The table of the process, built at first use from any thread and read-only after.
    static const sTabulkaHodu& vratSdilenou();
    /// The same for the throws' rules of `pravidla`, one table for each value of the straight
    /// and three pairs.
    static const sTabulkaHodu& vratSdilenou(const PravidlaHry& pravidla);
};

/// True when the choice `a` stands before `b` in the fixed order of the choices.
bool predchazi(const sVolba& a, const sVolba& b);

/// The rows of the turn of the side with `mojich` steps of 50 against `souperovych` in a race of
/// `kroku` steps under `pravidla`: from this row on the turn can bank and banking wins.
std::size_t vratHorniRadek(std::size_t mojich, std::size_t souperovych, std::size_t kroku,
                           const sPravidlaJadra& pravidla);

/// The most turns solved side by side: the four lanes of AVX2.
constexpr std::size_t kNejvicePruhu = 4;
/// The fields of a state in the solve: its chance to win and the slope of that chance by the
/// value of a lost turn.
constexpr std::size_t kPoliReseni = 2;

/// Memory on whole cache lines, so that a state of four lanes and two fields is one line.
template <class T>
struct ZarovnanyAlokator {
    using value_type = T;
    static constexpr std::size_t kZarovnani = 64;

    ZarovnanyAlokator() = default;
    template <class U>
    explicit ZarovnanyAlokator(const ZarovnanyAlokator<U>& /*jiny*/)
    {
    }
    T* allocate(std::size_t pocet)
    {
        return static_cast<T*>(::operator new (pocet * sizeof(T), std::align_val_t{kZarovnani}));
    }
    void deallocate(T* pamet, std::size_t /*pocet*/)
    {
        ::operator delete (pamet, std::align_val_t{kZarovnani});
    }
    friend bool operator==(const ZarovnanyAlokator& /*a*/, const ZarovnanyAlokator& /*b*/) { return true; }
    friend bool operator!=(const ZarovnanyAlokator& /*a*/, const ZarovnanyAlokator& /*b*/) { return false; }
};

/// Doubles on whole cache lines.
using ZarovnanaCisla = std::vector<double, ZarovnanyAlokator<double>>;

/// The offsets of the grouped outcomes in the doubles of the states and banks of a set of
/// turns whose state takes `krok` doubles: each as far from the row of the throw.
struct sPosunyHodu {
    std::size_t krok = 0;
    /// By dice, where its "Hra do plnych!" outcomes, its groups and their choices start below.
    std::array<std::size_t, kSloupcu> odPlnych{};
    std::array<std::size_t, kSloupcu> odSkupin{};
    std::array<std::size_t, kSloupcu> odVoleb{};
    /// A group: its chance, its bank and how many of the choices that follow are its own.
    struct sSkupinaPosunu {
        double podil;
        std::uint32_t zapis;
        std::uint32_t voleb;
    };
    /// The state that each "Hra do plnych!" outcome throws again, and the bank it may make instead.
    std::vector<std::uint32_t> plne;
    std::vector<std::uint32_t> plneZapisy;
    std::vector<sSkupinaPosunu> skupiny;
    /// The state of each choice, the groups' in their order.
    std::vector<std::uint32_t> volby;
};

/// Turns solved side by side, one a lane, each state with `poli` fields: the first is the chance
/// the turn decides by, the others go along with its choices. Field f of lane l of the state
/// (row, dice), a row being the turn points in steps of 50, stands at
/// [((row * kSloupcu + dice) * poli + f) * sirka + l].
struct sTahy {
    /// The rules of the turns; set before priprav.
    const sPravidlaJadra* pravidla = &sPravidlaJadra::vratVychozi();
    std::size_t sirka = 1;
    std::size_t poli = kPoliReseni;
    /// By lane: from this row on a bank wins.
    std::array<std::size_t, kNejvicePruhu> horni{};
    /// [f * sirka + l]: field f of a lost turn.
    std::vector<double> prohry;
    /// By field: its value of a bank that wins.
    std::vector<double> vyhry;
    /// The states, rows 0 to the highest lane's top row + 80.
    ZarovnanaCisla stavy;
    /// [(k * poli + f) * sirka + l]: field f of banking into row k (the turn points after the
    /// bank / 50), rows 0 to the highest top row + 79; below the minimum the first field is -1,
    /// which no choice loses to.
    ZarovnanaCisla zapisy;
    /// The offsets of the outcomes in these buffers.
    sPosunyHodu posuny;

    /// Sizes the buffers for `sirka` turns of `poli` fields in a race of `kroku` steps.
    void priprav(std::size_t kroku, std::size_t sirka, std::size_t poli);
    /// The highest top row of the lanes.
    std::size_t vratHorniNejvic() const;
    /// Field `pole` of lane `pruh` at the state (radek, kostek).
    double vratPole(std::size_t radek, std::size_t kostek, std::size_t pole, std::size_t pruh) const
    {
        return stavy[((radek * kSloupcu + kostek) * poli + pole) * sirka + pruh];
    }
    /// Field `pole` of lane `pruh` at the start of the turn: six free dice, no turn points.
    double vratStart(std::size_t pole, std::size_t pruh) const
    {
        return vratPole(0, static_cast<std::size_t>(kPocetKostek), pole, pruh);
    }
    /// Field `pole` of lane `pruh` of banking into row `k`.
    double& zapis(std::size_t k, std::size_t pole, std::size_t pruh)
    {
        return zapisy[(k * poli + pole) * sirka + pruh];
    }
    double vratZapis(std::size_t k, std::size_t pole, std::size_t pruh) const
    {
        return zapisy[(k * poli + pole) * sirka + pruh];
    }
};

/// Scales the offsets of `tabulka` to the states of `tahy`, unless they are already.
void pripravPosuny(const sTabulkaHodu& tabulka, sTahy& tahy);

/// Fills every row of each lane from its top row on: there every throw with a choice banks and
/// wins, and "Hra do plnych!" throws the whole set again, which gives the fixed point of six
/// dice first.
void vyplnOkraje(const sTabulkaHodu& tabulka, sTahy& tahy);

/// Sets the lanes of `tahy` to the turns of the solve: lane l is the side with moje[l] steps
/// against souperovo[l] in the solution `tabulka` of a race of `kroku` steps, its banks worth one
/// minus the opponent's chance on move afterwards (1 at the end score), and with slope 0.
void nastavTahy(const std::vector<double>& tabulka, std::size_t kroku, const std::size_t* moje,
                const std::size_t* souperovo, sTahy& tahy);

/// One way to solve turns side by side: its instruction set, and its lanes and kernel for the
/// states of the solve (kPoliReseni fields) and for those of the races (kPoliProti).
struct sCesta {
    SadaInstrukci sada;
    std::size_t sirka;
    void (*spocitejTahy)(const sTabulkaHodu& tabulka, sTahy& tahy);
    std::size_t sirkaProti;
    void (*spocitejTahyProti)(const sTabulkaHodu& tabulka, sTahy& tahy);
};

/// The races' kernel of the portable way, one lane: where a blend of lanes costs more than a
/// branch, as with SSE2, its ways take this one.
void spocitejTahyProtiPoJednom(const sTabulkaHodu& tabulka, sTahy& tahy);

/// The way for `sada`: automaticka takes the best this processor runs.
const sCesta& vratCestu(SadaInstrukci sada);
/// The portable way, the SSE2 one and the AVX2 one; nullptr where this build has none.
const sCesta& vratCestuPrenosnou();
const sCesta* vratCestuSse2();
const sCesta* vratCestuAvx2();

/// Solves the one turn of `tahy` (a single lane of kPoliReseni fields) for play.
void spocitejTah(const sTabulkaHodu& tabulka, sTahy& tahy);

/// The players of fixed strategy the best play is raced against at once.
constexpr std::size_t kSouperu = 3;
/// The fields of a state when the best play is raced: its own chance to win, for each of the
/// opponents its chance to win against that opponent when a lost turn is worth nothing, and the
/// slope of those chances by the value of a lost turn, which is the chance that the turn is lost
/// and so the same against every opponent.
constexpr std::size_t kPoliProti = 2 + kSouperu;
/// The field of that slope, after the opponents' fields.
constexpr std::size_t kPoleSklonuProti = 1 + kSouperu;

/// The pairs of totals (a, soucet - a) for a from `od` to `po`, both included: one piece of work.
struct sKus {
    std::size_t soucet;
    std::size_t od;
    std::size_t po;
};

/// A table entry: the mover's total and the opponent's, in steps of 50.
using Bod = std::array<std::size_t, 2>;

/// How the pairs of totals of a race of `kroku` steps are gone through.
struct sPruchod {
    std::size_t kroku = 0;
    /// The rules of the turns, for the work of each pair.
    const sPravidlaJadra* pravidla = &sPravidlaJadra::vratVychozi();
    /// One piece solves (a, b) and (b, a) alike and gets only a <= b.
    bool obeStrany = false;
    /// The pairs of a piece at most.
    std::size_t sirka = 1;
    /// A pair needs no pair of a sum less than this many above its own, but those of `cteni`.
    std::size_t nezavislych = 1;
    /// Adds to `body` the table entries that the pair (a, b) needs of the sums less than
    /// `nezavislych` above its own (each above its own sum).
    std::function<void(std::size_t a, std::size_t b, std::vector<Bod>& body)> cteni;
};

/// Runs `vyres(kus, vlakno)` for every pair of totals of the race, in pieces of neighbours of one
/// sum, each piece on `skupina` as soon as the pieces it needs are done: those of every sum at
/// least `nezavislych` above its own and those that hold what `cteni` names. `prubeh` hears the
/// share of the work done, counted in the rows of the turns solved, on the calling thread at each
/// further percent and at the end.
void projdiDvojice(const sPruchod& pruchod, SkupinaVlaken& skupina,
                   const std::function<void(const sKus& kus, unsigned vlakno)>& vyres,
                   const std::function<void(double)>& prubeh);

} // namespace jadro
