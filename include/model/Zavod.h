#pragma once

#include "model/ModelTahu.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The race of two players to an end score, each banking by its per-turn distribution; the
// game ends as soon as the side that has just played reaches the end score.
class Zavod {
public:
    /// Solves the race to `cil` points (a positive multiple of 50) of `prvni`, who moves first, against
    /// `druhy`.
    Zavod(const sRozdeleniTahu& prvni, const sRozdeleniTahu& druhy, std::int32_t cil = kKonecneSkore);

    /// The chance that the first mover wins from the start of the game.
    double vratSanciPrvniho() const;
    /// The chance that the first mover wins from the totals given (each below the end score).
    double vratSanci(std::int32_t bodyPrvniho, std::int32_t bodyDruheho, bool hrajePrvni) const;
    /// The end score.
    std::int32_t vratCil() const;

private:
    std::size_t index(std::size_t prvni, std::size_t druhy) const;

    std::size_t m_kroku;
    // The first mover's chance by both totals in steps of 50, with the first or the second on move.
    std::vector<double> m_hrajePrvni;
    std::vector<double> m_hrajeDruhy;
};

// The race of two players of fixed strategy under house rules: each banks by its per-turn
// distribution, its first bank of a game (its total still 0) by the distribution of the entry;
// with a last round, when a side reaches the end score the other has one more turn (one of its
// turns) and wins only with more points.
struct sHracZavodu {
    const sRozdeleniTahu& bezne;
    const sRozdeleniTahu& vstup;
    /// Its own last turn, where it has one: [j] the chance to bank at least j steps when it needs
    /// them (nullptr: the last turn is one of its turns); with its least bank in steps, on the
    /// board and at the entry.
    const std::vector<double>* posledni = nullptr;
    std::size_t minimum = 0;
    std::size_t vstupKroku = 0;
};

/// The chance that `prvni`, moving first, wins the race to `cil` against `druhy`.
double vratSanciPrvnihoPravidel(const sHracZavodu& prvni, const sHracZavodu& druhy, std::int32_t cil,
                                bool posledniKolo);
