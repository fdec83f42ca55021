#pragma once

#include "StrukturyIncl.h"
#include "model/OptimumTahu.h"

#include <cstdint>
#include <memory>
#include <vector>

class Statistika;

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
};

// Turns a throw of the human's turn into advice: the single-turn optimum's choice, banking
// now and the computer's choice, each valued by the same optimum.
class Radce {
public:
    /// Advice from the optimum of the game's rules, shared by the whole process.
    Radce();
    /// Advice from `optimum`, which must outlive the coach.
    explicit Radce(const OptimumTahu& optimum);
    virtual ~Radce();
    Radce(const Radce&) = delete;
    Radce& operator=(const Radce&) = delete;

    /// The advice for a throw listed as `kombinace`, with `odlozenych` dice set aside before it
    /// and `skoreKola` turn points; for a throw that leaves a choice (a combination that does
    /// not use every free die).
    sRadaHodu poradit(const std::vector<sKombinace>& kombinace, int odlozenych, int skoreKola);

    /// The single-turn optimum of the game's rules, solved once per process at first use.
    static const OptimumTahu& vratSdileneOptimum();

private:
    sVolbaRady vratVolbuPocitace(const std::vector<sKombinace>& kombinace, int odlozenych, int skoreKola);

    const OptimumTahu& m_optimum;
    std::unique_ptr<Statistika> m_statistika;
};
