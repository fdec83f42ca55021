#pragma once

#include "model/ModelTahu.h"
#include "model/NejlepsiTah.h"
#include "model/VysledkyHodu.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The single turn played best, by dynamic programming over (turn points in steps of 50, free
// dice): after each throw it banks or sets aside the set of combinations worth most in
// expectation. The worth of a turn is a value for each banked total and one for a lost turn:
// the banked points themselves unless given otherwise. Beyond the turn cap the turn is taken
// to bank at its first chance, every bank there worth the last value given.
class OptimumTahu final : public NejlepsiTah {
public:
    /// The turn that maximises the expected points banked.
    OptimumTahu(const VysledkyHodu& vysledky, const sPravidlaTahu& pravidla);
    /// The turn that maximises the expected `hodnotyZapisu[b / 50]` for banking b points (the
    /// last element for any b beyond), with `hodnotaProhry` for a lost turn.
    OptimumTahu(const VysledkyHodu& vysledky, const sPravidlaTahu& pravidla,
                std::vector<double> hodnotyZapisu, double hodnotaProhry);

    ~OptimumTahu() override;

    /// The expected value of throwing `volnych` free dice with `skoreKola` turn points before the throw.
    double vratHodnotu(std::int32_t skoreKola, std::int32_t volnych) const override;
    /// The value of banking `body` points.
    double vratHodnotuZapisu(std::int32_t body) const override;
    /// The rules the turn was solved for.
    const sPravidlaTahu& vratPravidla() const;

private:
    sHodnoceniHodu vyhodnot(std::int32_t skoreKola, std::int32_t volnych,
                            const sVysledekHodu& vysledek) const override;
    bool jsouPlneVolitelne() const override;
    std::int32_t vratMinimumTahu() const override;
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
