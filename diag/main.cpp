#include "PouzeTestovani.h"
#include "cli/Volby.h"
#include "hra/GUI.h"
#include "hra/KonecVstupu.h"
#include "platforma/Deskriptory.h"
#include "pravidla/ZdrojHry.h"
#include "terminal/Terminal.h"
#include "terminal/VystupProgramu.h"

#include <charconv>
#include <cstddef>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

// One scenario the runner can start; `spust` gets the count when `sPoctem` is set, else 0.
// `obrazovky`: it shows the game's screens in the layout that fits, so the window width is checked
// first, as the game does.
struct sScenar {
    const char* nazev;
    bool sPoctem;
    bool obrazovky;
    const char* popis;
    void (*spust)(PouzeTestovani&, int);
};

const sScenar g_scenare[] = {
    {"testTridaKostka", false, false, "KostkaVect: ctyri hody, dotazy a vypis do sloupce",
     [](PouzeTestovani& t, int) { t.testTridaKostka(); }},
    {"testTridaKostkaFile", true, false, "KostkaFile: N hodu do kostkaFile.csv",
     [](PouzeTestovani& t, int n) { t.testTridaKostkaFile(n); }},
    {"testHoduProvsecky", false, false, "KostkaFile: 5000 hodu do kostkaFile.csv a tabulka cetnosti",
     [](PouzeTestovani& t, int) { t.testHoduProvsecky(); }},
    {"testSestVektorkostek", false, false, "sest KostkaVect: 15 hodu, cetnosti a vypis do radku",
     [](PouzeTestovani& t, int) { t.testSestVektorkostek(); }},
    {"testSestFilekostek", false, false,
     "sest KostkaFile: 100 hodu do kostkaFile1.csv az kostkaFile6.csv, pak dotaz na smazani",
     [](PouzeTestovani& t, int) { t.testSestFilekostek(); }},
    {"testKostkaFull", false, false, "Kostka_full: deset hodu ve trech kolech, vypis kola 3",
     [](PouzeTestovani& t, int) { t.testKostkaFull(); }},
    {"velkyTest1", false, false, "Player: pevna rada hodu a odlozeni, historie a pole posledniho hodu",
     [](PouzeTestovani& t, int) { t.velkyTest1(); }},
    {"velkyTest2", true, false, "Player a hra: N-1 hodu, kazdy s polem hodu a statistikou",
     [](PouzeTestovani& t, int n) { t.velkyTest2(n); }},
    {"testRozhodnutiStat", true, false, "Player a hra: N-1 hodu, kazdy s polem hodu a rozhodnutim pocitace",
     [](PouzeTestovani& t, int n) { t.testRozhodnutiStat(n); }},
    {"testAutoHazeniAI", false, true, "jedna hra, ve ktere hraje jen pocitac, s poctem kol",
     [](PouzeTestovani& t, int) { t.testAutoHazeniAI(); }},
    {"testHazeniHrac", false, true, "jedno kolo hrace", [](PouzeTestovani& t, int) { t.testHazeniHrac(); }},
    {"celaHra", false, true, "cela hra s uvitanim, jako ze hry samotne",
     [](PouzeTestovani& t, int) { t.celaHra(); }},
};

const char* const kProgram = "tarvino-diag";
const char* const g_pouziti = "pouziti: tarvino-diag SCENAR [N], seznam scenaru: tarvino-diag --help";

// What the command line asks for; parsing does no I/O. --help and --version are answered by
// the option table.
struct sPrikaz {
    enum class Akce { napoveda, dotaz, spust, chyba };
    Akce akce = Akce::chyba;
    const sScenar* scenar = nullptr;
    int pocet = 0;
    std::string chyba;
};

const sScenar* najdiScenar(const std::string& nazev)
{
    for (const sScenar& scenar : g_scenare) {
        if (nazev == scenar.nazev) {
            return &scenar;
        }
    }
    return nullptr;
}

// The whole text must be one decimal integer in int range: an optional minus, digits, nothing else.
std::optional<int> prevedPocet(const std::string& text)
{
    const char* zacatek = text.data();
    const char* konec = text.data() + text.size();
    int hodnota = 0;
    auto [kde, chyba] = std::from_chars(zacatek, konec, hodnota);
    if (text.empty() || chyba != std::errc() || kde != konec) {
        return std::nullopt;
    }
    return hodnota;
}

sPrikaz chybnyPrikaz(const std::string& popis)
{
    sPrikaz prikaz;
    prikaz.chyba = popis;
    return prikaz;
}

