#include "cli/Prubeh.h"
#include "cli/Volby.h"
#include "historie/DenikHry.h"
#include "historie/DukazDeniku.h"
#include "historie/RozborDeniku.h"
#include "historie/SouborHistorie.h"
#include "historie/StatistikyHistorie.h"
#include "historie/ZapisDeniku.h"
#include "historie/ZaznamHry.h"
#include "hra/GUI.h"
#include "hra/GameEngine.h"
#include "hra/KonecVstupu.h"
#include "hra/ObnovaHry.h"
#include "model/MezipametMistra.h"
#include "model/OptimumTahu.h"
#include "model/Radce.h"
#include "model/SilaHracu.h"
#include "model/StrategieMistra.h"
#include "model/StrategieModelu.h"
#include "model/VysledkyHodu.h"
#include "platforma/Deskriptory.h"
#include "platforma/SouboryPlatformy.h"
#include "platforma/Text.h"
#include "pravidla/NahodnyZdroj.h"
#include "pravidla/SeznamHracu.h"
#include "pravidla/ZdrojHry.h"
#include "terminal/StavVystupu.h"
#include "terminal/Terminal.h"
#include "terminal/VystupProgramu.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <exception>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const kProgram = "tarvino";

// The options of the game, by the names the table and the reading of the command line share
// (--seed is every program's, kVolbaSeminka); each later option is one more row.
const char* const kVolbaNapoveda = "--napoveda";
const char* const kVolbaSouper = "--souper";
const char* const kVolbaBezHistorie = "--bez-historie";
const char* const kVolbaStatistiky = "--statistiky";
const char* const kVolbaPokracuj = "--pokracuj";
const char* const kVolbaNova = "--nova";
const char* const kVolbaPrehraj = "--prehraj";
const char* const kVolbaTempo = "--tempo";
// The longest pace of a replay: a minute a pause.
constexpr std::uint64_t kNejdelsiTempo = 60000;
const char* const kVolbaRozbor = "--rozbor";
const char* const kVolbaTsv = "--tsv";
const char* const kVolbaSvg = "--svg";
const char* const kVolbaRozborPo = "--rozbor-po";
const char* const kVolbaRozlozeni = "--rozlozeni";

const char* const kVolbaPravidla = "--pravidla";
const char* const kVolbaHraci = "--hraci";
const char* const kVolbaZacina = "--zacina";

std::vector<sVolbaPrikazu> vratVolby()
{
    std::vector<sVolbaPrikazu> volby = {
        {kVolbaNapoveda, nullptr, nullptr, "ve vasem tahu radi: nejlepsi hra, tah pocitace, sance na vyhru"},
        {kVolbaSouper, nullptr, "X",
         "souper: pocitac (vychozi), naivni, optimum nebo mistr (nejlepe o vyhru)"},
        {kVolbaBezHistorie, nullptr, nullptr, "dohranou hru nezapise do historie her"},
        {kVolbaStatistiky, nullptr, nullptr, "vypise statistiky z historie her; hru nespusti"},
        {kVolbaSeminka, nullptr, "S", "hra se seminkem kostek S (0 az 18446744073709551615)"},
        {kVolbaPokracuj, nullptr, nullptr, "bez ptani pokracuje v posledni rozehrane hre, je-li jaka"},
        {kVolbaNova, nullptr, nullptr, "bez ptani zacne novou hru; rozehrane pockaji"},
        {kVolbaPrehraj, nullptr, nullptr, "overi kostky dohrane hry (posledni nebo SOUBOR) a prehraje ji"},
        {kVolbaTempo, nullptr, "MS", "prehravani ceka u kazde pauzy MS milisekund misto klavesy"},
        {kVolbaRozbor, nullptr, nullptr, "rozbor dohrane hry (posledni, nebo SOUBOR z hry/): stesti a chyby"},
        {kVolbaTsv, nullptr, nullptr, "s --rozbor: cisla rozboru po radcich oddelenych tabulatorem"},
        {kVolbaSvg, nullptr, "OBRAZEK", "s --rozbor: graf sance na vyhru zapise jako SVG do OBRAZEK"},
        {kVolbaRozborPo, nullptr, nullptr, "po titulcich dohrane hry vypise jeji rozbor"},
        {kVolbaPravidla, nullptr, nullptr, "vypise platna pravidla a presnou silu souperu; hru nespusti"},
        {kVolbaRozlozeni, nullptr, "R", "obrazovky: klasicke, kompaktni (80 x 24) nebo auto (vychozi)"},
        {kVolbaHraci, nullptr, "SEZNAM",
         "2 az 6 hracu u jedne klavesnice v poradi hry, oddelenych carkami: jmena lidi a pocitac,"
         " naivni, optimum, mistr (mistr pak hraje proti nejsilnejsimu souperi, ne presne optimum)"},
    };
    for (const sVolbaPrikazu& volba : vratVolbyPravidel()) {
        volby.push_back(volba);
    }
    return volby;
}

