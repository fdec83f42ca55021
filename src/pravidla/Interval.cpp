/*
 * Computes the Wilson score interval for a success ratio and tests whether a value lies within an
 * interval, ends included.
 */
#include "pravidla/Interval.h"

#include <algorithm>
#include <cmath>

bool sInterval::obsahuje(double hodnota) const
{
    return hodnota >= dolni && hodnota <= horni;
}

sInterval vratIntervalPodilu(std::uint64_t uspechu, std::uint64_t pokusu)
{
    if (pokusu == 0) {
        // No attempts say nothing about the ratio, and dividing by them is avoided.
        return {0.0, 1.0};
    }
    const auto n = static_cast<double>(pokusu);
    const double p = static_cast<double>(uspechu) / n;
    const double z2 = kKvantil95 * kKvantil95;
    const double jmenovatel = 1.0 + z2 / n;
    const double stred = (p + z2 / (2.0 * n)) / jmenovatel;
    // With zero successes this equals stred, so the lower bound is 0 up to rounding, which the
    // clamps absorb.
    const double polovina = kKvantil95 * std::sqrt(p * (1.0 - p) / n + z2 / (4.0 * n * n)) / jmenovatel;
    return {std::max(0.0, stred - polovina), std::min(1.0, stred + polovina)};
}
