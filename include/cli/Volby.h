#pragma once

#include "platforma/SouboryPlatformy.h"
#include "pravidla/PravidlaHry.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One option of a command line, as a row of the program's option table.
struct sVolbaPrikazu {
    /// The long form, "--csv".
    const char* dlouha;
    /// The short form, "-h", or nullptr.
    const char* kratka;
    /// The name of its value in the usage ("SOUBOR"), or nullptr for an option without one.
    const char* hodnota;
    /// One line of the usage.
    const char* popis;
};

/// The option that gives a seed, and the largest seed it takes.
constexpr const char* kVolbaSeminka = "--seed";
constexpr std::uint64_t kNejvetsiSeminko = UINT64_MAX;

// The value of an option read as a number: the number, or the one-line reason why it is none.
struct sCisloVolby {
    std::optional<std::uint64_t> cislo;
    std::string chyba;
};

// A command line read against an option table; reading it does no I/O. --help, -h and
// --version are always known. A value follows its option as the next argument or after '='.
// Every argument after "--" is positional, and so is a negative number such as "-5".
class Volby {
public:
    enum class Vysledek { spust, napoveda, verze, chyba };

    /// Reads `argumenty` (without the program's name), taking at most `pozicnich` positional arguments.
    Volby(const std::vector<sVolbaPrikazu>& tabulka, const std::vector<std::string>& argumenty,
          std::size_t pozicnich = 0);

    /// What the program is asked to do; an error wins over --help, and --help over --version.
    Vysledek vratVysledek() const;
    /// True when the option `dlouha` was given.
    bool ma(const std::string& dlouha) const;
    /// The value of the option `dlouha` given last; empty when it was not given.
    std::string vratHodnotu(const std::string& dlouha) const;
    /// The value of `dlouha` as a whole decimal number from `od` to `po`, or the reason it is not
    /// one: "volba --seed chce cele cislo od 0 do 18446744073709551615, ne \"x\"".
    sCisloVolby vratCislo(const std::string& dlouha, std::uint64_t od, std::uint64_t po) const;
    /// The positional arguments in their order.
    const std::vector<std::string>& vratPozicni() const;
    /// The error as one line without the program's name, control characters shown as '?'.
    const std::string& vratChybu() const;
    /// Prints `uvod` and then one line per option of the table.
    void vypisNapovedu(std::ostream& vystup, const std::string& uvod) const;

    /// The arguments of `main` after the program's name.
    static std::vector<std::string> vratArgumenty(int argc, char* argv[]);

private:
    const sVolbaPrikazu* najdi(const std::string& text) const;
    void prectiVolbu(const std::vector<std::string>& argumenty, std::size_t& i);
    void nastavChybu(const std::string& chyba);

    std::vector<sVolbaPrikazu> m_tabulka;
    std::vector<std::pair<std::string, std::string>> m_zadane;
    std::vector<std::string> m_pozicni;
    std::string m_chyba;
};

// The seed of a program's dice: the one of --seed, or else one drawn from the system's entropy;
// when there is none, the one-line reason and the status the program ends with.
struct sSeminkoProgramu {
    std::optional<std::uint64_t> seminko;
    /// The seed came from --seed.
    bool zadane = false;
    std::string chyba;
    /// 2 for a bad --seed, 1 when the system has no entropy to give.
    int status = 0;
};

/// The seed of `volby`: --seed read as a number from 0 to kNejvetsiSeminko, or 64 bits of the
/// system's entropy when it was not given.
sSeminkoProgramu vratSeminkoProgramu(const Volby& volby);

/// The programs' version, as --version gives it.
const char* vratVerziProgramu();

/// Answers --help, --version and a bad command line as every executable does: the status the
/// program is to end with at once (0 after the usage or the version, 2 after an error), or nothing
/// when it is to run.
std::optional<int> vyridBezneVolby(const Volby& volby, const char* program, const std::string& uvod,
                                   std::ostream& vystup, std::ostream& chyby);

/// The options of the house rules, rows of a program's option table: --cil, --minimum, --vstup,
/// --postupka, --tri-pary, --plne, --posledni-kolo and, with `sZacatkem`, --zacina.
std::vector<sVolbaPrikazu> vratVolbyPravidel(bool sZacatkem = true);

// The rules a command line asks for, or the one-line reason why they cannot be played.
struct sPravidlaVoleb {
    std::optional<PravidlaHry> pravidla;
    std::string chyba;
};

/// The rules of `volby`: the game's own but for the options of vratVolbyPravidel given, each
/// checked (a multiple of 50 in its range, a known word) and then together (a --minimum at most
/// the end score, the entry at least the minimum; without --vstup the entry is the minimum).
sPravidlaVoleb prectiPravidla(const Volby& volby);
