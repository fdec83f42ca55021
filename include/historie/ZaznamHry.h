#pragma once

#include "pravidla/PravidlaHry.h"

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

class GameEngine;

/// The version of the record's format that this program writes. A later version keeps every
/// column of an earlier one, in its place and with its meaning, and only adds columns at the end.
constexpr int kVerzeHistorie = 4;
/// The columns of a record of this version, the version number included.
constexpr int kSloupcuHistorie = 28;
/// The columns of a record of version 3, which had no columns for the seats.
constexpr int kSloupcuHistorieVerze3 = 22;
/// The columns of a record of version 2, which had no columns for the rules.
constexpr int kSloupcuHistorieVerze2 = 14;
/// The columns of a record of version 1, which had no column for the dice.
constexpr int kSloupcuHistorieVerze1 = 13;

// Where the dice of a game came from.
enum class PuvodKostek {
    /// A seed drawn from the system's entropy (every game of version 1).
    nahodne,
    /// A seed the player gave with --seed.
    seminko,
    /// Faces the player gave in TARVINO_KOSTKY, at least one of them thrown.
    zadane
};

// One side of a finished game.
struct sStranaZaznamu {
    /// The final total.
    int skore = 0;
    /// The turns it played.
    int kol = 0;
    /// The points its turns banked, all of them together.
    int zapsano = 0;
    /// Its turns that banked nothing.
    int ztracenych = 0;
};

// One seat of a finished game: the name it played by ("hrac" for the design's human, a
// computer player's word, with its number from its second seat on: "mistr 2") and its side.
struct sMistoZaznamu {
    std::string jmeno;
    sStranaZaznamu strana;
};

/// The most seats a record holds.
constexpr std::size_t kNejviceMistZaznamu = 6;

// One finished game as the player's record keeps it.
struct sZaznamHry {
    /// When the game ended: local time with its offset, 2026-12-22T14:03:05+01:00.
    std::string cas;
    /// The computer's strategy: pocitac (the game's own) or another name.
    std::string souper;
    /// The format version of the line it was read from (kVerzeHistorie for a new one).
    int verze = kVerzeHistorie;
    sStranaZaznamu hrac;
    sStranaZaznamu pocitac;
    bool vyhralHrac = false;
    /// The coach was on.
    bool napoveda = false;
    /// Where the dice came from.
    PuvodKostek kostky = PuvodKostek::nahodne;
    /// The rules of the game (the game's own for the records before version 3).
    PravidlaHry pravidla;
    /// Since version 4: every seat in the order of play, and the one that won; a record of an
    /// earlier version has its two sides here, the human as "hrac" and the computer by `souper`.
    std::vector<sMistoZaznamu> mista;
    std::size_t vitezMista = 0;
};

/// The word of `souper` for a game of seats (--hraci) in the columns of version 3.
inline constexpr const char* kSouperMist = "hraci";

// What one line of the record is.
enum class DruhRadkuHistorie { zaznam, hlavicka, prazdny, poskozeny };

/// The first line of a new record, its line end included: the version and the column names.
std::string vratHlavickuHistorie();
/// `zaznam` as one line of the record, its line end included.
std::string vratRadekHistorie(const sZaznamHry& zaznam);
/// Reads one line (without its line end; a trailing carriage return is allowed) into `zaznam`.
/// A record of a later version is read by the columns this version knows.
DruhRadkuHistorie prectiRadekHistorie(std::string_view radek, sZaznamHry& zaznam);

/// `kdy` as local time with its offset from UTC in ISO 8601: 2026-12-22T14:03:05+01:00.
std::string vratMistniCas(std::time_t kdy);
/// The record of the game `hra` has just finished with the dice of `kostky`, ended at `kdy`.
sZaznamHry vratZaznamHry(GameEngine& hra, const std::string& souper, bool napoveda, PuvodKostek kostky,
                         std::time_t kdy);
