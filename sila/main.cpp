/*
 * Computes the exact strength of the game's players under the chosen house rules and prints it as
 * a report or as tab-separated numbers. main builds the option table, lets the common options
 * answer first, then prectiPrikaz turns the rest into an sPrikaz whose chyba is empty only when
 * the command can run. spust obtains the master's solution, derives the strength from it, writes
 * the optional CSV, prints the result and then plays the optional runs. Both runs share one thread
 * count and one seed. The exit status is 0 on success, 1 when the work fails, and normally 2 for a
 * wrong command line.
 */
#include "SamoHra.h"
#include "VypisSily.h"
#include "Zapasy.h"
#include "cli/Prubeh.h"
#include "cli/Volby.h"
#include "model/SilaHracu.h"
#include "platforma/Procesory.h"
#include "terminal/Terminal.h"
#include "terminal/VystupProgramu.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kProgram = "tarvino-sila";

// The three upper limits are also written out as digits in the help texts of kVolbyBehu, so a
// change here has to be made there too.
constexpr std::uint64_t kNejviceKol = 1000000000;
constexpr std::uint64_t kNejviceZapasu = 100000000;
constexpr std::uint64_t kNejviceVlaken = 1024;
// The titles of the progress bars.
const char* const kPrubehReseni = "reseni hry pro mistra";
const char* const kPrubehKol = "hra pocitace";
const char* const kPrubehZapasu = "zapasy mistra";

// The options, by the names the table and the reading of the command line share (--seed is every
// program's, kVolbaSeminka).
const char* const kVolbaTsv = "--tsv";
const char* const kVolbaCsv = "--csv";
const char* const kVolbaKola = "--kola";
const char* const kVolbaZapasy = "--zapasy";
const char* const kVolbaSouper = "--souper";
const char* const kVolbaVlakna = "--vlakna";

std::vector<sVolbaPrikazu> vratVolby();

const std::vector<sVolbaPrikazu> kVolbyBehu = {
    {kVolbaTsv, nullptr, nullptr, "cisla po jednom na radek, oddelena tabulatorem, misto zpravy"},
    {kVolbaCsv, nullptr, "SOUBOR", "zapise presna cisla i cela rozdeleni a zavod do SOUBORU (CSV)"},
    {kVolbaKola, nullptr, "N", "navic odehraje N kol pocitace pres herni engine (2 az 1000000000)"},
    {kVolbaZapasy, nullptr, "N", "navic N celych her mistra pres herni engine (2 az 100000000)"},
    {kVolbaSouper, nullptr, "X", "s --zapasy: souper mistra: pocitac, optimum, naivni nebo mistr"},
    {kVolbaVlakna, nullptr, "K", "vlakna vsech vypoctu (1 az 1024, vychozi: jadra k dispozici)"},
    {kVolbaSeminka, nullptr, "S", "s --kola a --zapasy: seminko nahody (0 az 18446744073709551615)"},
};

// The options of the runs, then those of the house rules (--cil first among them: the race).
std::vector<sVolbaPrikazu> vratVolby()
{
    std::vector<sVolbaPrikazu> volby = kVolbyBehu;
    for (const sVolbaPrikazu& volba : vratVolbyPravidel(false)) {
        volby.push_back(volba);
    }
    return volby;
}

// Where the solution is kept, in the platform's own words.
#ifdef _WIN32
#define TARVINO_MEZIPAMET "uzivatele\n(%LOCALAPPDATA%\\tarvino).\n"
#else
// This is a macro because kUvod joins it with the literals around it at compile time, which a
// named constant cannot do.
#define TARVINO_MEZIPAMET "uzivatele (XDG_CACHE_HOME).\n"
#endif

