#pragma once

#include "hra/ZdrojRady.h"
#include "model/OptimumTahu.h"
#include "pravidla/StrukturyIncl.h"

#include <cstdint>
#include <memory>
#include <vector>

class Mistr;
class Statistika;
class TahMistra;

// Turns a throw of the human's turn into advice: the single-turn optimum's choice, banking
// now and the computer's choice, each valued by the same optimum.
class Radce : public ZdrojRady {
public:
    /// Advice from the optimum of the game's rules, shared by the whole process.
    Radce();
    /// Advice from `optimum`, which must outlive the coach.
    explicit Radce(const OptimumTahu& optimum);
    /// Advice from the optimum of the house rules `pravidla`, the computer's choice under them.
    explicit Radce(const PravidlaHry& pravidla);
    ~Radce() override;
    Radce(const Radce&) = delete;
    Radce& operator=(const Radce&) = delete;

    /// The advice for a throw listed as `kombinace`, with `odlozenych` dice set aside before it
    /// and `skoreKola` turn points; for a throw that leaves a choice (a combination that does
    /// not use every free die).
    sRadaHodu poradit(const std::vector<sKombinace>& kombinace, int odlozenych, int skoreKola);
    /// The same advice with the chances to win the game at the human's total `skoreHrace`
    /// against the computer's `skorePocitace`, when the coach has the game's solution; at a
    /// total of 0 the optimum and the computer's choice bank no less than the entry.
    sRadaHodu poradit(const std::vector<sKombinace>& kombinace, int odlozenych, int skoreKola, int skoreHrace,
                      int skorePocitace) override;
    /// The game's solution for the chances to win (nullptr: none); it must outlive the coach's use of it.
    void nastavMistra(const Mistr* mistr);

    /// The single-turn optimum of the game's rules, solved once per process at first use.
    static const OptimumTahu& vratSdileneOptimum();
    /// The same for the house rules `pravidla`, one for each rule set of the process.
    static const OptimumTahu& vratSdileneOptimum(const PravidlaHry& pravidla);

private:
    sVolbaRady vratVolbuPocitace(const std::vector<sKombinace>& kombinace, int odlozenych, int skoreKola);
    sRadaMistra vratRaduMistra(const std::vector<sKombinace>& kombinace, int odlozenych, int skoreKola,
                               const sVolbaRady& optimum, const sVolba& volbaOptima);

    // The optimum of the turn advised: the game's, or the entry's while the human has no points.
    const OptimumTahu* m_optimum;
    const OptimumTahu* m_optimumHry;
    const OptimumTahu* m_optimumVstupu;
    std::int32_t m_minimum = kMinimumKola;
    std::int32_t m_vstup = kMinimumKola;
    std::unique_ptr<Statistika> m_statistika;
    const Mistr* m_mistr = nullptr;
    // The turn the human is in, solved at its first throw.
    std::unique_ptr<TahMistra> m_tah;
};
