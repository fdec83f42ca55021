#pragma once

#include "hra/PozorovatelHry.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The version of the journal's format that this program writes.
constexpr int kVerzeDeniku = 2;
/// The version of a journal of the design's game of two, which keeps the first format.
constexpr int kVerzeDenikuDvou = 1;
/// The first word of a journal's first line.
constexpr const char* kZnackaDeniku = "tarvino-denik";
/// The largest journal read: a game has some thousand events, so this is far more than any.
constexpr std::uint64_t kNejvetsiDenik = std::uint64_t{16} << 20;
/// The rules of the design's game, by the key the journal gives them.
constexpr const char* kVychoziPravidla = "vychozi";

// The first line of a journal: what game it is, written when the game starts.
struct sHlavickaDeniku {
    int verze = kVerzeDenikuDvou;
    /// The program's version that played it.
    std::string program;
    /// The rules' key: vychozi for the design's rules.
    std::string pravidla = kVychoziPravidla;
    /// The computer's strategy: pocitac or mistr.
    std::string souper = "pocitac";
    /// The coach was on.
    bool napoveda = false;
    /// The game's input was a terminal (only such a game can be resumed).
    bool terminal = true;
    /// The seed was given with --seed.
    bool seminkoZadane = false;
    /// SHA-256 of the seed's decimal digits, 64 lowercase hex digits.
    std::string otisk;
    /// When the game started: local time with its offset, 2026-12-22T14:03:05+01:00.
    std::string zacatek;
    /// The faces given by TARVINO_KOSTKY, which the dice took first; empty for fair dice.
    std::vector<int> zadane;
    /// Since format 2: the seats of a game of --hraci as the list gives them ("Ana,pocitac");
    /// empty for the design's game of two, and whether the first listed started.
    std::string hraci;
    bool poradi = false;
};

// A journal read back: its header, its events in order, and how it ends.
struct sDenikHry {
    sHlavickaDeniku hlavicka;
    std::vector<sUdalostHry> udalosti;
    /// The seed, written only when the game is over (finished or given up).
    std::optional<std::uint64_t> seminko;
    /// The game was given up before its end ("nedohrano").
    bool nedohrano = false;
    /// A last line without its line end (a write cut short) was left out.
    bool roztrzeny = false;
    /// The bytes up to the end of the last whole line read.
    std::uint64_t bajtuCelych = 0;

    /// True when the game reached its end (it has a konecHry event).
    bool jeDohrany() const;
};

// What a read of a journal gives: the journal, or the one Czech line on why it is none.
struct sCteniDeniku {
    std::optional<sDenikHry> denik;
    std::string chyba;
    /// The file itself could not be read (missing, no right, ...), as against a file that is
    /// no journal.
    bool chybaSouboru = false;
};

/// Reads the journal `cesta` up to its last whole line; a first line that is no header of a
/// known version, or any later line that is no event, makes it no journal (chyba).
sCteniDeniku prectiDenik(const std::filesystem::path& cesta);
/// Reads a journal's text as prectiDenik reads the file.
sCteniDeniku prectiTextDeniku(std::string_view text);

/// The header line of `hlavicka`, its line end included.
std::string vratHlavickuDeniku(const sHlavickaDeniku& hlavicka);
/// `udalost` as one line of a journal, its line end included.
std::string vratRadekUdalosti(const sUdalostHry& udalost);
/// The event of one line (without its line end), or nothing when it is none.
std::optional<sUdalostHry> prectiRadekUdalosti(std::string_view radek);
/// The line of the seed at the end of a game, its line end included.
std::string vratRadekSeminka(std::uint64_t seminko);
/// The line of a game given up before its end, its line end included.
std::string vratRadekNedohrano();
/// The fingerprint of `seminko`: SHA-256 of its decimal digits, in lowercase hex.
std::string vratOtiskSeminka(std::uint64_t seminko);
