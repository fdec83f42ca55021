/*
 * Formats exact figures of player strength, and the counts of simulated turns and matches, as a
 * readable Czech report, tab-separated lines or CSV. The exact figures come in as sSilaHracu,
 * whose arrays are indexed by player number, the same number that vratNazevHrace takes and that
 * Hrac casts to. The report and the tab-separated printers round to the same decimals, while the
 * CSV keeps full precision. The match printers first pass their counts through spojSedadla and
 * vratSedadla, which must agree on how many seats there are. SouborVystupu is used in two steps,
 * otevri before the computation and zapisAZavri with the finished text after it.
 */
#include "VypisSily.h"

#include "platforma/SouboryPlatformy.h"
#include "platforma/Text.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <utility>
#include <vector>

namespace {

// The length of the longest bar. Label and percentage take 23 columns before it, so a full line is
// 73 wide.
constexpr std::size_t kSirkaSloupce = 50;

// One row of the bar chart: the banked totals from `od` to `po` points.
struct sRadekGrafu {
    // Both ends belong to the row; a negative `po` means that the row has no upper end.
    std::int32_t od;
    std::int32_t po;
    std::string popis;
};

// 0 alone, the totals of the first steps one by one, then ever wider groups: the long tail
// holds little, and 80 columns hold the chart.
std::vector<sRadekGrafu> vratRadkyGrafu(const sPravidlaTahu& pravidla)
{
    std::vector<sRadekGrafu> radky{{0, 0, "0"}};
    // Totals below the minimum share one row: with steps of 50 and a minimum of 350 it is 50-300,
    // and the single rows start at 350. A minimum of one step or less leaves no such gap and adds
    // no row.
    if (pravidla.minimum > kKrokBodu) {
        radky.push_back({kKrokBodu, pravidla.minimum - kKrokBodu,
                         std::to_string(kKrokBodu) + "-" + std::to_string(pravidla.minimum - kKrokBodu)});
    }
    // The larger of the two keeps a minimum of 0 from starting the loop at 0, which already has
    // its own row.
    for (std::int32_t body = std::max(pravidla.minimum, kKrokBodu); body < 1000; body += kKrokBodu) {
        radky.push_back({body, body, std::to_string(body)});
    }
    // A group ends one step below the start of the next. Totals are multiples of the step, so none
    // falls between 1450 and 1500.
    radky.push_back({1000, 1450, "1000-1450"});
    radky.push_back({1500, 1950, "1500-1950"});
    radky.push_back({2000, 2950, "2000-2950"});
    radky.push_back({3000, -1, "3000 a vice"});
    return radky;
}

double podilRadku(const sRozdeleniTahu& rozdeleni, const sRadekGrafu& radek)
{
    // Entry k of the distribution is the probability of banking k steps, so the row 1000-1450 adds
    // up entries 20 to 29. The open last row takes everything from entry 60 on.
    double podil = 0.0;
    for (std::size_t k = 0; k < rozdeleni.pravdepodobnosti.size(); ++k) {
        const auto body = static_cast<std::int32_t>(k) * kKrokBodu;
        if (body >= radek.od && (radek.po < 0 || body <= radek.po)) {
            podil += rozdeleni.pravdepodobnosti[k];
        }
    }
    return podil;
}

// presne: every significant digit a double holds; vedecky: one significant decimal and an
// exponent.

std::string presne(double cislo)
{
    // Seventeen significant digits are enough for the text to read back as the same double. The
    // notation is left at the default, so very small probabilities switch to an exponent instead
    // of losing digits to leading zeros.
    std::ostringstream text;
    text << std::setprecision(17) << cislo;
    return text.str();
}

std::string vedecky(double cislo)
{
    // Meant for tiny probabilities, which a fixed number of decimals would show as zero: 0.0000123
    // becomes 1.2e-05.
    std::ostringstream text;
    text << std::scientific << std::setprecision(1) << cislo;
    return text.str();
}

void vypisHrace(std::ostream& vystup, const sSilaHracu& sila)
{
    const std::string minimum = std::to_string(sila.pravidla.minimum);
    vystup << "Hraci:\n";
    vystup << "  pocitac  strategie pocitace, jak ji hraje hra\n";
    vystup << "  optimum  nejlepsi hra jednoho kola: nejvyssi ocekavany pocet bodu za kolo\n";
    vystup << "  naivni   odlozi vsechny kombinace a zapise, jakmile to minimum " << minimum << " dovoli\n";
    vystup << "  mistr    nejlepsi hra o vyhru v cele hre, kdyz oba hraci hraji nejlepe;\n"
           << "           jeho cisla za kolo jsou z prvniho kola hry (0:0, hraje prvni)\n\n";
    vystup << "           prumer bodu za kolo   podil kol bez bodu\n";
    // The averages and the shares of empty turns are derived from the same distribution that the
    // charts draw, so table and charts cannot disagree.
    for (std::size_t hrac = 0; hrac < kPocetHracu; ++hrac) {
        const sRozdeleniTahu& rozdeleni = sila.rozdeleni[hrac];
        vystup << "  " << doplnVpravo(vratNazevHrace(hrac), 8)
               << doplnVlevo(desetinne(rozdeleni.vratPrumer(), 3), 20)
               << doplnVlevo(desetinne(rozdeleni.vratNic(), 4), 21) << '\n';
    }
    vystup << '\n';
}

void vypisGrafy(std::ostream& vystup, const sSilaHracu& sila)
{
    // Works in two passes: the first collects the share of every row for every player and the
    // largest of them all, the second draws. The common maximum must be known before the first
    // bar, otherwise the charts would differ in scale and could not be compared by eye.
    const std::vector<sRadekGrafu> radky = vratRadkyGrafu(sila.pravidla);
    std::vector<std::vector<double>> podily(kPocetHracu);
    double nejvetsi = 0.0;
    for (std::size_t hrac = 0; hrac < kPocetHracu; ++hrac) {
        for (const sRadekGrafu& radek : radky) {
            podily[hrac].push_back(podilRadku(sila.rozdeleni[hrac], radek));
            nejvetsi = std::max(nejvetsi, podily[hrac].back());
        }
    }
    vystup << "Rozdeleni bodu zapsanych za kolo, v procentech kol. Radky: 0 (kolo bez bodu),\n"
           << "po 50 bodech od " << sila.pravidla.minimum << " do 950, pak skupiny 1000-1450, 1500-1950, "
           << "2000-2950\na 3000 a vice. Vsechny ctyri grafy maji stejne meritko.\n";
    for (std::size_t hrac = 0; hrac < kPocetHracu; ++hrac) {
        vystup << '\n' << vratNazevHrace(hrac) << '\n';
        for (std::size_t r = 0; r < radky.size(); ++r) {
            const double podil = podily[hrac][r];
            // Drops an empty row that lies wholly below the minimum, such as 50-300. The row for 0
            // has `po` equal to 0 and the last row has -1, so both fail the test and are printed
            // even when empty.
            if (podil <= 0.0 && radky[r].po > 0 && radky[r].po < sila.pravidla.minimum) {
                continue;
            }
            // The largest share of all charts gets the full 50 characters and the rest are rounded
            // in proportion: with a largest share of 0.30, a share of 0.12 gets 20 and one of
            // 0.002 gets none. The test for zero avoids a division by zero when all shares are
            // empty.
            const auto delka = nejvetsi > 0.0 ? static_cast<std::size_t>(std::lround(
                                                    podil / nejvetsi * static_cast<double>(kSirkaSloupce)))
                                              : 0u;
            vystup << "  " << doplnVpravo(radky[r].popis, 12) << doplnVlevo(desetinne(podil * 100.0, 2), 6)
                   << " % " << std::string(delka, '#') << '\n';
        }
    }
    vystup << '\n';
}

void vypisZavod(std::ostream& vystup, const sSilaHracu& sila)
{
    // The first index of `zavod` is the player who moves first. Swapping the indices gives a
    // different race with the other player starting, not the complement of the same one.
    vystup << "Zavod do " << sila.cil << " bodu: sance, ze vyhraje ten, kdo hraje prvni (radek),\n"
           << "proti druhemu (sloupec). Ve hre zacina vzdy clovek. Mistr hraje proti kazdemu\n"
           << "svou nejlepsi hru pro oba; mistr proti mistrovi je hodnota hry, kdyz oba hraji\n"
           << "nejlepe.\n\n";
    vystup << "  prvni \\ druhy";
    for (std::size_t druhy = 0; druhy < kPocetHracu; ++druhy) {
        vystup << doplnVlevo(vratNazevHrace(druhy), 10);
    }
    vystup << '\n';
    for (std::size_t prvni = 0; prvni < kPocetHracu; ++prvni) {
        vystup << "  " << doplnVpravo(vratNazevHrace(prvni), 13);
        for (std::size_t druhy = 0; druhy < kPocetHracu; ++druhy) {
            vystup << doplnVlevo(desetinne(sila.zavod[prvni][druhy], 4), 10);
        }
        vystup << '\n';
    }
}

// One row of the matches: the seat, its games, the observed share of the first mover's wins, its
// interval, the exact chance and whether the interval holds it.
void vypisRadekZapasu(std::ostream& vystup, std::size_t prvni, std::size_t druhy, std::uint64_t her,
                      double namereno, const sInterval& interval, double presna)
{
    const std::string dvojice = std::string(vratNazevHrace(prvni)) + " - " + vratNazevHrace(druhy);
    // The comparison uses the unrounded values, so an exact chance that prints the same as a bound
    // can still be reported as MIMO. A single MIMO is no proof of an error: a 95 % interval misses
    // the true value in about one run of twenty.
    vystup << "  " << doplnVpravo(dvojice, 18) << doplnVlevo(std::to_string(her), 9)
           << doplnVlevo(desetinne(namereno, 4), 9) << doplnVlevo(desetinne(interval.dolni, 4), 9) << " az "
           << doplnVpravo(desetinne(interval.horni, 4), 7) << doplnVlevo(desetinne(presna, 4), 7) << "  "
           << (interval.obsahuje(presna) ? "uvnitr" : "MIMO") << '\n';
}

// The seats of a run of matches: (first mover, second mover) by seat; against itself mistr
// has one seat, all of its games.
std::vector<std::pair<std::size_t, std::size_t>> vratSedadla(const sNastaveniZapasu& nastaveni)
{
    // The position in the returned list is the seat number used in sVysledekZapasu, so the pair
    // with mistr first has to stay at position 0.
    const auto mistr = static_cast<std::size_t>(Hrac::mistr);
    const auto souper = static_cast<std::size_t>(nastaveni.souper);
    if (souper == mistr) {
        return {{mistr, mistr}};
    }
    return {{mistr, souper}, {souper, mistr}};
}

sVysledekZapasu spojSedadla(const sNastaveniZapasu& nastaveni, const sVysledekZapasu& vysledek)
{
    // Against another opponent the two seats are different pairings and stay apart. When mistr
    // plays itself they are the same pairing, and since both seats count the wins of the first
    // mover, they can simply be added: 260 of 500 and 250 of 500 become 510 of 1000 in seat 0.
    // Seat 1 stays at zero, and vratSedadla lists no such seat.
    if (nastaveni.souper != Hrac::mistr) {
        return vysledek;
    }
    sVysledekZapasu spojeny;
    spojeny.her[0] = vysledek.her[0] + vysledek.her[1];
    spojeny.vyherPrvniho[0] = vysledek.vyherPrvniho[0] + vysledek.vyherPrvniho[1];
    return spojeny;
}

void vypisOrez(std::ostream& vystup, const sSilaHracu& sila)
{
    // The sentence below promises an upper bound for all players, so it needs the largest of their
    // cut-off probabilities.
    double ztraceno = 0.0;
    for (const sRozdeleniTahu& rozdeleni : sila.rozdeleni) {
        ztraceno = std::max(ztraceno, rozdeleni.ztraceno);
    }
    vystup << "\nVse je spocitano presne z pravidel hry, bez simulace. Body kola se sleduji\n"
           << "do " << sila.pravidla.stropKola << "; dal se kolo dostane s pravdepodobnosti nejvyse "
           << vedecky(ztraceno) << ",\nta se do cisel nepocita.\n";
}

// One row of the self-play table: the observed figure, its interval, the exact figure and
// whether the interval holds it.
void vypisRadekKol(std::ostream& vystup, const char* popis, double namereno, const sInterval& interval,
                   double presna, int mist)
{
    // `mist` sets the decimals of all four numbers in the row, so that they can be compared digit
    // by digit: three for points, four for shares.
    vystup << "  " << doplnVpravo(popis, 19) << doplnVlevo(desetinne(namereno, mist), 9)
           << doplnVlevo(desetinne(interval.dolni, mist), 9) << " az "
           << doplnVpravo(desetinne(interval.horni, mist), 8) << doplnVlevo(desetinne(presna, mist), 10)
           << "  " << (interval.obsahuje(presna) ? "uvnitr intervalu" : "MIMO interval") << '\n';
}

} // namespace

