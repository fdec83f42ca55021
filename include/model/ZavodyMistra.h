#pragma once

#include "model/Mistr.h"
#include "model/ModelTahu.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

/// The players of fixed strategy in the strength report: pocitac, optimum and naivni, in this order.
constexpr std::size_t kPocetPevnych = 3;

// The races of the best play for the whole game against each player of fixed strategy, both seats.
struct sZavodyMistra {
    /// By player: the chance that the best play wins moving first against it.
    std::array<double, kPocetPevnych> mistrPrvni{};
    /// By player: the chance that the player wins moving first against the best play.
    std::array<double, kPocetPevnych> mistrDruhy{};
};

/// The races of the best play of `mistr`, its policy fixed, against the players that bank by
/// `rozdeleni` (by player, in the report's order), on `vlaken` threads (0: one per processor)
/// with the instruction set `sada`; `prubeh` gets the share done, from 0 to 1, on the calling
/// thread now and then.
sZavodyMistra vypocitejZavodyMistra(const Mistr& mistr,
                                    const std::array<sRozdeleniTahu, kPocetPevnych>& rozdeleni,
                                    unsigned vlaken = 0, const std::function<void(double)>& prubeh = {},
                                    SadaInstrukci sada = SadaInstrukci::automaticka);

/// The same against players whose first bank of a game (their total still 0) follows
/// `rozdeleniVstupu`, with the last round of the rules of `mistr` where they have one (an
/// opponent's last turn is one of its turns).
sZavodyMistra vypocitejZavodyMistra(const Mistr& mistr,
                                    const std::array<sRozdeleniTahu, kPocetPevnych>& rozdeleni,
                                    const std::array<sRozdeleniTahu, kPocetPevnych>& rozdeleniVstupu,
                                    unsigned vlaken = 0, const std::function<void(double)>& prubeh = {},
                                    SadaInstrukci sada = SadaInstrukci::automaticka);

// The solution of the game as play and the report read it: the table of chances and the races.
struct sReseniMistra {
    Mistr mistr;
    sZavodyMistra zavody;
};

/// The whole solution for the end score `cil`: the table solved, then the races against the
/// players of fixed strategy under the game's rules; `prubeh` gets the share done of both.
sReseniMistra spocitejReseniMistra(std::int32_t cil, unsigned vlaken = 0,
                                   const std::function<void(double)>& prubeh = {});
/// The same for the house rules `pravidla`.
sReseniMistra spocitejReseniMistra(const PravidlaHry& pravidla, unsigned vlaken = 0,
                                   const std::function<void(double)>& prubeh = {});
