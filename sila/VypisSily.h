#pragma once

#include "SamoHra.h"
#include "Zapasy.h"
#include "model/SilaHracu.h"

#include "platforma/SouboryPlatformy.h"

#include <iosfwd>
#include <string>

/// The report for a person: the figures, each distribution as a bar chart, the race table.
void vypisZpravu(std::ostream& vystup, const sSilaHracu& sila);
/// The figures one per line, tab-separated, under stable keys.
void vypisTsv(std::ostream& vystup, const sSilaHracu& sila);
/// The self-play section: the computer's observed figures with their 95 % intervals beside the
/// exact ones, and the command that repeats the run.
void vypisZpravuKol(std::ostream& vystup, const sSilaHracu& sila, const sNastaveniSamoHry& nastaveni,
                    const sVysledekSamoHry& vysledek);
/// The self-play figures under the keys kola pocet, kola vlakna, kola seminko, kola prumer and kola nic.
void vypisTsvKol(std::ostream& vystup, const sNastaveniSamoHry& nastaveni, const sVysledekSamoHry& vysledek);
/// The matches of mistr: for each seat its games, the first mover's observed share of wins with
/// its 95 % interval beside the exact chance, and the command that repeats the run.
void vypisZpravuZapasu(std::ostream& vystup, const sSilaHracu& sila, const sNastaveniZapasu& nastaveni,
                       const sVysledekZapasu& vysledek);
/// The matches as lines zapasy <first> <second> <observed> <low> <high>, one per seat.
void vypisTsvZapasu(std::ostream& vystup, const sNastaveniZapasu& nastaveni, const sVysledekZapasu& vysledek);
/// The figures, the whole distributions and the race as CSV, at full precision.
void vypisCsv(std::ostream& vystup, const sSilaHracu& sila);
// A file to write the figures to, opened before they are computed so that a bad path fails
// at once; never opened through a symbolic link. Failures give the reason in Czech.
class SouborVystupu {
public:
    SouborVystupu() = default;
    SouborVystupu(const SouborVystupu&) = delete;
    SouborVystupu& operator=(const SouborVystupu&) = delete;

    /// Creates or empties `soubor`; false with the reason in `duvod` when it cannot.
    bool otevri(const std::string& soubor, std::string& duvod);
    /// Writes `obsah` and closes the file; false with the reason in `duvod` when it cannot.
    bool zapisAZavri(const std::string& obsah, std::string& duvod);

private:
    Soubor m_soubor;
};
