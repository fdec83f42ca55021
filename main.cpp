#include "GUI.h"
#include "GameEngine.h"
#include "KonecVstupu.h"
#include "cli/Volby.h"
#include "historie/SouborHistorie.h"
#include "historie/StatistikyHistorie.h"
#include "historie/ZaznamHry.h"
#include "model/Radce.h"
#include "terminal/Deskriptory.h"
#include "terminal/StavVystupu.h"
#include "terminal/Terminal.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

const char* const kProgram = "tarvino";

// The options of the game; each later option is one more row.
const std::vector<sVolbaPrikazu> kVolby = {
    {"--napoveda", nullptr, nullptr, "napoveda ve vasem tahu: nejlepsi hra kola a co by hral pocitac"},
    {"--bez-historie", nullptr, nullptr, "dohranou hru nezapise do historie her"},
    {"--statistiky", nullptr, nullptr, "vypise statistiky z historie her; hru nespusti"},
};

const char* const kUvod = "pouziti: tarvino [--napoveda] [--bez-historie]\n"
                          "        tarvino --statistiky\n"
                          "Kostkova hra Tarvino: clovek proti pocitaci, se sesti kostkami do 10000 bodu.\n"
                          "Hraje se cislicemi a klavesou ENTER; okno ma mit aspon 104 sloupcu.\n"
                          "Kazda dohrana hra se zapise do historie her, kterou shrnuje --statistiky.";

// The computer's strategy as the record names it.
const char* const kSouper = "pocitac";

// Appends the finished game to the player's record; a failure is one line on standard error
// and changes nothing else.
void zapisDoHistorie(const sZaznamHry& zaznam)
{
    std::filesystem::path slozka;
    std::string chyba;
    if (!SouborHistorie::najdiSlozku(slozka, chyba)) {
        std::cerr << "Hru nelze zapsat do historie: " << chyba << std::endl;
        return;
    }
    if (!SouborHistorie(slozka).zapis(zaznam, chyba)) {
        std::cerr << chyba << std::endl;
    }
}

// tarvino --statistiky: reads the record and touches neither the terminal nor the record.
int vypisStatistikyHistorie()
{
    std::filesystem::path slozka;
    std::string chyba;
    if (!SouborHistorie::najdiSlozku(slozka, chyba)) {
        std::cerr << "Historii her nelze najit: " << chyba << std::endl;
        return 4;
    }
    const int status = spustStatistiky(slozka, std::cout, std::cerr);
    errno = 0;
    std::cout.flush();
    if (!std::cout.good()) {
        const int kod = errno;
        std::cerr << "Zapis na standardni vystup selhal: "
                  << (kod != 0 ? std::strerror(kod) : "neznama chyba") << std::endl;
        return 3;
    }
    return status;
}

} // namespace

int main(int argc, char* argv[])
{
    // Before anything opens a file: a closed standard stream must not hand its number on.
    if (!zajistiStandardniDeskriptory()) {
        return 1;
    }
    // The command line before the terminal: --help, --version and a bad option touch nothing.
    const Volby volby(kVolby, Volby::vratArgumenty(argc, argv));
    int status = 0;
    if (vyridBezneVolby(volby, kProgram, kUvod, std::cout, std::cerr, status)) {
        return status;
    }
    if (volby.ma("--statistiky")) {
        return vypisStatistikyHistorie();
    }
    // The platform's terminal first: its restore on exit and on signals stands before any
    // screen changes the terminal.
    const std::unique_ptr<Terminal> terminal = Terminal::vytvorVychozi();
    Terminal::nastav(terminal.get());
    std::optional<sZaznamHry> zaznam;
    status = spustChranene([&volby, &zaznam] {
        GUI::zkontrolujSirkuOkna();
        std::unique_ptr<Radce> radce;
        if (volby.ma("--napoveda")) {
            radce = std::make_unique<Radce>();
        }
        auto hra = std::make_unique<GameEngine>();
        hra->nastavRadce(radce.get());
        hra->play(true);
        // Only a game that reached its end on the player's screen goes into the record.
        zkontrolujVystup();
        zaznam = vratZaznamHry(*hra, kSouper, radce != nullptr, std::time(nullptr));
    });
    Terminal::nastav(nullptr);
    if (zaznam && !volby.ma("--bez-historie")) {
        zapisDoHistorie(*zaznam);
    }
    return status;
}
