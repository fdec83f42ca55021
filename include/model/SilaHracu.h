#pragma once

#include "model/ModelTahu.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The players whose strength the report compares, in its order.
enum class Hrac : std::size_t { pocitac, optimum, naivni };

constexpr std::size_t kPocetHracu = 3;

// The exact strength of the three players: per-turn distributions and every ordered race.
struct sSilaHracu {
    sPravidlaTahu pravidla;
    std::int32_t cil;
    /// By player, in the order of `Hrac`.
    std::array<sRozdeleniTahu, kPocetHracu> rozdeleni;
    /// [first mover][second]: the chance that the first mover wins.
    std::array<std::array<double, kPocetHracu>, kPocetHracu> zavod;
};

/// The short name of a player, as the report's keys use it: pocitac, optimum or naivni.
const char* vratNazevHrace(std::size_t hrac);
/// Computes the whole report for a race to `cil` points under `pravidla`.
sSilaHracu vypocitejSilu(const sPravidlaTahu& pravidla = {}, std::int32_t cil = kKonecneSkore);
