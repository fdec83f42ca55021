#pragma once

#include "model/SilaHracu.h"

#include <iosfwd>
#include <string>

/// The report for a person: the figures, each distribution as a bar chart, the race table.
void vypisZpravu(std::ostream& vystup, const sSilaHracu& sila);
/// The figures one per line, tab-separated, under stable keys.
void vypisTsv(std::ostream& vystup, const sSilaHracu& sila);
/// The figures, the whole distributions and the race as CSV, at full precision.
void vypisCsv(std::ostream& vystup, const sSilaHracu& sila);
/// Writes `obsah` to the file `soubor` but never through a symbolic link; on failure false
/// with the reason in Czech in `duvod`.
bool ulozSoubor(const std::string& soubor, const std::string& obsah, std::string& duvod);
