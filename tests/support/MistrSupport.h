#pragma once

#include "model/MezipametMistra.h"
#include "pravidla/StrukturyIncl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// A real kept solution of the game to 10 000 for the tests that start the real game with the
// coach or with mistr. A kept file is checked against the laws of the game, so no made-up table
// will do: the solution is solved once per build, by the fixture test ReseniHry.SpocitejJednou
// (or here, when a test runs without it), kept in TARVINO_TEST_RESENI and copied to each test's
// cache. Under the sanitizers a whole solve takes many minutes: there such tests are skipped,
// and the optimised build's run plays them.
#ifdef TARVINO_SANITIZE_BUILD
#define TARVINO_PRESKOC_BEZ_RESENI() GTEST_SKIP() << "the whole game is solved in the optimised build's run"
#else
#define TARVINO_PRESKOC_BEZ_RESENI() static_cast<void>(0)
#endif

inline void pripravReseniHry(const std::filesystem::path& xdgCache)
{
#ifdef TARVINO_TEST_RESENI
    const MezipametMistra spolecna(std::filesystem::path(TARVINO_TEST_RESENI) / "tarvino");
    std::vector<std::string> varovani;
    spolecna.vrat(kKonecneSkore, {}, varovani);
    std::error_code chyba;
    std::filesystem::create_directories(xdgCache / "tarvino", chyba);
    std::filesystem::copy_file(spolecna.vratCestu(kKonecneSkore),
                               xdgCache / "tarvino" / MezipametMistra::vratNazevSouboru(kKonecneSkore),
                               std::filesystem::copy_options::overwrite_existing, chyba);
    ASSERT_FALSE(chyba) << chyba.message();
#else
    static_cast<void>(xdgCache);
    FAIL() << "the test needs TARVINO_TEST_RESENI (tarvino_test ... RESENI)";
#endif
}
