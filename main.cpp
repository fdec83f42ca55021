#include "GUI.h"
#include "GameEngine.h"
#include "KonecVstupu.h"
#include "cli/Volby.h"
#include "model/Radce.h"
#include "terminal/Deskriptory.h"
#include "terminal/Terminal.h"

#include <iostream>
#include <memory>
#include <vector>

namespace {

const char* const kProgram = "tarvino";

// The options of the game; each later option is one more row.
const std::vector<sVolbaPrikazu> kVolby = {
    {"--napoveda", nullptr, nullptr, "napoveda ve vasem tahu: nejlepsi hra kola a co by hral pocitac"},
};

const char* const kUvod = "pouziti: tarvino [--napoveda]\n"
                          "Kostkova hra Tarvino: clovek proti pocitaci, se sesti kostkami do 10000 bodu.\n"
                          "Hraje se cislicemi a klavesou ENTER; okno ma mit aspon 104 sloupcu.";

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
    // The platform's terminal first: its restore on exit and on signals stands before any
    // screen changes the terminal.
    const std::unique_ptr<Terminal> terminal = Terminal::vytvorVychozi();
    Terminal::nastav(terminal.get());
    status = spustChranene([&volby] {
        GUI::zkontrolujSirkuOkna();
        std::unique_ptr<Radce> radce;
        if (volby.ma("--napoveda")) {
            radce = std::make_unique<Radce>();
        }
        auto hra = std::make_unique<GameEngine>();
        hra->nastavRadce(radce.get());
        hra->play(true);
    });
    Terminal::nastav(nullptr);
    return status;
}
