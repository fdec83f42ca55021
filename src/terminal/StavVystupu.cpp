/*
 * Pushes held screen output through a registered hook, and turns a std::cout gone bad into a
 * VystupSelhal carrying the error from FiltrB4.
 */
#include "terminal/StavVystupu.h"

#include "FiltrB4.h"
#include "OdeslaniVystupu.h"

#include <iostream>

namespace {

bool (*g_odeslani)() = nullptr;

} // namespace

void nastavOdeslaniVystupu(bool (*odeslani)())
{
    g_odeslani = odeslani;
}

bool odesliVystup()
{
    return g_odeslani == nullptr || g_odeslani();
}

VystupSelhal::VystupSelhal(int chyba) : std::runtime_error("standard output failed"), m_chyba(chyba) {}

int VystupSelhal::vratChybu() const
{
    return m_chyba;
}

void zkontrolujVystup()
{
    // Goes first so the state test covers it.
    odesliVystup();
    std::cout.flush();
    if (!std::cout.good()) {
        throw VystupSelhal(FiltrB4::prvniChyba());
    }
}
