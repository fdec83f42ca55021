#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The one file layer of everything a player keeps (the record, the kept solutions, the throw
// logs, the figures' files, the journals of games): regular files only, never opened through a
// symbolic link, written whole or not at all, and every failure told in one Czech text. The
// same rules on POSIX and on Windows, where every path is wide.

/// What was being done when a file operation failed.
enum class OperaceSouboru { cteni, zapis, vytvoreniSlozky, prejmenovani, mazani, zamceni, vypisSlozky };

/// Why a file operation failed, the same on every platform.
enum class DuvodChyby {
    zadna,
    neexistuje,
    vCesteSoubor,
    pravo,
    plnyDisk,
    jenProCteni,
    odkaz,
    adresar,
    roura,
    zarizeni,
    neobycejny,
    pouzivaJinyProgram,
    existuje,
    dlouhyNazev,
    prilisVelky,
    vstupVystup,
    neuplnyZapis,
    mocOtevrenych,
    pamet,
    nepodporovano,
    jiny
};

// A failed file operation: what, why, on which path, and the system's own code (errno, or
// GetLastError on Windows) for a reason the layer has no word for.
struct sChybaSouboru {
    OperaceSouboru operace = OperaceSouboru::cteni;
    DuvodChyby duvod = DuvodChyby::zadna;
    std::filesystem::path cesta;
    unsigned long kod = 0;
    /// For neuplnyZapis: the bytes written of the bytes asked.
    std::uint64_t zapsano = 0;
    std::uint64_t delka = 0;
};

/// The Czech reason of `chyba`: "chybi pravo cteni", "na disku neni misto", "je to adresar"...
std::string vratDuvod(const sChybaSouboru& chyba);
/// The reason with what failed when that is not the file itself: "slozku X nelze vytvorit: ...",
/// "soubor nelze prejmenovat na X: ...", otherwise the reason alone.
std::string vratPopis(const sChybaSouboru& chyba);
/// The failure of `operace` on `cesta` with the C library's error number `cislo`.
sChybaSouboru vratChybuCisla(OperaceSouboru operace, const std::filesystem::path& cesta, int cislo);

/// `text` as a message may print it: every C0 and C1 control, DEL, and every byte that is no
/// part of a well-formed UTF-8 character becomes '?', so that no escape sequence reaches the
/// terminal; UTF-8 letters stay.
std::string vratTisknutelne(std::string_view text);
/// The path `cesta` as UTF-8, made printable.
std::string vratTisknutelnouCestu(const std::filesystem::path& cesta);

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

/// How a file is opened.
enum class RezimOtevreni {
    /// Reading only; the file must be there.
    cteni,
    /// Reading and appending, created (for the user alone) when missing; every write lands at the end.
    pripojovani,
    /// Writing from the start, created when missing and emptied once it is known to be a regular file.
    prepsani
};

// An open regular file: never a symbolic link in its place (the link itself is refused), never
// waiting on a named pipe, never a device; closed when the object goes.
class Soubor {
public:
    Soubor() = default;
    ~Soubor();
    Soubor(Soubor&& jiny) noexcept;
    Soubor& operator=(Soubor&& jiny) noexcept;
    Soubor(const Soubor&) = delete;
    Soubor& operator=(const Soubor&) = delete;

