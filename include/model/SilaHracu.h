#pragma once

#include "model/ModelTahu.h"
#include "model/ZavodyMistra.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The players whose strength the report compares, in its order: the three of fixed strategy,
// then the best play for the whole game.
enum class Hrac : std::size_t { pocitac, optimum, naivni, mistr };

constexpr std::size_t kPocetHracu = kPocetPevnych + 1;

// The exact strength of the players: per-turn distributions and every ordered race.
struct sSilaHracu {
    sPravidlaTahu pravidla;
    std::int32_t cil;
    /// By player, in the order of `Hrac`; mistr's is its first turn of a game, at 0:0 on move.
    std::array<sRozdeleniTahu, kPocetHracu> rozdeleni;
    /// [first mover][second]: the chance that the first mover wins.
    std::array<std::array<double, kPocetHracu>, kPocetHracu> zavod;
};

/// The short name of a player, as the report's keys use it: pocitac, optimum, naivni or mistr.
const char* vratNazevHrace(std::size_t hrac);
/// The per-turn distributions of the players of fixed strategy under `pravidla`, in their order,
/// side by side on `vlaken` threads (0: one per processor).
std::array<sRozdeleniTahu, kPocetPevnych> vratRozdeleniPevnych(const sPravidlaTahu& pravidla,
                                                               unsigned vlaken = 0);
/// The same under the house rules `hra`, each turn played by `pravidla` (their minimum: the
/// minimum, or the entry for a side's first bank).
std::array<sRozdeleniTahu, kPocetPevnych>
vratRozdeleniPevnych(const PravidlaHry& hra, const sPravidlaTahu& pravidla, unsigned vlaken = 0);
/// Computes the whole report for the race to the end score of `reseni` under the game's rules,
/// its parts side by side on `vlaken` threads (0: one per processor).
sSilaHracu vypocitejSilu(const sReseniMistra& reseni, unsigned vlaken = 0);
