/*
 * Runs the dice, the player and the engine through fixed scenarios and prints what they hold, for
 * a person to read: nothing here compares a result with an expected one. The class has no fields,
 * so scenarios share no object and can run in any order; each builds its own dice, player or
 * engine and drops them at its end. What two of them do share is the log name kostkaFile.csv. The
 * statistics scenarios go through one helper that throws, copies the throw into the engine,
 * analyses it and then calls the chosen printout.
 */
#include "PouzeTestovani.h"

#include "hra/GameEngine.h"
#include "hra/KonecVstupu.h"
#include "kostkydiag/KostkaFile.h"
#include "kostkydiag/KostkaVect.h"
#include "pravidla/Kostka_full.h"
#include "pravidla/Player.h"
#include "pravidla/TarvinoAnalyzer.h"
#include "terminal/Terminal.h"

#include <array>
#include <cstddef>
#include <iostream>
#include <memory>
#include <string>

namespace {

// Fills the engine's snapshot from `hrac`, prints it and analyses it as a turn does, so that
// the statistics printouts that follow see this throw's own combinations.
void naplnVypisAnalyzuj(GameEngine& hra, Player& hrac)
{
    // Has to come first: both the printout and the analysis below read the engine's snapshot, not
    // the player, and would otherwise work on the previous throw.
    hra.naplnPolePosledniHod(&hrac);
    hra.vypisPolePosledniHod();
    hra.vratAnalyzer()->analyzujKombinace(hra.vratPolePosledniHod());
}

// A player's first throw and `kolikrat` - 2 further throws, each opening a new turn; after each
// the engine's snapshot is filled, printed and analysed, and `prehled` runs on it.
void hazejSPrehledem(int kolikrat, void (GameEngine::*prehled)())
{
    auto hrac = std::make_unique<Player>();
    auto hra = std::make_unique<GameEngine>();
    // Thrown before the loop, so even a count of 0 or a negative one gives one throw. A count of 5
    // gives this one and three more, for i = 2, 3 and 4.
    hrac->hodKostkama(false);
    naplnVypisAnalyzuj(*hra, *hrac);
    ((*hra).*prehled)();
    // Counted from 2 up, not to kolikrat - 2: that would overflow for the most negative count.
    for (int i = 2; i < kolikrat; ++i) {
        hrac->hodKostkama(true);
        naplnVypisAnalyzuj(*hra, *hrac);
        ((*hra).*prehled)();
    }
    hrac.reset();
    hra.reset();
}

} // namespace

PouzeTestovani::PouzeTestovani() = default;

void PouzeTestovani::testTridaKostka()
{
    auto kostka = std::make_unique<KostkaVect>();
    for (int i = 0; i < 4; ++i) {
        kostka->hodKostkou();
    }
    std::cout << "Posl hod vektoru: " << kostka->vratPosledniHodVect() << std::endl;
    std::cout << "Pocet hodu: " << kostka->vratPocetHoduVect() << std::endl;
    std::cout << "Index 3: " << kostka->vratXtyHod(3) << std::endl;
    std::cout << std::endl;
    kostka->vypisHodySloup();
}

// With `pocet` at 0 or below nothing is thrown, though the die is still created on its file.
void PouzeTestovani::testTridaKostkaFile(int pocet)
{
    auto kostka = std::make_unique<KostkaFile>("kostkaFile.csv");
    for (int i = 0; i < pocet; ++i) {
        kostka->hodKostkou();
    }
}

void PouzeTestovani::testHoduProvsecky()
{
    auto kostka = std::make_unique<KostkaFile>("kostkaFile.csv");
    const int kolikrat = 5000;
    std::array<int, 6> a{};
    for (int i = 0; i < kolikrat; ++i) {
        int hod = kostka->hodKostkou();
        if (hod >= 1 && hod <= 6) {
            // Faces 1 to 6 go to slots 0 to 5; the range check above keeps any other answer from
            // indexing outside the array.
            ++a[static_cast<std::size_t>(hod - 1)];
        } else {
            // A die whose log failed to open answers 0.
            std::cout << "default" << std::endl;
        }
    }
    for (int f = 1; f <= 6; ++f) {
        int citac = a[static_cast<std::size_t>(f - 1)];
        // Whole percent, rounded down: 840 hits give 84000 / 5000 = 16, not 16.8. The six figures
        // can therefore add up to less than 100.
        int relCet = citac * 100 / kolikrat;
        std::cout << f << ": " << citac << "\t relC: " << relCet << std::endl;
    }
}

void PouzeTestovani::testSestVektorkostek()
{
    std::array<std::unique_ptr<KostkaVect>, 6> k;
    for (auto& kostka : k) {
        kostka = std::make_unique<KostkaVect>();
    }
    // Each printed line is one round of all six dice, so a column follows one die through its 15
    // throws. The printouts below then go die by die over the same throws.
    for (int i = 0; i < 15; ++i) {
        for (auto& kostka : k) {
            std::cout << kostka->hodKostkou() << " ";
        }
        std::cout << std::endl;
    }
    std::cout << std::endl;
    for (auto& kostka : k) {
        kostka->vypisHodyRel();
        std::cout << std::endl;
    }
    std::cout << std::endl;
    for (auto& kostka : k) {
        kostka->vypisHodyRadek();
    }
}

