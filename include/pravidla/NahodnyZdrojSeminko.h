#pragma once

#include "pravidla/NahodnyZdroj.h"

#include <cstdint>
#include <random>

// A random source of its own for one game that nobody watches: std::mt19937 started from a
// 64-bit seed, so that the same seed gives the same draws on every platform. Reseeding does
// nothing: every die constructed on it continues the one sequence.
class NahodnyZdrojSeminko : public NahodnyZdroj {
public:
    /// The sequence of `seminko`: both halves of the seed go through std::seed_seq.
    explicit NahodnyZdrojSeminko(std::uint64_t seminko);
    ~NahodnyZdrojSeminko() override;

    /// The top 31 bits of the next number of the sequence: 0 to 2^31 - 1, each equally likely.
    int losuj() override;
    /// Does nothing: the sequence goes on.
    void zasej() override;

private:
    std::mt19937 m_generator;
};