    /// Opens `cesta` in `rezim`; false with the reason when it cannot or when it is no regular file.
    bool otevri(const std::filesystem::path& cesta, RezimOtevreni rezim, sChybaSouboru& chyba);
    /// True while a file is open.
    bool jeOtevreny() const;
    /// The size of the file now.
    bool vratVelikost(std::uint64_t& velikost, sChybaSouboru& chyba) const;
    /// Reads up to `kolik` bytes at the current place into `kam`; `precteno` 0 at the end.
    bool cti(char* kam, std::size_t kolik, std::size_t& precteno, sChybaSouboru& chyba);
    /// Reads up to `kolik` bytes at `kde` without moving the current place.
    bool ctiNa(std::uint64_t kde, char* kam, std::size_t kolik, std::size_t& precteno, sChybaSouboru& chyba);
    /// Writes all of `data`, in as many writes as it takes.
    bool zapisVse(std::string_view data, sChybaSouboru& chyba);
    /// Writes `data` in one write, which on a file opened for appending lands whole at its end
    /// whoever else appends; a write that takes only part of it fails with neuplnyZapis.
    bool zapisJednim(std::string_view data, sChybaSouboru& chyba);
    /// Cuts the file to `delka` bytes.
    bool zkrat(std::uint64_t delka, sChybaSouboru& chyba);
    /// Puts everything written on the disk (a file system that cannot sync counts as synced).
    bool synchronizuj(sChybaSouboru& chyba);
    /// Takes the exclusive lock of the file: at once, or (`cekat`) waiting up to two seconds for
    /// another holder; false with pouzivaJinyProgram while another holds it. Released by
    /// odemkni or when the file closes. Locks of two Soubor objects exclude each other, also
    /// within one process.
    bool zamkni(bool cekat, sChybaSouboru& chyba);
    /// Releases the lock.
    void odemkni();
    /// Closes the file; false with the reason when the system tells of a failed write only now.
    bool zavri(sChybaSouboru& chyba);
    /// The path it was opened by.
    const std::filesystem::path& vratCestu() const;
    /// True when that path still names this very file (nobody removed or replaced it meanwhile).
    bool jePodNazvem() const;

private:
    std::filesystem::path m_cesta;
    std::intptr_t m_rukojet = -1;
};

/// Reads the whole of `cesta`, at most `nejvic` bytes (one more tells of a longer file, which
/// fails with prilisVelky); a missing file fails with neexistuje.
bool prectiCely(const std::filesystem::path& cesta, std::size_t nejvic, std::string& data,
                sChybaSouboru& chyba);

// One line of a file read as a stream.
struct sRadekSouboru {
    /// The line without its line end (empty for a line too long).
    std::string_view text;
    /// Its number, from 1.
    std::uint64_t cislo = 0;
    /// It ended with a line end (only the last line of a file may not).
    bool ukonceny = true;
    /// It was longer than the reader keeps; its text is not given.
    bool prilisDlouhy = false;
};

// How a file is read line by line.
struct sCteniRadku {
    /// The longest line given whole, in bytes.
    std::size_t nejdelsi = 4096;
    /// A last line without its line end is left out: the file read up to its last whole line.
    bool jenCele = false;
    /// A larger file fails with prilisVelky before anything is read.
    std::uint64_t nejvicBajtu = UINT64_MAX;
};

// What a read line by line went through.
struct sPrectenoRadku {
    std::uint64_t radku = 0;
    /// The bytes up to the end of the last whole line.
    std::uint64_t bajtuCelych = 0;
    std::uint64_t bajtu = 0;
};

/// Reads `cesta` line by line in a buffer of a fixed size, whatever the size of the file, and
/// gives each line to `naRadek`; a missing file fails with neexistuje.
bool ctiRadky(const std::filesystem::path& cesta, const sCteniRadku& jak,
              const std::function<void(const sRadekSouboru&)>& naRadek, sPrectenoRadku& precteno,
              sChybaSouboru& chyba);

/// Appends one record to `cesta` (created for the user alone when missing) under the file's
/// lock, in one write, and syncs it: `text` gets the size of the file and its last byte ('\n'
/// for an empty one) and gives the bytes to append, so that a header or a line end before the
/// record is decided under the lock.
bool pripojZaznam(const std::filesystem::path& cesta,
                  const std::function<std::string(std::uint64_t velikost, char posledni)>& text,
                  sChybaSouboru& chyba);

/// Replaces `cesta` with `data` whole: written into a temporary file beside it (O_TMPFILE
/// where the system has it, else a name with a random suffix), synced, renamed over it. A
/// crash leaves the old file or the new one; temporaries left by a killed writer are removed.
bool zapisAtomicky(const std::filesystem::path& cesta, std::string_view data, sChybaSouboru& chyba);
/// Removes the temporaries of `cesta` ("<name>.tmp-...") whose writer is gone.
void smazOpusteneDocasne(const std::filesystem::path& cesta);

