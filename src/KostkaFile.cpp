#include "KostkaFile.h"

#include <iostream>
#include <utility>

// Text mode: every line end is the platform's own.
KostkaFile::KostkaFile(std::string nazev) : out(std::move(nazev), std::ios::out | std::ios::trunc) {}

KostkaFile::~KostkaFile()
{
    out.close();
}

int KostkaFile::hodKostkou()
{
    int hodnota = randFce(6);
    ++m_pocHodu;
    m_poslHod = hodnota;
    if (!out.is_open()) {
        std::cout << "Chyba souboru." << std::endl;
        return 0;
    }
    out << hodnota << std::endl;
    return hodnota;
}
