/*
 * Checks that the dice of a journal really come from its seed. dokazDenik first compares the seed
 * with the hash in the header, then throws all dice again with a generator started from it and
 * stops at the first difference. vratPopisDukazu puts the result into words and vratStatus into a
 * number.
 */
#include "historie/DukazDeniku.h"

#include "pravidla/GeneratorKostek.h"
#include "pravidla/StrukturyIncl.h"

namespace {

std::string vratSteny(const std::vector<int>& steny)
{
    std::string text;
    for (int stena : steny) {
        text += (text.empty() ? "" : " ") + std::to_string(stena);
    }
    return text;
}

} // namespace

// Every outcome but a full proof gives 1, also a game with given dice, which cannot be proven.
int sDukazDeniku::vratStatus() const
{
    return vysledek == VysledekDukazu::prokazano ? 0 : 1;
}

sDukazDeniku dokazDenik(const sDenikHry& denik)
{
    sDukazDeniku dukaz;
    if (!denik.hlavicka.zadane.empty()) {
        dukaz.vysledek = VysledekDukazu::zadane;
        return dukaz;
    }
    if (!denik.seminko) {
        dukaz.vysledek = VysledekDukazu::bezSeminka;
        return dukaz;
    }
    // Without this match the replay would only show that the seed and the throws agree, not that
    // the seed was fixed in the header.
    if (vratOtiskSeminka(*denik.seminko) != denik.hlavicka.otisk) {
        dukaz.vysledek = VysledekDukazu::jineSeminko;
        return dukaz;
    }
    GeneratorKostek generator(*denik.seminko);
    for (const sUdalostHry& udalost : denik.udalosti) {
        if (udalost.druh != DruhUdalosti::hod) {
            continue;
        }
        ++dukaz.hodu;
        std::vector<int> zeSeminka;
        // One generator serves the whole game and gives as many faces as the throw had dice. A
        // throw of six and then one of two use faces 1 to 6 and 7 to 8, so a missing throw shifts
        // all later ones.
        for (std::size_t i = 0; i < udalost.hodnoty.size(); ++i) {
            zeSeminka.push_back(generator.vratStenu(kPocetSten));
        }
        // The order of the faces counts too, as neither side is sorted.
        if (zeSeminka != udalost.hodnoty) {
            dukaz.vysledek = VysledekDukazu::jinyHod;
            dukaz.cisloHodu = dukaz.hodu;
            dukaz.pocitac = udalost.pocitac;
            dukaz.zDeniku = udalost.hodnoty;
            dukaz.zeSeminka = zeSeminka;
            // Here `hodu` already includes the differing throw, while `kostek` holds just the dice
            // of the throws that agreed.
            return dukaz;
        }
        dukaz.kostek += zeSeminka.size();
    }
    dukaz.vysledek = VysledekDukazu::prokazano;
    return dukaz;
}

std::string vratPopisDukazu(const sDukazDeniku& dukaz, const sDenikHry& denik)
{
    const std::string seminko = denik.seminko ? std::to_string(*denik.seminko) : std::string();
    switch (dukaz.vysledek) {
    case VysledekDukazu::prokazano:
        return "Kostky jsou prokazane: vsech " + std::to_string(dukaz.hodu) + " hodu (" +
               std::to_string(dukaz.kostek) + " kostek) dava seminko " + seminko +
               ", jehoz otisk hra zapsala na zacatku.\n";
    case VysledekDukazu::jineSeminko:
        return "Kostky nejsou prokazane: seminko " + seminko + " nema otisk, ktery hra zapsala na zacatku.\n";
    case VysledekDukazu::jinyHod:
        return "Kostky nejsou prokazane: hod " + std::to_string(dukaz.cisloHodu) + " (" +
               (dukaz.pocitac ? "pocitac" : "hrac") + ") je v deniku " + vratSteny(dukaz.zDeniku) +
               ", seminko " + seminko + " dava " + vratSteny(dukaz.zeSeminka) + ".\n";
    case VysledekDukazu::zadane:
        return "Kostky se neprokazuji: hra mela dane steny kostek (TARVINO_KOSTKY).\n";
    case VysledekDukazu::bezSeminka:
        break;
    }
    return "Kostky nelze prokazat: denik nema seminko, hra nebyla ukoncena.\n";
}
