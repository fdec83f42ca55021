#pragma once

#include <cstddef>
#include <string>
#include <vector>

/// Who takes a seat: a person at the keyboard or one of the computer players.
enum class DruhHrace { clovek, pocitac, naivni, optimum, mistr };

/// The fewest and the most seats of one game.
constexpr std::size_t kNejmeneHracu = 2;
constexpr std::size_t kNejviceHracu = 6;
/// The longest name of a person, in characters.
constexpr std::size_t kNejdelsiJmeno = 16;

// One seat at the table: its kind and the name it is shown and recorded by (a person's own
// name; for a computer player the player's word, "pocitac" say, and from its second seat on
// with the seat's number among them, "pocitac 2").
struct sMistoHrace {
    DruhHrace druh = DruhHrace::clovek;
    std::string jmeno;

    /// True for a person at the keyboard.
    bool jeClovek() const { return druh == DruhHrace::clovek; }
};

// The seats of a list as the command line gives it, or why it cannot be played.
struct sSeznamHracu {
    std::vector<sMistoHrace> mista;
    /// One Czech line naming what is wrong; empty when `mista` holds the seats. A byte of the
    /// list that cannot be printed is shown as '?'.
    std::string chyba;
};

/// The seats of "Ana, pocitac,Petr": 2 to 6 items in the order of play, separated by commas,
/// blanks around an item dropped. An item is a computer player's word (pocitac, naivni,
/// optimum, mistr; any may repeat) or a person's name of 1 to 16 letters, digits, blanks and
/// '-' in UTF-8, the letters those of the Latin, Greek and Cyrillic scripts. A person's name
/// equal to a computer player's word ignoring case (also with a number, "Mistr 2"), or to
/// another person's, is refused.
sSeznamHracu prectiSeznamHracu(const std::string& seznam);
/// The word of a computer player ("pocitac", ...); "clovek" for a person.
const char* vratNazevDruhu(DruhHrace druh);
/// The design's two seats: the human, "hrac", then the computer player `souper`.
std::vector<sMistoHrace> vratDvaHrace(DruhHrace souper);
/// The seats as the list gives them, which prectiSeznamHracu reads back: "Ana,pocitac,pocitac".
std::string vratTextSeznamu(const std::vector<sMistoHrace>& mista);
/// The computer player's word of a seat's name ("mistr" of "mistr" and of "mistr 2"); empty
/// for a person's name.
std::string vratSlovoPocitace(const std::string& jmeno);
