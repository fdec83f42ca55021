/*
 * Produces a repeatable sequence of die faces from one seed. The constructor fills the state
 * words, each draw advances them by a xoshiro256** step, and vratStenu has vratStenuZ turn draws
 * into a face.
 */
#include "pravidla/GeneratorKostek.h"

#include "pravidla/StrukturyIncl.h"

namespace {

// k must stay between 1 and 63, because a shift by 64 is undefined.
constexpr std::uint64_t otoc(std::uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

} // namespace

GeneratorKostek::GeneratorKostek(std::uint64_t seminko) : m_stav{}
{
    for (std::uint64_t& slovo : m_stav) {
        // Each call moves seminko on through the reference, so the words differ.
        slovo = vratSplitMix(seminko);
    }
}

std::uint64_t GeneratorKostek::vratDalsi()
{
    // The result and posun need m_stav[1] as it was before the mixing below changes it.
    const std::uint64_t vysledek = otoc(m_stav[1] * 5, 7) * 9;
    const std::uint64_t posun = m_stav[1] << 17;
    m_stav[2] ^= m_stav[0];
    m_stav[3] ^= m_stav[1];
    m_stav[1] ^= m_stav[2];
    m_stav[0] ^= m_stav[3];
    m_stav[2] ^= posun;
    m_stav[3] = otoc(m_stav[3], 45);
    return vysledek;
}

int GeneratorKostek::vratStenu(int pocetSten)
{
    const auto dalsi = [this] { return vratDalsi(); };
    // The die's own six sides with a constant divisor: the compiler divides by multiplying.
    if (pocetSten == kPocetSten) {
        return vratStenuZ(kPocetSten, dalsi);
    }
    return vratStenuZ(pocetSten, dalsi);
}

std::uint64_t GeneratorKostek::vratSplitMix(std::uint64_t& stav)
{
    stav += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = stav;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
