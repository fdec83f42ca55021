#pragma once

#include "model/RozborBodu.h"
#include "model/RozborHry.h"
#include "platforma/SouboryPlatformy.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

// Who played a reviewed game, in the order of play.
struct sPopisRozboru {
    std::array<std::string, 2> jmena = {"Strana 1", "Strana 2"};
};

/// The widest line of the review's text and chart.
constexpr std::size_t kSirkaRozboru = 80;

/// A way to go on in the words of the game: "zapsat 350", "odlozit 1, 3 a hodit 4 kostkami".
std::string popisVolby(const sVolbaRozboru& volba);
/// A decision's throw and its combinations: "hod: 1 3 3 4 5 6   kombinace:  1) 100  2) 50".
std::string popisHodu(const sRozhodnutiRozboru& rozhodnuti);
/// The whole review for a player to read: the sums of both sides, the largest losses, the chart
/// (box and block characters when `utf8`, ASCII otherwise) and the check of the sums.
void vypisRozbor(std::ostream& vystup, const sRozborHry& rozbor, const sPopisRozboru& popis, bool utf8);
/// The chart of the first side's chance to win after every turn, the largest losses and the
/// luckiest throws marked under it.
void vypisGrafRozboru(std::ostream& vystup, const sRozborHry& rozbor, const sPopisRozboru& popis, bool utf8);
/// The same figures one per line, tab-separated: "rozhodnuti", "hod", "souhrn", last "kontrola".
void vypisRozborTsv(std::ostream& vystup, const sRozborHry& rozbor);
/// The chart as an SVG image: the axes, the turns, both sides' totals and the marked moments.
std::string vratSvgRozboru(const sRozborHry& rozbor, const sPopisRozboru& popis);
/// Writes vratSvgRozboru to `cesta` whole or not at all; false with the reason.
bool zapisSvgRozboru(const std::filesystem::path& cesta, const sRozborHry& rozbor, const sPopisRozboru& popis,
                     sChybaSouboru& chyba);
/// The indices into rozbor.hody of the (at most five) luckiest throws of either side, luckiest first.
std::vector<std::size_t> vratNejstastnejsiHody(const sRozborHry& rozbor);

/// The review in expected points of a game of more than two seats for a player to read: what it
/// weighs by, the totals, and for each side that `vypsat` marks (the people) its sums and its
/// largest losses; `jmena` the sides' names in the order of play. Within kSirkaRozboru columns.
void vypisRozborBodu(std::ostream& vystup, const sRozborBodu& rozbor, const std::vector<std::string>& jmena,
                     const std::vector<bool>& vypsat, bool dohrana);
/// The same figures one per line, tab-separated, as vypisRozborTsv gives them, `-` for the chance
/// to win; only the sides `vypsat` marks, last "kontrola".
void vypisRozborBoduTsv(std::ostream& vystup, const sRozborBodu& rozbor, const std::vector<bool>& vypsat);