const char* const kUvod = "pouziti: tarvino-sila [--tsv] [--csv SOUBOR] [--cil N] [--kola N]\n"
                          "                    [--zapasy N [--souper X]] [--vlakna K] [--seed S] [pravidla]\n"
                          "Presna sila hracu: pocitace, nejlepsi hry jednoho kola (optimum), naivniho hrace\n"
                          "a mistra, ktery hraje nejlepe o vyhru v cele hre (oba hraci nejlepe).\n"
                          "Pro kazdeho prumer bodu za kolo, podil kol bez bodu a rozdeleni bodu za kolo,\n"
                          "pak pro kazdou dvojici sance prvniho na tahu v zavode do 10000 bodu (nebo do N).\n"
                          "Vse je spocitano presne z pravidel hry, bez simulace. Reseni hry pro mistra se\n"
                          "spocita pri prvnim pouziti a ulozi do mezipameti " TARVINO_MEZIPAMET "\n"
                          "S --kola N za zpravou (i za --tsv) nasleduje hra pocitace: N kol odehranych pres\n"
                          "herni engine na K vlaknech, namereny prumer bodu za kolo a podil kol bez bodu\n"
                          "s 95% intervaly vedle presnych cisel. S --zapasy N odehraje mistr N celych her\n"
                          "proti souperovi X (vychozi pocitac), stridave jako prvni a jako druhy, a vypise\n"
                          "namerenou sanci prvniho na tahu s 95% intervalem vedle presne. Se stejnymi N, K\n"
                          "a S vyjde vzdy totez; bez --seed se seminko vylosuje a vypise. Do CSV jdou jen\n"
                          "presna cisla. Volby pravidel (--minimum, --vstup, --postupka, --tri-pary,\n"
                          "--plne, --posledni-kolo) spocitaji vse pro domaci pravidla.";

// What the command line asks for beyond the report, or a one-line reason why it cannot be.
struct sPrikaz {
    PravidlaHry pravidla;
    /// The threads of every computation, 0: one per processor this process may run on.
    unsigned vlaken = 0;
    std::optional<sNastaveniSamoHry> kola;
    std::optional<sNastaveniZapasu> zapasy;
    std::string chyba;
    /// The status a program that cannot run ends with: 2 for a bad command line.
    int status = 2;
};

// Caps the processor count at the limit --vlakna accepts: 2000 processors give 1024 threads, 8
// give 8. The cap also keeps the cast to unsigned from losing bits.
unsigned vratVychoziVlakna()
{
    return static_cast<unsigned>(std::min<std::uint64_t>(vratPocetProcesoru(), kNejviceVlaken));
}

// Reads the house rules into prikaz.pravidla; on a wrong value it leaves the default rules there
// and passes the reason on in chyba.
bool prectiCil(const Volby& volby, sPrikaz& prikaz)
{
    const sPravidlaVoleb pravidla = prectiPravidla(volby);
    if (!pravidla.pravidla) {
        prikaz.chyba = pravidla.chyba;
        return false;
    }
    prikaz.pravidla = *pravidla.pravidla;
    return true;
}

// The opponent of --souper, or the one-line reason why it is none.
struct sSouperVolby {
    std::optional<Hrac> souper;
    std::string chyba;
};

// Compares the value with the name of each player in turn; the position of the match becomes the
// Hrac value, so vratNazevHrace has to follow the order of that enumeration. The comparison is
// exact, with case counting.
sSouperVolby prectiSoupere(const Volby& volby)
{
    const std::string nazev = volby.vratHodnotu(kVolbaSouper);
    for (std::size_t hrac = 0; hrac < kPocetHracu; ++hrac) {
        if (nazev == vratNazevHrace(hrac)) {
            return {static_cast<Hrac>(hrac), std::string()};
        }
    }
    return {std::nullopt, std::string("volba ") + kVolbaSouper +
                              " chce pocitac, optimum, naivni nebo mistr, ne \"" + vratTisknutelne(nazev) +
                              "\""};
}

// The numbers of --kola, --zapasy and --vlakna and the opponent of --souper, each read when
// given; the first wrong one is the command line's error.
struct sHodnotyBehu {
    // These values stand when an option is absent. kol and zapasu then stay 0 and go unused, since
    // prectiBehy builds a run only from an option that was given.
    std::uint64_t kol = 0;
    std::uint64_t zapasu = 0;
    Hrac souper = Hrac::pocitac;
    std::uint64_t vlaken = vratVychoziVlakna();
    std::string chyba;
};

