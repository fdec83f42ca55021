/*
 * Draws faces from a generator seeded once at construction, so equal seeds give equal throws.
 */
#include "pravidla/NahodnyZdrojSeminko.h"

NahodnyZdrojSeminko::NahodnyZdrojSeminko(std::uint64_t seminko) : m_generator(seminko) {}

NahodnyZdrojSeminko::~NahodnyZdrojSeminko() = default;

int NahodnyZdrojSeminko::losujStenu(int pocetSten)
{
    return m_generator.vratStenu(pocetSten);
}

// Each new Kostka calls this; the running sequence must not restart.
void NahodnyZdrojSeminko::zasej() {}
