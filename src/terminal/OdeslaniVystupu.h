#pragma once

// Where the process's standard output is held until a screen is complete, what sends it. One
// sender for the whole process; without one, standard output is std::cout's own.

/// Installs `odeslani` as what sends the held output (nullptr: nothing is held any more).
void nastavOdeslaniVystupu(bool (*odeslani)());
/// Sends what standard output holds; false once a write to it has failed. True when nothing is held.
bool odesliVystup();
