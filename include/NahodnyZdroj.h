#pragma once

#include <functional>

// The one process-wide random source of every die: std::rand(), reseeded by
// std::srand(std::time(nullptr)) at every die construction.
class NahodnyZdroj {
public:
    /// Draws one number as std::rand() does (non-negative).
    static int losuj();
    /// Reseeds the shared sequence from the clock, in whole seconds.
    static void zasej();

    /// Test seam: draws come from `los` and reseeds call `seti` (either may be empty).
    static void nastavTestovaci(std::function<int()> los, std::function<void()> seti = {});
    /// Test seam: back to std::rand() and std::srand(std::time(nullptr)).
    static void obnovVychozi();
};