void PouzeTestovani::testSestFilekostek()
{
    // Declared outside the block that owns the dice, because the names are needed again for
    // deleting once the dice are gone.
    const std::array<std::string, 6> nazvy{"kostkaFile1.csv", "kostkaFile2.csv", "kostkaFile3.csv",
                                           "kostkaFile4.csv", "kostkaFile5.csv", "kostkaFile6.csv"};
    {
        std::array<std::unique_ptr<KostkaFile>, 6> kf;
        for (std::size_t i = 0; i < kf.size(); ++i) {
            kf[i] = std::make_unique<KostkaFile>(nazvy[i]);
        }
        for (int i = 0; i < 100; ++i) {
            for (auto& kostka : kf) {
                std::cout << kostka->hodKostkou() << " ";
            }
            std::cout << std::endl;
        }
        // The logs are closed, one by one in order, before anyone may delete them.
        for (auto& kostka : kf) {
            kostka.reset();
        }
    }
    std::cout << "Vymazat *.csv soubory? A/N" << std::endl;
    char c = '\0';
    // End of input is no answer at all: the logs stay.
    if (nactiZnak(std::cin, c) && (c == 'A' || c == 'a')) {
        for (const std::string& nazev : nazvy) {
            Terminal::aktualni().smazSoubor(nazev);
        }
    }
}

void PouzeTestovani::testKostkaFull()
{
    auto kostka = std::make_unique<Kostka_full>();
    // One entry for each throw, true where a new turn begins. The fourth and ninth entries are
    // true, which splits the ten throws into turns of 3, 5 and 2.
    const std::array<bool, 10> noveKolo{false, false, false, true, false, false, false, false, true, false};
    for (bool nove : noveKolo) {
        kostka->hodKostkou(nove);
    }
    kostka->vypisHodyPodleKola(3);
}

// The sequence of calls is fixed and does not look at the faces thrown. The two calls with true
// divide it into three turns of 4, 5 and 2 throws, with dice set aside between some of them.
void PouzeTestovani::velkyTest1()
{
    auto hrac = std::make_unique<Player>();
    hrac->hodKostkama(false);
    hrac->hodKostkama(false);
    hrac->odlozKostku(3);
    hrac->hodKostkama(false);
    hrac->odlozKostku(4);
    hrac->hodKostkama(false);
    hrac->hodKostkama(true);
    hrac->odlozKostku(0);
    for (int i = 0; i < 4; ++i) {
        hrac->hodKostkama(false);
    }
    hrac->hodKostkama(true);
    hrac->odlozKostku(0);
    hrac->odlozKostku(1);
    hrac->hodKostkama(false);
    // The amounts are fixed too and do not follow from the throws; they give the printout two
    // score entries to show.
    hrac->pripisSkore(800);
    hrac->pripisSkore(350);
    hrac->vypisHodyVse();

    auto hra = std::make_unique<GameEngine>();
    // The engine is handed a plain pointer while `hrac` keeps ownership, so the player must
    // outlive this call; it is released only after the printout.
    hra->naplnPolePosledniHod(hrac.get());
    hra->vypisPolePosledniHod();

    hrac.reset();
    hra.reset();
}

void PouzeTestovani::velkyTest2(int kolikrat)
{
    // Differs from testRozhodnutiStat only in the engine method passed on; throws, snapshot and
    // analysis are the same.
    hazejSPrehledem(kolikrat, &GameEngine::analyzujStat);
}

void PouzeTestovani::testRozhodnutiStat(int kolikrat)
{
    hazejSPrehledem(kolikrat, &GameEngine::analyzujStat2);
}

void PouzeTestovani::testAutoHazeniAI()
{
    int pocetKol = 0;
    int hraPoradi = 1;
    auto hra = std::make_unique<GameEngine>();
    // The win is tested before each turn, so the loop stops right after the turn that brings it,
    // and that turn is counted. There is no other limit on the number of turns.
    while (!hra->vyhra()) {
        hra->fazeHazeni(true);
        ++pocetKol;
    }
    std::cout << "Hra " << hraPoradi << std::endl;
    ++hraPoradi;
    std::cout << "Prumerny pocet kol: " << pocetKol << std::endl;
}

void PouzeTestovani::testHazeniHrac()
{
    auto hra = std::make_unique<GameEngine>();
    // A single call with no loop around it, so the scenario ends after this phase whether or not
    // anyone has won.
    hra->fazeHazeni(false);
}

void PouzeTestovani::celaHra()
{
    auto hra = std::make_unique<GameEngine>();
    // Here the engine runs the game itself, whereas testAutoHazeniAI drives it turn by turn from
    // outside.
    hra->play(true);
}
