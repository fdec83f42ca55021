#pragma once

#include "model/ModelTahu.h"
#include "model/VysledkyHodu.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The last turn of a game with a last round, played best: a single turn that only has to bank at
// least a given number of points. For every need in steps of 50 and every number of free dice,
// the chance to get there; the needs run up to where the chance is too small to change a sum
// with 1 (below 2^-60).
class ProjitiKola {
public:
    /// Solves every need under `pravidla` (their minimum is the least any need is).
    ProjitiKola(const VysledkyHodu& vysledky, const sPravidlaTahu& pravidla);

    /// The chance of throwing `volnych` free dice to bank at least `kroku` more steps of 50
    /// (0 or fewer: the turn has enough and banks at its next chance).
    double vratSanci(std::int64_t kroku, std::int32_t volnych) const;
    /// The chance that a whole turn banks at least `kroku` steps of 50.
    double vratSanciTahu(std::int64_t kroku) const;
    /// The needs solved: from this many steps on every chance is taken as 0.
    std::size_t vratKroku() const;

private:
    double spocitejStav(const VysledkyHodu& vysledky, std::size_t kroku, std::int32_t volnych) const;

    sPravidlaTahu m_pravidla;
    // [kroku * 7 + dice]; kroku 0 stands for every need already met.
    std::vector<double> m_sance;
    std::size_t m_kroku = 0;
};
