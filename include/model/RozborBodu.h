#pragma once

#include "model/OptimumTahu.h"
#include "model/RozborHry.h"
#include "pravidla/PravidlaHry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// One throw and its luck in expected points of the turn, for the side that threw.
struct sHodBodu {
    std::int32_t strana = 0;
    std::int32_t kolo = 0;
    std::int32_t hod = 0;
    /// The turn's expected points before the throw (the mean over every throw of those dice)
    /// and after it with the best choice on it.
    double pred = 0.0;
    double po = 0.0;

    /// The luck in expected points.
    double vratStesti() const { return po - pred; }
};

// One turn of a side: its expected points at the start and the points it banked.
struct sTahBodu {
    std::int32_t strana = 0;
    std::int32_t kolo = 0;
    double start = 0.0;
    std::int32_t zapsano = 0;
    /// The start, plus the luck of its throws, minus the losses of its decisions, minus the
    /// points banked.
    double zbytek = 0.0;
};

// The review of a game of more than two seats, which has no exact chance to win: each
// decision and throw weighed by the expected points of the turn (the single-turn optimum).
struct sRozborBodu {
    std::int32_t stran = 0;
    /// The totals of the sides in the order of play after the last turn replayed.
    std::vector<std::int32_t> skore;
    /// The decisions: `body` and `bodyNejlepsi` hold the weights; the chances stay 0.
    std::vector<sRozhodnutiRozboru> rozhodnuti;
    std::vector<sHodBodu> hody;
    std::vector<sTahBodu> tahy;
    /// Per side: the luck and the losses in expected points (`ztraty` and `ztratyBodu` alike);
    /// `nejvetsi` the five largest losses in points; `nad1` and `nad5` count losses of more
    /// than 50 and 200 points.
    std::vector<sSoucetStrany> strany;
    /// The largest remainder of a turn (sTahBodu::zbytek) by size.
    double kontrola = 0.0;

    /// True when every turn's sum adds up within 1e-9 points.
    bool jeSoucetVPoradku() const;
};

/// The losses above which a decision counts in nad1 and nad5 of the review in points.
constexpr double kZtrataBodu1 = 50.0;
constexpr double kZtrataBodu5 = 200.0;

// Reviews games of any number of sides by the single-turn optimum of their rules.
class RozborBodu {
public:
    /// Weighs by `optimum`, and by `optimumVstupu` the turns of a side still at 0 (the entry as
    /// its minimum); both must outlive the object and be solved for `pravidla`.
    RozborBodu(const PravidlaHry& pravidla, const OptimumTahu& optimum, const OptimumTahu& optimumVstupu);

    /// Reviews `partie` of `stran` sides, whose turns name their side in the order of play;
    /// false with the first step that does not fit in `chyba`.
    bool rozeber(const sPartie& partie, std::int32_t stran, sRozborBodu& rozbor, sChybaPartie& chyba) const;

private:
    PravidlaHry m_pravidla;
    const OptimumTahu& m_optimum;
    const OptimumTahu& m_optimumVstupu;
};