sHodnotyBehu prectiHodnotyBehu(const Volby& volby)
{
    sHodnotyBehu hodnoty;
    // Each number only while no earlier one was wrong, and only when given.
    const auto precti = [&](const char* volba, std::uint64_t od, std::uint64_t po, std::uint64_t& cil) {
        // The first error blocks all later readings. With --kola 1 the value is under the limit of
        // 2, chyba is filled, and --zapasy is not even looked at.
        if (hodnoty.chyba.empty() && volby.ma(volba)) {
            const sCisloVolby cislo = volby.vratCislo(volba, od, po);
            cil = cislo.cislo.value_or(cil);
            hodnoty.chyba = cislo.chyba;
        }
    };
    precti(kVolbaKola, 2, kNejviceKol, hodnoty.kol);
    precti(kVolbaZapasy, 2, kNejviceZapasu, hodnoty.zapasu);
    if (hodnoty.chyba.empty() && volby.ma(kVolbaSouper)) {
        const sSouperVolby souper = prectiSoupere(volby);
        hodnoty.souper = souper.souper.value_or(Hrac::pocitac);
        hodnoty.chyba = souper.chyba;
    }
    precti(kVolbaVlakna, 1, kNejviceVlaken, hodnoty.vlaken);
    return hodnoty;
}

// The threads, --kola, --zapasy and what only they take: the seed and the opponent.
bool prectiBehy(const Volby& volby, sPrikaz& prikaz)
{
    const bool behy = volby.ma(kVolbaKola) || volby.ma(kVolbaZapasy);
    // A seed without a run would have no effect, so it is refused instead of being silently
    // ignored; the same goes for --souper without --zapasy below.
    if (!behy && volby.ma(kVolbaSeminka)) {
        prikaz.chyba =
            std::string("volba ") + kVolbaSeminka + " plati jen s " + kVolbaKola + " nebo " + kVolbaZapasy;
        return false;
    }
    if (!volby.ma(kVolbaZapasy) && volby.ma(kVolbaSouper)) {
        prikaz.chyba = std::string("volba ") + kVolbaSouper + " plati jen s " + kVolbaZapasy;
        return false;
    }
    const sHodnotyBehu hodnoty = prectiHodnotyBehu(volby);
    if (!hodnoty.chyba.empty()) {
        prikaz.chyba = hodnoty.chyba;
        return false;
    }
    // Only an explicit --vlakna is stored. Otherwise prikaz.vlaken stays 0 for the exact
    // computation, while the runs below get the actual number from vratVychoziVlakna.
    if (volby.ma(kVolbaVlakna)) {
        prikaz.vlaken = static_cast<unsigned>(hodnoty.vlaken);
    }
    if (!behy) {
        return true;
    }
    // The seed is settled last, after the other values have passed, and once for both runs. Its
    // failure may carry a different exit status from the 2 of a bad command line, so that status
    // is copied as well.
    const sSeminkoProgramu nahoda = vratSeminkoProgramu(volby);
    if (!nahoda.seminko) {
        prikaz.chyba = nahoda.chyba;
        prikaz.status = nahoda.status;
        return false;
    }
    const std::uint64_t seminko = *nahoda.seminko;
    const auto vlaken = static_cast<unsigned>(hodnoty.vlaken);
    if (volby.ma(kVolbaKola)) {
        prikaz.kola = sNastaveniSamoHry{hodnoty.kol, vlaken, seminko, prikaz.pravidla};
    }
    if (volby.ma(kVolbaZapasy)) {
        prikaz.zapasy = sNastaveniZapasu{hodnoty.zapasu, hodnoty.souper, vlaken, seminko};
    }
    return true;
}

sPrikaz prectiPrikaz(const Volby& volby)
{
    sPrikaz prikaz;
    // The rules come first because prectiBehy copies them into the settings of --kola. Its result
    // can be dropped here: a failure has left its reason in prikaz.chyba.
    if (prectiCil(volby, prikaz)) {
        prectiBehy(volby, prikaz);
    }
    return prikaz;
}

// Share done for a progress bar, with 0 of 0 counted as finished to avoid a division by zero; 250
// of 1000 gives 0.25.
double podilZ(std::uint64_t hotovo, std::uint64_t celkem)
{
    return celkem == 0 ? 1.0 : static_cast<double>(hotovo) / static_cast<double>(celkem);
}

void vypisChybuSouboru(const std::string& soubor, const std::string& duvod)
{
    std::cerr << kProgram << ": nelze zapsat soubor \"" << vratTisknutelne(soubor) << "\": " << duvod
              << std::endl;
}

