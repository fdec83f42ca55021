/*
 * Supplies die faces for a game, first from a prescribed list and then from a seeded generator.
 * The process-wide instance takes its list from an environment variable and draws a system seed
 * only when something first needs one. Starting the process's game anew sets seed, generator and
 * list position together, so the same seed and list give the same faces.
 */
#include "pravidla/ZdrojHry.h"

#include "platforma/EntropieSystemu.h"
#include "pravidla/StrukturyIncl.h"

#include <cstdlib>
#include <utility>

namespace {

const char* const kPromennaKostek = "TARVINO_KOSTKY";

std::vector<int> vratZadaneProcesu()
{
    const char* text = std::getenv(kPromennaKostek);
    return ZdrojHry::prectiZadaneSteny(text != nullptr ? text : "");
}

} // namespace

ZdrojHry::ZdrojHry(std::uint64_t seminko, std::vector<int> zadane)
    : m_maSeminko(true),
      m_seminkoZadane(true),
      m_seminko(seminko),
      m_generator(seminko),
      m_zadane(std::move(zadane))
{
}

// The process's game before its seed is known: it is drawn at the first use.
ZdrojHry::ZdrojHry() : m_maSeminko(false), m_generator(0), m_zadane(vratZadaneProcesu()) {}

ZdrojHry::~ZdrojHry() = default;

int ZdrojHry::losujStenu(int pocetSten)
{
    if (pocetSten == kPocetSten && m_pouzitych < m_zadane.size()) {
        // A prescribed face neither advances the generator nor causes a seed to be drawn.
        return m_zadane[m_pouzitych++];
    }
    zajistiSeminko();
    return m_generator.vratStenu(pocetSten);
}

void ZdrojHry::zasej()
{
    zajistiSeminko();
    // Rewinds only the generator: prescribed faces already used stay used.
    m_generator = GeneratorKostek(m_seminko);
}

std::uint64_t ZdrojHry::vratSeminko()
{
    zajistiSeminko();
    return m_seminko;
}

bool ZdrojHry::jeSeminkoZadane() const
{
    return m_seminkoZadane;
}

std::size_t ZdrojHry::vratPouzitychZadanych() const
{
    return m_pouzitych;
}

std::vector<int> ZdrojHry::prectiZadaneSteny(const std::string& text)
{
    std::vector<int> steny;
    for (char znak : text) {
        // Everything else separates or is skipped, and digits are taken singly: "3, 16" gives 3,
        // 1, 6, while 0 and 7 vanish.
        if (znak >= '1' && znak <= '6') {
            steny.push_back(znak - '0');
        }
    }
    return steny;
}

ZdrojHry& ZdrojHry::procesni()
{
    static ZdrojHry hra;
    return hra;
}

void ZdrojHry::zacniProcesni(std::uint64_t seminko, bool zadane)
{
    ZdrojHry& hra = procesni();
    hra.zacni(seminko);
    // Set here because zacni() leaves the flag alone, also when it runs for a drawn seed.
    hra.m_seminkoZadane = zadane;
    hra.m_pouzitych = 0;
}

void ZdrojHry::zacniProcesni(std::uint64_t seminko, bool zadane, std::vector<int> steny)
{
    // This call puts the position back to 0, so the new list is read from its first face.
    zacniProcesni(seminko, zadane);
    procesni().m_zadane = std::move(steny);
}

const std::vector<int>& ZdrojHry::vratZadane() const
{
    return m_zadane;
}

void ZdrojHry::zajistiSeminko()
{
    if (!m_maSeminko) {
        zacni(vratSeminkoSystemu());
    }
}

void ZdrojHry::zacni(std::uint64_t seminko)
{
    m_seminko = seminko;
    m_generator = GeneratorKostek(seminko);
    m_maSeminko = true;
}
