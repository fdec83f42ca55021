#include "VypisSily.h"
#include "cli/Volby.h"
#include "model/SamoHra.h"
#include "model/SilaHracu.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <cstdio>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

const char* const kProgram = "tarvino-sila";

constexpr std::uint64_t kNejviceKol = 1000000000;
constexpr std::uint64_t kNejviceVlaken = 1024;
// The progress bar: its marks, and its whole line ("hra pocitace [", the marks, "] 100 % ").
constexpr std::size_t kZnakuPrubehu = 40;
constexpr std::size_t kSirkaPrubehu = kZnakuPrubehu + 22;

const std::vector<sVolbaPrikazu> kVolby = {
    {"--tsv", nullptr, nullptr, "cisla po jednom na radek, oddelena tabulatorem, misto zpravy"},
    {"--csv", nullptr, "SOUBOR", "zapise presna cisla i cela rozdeleni a zavod do SOUBORU (CSV)"},
    {"--kola", nullptr, "N", "navic odehraje N kol pocitace pres herni engine (2 az 1000000000)"},
    {"--vlakna", nullptr, "K", "s --kola: pocet vlaken (1 az 1024, vychozi: vsechna jadra)"},
    {"--seed", nullptr, "S", "s --kola: seminko nahody (0 az 18446744073709551615), jinak nahodne"},
};

const char* const kUvod =
    "pouziti: tarvino-sila [--tsv] [--csv SOUBOR] [--kola N [--vlakna K] [--seed S]]\n"
    "Presna sila hracu: pocitace, nejlepsi hry jednoho kola (optimum) a naivniho hrace.\n"
    "Pro kazdeho prumer bodu za kolo, podil kol bez bodu a rozdeleni bodu za kolo,\n"
    "pak pro kazdou dvojici sance prvniho na tahu v zavode do 10000 bodu.\n"
    "Vse je spocitano presne z pravidel hry, bez simulace.\n"
    "\n"
    "S --kola N za zpravou (i za --tsv) nasleduje hra pocitace: N kol odehranych pres\n"
    "herni engine na K vlaknech, namereny prumer bodu za kolo a podil kol bez bodu\n"
    "s 95% intervaly vedle presnych cisel. Se stejnymi N, K a S vyjde vzdy totez;\n"
    "bez --seed se seminko vylosuje a vypise. Do CSV jdou jen presna cisla.";

// The self-play run the command line asks for, or a one-line reason why it cannot be.
struct sPrikazKol {
    std::optional<sNastaveniSamoHry> nastaveni;
    std::string chyba;
};

// The value of `volba` as a whole decimal number from `od` to `po`, or the reason in `chyba`.
bool prectiCislo(const Volby& volby, const char* volba, std::uint64_t od, std::uint64_t po,
                 std::uint64_t& cislo, std::string& chyba)
{
    const std::string text = volby.vratHodnotu(volba);
    const char* konec = text.data() + text.size();
    const auto [kde, vysledek] = std::from_chars(text.data(), konec, cislo);
    if (vysledek != std::errc() || kde != konec || cislo < od || cislo > po) {
        chyba = std::string("volba ") + volba + " chce cele cislo od " + std::to_string(od) + " do " +
                std::to_string(po) + ", ne \"" + vratTisknutelne(text) + "\"";
        return false;
    }
    return true;
}

unsigned vratVychoziVlakna()
{
    const unsigned jader = std::thread::hardware_concurrency();
    return jader == 0 ? 1U : static_cast<unsigned>(std::min<std::uint64_t>(jader, kNejviceVlaken));
}

std::uint64_t vylosujSeminko()
{
    std::random_device zdroj;
    return (static_cast<std::uint64_t>(zdroj()) << 32U) ^ static_cast<std::uint64_t>(zdroj());
}

