#pragma once

#include "SamoHra.h"
#include "model/Mistr.h"
#include "model/SilaHracu.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

// What a run of matches plays: `zapasu` whole games of mistr against `souper` through the
// engine, seats alternating (mistr first in the even games), split among `vlaken` workers with
// seeds derived from `seminko` as in self-play.
struct sNastaveniZapasu {
    std::uint64_t zapasu;
    Hrac souper;
    unsigned vlaken;
    std::uint64_t seminko;
};

// The matches by seat: 0 mistr moved first, 1 the opponent moved first.
struct sVysledekZapasu {
    std::array<std::uint64_t, 2> her{};
    std::array<std::uint64_t, 2> vyherPrvniho{};
    /// Games that reached no end within kNejviceKolZapasu turns, counted in neither seat.
    std::uint64_t nedohranych = 0;

    /// Adds the games of `jiny`.
    void pridej(const sVysledekZapasu& jiny);
    /// The share of the games of seat `sedadlo` won by the first mover.
    double vratPodil(std::size_t sedadlo) const;
    /// Its 95 % interval (Wilson's score interval).
    sInterval vratInterval(std::size_t sedadlo) const;
};

/// The turns of both sides a game of a match may take: a real one takes a few dozen, and no
/// table of chances, however absurd, makes one endless.
constexpr int kNejviceKolZapasu = 2000;

/// Plays the games of worker `index`, one after another on an engine of its own (screens
/// discarded, a silent terminal, dice seeded), the end score that of `mistr`; `hotovo` counts
/// the games played and `konec` set stops at the next game.
sVysledekZapasu odehrajZapasy(const sNastaveniZapasu& nastaveni, const Mistr& mistr, unsigned index,
                              std::atomic<std::uint64_t>& hotovo, const std::atomic<bool>& konec);
/// Plays the whole run on its workers; `prubeh` gets the games played so far, as self-play's.
sVysledekZapasu spustZapasy(const sNastaveniZapasu& nastaveni, const Mistr& mistr,
                            const std::function<void(std::uint64_t hotovo)>& prubeh = {});