const char* const kUvod =
    "pouziti: tarvino [--napoveda] [--souper pocitac|naivni|optimum|mistr] [--bez-historie]\n"
    "                 [--seed S] [--pokracuj | --nova] [--rozbor-po] [pravidla]\n"
    "                 [--rozlozeni klasicke|kompaktni|auto]\n"
    "        tarvino --hraci Ana,Petr,pocitac [--napoveda] [--bez-historie] [--seed S] [pravidla]\n"
    "        tarvino --statistiky\n"
    "        tarvino --prehraj [--tempo MS] [SOUBOR]\n"
    "        tarvino --rozbor [SOUBOR] [--tsv] [--svg OBRAZEK]\n"
    "        tarvino --pravidla [pravidla]\n"
    "Kostkova hra Tarvino: clovek proti pocitaci, se sesti kostkami do 10000 bodu.\n"
    "Rozlozeni auto ukaze klasicke obrazovky, kdyz se do okna vejdou (104 x 30,\n"
    "s napovedou 104 x 40), jinak kompaktni pro 80 x 24; vybira znovu pri kazde\n"
    "zmene velikosti okna. Klasicke: cislice a ENTER, 0 ukonci vyber, 1/2 a ENTER.\n"
    "Kompaktni: cislice hned vybere nebo zrusi kombinaci, ENTER potvrdi, 1 nebo h\n"
    "hazi dal, 2 nebo b zapise body, ? ukaze pravidla a klavesy, q ukonci hru.\n"
    "Kazda dohrana hra se zapise do historie her, kterou shrnuje --statistiky.\n"
    "Rozbor hry oddeli stesti hodu od chyb rozhodnuti, presne podle reseni hry.\n"
    "Prubeh hry se prubezne zapisuje do deniku: prerusenou hru lze dohrat.\n"
    "Se stejnym --seed S a stejnymi klavesami se odehraje stejna hra.\n"
    "Mistr a napoveda potrebuji reseni hry: spocita se pri prvnim pouziti (par\n"
    "sekund) a ulozi do mezipameti uzivatele, kazdy dalsi start ho jen precte.\n"
    "S --hraci hraje 2 az 6 hracu na stridacku; se tremi a vice hraci hraje mistr\n"
    "reseni pro dva proti nejsilnejsimu souperi, takze to neni presne optimum.";

// The layout the command line asks for (auto without --rozlozeni); nothing after one it does not
// know, which is told in one line.
std::optional<Rozlozeni> prectiRozlozeniVoleb(const Volby& volby)
{
    if (!volby.ma(kVolbaRozlozeni)) {
        return Rozlozeni::automaticke;
    }
    const std::string text = volby.vratHodnotu(kVolbaRozlozeni);
    const std::optional<Rozlozeni> rozlozeni = prectiRozlozeni(text);
    if (!rozlozeni) {
        std::cerr << kProgram << ": volba " << kVolbaRozlozeni << " chce klasicke, kompaktni nebo auto, ne \""
                  << vratTisknutelne(text) << "\" (napoveda: " << kProgram << " --help)" << std::endl;
    }
    return rozlozeni;
}

// The opponents of --souper, in the order of the strength report's players.
enum class Souper { pocitac, optimum, naivni, mistr };
const char* const kSouperi[] = {"pocitac", "optimum", "naivni", "mistr"};

// One line on standard error for a bad command line.
void odmitni(const std::string& chyba)
{
    std::cerr << kProgram << ": " << chyba << " (napoveda: " << kProgram << " --help)" << std::endl;
}

