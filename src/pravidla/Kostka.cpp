/*
 * A die that draws from a given random source and remembers its last value and number of throws.
 * randFce only draws; hodKostkou also records.
 */
#include "pravidla/Kostka.h"

#include "pravidla/NahodnyZdroj.h"

#include <iostream>
#include <vector>

Kostka::Kostka() : Kostka(NahodnyZdroj::procesni()) {}

Kostka::Kostka(NahodnyZdroj& zdroj) : m_poslHod(0), m_pocHodu(0), m_zdroj(zdroj)
{
    // Runs for each die built, so a source shared by several dice gets this call repeatedly.
    m_zdroj.zasej();
}

Kostka::~Kostka() = default;

int Kostka::randFce(int pocetSten)
{
    return m_zdroj.losujStenu(pocetSten);
}

int Kostka::hodKostkou()
{
    int hodnota = randFce(kPocetSten);
    ++m_pocHodu;
    m_poslHod = hodnota;
    return hodnota;
}

int Kostka::vratPosledniHod()
{
    return m_poslHod;
}

int Kostka::vratPocetHodu()
{
    return m_pocHodu;
}

// The throws use kPocetSten sides and count in m_pocHodu; pocStran only sets which faces are
// tallied and printed. Percentages are cut down: 1 of 6 gives 16.
void Kostka::testRelCetnost(int pocHodu, int pocStran)
{
    // A negative count cast to size_t would ask for a huge vector.
    std::vector<int> citace(pocStran > 0 ? static_cast<std::size_t>(pocStran) : 0, 0);
    for (int i = 0; i < pocHodu; ++i) {
        int hodnota = hodKostkou();
        if (hodnota >= 1 && hodnota <= pocStran) {
            ++citace[static_cast<std::size_t>(hodnota - 1)];
        }
    }
    for (int f = 1; f <= pocStran; ++f) {
        int citac = citace[static_cast<std::size_t>(f - 1)];
        // With no throw there is no frequency to divide by: it reads 0.
        int procent = pocHodu > 0 ? citac * 100 / pocHodu : 0;
        std::cout << f << ": " << citac << "\t relC: " << procent << std::endl;
    }
}
