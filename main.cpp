#include "GUI.h"
#include "GameEngine.h"
#include "KonecVstupu.h"
#include "cli/Prubeh.h"
#include "cli/Volby.h"
#include "model/MezipametMistra.h"
#include "model/Radce.h"
#include "model/StrategieHrace.h"
#include "terminal/Deskriptory.h"
#include "terminal/Terminal.h"

#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

const char* const kProgram = "tarvino";

// The options of the game; each later option is one more row.
const std::vector<sVolbaPrikazu> kVolby = {
    {"--napoveda", nullptr, nullptr, "ve vasem tahu radi: nejlepsi hra, tah pocitace, sance na vyhru"},
    {"--souper", nullptr, "X", "souper: pocitac (vychozi) nebo mistr, ktery hraje nejlepe o vyhru"},
};

const char* const kUvod = "pouziti: tarvino [--napoveda] [--souper pocitac|mistr]\n"
                          "Kostkova hra Tarvino: clovek proti pocitaci, se sesti kostkami do 10000 bodu.\n"
                          "Hraje se cislicemi a klavesou ENTER; okno ma mit aspon 104 sloupcu.\n"
                          "Mistr a napoveda potrebuji reseni hry: spocita se pri prvnim pouziti (par\n"
                          "sekund) a ulozi do mezipameti uzivatele, kazdy dalsi start ho jen precte.";

// The opponent the command line asks for: the computer's own strategy unless --souper mistr.
bool prectiSoupere(const Volby& volby, bool& mistr)
{
    const std::string souper = volby.vratHodnotu("--souper");
    mistr = souper == "mistr";
    if (volby.ma("--souper") && !mistr && souper != "pocitac") {
        std::cerr << kProgram << ": volba --souper chce pocitac nebo mistr, ne \"" << vratTisknutelne(souper)
                  << "\" (napoveda: " << kProgram << " --help)" << std::endl;
        return false;
    }
    return true;
}

// The game's solution, kept from an earlier run or computed now with a progress bar; nothing
// when it cannot be had, which is told in one line.
std::optional<sReseniMistra> nactiReseni()
{
    try {
        Prubeh prubeh("reseni hry pro mistra");
        std::vector<std::string> varovani;
        const MezipametMistra mezipamet(MezipametMistra::vratVychoziSlozku());
        sReseniMistra reseni = mezipamet.vrat(
            kKonecneSkore, [&prubeh](double podil) { prubeh.ukaz(podil); }, varovani);
        prubeh.smaz();
        for (const std::string& radek : varovani) {
            std::cerr << kProgram << ": " << vratTisknutelne(radek) << std::endl;
        }
        return reseni;
    } catch (const std::exception&) {
        std::cerr << kProgram
                  << ": reseni hry se nepodarilo spocitat (neni dost pameti nebo nejdou spustit vlakna)"
                  << std::endl;
        return std::nullopt;
    }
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
    bool mistr = false;
    if (!prectiSoupere(volby, mistr)) {
        return 2;
    }
    // Before the terminal: the solution's progress bar is a line of its own on standard error.
    std::optional<sReseniMistra> reseni;
    if (mistr || volby.ma("--napoveda")) {
        reseni = nactiReseni();
        if (!reseni) {
            return 1;
        }
    }
    // The platform's terminal first: its restore on exit and on signals stands before any
    // screen changes the terminal.
    const std::unique_ptr<Terminal> terminal = Terminal::vytvorVychozi();
    Terminal::nastav(terminal.get());
    status = spustChranene([&volby, &reseni, mistr] {
        GUI::zkontrolujSirkuOkna();
        std::unique_ptr<Radce> radce;
        if (volby.ma("--napoveda")) {
            radce = std::make_unique<Radce>();
            radce->nastavMistra(&reseni->mistr);
        }
        std::unique_ptr<StrategieMistra> souper;
        if (mistr) {
            souper = std::make_unique<StrategieMistra>(reseni->mistr);
        }
        auto hra = std::make_unique<GameEngine>();
        hra->nastavRadce(radce.get());
        hra->nastavSoupere(souper.get());
        hra->play(true);
    });
    Terminal::nastav(nullptr);
    return status;
}
