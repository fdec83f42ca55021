#pragma once

#include <functional>

// A source of faces for dice. Every die draws from one; unless it is given another, from the
// process-wide source: the dice of the process's game (ZdrojHry::procesni()), which every die
// construction restarts at the game's seed.
class NahodnyZdroj {
public:
    virtual ~NahodnyZdroj();
    NahodnyZdroj(const NahodnyZdroj&) = delete;
    NahodnyZdroj& operator=(const NahodnyZdroj&) = delete;

    /// One face of a die with `pocetSten` sides, 1 to `pocetSten`; 0 when `pocetSten` is below 1.
    virtual int losujStenu(int pocetSten) = 0;
    /// Reseeds the source; every die constructed on it calls this once.
    virtual void zasej() = 0;

    /// The process-wide source: the dice of the process's game.
    static NahodnyZdroj& procesni();
    /// Test seam: the process-wide source takes every face from `los` and its reseeds call `seti`
    /// (either may be empty).
    static void nastavTestovaci(std::function<int()> los, std::function<void()> seti = {});
    /// Test seam: the process-wide source back to the dice of the process's game.
    static void obnovVychozi();

protected:
    NahodnyZdroj() = default;
};