sPrikazKol prectiKola(const Volby& volby)
{
    sPrikazKol prikaz;
    if (!volby.ma("--kola")) {
        for (const char* volba : {"--vlakna", "--seed"}) {
            if (volby.ma(volba)) {
                prikaz.chyba = std::string("volba ") + volba + " plati jen s --kola";
            }
        }
        return prikaz;
    }
    sNastaveniSamoHry nastaveni{0, vratVychoziVlakna(), 0};
    std::uint64_t vlaken = nastaveni.vlaken;
    if (!prectiCislo(volby, "--kola", 2, kNejviceKol, nastaveni.kol, prikaz.chyba) ||
        (volby.ma("--vlakna") && !prectiCislo(volby, "--vlakna", 1, kNejviceVlaken, vlaken, prikaz.chyba)) ||
        (volby.ma("--seed") &&
         !prectiCislo(volby, "--seed", 0, UINT64_MAX, nastaveni.seminko, prikaz.chyba))) {
        return prikaz;
    }
    nastaveni.vlaken = static_cast<unsigned>(vlaken);
    if (!volby.ma("--seed")) {
        nastaveni.seminko = vylosujSeminko();
    }
    prikaz.nastaveni = nastaveni;
    return prikaz;
}

bool chybyNaTerminalu()
{
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return ::isatty(STDERR_FILENO) == 1;
#endif
}

// The progress of self-play as a bar on one line of standard error, drawn over itself.
void vypisPrubeh(std::uint64_t hotovo, std::uint64_t celkem)
{
    const double podil = celkem == 0 ? 1.0 : static_cast<double>(hotovo) / static_cast<double>(celkem);
    const auto procent = static_cast<int>(podil * 100.0);
    const auto plnych =
        std::min(kZnakuPrubehu, static_cast<std::size_t>(podil * static_cast<double>(kZnakuPrubehu)));
    std::cerr << "\rhra pocitace [" << std::string(plnych, '#') << std::string(kZnakuPrubehu - plnych, '.')
              << "] " << procent << " % " << std::flush;
}

void smazPrubeh()
{
    std::cerr << '\r' << std::string(kSirkaPrubehu, ' ') << '\r' << std::flush;
}

void vypisChybuSouboru(const std::string& soubor, const std::string& duvod)
{
    std::cerr << kProgram << ": nelze zapsat soubor \"" << vratTisknutelne(soubor) << "\": " << duvod
              << std::endl;
}

void hrajKola(const sSilaHracu& sila, const sNastaveniSamoHry& nastaveni, bool tsv)
{
    const bool prubeh = chybyNaTerminalu();
    const sVysledekSamoHry vysledek = spustSamoHru(nastaveni, [&](std::uint64_t hotovo) {
        if (prubeh) {
            vypisPrubeh(hotovo, nastaveni.kol);
        }
    });
    if (prubeh) {
        smazPrubeh();
    }
    if (tsv) {
        vypisTsvKol(std::cout, nastaveni, vysledek);
    } else {
        vypisZpravuKol(std::cout, sila, nastaveni, vysledek);
    }
}

int spust(const Volby& volby, const std::optional<sNastaveniSamoHry>& kola)
{
    SouborVystupu csv;
    const std::string soubor = volby.vratHodnotu("--csv");
    std::string duvod;
    if (volby.ma("--csv") && !csv.otevri(soubor, duvod)) {
        vypisChybuSouboru(soubor, duvod);
        return 1;
    }
    const sSilaHracu sila = vypocitejSilu();
    if (volby.ma("--csv")) {
        std::ostringstream obsah;
        vypisCsv(obsah, sila);
        if (!csv.zapisAZavri(obsah.str(), duvod)) {
            vypisChybuSouboru(soubor, duvod);
            return 1;
        }
    }
    if (volby.ma("--tsv")) {
        vypisTsv(std::cout, sila);
    } else {
        vypisZpravu(std::cout, sila);
    }
    if (kola) {
        hrajKola(sila, *kola, volby.ma("--tsv"));
    }
    if (!std::cout) {
        std::cerr << kProgram << ": nelze psat na standardni vystup" << std::endl;
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    try {
        const Volby volby(kVolby, Volby::vratArgumenty(argc, argv));
        int status = 0;
        if (vyridBezneVolby(volby, kProgram, kUvod, std::cout, std::cerr, status)) {
            return status;
        }
        const sPrikazKol kola = prectiKola(volby);
        if (!kola.chyba.empty()) {
            std::cerr << kProgram << ": " << kola.chyba << " (napoveda: " << kProgram << " --help)"
                      << std::endl;
            return 2;
        }
        return spust(volby, kola.nastaveni);
    } catch (const std::exception&) {
        std::cerr << kProgram << ": vypocet selhal, neni dost pameti nebo jina chyba" << std::endl;
        return 1;
    }
}
