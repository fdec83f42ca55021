#pragma once

// What several screens of the game share: the frame lines and the pieces of a throw they print.
// Only the game's screens include it.

#include "pravidla/StrukturyIncl.h"

#include <iosfwd>
#include <string>
#include <vector>

class Statistika;
class StulHracu;
struct sRadaHodu;

namespace obrazovka {

/// The frame line of the turn screen and of the notices, and an empty line of its box.
inline const std::string kRamecek = "\t" + std::string(81, '=');
inline const std::string kPrazdnyRadek = "\t|\t\t\t\t\t\t\t\t\t\t|";
/// The frame line of the analysis screen and of the computer's banner.
inline const std::string kRamecekAnalyzy = "\t\t" + std::string(81, '=');

/// `text` as one line.
void radek(std::ostream& vystup, const std::string& text);
/// The six values of a throw, each followed by a blank; a die set aside shows as `odlozena`.
void vypisHodnotyHodu(std::ostream& vystup, const sKostkaPoradi* pole, const char* odlozena);
/// The values of the dice set aside earlier in the turn, each followed by a blank.
void vypisOdlozene(std::ostream& vystup, const std::vector<int>& odlozene);
/// The share of scoring throws of `volnychKostek` free dice, from the screens' own statistics
/// object; its table is emptied again for the next figure.
double podilUspechu(Statistika& statistika, int volnychKostek);
/// A share, or `nahradaNaN` for the 0/0 of a combination that leaves no die free.
void vypisPodil(std::ostream& vystup, double podil, const char* nahradaNaN);

/// A box line of the turn screen around `obsah`: tabs after it put the closing "|" in the
/// frame's last column (88 with tab stops of 8).
std::string radekRamecku(const std::string& obsah);
/// The rows of the coach's advice, without the frame: its choice, banking now, the computer's
/// choice, and the chances to win the game when it has them; `minimumKola` the rules' minimum.
std::vector<std::string> radkyRady(const sRadaHodu& rada, int minimumKola, const StulHracu* stul = nullptr);

} // namespace obrazovka
