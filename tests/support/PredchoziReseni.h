/*
 * Computes, for each pair of totals, the chance that the player about to move wins; passing the
 * turn on is worth 1 minus the opponent's entry. vyres walks the sums downward and hands each pair
 * to vyresDvojici, which evaluates a whole turn for both sides until the two chances settle. Each
 * evaluation runs nastavZapisy before spocitejTah, because the first sets horni, the buffer sizes
 * and the stopping values that the second reads. The threads share the table, while each has its
 * own sTah.
 */
#pragma once

// The solve of the whole game as version 1.1.0 made it, kept as the reference of the faster
// one: each pair of totals alone, one turn at a time in plain loops, from a start taken from the
// nearest solved neighbour, the pairs of one sum side by side on plain threads. It reads the
// grouped outcomes of the model (JadroMistra.h), which the plain value iteration of MistrTest
// checks on small races.

#include "JadroMistra.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <thread>
#include <vector>

namespace predchozi {

// One turn: rows 0 to horni + 80, seven columns each, with the slope by the value of a lost turn.
struct sTah {
    // First row of the border, from which stopping wins at once; the rows below it are computed
    // backwards.
    std::size_t horni = 0;
    std::vector<double> hodnoty;
    std::vector<double> sklony;
    // What stopping with k steps gathered in this turn is worth, indexed by k.
    std::vector<double> zapisy;
};

inline void nastavZapisy(const std::vector<double>& tabulka, std::size_t kroku, std::size_t moje,
                         std::size_t souperovo, sTah& tah)
{
    // Sized for moje 0, where horni is largest, so one sTah serves any pair of the same kroku.
    const std::size_t radku = std::max(kroku, jadro::kKrokuMinima) + jadro::kNejviceKrokuHodu + 1;
    tah.hodnoty.resize(radku * jadro::kSloupcu);
    tah.sklony.resize(radku * jadro::kSloupcu);
    tah.zapisy.resize(radku);
    // With kroku 200 and moje 150, 50 steps win, so horni is 50 unless kKrokuMinima is larger.
    tah.horni = std::max(jadro::kKrokuMinima, kroku > moje ? kroku - moje : 0);
    for (std::size_t k = 0; k < tah.horni + jadro::kNejviceKrokuHodu; ++k) {
        if (k < jadro::kKrokuMinima) {
            // Lower than any chance, so a continuation beats stopping before the minimum.
            tah.zapisy[k] = -1.0;
        } else if (moje + k >= kroku) {
            tah.zapisy[k] = 1.0;
        } else {
            // The opponent moves next, so their total picks the row; this entry has a sum k higher
            // and must be solved already.
            tah.zapisy[k] = 1.0 - tabulka[souperovo * kroku + moje + k];
        }
    }
}

inline void vyplnOkraj(const jadro::sTabulkaHodu& tabulka, double prohra, sTah& tah)
{
    const jadro::sKostky& sada = tabulka.kostky[6];
    const double zbytek = 1.0 - sada.podilPlnych;
    // A full throw of six dice leads back to six dice, so the value solves v = loss + full * v +
    // choice. Shares 0.2, 0.1 and 0.7 with prohra 0 give 0.7 / 0.9, about 0.778.
    const double hodnotaSady = (sada.podilProhry * prohra + sada.podilVolby) / zbytek;
    const double sklonSady = sada.podilProhry / zbytek;
    std::array<double, jadro::kSloupcu> hodnoty{};
    std::array<double, jadro::kSloupcu> sklony{};
    for (std::size_t n = 1; n < jadro::kSloupcu; ++n) {
        const jadro::sKostky& kostky = tabulka.kostky[n];
        hodnoty[n] = kostky.podilProhry * prohra + kostky.podilPlnych * hodnotaSady + kostky.podilVolby;
        sklony[n] = kostky.podilProhry + kostky.podilPlnych * sklonSady;
    }
    for (std::size_t radek = tah.horni; radek <= tah.horni + jadro::kNejviceKrokuHodu; ++radek) {
        for (std::size_t n = 0; n < jadro::kSloupcu; ++n) {
            tah.hodnoty[radek * jadro::kSloupcu + n] = hodnoty[n];
            tah.sklony[radek * jadro::kSloupcu + n] = sklony[n];
        }
    }
}

inline void spocitejTah(const jadro::sTabulkaHodu& tabulka, double prohra, sTah& tah)
{
    vyplnOkraj(tabulka, prohra, tah);
    // Runs downward because row t is built from the values of higher rows.
    for (std::size_t t = tah.horni; t-- > 0;) {
        const std::size_t radek = t * jadro::kSloupcu;
        for (std::size_t n = 1; n < jadro::kSloupcu; ++n) {
            const jadro::sKostky& kostky = tabulka.kostky[n];
            double hodnota = kostky.podilProhry * prohra;
            double sklon = kostky.podilProhry;
            for (const jadro::sPlny& plny : kostky.plne) {
                // The last column is six dice: a full throw frees them all again.
                const std::size_t cil = radek + plny.kroku * jadro::kSloupcu + jadro::kSloupcu - 1;
                hodnota += plny.podil * tah.hodnoty[cil];
                sklon += plny.podil * tah.sklony[cil];
            }
            for (const jadro::sSkupina& skupina : kostky.skupiny) {
                double nejlepsi = tah.zapisy[t + skupina.krokuVsech];
                // Stopping does not depend on prohra, hence slope 0.
                double sklonNejlepsi = 0.0;
                for (std::uint32_t v = skupina.odVolby; v < skupina.poVolbu; ++v) {
                    const std::size_t cil = radek + tabulka.cile[v].posun;
                    const double h = tah.hodnoty[cil];
                    // Must precede the update of nejlepsi, as both lines compare with the old
                    // best; a tie keeps the earlier option.
                    sklonNejlepsi = h > nejlepsi ? tah.sklony[cil] : sklonNejlepsi;
                    nejlepsi = h > nejlepsi ? h : nejlepsi;
                }
                hodnota += skupina.podil * nejlepsi;
                sklon += skupina.podil * sklonNejlepsi;
            }
            tah.hodnoty[radek + n] = hodnota;
            tah.sklony[radek + n] = sklon;
        }
    }
}

inline double odhad(const std::vector<double>& tabulka, std::size_t kroku, std::size_t moje,
                    std::size_t souperovo)
{
    // Either neighbour has a sum one higher and is final by now; only the pair with both totals at
    // kroku - 1 starts from 0.5.
    if (souperovo + 1 < kroku) {
        return tabulka[moje * kroku + souperovo + 1];
    }
    if (moje + 1 < kroku) {
        return tabulka[(moje + 1) * kroku + souperovo];
    }
    return 0.5;
}

inline void vyresDvojici(std::vector<double>& tabulka, std::size_t kroku, std::size_t a, std::size_t b,
                         sTah& tah)
{
    const jadro::sTabulkaHodu& hody = jadro::sTabulkaHodu::vratSdilenou();
    const auto strana = [&](std::size_t moje, std::size_t souperovo, double prohra) {
        nastavZapisy(tabulka, kroku, moje, souperovo, tah);
        spocitejTah(hody, prohra, tah);
        // Row 0 with six dice is the start of the turn; the numbers are copied out because the
        // next call overwrites tah.
        return std::array<double, 2>{tah.hodnoty[6], tah.sklony[6]};
    };
    double x = odhad(tabulka, kroku, a, b);
    double y = odhad(tabulka, kroku, b, a);
    for (int i = 0; i < 2000; ++i) {
        const double prohraA = 1.0 - y;
        const double prohraB = 1.0 - x;
        const std::array<double, 2> sa = strana(a, b, prohraA);
        const std::array<double, 2> sb = a == b ? sa : strana(b, a, prohraB);
        double novaX = sa[0];
        double novaY = sb[0];
        const double jmenovatel = 1.0 - sa[1] * sb[1];
        // Solves both sides as straight lines in prohra; after 30 rounds, or with a denominator
        // near zero, plain substitution takes over.
        if (i < 30 && jmenovatel > 1e-9) {
            const double ca = sa[0] - sa[1] * prohraA;
            const double cb = sb[0] - sb[1] * prohraB;
            // With ca and cb 0.3 and both slopes 0.5, this gives 0.4 / 0.75, about 0.533, and
            // novaY comes out the same.
            novaX = (ca + sa[1] * (1.0 - cb - sb[1])) / jmenovatel;
            novaY = cb + sb[1] * (1.0 - novaX);
        }
        if (a == b) {
            novaY = novaX;
        }
        const double zmena = std::max(std::abs(novaX - x), std::abs(novaY - y));
        x = std::clamp(novaX, 0.0, 1.0);
        y = std::clamp(novaY, 0.0, 1.0);
        if (zmena < 1e-12) {
            break;
        }
    }
    tabulka[a * kroku + b] = x;
    tabulka[b * kroku + a] = y;
}

/// The table of the race of `kroku` steps of 50, row by the mover's total, sum by sum from the
/// highest, the pairs of a sum split among `vlaken` threads.
inline std::vector<double> vyres(std::size_t kroku, unsigned vlaken)
{
    std::vector<double> tabulka(kroku * kroku, 0.0);
    jadro::sTabulkaHodu::vratSdilenou();
    for (std::size_t soucet = 2 * kroku - 1; soucet-- > 0;) {
        // Keeps both totals below kroku and a no greater than b: kroku 4 and soucet 4 give the
        // pairs 1, 3 and 2, 2.
        const std::size_t od = soucet >= kroku ? soucet - kroku + 1 : 0;
        const std::size_t po = soucet / 2;
        std::vector<std::thread> vlakna;
        for (unsigned v = 0; v < vlaken; ++v) {
            vlakna.emplace_back([&, v] {
                sTah tah;
                // Threads take every vlaken-th pair, so no two write the same cell; vlaken must be
                // at least 1.
                for (std::size_t a = od + v; a <= po; a += vlaken) {
                    vyresDvojici(tabulka, kroku, a, soucet - a, tah);
                }
            });
        }
        for (std::thread& vlakno : vlakna) {
            // The next sum reads these results, so all threads must end first.
            vlakno.join();
        }
    }
    return tabulka;
}

} // namespace predchozi
