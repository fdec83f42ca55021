#pragma once

#include <cstddef>
#include <iosfwd>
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

/// `text` as it may appear in a one-line message: control characters become '?'.
std::string vratTisknutelne(const std::string& text);

/// Answers --help, --version and a bad command line as every executable does: true when the
/// program is to end at once with `status` (0 after the usage or the version, 2 after an error).
bool vyridBezneVolby(const Volby& volby, const char* program, const std::string& uvod, std::ostream& vystup,
                     std::ostream& chyby, int& status);
