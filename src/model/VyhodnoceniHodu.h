#pragma once

// How the best play of one turn weighs a throw, whatever the turn is worth: the single turn's
// optimum and the two-player optimum's turn share it. Only the model's own sources include it.

#include "model/ModelTahu.h"
#include "model/NejlepsiTah.h"
#include "model/VysledkyHodu.h"

#include <cstdint>
#include <vector>

/// The outcome `vysledek` of `volnych` free dice thrown with `skoreKola` turn points, weighed by
/// the rules `pravidla`: a lost throw is worth `prohra`, "Hra do plnych!" the value of the whole
/// set with every combination added; otherwise the best of `volby` (the first of equal values in
/// their order) by `hodnota(skore, volnych)` against banking by `zapis(body)` where the minimum
/// allows it, banking winning a tie.
template <typename Hodnota, typename Zapis>
sHodnoceniHodu vyhodnotVysledek(const sVysledekHodu& vysledek, const std::vector<sVolba>& volby,
                                std::int32_t skoreKola, std::int32_t volnych, const sPravidlaTahu& pravidla,
                                double prohra, const Hodnota& hodnota, const Zapis& zapis)
{
    sHodnoceniHodu h{};
    if (vysledek.kombinace.empty()) {
        h.prohra = true;
        h.hodnota = prohra;
        return h;
    }
    const std::int32_t celkem = skoreKola + vysledek.bodyVsech;
    if (vysledek.doPlnych) {
        h.doPlnych = true;
        h.hodnotaVolby = hodnota(celkem, pravidla.pocetKostek);
        h.lzeZapsat = pravidla.plneVolitelne && celkem >= pravidla.minimum;
        if (h.lzeZapsat) {
            h.hodnotaZapisu = zapis(celkem);
        }
        h.zapsat = h.lzeZapsat && h.hodnotaZapisu >= h.hodnotaVolby;
        h.hodnota = h.zapsat ? h.hodnotaZapisu : h.hodnotaVolby;
        return h;
    }
    bool prvni = true;
    for (const sVolba& volba : volby) {
        const double hodnotaVolby = hodnota(skoreKola + volba.body, volnych - volba.kostek);
        if (prvni || hodnotaVolby > h.hodnotaVolby) {
            h.nejlepsiVolba = volba;
            h.hodnotaVolby = hodnotaVolby;
            prvni = false;
        }
    }
    h.lzeZapsat = celkem >= pravidla.minimum;
    if (h.lzeZapsat) {
        h.hodnotaZapisu = zapis(celkem);
    }
    h.zapsat = h.lzeZapsat && h.hodnotaZapisu >= h.hodnotaVolby;
    h.hodnota = h.zapsat ? h.hodnotaZapisu : h.hodnotaVolby;
    return h;
}