void vypisZpravu(std::ostream& vystup, const sSilaHracu& sila)
{
    vystup << "Sila hracu: presne hodnoty z pravidel hry\n\n";
    vypisHrace(vystup, sila);
    vypisGrafy(vystup, sila);
    vypisZavod(vystup, sila);
    vypisOrez(vystup, sila);
    vystup.flush();
}

// The first field decides the shape of a line: prumer and nic are followed by one player and a
// value, zavod by the first mover, the second and a value.
void vypisTsv(std::ostream& vystup, const sSilaHracu& sila)
{
    for (std::size_t hrac = 0; hrac < kPocetHracu; ++hrac) {
        vystup << "prumer\t" << vratNazevHrace(hrac) << '\t'
               << desetinne(sila.rozdeleni[hrac].vratPrumer(), 3) << '\n';
    }
    for (std::size_t hrac = 0; hrac < kPocetHracu; ++hrac) {
        vystup << "nic\t" << vratNazevHrace(hrac) << '\t' << desetinne(sila.rozdeleni[hrac].vratNic(), 4)
               << '\n';
    }
    for (std::size_t prvni = 0; prvni < kPocetHracu; ++prvni) {
        for (std::size_t druhy = 0; druhy < kPocetHracu; ++druhy) {
            vystup << "zavod\t" << vratNazevHrace(prvni) << '\t' << vratNazevHrace(druhy) << '\t'
                   << desetinne(sila.zavod[prvni][druhy], 4) << '\n';
        }
    }
    vystup.flush();
}

