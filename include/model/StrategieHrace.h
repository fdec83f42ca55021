#pragma once

#include "model/Mistr.h"
#include "model/ModelTahu.h"
#include "pravidla/StrukturyIncl.h"

#include <cstdint>
#include <memory>
#include <vector>

// What a player does with a throw that leaves a choice.
struct sRozhodnutiHrace {
    /// The turn ends and banks the turn plus every combination of the throw.
    bool zapsat;
    /// Otherwise the combinations set aside: bit i stands for combination i of the throw's list.
    std::uint32_t maska;
};

// A player that decides the throws of its turns in the engine, in place of the computer's own
// strategy or of the human at the keyboard.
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

// The game played best by both sides: each decision from the turn it is in, which is solved
// from the table at the turn's first throw and kept while the totals stay.
class StrategieMistra : public StrategieHrace {
public:
    /// Plays by `mistr`, which must outlive the strategy.
    explicit StrategieMistra(const Mistr& mistr);
    ~StrategieMistra() override;

    sRozhodnutiHrace rozhodni(const std::vector<sKombinace>& kombinace, int odlozenych, int skoreKola,
                              int moje, int souperovo) override;
    /// The turn that starts from the totals given.
    const TahMistra& vratTah(int moje, int souperovo);

private:
    const Mistr& m_mistr;
    std::unique_ptr<TahMistra> m_tah;
};

// A player of the exact model: the computer's strategy, the single-turn optimum or the naive
// player, each deciding as its per-turn distribution was computed.
class StrategieModelu : public StrategieHrace {
public:
    /// Decides by `rozhodovani`: vratRozhodovaniPocitace(), an optimum's or the naive player's.
    explicit StrategieModelu(Rozhodovani rozhodovani);
    ~StrategieModelu() override;

    sRozhodnutiHrace rozhodni(const std::vector<sKombinace>& kombinace, int odlozenych, int skoreKola,
                              int moje, int souperovo) override;

private:
    Rozhodovani m_rozhodovani;
};
