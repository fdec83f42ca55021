#pragma once

#include "historie/ZaznamHry.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

/// The damaged lines a read names by number; the rest are only counted.
constexpr std::size_t kJmenovanychPoskozenych = 5;
/// The largest record read: four gigabytes, some fifty million games.
constexpr std::uint64_t kNejvetsiHistorie = std::uint64_t{4} << 30;
/// The longest line of a record read as one: a later version may add columns, never this many.
constexpr std::size_t kNejdelsiRadekHistorie = 4096;

// What a read of the record went through; its records go one by one to the reader.
struct sCteniHistorie {
    /// The file exists (it may still be empty).
    bool existuje = false;
    /// One Czech line on why the record could not be read; empty when it was.
    std::string chyba;
    /// The records read.
    std::uint64_t zaznamu = 0;
    /// The damaged lines, which were skipped, and the numbers (from 1) of the first of them.
    std::uint64_t poskozenych = 0;
    std::vector<std::uint64_t> prvniPoskozene;
    /// Records of a later format version, read by the columns this version knows.
    std::uint64_t novejsich = 0;
    /// The latest format version among them.
    int nejnovejsiVerze = 0;
};

// The player's record on disk: historie.tsv in its folder, a header line and one line a
// finished game. The game only ever appends to it, each record in one write under the file's
// lock (so that of two first games only one writes the header); it never rewrites or shortens
// it. A read takes it as a stream of lines, whatever its size, and trusts no line it cannot read.
class SouborHistorie {
public:
    /// The record `historie.tsv` in `slozka`.
    explicit SouborHistorie(const std::filesystem::path& slozka);

    /// The user's data folder for the record (see najdiSlozkuHry); false with the reason when
    /// there is none.
    static bool najdiSlozku(std::filesystem::path& slozka, std::string& chyba);

    /// The file's path.
    const std::filesystem::path& vratCestu() const;
    /// The file's path as a message shows it.
    std::string vratNazev() const;
    /// Appends `zaznam`, creating the folder (mode 0700) and the file with its header when they are
    /// missing; false with one Czech line that names the file and the reason.
    bool zapis(const sZaznamHry& zaznam, std::string& chyba) const;
    /// Reads the record, giving each record to `naZaznam` in the file's order; a missing file is
    /// an empty record. A file larger than kNejvetsiHistorie, one in which no line is a record
    /// or a header, or one that needs more memory than there is, is not read (chyba).
    sCteniHistorie nacti(const std::function<void(const sZaznamHry&)>& naZaznam) const;

    /// Appends `zaznam` to the record in the user's data folder; a failure is one line on `chyby`
    /// and changes nothing else.
    static void zapisDoUzivatele(const sZaznamHry& zaznam, std::ostream& chyby);

private:
    std::filesystem::path m_slozka;
    std::filesystem::path m_cesta;
};