void vypisZpravuKol(std::ostream& vystup, const sSilaHracu& sila, const sNastaveniSamoHry& nastaveni,
                    const sVysledekSamoHry& vysledek)
{
    // Self-play has the computer's strategy at the dice, so its counts are set against the
    // computer's exact distribution and no other player's.
    const sRozdeleniTahu& presny = sila.rozdeleni[static_cast<std::size_t>(Hrac::pocitac)];
    // The count in the heading is the number of turns really played, the one in the command the
    // number asked for. The number of workers belongs to the command because each worker has its
    // own seed: another split would roll other dice. It is the number really started, so 8 workers
    // asked for 3 turns are shown as 3.
    vystup << "\nHra pocitace pres herni engine, obrazovky zahozeny:\n"
           << "  kol: " << vysledek.kol << ", vlaken: " << vratPocetVlaken(nastaveni)
           << ", seminko: " << nastaveni.seminko << '\n'
           << "  stejny beh znovu:\n    tarvino-sila --kola " << nastaveni.kol << " --vlakna "
           << vratPocetVlaken(nastaveni) << " --seed " << nastaveni.seminko << "\n\n";
    // The gaps follow the widths in vypisRadekKol: namereno ends at column 30 and presne at column
    // 61, where the measured and the exact numbers end. A change of width there needs a change
    // here.
    vystup << std::string(22, ' ') << "namereno" << std::string(5, ' ') << "95% interval"
           << std::string(8, ' ') << "presne\n";
    vypisRadekKol(vystup, "prumer bodu za kolo", vysledek.vratPrumer(), vysledek.vratIntervalPrumeru(),
                  presny.vratPrumer(), 3);
    vypisRadekKol(vystup, "podil kol bez bodu", vysledek.vratPodilNic(), vysledek.vratIntervalNic(),
                  presny.vratNic(), 4);
    vystup << "\nInterval prumeru z rozptylu namerenych kol (normalni priblizeni), interval\n"
           << "podilu Wilsonuv. Presne cislo padne do 95% intervalu v 95 behech ze 100.\n";
    vystup.flush();
}

