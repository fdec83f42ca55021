#pragma once

#include <functional>

// A source of random numbers for dice. Every die draws from one; unless it is given another,
// from the process-wide source: std::rand(), reseeded by std::srand(std::time(nullptr)) at every
// die construction.
class NahodnyZdroj {
public:
    virtual ~NahodnyZdroj();
    NahodnyZdroj(const NahodnyZdroj&) = delete;
    NahodnyZdroj& operator=(const NahodnyZdroj&) = delete;

    /// Draws one number, non-negative, as std::rand() does.
    virtual int losuj() = 0;
    /// Reseeds the source; every die constructed on it calls this once.
    virtual void zasej() = 0;

    /// The process-wide source: std::rand(), reseeded from the clock in whole seconds.
    static NahodnyZdroj& procesni();
    /// Test seam: the process-wide source draws from `los` and its reseeds call `seti` (either
    /// may be empty).
    static void nastavTestovaci(std::function<int()> los, std::function<void()> seti = {});
    /// Test seam: the process-wide source back to std::rand() and std::srand(std::time(nullptr)).
    static void obnovVychozi();

protected:
    NahodnyZdroj() = default;
};
