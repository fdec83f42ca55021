#pragma once

// The diagnostic scenarios that drive the dice, the player and the engine outside a game.
class PouzeTestovani {
public:
    PouzeTestovani();

    /// KostkaVect: four throws, lookups and the column printout.
    void testTridaKostka();
    /// KostkaFile: `pocet` throws into kostkaFile.csv.
    void testTridaKostkaFile(int pocet);
    /// KostkaFile: 5000 throws into kostkaFile.csv with a frequency table.
    void testHoduProvsecky();
    /// Six KostkaVect thrown together, with frequency and row printouts.
    void testSestVektorkostek();
    /// Six KostkaFile thrown together into six logs, then an offer to delete them.
    void testSestFilekostek();
    /// Kostka_full: turns of its history.
    void testKostkaFull();
    /// Player: scripted throws and set-asides, score table, history, engine snapshot.
    void velkyTest1();
    /// Player with the engine's snapshot and statistics, `kolikrat` - 1 throws.
    void velkyTest2(int kolikrat);
    /// Player with the engine's snapshot and decision printout, `kolikrat` - 1 throws.
    void testRozhodnutiStat(int kolikrat);
    /// One game of computer turns only, with the number of turns.
    void testAutoHazeniAI();
    /// One human turn.
    void testHazeniHrac();
    /// One whole game.
    void celaHra();
};
