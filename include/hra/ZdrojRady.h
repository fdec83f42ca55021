#pragma once

#include "pravidla/StrukturyIncl.h"

#include <cstdint>
#include <optional>
#include <vector>

// One way to go on with a throw, as the coach shows it.
struct sVolbaRady {
    /// The turn ends and banks the turn plus every combination of the throw.
    bool zapsat;
    /// When throwing on: the numbers (1-based, as the list shows them) of the combinations set aside.
    std::vector<int> odlozit;
    /// When throwing on: the dice thrown next.
    std::int32_t kostekDal;
    /// The expected points the turn banks after this choice when the rest of it is played best.
    double hodnota;
};

// The chances of the human to win the game when both sides play best for the whole game from here.
struct sRadaMistra {
    /// What the best play for the game does with the throw; `hodnota` is the chance to win.
    sVolbaRady nejlepsi;
    /// The chance to win after banking now, when the minimum allows it.
    double zapisTed;
    /// The best play for the game makes the same move as the single-turn optimum.
    bool shoda;
};

// The coach's advice for one throw of the human's turn.
struct sRadaHodu {
    /// The points that banking now would bank: the turn plus every combination of the throw.
    std::int32_t bodyZapisu;
    /// The minimum allows banking now; `zapisTed` is then banking with its value.
    bool lzeZapsat;
    sVolbaRady zapisTed;
    /// What the single-turn optimum does with the throw.
    sVolbaRady optimum;
    /// What the computer's strategy would do with the same throw in the same turn.
    sVolbaRady pocitac;
    /// The chances to win the game, when the coach has the game's solution.
    std::optional<sRadaMistra> mistr;
};

// Where the human's turn screen gets its advice from: the screen asks, the model's coach answers.
class ZdrojRady {
public:
    ZdrojRady() = default;
    virtual ~ZdrojRady();
    ZdrojRady(const ZdrojRady&) = delete;
    ZdrojRady& operator=(const ZdrojRady&) = delete;

    /// The advice for a throw listed as `kombinace` that leaves a choice, with `odlozenych` dice
    /// set aside before it and `skoreKola` turn points, at the human's total `skoreHrace` against
    /// the computer's `skorePocitace`.
    virtual sRadaHodu poradit(const std::vector<sKombinace>& kombinace, int odlozenych, int skoreKola,
                              int skoreHrace, int skorePocitace) = 0;
};
