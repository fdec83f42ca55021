#pragma once

#include "DiceRecords.h"
#include "TestSupport.h"
#include "hra/GUI.h"
#include "pravidla/Player.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

/// `n` times the character `c`: the frame vocabulary of the screens, for expected texts.
inline std::string repeat(char c, std::size_t n)
{
    return std::string(n, c);
}

// The frame of the turn screen, its panels and its notices.
inline const std::string kRamecek = "\t" + repeat('=', 81) + "\n";
inline const std::string kPrazdny = "\t|\t\t\t\t\t\t\t\t\t\t|\n";
inline const std::string kCaraVyberu = "\t" + repeat('-', 81) + "\n";
// The selection box of the turn screen, above its "Vyber:" prompt.
inline const std::string kOknoVyberu =
    kRamecek + kPrazdny +
    "\t|\t\t\t\tVyber kombinaci\t\t\t\t\t|\n"
    "\t|\t\t\t\t---------------\t\t\t\t\t|\n"
    "\t| Zadejte cislo kombinace, kterou chcete pridat/odebrat a stisknete ENTER.\t|\n"
    "\t| Pro ukonceni zadavani zadejte cislo \"0\".\t\t\t\t\t|\n" +
    kPrazdny + kCaraVyberu;
// The frame of the computer's analysis screen and its banner, one tab further right.
inline const std::string kRamecekAnalyzy = "\t\t" + repeat('=', 81) + "\n";
inline const std::string kPrazdnyAnalyzy = "\t\t|\t\t\t\t\t\t\t\t\t\t|\n";

// One screen object with scripted dice and the recording terminal installed around it.
class ScreenTest : public ::testing::Test {
protected:
    ScriptedDice kostky;
    RecordingTerminalScope terminal;
    GUI gui;
};

// The human and the computer with the given totals, for the screens that show them.
struct DvaHraci {
    DvaHraci(int skoreHrace, int skorePocitace)
    {
        hrac.pripisSkore(skoreHrace);
        pocitac.pripisSkore(skorePocitace);
    }

    Player hrac;
    Player pocitac;
};
