#pragma once

#include "pravidla/SeznamHracu.h"

#include <cstddef>
#include <string>
#include <vector>

class Player;

// The seats of a game of two to six at one keyboard, in the order of play: who sits there, the
// player whose total it holds, and who is on move; and the texts of the screens that show them
// all. The engine owns the players.
class StulHracu {
public:
    /// Seat `misto` with the dice and total of `hrac`, after the seats there are.
    void pridej(const sMistoHrace& misto, Player* hrac);
    std::size_t vratPocet() const;
    const sMistoHrace& vratMisto(std::size_t misto) const;
    Player& vratHrace(std::size_t misto) const;
    /// The seat on move.
    void nastavNaTahu(std::size_t misto);
    std::size_t vratNaTahu() const;
    /// The seat of `hrac`, or vratPocet() when no seat holds it.
    std::size_t najdi(const Player* hrac) const;
    /// The opponent of seat `misto` with the most points (on a tie the one who plays first).
    std::size_t vratNejsilnejsihoSoupere(std::size_t misto) const;
    /// The seat with the most points (on a tie the one who plays first).
    std::size_t vratVedouciho() const;
    /// True when seat `misto` is a person and no other is: the screens then say "vy".
    bool jeJedinyClovek(std::size_t misto) const;

    /// The design layout's score panel: its box lines, two seats a line, "> " before the seat
    /// on move; each line the width of the frame line.
    std::vector<std::string> vratRadkySkore() const;
    /// The compact layout's first row: `nadpis` (empty: none), then every seat's name and
    /// total, the one on move in brackets, within `sirka` columns; names are shortened, all
    /// to the same length, only as far as they must.
    std::string vratRadekSkore(const std::string& nadpis, std::size_t sirka) const;
    /// The victory banner's text for seat `vitez`, centred in `sirka` columns.
    std::string vratNadpisVyhry(std::size_t vitez, std::size_t sirka) const;
    /// The final totals, one line a seat: "Ana: 10150 (vitez)"; `winner` the seat that won.
    std::vector<std::string> vratKonecneSkore(std::size_t vitez) const;

private:
    struct sSedadlo {
        sMistoHrace misto;
        Player* hrac;
    };
    std::vector<sSedadlo> m_mista;
    std::size_t m_naTahu = 0;
};
