#pragma once

// The system calls under the file layer, one set for POSIX (SouborPosix.cpp) and one for
// Windows (SouborWindows.cpp); only the layer's own sources include it. A handle is a file
// descriptor or a HANDLE, -1 when there is none. Every failure fills `chyba` but for its
// operation and path, which the caller knows.

#include "platforma/SouboryPlatformy.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace systemu {

/// Opens `cesta` as a regular file in `rezim` (see RezimOtevreni), never through a link.
bool otevri(const std::filesystem::path& cesta, RezimOtevreni rezim, std::intptr_t& rukojet,
            sChybaSouboru& chyba);
/// Closes the handle; false when the system tells of a failed write only now.
bool zavri(std::intptr_t rukojet, sChybaSouboru& chyba);
bool cti(std::intptr_t rukojet, char* kam, std::size_t kolik, std::size_t& precteno, sChybaSouboru& chyba);
bool ctiNa(std::intptr_t rukojet, std::uint64_t kde, char* kam, std::size_t kolik, std::size_t& precteno,
           sChybaSouboru& chyba);
/// One write; `zapsano` may be less than `kolik`.
bool zapis(std::intptr_t rukojet, const char* data, std::size_t kolik, std::size_t& zapsano,
           sChybaSouboru& chyba);
bool velikost(std::intptr_t rukojet, std::uint64_t& bajtu, sChybaSouboru& chyba);
bool zkrat(std::intptr_t rukojet, std::uint64_t delka, sChybaSouboru& chyba);
bool synchronizuj(std::intptr_t rukojet, sChybaSouboru& chyba);
/// The exclusive lock at once: true taken, false held by another (or no locks at all, `chyba` then set).
bool zkusZamknout(std::intptr_t rukojet, sChybaSouboru& chyba);
void odemkni(std::intptr_t rukojet);

/// Makes the one folder `slozka` (0700); true when it is there now, `chybiRodic` when the folder
/// above it is missing.
bool vytvorSlozku(const std::filesystem::path& slozka, bool& chybiRodic, sChybaSouboru& chyba);
/// Renames `z` to `na`, replacing a file there when `nahradit`; `jinyDisk` when it cannot be
/// done because the two are on different disks.
bool prejmenuj(const std::filesystem::path& z, const std::filesystem::path& na, bool nahradit, bool& jinyDisk,
               sChybaSouboru& chyba);
/// Deletes the name `cesta` (no folder, never a link's target).
bool smaz(const std::filesystem::path& cesta, sChybaSouboru& chyba);
/// Syncs the folder's entries, so that a rename in it outlives a crash; best effort.
void synchronizujSlozku(const std::filesystem::path& slozka);

/// A new temporary file in `slozka` for the file named `nazev`, open for writing and locked,
/// its name "<nazev>.tmp-<random>" in `docasny`: `bezJmena` when it does not have that name
/// yet (O_TMPFILE, where the system has it).
bool vytvorDocasny(const std::filesystem::path& slozka, const std::string& nazev, std::intptr_t& rukojet,
                   std::filesystem::path& docasny, bool& bezJmena, sChybaSouboru& chyba);
/// Gives the nameless temporary `rukojet` the name `docasny` (nothing unless `bezJmena`).
bool pojmenujDocasny(std::intptr_t rukojet, const std::filesystem::path& docasny, bool bezJmena,
                     sChybaSouboru& chyba);
/// True when the temporary `cesta` is a regular file whose writer is gone: nobody holds its
/// lock and it has not changed for a while.
bool jeOpusteny(const std::filesystem::path& cesta);
/// True when `cesta` still names the open file `rukojet`.
bool jeTentyz(std::intptr_t rukojet, const std::filesystem::path& cesta);

/// The environment variable `nazev` as a path (wide on Windows); empty when it is not set.
std::filesystem::path vratPromennou(const char* nazev);
/// The home folder of the user's account (the password database); empty when unknown or on Windows.
std::filesystem::path vratDomovUctu();
/// 16 random hex digits from the system's entropy, for names that must not collide.
std::string vratNahodnouPriponu();

/// The reason of the system's own code `kod` (errno, or GetLastError on Windows).
DuvodChyby vratDuvodKodu(unsigned long kod);

} // namespace systemu
