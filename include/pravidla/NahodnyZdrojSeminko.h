#pragma once

#include "pravidla/GeneratorKostek.h"
#include "pravidla/NahodnyZdroj.h"

#include <cstdint>

// A random source of its own for one game that nobody watches: the dice's generator started
// from a 64-bit seed, the same draws on every platform. Reseeding does nothing: every die
// constructed on it continues the one sequence.
class NahodnyZdrojSeminko : public NahodnyZdroj {
public:
    /// The sequence of `seminko`.
    explicit NahodnyZdrojSeminko(std::uint64_t seminko);
    ~NahodnyZdrojSeminko() override;

    /// The next face of the sequence.
    int losujStenu(int pocetSten) override;
    /// Does nothing: the sequence goes on.
    void zasej() override;

private:
    GeneratorKostek m_generator;
};