// The opponent the command line asks for (the computer's own strategy without --souper);
// nothing after an opponent it does not know, which is told in one line.
std::optional<Souper> prectiSoupere(const Volby& volby)
{
    if (!volby.ma(kVolbaSouper)) {
        return Souper::pocitac;
    }
    const std::string souper = volby.vratHodnotu(kVolbaSouper);
    for (std::size_t i = 0; i < std::size(kSouperi); ++i) {
        if (souper == kSouperi[i]) {
            return static_cast<Souper>(i);
        }
    }
    odmitni(std::string("volba ") + kVolbaSouper + " chce pocitac, naivni, optimum nebo mistr, ne \"" +
            vratTisknutelne(souper) + "\"");
    return std::nullopt;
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
std::optional<sReseniMistra> nactiReseni(const PravidlaHry& pravidla = PravidlaHry{})
{
    try {
        return vratReseniSPrubehem(kProgram, pravidla, "reseni hry pro mistra");
    } catch (const std::exception&) {
        std::cerr << kProgram
                  << ": reseni hry se nepodarilo spocitat (neni dost pameti nebo nejdou spustit vlakna)"
                  << std::endl;
        return std::nullopt;
    }
}

// The options that belong to --rozbor alone, given without it: told in one line.
bool jsouVolbyRozboruSami(const Volby& volby)
{
    if (volby.ma(kVolbaRozbor)) {
        return false;
    }
    for (const char* volba : {kVolbaTsv, kVolbaSvg}) {
        if (volby.ma(volba)) {
            std::cerr << kProgram << ": volba " << volba << " patri k " << kVolbaRozbor
                      << " (napoveda: " << kProgram << " --help)" << std::endl;
            return true;
        }
    }
    return false;
}

// tarvino --rozbor: the review of a finished game, printed; the exit status. The journal is read
// and checked before the solution is loaded, so a damaged file costs nothing.
int spustRozbor(const Volby& volby)
{
    sZadaniRozboru zadani;
    if (!volby.vratPozicni().empty()) {
        zadani.soubor = std::filesystem::u8path(volby.vratPozicni().front());
    }
    zadani.tsv = volby.ma(kVolbaTsv);
    if (volby.ma(kVolbaSvg)) {
        zadani.svg = std::filesystem::u8path(volby.vratHodnotu(kVolbaSvg));
    }
    zadani.utf8 = Terminal::ukazujeUtf8();
    std::string chyba;
    if (zadani.soubor.empty() && !najdiSlozkuHry(DruhSlozky::data, zadani.slozkaDat, chyba)) {
        std::cerr << kProgram << ": hry k rozboru nelze najit: " << chyba << std::endl;
        return 1;
    }
    int status = 0;
    const std::optional<sPartieDeniku> partie = nactiPartiiRozboru(zadani, std::cerr, status);
    if (!partie) {
        return status;
    }
    if (partie->stran > 2) {
        return vypisRozborMist(*partie, zadani, std::cout, std::cerr);
    }
    // The solution of the rules the game was played by: kept, or solved now with a progress bar.
    const std::optional<sReseniMistra> reseni = nactiReseni(partie->pravidla);
    if (!reseni) {
        return 1;
    }
    return vypisRozborPartie(*partie, reseni->mistr, zadani, std::cout, std::cerr);
}

// tarvino --statistiky: the record's statistics, then the review's figures over the finished
// games with journals. It never starts a solve: a game is reviewed by the kept solution of its
// rules, and the games of rules with none kept are counted in one line that says how to have it.
int spustStatistiky()
{
    const int status = spustStatistikyUzivatele();
    std::filesystem::path data;
    std::string chyba;
    if (status != 0 || !najdiSlozkuHry(DruhSlozky::data, data, chyba)) {
        return status;
    }
    const std::vector<std::filesystem::path> deniky = vypisDohraneDeniky(data);
    if (deniky.empty()) {
        return status;
    }
    // One kept solution per rule set of the journals, each read when first needed.
    const MezipametMistra mezipamet(MezipametMistra::vratVychoziSlozku());
    std::map<std::string, std::optional<sReseniMistra>> reseni;
    int bezReseni = 0;
    const auto mistr = [&](const PravidlaHry& pravidla) -> const Mistr* {
        const auto [kde, nove] = reseni.try_emplace(pravidla.vratKlic());
        if (nove) {
            std::string duvod;
            kde->second = mezipamet.nacti(pravidla, duvod);
        }
        bezReseni += kde->second ? 0 : 1;
        return kde->second ? &kde->second->mistr : nullptr;
    };
    const std::vector<sSkupinaRozboru> skupiny = sectiRozbory(deniky, mistr);
    if (!skupiny.empty() || bezReseni == 0) {
        vypisRozboryHer(std::cout, skupiny);
    } else {
        std::cout << "\nRozbor her s denikem:\n";
    }
    if (bezReseni > 0) {
        std::cout << "  bez rozboru: " << bezReseni
                  << " her, jejich pravidla nemaji ulozene reseni (spocita ho tarvino --rozbor)\n";
    }
    std::cout.flush();
    return std::cout ? 0 : 3;
}

// A chance as a percent with two decimals in eight columns.
std::string procenta(double sance)
{
    return doplnVlevo(desetinne(100.0 * sance, 2), 6) + " %";
}

// --pravidla: the rules in force, then the exact strength of the four opponents under them
// (the solution for mistr kept or computed with its progress bar first).
int vypisPravidla(const PravidlaHry& pravidla)
{
    std::optional<sSilaHracu> sila;
    try {
        sila = vypocitejSilu(vratReseniSPrubehem(kProgram, pravidla, "reseni hry pro mistra"));
    } catch (const std::exception&) {
        std::cerr << kProgram
                  << ": reseni hry se nepodarilo spocitat (neni dost pameti nebo nejdou spustit vlakna)"
                  << std::endl;
        return 1;
    }
    std::cout << "Pravidla teto hry:\n";
    for (const std::string& radek : vratPopisPravidel(pravidla)) {
        std::cout << "  " << radek << '\n';
    }
    std::cout << "\nSouperi (presne z pravidel, bez simulace):\n"
              << "  " << doplnVpravo("souper", 8) << doplnVlevo("bodu za kolo", 14)
              << "   vyhra proti mistrovi, kdyz zacina\n"
              << std::string(24, ' ') << doplnVlevo("souper", 13) << doplnVlevo("mistr", 12) << '\n';
    const std::size_t mistr = static_cast<std::size_t>(Hrac::mistr);
    for (std::size_t hrac = 0; hrac < kPocetHracu; ++hrac) {
        std::cout << "  " << doplnVpravo(vratNazevHrace(hrac), 8)
                  << doplnVlevo(desetinne(sila->rozdeleni[hrac].vratPrumer(), 3), 14)
                  << doplnVlevo(procenta(sila->zavod[hrac][mistr]), 13)
                  << doplnVlevo(procenta(1.0 - sila->zavod[mistr][hrac]), 12) << '\n';
    }
    std::cout << "  (bodu za kolo: ocekavany prumer jednoho kola, u mistra jeho prvni kolo hry)\n";
    std::cout << "  (s --hraci a vice nez dvema hraci hraje mistr reseni pro dva proti nejsilnejsimu\n"
                 "   souperi: tam to neni presne optimum)\n";
    std::cout.flush();
    if (!std::cout) {
        std::cerr << kProgram << ": nelze psat na standardni vystup" << std::endl;
        return 1;
    }
    return 0;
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

// The folders of the journals: the state folder of the running games, the data folder with the
// finished ones; nothing (told in one line) when either is unknown.
std::optional<std::pair<std::filesystem::path, std::filesystem::path>> najdiSlozkyDeniku()
{
    std::filesystem::path stav;
    std::filesystem::path data;
    std::string chyba;
    if (!najdiSlozkuHry(DruhSlozky::stav, stav, chyba) || !najdiSlozkuHry(DruhSlozky::data, data, chyba)) {
        std::cerr << kProgram << ": hra bez deniku: " << chyba << std::endl;
        return std::nullopt;
    }
    return std::make_pair(stav, data);
}

// The answer to the question of the start: true to resume `hra`.
bool zeptejSeNaPokracovani(const sRozehranaHra& hra, ObnovaHry& obnova)
{
    std::ostream& vystup = obnova.vratVystup();
    for (;;) {
        vystup << '\n' << vratOtazkuPokracovani(hra) << ' ' << std::flush;
        char odpoved = 0;
        if (!nactiZnak(std::cin, odpoved)) {
            throw KonecVstupu();
        }
        if (odpoved == 'a' || odpoved == 'A' || odpoved == 'n' || odpoved == 'N') {
            return odpoved == 'a' || odpoved == 'A';
        }
    }
}

// The game to resume, when there is one and the player (or the command line) says so; a game
// the player gives up goes to the finished ones.
std::optional<sRozehranaHra> vyberRozehranou(const Volby& volby, const std::filesystem::path& stav,
                                             const std::filesystem::path& data, ObnovaHry& obnova)
{
    const bool pokracuj = volby.ma(kVolbaPokracuj);
    if (volby.ma(kVolbaNova) || (!pokracuj && !jeVstupTerminal())) {
        return std::nullopt;
    }
    std::optional<sRozehranaHra> hra = najdiRozehranou(stav, data, std::cerr);
    if (!hra || pokracuj || zeptejSeNaPokracovani(*hra, obnova)) {
        return hra;
    }
    std::string chyba;
    if (!vzdejRozehranou(std::move(*hra), data, chyba)) {
        std::cerr << kProgram << ": rozehranou hru nelze uzavrit: " << chyba << std::endl;
    }
    obnova.vymazPo(obnova.vratVystup());
    return std::nullopt;
}

// What a game is played with: the coach, the opponent, the record and the journal.
struct sNastaveniHry {
    ZdrojRady* radce = nullptr;
    StrategieHrace* souper = nullptr;
    Souper druhSoupere = Souper::pocitac;
    PravidlaHry pravidla;
    bool zapsat = true;
    /// The game's input is a terminal, as it was at the start.
    bool terminal = false;
    std::filesystem::path data;
    Rozlozeni rozlozeni = Rozlozeni::automaticke;
    /// The seats of --hraci (none: the design's two), their strategies, whether the first listed starts.
    std::vector<sMistoHrace> mista;
    std::vector<StrategieHrace*> strategieMist;
    bool zacinaPoradi = false;
};

// The journal of the game about to start: the resumed one's, or a new one's with the dice of
// the process's game as they stand; nothing (told in one line) when it cannot be written.
std::unique_ptr<ZapisDeniku> zacniDenik(std::optional<sRozehranaHra>& rozehrana,
                                        const sNastaveniHry& nastaveni, const std::filesystem::path& stav,
                                        ObnovaHry& obnova)
{
    std::string chyba;
    std::unique_ptr<ZapisDeniku> zapis;
    if (rozehrana) {
        const sHlavickaDeniku& h = rozehrana->denik.hlavicka;
        ZdrojHry::zacniProcesni(rozehrana->seminko, h.seminkoZadane, h.zadane);
        obnova.prehraj(rozehrana->denik.udalosti, RezimObnovy::obnova);
        zapis = ZapisDeniku::pokracuj(std::move(*rozehrana), chyba);
        rozehrana.reset();
    } else {
        ZdrojHry& kostky = ZdrojHry::procesni();
        sHlavickaDeniku hlavicka;
        hlavicka.program = vratVerziProgramu();
        hlavicka.souper = kSouperi[static_cast<std::size_t>(nastaveni.druhSoupere)];
        hlavicka.pravidla = nastaveni.pravidla.vratSlovo();
        hlavicka.napoveda = nastaveni.radce != nullptr;
        hlavicka.terminal = nastaveni.terminal;
        hlavicka.seminkoZadane = kostky.jeSeminkoZadane();
        hlavicka.zacatek = vratMistniCas(std::time(nullptr));
        hlavicka.zadane = kostky.vratZadane();
        hlavicka.hraci = vratTextSeznamu(nastaveni.mista);
        hlavicka.poradi = nastaveni.zacinaPoradi;
        hlavicka.verze = nastaveni.mista.empty() ? kVerzeDenikuDvou : kVerzeDeniku;
        zapis = ZapisDeniku::zacni(stav, hlavicka, kostky.vratSeminko(), chyba);
    }
    if (!zapis) {
        std::cerr << kProgram << ": hra bez deniku: " << chyba << std::endl;
    }
    return zapis;
}

// Plays one game through `obnova` with `zapis` (nullptr: no journal) as its journal. Only a game
// that reached its end on the player's screen goes into the record and closes its journal, and a
// failure to write either is told before the last pause, while the window is still open.
void hrajSDenikem(const sNastaveniHry& nastaveni, ObnovaHry& obnova, ZapisDeniku* zapis, SberUdalosti& sber)
{
    auto hra = std::make_unique<GameEngine>(obnova.vratVystup(), obnova, NahodnyZdroj::procesni());
    hra->nastavPravidla(nastaveni.pravidla);
    hra->nastavRadce(nastaveni.radce);
    hra->nastavSoupere(nastaveni.souper);
    hra->nastavRozlozeni(nastaveni.rozlozeni);
    if (!nastaveni.mista.empty()) {
        hra->nastavMista(nastaveni.mista, nastaveni.strategieMist, nastaveni.zacinaPoradi);
    }
    hra->nastavPozorovatele(&sber);
    obnova.nastavPozorovatele(&sber);
    hra->nastavPredZaverem([&hra, &nastaveni, zapis] {
        zkontrolujVystup();
        if (nastaveni.zapsat) {
            const sZaznamHry zaznam =
                vratZaznamHry(*hra, kSouperi[static_cast<std::size_t>(nastaveni.druhSoupere)],
                              nastaveni.radce != nullptr, vratPuvodKostek(), std::time(nullptr));
            SouborHistorie::zapisDoUzivatele(zaznam, std::cerr);
        }
        // A journal that cannot be closed stays whole in the state folder, and the next start
        // closes it: nothing is lost, so nothing is told.
        std::string chyba;
        if (zapis != nullptr) {
            zapis->dokonci(nastaveni.data, std::time(nullptr), chyba);
        }
    });
    hra->play(false);
}

// --rozbor-po: the review of the game just played, after its credits.
// A game resumed from a journal of other rules than the command line's needs their solution.
void vypisRozborPo(const SberUdalosti& sber, const sNastaveniHry& nastaveni,
                   std::optional<sReseniMistra>& reseni)
{
    sPartieDeniku partie;
    std::string chyba;
    if (!prevedUdalosti(sber.vratUdalosti(), kSouperi[static_cast<std::size_t>(nastaveni.druhSoupere)],
                        partie, chyba, nastaveni.pravidla, nastaveni.mista)) {
        std::cerr << kProgram << ": rozbor hry: " << chyba << std::endl;
        return;
    }
    sZadaniRozboru zadani;
    zadani.utf8 = Terminal::ukazujeUtf8();
    if (partie.stran > 2) {
        std::cout << '\n';
        vypisRozborMist(partie, zadani, std::cout, std::cerr);
        return;
    }
    if (!reseni || reseni->mistr.vratPravidla().vratKlic() != nastaveni.pravidla.vratKlic()) {
        reseni = nactiReseni(nastaveni.pravidla);
        if (!reseni) {
            return;
        }
    }
    std::cout << '\n';
    vypisRozborPartie(partie, reseni->mistr, zadani, std::cout, std::cerr);
}

// The coach and the opponent of one game under `pravidla`, by mistr's solution (`reseni`,
// computed now when it is needed and missing or of other rules); nothing when it cannot be had,
// which is told in one line. The naive player and the optimum make their first bank of a game
// by a turn of the entry.
struct sHraciHry {
    std::unique_ptr<Radce> radce;
    std::unique_ptr<OptimumTahu> optimum;
    std::unique_ptr<OptimumTahu> optimumVstupu;
    std::unique_ptr<StrategieHrace> souper;
};
std::optional<sHraciHry> vytvorHrace(Souper souper, bool napoveda, const PravidlaHry& pravidla,
                                     std::optional<sReseniMistra>& reseni)
{
    const bool mistr = souper == Souper::mistr;
    if ((mistr || napoveda) && (!reseni || reseni->mistr.vratPravidla().vratKlic() != pravidla.vratKlic())) {
        reseni = nactiReseni(pravidla);
        if (!reseni) {
            return std::nullopt;
        }
    }
    sHraciHry hraci;
    if (napoveda) {
        hraci.radce = std::make_unique<Radce>(pravidla);
        hraci.radce->nastavMistra(&reseni->mistr);
    }
    const sPravidlaTahu tah = vratPravidlaTahu(pravidla);
    sPravidlaTahu vstup = tah;
    vstup.minimum = pravidla.vstup;
    switch (souper) {
    case Souper::mistr:
        hraci.souper = std::make_unique<StrategieMistra>(reseni->mistr);
        break;
    case Souper::optimum:
        hraci.optimum = std::make_unique<OptimumTahu>(VysledkyHodu::vratSdilene(pravidla), tah);
        hraci.optimumVstupu = std::make_unique<OptimumTahu>(VysledkyHodu::vratSdilene(pravidla), vstup);
        hraci.souper = std::make_unique<StrategieModelu>(hraci.optimum->vratRozhodovani(),
                                                         hraci.optimumVstupu->vratRozhodovani());
        break;
    case Souper::naivni:
        hraci.souper =
            std::make_unique<StrategieModelu>(vratRozhodovaniNaivni(tah), vratRozhodovaniNaivni(vstup));
        break;
    case Souper::pocitac:
        break;
    }
    return hraci;
}

// The opponent of --souper that plays a computer seat of --hraci.
Souper vratSoupere(DruhHrace druh)
{
    switch (druh) {
    case DruhHrace::naivni:
        return Souper::naivni;
    case DruhHrace::optimum:
        return Souper::optimum;
    case DruhHrace::mistr:
        return Souper::mistr;
    case DruhHrace::pocitac:
    case DruhHrace::clovek:
        break;
    }
    return Souper::pocitac;
}

// The seats of --hraci (none without it, or after a list it refuses, which `chyba` says).
std::vector<sMistoHrace> prectiMista(const Volby& volby, bool& chyba)
{
    chyba = false;
    if (!volby.ma(kVolbaHraci)) {
        return {};
    }
    if (volby.ma(kVolbaSouper)) {
        odmitni(std::string("volby ") + kVolbaHraci + " a " + kVolbaSouper +
                " nejdou spolu; pocitacove hrace patri do seznamu hracu");
        chyba = true;
        return {};
    }
    sSeznamHracu seznam = prectiSeznamHracu(volby.vratHodnotu(kVolbaHraci));
    if (!seznam.chyba.empty()) {
        odmitni(std::string("volba ") + kVolbaHraci + ": " + seznam.chyba);
        chyba = true;
    }
    return std::move(seznam.mista);
}

bool potrebujeMistra(const std::vector<sMistoHrace>& mista)
{
    for (const sMistoHrace& misto : mista) {
        if (misto.druh == DruhHrace::mistr) {
            return true;
        }
    }
    return false;
}

// The strategies of the computer seats (each its own; a person's seat has none); false when
// mistr's solution cannot be had, which is told in one line.
bool vytvorHraceMist(sNastaveniHry& nastaveni, std::vector<sHraciHry>& hraci,
                     std::optional<sReseniMistra>& reseni)
{
    hraci.clear();
    nastaveni.strategieMist.clear();
    for (const sMistoHrace& misto : nastaveni.mista) {
        std::optional<sHraciHry> jeho;
        if (!misto.jeClovek()) {
            jeho = vytvorHrace(vratSoupere(misto.druh), false, nastaveni.pravidla, reseni);
            if (!jeho) {
                return false;
            }
        }
        hraci.push_back(jeho ? std::move(*jeho) : sHraciHry());
        nastaveni.strategieMist.push_back(hraci.back().souper.get());
    }
    return true;
}

// The seats a journal names: those of its game of seats, none for the design's two.
std::vector<sMistoHrace> vratMistaDeniku(const sHlavickaDeniku& hlavicka)
{
    return hlavicka.hraci.empty() ? std::vector<sMistoHrace>{} : prectiSeznamHracu(hlavicka.hraci).mista;
}

// The opponent a journal names (the computer's own strategy for a name it does not know).
Souper vratSoupereDeniku(const std::string& nazev)
{
    for (std::size_t i = 0; i < std::size(kSouperi); ++i) {
        if (nazev == kSouperi[i]) {
            return static_cast<Souper>(i);
        }
    }
    return Souper::pocitac;
}

// The rules a journal names; the game's own for a word it does not know, which the game then
// finds to go another way than its journal.
PravidlaHry vratPravidlaDeniku(const sHlavickaDeniku& hlavicka)
{
    return PravidlaHry::prectiSlovo(hlavicka.pravidla).value_or(PravidlaHry{});
}

// Where the dice of a new game come from: the seed and the faces the process's game began with.
struct sKostkyHry {
    std::uint64_t seminko;
    bool seminkoZadane;
    std::vector<int> zadane;
};

// One whole game after the welcome screen and, when a game waits, the question whether to resume
// it: a new one with the opponent and the coach of the command line (`reseni` is there when either
// needs it), a resumed one with those it was started with. A resumed game that goes another way
// than its journal is set aside and a new one starts.
void hraj(const Volby& volby, const PravidlaHry& pravidla, std::optional<sReseniMistra>& reseni,
          Souper souper, Rozlozeni rozlozeni, const std::vector<sMistoHrace>& mista)
{
    GUI::zkontrolujSirkuOkna(rozlozeni);
    sNastaveniHry nastaveni{
        nullptr,   nullptr, souper, pravidla, !volby.ma(kVolbaBezHistorie), jeVstupTerminal(), {},
        rozlozeni, {},      {},     false};
    ObnovaHry obnova(Terminal::procesni(), std::cout);
    GUI uvitani(obnova.vratVystup(), obnova);
    uvitani.nastavPravidla(pravidla);
    uvitani.nastavRozlozeni(rozlozeni);
    uvitani.uvitani();
    const auto slozky = nastaveni.zapsat ? najdiSlozkyDeniku() : std::nullopt;
    std::optional<sRozehranaHra> rozehrana;
    if (slozky) {
        nastaveni.data = slozky->second;
        rozehrana = vyberRozehranou(volby, slozky->first, slozky->second, obnova);
    }
    ZdrojHry& kostky = ZdrojHry::procesni();
    const sKostkyHry nove{kostky.vratSeminko(), kostky.jeSeminkoZadane(), kostky.vratZadane()};
    for (;;) {
        const sHlavickaDeniku* puvodni = rozehrana ? &rozehrana->denik.hlavicka : nullptr;
        nastaveni.druhSoupere = puvodni != nullptr ? vratSoupereDeniku(puvodni->souper) : souper;
        nastaveni.pravidla = puvodni != nullptr ? vratPravidlaDeniku(*puvodni) : pravidla;
        nastaveni.mista = puvodni != nullptr ? vratMistaDeniku(*puvodni) : mista;
        nastaveni.zacinaPoradi = puvodni != nullptr ? puvodni->poradi : !volby.ma(kVolbaZacina);
        std::optional<sHraciHry> hraci = vytvorHrace(
            nastaveni.druhSoupere, puvodni != nullptr ? puvodni->napoveda : volby.ma(kVolbaNapoveda),
            nastaveni.pravidla, reseni);
        std::vector<sHraciHry> hraciMist;
        if (!hraci || !vytvorHraceMist(nastaveni, hraciMist, reseni)) {
            // The game waits for a start that can compute the solution.
            rozehrana.reset();
            continue;
        }
        nastaveni.radce = hraci->radce.get();
        nastaveni.souper = hraci->souper.get();
        std::unique_ptr<ZapisDeniku> zapis =
            slozky ? zacniDenik(rozehrana, nastaveni, slozky->first, obnova) : nullptr;
        SberUdalosti sber(zapis.get());
        try {
            hrajSDenikem(nastaveni, obnova, zapis.get(), sber);
            if (volby.ma(kVolbaRozborPo)) {
                vypisRozborPo(sber, nastaveni, reseni);
            }
            return;
        } catch (const KonecVstupu&) {
            if (!obnova.jeNesoulad()) {
                std::string chyba;
                if (zapis != nullptr && !nastaveni.terminal) {
                    zapis->vzdej(nastaveni.data, std::time(nullptr), chyba);
                }
                throw;
            }
        } catch (const DenikNesedi&) {
        }
        if (zapis != nullptr) {
            zapis->odloz("hra se pri obnove odchyluje od sveho deniku", std::cerr);
        }
        obnova.prehraj({}, RezimObnovy::zivy);
        obnova.vymazPo(obnova.vratVystup());
        ZdrojHry::zacniProcesni(nove.seminko, nove.seminkoZadane, nove.zadane);
    }
}

// The journal --prehraj is about: SOUBOR, else the last finished game's; nothing (told in one
// line) when there is none.
std::optional<std::filesystem::path> vratDenikPrehravani(const Volby& volby)
{
    if (!volby.vratPozicni().empty()) {
        return std::filesystem::path(volby.vratPozicni().front());
    }
    std::filesystem::path data;
    std::string chyba;
    if (!najdiSlozkuHry(DruhSlozky::data, data, chyba)) {
        std::cerr << kProgram << ": " << chyba << std::endl;
        return std::nullopt;
    }
    const std::vector<std::filesystem::path> hry = vypisDohraneDeniky(data);
    if (hry.empty()) {
        std::cerr << kProgram << ": zadna dohrana hra s denikem neni" << std::endl;
        return std::nullopt;
    }
    return hry.back();
}

// The screens of `denik`'s game drawn again, its replies typed from the journal; a pause waits
// for a key, or `tempoMs`. The status: 0 when the game went as its journal, 1 when not.
int prehrajObrazovky(const sDenikHry& denik, std::optional<sReseniMistra>& reseni, int tempoMs)
{
    ZdrojHry::zacniProcesni(*denik.seminko, denik.hlavicka.seminkoZadane, denik.hlavicka.zadane);
    const PravidlaHry pravidla = vratPravidlaDeniku(denik.hlavicka);
    std::optional<sHraciHry> hraci =
        vytvorHrace(vratSoupereDeniku(denik.hlavicka.souper), denik.hlavicka.napoveda, pravidla, reseni);
    if (!hraci) {
        return 1;
    }
    ObnovaHry obnova(Terminal::procesni(), std::cout);
    obnova.prehraj(denik.udalosti, RezimObnovy::prehravani, tempoMs);
    GameEngine hra(obnova.vratVystup(), obnova, NahodnyZdroj::procesni());
    hra.nastavPravidla(pravidla);
    hra.nastavRadce(hraci->radce.get());
    hra.nastavSoupere(hraci->souper.get());
    try {
        hra.play(false);
        return 0;
    } catch (const KonecVstupu&) {
        if (!obnova.jeKonecZaznamu() && !obnova.jeNesoulad()) {
            throw;
        }
    } catch (const DenikNesedi&) {
    }
    obnova.obnov();
    if (obnova.jeKonecZaznamu()) {
        std::cout << "\nZaznam hry konci: hra nebyla dohrana." << std::endl;
        return 0;
    }
    std::cout << "\nPrehravana hra se odchyluje od sveho deniku." << std::endl;
    return 1;
}

// tarvino --prehraj: the check of the journal's dice, then, on a terminal and when the dice are
// the seed's, its screens. 0 when every throw is proven, 1 when not, 2 for no journal.
int prehraj(const Volby& volby)
{
    const sCisloVolby tempo = volby.vratCislo(kVolbaTempo, 0, kNejdelsiTempo);
    if (volby.ma(kVolbaTempo) && !tempo.cislo) {
        std::cerr << kProgram << ": " << tempo.chyba << " (napoveda: " << kProgram << " --help)" << std::endl;
        return 2;
    }
    const std::optional<std::filesystem::path> cesta = vratDenikPrehravani(volby);
    if (!cesta) {
        return 2;
    }
    const sCteniDeniku cteni = prectiDenik(*cesta);
    if (!cteni.denik) {
        std::cerr << kProgram << ": " << vratTisknutelnouCestu(*cesta) << ": " << cteni.chyba << std::endl;
        return 2;
    }
    const sDenikHry& denik = *cteni.denik;
    const sDukazDeniku dukaz = dokazDenik(denik);
    std::cout << "Denik " << vratTisknutelnouCestu(*cesta) << "\n"
              << vratPopisDukazu(dukaz, denik) << std::flush;
    const bool obrazovky =
        dukaz.vysledek == VysledekDukazu::prokazano || dukaz.vysledek == VysledekDukazu::zadane;
    if (!jeVstupTerminal() || !obrazovky) {
        return dukaz.vratStatus();
    }
    std::optional<sReseniMistra> reseni;
    if (denik.hlavicka.souper == "mistr" || denik.hlavicka.napoveda) {
        reseni = nactiReseni(vratPravidlaDeniku(denik.hlavicka));
        if (!reseni) {
            return 1;
        }
    }
    const std::unique_ptr<Terminal> terminal = Terminal::vytvorVychozi();
    Terminal::nastav(terminal.get());
    int status = 0;
    const int beh = spustChranene(
        [&] { status = prehrajObrazovky(denik, reseni, static_cast<int>(tempo.cislo.value_or(0))); });
    Terminal::nastav(nullptr);
    return beh != 0 ? beh : std::max(status, dukaz.vratStatus());
}

// The modes that play no game (a stray argument refused, the review, the statistics, the replay,
// the rules) and the dice of the game: the exit status when the program ends here.
std::optional<int> spustBezHry(const Volby& volby, const PravidlaHry& pravidla)
{
    if (!volby.ma(kVolbaPrehraj) && !volby.ma(kVolbaRozbor) && !volby.vratPozicni().empty()) {
        std::cerr << kProgram << ": nadbytecny argument " << vratTisknutelne(volby.vratPozicni().front())
                  << " (napoveda: " << kProgram << " --help)" << std::endl;
        return 2;
    }
    if (jsouVolbyRozboruSami(volby)) {
        return 2;
    }
    if (volby.ma(kVolbaRozbor)) {
        return spustRozbor(volby);
    }
    if (volby.ma(kVolbaStatistiky)) {
        return spustStatistiky();
    }
    if (volby.ma(kVolbaPrehraj)) {
        return prehraj(volby);
    }
    if (volby.ma(kVolbaPravidla)) {
        return vypisPravidla(pravidla);
    }
    return zacniKostky(volby);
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
    const Volby volby(vratVolby(), Volby::vratArgumenty(argc, argv), 1);
    if (const std::optional<int> status = vyridBezneVolby(volby, kProgram, kUvod, std::cout, std::cerr)) {
        return *status;
    }
    // Before the solve, which Ctrl+C may cut short as much as the game.
    Terminal::pripravKonzoli();
    // A bad opponent is a bad command line with the statistics too; they never need the solution.
    const std::optional<Souper> souper = prectiSoupere(volby);
    const std::optional<Rozlozeni> rozlozeni = prectiRozlozeniVoleb(volby);
    if (!souper || !rozlozeni) {
        return 2;
    }
    bool chybaMist = false;
    const std::vector<sMistoHrace> mista = prectiMista(volby, chybaMist);
    if (chybaMist) {
        return 2;
    }
    const sPravidlaVoleb pravidla = prectiPravidla(volby);
    if (!pravidla.pravidla) {
        odmitni(pravidla.chyba);
        return 2;
    }
    if (const std::optional<int> status = spustBezHry(volby, *pravidla.pravidla)) {
        return *status;
    }
    // Before the terminal: the solution's progress bar is a line of its own on standard error.
    std::optional<sReseniMistra> reseni;
    if (*souper == Souper::mistr || potrebujeMistra(mista) || volby.ma(kVolbaNapoveda) ||
        volby.ma(kVolbaRozborPo)) {
        reseni = nactiReseni(*pravidla.pravidla);
        if (!reseni) {
            return 1;
        }
    }
    // The platform's terminal first: its restore on exit and on signals stands before any
    // screen changes the terminal.
    const std::unique_ptr<Terminal> terminal = Terminal::vytvorVychozi();
    Terminal::nastav(terminal.get());
    const int status =
        spustChranene([&volby, &reseni, &pravidla, &mista, souper = *souper, rozlozeni = *rozlozeni] {
            hraj(volby, *pravidla.pravidla, reseni, souper, rozlozeni, mista);
        });
    Terminal::nastav(nullptr);
    return status;
}
