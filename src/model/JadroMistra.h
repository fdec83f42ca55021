#pragma once

// The inner loop of the two-player optimum, shared by the solve, by one turn in play and by the
// races against the players of fixed strategy. Only the model's own sources include it.

#include "SkupinaVlaken.h"
#include "model/ModelTahu.h"
#include "model/VysledkyHodu.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace jadro {

/// A state of a turn is (turn points / 50, free dice); its row holds the dice 0 to 6.
constexpr std::size_t kSloupcu = static_cast<std::size_t>(kPocetKostek) + 1;
/// A throw adds at most 4000 points (six ones): 80 steps of 50.
constexpr std::size_t kNejviceKrokuHodu = 80;
/// Banking needs 350 turn points: 7 steps.
constexpr std::size_t kKrokuMinima = static_cast<std::size_t>(kMinimumKola / kKrokBodu);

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
};

/// True when the choice `a` stands before `b` in the fixed order of the choices.
bool predchazi(const sVolba& a, const sVolba& b);

/// The rows of the turn of the side with `mojich` steps of 50 in a race of `kroku` steps: from
/// this row on the turn can bank and banking wins.
std::size_t vratHorniRadek(std::size_t mojich, std::size_t kroku);

/// The chance to win of every state of one turn with its slope by the value of a lost turn;
/// rows 0 to horni + 80, seven columns each.
struct sHodnotyTahu {
    std::size_t horni = 0;
    std::vector<double> hodnoty;
    std::vector<double> sklony;
    /// The value of banking into row k (k = turn points after the bank / 50); below the minimum
    /// -1, which no choice loses to.
    std::vector<double> zapisy;

    /// Sizes the buffers for every turn of a race of `kroku` steps, so that turns reuse them.
    void priprav(std::size_t kroku);
    /// The start of the turn: six free dice, no turn points.
    double vratStart() const { return hodnoty[static_cast<std::size_t>(kPocetKostek)]; }
    double vratSklonStartu() const { return sklony[static_cast<std::size_t>(kPocetKostek)]; }
};

/// Sets the rows and the banks of the turn of the side with `moje` steps against `souperovo` in
/// the solution `tabulka` of a race of `kroku` steps: a bank is worth one minus the opponent's
/// chance on move afterwards, or 1 when it reaches the end score.
void nastavZapisy(const std::vector<double>& tabulka, std::size_t kroku, std::size_t moje,
                  std::size_t souperovo, sHodnotyTahu& tah);

/// Solves one turn whose banks are worth `zapisy` (rows 0 to horni + 79) and whose loss is worth
/// `prohra`: every row from the top down, the rows from `horni` on being those where banking wins.
void spocitejTah(const sTabulkaHodu& tabulka, double prohra, sHodnotyTahu& tah);

/// The players of fixed strategy the best play is raced against at once.
constexpr std::size_t kSouperu = 3;
/// The fields of a state when the best play is raced: its own chance to win, then for each of the
/// opponents its chance to win against that opponent when a lost turn is worth nothing and the
/// slope of that chance by the value of a lost turn.
constexpr std::size_t kPoli = 1 + 2 * kSouperu;

/// One turn of the best play raced against the players of fixed strategy: it decides by its own
/// chances and is valued by each opponent's.
struct sHodnotyProti {
    std::size_t horni = 0;
    /// By state (row, dice), kPoli fields each.
    std::vector<double> stavy;
    /// By bank row: the best play's own value, then the value against each opponent.
    std::vector<double> zapisy;

    /// Sizes the buffers for every turn of a race of `kroku` steps.
    void priprav(std::size_t kroku);
};

/// Solves the turn raced: `prohra` is the best play's own value of a lost turn.
void spocitejTahProti(const sTabulkaHodu& tabulka, double prohra, sHodnotyProti& tah);

/// Runs `vyres(a, b, vlakno)` for every pair of totals (a, b) of a race of `kroku` steps, sum by
/// sum from the highest, the pairs of one sum side by side on `skupina`; with `obeStrany` one run
/// solves (a, b) and (b, a) alike and gets only a <= b. `prubeh` hears the share of the work done,
/// counted in the rows of the turns solved, at each further percent and at the end.
void projdiDvojice(std::size_t kroku, bool obeStrany, SkupinaVlaken& skupina,
                   const std::function<void(std::size_t a, std::size_t b, unsigned vlakno)>& vyres,
                   const std::function<void(double)>& prubeh);

/// projdiDvojice on `vlaken` threads (0: one per core), each thread with a turn of its own of type
/// `Tah` sized for the race, which `vyres(a, b, tah)` gets; the grouped outcomes are built before
/// the threads start.
template <typename Tah, typename Vyres>
void vyresDvojice(std::size_t kroku, bool obeStrany, unsigned vlaken, const Vyres& vyres,
                  const std::function<void(double)>& prubeh)
{
    sTabulkaHodu::vratSdilenou();
    SkupinaVlaken skupina(vlaken);
    std::vector<Tah> tahy(skupina.vratPocet());
    for (Tah& tah : tahy) {
        tah.priprav(kroku);
    }
    projdiDvojice(
        kroku, obeStrany, skupina,
        [&](std::size_t a, std::size_t b, unsigned vlakno) { vyres(a, b, tahy[vlakno]); }, prubeh);
}

} // namespace jadro
