#include "terminal/StavVystupu.h"

#include "FiltrB4.h"

#include <iostream>

VystupSelhal::VystupSelhal(int chyba) : std::runtime_error("standard output failed"), m_chyba(chyba) {}

int VystupSelhal::vratChybu() const
{
    return m_chyba;
}

void zkontrolujVystup()
{
    std::cout.flush();
    if (!std::cout.good()) {
        throw VystupSelhal(FiltrB4::prvniChyba());
    }
}
