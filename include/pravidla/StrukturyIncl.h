#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The game's numbers.
/// Dice of each player: every throw is six records.
constexpr int kPocetKostek = 6;
/// Faces of a die, 1 to 6.
constexpr int kPocetSten = 6;
/// The least turn total that may be banked.
constexpr int kMinimumKola = 350;
/// The total that wins the game.
constexpr int kKonecneSkore = 10000;

// One die of a throw: its face (0 = not in play) and its position in the player's set.
struct sKostkaPoradi {
    std::int32_t hodnota;
    std::int32_t poradi;
};

inline bool operator==(const sKostkaPoradi& a, const sKostkaPoradi& b)
{
    return a.hodnota == b.hodnota && a.poradi == b.poradi;
}

inline bool operator!=(const sKostkaPoradi& a, const sKostkaPoradi& b)
{
    return !(a == b);
}

// The dice of one combination: at most six, kept in place without allocation.
class KostkyKombinace {
public:
    using value_type = sKostkaPoradi;
    using iterator = sKostkaPoradi*;
    using const_iterator = const sKostkaPoradi*;

    /// Appends a die; a seventh die is ignored (a combination never has more than six).
    void push_back(const sKostkaPoradi& kostka)
    {
        if (m_pocet < m_kostky.size()) {
            m_kostky[m_pocet++] = kostka;
        }
    }
    /// No dice.
    KostkyKombinace() = default;
    /// The first `pocet` (at most six) of the six records at `kostky`, all six readable.
    KostkyKombinace(const sKostkaPoradi* kostky, std::size_t pocet)
        : m_kostky{kostky[0], kostky[1], kostky[2], kostky[3], kostky[4], kostky[5]},
          m_pocet(pocet < m_kostky.size() ? pocet : m_kostky.size())
    {
    }
    /// Removes every die.
    void clear() { m_pocet = 0; }
    /// Number of dice.
    std::size_t size() const { return m_pocet; }
    /// True when the combination holds no die.
    bool empty() const { return m_pocet == 0; }
    /// Die number i, 0-based.
    sKostkaPoradi& operator[](std::size_t i) { return m_kostky[i]; }
    const sKostkaPoradi& operator[](std::size_t i) const { return m_kostky[i]; }
    /// Iteration in the order the dice were added.
    iterator begin() { return m_kostky.data(); }
    iterator end() { return m_kostky.data() + m_pocet; }
    const_iterator begin() const { return m_kostky.data(); }
    const_iterator end() const { return m_kostky.data() + m_pocet; }

private:
    std::array<sKostkaPoradi, kPocetKostek> m_kostky{};
    std::size_t m_pocet = 0;
};

inline bool operator==(const KostkyKombinace& a, const KostkyKombinace& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

// One scoring combination: its points and copies of the dice that form it.
struct sKombinace {
    std::int32_t body;
    KostkyKombinace kostkyKombinace;
};

inline bool operator==(const sKombinace& a, const sKombinace& b)
{
    return a.body == b.body && a.kostkyKombinace == b.kostkyKombinace;
}

/// The points of all the combinations of `kombinace` together.
inline int soucetBoduVsech(const std::vector<sKombinace>& kombinace)
{
    int soucet = 0;
    for (const sKombinace& komb : kombinace) {
        soucet += komb.body;
    }
    return soucet;
}

/// The dice of all the combinations of `kombinace` together.
inline int pocetKostekVsech(const std::vector<sKombinace>& kombinace)
{
    int pocet = 0;
    for (const sKombinace& komb : kombinace) {
        pocet += static_cast<int>(komb.kostkyKombinace.size());
    }
    return pocet;
}