/// Makes `slozka` and every missing folder above it, each new one for the user alone (0700);
/// a folder there already keeps its mode. A file in the way fails with vCesteSoubor.
bool vytvorSlozky(const std::filesystem::path& slozka, sChybaSouboru& chyba);
/// Moves the file `z` to `na`, also to another disk (copied whole, synced, then removed); a
/// file at `na` is never replaced (existuje).
bool presun(const std::filesystem::path& z, const std::filesystem::path& na, sChybaSouboru& chyba);
/// Deletes `cesta` only when it is a regular file; a missing one is no failure.
bool smazSoubor(const std::filesystem::path& cesta, sChybaSouboru& chyba);
/// The names of the regular files in `slozka`, sorted; links and folders are left out.
bool vypisSlozku(const std::filesystem::path& slozka, std::vector<std::string>& nazvy, sChybaSouboru& chyba);
/// When the file `cesta` was last written, in seconds since 1970 as the system keeps them; nothing
/// when it cannot be told.
std::optional<std::int64_t> vratCasZmeny(const std::filesystem::path& cesta);
/// What `cesta` is when it is there but no regular file, the name itself and never a link's
/// target: odkaz, adresar, roura, zarizeni or neobycejny; zadna for a regular file or no such name.
DuvodChyby vratDruhNeobycejneho(const std::filesystem::path& cesta);

/// What is known of a lock file.
enum class StavZamku { zadny, opusteny, drzeny };

// A lock held for as long as the object lives (a running game holds one on its journal): a
// file whose exclusive lock the holder keeps; when the holder ends, however it ends, the system
// releases the lock, so another process can tell a live holder from a gone one.
class DrzenyZamek {
public:
    /// Takes the lock `cesta`, creating the file; false with pouzivaJinyProgram while another holds it.
    static std::optional<DrzenyZamek> ziskej(const std::filesystem::path& cesta, sChybaSouboru& chyba);
    /// Whether `cesta` is held: zadny (no such file), opusteny (its holder is gone) or drzeny.
    static StavZamku zjisti(const std::filesystem::path& cesta);
    /// Releases the lock and removes its file.
    void uvolni();
    ~DrzenyZamek();
    DrzenyZamek(DrzenyZamek&&) noexcept = default;
    DrzenyZamek& operator=(DrzenyZamek&&) noexcept = default;
    DrzenyZamek(const DrzenyZamek&) = delete;
    DrzenyZamek& operator=(const DrzenyZamek&) = delete;

private:
    DrzenyZamek() = default;
    Soubor m_soubor;
};

/// The kinds of the user's folders the game keeps files in.
enum class DruhSlozky { data, cache, stav };

// Where the user's folders come from: the environment's variables as paths (empty when not
// set; on Windows read as wide characters) and the home folder of the user's account.
struct sProstredi {
    std::function<std::filesystem::path(const char* nazev)> promenna;
    std::function<std::filesystem::path()> domovUctu;

    /// This process's own environment.
    static sProstredi procesni();
};

/// The game's folder of the kind `druh`, by one rule for every kind: an absolute
/// XDG_DATA_HOME, XDG_CACHE_HOME or XDG_STATE_HOME, else the home folder (HOME, else the
/// user's account) with .local/share, .cache or .local/state; on Windows every kind is
/// %LOCALAPPDATA% (else %USERPROFILE%\AppData\Local). Then "tarvino". False with the reason
/// when no folder is known.
bool najdiSlozkuHry(DruhSlozky druh, const sProstredi& prostredi, std::filesystem::path& slozka,
                    std::string& chyba);
/// The same in this process's environment.
bool najdiSlozkuHry(DruhSlozky druh, std::filesystem::path& slozka, std::string& chyba);
