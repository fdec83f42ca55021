/*
 * A die that records its throws in a vector, in order, and prints them as a column, a row or
 * counts per face. Every throw also updates the count and last value kept in m_pocHodu and
 * m_poslHod.
 */
#include "kostkydiag/KostkaVect.h"

#include <array>
#include <iostream>

KostkaVect::KostkaVect() = default;

KostkaVect::KostkaVect(NahodnyZdroj& zdroj) : Kostka(zdroj) {}

KostkaVect::~KostkaVect() = default;

int KostkaVect::hodKostkou()
{
    int hodnota = randFce(kPocetSten);
    ++m_pocHodu;
    m_poslHod = hodnota;
    m_vectHodu.push_back(hodnota);
    return m_vectHodu.back();
}

int KostkaVect::vratPosledniHodVect()
{
    return m_vectHodu.empty() ? 0 : m_vectHodu.back();
}

int KostkaVect::vratPocetHoduVect()
{
    return static_cast<int>(m_vectHodu.size());
}

int KostkaVect::vratXtyHod(int poradi)
{
    if (poradi < 0 || poradi >= vratPocetHoduVect()) {
        std::cout << "Skok mimo rozsah vektoru." << std::endl;
        return 0;
    }
    return m_vectHodu[static_cast<std::size_t>(poradi)];
}

void KostkaVect::vypisHodySloup()
{
    for (std::size_t i = 0; i < m_vectHodu.size(); ++i) {
        std::cout << i + 1 << ".\t" << m_vectHodu[i] << std::endl;
    }
}

void KostkaVect::vypisHodyRadek()
{
    for (int hodnota : m_vectHodu) {
        std::cout << hodnota << "  ";
    }
    std::cout << std::endl;
}

void KostkaVect::vypisHodyRel()
{
    std::array<int, kPocetSten> citace{};
    for (int hodnota : m_vectHodu) {
        if (hodnota >= 1 && hodnota <= kPocetSten) {
            ++citace[static_cast<std::size_t>(hodnota - 1)];
        }
    }
    int pocet = vratPocetHoduVect();
    for (int f = 1; f <= kPocetSten; ++f) {
        // Integer division cuts the fraction: one throw in three reads 33, so the percentages may
        // add up to less than 100.
        int citac = citace[static_cast<std::size_t>(f - 1)];
        // An empty record has no frequency to divide by: it reads 0.
        int procent = pocet > 0 ? citac * 100 / pocet : 0;
        std::cout << f << ": " << citac << "\t relC: " << procent << std::endl;
    }
}
