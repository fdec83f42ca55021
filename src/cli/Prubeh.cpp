/*
 * Draws a progress bar on standard error and shows it while MezipametMistra supplies a solution.
 * ukaz redraws the line in place after a carriage return, m_nakreslen remembers that a bar is
 * standing there, and smaz blanks it. vratReseniSPrubehem passes progress to ukaz through a
 * callback and erases the bar before it prints warnings, so that they do not land on the same
 * line.
 */
#include "cli/Prubeh.h"

#include "cli/Volby.h"
#include "model/MezipametMistra.h"

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <cstdio>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

constexpr std::size_t kZnaku = 40;

} // namespace

Prubeh::Prubeh(std::string nadpis, bool zobrazit) : m_nadpis(std::move(nadpis)), m_zobrazit(zobrazit) {}

Prubeh::~Prubeh()
{
    smaz();
}

void Prubeh::ukaz(double podil)
{
    if (!m_zobrazit) {
        return;
    }
    // Keeps plnych within 0 to 40, so the subtraction below cannot wrap. A share of 0.5 draws 20
    // marks and 50 %.
    podil = std::clamp(podil, 0.0, 1.0);
    const auto procent = static_cast<int>(podil * 100.0);
    const auto plnych = std::min(kZnaku, static_cast<std::size_t>(podil * static_cast<double>(kZnaku)));
    std::cerr << '\r' << m_nadpis << " [" << std::string(plnych, '#') << std::string(kZnaku - plnych, '.')
              << "] " << procent << " % " << std::flush;
    m_nakreslen = true;
}

void Prubeh::smaz()
{
    // Lets the destructor call this again after an explicit erase without printing anything.
    if (!m_nakreslen) {
        return;
    }
    // The title, " [", the marks, "] 100 % ".
    std::cerr << '\r' << std::string(m_nadpis.size() + kZnaku + 10, ' ') << '\r' << std::flush;
    m_nakreslen = false;
}

bool Prubeh::vratJeTerminal()
{
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return ::isatty(STDERR_FILENO) == 1;
#endif
}

sReseniMistra vratReseniSPrubehem(const char* program, std::int32_t cil, const std::string& nadpis,
                                  unsigned vlaken)
{
    // Only the target is set here; the other rules keep the defaults of PravidlaHry.
    PravidlaHry pravidla;
    pravidla.cil = cil;
    return vratReseniSPrubehem(program, pravidla, nadpis, vlaken);
}

sReseniMistra vratReseniSPrubehem(const char* program, const PravidlaHry& pravidla, const std::string& nadpis,
                                  unsigned vlaken)
{
    Prubeh prubeh(nadpis);
    std::vector<std::string> varovani;
    const MezipametMistra mezipamet(MezipametMistra::vratVychoziSlozku());
    sReseniMistra reseni = mezipamet.vrat(
        pravidla, [&prubeh](double podil) { prubeh.ukaz(podil); }, varovani, vlaken);
    prubeh.smaz();
    for (const std::string& radek : varovani) {
        std::cerr << program << ": " << vratTisknutelne(radek) << std::endl;
    }
    return reseni;
}
