#pragma once

#include "model/OptimumTahu.h"
#include "pravidla/StrukturyIncl.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class Mistr;
class Statistika;
class TahMistra;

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
    /// The same advice with the chances to win the game at the human's total `skoreHrace`
    /// against the computer's `skorePocitace`, when the coach has the game's solution.
    sRadaHodu poradit(const std::vector<sKombinace>& kombinace, int odlozenych, int skoreKola, int skoreHrace,
                      int skorePocitace);
    /// The game's solution for the chances to win (nullptr: none); it must outlive the coach's use of it.
    void nastavMistra(const Mistr* mistr);

    /// The single-turn optimum of the game's rules, solved once per process at first use.
    static const OptimumTahu& vratSdileneOptimum();

private:
    sVolbaRady vratVolbuPocitace(const std::vector<sKombinace>& kombinace, int odlozenych, int skoreKola);
    sRadaMistra vratRaduMistra(const std::vector<sKombinace>& kombinace, int odlozenych, int skoreKola,
                               const sVolbaRady& optimum, const sVolba& volbaOptima);

    const OptimumTahu& m_optimum;
    std::unique_ptr<Statistika> m_statistika;
    const Mistr* m_mistr = nullptr;
    // The turn the human is in, solved at its first throw.
    std::unique_ptr<TahMistra> m_tah;
};
