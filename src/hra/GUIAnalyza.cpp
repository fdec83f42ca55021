/*
 * Draws the analysis of a throw: a table with a row for a combination's points, the points lost by
 * taking it alone, the chance of rolling it and the chance that the next throw scores, then a row
 * for taking them all. Both zobrazAnalyzu overloads end in vRozlozeni, which runs the compact or
 * the wide drawing and starts again after a change of layout. The wide one prints header, rows and
 * legend, waits for the player and clears the window. The figures come from m_statistika, which
 * GUI also hands to the compact screens.
 */
#include "hra/GUI.h"

#include "CastiObrazovky.h"
#include "GUIKompakt.h"
#include "hra/StulHracu.h"
#include "pravidla/Statistika.h"
#include "terminal/Terminal.h"

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace obrazovka;

namespace {

// The empty row of the turn screen's box moved one tab stop right, so its edges meet the ends of
// kRamecekAnalyzy in columns 16 and 96.
const std::string kPrazdnyRadekAnalyzy = "\t\t|\t\t\t\t\t\t\t\t\t\t|";
const std::string kCaraTabulky = "\t" + std::string(95, '-');
// The chance that one die shows a given face; the operands are floating point because the integer
// 1 / 6 would be 0.
const double kJednaSestina = 1.0 / 6.0;

} // namespace

// Wraps the single index in a list for the other overload. Indices count from 0, so in the wide
// table a value such as -1 matches no row and marks nothing.
void GUI::zobrazAnalyzu(std::vector<sKombinace> kombinace, sKostkaPoradi* pole, std::vector<int> odlozene,
                        int indexVybrane, int docasne)
{
    zobrazAnalyzu(std::move(kombinace), pole, std::move(odlozene), std::vector<int>{indexVybrane}, docasne);
}

void GUI::zobrazAnalyzu(std::vector<sKombinace> kombinace, sKostkaPoradi* pole, std::vector<int> odlozene,
                        const std::vector<int>& vybrane, int docasne)
{
    if (!kresli()) {
        return;
    }
    // The lambdas may run more than once, when a resize changes the layout during the pause. They
    // therefore only read the arguments, which live until vRozlozeni returns. The compact branch
    // clears the window here, the wide one clears it itself.
    vRozlozeni(
        [&] {
            m_kompakt->zobrazAnalyzu(kombinace, pole, odlozene, vybrane, docasne);
            m_terminal.vymazPo(m_vystup);
        },
        [&] { zobrazAnalyzuKlasicky(kombinace, pole, odlozene, vybrane, docasne); });
}

void GUI::zobrazAnalyzuKlasicky(const std::vector<sKombinace>& kombinace, sKostkaPoradi* pole,
                                const std::vector<int>& odlozene, const std::vector<int>& vybrane,
                                int docasne)
{
    // The loss of a row is this sum less the row's own points: with combinations worth 100 and 50
    // the sum is 150, and taking the 100 alone loses 50.
    const int soucetBodyKomb = soucetBoduVsech(kombinace);
    // Dice set aside earlier were not part of this throw: two of six set aside leave 4.
    const int pocetKostekHodu = kPocetKostek - static_cast<int>(odlozene.size());

    vypisHlavickuAnalyzy(pole, odlozene, docasne);
    // Rows are numbered from 1 for the reader, while vybrane holds indices from 0, so the search
    // uses i and not the printed number.
    for (std::size_t i = 0; i < kombinace.size(); ++i) {
        vypisRadekAnalyzy(kombinace[i], static_cast<int>(i) + 1, soucetBodyKomb - kombinace[i].body,
                          pocetKostekHodu,
                          std::find(vybrane.begin(), vybrane.end(), static_cast<int>(i)) != vybrane.end());
    }
    m_vystup << std::endl;
    // With one combination this row would only repeat the one above.
    if (kombinace.size() > 1) {
        vypisRadekVsechKombinaci(kombinace, pocetKostekHodu);
    }
    vypisLegenduAnalyzy();
    m_vystup << "\t";
    // A resize may leave from here by an exception; vRozlozeni then does the clearing, and the two
    // steps below are skipped.
    pauzaKlasicka();
    m_terminal.vymazPo(m_vystup);
    zmenbarvu("f2");
}