void vypisTsvKol(std::ostream& vystup, const sNastaveniSamoHry& nastaveni, const sVysledekSamoHry& vysledek)
{
    const sInterval prumer = vysledek.vratIntervalPrumeru();
    const sInterval nic = vysledek.vratIntervalNic();
    // The lines pocet, vlakna and seminko carry one value, prumer and nic carry three: the
    // observed figure, the lower and the upper bound.
    vystup << "kola\tpocet\t" << vysledek.kol << '\n'
           << "kola\tvlakna\t" << vratPocetVlaken(nastaveni) << '\n'
           << "kola\tseminko\t" << nastaveni.seminko << '\n'
           << "kola\tprumer\t" << desetinne(vysledek.vratPrumer(), 3) << '\t' << desetinne(prumer.dolni, 3)
           << '\t' << desetinne(prumer.horni, 3) << '\n'
           << "kola\tnic\t" << desetinne(vysledek.vratPodilNic(), 4) << '\t' << desetinne(nic.dolni, 4)
           << '\t' << desetinne(nic.horni, 4) << '\n';
    vystup.flush();
}

void vypisZpravuZapasu(std::ostream& vystup, const sSilaHracu& sila, const sNastaveniZapasu& nastaveni,
                       const sVysledekZapasu& vysledek)
{
    // The number of matches stands in the place of the turns, so matches are split by the same
    // rule as self-play. spustZapasy counts its workers in the same way, so the number printed is
    // the number that ran.
    const unsigned vlaken =
        vratPocetVlaken(sNastaveniSamoHry{nastaveni.zapasu, nastaveni.vlaken, nastaveni.seminko});
    const std::string souper = vratNazevHrace(static_cast<std::size_t>(nastaveni.souper));
    vystup << "\nZapasy mistra pres herni engine do " << sila.cil << " bodu, obrazovky zahozeny:\n"
           << "  her: " << nastaveni.zapasu << ", souper: " << souper << ", vlaken: " << vlaken
           << ", seminko: " << nastaveni.seminko << '\n'
           << "  stejny beh znovu:\n    tarvino-sila";
    // The target decides when a game ends, so a run with a target other than kKonecneSkore can be
    // repeated only if the command names it.
    if (sila.cil != kKonecneSkore) {
        vystup << " --cil " << sila.cil;
    }
    vystup << " --zapasy " << nastaveni.zapasu << " --souper " << souper << " --vlakna " << vlaken
           << " --seed " << nastaveni.seminko << "\n\n";
    vystup << "  " << doplnVpravo("prvni - druhy", 18) << doplnVlevo("her", 9) << doplnVlevo("namereno", 9)
           << "    95% interval    " << doplnVlevo("presne", 7) << '\n';
    const sVysledekZapasu spojeny = spojSedadla(nastaveni, vysledek);
    const std::vector<std::pair<std::size_t, std::size_t>> sedadla = vratSedadla(nastaveni);
    // The games in a row are those that reached an end, so the rows may add up to less than the
    // number in the heading. The same seat index picks the names, the counts and the interval.
    for (std::size_t sedadlo = 0; sedadlo < sedadla.size(); ++sedadlo) {
        const auto [prvni, druhy] = sedadla[sedadlo];
        vypisRadekZapasu(vystup, prvni, druhy, spojeny.her[sedadlo], spojeny.vratPodil(sedadlo),
                         spojeny.vratInterval(sedadlo), sila.zavod[prvni][druhy]);
    }
    vystup << "\nVyhry prvniho na tahu v odehranych hrach, interval Wilsonuv, vedle presne\n"
           << "sance ze zpravy. Mistr hraje stridave jako prvni a jako druhy.\n";
    vystup.flush();
}

