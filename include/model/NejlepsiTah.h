#pragma once

#include "model/ModelTahu.h"
#include "model/VysledkyHodu.h"
#include "pravidla/StrukturyIncl.h"

#include <cstdint>
#include <vector>

// What the best play makes of one throw: banking now against the best set of combinations to set aside.
struct sHodnoceniHodu {
    /// The throw has no combination: the turn is lost.
    bool prohra;
    /// "Hra do plnych!": every combination is added and the whole set thrown again.
    bool doPlnych;
    /// The minimum allows banking the turn plus every combination of the throw.
    bool lzeZapsat;
    /// The value of banking now, when it is allowed.
    double hodnotaZapisu;
    /// The best set to set aside (first of equal values) and the value of throwing on with it.
    sVolba nejlepsiVolba;
    double hodnotaVolby;
    /// Banking is the best choice; banking wins a tie.
    bool zapsat;
    /// The value of the throw under the best choice.
    double hodnota;
};

// One turn played best by the values of its states, whatever they measure (the points the turn
// banks, the chance to win the game): a throw is weighed by them, and the best play decides by
// the weighing. The single-turn optimum and a turn of the two-player optimum give the values.
class NejlepsiTah {
public:
    NejlepsiTah() = default;
    virtual ~NejlepsiTah();
    NejlepsiTah(const NejlepsiTah&) = delete;
    NejlepsiTah& operator=(const NejlepsiTah&) = delete;

    /// The expected value of throwing `volnych` free dice with `skoreKola` turn points before the throw.
    virtual double vratHodnotu(std::int32_t skoreKola, std::int32_t volnych) const = 0;
    /// The value of banking `body` points.
    virtual double vratHodnotuZapisu(std::int32_t body) const = 0;
    /// Every choice for a throw of `volnych` free dice whose list is `kombinace`, weighed.
    sHodnoceniHodu vyhodnotHod(std::int32_t skoreKola, std::int32_t volnych,
                               const std::vector<sKombinace>& kombinace) const;
    /// What the best play does with the outcome `vysledek`.
    sAkceHodu rozhodni(std::int32_t skoreKola, std::int32_t volnych, const sVysledekHodu& vysledek) const;
    /// The best play as a decision; it reads this object, which must outlive it.
    Rozhodovani vratRozhodovani() const;

protected:
    /// Every choice for the outcome `vysledek` of `volnych` free dice with `skoreKola` turn points, weighed.
    virtual sHodnoceniHodu vyhodnot(std::int32_t skoreKola, std::int32_t volnych,
                                    const sVysledekHodu& vysledek) const = 0;
    /// True when banking is known to be best from `skoreKola` turn points on, whatever the throw.
    virtual bool jeZapisJisty(std::int32_t skoreKola) const;
    /// The rules of the turn: whether "Hra do plnych!" may bank, and the least a bank needs.
    virtual bool jsouPlneVolitelne() const;
    virtual std::int32_t vratMinimumTahu() const;
};
