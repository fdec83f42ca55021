#pragma once

#include <cstddef>
#include <string>

// The text of numbers and columns that every report and screen shares.

/// `cislo` with `mist` decimals, whatever the process's locale: 532.034.
std::string desetinne(double cislo, int mist);
/// `text` with blanks after it up to `sirka` characters; a longer text stays whole.
std::string doplnVpravo(std::string text, std::size_t sirka);
/// `text` with blanks before it up to `sirka` characters; a longer text stays whole.
std::string doplnVlevo(const std::string& text, std::size_t sirka);
