#include "kostkydiag/KostkaFile.h"

#include <iostream>
#include <utility>

KostkaFile::KostkaFile(std::string nazev) : out(std::move(nazev)) {}

KostkaFile::KostkaFile(std::string nazev, NahodnyZdroj& zdroj) : Kostka(zdroj), out(std::move(nazev)) {}

KostkaFile::~KostkaFile()
{
    out.zavri();
}

int KostkaFile::hodKostkou()
{
    int hodnota = randFce(kPocetSten);
    ++m_pocHodu;
    m_poslHod = hodnota;
    // A throw whose line did not reach the log counts as one of a log that is not open.
    if (!out.zapisRadek(hodnota)) {
        std::cout << "Chyba souboru." << std::endl;
        return 0;
    }
    return hodnota;
}
