#pragma once

#include "model/Mistr.h"
#include "model/OptimumTahu.h"
#include "pravidla/PravidlaHry.h"
#include "pravidla/StrukturyIncl.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One throw of a game as it was played: the faces of the free dice and what the side did next.
struct sHodPartie {
    /// The faces (1 to 6) of the dice thrown, one per free die, in any order.
    std::vector<std::int32_t> steny;
    /// The turn banked here: the turn plus every combination of the throw.
    bool zapsat = false;
    /// Otherwise the combinations set aside: bit i stands for number i + 1 of the throw's list.
    /// A throw without combinations or with "Hra do plnych!" leaves both unread.
    std::uint32_t maska = 0;
};

// One turn: the side on move (0 moved first in the game, 1 second) and its throws in order.
struct sTahPartie {
    std::int32_t strana = 0;
    std::vector<sHodPartie> hody;
};

// A whole game as a list of steps, from 0 : 0 on.
struct sPartie {
    std::vector<sTahPartie> tahy;
};

// A way to go on with a throw, in the words of the game.
struct sVolbaRozboru {
    bool zapsat = false;
    /// When throwing on: the combinations set aside, bit i for number i + 1 of the list.
    std::uint32_t maska = 0;
    /// When banking: the points banked; when throwing on: the dice thrown next.
    std::int32_t body = 0;
    std::int32_t kostekDal = 0;
};

// One decision of a side, weighed by the chance to win and by the expected points of the turn.
struct sRozhodnutiRozboru {
    std::int32_t strana = 0;
    /// The side's own turn number, from 1, and the throw of that turn, from 1.
    std::int32_t kolo = 0;
    std::int32_t hod = 0;
    /// The banked totals of the side and of its opponent, the turn points before the throw.
    std::int32_t moje = 0;
    std::int32_t souperovo = 0;
    std::int32_t skoreKola = 0;
    /// The faces thrown, ascending, and the throw's list of combinations.
    std::vector<std::int32_t> steny;
    std::vector<sKombinace> kombinace;
    sVolbaRozboru zvolena;
    /// The best choice for the chance to win.
    sVolbaRozboru nejlepsi;
    /// The side's chance to win after the choice made and after the best one, 0 to 1.
    double sance = 0.0;
    double sanceNejlepsi = 0.0;
    /// The expected points the turn banks after the choice made and after the best choice for
    /// points, both played on by the single-turn optimum.
    double body = 0.0;
    double bodyNejlepsi = 0.0;

    /// The loss in percentage points of the chance to win (at least 0).
    double vratZtratu() const;
    /// The loss in expected points of the turn (at least 0).
    double vratZtratuBodu() const;
};

// One throw and its luck, from the point of view of the side that threw.
struct sHodRozboru {
    std::int32_t strana = 0;
    std::int32_t kolo = 0;
    std::int32_t hod = 0;
    /// The chance to win before the throw (the mean over every throw of those dice) and after it
    /// with the best choice on it, 0 to 1.
    double sancePred = 0.0;
    double sancePo = 0.0;
    /// The throw scored nothing; it was "Hra do plnych!".
    bool prohra = false;
    bool doPlnych = false;

    /// The luck in percentage points of the chance to win.
    double vratStesti() const;
};

// The sums of one side.
struct sSoucetStrany {
    /// The luck of its throws and its losses, in percentage points.
    double stesti = 0.0;
    double ztraty = 0.0;
    double ztratyBodu = 0.0;
    std::int32_t rozhodnuti = 0;
    std::int32_t hodu = 0;
    /// The decisions that lost more than 1 and more than 5 percentage points.
    std::int32_t nad1 = 0;
    std::int32_t nad5 = 0;
    /// The five largest losses (fewer when fewer lost anything), largest first: indices into
    /// sRozborHry::rozhodnuti.
    std::vector<std::size_t> nejvetsi;

    /// The mean loss per decision in percentage points (0 without decisions).
    double vratPrumernouZtratu() const;
};

// The first side's chance to win and both totals after one turn.
struct sPoTahu {
    std::int32_t strana = 0;
    std::array<std::int32_t, 2> skore{};
    double sancePrvni = 0.0;
};

// The whole review of one game.
struct sRozborHry {
    std::int32_t cil = 0;
    /// The first side's chance to win at 0 : 0 before its first throw.
    double sanceStart = 0.0;
    /// 0 or 1: the side that won (reached the end score, or with a last round came out ahead
    /// after it); -1 while the game is undecided.
    std::int32_t vitez = -1;
    std::array<std::int32_t, 2> skore{};
    std::vector<sRozhodnutiRozboru> rozhodnuti;
    std::vector<sHodRozboru> hody;
    std::array<sSoucetStrany, 2> strany;
    std::vector<sPoTahu> poTazich;
    /// The remainder of the sums from the first side's point of view: its chance at the start,
    /// plus the luck of both sides, minus the losses of both, minus the result (0 when unfinished).
    double kontrola = 0.0;

    /// True when the sums add up to the result within 1e-9 (an unfinished game: always).
    bool jeSoucetVPoradku() const;
};

// A step list that does not fit the game's rules: its turn and throw (from 1) and why.
struct sChybaPartie {
    std::size_t tah = 0;
    std::size_t hod = 0;
    std::string duvod;
};

// Reviews games by the solution of the whole game and the single-turn optimum of its rules.
class RozborHry {
public:
    /// Weighs by `mistr` (the chance to win) and `optimum` (the points of a turn), which must
    /// outlive the object; both solved for the rules the games were played by (mistr's rules are
    /// the review's: the scores of the throws, the minimums, the re-throw, the last round).
    RozborHry(const Mistr& mistr, const OptimumTahu& optimum);
    /// The same with `optimumVstupu` for the points of a turn of a side still at 0, whose bank
    /// needs the entry (the single-turn optimum with the entry as its minimum).
    RozborHry(const Mistr& mistr, const OptimumTahu& optimum, const OptimumTahu& optimumVstupu);

    /// Reviews `partie`; false with the first step that does not fit in `chyba`.
    bool rozeber(const sPartie& partie, sRozborHry& rozbor, sChybaPartie& chyba) const;

private:
    const Mistr& m_mistr;
    const OptimumTahu& m_optimum;
    const OptimumTahu& m_optimumVstupu;
};

/// The analyser's list of combinations for a throw of the faces `steny` (the free dice, any order).
std::vector<sKombinace> vratKombinaceHodu(const std::vector<std::int32_t>& steny);
/// The same under the house rules `pravidla` (the values of the straight and of three pairs).
std::vector<sKombinace> vratKombinaceHodu(const std::vector<std::int32_t>& steny,
                                          const PravidlaHry& pravidla);
