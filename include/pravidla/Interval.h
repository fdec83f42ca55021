#pragma once

#include <cstdint>

// A range of values, both ends included.
struct sInterval {
    double dolni;
    double horni;

    /// True when `hodnota` lies in the range.
    bool obsahuje(double hodnota) const;
};

/// The quantile of the standard normal distribution for a two-sided 95 % interval.
constexpr double kKvantil95 = 1.959963984540054;

/// The 95 % interval of a share of `uspechu` out of `pokusu` (Wilson's score interval); 0 to 1
/// when there were no tries.
sInterval vratIntervalPodilu(std::uint64_t uspechu, std::uint64_t pokusu);
