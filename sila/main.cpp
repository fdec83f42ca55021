#include "VypisSily.h"
#include "cli/Volby.h"
#include "model/SilaHracu.h"

#include <exception>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kProgram = "tarvino-sila";

const std::vector<sVolbaPrikazu> kVolby = {
    {"--tsv", nullptr, nullptr, "cisla po jednom na radek, oddelena tabulatorem, misto zpravy"},
    {"--csv", nullptr, "SOUBOR", "zapise cisla i cela rozdeleni a zavod do SOUBORU (CSV)"},
};

const char* const kUvod =
    "pouziti: tarvino-sila [--tsv] [--csv SOUBOR]\n"
    "Presna sila hracu: pocitace, nejlepsi hry jednoho kola (optimum) a naivniho hrace.\n"
    "Pro kazdeho prumer bodu za kolo, podil kol bez bodu a rozdeleni bodu za kolo,\n"
    "pak pro kazdou dvojici sance prvniho na tahu v zavode do 10000 bodu.\n"
    "Vse je spocitano presne z pravidel hry, bez simulace.";

void vypisChybuSouboru(const std::string& soubor, const std::string& duvod)
{
    std::cerr << kProgram << ": nelze zapsat soubor \"" << vratTisknutelne(soubor) << "\": " << duvod
              << std::endl;
}

int spust(const Volby& volby)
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
        return spust(volby);
    } catch (const std::exception&) {
        std::cerr << kProgram << ": vypocet selhal, neni dost pameti nebo jina chyba" << std::endl;
        return 1;
    }
}
