#pragma once

#include "historie/ZaznamHry.h"

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

// The record as read: its games in the file's order and the lines that could not be read.
struct sNactenaHistorie {
    /// The file exists (it may still be empty).
    bool existuje = false;
    /// Why the file could not be read; empty when it was.
    std::string chyba;
    /// Every record read, in the file's order (the order the games ended in).
    std::vector<sZaznamHry> zaznamy;
    /// The numbers (from 1) of the damaged lines, which were skipped.
    std::vector<std::size_t> poskozene;
    /// Records of a later format version, read by the columns this version knows.
    std::size_t novejsich = 0;
    /// The latest format version among them.
    int nejnovejsiVerze = 0;
};

// The player's record on disk: historie.tsv in its folder, a header line and one line a finished
// game. The game only ever appends to it, each record with one write to the file opened for
// appending, under a lock that makes the first record and the header one write too; it never
// rewrites or shortens it, and opens it only as a regular file, never through a symbolic link.
class SouborHistorie {
public:
    /// The record `historie.tsv` in `slozka`.
    explicit SouborHistorie(const std::filesystem::path& slozka);

    /// The user's data folder for the record: $XDG_DATA_HOME/tarvino (~/.local/share/tarvino
    /// without it), %LOCALAPPDATA%\tarvino on Windows; false with the reason when there is none.
    static bool najdiSlozku(std::filesystem::path& slozka, std::string& chyba);

    /// The file's path.
    const std::filesystem::path& vratCestu() const;
    /// The file's path as a message shows it.
    std::string vratNazev() const;
    /// Appends `zaznam`, creating the folder (mode 0700) and the file with its header when they are
    /// missing; false with one Czech line that names the file and the reason.
    bool zapis(const sZaznamHry& zaznam, std::string& chyba) const;
    /// Reads the whole record; a missing file is an empty record.
    sNactenaHistorie nacti() const;

    /// Appends `zaznam` to the record in the user's data folder; a failure is one line on `chyby`
    /// and changes nothing else.
    static void zapisDoUzivatele(const sZaznamHry& zaznam, std::ostream& chyby);

private:
    std::filesystem::path m_slozka;
    std::filesystem::path m_cesta;
};
