/*
 * Records the die's throws in a text file, one value per line; opening it discards what the file
 * held before.
 */
#include "KostkaFile.h"

#include <iostream>

// Text mode: every line end is the platform's own.
KostkaFile::KostkaFile(std::string nazev) : out(nazev, std::ios::out | std::ios::trunc) {}

KostkaFile::KostkaFile(std::string nazev, NahodnyZdroj& zdroj)
    : Kostka(zdroj),
      out(nazev, std::ios::out | std::ios::trunc)
{
}

KostkaFile::~KostkaFile()
{
    out.close();
}

int KostkaFile::hodKostkou()
{
    int hodnota = randFce(kPocetSten);
    ++m_pocHodu;
    m_poslHod = hodnota;
    if (!out.is_open()) {
        std::cout << "Chyba souboru." << std::endl;
        // Without an open file the result is 0, though m_pocHodu and m_poslHod have already
        // changed.
        return 0;
    }
    out << hodnota << std::endl;
    return hodnota;
}
