#pragma once

// The turns of the two-player optimum solved side by side, one a lane, for any type of lanes:
// the portable one, SSE2 and AVX2 each instantiate it in a source of their own, compiled for
// their instruction set. Every function here is a template on the lane type, which each source
// keeps to itself, so that no code compiled for one instruction set is shared with another.
// Each lane adds, multiplies and compares in the order of the plain loop over one turn, so that
// every type of lanes gives the same result to the last bit.
//
// A lane type P offers: kSirka (its lanes), nacti(const double*), vsude(double), uloz(double*),
// + and *, vetsi(a, b) (a mask of a > b), vyber(maska, a, b) (a where the mask holds, else b) and
// nejvyssi(a, b) (a where a > b, else b).

#include "JadroMistra.h"

#include <cstddef>

namespace jadro {

// The state (row, dice) of the turns, its `F` fields: every lost throw adds its share of the
// lost turn, every "Hra do plnych!" its share of the state it throws again, and every group its
// share of the best choice by the first field (banking first, the first of equal values after).
// Where "Hra do plnych!" may bank (`volitelne`), it takes the better of banking and throwing
// the whole set again, banking on a tie.
template <class P, std::size_t F>
void spocitejStavPruhu(const sKostky& kostky, const sPosunyHodu& posuny, std::size_t n, const P* prohry,
                       const double* radek, const double* zapisy, bool volitelne, P* soucet)
{
    const P prohra = P::vsude(kostky.podilProhry);
    for (std::size_t f = 0; f < F; ++f) {
        soucet[f] = prohra * prohry[f];
    }
    const std::uint32_t* plne = posuny.plne.data() + posuny.odPlnych[n];
    const std::uint32_t* plneZapis = posuny.plneZapisy.data() + posuny.odPlnych[n];
    for (const sPlny& plny : kostky.plne) {
        const double* cil = radek + *plne++;
        const double* bank = zapisy + *plneZapis++;
        const P podil = P::vsude(plny.podil);
        if (volitelne) {
            P vybrane[F];
            for (std::size_t f = 0; f < F; ++f) {
                vybrane[f] = P::nacti(bank + f * P::kSirka);
            }
            const P hodnota = P::nacti(cil);
            const auto lepsi = P::vetsi(hodnota, vybrane[0]);
            vybrane[0] = P::nejvyssi(hodnota, vybrane[0]);
            for (std::size_t f = 1; f < F; ++f) {
                vybrane[f] = P::vyber(lepsi, P::nacti(cil + f * P::kSirka), vybrane[f]);
            }
            for (std::size_t f = 0; f < F; ++f) {
                soucet[f] = soucet[f] + podil * vybrane[f];
            }
            continue;
        }
        for (std::size_t f = 0; f < F; ++f) {
            soucet[f] = soucet[f] + podil * P::nacti(cil + f * P::kSirka);
        }
    }
    const sPosunyHodu::sSkupinaPosunu* skupina = posuny.skupiny.data() + posuny.odSkupin[n];
    const sPosunyHodu::sSkupinaPosunu* konec = skupina + kostky.skupiny.size();
    const std::uint32_t* volba = posuny.volby.data() + posuny.odVoleb[n];
    for (; skupina != konec; ++skupina) {
        const double* bank = zapisy + skupina->zapis;
        P vybrane[F];
        for (std::size_t f = 0; f < F; ++f) {
            vybrane[f] = P::nacti(bank + f * P::kSirka);
        }
        for (const std::uint32_t* posledni = volba + skupina->voleb; volba != posledni; ++volba) {
            const double* cil = radek + *volba;
            const P hodnota = P::nacti(cil);
            // The mask of the choice taken comes off the chain of the best value, a maximum.
            const auto lepsi = P::vetsi(hodnota, vybrane[0]);
            vybrane[0] = P::nejvyssi(hodnota, vybrane[0]);
            for (std::size_t f = 1; f < F; ++f) {
                vybrane[f] = P::vyber(lepsi, P::nacti(cil + f * P::kSirka), vybrane[f]);
            }
        }
        const P podil = P::vsude(skupina->podil);
        for (std::size_t f = 0; f < F; ++f) {
            soucet[f] = soucet[f] + podil * vybrane[f];
        }
    }
}

// Every row of the turns from the highest any lane needs down to 0: a row needs only the rows
// above it, as every choice adds points. A lane keeps its border from its own top row on.
template <class P, std::size_t F>
void spocitejTahyPruhu(const sTabulkaHodu& tabulka, sTahy& tahy)
{
    constexpr std::size_t W = P::kSirka;
    constexpr std::size_t kKrok = F * W;
    pripravPosuny(tabulka, tahy);
    vyplnOkraje(tabulka, tahy);
    double horni[W];
    for (std::size_t l = 0; l < W; ++l) {
        horni[l] = static_cast<double>(tahy.horni[l]);
    }
    const P horniPruhu = P::nacti(horni);
    P prohry[F];
    for (std::size_t f = 0; f < F; ++f) {
        prohry[f] = P::nacti(tahy.prohry.data() + f * W);
    }
    double* stavy = tahy.stavy.data();
    const double* zapisy = tahy.zapisy.data();
    for (std::size_t t = tahy.vratHorniNejvic(); t-- > 0;) {
        const auto aktivni = P::vetsi(horniPruhu, P::vsude(static_cast<double>(t)));
        double* radek = stavy + t * kSloupcu * kKrok;
        for (std::size_t f = 0; f < F; ++f) {
            P::vsude(0.0).uloz(radek + f * W);
        }
        for (std::size_t n = 1; n < kSloupcu; ++n) {
            P soucet[F];
            spocitejStavPruhu<P, F>(tabulka.kostky[n], tahy.posuny, n, prohry, radek, zapisy + t * kKrok,
                                    tahy.pravidla->plneVolitelne, soucet);
            double* pole = radek + n * kKrok;
            for (std::size_t f = 0; f < F; ++f) {
                P::vyber(aktivni, soucet[f], P::nacti(pole + f * W)).uloz(pole + f * W);
            }
        }
    }
}

} // namespace jadro
