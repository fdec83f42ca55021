/*
 * Keeps finished games as lines of one text file in a given folder. Writing creates the folder,
 * then appends one record, with its text settled only once the file's size and last character are
 * known. Reading goes line by line under size limits, hands every record to a callback and returns
 * counts of what it met, together with an error text that is empty on success.
 */
#include "historie/SouborHistorie.h"

#include "platforma/SouboryPlatformy.h"

#include <algorithm>
#include <new>
#include <ostream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

const char* const kNazevSouboru = "historie.tsv";

// The text of the record to append: with the header when the file is still empty, after a line
// end when its last line was left without one (a write cut short, an editor), so that every
// record stands on a line of its own.
std::string vratTextZapisu(const std::string& radek, std::uint64_t velikost, char posledniZnak)
{
    if (velikost == 0) {
        return vratHlavickuHistorie() + radek;
    }
    // After a last line cut off as "abc", the new record starts with a line end, so the two never
    // merge into one line.
    return posledniZnak == '\n' ? radek : "\n" + radek;
}

// Sorts one line of the record into `cteni`, a record into `zaznam`; true for a record.
bool zarad(const sRadekSouboru& radek, sZaznamHry& zaznam, sCteniHistorie& cteni, std::uint64_t& platnych)
{
    // An overlong line counts as damaged without its text being parsed.
    const DruhRadkuHistorie druh =
        radek.prilisDlouhy ? DruhRadkuHistorie::poskozeny : prectiRadekHistorie(radek.text, zaznam);
    switch (druh) {
    case DruhRadkuHistorie::zaznam:
        ++platnych;
        ++cteni.zaznamu;
        if (zaznam.verze > kVerzeHistorie) {
            ++cteni.novejsich;
            cteni.nejnovejsiVerze = std::max(cteni.nejnovejsiVerze, zaznam.verze);
        }
        return true;
    case DruhRadkuHistorie::poskozeny:
        // Only the first few line numbers are stored, so a file full of damage can't grow the
        // list; `poskozenych` still counts them all.
        if (cteni.prvniPoskozene.size() < kJmenovanychPoskozenych) {
            cteni.prvniPoskozene.push_back(radek.cislo);
        }
        ++cteni.poskozenych;
        return false;
    case DruhRadkuHistorie::hlavicka:
        ++platnych;
        return false;
    case DruhRadkuHistorie::prazdny:
        break;
    }
    return false;
}

} // namespace

SouborHistorie::SouborHistorie(const fs::path& slozka) : m_slozka(slozka), m_cesta(slozka / kNazevSouboru) {}

bool SouborHistorie::najdiSlozku(fs::path& slozka, std::string& chyba)
{
    return najdiSlozkuHry(DruhSlozky::data, slozka, chyba);
}

const fs::path& SouborHistorie::vratCestu() const
{
    return m_cesta;
}

std::string SouborHistorie::vratNazev() const
{
    return vratTisknutelnouCestu(m_cesta);
}

bool SouborHistorie::zapis(const sZaznamHry& zaznam, std::string& chyba) const
{
    const std::string uvod = "Hru nelze zapsat do historie " + vratNazev() + ": ";
    sChybaSouboru selhani;
    if (!vytvorSlozky(m_slozka, selhani)) {
        chyba = uvod + vratPopis(selhani);
        return false;
    }
    const std::string radek = vratRadekHistorie(zaznam);
    const auto text = [&radek](std::uint64_t velikost, char posledni) {
        return vratTextZapisu(radek, velikost, posledni);
    };
    // Named so that it lives until the method returns and spans the append; an unnamed temporary
    // would end at once.
    const ChranenyZapis chraneny;
    if (!pripojZaznam(m_cesta, text, selhani)) {
        chyba = uvod + vratPopis(selhani);
        return false;
    }
    return true;
}

// Records reach the callback during reading, so some may have been delivered before a failure:
// check `chyba` before using what was collected. The same record object serves every line, so the
// callback must copy what it keeps.
sCteniHistorie SouborHistorie::nacti(const std::function<void(const sZaznamHry&)>& naZaznam) const
{
    sCteniHistorie cteni;
    sCteniRadku jak;
    jak.nejdelsi = kNejdelsiRadekHistorie;
    jak.nejvicBajtu = kNejvetsiHistorie;
    sZaznamHry zaznam;
    std::uint64_t platnych = 0;
    sPrectenoRadku precteno;
    sChybaSouboru selhani;
    const std::string uvod = "Historii " + vratNazev() + " nelze precist: ";
    try {
        const auto naRadek = [&](const sRadekSouboru& radek) {
            if (zarad(radek, zaznam, cteni, platnych)) {
                naZaznam(zaznam);
            }
        };
        // Set before reading, because an exception skips the assignment below.
        cteni.existuje = true;
        if (!ctiRadky(m_cesta, jak, naRadek, precteno, selhani)) {
            // A missing file is no error: `existuje` is false and `chyba` stays empty.
            cteni.existuje = selhani.duvod != DuvodChyby::neexistuje;
            cteni.chyba = cteni.existuje ? uvod + vratPopis(selhani) : "";
            if (selhani.duvod == DuvodChyby::prilisVelky) {
                cteni.chyba += " (nejvic " + std::to_string(kNejvetsiHistorie >> 30) + " GB)";
            }
            return cteni;
        }
    } catch (const std::bad_alloc&) {
        // The callback runs inside this try too, so memory it runs out of ends here as well.
        cteni.chyba = uvod + "neni dost pameti";
    } catch (const std::length_error&) {
        cteni.chyba = uvod + "neni dost pameti";
    }
    // Nothing in it is the game's: no record, no header, only damage (a foreign or wiped file).
    if (cteni.chyba.empty() && platnych == 0 && cteni.poskozenych > 0) {
        cteni.chyba = uvod +
                      "zadny radek neni zaznam hry (poskozenych radku: " + std::to_string(cteni.poskozenych) +
                      ")";
    }
    return cteni;
}

void SouborHistorie::zapisDoUzivatele(const sZaznamHry& zaznam, std::ostream& chyby)
{
    fs::path slozka;
    std::string chyba;
    if (!najdiSlozku(slozka, chyba)) {
        chyby << "Hru nelze zapsat do historie: " << chyba << std::endl;
        return;
    }
    if (!SouborHistorie(slozka).zapis(zaznam, chyba)) {
        chyby << chyba << std::endl;
    }
}
