#pragma once

#include "hra/StrategieHrace.h"
#include "model/ModelTahu.h"

#include <vector>

// A player of the exact model: the computer's strategy, the single-turn optimum or the naive
// player, each deciding as its per-turn distribution was computed.
class StrategieModelu : public StrategieHrace {
public:
    /// Decides by `rozhodovani`: vratRozhodovaniPocitace(), an optimum's or the naive player's.
    explicit StrategieModelu(Rozhodovani rozhodovani);
    /// Decides by `vstup` while the player has no points (its first bank needs the entry), else
    /// by `rozhodovani`.
    StrategieModelu(Rozhodovani rozhodovani, Rozhodovani vstup);
    ~StrategieModelu() override;

    sRozhodnutiHrace rozhodni(const std::vector<sKombinace>& kombinace, int odlozenych, int skoreKola,
                              int moje, int souperovo) override;

private:
    Rozhodovani m_rozhodovani;
    Rozhodovani m_vstup;
};
