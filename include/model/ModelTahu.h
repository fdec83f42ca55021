#pragma once

#include "model/VysledkyHodu.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

/// Every point total of the game is a multiple of this many points.
constexpr std::int32_t kKrokBodu = 50;

// The rules one turn is played by: the game's own by default, smaller sets for checks by hand.
struct sPravidlaTahu {
    /// The dice of the set (1 to 6): all of them are thrown again after "Hra do plnych!".
    std::int32_t pocetKostek = kPocetKostek;
    /// Banking needs the turn plus every combination of the throw to reach this many points.
    std::int32_t minimum = kMinimumKola;
    /// Turn points followed before a throw (a multiple of 50, at least the minimum): a turn
    /// that goes beyond is cut off, and its chance is counted as lost.
    std::int32_t stropKola = 20000;
    /// After "Hra do plnych!" the turn may bank instead of throwing the whole set again.
    bool plneVolitelne = false;
};

/// The rules of one turn of a side already on the board under the house rules `pravidla`.
sPravidlaTahu vratPravidlaTahu(const PravidlaHry& pravidla);

// What a player does with one throw of its free dice.
struct sAkceHodu {
    enum class Druh {
        /// No combination: the turn banks nothing.
        prohra,
        /// Every combination is added and every die of the set is thrown again.
        doPlnych,
        /// The turn ends and banks `body` points.
        zapis,
        /// `body` points on `kostek` dice are set aside and the rest is thrown.
        odlozeni
    };
    Druh druh;
    std::int32_t body;
    std::int32_t kostek;
};

// The points one turn banks.
struct sRozdeleniTahu {
    /// Element k: the chance that the turn banks 50 k points (k = 0: it banks nothing).
    std::vector<double> pravdepodobnosti;
    /// The chance of the turns cut off at the turn cap, in none of the elements.
    double ztraceno = 0.0;

    /// The expected points banked per turn.
    double vratPrumer() const;
    /// The chance that a turn banks nothing.
    double vratNic() const;
};

// A bank of a turn that its distribution gives a chance above 0: its steps of 50 and its chance.
struct sBankTahu {
    std::size_t kroku;
    double sance;
};

/// The banks of `rozdeleni` of fewer than `kroku` steps and a chance above 0, the fewest steps
/// first: a sum over them is the sum over every bank, less its terms of chance 0.
std::vector<sBankTahu> vratBanky(const sRozdeleniTahu& rozdeleni, std::size_t kroku = SIZE_MAX);

/// A player's decision for a throw of `volnych` free dice with `skoreKola` turn points before it.
using Rozhodovani =
    std::function<sAkceHodu(std::int32_t skoreKola, std::int32_t volnych, const sVysledekHodu& vysledek)>;

/// The exact per-turn distribution of a player who decides every throw, lost ones included, by `rozhodni`.
sRozdeleniTahu vratRozdeleniTahu(const VysledkyHodu& vysledky, const sPravidlaTahu& pravidla,
                                 const Rozhodovani& rozhodni);

/// The computer as its turn plays: `Statistika::vyberPostup` on a Statistika of its own decides
/// (under `pravidla`, its bands following their minimum).
Rozhodovani vratRozhodovaniPocitace();
Rozhodovani vratRozhodovaniPocitace(const PravidlaHry& pravidla);
/// The design's computer in the last turn of a last round: [j] the chance that it banks at least
/// j steps of 50 when it needs j (it throws on until it has them, taking its choice below the
/// minimum, and banks at once), for j from 0 to `kroku`.
std::vector<double> vratPosledniTahPocitace(const VysledkyHodu& vysledky, std::size_t kroku);
/// The naive player: sets aside every combination and banks as soon as the minimum allows.
Rozhodovani vratRozhodovaniNaivni(const sPravidlaTahu& pravidla);
/// The action for an outcome without a choice (no combination, or "Hra do plnych!" where it is
/// not `volitelne` or its `skoreKola` plus every combination falls short of `minimum`), else false.
bool vratVynucenouAkci(const sVysledekHodu& vysledek, sAkceHodu& akce);
bool vratVynucenouAkci(const sVysledekHodu& vysledek, sAkceHodu& akce, bool volitelne, std::int32_t skoreKola,
                       std::int32_t minimum);
