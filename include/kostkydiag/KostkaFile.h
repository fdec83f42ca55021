#pragma once

#include "platforma/SouborLogu.h"
#include "pravidla/Kostka.h"

#include <string>

// A die that logs every throw as one line of a text file.
class KostkaFile : public Kostka {
public:
    /// Opens (creating or emptying) the log `nazev`; reseeds the process-wide random source.
    explicit KostkaFile(std::string nazev);
    /// Addition, so that a game can have dice of its own: the same on `zdroj`.
    KostkaFile(std::string nazev, NahodnyZdroj& zdroj);
    ~KostkaFile() override;

    /// One logged throw; answers 0 and prints "Chyba souboru." when the log is not open or the line
    /// could not be written.
    int hodKostkou();

private:
    SouborLogu out;
};
