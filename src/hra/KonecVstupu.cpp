#include "hra/KonecVstupu.h"

#include "platforma/SouborLogu.h"
#include "platforma/SouboryPlatformy.h"
#include "terminal/StavVystupu.h"
#include "terminal/Terminal.h"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <limits>

namespace {

// Standard input's last read failed on a signal, not at its end: stdio keeps the two apart.
bool cteniPreruseno()
{
    return std::ferror(stdin) != 0 && std::feof(stdin) == 0 && errno == EINTR;
}

// Runs one extraction from `vstup` and runs it again as long as a signal interrupts it, so that
// only the real end of input (or a reply of the wrong kind) fails. A value read just before the
// interruption stands, with the stream made readable again.
template <class Extrakce>
bool ctiBezPreruseni(std::istream& vstup, Extrakce extrakce)
{
    for (;;) {
        std::clearerr(stdin);
        errno = 0;
        const bool precteno = extrakce();
        if (!vstup.eof() || !cteniPreruseno()) {
            return precteno;
        }
        vstup.clear();
        std::clearerr(stdin);
        if (precteno) {
            return true;
        }
    }
}

} // namespace

KonecVstupu::KonecVstupu() : std::runtime_error("Vstup skoncil, hra konci.") {}

UkonceniHry::UkonceniHry() : std::runtime_error("Hra byla ukoncena.") {}

bool nactiZnak(std::istream& vstup, char& znak)
{
    zkontrolujVystup();
    return ctiBezPreruseni(vstup, [&] { return static_cast<bool>(vstup >> znak); });
}

bool nactiCislo(std::istream& vstup, int& cislo)
{
    zkontrolujVystup();
    if (ctiBezPreruseni(vstup, [&] { return static_cast<bool>(vstup >> cislo); })) {
        return true;
    }
    if (vstup.eof() || vstup.bad()) {
        return false;
    }
    vstup.clear();
    ctiBezPreruseni(vstup, [&] {
        vstup.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        return !vstup.eof();
    });
    cislo = 0;
    return true;
}

int spustChranene(const std::function<void()>& beh)
{
    Terminal& terminal = Terminal::aktualni();
    try {
        beh();
        zkontrolujVystup();
        return SouborLogu::nastalaChyba() ? 4 : 0;
    } catch (const VystupSelhal& e) {
        terminal.obnov();
        // A reader that went away is no error to tell, as when SIGPIPE ends the program.
        if (e.vratChybu() != EPIPE) {
            std::cerr << "Zapis na standardni vystup selhal: "
                      << vratDuvod(vratChybuCisla(OperaceSouboru::zapis, {}, e.vratChybu())) << std::endl;
        }
        return 3;
    } catch (const UkonceniHry& e) {
        terminal.obnov();
        std::cout << '\n' << e.what() << std::endl;
        return 0;
    } catch (const KonecVstupu& e) {
        terminal.obnov();
        std::cerr << e.what() << std::endl;
    } catch (...) {
        terminal.obnov();
        std::cerr << "Nastala neocekavana chyba, hra konci." << std::endl;
    }
    return 1;
}
