#pragma once

#include "pravidla/Kostka_full.h"
#include "pravidla/StrukturyIncl.h"

#include <array>
#include <memory>
#include <tuple>
#include <vector>

// One side of the game: six dice with set-aside flags, a total and the table of banked amounts.
class Player {
public:
    struct sSestHodnot {
        int k1;
        int k2;
        int k3;
        int k4;
        int k5;
        int k6;
    };

    /// Six fresh dice on the process-wide random source, none set aside, total 0.
    Player();
    /// Addition, so that a game can have dice of its own: the same with the six dice on `zdroj`.
    explicit Player(NahodnyZdroj& zdroj);
    virtual ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    /// Adds `prirustek` to the total and to the score table.
    void pripisSkore(int prirustek);
    /// The total score.
    int get_stavSkore();
    /// Frees all six dice.
    void nulujOdlozeni();
    /// Throws the free dice in position order; set-aside dice record an empty throw.
    void hodKostkama(bool newLap);
    /// Sets die `kolikatou` aside; false when out of range or already aside.
    bool odlozKostku(int kolikatou);
    /// The last recorded value of die `poradi`; 0 outside 0 to 5.
    int vratPosledniHodKostky(int poradi);
    /// The last recorded values of dice 0 to 5.
    std::tuple<int, int, int, int, int, int> vratPosledniHodVsechnyKostky();
    /// The last recorded values of dice 0 to 5 as a record.
    sSestHodnot test();
    /// Copies the last values into an own array and returns its first element.
    int* testX();
    /// Prints the score table, a rule and the total.
    void vypisTabulkuSkore();
    /// Prints the throws of all six dice side by side, by turn.
    void vypisHodyVse();

private:
    struct sKost {
        std::unique_ptr<Kostka_full> ko;
        bool odloz;
    };

    std::array<sKost, kPocetKostek> m_kostky;
    int m_stavSkore;
    std::array<int, kPocetKostek> m_polePoslednichHodu;
    std::vector<int> m_tabulkaBodu;
};
