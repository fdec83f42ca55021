#pragma once

#include "terminal/Terminal.h"

#include <deque>
#include <iostream>
#include <string>

// Test double of the console commands: each command lands in std::cout as a marker,
// in order with the screens' own text: "[cls]", "[pause]", "[color f2]", "[del name]".
// Its pause takes nothing from std::cin. Its keys (ctiKlavesu) come from std::cin, where '@'
// stands for a change of the window's size to the next of `zmenyOkna`. Like every back-end it takes only a
// colour code that changes something, and deletes files as the base class does.
class TerminalRecording : public Terminal {
public:
    void vymazObrazovku() override
    {
        std::cout << "[cls]";
        ++pocetVymazani;
    }
    void pozastav() override
    {
        std::cout << "[pause]";
        ++pocetPauz;
    }
    void zmenBarvu(const std::string& kod) override
    {
        int pozadi = 0;
        int popredi = 0;
        if (!rozlozKodBarvy(kod, pozadi, popredi)) {
            return;
        }
        std::cout << "[color " << kod << "]";
        posledniBarva = kod;
    }
    void smazSoubor(const std::string& nazev) override
    {
        std::cout << "[del " << nazev << "]";
        Terminal::smazSoubor(nazev);
    }
    void obnov() override { ++pocetObnoveni; }
    int sirkaOkna() override { return sirka; }
    sVelikostOkna velikostOkna() override
    {
        return velikost.sloupcu > 0 ? velikost : sVelikostOkna{sirka, 0};
    }
    int ctiKlavesu() override
    {
        const int klavesa = Terminal::ctiKlavesu();
        if (klavesa != '@') {
            return klavesa;
        }
        if (!zmenyOkna.empty()) {
            velikost = zmenyOkna.front();
            zmenyOkna.pop_front();
        }
        return kZmenaOkna;
    }

    int pocetVymazani = 0;
    int pocetPauz = 0;
    int pocetObnoveni = 0;
    int sirka = 0;
    sVelikostOkna velikost;
    std::deque<sVelikostOkna> zmenyOkna;
    std::string posledniBarva;
};

// Installs a TerminalRecording as the current terminal for the life of the object.
class RecordingTerminalScope {
public:
    RecordingTerminalScope() { Terminal::nastav(&terminal); }
    ~RecordingTerminalScope() { Terminal::nastav(nullptr); }
    RecordingTerminalScope(const RecordingTerminalScope&) = delete;
    RecordingTerminalScope& operator=(const RecordingTerminalScope&) = delete;

    TerminalRecording terminal;
};
