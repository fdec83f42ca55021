#pragma once

#include "model/ZavodyMistra.h"
#include "pravidla/PravidlaHry.h"

#include <cstdint>
#include <iosfwd>
#include <string>

// A progress bar on one line of standard error, drawn over itself and erased at the end; it
// draws only when standard error is a terminal, so that logs and pipes stay clean.
class Prubeh {
public:
    /// A bar titled `nadpis`; `zobrazit` false (standard error not a terminal) draws nothing.
    explicit Prubeh(std::string nadpis, bool zobrazit = vratJeTerminal());
    /// Erases the bar when it was drawn.
    ~Prubeh();
    Prubeh(const Prubeh&) = delete;
    Prubeh& operator=(const Prubeh&) = delete;

    /// Draws the bar at `podil` done (0 to 1): the title, " [", forty marks, "] ", the percent, " % ".
    void ukaz(double podil);
    /// Erases the bar now, if it was drawn.
    void smaz();

    /// True when standard error is a terminal.
    static bool vratJeTerminal();

private:
    std::string m_nadpis;
    bool m_zobrazit;
    bool m_nakreslen = false;
};

/// The game's solution for a race to `cil`, kept from an earlier run or computed now on `vlaken`
/// threads (0: one per processor) with a progress bar titled `nadpis`; each warning about the
/// kept file is one line on standard error after `program`.
sReseniMistra vratReseniSPrubehem(const char* program, std::int32_t cil, const std::string& nadpis,
                                  unsigned vlaken = 0);
/// The same for the house rules `pravidla`, each rule set kept in a file of its own.
sReseniMistra vratReseniSPrubehem(const char* program, const PravidlaHry& pravidla, const std::string& nadpis,
                                  unsigned vlaken = 0);
