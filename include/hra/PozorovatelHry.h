#pragma once

#include <stdexcept>
#include <vector>

// What happened in a game, one step at a time, in the order the game did it.
enum class DruhUdalosti {
    /// Dice were thrown: `hodnoty` the faces of the free dice in the order they were thrown
    /// (their positions ascending).
    hod,
    /// A reply read at the selection prompt "Vyber:": `hodnoty` {the reply} (a digit's value,
    /// any other key as its character code minus '0').
    vyber,
    /// A reply read at the prompt "Volba:": `hodnoty` {the number read, 0 for no number}.
    volba,
    /// A pause ended by a key.
    pauza,
    /// The side set dice aside: `body` their points, `hodnoty` their faces in the order set aside.
    odlozeno,
    /// Every combination of the throw used every free die: `body` their points; all six dice
    /// are thrown again.
    doPlnych,
    /// The computer's strategy decided: `hodnoty` {index of the combination (-1 none, 1000
    /// all), 1 to throw again or 0 to stop}.
    rozhodnuti,
    /// The turn ended and banked `body` (0: the turn was lost); `celkem` the side's total now.
    konecKola,
    /// The game was decided: `pocitac` the winner, `body` the human's total, `celkem` the
    /// computer's.
    konecHry
};

// One event of a game.
struct sUdalostHry {
    DruhUdalosti druh = DruhUdalosti::hod;
    /// The side it belongs to: true for the computer (unused for the replies and the pauses).
    bool pocitac = false;
    std::vector<int> hodnoty;
    int body = 0;
    int celkem = 0;
    /// In a game of seats (--hraci) the seat it belongs to, from 0 in the order of play (for
    /// konecHry the winner's; `body` then its total, `celkem` the best other's); -1 in the
    /// design's game of two.
    int misto = -1;

    bool operator==(const sUdalostHry& jina) const;
    bool operator!=(const sUdalostHry& jina) const { return !(*this == jina); }
};

// Who is told what a game does, as it does it: each event before the screen that shows its
// consequence (a throw before its screen, a reply before what it changes is drawn).
class PozorovatelHry {
public:
    virtual ~PozorovatelHry();
    PozorovatelHry(const PozorovatelHry&) = delete;
    PozorovatelHry& operator=(const PozorovatelHry&) = delete;

    /// One event of the game.
    virtual void udalost(const sUdalostHry& udalost) = 0;

protected:
    PozorovatelHry() = default;
};

// The game went another way than its journal says (a pause where the journal has a reply, a
// reply where it has a pause, an event other than the journal's), or a replay reached the end of
// the journal's replies.
class DenikNesedi : public std::runtime_error {
public:
    DenikNesedi();
};
