#pragma once

#include "pravidla/Kostka.h"

#include <vector>

// A die that keeps every throw in memory, with printouts of the series.
class KostkaVect : public Kostka {
public:
    /// A die with an empty record on the process-wide random source, which it reseeds.
    KostkaVect();
    /// Addition, so that a game can have dice of its own: the same on `zdroj`.
    explicit KostkaVect(NahodnyZdroj& zdroj);
    ~KostkaVect() override;

    /// One throw, appended to the record; returns 1 to 6.
    int hodKostkou();
    /// The last value of the record; 0 when it is empty.
    int vratPosledniHodVect();
    /// The number of values recorded.
    int vratPocetHoduVect();
    /// Value `poradi` (0-based), or "Skok mimo rozsah vektoru." and 0.
    int vratXtyHod(int poradi);
    /// Prints the record as a numbered column.
    void vypisHodySloup();
    /// Prints the record on one line.
    void vypisHodyRadek();
    /// Prints the relative frequency of the six faces.
    void vypisHodyRel();

protected:
    std::vector<int> m_vectHodu;
};
