#include "cli/Prubeh.h"
#include "cli/Volby.h"
#include "historie/SouborHistorie.h"
#include "historie/StatistikyHistorie.h"
#include "historie/ZaznamHry.h"
#include "hra/GUI.h"
#include "hra/GameEngine.h"
#include "hra/KonecVstupu.h"
#include "model/Radce.h"
#include "model/StrategieMistra.h"
#include "platforma/Deskriptory.h"
#include "pravidla/ZdrojHry.h"
#include "terminal/StavVystupu.h"
#include "terminal/Terminal.h"
#include "terminal/VystupProgramu.h"

#include <ctime>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

const char* const kProgram = "tarvino";

// The options of the game, by the names the table and the reading of the command line share
// (--seed is every program's, kVolbaSeminka); each later option is one more row.
const char* const kVolbaNapoveda = "--napoveda";
const char* const kVolbaSouper = "--souper";
const char* const kVolbaBezHistorie = "--bez-historie";
const char* const kVolbaStatistiky = "--statistiky";

const std::vector<sVolbaPrikazu> kVolby = {
    {kVolbaNapoveda, nullptr, nullptr, "ve vasem tahu radi: nejlepsi hra, tah pocitace, sance na vyhru"},
    {kVolbaSouper, nullptr, "X", "souper: pocitac (vychozi) nebo mistr, ktery hraje nejlepe o vyhru"},
    {kVolbaBezHistorie, nullptr, nullptr, "dohranou hru nezapise do historie her"},
    {kVolbaStatistiky, nullptr, nullptr, "vypise statistiky z historie her; hru nespusti"},
    {kVolbaSeminka, nullptr, "S", "hra se seminkem kostek S (0 az 18446744073709551615)"},
};

const char* const kUvod =
    "pouziti: tarvino [--napoveda] [--souper pocitac|mistr] [--bez-historie] [--seed S]\n"
    "        tarvino --statistiky\n"
    "Kostkova hra Tarvino: clovek proti pocitaci, se sesti kostkami do 10000 bodu.\n"
    "Hraje se cislicemi a klavesou ENTER; okno ma mit aspon 104 sloupcu.\n"
    "Kazda dohrana hra se zapise do historie her, kterou shrnuje --statistiky.\n"
    "Se stejnym --seed S a stejnymi klavesami se odehraje stejna hra.\n"
    "Mistr a napoveda potrebuji reseni hry: spocita se pri prvnim pouziti (par\n"
    "sekund) a ulozi do mezipameti uzivatele, kazdy dalsi start ho jen precte.";

// The opponent the command line asks for: true for mistr, false for the computer's own strategy
// (also without --souper); nothing after an opponent it does not know, which is told in one line.
std::optional<bool> prectiSoupere(const Volby& volby)
{
    const std::string souper = volby.vratHodnotu(kVolbaSouper);
    const bool mistr = souper == "mistr";
    if (volby.ma(kVolbaSouper) && !mistr && souper != "pocitac") {
        std::cerr << kProgram << ": volba " << kVolbaSouper << " chce pocitac nebo mistr, ne \""
                  << vratTisknutelne(souper) << "\" (napoveda: " << kProgram << " --help)" << std::endl;
        return std::nullopt;
    }
    return mistr;
}

// The game's seed, once: from --seed or from the system's entropy. The status to end with when
// there is none, which is told in one line.
std::optional<int> zacniKostky(const Volby& volby)
{
    const sSeminkoProgramu seminko = vratSeminkoProgramu(volby);
    if (!seminko.seminko) {
        std::cerr << kProgram << ": " << seminko.chyba
                  << (seminko.status == 2 ? std::string(" (napoveda: ") + kProgram + " --help)"
                                          : std::string())
                  << std::endl;
        return seminko.status;
    }
    ZdrojHry::zacniProcesni(*seminko.seminko, seminko.zadane);
    return std::nullopt;
}

// The game's solution, kept from an earlier run or computed now with a progress bar; nothing
// when it cannot be had, which is told in one line.
std::optional<sReseniMistra> nactiReseni()
{
    try {
        return vratReseniSPrubehem(kProgram, kKonecneSkore, "reseni hry pro mistra");
    } catch (const std::exception&) {
        std::cerr << kProgram
                  << ": reseni hry se nepodarilo spocitat (neni dost pameti nebo nejdou spustit vlakna)"
                  << std::endl;
        return std::nullopt;
    }
}

// Where the dice of the game that has just ended came from.
PuvodKostek vratPuvodKostek()
{
    ZdrojHry& kostky = ZdrojHry::procesni();
    if (kostky.vratPouzitychZadanych() > 0) {
        return PuvodKostek::zadane;
    }
    return kostky.jeSeminkoZadane() ? PuvodKostek::seminko : PuvodKostek::nahodne;
}

// One whole game with the opponent and the coach the command line asks for (`reseni` is there
// when either needs it). Only a game that reached its end on the player's screen goes into the
// record, and a failure to write it is told before the last pause, while the window is still open.
void hraj(const Volby& volby, const std::optional<sReseniMistra>& reseni, bool mistr)
{
    GUI::zkontrolujSirkuOkna();
    std::unique_ptr<Radce> radce;
    if (volby.ma(kVolbaNapoveda)) {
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
    const bool napoveda = radce != nullptr;
    const bool zapsat = !volby.ma(kVolbaBezHistorie);
    hra->nastavPredZaverem([&hra, mistr, napoveda, zapsat] {
        zkontrolujVystup();
        if (zapsat) {
            const sZaznamHry zaznam = vratZaznamHry(*hra, mistr ? "mistr" : "pocitac", napoveda,
                                                    vratPuvodKostek(), std::time(nullptr));
            SouborHistorie::zapisDoUzivatele(zaznam, std::cerr);
        }
    });
    hra->play(true);
}

} // namespace

int main(int argc, char* argv[])
{
    // Before anything opens a file: a closed standard stream must not hand its number on.
    if (!zajistiStandardniDeskriptory()) {
        return 1;
    }
    // Every line to a Windows console goes the way of the screens' output, from the first one on.
    pripravVystupyProgramu();
    // The command line before the terminal: --help, --version and a bad option touch nothing.
    const Volby volby(kVolby, Volby::vratArgumenty(argc, argv));
    if (const std::optional<int> status = vyridBezneVolby(volby, kProgram, kUvod, std::cout, std::cerr)) {
        return *status;
    }
    // Before the solve, which Ctrl+C may cut short as much as the game.
    Terminal::pripravKonzoli();
    // A bad opponent is a bad command line with the statistics too; they never need the solution.
    const std::optional<bool> mistr = prectiSoupere(volby);
    if (!mistr) {
        return 2;
    }
    if (volby.ma(kVolbaStatistiky)) {
        return spustStatistikyUzivatele();
    }
    if (const std::optional<int> status = zacniKostky(volby)) {
        return *status;
    }
    // Before the terminal: the solution's progress bar is a line of its own on standard error.
    std::optional<sReseniMistra> reseni;
    if (*mistr || volby.ma(kVolbaNapoveda)) {
        reseni = nactiReseni();
        if (!reseni) {
            return 1;
        }
    }
    // The platform's terminal first: its restore on exit and on signals stands before any
    // screen changes the terminal.
    const std::unique_ptr<Terminal> terminal = Terminal::vytvorVychozi();
    Terminal::nastav(terminal.get());
    const int status = spustChranene([&volby, &reseni, mistr = *mistr] { hraj(volby, reseni, mistr); });
    Terminal::nastav(nullptr);
    return status;
}
