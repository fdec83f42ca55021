/*
 * Runs the game and turns the end of its input, or another failure, into a restored terminal, a
 * message and status 1.
 */
#include "KonecVstupu.h"

#include "terminal/Terminal.h"

#include <iostream>

KonecVstupu::KonecVstupu() : std::runtime_error("Vstup skoncil, hra konci.") {}

int spustChranene(const std::function<void()>& beh)
{
    Terminal& terminal = Terminal::aktualni();
    try {
        beh();
        return 0;
    } catch (const KonecVstupu& e) {
        // The terminal is restored before the message is printed.
        terminal.obnov();
        std::cerr << e.what() << std::endl;
    } catch (...) {
        terminal.obnov();
        std::cerr << "Nastala neocekavana chyba, hra konci." << std::endl;
    }
    return 1;
}
