#pragma once

#include "platforma/SouboryPlatformy.h"

#include <cstdint>
#include <string>

// A throw log on disk: opened only as a regular file, never through a symbolic link, never a named
// pipe or a device; every line is written at once and checked. Each failure is told in one Czech
// line on standard error, naming the file and the reason, and remembered for the exit status.
class SouborLogu {
public:
    /// Creates or empties the log `nazev`; a name that is not a regular file is left alone.
    explicit SouborLogu(std::string nazev);
    /// Closes the log.
    ~SouborLogu();
    SouborLogu(const SouborLogu&) = delete;
    SouborLogu& operator=(const SouborLogu&) = delete;

    /// True while the log takes lines.
    bool jeOtevreny() const;
    /// Writes `hodnota` as one line; false when it could not, and the log is then closed with only
    /// its whole lines kept.
    bool zapisRadek(int hodnota);
    /// Closes the log.
    void zavri();

    /// Deletes `nazev` only when it is a regular file: a missing one is no error, a directory, a
    /// link or anything else stays and is told.
    static void smazObycejny(const std::string& nazev);
    /// True when a log of this process could not be opened, written or deleted.
    static bool nastalaChyba();

private:
    std::string m_nazev;
    Soubor m_soubor;
    std::uint64_t m_zapsano = 0;
};