sPrikaz rozeberArgumenty(const Volby& volby)
{
    sPrikaz prikaz;
    const Volby::Vysledek vysledek = volby.vratVysledek();
    if (vysledek == Volby::Vysledek::chyba) {
        return chybnyPrikaz(volby.vratChybu());
    }
    const std::vector<std::string>& argumenty = volby.vratPozicni();
    if (vysledek != Volby::Vysledek::spust) {
        if (!argumenty.empty()) {
            return chybnyPrikaz(vysledek == Volby::Vysledek::napoveda ? "--help nebere dalsi argumenty"
                                                                      : "--version nebere dalsi argumenty");
        }
        prikaz.akce = sPrikaz::Akce::dotaz;
        return prikaz;
    }
    if (argumenty.empty()) {
        prikaz.akce = sPrikaz::Akce::napoveda;
        return prikaz;
    }
    const sScenar* scenar = najdiScenar(argumenty[0]);
    if (scenar == nullptr) {
        return chybnyPrikaz("neznamy scenar \"" + vratTisknutelne(argumenty[0]) + "\"");
    }
    if (scenar->sPoctem && argumenty.size() < 2) {
        return chybnyPrikaz("scenar " + argumenty[0] + " potrebuje pocet N");
    }
    if (!scenar->sPoctem && argumenty.size() > 1) {
        return chybnyPrikaz("scenar " + argumenty[0] + " nebere zadny pocet");
    }
    if (scenar->sPoctem) {
        const std::optional<int> pocet = prevedPocet(argumenty[1]);
        if (!pocet) {
            return chybnyPrikaz("pocet \"" + vratTisknutelne(argumenty[1]) +
                                "\" neni cele cislo v rozsahu int");
        }
        prikaz.pocet = *pocet;
    }
    prikaz.akce = sPrikaz::Akce::spust;
    prikaz.scenar = scenar;
    return prikaz;
}

// The usage and the list of scenarios; the option table adds its options below.
std::string vratUvod()
{
    std::string uvod = "pouziti: tarvino-diag SCENAR [N]\n"
                       "Spusti jeden diagnosticky scenar. N je cele cislo v rozsahu int, i 0 nebo zaporne:\n"
                       "testTridaKostkaFile pak nehodi vubec, velkyTest2 a testRozhodnutiStat hodi jednou.\n"
                       "\n"
                       "Scenare:";
    for (const sScenar& scenar : g_scenare) {
        std::string nazev = scenar.nazev;
        if (scenar.sPoctem) {
            nazev += " N";
        }
        nazev.resize(nazev.size() < 24 ? 24 : nazev.size() + 1, ' ');
        uvod += "\n  " + nazev + scenar.popis;
    }
    return uvod;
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
    // At most the scenario and its count; more is named as a stray argument.
    const Volby volby({}, Volby::vratArgumenty(argc, argv), 2);
    const sPrikaz prikaz = rozeberArgumenty(volby);
    switch (prikaz.akce) {
    case sPrikaz::Akce::chyba:
        std::cerr << kProgram << ": " << prikaz.chyba << "; " << g_pouziti << std::endl;
        return 2;
    case sPrikaz::Akce::dotaz:
        return vyridBezneVolby(volby, kProgram, vratUvod(), std::cout, std::cerr).value_or(0);
    case sPrikaz::Akce::napoveda:
        volby.vypisNapovedu(std::cout, vratUvod());
        return 0;
    case sPrikaz::Akce::spust:
        break;
    }
    // The seed of the dice, once, as in the game.
    const sSeminkoProgramu seminko = vratSeminkoProgramu(volby);
    if (!seminko.seminko) {
        std::cerr << kProgram << ": " << seminko.chyba << std::endl;
        return seminko.status;
    }
    ZdrojHry::zacniProcesni(*seminko.seminko, false);
    // The platform's terminal first, as in the game.
    Terminal::pripravKonzoli();
    const std::unique_ptr<Terminal> terminal = Terminal::vytvorVychozi();
    Terminal::nastav(terminal.get());
    const int status = spustChranene([&prikaz] {
        if (prikaz.scenar->obrazovky) {
            GUI::zkontrolujSirkuOkna(Rozlozeni::automaticke);
        }
        PouzeTestovani testy;
        prikaz.scenar->spust(testy, prikaz.pocet);
    });
    Terminal::nastav(nullptr);
    return status;
}
