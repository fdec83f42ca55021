#pragma once

#include "model/ModelTahu.h"
#include "model/VysledkyHodu.h"

#include <cstddef>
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

// The single turn played best, by dynamic programming over (turn points in steps of 50, free
// dice): after each throw it banks or sets aside the set of combinations worth most in
// expectation. The worth of a turn is a value for each banked total and one for a lost turn:
// the banked points themselves unless given otherwise. Beyond the turn cap the turn is taken
// to bank at its first chance, every bank there worth the last value given.
class OptimumTahu {
public:
    /// The turn that maximises the expected points banked.
    OptimumTahu(const VysledkyHodu& vysledky, const sPravidlaTahu& pravidla);
    /// The turn that maximises the expected `hodnotyZapisu[b / 50]` for banking b points (the
    /// last element for any b beyond), with `hodnotaProhry` for a lost turn.
    OptimumTahu(const VysledkyHodu& vysledky, const sPravidlaTahu& pravidla,
                std::vector<double> hodnotyZapisu, double hodnotaProhry);

    /// The expected value of throwing `volnych` free dice with `skoreKola` turn points before the throw.
    double vratHodnotu(std::int32_t skoreKola, std::int32_t volnych) const;
    /// The value of banking `body` points.
    double vratHodnotuZapisu(std::int32_t body) const;
    /// Every choice for a throw of `volnych` free dice whose list is `kombinace`, weighed.
    sHodnoceniHodu vyhodnotHod(std::int32_t skoreKola, std::int32_t volnych,
                               const std::vector<sKombinace>& kombinace) const;
    /// What the best play does with the outcome `vysledek`.
    sAkceHodu rozhodni(std::int32_t skoreKola, std::int32_t volnych, const sVysledekHodu& vysledek) const;
    /// The best play as a decision; it reads this object, which must outlive it.
    Rozhodovani vratRozhodovani() const;
    /// The rules the turn was solved for.
    const sPravidlaTahu& vratPravidla() const;

private:
    sHodnoceniHodu vyhodnot(std::int32_t skoreKola, std::int32_t volnych,
                            const sVysledekHodu& vysledek) const;
    void spocitejOkraj(const VysledkyHodu& vysledky);
    void vyres(const VysledkyHodu& vysledky);

    sPravidlaTahu m_pravidla;
    std::vector<double> m_hodnotyZapisu;
    double m_hodnotaProhry;
    std::size_t m_kostek;
    // Index: turn points / 50 times (dice + 1), plus the free dice.
    std::vector<double> m_hodnoty;
    // The value beyond the turn cap, by free dice.
    std::vector<double> m_okraj;
};
