#pragma once

#include "historie/SouborHistorie.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

// The exact per-turn figures of the strength report beside which the record's are shown.
struct sPresnaSila {
    double prumerPocitace;
    double nicPocitace;
    double prumerOptima;
    double nicOptima;
};

// The turns of one side over a set of games.
struct sSoucetKol {
    long long kol = 0;
    long long zapsano = 0;
    long long ztracenych = 0;
};

// What a set of games adds up to.
struct sSouhrnHer {
    std::size_t her = 0;
    std::size_t vyherHrace = 0;
    sSoucetKol hrac;
    sSoucetKol pocitac;
};

/// The exact figures of the computer and of the single-turn optimum under the game's rules.
sPresnaSila vypocitejPresnouSilu();
/// Adds up the records of `zaznamy` that `vybrat` takes (every one without it).
sSouhrnHer sectiHry(const std::vector<sZaznamHry>& zaznamy,
                    const std::function<bool(const sZaznamHry&)>& vybrat = nullptr);
/// Prints the statistics of the records of `historie` (at least one), read from the file `nazev`,
/// beside the exact figures `sila`.
void vypisStatistiky(std::ostream& vystup, const std::string& nazev, const sNactenaHistorie& historie,
                     const sPresnaSila& sila);
/// tarvino --statistiky on the record in `slozka`: a warning a damaged line on `chyby`, the
/// statistics (or that there is no game yet) on `vystup`; the exit status, 4 when the file
/// cannot be read.
int spustStatistiky(const std::filesystem::path& slozka, std::ostream& vystup, std::ostream& chyby);
/// tarvino --statistiky on the record in the user's data folder, printed to standard output; the
/// exit status as above, 4 when there is no data folder, 3 when standard output cannot be written.
int spustStatistikyUzivatele();
