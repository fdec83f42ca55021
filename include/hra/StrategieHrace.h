#pragma once

#include "pravidla/StrukturyIncl.h"

#include <cstdint>
#include <vector>

// What a player does with a throw that leaves a choice.
struct sRozhodnutiHrace {
    /// The turn ends and banks the turn plus every combination of the throw.
    bool zapsat;
    /// Otherwise the combinations set aside: bit i stands for combination i of the throw's list.
    std::uint32_t maska;
};

// A player that decides the throws of its turns in the engine, in place of the computer's own
// strategy or of the human at the keyboard. The engine asks it; the model's players implement it.
class StrategieHrace {
public:
    StrategieHrace() = default;
    virtual ~StrategieHrace();
    StrategieHrace(const StrategieHrace&) = delete;
    StrategieHrace& operator=(const StrategieHrace&) = delete;

    /// The decision for a throw listed as `kombinace` that leaves a choice (its combinations do
    /// not use every free die), with `odlozenych` dice set aside before it and `skoreKola` turn
    /// points; `moje` and `souperovo` are the banked totals of the player and of its opponent.
    virtual sRozhodnutiHrace rozhodni(const std::vector<sKombinace>& kombinace, int odlozenych, int skoreKola,
                                      int moje, int souperovo) = 0;
};
