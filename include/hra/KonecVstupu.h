#pragma once

#include <functional>
#include <iosfwd>
#include <stdexcept>

// Standard input ended (Ctrl-D, a closed pipe) while a prompt waited for a reply.
class KonecVstupu : public std::runtime_error {
public:
    KonecVstupu();
};

// The player ended the game at a prompt (`q`, then `a`): the program ends with status 0.
class UkonceniHry : public std::runtime_error {
public:
    UkonceniHry();
};

/// Reads one character for a prompt, white space skipped, once standard output is known to work
/// (VystupSelhal when not); a read that a signal interrupted is read again. False at the end of input.
bool nactiZnak(std::istream& vstup, char& znak);
/// Reads an integer for a prompt as nactiZnak does; a reply that is not a number is dropped with the
/// rest of its line and read as 0. False at the end of input.
bool nactiCislo(std::istream& vstup, int& cislo);

/// Runs `beh` and turns its end into an exit status: 0 when it returns or the player ended the
/// game, 4 when it returned but a
/// throw log failed, 3 when standard output failed, 1 when input ended or anything else was thrown.
/// Except for the 0 and the 4 the terminal is restored and one Czech line goes to standard error
/// (none for a closed pipe).
int spustChranene(const std::function<void()>& beh);