void vypisTsvZapasu(std::ostream& vystup, const sNastaveniZapasu& nastaveni, const sVysledekZapasu& vysledek)
{
    // Seats are merged as in the readable report, so both show the same figures. A seat without
    // games prints a share of 0.0000.
    const sVysledekZapasu spojeny = spojSedadla(nastaveni, vysledek);
    const std::vector<std::pair<std::size_t, std::size_t>> sedadla = vratSedadla(nastaveni);
    for (std::size_t sedadlo = 0; sedadlo < sedadla.size(); ++sedadlo) {
        const sInterval interval = spojeny.vratInterval(sedadlo);
        vystup << "zapasy\t" << vratNazevHrace(sedadla[sedadlo].first) << '\t'
               << vratNazevHrace(sedadla[sedadlo].second) << '\t' << desetinne(spojeny.vratPodil(sedadlo), 4)
               << '\t' << desetinne(interval.dolni, 4) << '\t' << desetinne(interval.horni, 4) << '\n';
    }
    vystup.flush();
}

void vypisCsv(std::ostream& vystup, const sSilaHracu& sila)
{
    // Every record has these five columns, and one that does not use a column leaves it empty:
    // prumer has neither a second player nor points, zavod has no points.
    vystup << "zaznam,hrac,druhy,body,hodnota\n";
    for (std::size_t hrac = 0; hrac < kPocetHracu; ++hrac) {
        const sRozdeleniTahu& rozdeleni = sila.rozdeleni[hrac];
        const std::string nazev = vratNazevHrace(hrac);
        vystup << "prumer," << nazev << ",,," << presne(rozdeleni.vratPrumer()) << '\n';
        vystup << "nic," << nazev << ",,," << presne(rozdeleni.vratNic()) << '\n';
        vystup << "oriznuto," << nazev << ",,," << presne(rozdeleni.ztraceno) << '\n';
        for (std::size_t k = 0; k < rozdeleni.pravdepodobnosti.size(); ++k) {
            // Totals with zero probability are left out, so a reader has to take a missing total
            // as 0. The points are the index times the step: entry 7 is written as 350.
            if (rozdeleni.pravdepodobnosti[k] > 0.0) {
                vystup << "rozdeleni," << nazev << ",," << k * static_cast<std::size_t>(kKrokBodu) << ','
                       << presne(rozdeleni.pravdepodobnosti[k]) << '\n';
            }
        }
    }
    for (std::size_t prvni = 0; prvni < kPocetHracu; ++prvni) {
        for (std::size_t druhy = 0; druhy < kPocetHracu; ++druhy) {
            vystup << "zavod," << vratNazevHrace(prvni) << ',' << vratNazevHrace(druhy) << ",,"
                   << presne(sila.zavod[prvni][druhy]) << '\n';
        }
    }
    vystup.flush();
}

bool SouborVystupu::otevri(const std::string& soubor, std::string& duvod)
{
    sChybaSouboru chyba;
    // The name is read as UTF-8, whatever the system's own encoding is. `duvod` is written only on
    // failure.
    if (!m_soubor.otevri(std::filesystem::u8path(soubor), RezimOtevreni::prepsani, chyba)) {
        duvod = vratPopis(chyba);
        return false;
    }
    return true;
}

bool SouborVystupu::zapisAZavri(const std::string& obsah, std::string& duvod)
{
    // Lives until the function returns, so both the write and the close happen while it is held.
    const ChranenyZapis chraneny;
    sChybaSouboru chyba;
    // A failed write skips the close, so `chyba` still holds the reason for the write. A failed
    // close counts as a failure too, because a system may report lost data only then. After
    // success the file is closed, and another write needs otevri first.
    if (!m_soubor.zapisVse(obsah, chyba) || !m_soubor.zavri(chyba)) {
        duvod = vratPopis(chyba);
        return false;
    }
    return true;
}
