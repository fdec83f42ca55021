/*
 * Extends the die with a history grouped by rounds: the outer vector holds rounds, the inner ones
 * their throws, and the last round is the open one. At least one round exists from construction
 * on, so back() is valid. The reading methods index rounds from 0, the printing ones from 1.
 */
#include "pravidla/Kostka_full.h"

#include <iostream>

// Starts with one empty round; a first throw with noveKolo set leaves it empty and opens a second.
Kostka_full::Kostka_full() : m_vectHodu(1) {}

Kostka_full::Kostka_full(NahodnyZdroj& zdroj) : Kostka(zdroj), m_vectHodu(1) {}

Kostka_full::~Kostka_full() = default;

int Kostka_full::hodKostkou(bool noveKolo)
{
    return hodKostkou(noveKolo, kPocetSten);
}

int Kostka_full::hodKostkou(bool noveKolo, int pocetHran)
{
    // A die without sides cannot be thrown: nothing is drawn or recorded.
    if (pocetHran < 1) {
        return 0;
    }
    int hodnota = randFce(pocetHran);
    ++m_pocHodu;
    m_poslHod = hodnota;
    if (noveKolo) {
        // The braces make a round holding this one value, not a round of that length.
        m_vectHodu.push_back({hodnota});
    } else {
        m_vectHodu.back().push_back(hodnota);
    }
    return hodnota;
}

// Adds to the open round and leaves m_pocHodu as it is.
int Kostka_full::opakujHod()
{
    int hodnota = randFce(kPocetSten);
    m_poslHod = hodnota;
    m_vectHodu.back().push_back(hodnota);
    return hodnota;
}

// The 0 holds a place, so that the same index means the same throw in every die of a set.
void Kostka_full::prazdnyHod()
{
    m_poslHod = 0;
    m_vectHodu.back().push_back(0);
}

int Kostka_full::vratPosledniHodVect()
{
    const std::vector<int>& kolo = m_vectHodu.back();
    return kolo.empty() ? 0 : kolo.back();
}

int Kostka_full::vratPocetKolVect()
{
    return static_cast<int>(m_vectHodu.size());
}

int Kostka_full::vratPocetHoduVect(int kolo)
{
    if (kolo < 0 || kolo >= vratPocetKolVect()) {
        return 0;
    }
    return static_cast<int>(m_vectHodu[static_cast<std::size_t>(kolo)].size());
}

int Kostka_full::vratKonkretniHod(int kolo, int hod)
{
    // A bad round has 0 throws, so this one test rejects it too.
    if (hod < 0 || hod >= vratPocetHoduVect(kolo)) {
        return 0;
    }
    return m_vectHodu[static_cast<std::size_t>(kolo)][static_cast<std::size_t>(hod)];
}

void Kostka_full::vypisHodyVse()
{
    for (int kolo = 1; kolo <= vratPocetKolVect(); ++kolo) {
        vypisHodyPodleKola(kolo);
    }
}

void Kostka_full::vypisHodyPodleKola(int kolo)
{
    if (kolo < 1 || kolo > vratPocetKolVect()) {
        std::cout << "spatny pocet kol";
        return;
    }
    std::cout << "Kolo " << kolo << std::endl;
    for (int hodnota : m_vectHodu[static_cast<std::size_t>(kolo - 1)]) {
        std::cout << hodnota << std::endl;
    }
}