void GUI::vypisHlavickuAnalyzy(const sKostkaPoradi* pole, const std::vector<int>& odlozene, int docasne)
{
    m_terminal.vymazPo(m_vystup);
    radek(m_vystup, kRamecekAnalyzy);
    radek(m_vystup, kPrazdnyRadekAnalyzy);
    m_vystup << "\t\t|\t\t\t\tHod: ";
    vypisHodnotyHodu(m_vystup, pole, "- ");
    m_vystup << "\t\t\t\t|" << std::endl;
    m_vystup << "\t\t|\t\t\t   Odlozene: ";
    vypisOdlozene(m_vystup, odlozene);
    // The label ends in column 53 and a value takes two columns. None or one ends by column 55 and
    // needs a tab to reach 56; two end in 57, past that stop. The five tabs that follow then close
    // the box in column 96 either way.
    if (odlozene.size() <= 1) {
        m_vystup << "\t";
    }
    m_vystup << "\t\t\t\t\t|" << std::endl;
    m_vystup << "\t\t|\t\t\t       Body: " << docasne;
    // The same adjustment by digits: 99 ends in column 55 and needs the extra tab, 100 ends on the
    // stop at 56 and does not.
    if (docasne <= 99) {
        m_vystup << "\t";
    }
    m_vystup << "\t\t\t\t\t|" << std::endl;
    radek(m_vystup, kPrazdnyRadekAnalyzy);
    radek(m_vystup, kRamecekAnalyzy);
    if (m_stul != nullptr) {
        // The analysis box stands one tab stop right of the turn screen's.
        radek(m_vystup, "\t" + radekRamecku("\t\t\t\tAnalyza Kombinaci: " +
                                            m_stul->vratMisto(m_stul->vratNaTahu()).jmeno));
    } else {
        radek(m_vystup, "\t\t|\t\t\t\tAnalyza Kombinaci\t\t\t\t|");
    }
    radek(m_vystup, kRamecekAnalyzy);
    m_vystup << std::endl;
    radek(m_vystup, "\t   Kombinace\t\tbody\t\tztrata\t\tptsKomb\t\tptsUspech\tvolba");
    radek(m_vystup, kCaraTabulky);
}

void GUI::vypisRadekAnalyzy(const sKombinace& komb, int cislo, int ztrata, int pocetKostekHodu, bool vybrana)
{
    const int pocetKostek = static_cast<int>(komb.kostkyKombinace.size());
    m_vystup << "\t   " << cislo << ") ";
    for (const sKostkaPoradi& kostka : komb.kostkyKombinace) {
        m_vystup << kostka.hodnota << " ";
    }
    m_vystup << "\t\t" << komb.body;
    m_vystup << "\t\t" << ztrata;
    m_vystup << "\t\t" << m_statistika->calculateBinom(pocetKostekHodu, pocetKostek, kJednaSestina);
    m_vystup << "\t";
    // The dice left after this combination make the next throw. When it uses them all the share is
    // NaN and a dash is printed.
    vypisPodil(m_vystup, podilUspechu(*m_statistika, pocetKostekHodu - pocetKostek), "-");
    if (vybrana) {
        m_vystup << "\t<==";
    }
    m_vystup << std::endl;
}

void GUI::vypisRadekVsechKombinaci(const std::vector<sKombinace>& kombinace, int pocetKostekHodu)
{
    radek(m_vystup, "\t   Vyber vsech kombinaci");
    m_vystup << "\t   V) ";
    for (const sKombinace& komb : kombinace) {
        for (const sKostkaPoradi& kostka : komb.kostkyKombinace) {
            m_vystup << kostka.hodnota << " ";
        }
    }
    const int pouzite = pocetKostekVsech(kombinace);
    // The row's text starts in column 14 and a die takes two columns. Four dice end in 22 and need
    // a tab to reach 24, five end there already, so the points line up under their heading in
    // column 32.
    if (pouzite <= 4) {
        m_vystup << "\t";
    }
    m_vystup << "\t" << soucetBoduVsech(kombinace) << "\t\t - ";

    // Each further combination is drawn from the dice that the ones before it left over.
    double pts = 1.0;
    int predchozi = 0;
    for (std::size_t i = 0; i < kombinace.size(); ++i) {
        const int pocetKostek = static_cast<int>(kombinace[i].kostkyKombinace.size());
        // For six dice and combinations of three and one, the first factor is for 3 dice of 6, the
        // second for 1 of the 3 left, and their product is printed.
        const double binom =
            m_statistika->calculateBinom(pocetKostekHodu - predchozi, pocetKostek, kJednaSestina);
        pts = i == 0 ? binom : binom * pts;
        predchozi += pocetKostek;
    }
    m_vystup << "\t\t" << pts;
    m_vystup << "\t";
    vypisPodil(m_vystup, podilUspechu(*m_statistika, pocetKostekHodu - pouzite), "-");
    m_vystup << std::endl;
}

// Explains the column headings that vypisHlavickuAnalyzy prints, so a renamed column has to be
// changed in both.
void GUI::vypisLegenduAnalyzy()
{
    radek(m_vystup, kCaraTabulky);
    m_vystup << std::endl;
    radek(m_vystup, "\tLegenda:");
    radek(m_vystup, "\tKombinace\thodnoty kostek tvoricich kombinaci");
    radek(m_vystup, "\tbody\t\tbodove ohodnoceni kombinace");
    radek(m_vystup, "\tztrata\t\tvyjadruje pocet bodu, ktere pri vyberu kombinace zahazujem");
    radek(m_vystup, "\tptsKomb\t\turcuje, s jakou pravdepodobnosti nam dana kombinace padla");
    radek(m_vystup, "\tptsUspech\turcuje, jakou mame sanci, ze po vyberu kombinace bude dalsi hod uspesny");
    radek(m_vystup, "\tvolba\t\tpokud pocitac kombinaci vybral, zobrazi se indikator \"<==\"");
    m_vystup << std::endl;
}
