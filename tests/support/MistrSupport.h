#pragma once

#include "model/MezipametMistra.h"
#include "pravidla/StrukturyIncl.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// A kept solution of the game to 10 000 in `xdgCache`/tarvino, for the tests that start the
// real game with the coach or with mistr: solving the whole game takes seconds in an optimised
// build and minutes under the sanitizers. Its table is a plain rule of the race (the chance on
// move is the opponent's way to go over both ways to go), sound in every respect the file is
// checked for, so the game reads it and plays by it as by the real one, which MistrTest and the
// release build's tests of tarvino-sila check.
inline void pripravReseniHry(const std::filesystem::path& xdgCache)
{
    const std::size_t kroku = static_cast<std::size_t>(kKonecneSkore / 50);
    std::vector<double> tabulka(kroku * kroku);
    for (std::size_t moje = 0; moje < kroku; ++moje) {
        for (std::size_t souperovo = 0; souperovo < kroku; ++souperovo) {
            const double mne = static_cast<double>(kroku - moje);
            const double jemu = static_cast<double>(kroku - souperovo);
            tabulka[moje * kroku + souperovo] = jemu / (mne + jemu);
        }
    }
    sZavodyMistra zavody;
    zavody.mistrPrvni.fill(0.5);
    zavody.mistrDruhy.fill(0.5);
    const sReseniMistra reseni{Mistr(kKonecneSkore, std::move(tabulka)), zavody};
    std::string duvod;
    ASSERT_TRUE(MezipametMistra(xdgCache / "tarvino").uloz(reseni, duvod)) << duvod;
}