void hrajKola(const sSilaHracu& sila, const sNastaveniSamoHry& nastaveni, bool tsv)
{
    Prubeh prubeh(kPrubehKol);
    const sVysledekSamoHry vysledek =
        spustSamoHru(nastaveni, [&](std::uint64_t hotovo) { prubeh.ukaz(podilZ(hotovo, nastaveni.kol)); });
    // The bar is wiped before the first line of results, so that the two do not mix on a terminal.
    prubeh.smaz();
    if (tsv) {
        vypisTsvKol(std::cout, nastaveni, vysledek);
    } else {
        vypisZpravuKol(std::cout, sila, nastaveni, vysledek);
    }
}

void hrajZapasy(const sSilaHracu& sila, const Mistr& mistr, const sNastaveniZapasu& nastaveni, bool tsv)
{
    Prubeh prubeh(kPrubehZapasu);
    const sVysledekZapasu vysledek = spustZapasy(
        nastaveni, mistr, [&](std::uint64_t hotovo) { prubeh.ukaz(podilZ(hotovo, nastaveni.zapasu)); });
    prubeh.smaz();
    // Games that reach the move limit without a winner are left out of the result. The note goes
    // to the error output, so it does not end up among the TSV numbers on standard output.
    if (vysledek.nedohranych > 0) {
        std::cerr << kProgram << ": " << vysledek.nedohranych << " her nedoslo ke konci ani po "
                  << kNejviceKolZapasu << " tazich, do vysledku se nepocitaji" << std::endl;
    }
    if (tsv) {
        vypisTsvZapasu(std::cout, nastaveni, vysledek);
    } else {
        vypisZpravuZapasu(std::cout, sila, nastaveni, vysledek);
    }
}

int spust(const Volby& volby, const sPrikaz& prikaz)
{
    SouborVystupu csv;
    const std::string soubor = volby.vratHodnotu(kVolbaCsv);
    std::string duvod;
    // The file is opened before the long computation: a path that cannot be written ends the
    // program at once instead of after the solution is done.
    if (volby.ma(kVolbaCsv) && !csv.otevri(soubor, duvod)) {
        vypisChybuSouboru(soubor, duvod);
        return 1;
    }
    // The solution may come from the cache or be computed here with a progress bar. It has to
    // outlive the matches below, which play with reseni.mistr.
    const sReseniMistra reseni = vratReseniSPrubehem(kProgram, prikaz.pravidla, kPrubehReseni, prikaz.vlaken);
    const sSilaHracu sila = vypocitejSilu(reseni, prikaz.vlaken);
    if (volby.ma(kVolbaCsv)) {
        std::ostringstream obsah;
        vypisCsv(obsah, sila);
        if (!csv.zapisAZavri(obsah.str(), duvod)) {
            vypisChybuSouboru(soubor, duvod);
            return 1;
        }
    }
    const bool tsv = volby.ma(kVolbaTsv);
    if (tsv) {
        vypisTsv(std::cout, sila);
    } else {
        vypisZpravu(std::cout, sila);
    }
    if (prikaz.kola) {
        hrajKola(sila, *prikaz.kola, tsv);
    }
    if (prikaz.zapasy) {
        hrajZapasy(sila, reseni.mistr, *prikaz.zapasy, tsv);
    }
    // A failed stream stays failed, so an error recorded by an earlier write is still seen here
    // and turns into status 1.
    if (!std::cout) {
        std::cerr << kProgram << ": nelze psat na standardni vystup" << std::endl;
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // Every line to a Windows console goes the way of the screens' output, from the first one on.
    pripravVystupyProgramu();
    // An exception from the reading, the solving or the printing ends here as status 1 with one
    // general line; its own text is not shown.
    try {
        const Volby volby(vratVolby(), Volby::vratArgumenty(argc, argv));
        if (const std::optional<int> status = vyridBezneVolby(volby, kProgram, kUvod, std::cout, std::cerr)) {
            return *status;
        }
        Terminal::pripravKonzoli();
        const sPrikaz prikaz = prectiPrikaz(volby);
        if (!prikaz.chyba.empty()) {
            std::cerr << kProgram << ": " << prikaz.chyba << " (napoveda: " << kProgram << " --help)"
                      << std::endl;
            return prikaz.status;
        }
        return spust(volby, prikaz);
    } catch (const std::exception&) {
        std::cerr << kProgram << ": vypocet selhal, neni dost pameti nebo jina chyba" << std::endl;
        return 1;
    }
}
