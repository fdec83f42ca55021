#pragma once

#include <array>
#include <cstdint>

// The dice's own pseudo-random generator: xoshiro256** started from a 64-bit seed through
// splitmix64, with faces mapped by rejection. It is defined here bit for bit, so a seed gives the
// same faces with every compiler and C library the game builds with.
class GeneratorKostek {
public:
    /// The sequence of `seminko`: the four words of state are the first four splitmix64 outputs.
    explicit GeneratorKostek(std::uint64_t seminko);

    /// The next 64-bit output of the sequence.
    std::uint64_t vratDalsi();
    /// The next face of a die with `pocetSten` sides, 1 to `pocetSten`, each equally likely;
    /// 0 without drawing when `pocetSten` is below 1.
    int vratStenu(int pocetSten);

    /// The next output of splitmix64 whose state is `stav`, which it advances.
    static std::uint64_t vratSplitMix(std::uint64_t& stav);
    /// The first output of `dalsi` that is not among the top 2^64 mod `pocetSten` values, mapped
    /// to 1 to `pocetSten` by its remainder; 0 without drawing when `pocetSten` is below 1.
    template <typename Dalsi>
    static int vratStenuZ(int pocetSten, Dalsi&& dalsi);

private:
    std::array<std::uint64_t, 4> m_stav;
};

template <typename Dalsi>
int GeneratorKostek::vratStenuZ(int pocetSten, Dalsi&& dalsi)
{
    if (pocetSten < 1) {
        return 0;
    }
    const auto sten = static_cast<std::uint64_t>(pocetSten);
    // 2^64 mod sten: the values above UINT64_MAX - zbytek would make the low faces likelier.
    const std::uint64_t zbytek = (UINT64_MAX % sten + 1) % sten;
    for (;;) {
        const std::uint64_t los = dalsi();
        if (los <= UINT64_MAX - zbytek) {
            return static_cast<int>(los % sten) + 1;
        }
    }
}
