#pragma once

#include "pravidla/StrukturyIncl.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// Who has the first turn of a game: the human, the computer, or a draw from the game's dice.
enum class Zacina { hrac, pocitac, los };

/// The ranges of the rules' points; every one is a multiple of kKrokPravidel.
constexpr std::int32_t kKrokPravidel = 50;
constexpr std::int32_t kNejmensiCil = 50;
constexpr std::int32_t kNejvetsiCil = 20000;
constexpr std::int32_t kNejmensiMinimum = 50;
constexpr std::int32_t kNejvetsiMinimum = 2000;
constexpr std::int32_t kNejvetsiVstup = 2000;
constexpr std::int32_t kNejvetsiHodnotaHodu = 5000;
/// The design's values of the straight and of three pairs.
constexpr std::int32_t kBodyPostupky = 2000;
constexpr std::int32_t kBodyTriParu = 500;

// The rules one game is played by; the defaults are the game's own. Every part of the program
// that scores, decides or ends a game reads them from here.
struct PravidlaHry {
    /// The end score: a total of at least this much ends the game.
    std::int32_t cil = kKonecneSkore;
    /// The least a turn may bank.
    std::int32_t minimum = kMinimumKola;
    /// The least the first banked turn of a side (its total still 0) must bring, at least `minimum`.
    std::int32_t vstup = kMinimumKola;
    /// The straight 1 to 6 and three pairs; 0: they score only as their dice do one by one.
    std::int32_t postupka = kBodyPostupky;
    std::int32_t triPary = kBodyTriParu;
    /// After "Hra do plnych!" the side may bank instead of throwing six dice again.
    bool plneVolitelne = false;
    /// When a side reaches the end score, the other side has one more turn and wins only with
    /// more points; otherwise reaching the end score wins at once.
    bool posledniKolo = false;
    /// Who moves first.
    Zacina zacina = Zacina::hrac;

    /// True when every rule is the game's own.
    bool jsouVychozi() const;
    /// True when every rule that the scores of the throws depend on is the game's own.
    bool maVychoziHody() const;
    /// True when every rule that the best play depends on, but the end score, is the game's own
    /// (who starts is not one of them).
    bool maVychoziReseni() const;
    /// The least a turn of a side with `celkem` points may bank: the entry while it has none.
    std::int32_t vratMinimum(std::int32_t celkem) const;
    /// The one-line Czech reason why these rules cannot be played, naming the option (a value out
    /// of its range, an entry below the minimum); empty when they can. A minimum above the end
    /// score can be played (the first bank wins), and only the command line refuses to set one.
    std::string vratChybu() const;
    /// A stable key of the rules the best play depends on (all but who starts), fit for a file
    /// name: "c10000-m350-v350-s2000-p500-povinne-bez".
    std::string vratKlic() const;
    /// The design's rules with the end score `cil`.
    static PravidlaHry sCilem(std::int32_t cil);
    /// The whole rules as one word (no blank), for a journal's header: "vychozi" for the game's
    /// own, otherwise the key and who starts, "c5000-m300-v300-s0-p500-povinne-bez-los"; read
    /// back by prectiSlovo.
    std::string vratSlovo() const;
    /// The rules of a word of vratSlovo; nothing when it is not one or its rules cannot be played.
    static std::optional<PravidlaHry> prectiSlovo(const std::string& slovo);
    /// The whole rules as one line "cil=10000 minimum=350 vstup=350 postupka=2000 tri-pary=500
    /// plne=povinne posledni-kolo=ne zacina=hrac", which prectiText reads back.
    std::string vratText() const;
    /// The rules of a line of vratText (its fields in any order, each at most once, every one
    /// there); nothing when the line is not one or its rules cannot be played.
    static std::optional<PravidlaHry> prectiText(const std::string& text);
};

bool operator==(const PravidlaHry& a, const PravidlaHry& b);
bool operator!=(const PravidlaHry& a, const PravidlaHry& b);

/// The points of an X of a kind (3 to 6) of `cislo` (1 to 6).
std::int32_t vratBodyXtice(std::int32_t cislo, std::int32_t xTice);
/// The Czech word of who starts: "hrac", "pocitac" or "los".
const char* vratNazevZacina(Zacina zacina);
/// The rules in force as Czech lines without diacritics, each at most 78 characters: the scoring
/// table with the values in force, the minimum, the entry, the end score, the re-throw, the last
/// round and who starts.
std::vector<std::string> vratPopisPravidel(const PravidlaHry& pravidla);
/// One short Czech line for each rule that differs from the game's own (none for the defaults).
std::vector<std::string> vratRozdilyPravidel(const PravidlaHry& pravidla);
