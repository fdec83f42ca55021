#pragma once

#include "historie/DenikHry.h"

#include <cstddef>
#include <string>
#include <vector>

// What the check of a journal's dice against its seed found.
enum class VysledekDukazu {
    /// The seed matches the fingerprint and gives every throw of the journal.
    prokazano,
    /// The seed is not the one of the fingerprint.
    jineSeminko,
    /// A throw differs from the one the seed gives.
    jinyHod,
    /// The game had faces given (TARVINO_KOSTKY): its dice are not proven.
    zadane,
    /// The journal has no seed (its game never ended): nothing to prove by.
    bezSeminka
};

// The check of a journal's dice, with the first throw that differs.
struct sDukazDeniku {
    VysledekDukazu vysledek = VysledekDukazu::bezSeminka;
    /// The throws and the dice checked (all of them when proven).
    std::size_t hodu = 0;
    std::size_t kostek = 0;
    /// For jinyHod: the throw's number (from 1), its side, its faces in the journal and the seed's.
    std::size_t cisloHodu = 0;
    bool pocitac = false;
    std::vector<int> zDeniku;
    std::vector<int> zeSeminka;

    /// The exit status of a replay: 0 proven, 1 otherwise.
    int vratStatus() const;
};

/// Checks `denik`'s dice: its seed against the fingerprint of its header, then every throw, in
/// order, against the faces the seed's sequence gives (each die thrown draws the next face).
/// Nothing of the game is replayed: a changed face is found however the game went on after it.
sDukazDeniku dokazDenik(const sDenikHry& denik);
/// What `dukaz` found, in Czech, for the player: one line, ending with its line end.
std::string vratPopisDukazu(const sDukazDeniku& dukaz, const sDenikHry& denik);
