#pragma once

#include "historie/DenikHry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <vector>

// The throws of finished games that scored nothing, for each side and each number of free dice,
// read from their journals; games with faces given (TARVINO_KOSTKY) are left out.
class FerovostKostek {
public:
    /// Adds the throws of `denik` when its game reached its end with fair dice; true when it did.
    bool pridej(const sDenikHry& denik);
    /// Adds every finished game's journal in `slozkaDat` that can be read.
    void pridejSlozku(const std::filesystem::path& slozkaDat);
    /// The games added.
    std::size_t vratHer() const;
    /// The throws of `kostek` dice (1 to 6) of the computer (`pocitac`) or the human, and those
    /// of them that scored nothing.
    std::uint64_t vratHodu(bool pocitac, int kostek) const;
    std::uint64_t vratBezBodu(bool pocitac, int kostek) const;

private:
    std::array<std::array<std::uint64_t, 7>, 2> m_hodu{};
    std::array<std::array<std::uint64_t, 7>, 2> m_bezBodu{};
    std::size_t m_her = 0;
};

/// True when the faces `steny` (1 to 6 dice) hold no scoring combination under the game's rules.
bool jeHodBezBodu(const std::vector<int>& steny);
/// Of the 6^`kostek` throws of `kostek` dice, how many score nothing under the game's rules.
std::uint64_t vratPocetHoduBezBodu(int kostek);
/// The table of `ferovost` beside the exact shares, with each share's 95 % interval; nothing when
/// it has no game.
void vypisFerovost(std::ostream& vystup, const FerovostKostek& ferovost);
