#include "platforma/SouborLogu.h"

#include "platforma/SouboryPlatformy.h"

#include <iostream>
#include <utility>

namespace {

// The logs are text files with the platform's own line ends.
#if defined(_WIN32)
const char* const kKonecRadku = "\r\n";
#else
const char* const kKonecRadku = "\n";
#endif

bool g_chyba = false;

void ohlas(const std::string& zprava)
{
    g_chyba = true;
    std::cerr << zprava << std::endl;
}

} // namespace

SouborLogu::SouborLogu(std::string nazev) : m_nazev(std::move(nazev))
{
    sChybaSouboru chyba;
    if (!m_soubor.otevri(std::filesystem::u8path(m_nazev), RezimOtevreni::prepsani, chyba)) {
        ohlas("Soubor " + vratTisknutelne(m_nazev) + " nelze otevrit: " + vratPopis(chyba));
    }
}

SouborLogu::~SouborLogu()
{
    zavri();
}

bool SouborLogu::jeOtevreny() const
{
    return m_soubor.jeOtevreny();
}

bool SouborLogu::zapisRadek(int hodnota)
{
    if (!m_soubor.jeOtevreny()) {
        return false;
    }
    const std::string radek = std::to_string(hodnota) + kKonecRadku;
    sChybaSouboru chyba;
    if (!m_soubor.zapisVse(radek, chyba)) {
        // A line cut short would break the one-value-a-line format: only whole lines stay, as far
        // as the file can still be cut.
        sChybaSouboru zkraceni;
        m_soubor.zkrat(m_zapsano, zkraceni);
        zavri();
        ohlas("Zapis do souboru " + vratTisknutelne(m_nazev) + " selhal: " + vratPopis(chyba));
        return false;
    }
    m_zapsano += radek.size();
    return true;
}

void SouborLogu::zavri()
{
    sChybaSouboru chyba;
    m_soubor.zavri(chyba);
}

void SouborLogu::smazObycejny(const std::string& nazev)
{
    sChybaSouboru chyba;
    if (!smazSoubor(std::filesystem::u8path(nazev), chyba)) {
        ohlas("Soubor " + vratTisknutelne(nazev) + " nelze smazat: " + vratPopis(chyba));
    }
}

bool SouborLogu::nastalaChyba()
{
    return g_chyba;
}
