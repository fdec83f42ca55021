#pragma once

#include <filesystem>
#include <string>

// What the player's record, the kept solution of the game, the throw logs and the files of the
// figures share of the platform's file handling: the reasons of a failure, what a name is that
// is no regular file, folders made with every folder above them, and a regular file opened
// without following a link.

/// The C library's text of the error number `cislo`, "neznama chyba" for 0.
std::string vratDuvodSystemu(int cislo);
/// The reason for the error number `cislo` in Czech: "slozka neexistuje", "chybi pravo zapisu",
/// "na disku neni misto", any other as "chyba systemu " and the number.
std::string vratDuvodCesky(int cislo);
/// What the name `cesta` is when it is there but no regular file, the name itself looked at and
/// never a link's target: "je to symbolicky odkaz", "je to adresar", "je to pojmenovana roura",
/// "je to zarizeni" or "neni to obycejny soubor"; empty for a regular file or no such name.
std::string cimNeniObycejny(const std::filesystem::path& cesta);

// A folder that could not be made: which one, the C library's error number, and the system's own
// code the number comes from (on Windows the code of GetLastError, elsewhere the number again).
struct sChybaSlozky {
    std::filesystem::path slozka;
    int cislo = 0;
    unsigned long kod = 0;
};

/// Makes `slozka` and every missing folder above it, each new one for the user alone (0700); a
/// name that is there already counts as made, and a folder there keeps its mode. False, with the
/// folder that could not be made in `chyba`, when one cannot be made.
bool vytvorSlozky(const std::filesystem::path& slozka, sChybaSlozky& chyba);

// While one lives, on any thread, a console interrupt (on Windows Ctrl+C, Ctrl+Break or the
// closing of the window) waits for it before the process ends, so that the file it guards is
// left whole or not at all. POSIX signals are not held back by it.
class ChranenyZapis {
public:
    /// Holds the interrupt back until the guard ends; waits while an interrupt is ending the process.
    ChranenyZapis();
    /// Lets an interrupt that came meanwhile end the process.
    ~ChranenyZapis();
    ChranenyZapis(const ChranenyZapis&) = delete;
    ChranenyZapis& operator=(const ChranenyZapis&) = delete;
};

/// Waits for every guarded write under way and lets no other begin: the console's interrupt
/// path, just before the process ends.
void zastavZapisy();

/// True when the open descriptor `fd` is a regular file, with its size in `velikost`; it then
/// blocks on reads and writes again. False with errno EINVAL when it is no regular file.
bool jeObycejnySoubor(int fd, long long& velikost);

#ifndef _WIN32
/// Opens `cesta` with the flags `priznaky` (a file it creates with the mode `prava`), never
/// through a symbolic link in its place, never waiting on a named pipe there and never taking a
/// terminal as the controlling one; closed on exec. The descriptor, or -1 with errno.
int otevriBezOdkazu(const std::filesystem::path& cesta, int priznaky, unsigned prava);
#endif
