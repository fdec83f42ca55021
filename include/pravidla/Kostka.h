#pragma once

#include "pravidla/StrukturyIncl.h"

#include <cstdint>

class NahodnyZdroj;

// One six-sided die; the base of every die and the only place that draws random numbers.
class Kostka {
public:
    /// A die with no throw on the process-wide random source, which it restarts at the game's seed.
    Kostka();
    /// Addition, so that a game can have dice of its own: a die with no throw on `zdroj`, which
    /// it reseeds.
    explicit Kostka(NahodnyZdroj& zdroj);
    virtual ~Kostka();
    Kostka(const Kostka&) = delete;
    Kostka& operator=(const Kostka&) = delete;

    /// One six-sided throw, counted; returns 1 to 6.
    int hodKostkou();
    /// The last value produced (0 before any throw or after an empty throw).
    int vratPosledniHod();
    /// The number of counted throws.
    int vratPocetHodu();
    /// Throws `pocHodu` times and prints the frequency of each of `pocStran` faces.
    void testRelCetnost(int pocHodu, int pocStran);

protected:
    /// One face of the die's source, 1 to `pocetSten` when it is positive (0 when it is not).
    int randFce(int pocetSten);

    int m_poslHod;
    std::int32_t m_pocHodu;

private:
    NahodnyZdroj& m_zdroj;
};
