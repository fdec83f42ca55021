#pragma once

#include "pravidla/StrukturyIncl.h"

#include <array>
#include <cstddef>
#include <initializer_list>

// The six dice records of one throw.
using Hod = std::array<sKostkaPoradi, 6>;

/// Six dice records from six values in array order; the positions are 0 to 5 unless given.
inline Hod hodZHodnot(const std::array<int, 6>& hodnoty,
                      const std::array<int, 6>& poradi = std::array<int, 6>{0, 1, 2, 3, 4, 5})
{
    Hod hod{};
    for (std::size_t i = 0; i < hod.size(); ++i) {
        hod[i] = {hodnoty[i], poradi[i]};
    }
    return hod;
}

/// The dice of one combination, in the given order.
inline KostkyKombinace kostkyKombinace(std::initializer_list<sKostkaPoradi> kostky)
{
    KostkyKombinace vysledek;
    for (const sKostkaPoradi& kostka : kostky) {
        vysledek.push_back(kostka);
    }
    return vysledek;
}

/// A combination worth `body` made of the given dice records, in their order.
inline sKombinace komb(int body, std::initializer_list<sKostkaPoradi> kostky)
{
    return {body, kostkyKombinace(kostky)};
}
