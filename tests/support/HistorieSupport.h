#pragma once

#include "historie/SouborHistorie.h"

#include <vector>

// A record read whole, for the tests: what the read went through and every record, in order.
struct sNactenaHistorie {
    sCteniHistorie cteni;
    std::vector<sZaznamHry> zaznamy;
};

inline sNactenaHistorie nactiCelou(const SouborHistorie& soubor)
{
    sNactenaHistorie historie;
    historie.cteni =
        soubor.nacti([&historie](const sZaznamHry& zaznam) { historie.zaznamy.push_back(zaznam); });
    return historie;
}
