#pragma once

#include <cstdint>
#include <functional>
#include <optional>

// The system's entropy, for the seeds of the games: std::random_device when it proves to be a
// real source, else the operating system's own (getentropy or /dev/urandom; BCryptGenRandom on
// Windows). Some C++ libraries (old mingw-w64 ones among them) give a random_device that is a
// fixed pseudo-random sequence, the same in every process.

// The first 64 bits of a fresh std::random_device, and the entropy it tells of itself.
struct sLosZarizeni {
    std::uint64_t los = 0;
    double entropie = 0.0;
};

/// 64 bits of the system's entropy; throws std::runtime_error, with the reason in Czech, when
/// the system has none to give.
std::uint64_t vratSeminkoSystemu();

/// 64 bits from fresh devices, each drawn by a call of `novyLos` (nothing when it cannot be
/// had): nothing either when a device tells an entropy of 0 or two fresh ones begin alike, the
/// marks of a fixed sequence.
std::optional<std::uint64_t> vratSeminkoZarizeni(const std::function<std::optional<sLosZarizeni>()>& novyLos);
