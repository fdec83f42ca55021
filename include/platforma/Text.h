#pragma once

#include <cstddef>
#include <string>

// The text of numbers and columns that every report and screen shares.

/// `cislo` with `mist` decimals, whatever the process's locale: 532.034.
std::string desetinne(double cislo, int mist);
/// `cislo` with two decimals and its sign, a plus too: +17.95, -32.87.
std::string seZnamenkem(double cislo);
/// `cislo` in the scientific form with three decimals, whatever the locale: -1.388e-15.
std::string vedecky(double cislo);
/// `text` with blanks after it up to `sirka` characters; a longer text stays whole.
std::string doplnVpravo(std::string text, std::size_t sirka);
/// `text` with blanks before it up to `sirka` characters; a longer text stays whole.
std::string doplnVlevo(const std::string& text, std::size_t sirka);
/// The number of characters of a UTF-8 `text` (bytes that start none count as one each).
std::size_t vratPocetZnaku(const std::string& text);
/// The first `znaku` characters of a UTF-8 `text`; never cuts a character in two.
std::string zkratNaZnaky(const std::string& text, std::size_t znaku);
