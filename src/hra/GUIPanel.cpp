/*
 * Prints the classic panels of a turn: the running score, the dice thrown and the numbered list of
 * combinations with their points and chances. vypisNalezenychKombinaci frames the list and calls
 * vypisRadekSeznamu for each row, which marks the combinations already selected. Columns are lined
 * up with tabs, so the number of tabs depends on the width of the values printed before them.
 */
#include "hra/GUI.h"

#include "CastiObrazovky.h"
#include "hra/StulHracu.h"
#include "pravidla/Player.h"
#include "terminal/Terminal.h"

#include <cstddef>
#include <ostream>
#include <vector>

using namespace obrazovka;

void GUI::vypisPanelPrubezneSkore(Player* p1, Player* p2)
{
    // With a table set, its own score lines replace the two-player line and p1 and p2 are not
    // touched. Without one, both pointers must be valid.
    if (m_stul != nullptr) {
        radek(m_vystup, kRamecek);
        for (const std::string& radekSkore : m_stul->vratRadkySkore()) {
            radek(m_vystup, radekSkore);
        }
        return;
    }
    const int skoreHrace = p1->get_stavSkore();
    const int skorePocitace = p2->get_stavSkore();
    radek(m_vystup, kRamecek);
    // A four-digit score takes one tab fewer so the columns after it stay in place: 999 is
    // followed by five tabs, 1000 by four.
    m_vystup << "\t|\tSkore hrac: " << skoreHrace
             << (skoreHrace > 999 ? "\t\t\t\t  Skore PC: " : "\t\t\t\t\t  Skore PC: ") << skorePocitace
             << (skorePocitace > 999 ? "\t|" : "\t\t|") << std::endl;
}

void GUI::vypisHodu(sKostkaPoradi* pole)
{
    zmenbarvu("f2");
    radek(m_vystup, kRamecek);
    radek(m_vystup, kPrazdnyRadek);
    m_vystup << "\t|\t\t\t\tHod: ";
    vypisHodnotyHodu(m_vystup, pole, "  ");
    m_vystup << "\t\t\t\t|" << std::endl;
    radek(m_vystup, kPrazdnyRadek);
    radek(m_vystup, kRamecek);
}

void GUI::vypisNalezenychKombinaci(std::vector<sKombinace> kombinace, std::vector<int> odlozene, int docasne,
                                   bool pc)
{
    zmenbarvu("f0");
    if (pc) {
        zmenbarvu("f9");
    }
    const int bodyCelkem = soucetBoduVsech(kombinace);
    radek(m_vystup, kPrazdnyRadek);
    if (kombinace.empty()) {
        zmenbarvu("fC");
        radek(m_vystup, kPrazdnyRadek);
        radek(m_vystup, "\t|\t\tPadle kombinace: Nepadla zadna bodova kombinace.\t\t|");
    } else {
        radek(m_vystup, "\t|\t\t\t\t\t  body\t  pts\t\tvolba\t\t|");
        for (std::size_t i = 0; i < kombinace.size(); ++i) {
            // Rows are numbered from 1, and the same number is used to look up the selection.
            // GameEngine::hodHrace subtracts 1 to get back to the index.
            vypisRadekSeznamu(kombinace[i], static_cast<int>(i) + 1, static_cast<int>(odlozene.size()));
        }
    }
    radek(m_vystup, "\t|\t\t\t ---------------------\t\t\t\t\t|");
    m_vystup << "\t|\t\t\t     Soucet hodu: " << bodyCelkem << "\t\t\t\t\t|" << std::endl;
    radek(m_vystup, kPrazdnyRadek);
    // docasne must hold the turn's points without this throw, because the throw is added here: 300
    // from before and 150 now print 450. Passing a sum that already includes the throw would count
    // it twice.
    m_vystup << "\t|\t\t\t  Celkem za kolo: " << docasne + bodyCelkem << "\t\t\t\t\t|" << std::endl;
    radek(m_vystup, kPrazdnyRadek);
    m_vystup << "\t|\t\t\t\tOdlozene: ";
    vypisOdlozene(m_vystup, odlozene);
    // A list of two numbers or fewer is short enough to need one more tab before the border.
    if (odlozene.size() <= 2) {
        m_vystup << "\t";
    }
    m_vystup << "\t\t\t\t|" << std::endl;
    radek(m_vystup, kRamecek);
    if (pc) {
        m_vystup << "\t\t\t\t";
        pauzaKlasicka();
    }
}

void GUI::vypisRadekSeznamu(const sKombinace& komb, int cislo, int pocetOdlozenych)
{
    const int pocetKostek = static_cast<int>(komb.kostkyKombinace.size());
    if (cislo == 1) {
        m_vystup << "\t|\tPadle kombinace: 1) ";
    } else {
        m_vystup << "\t|\t\t\t " << cislo << ") ";
    }
    for (const sKostkaPoradi& kostka : komb.kostkyKombinace) {
        m_vystup << kostka.hodnota << " ";
    }
    // The points column is reached by padding according to how many faces were printed: a full set
    // needs only blanks, two or more dice one tab, a single die two.
    if (pocetKostek >= kPocetKostek) {
        m_vystup << "  ";
    } else if (pocetKostek >= 2) {
        m_vystup << "\t  ";
    } else {
        m_vystup << "\t\t  ";
    }
    m_vystup << komb.body << "\t  ";
    // The chance is looked up for the dice that would remain to be thrown. With six dice, a
    // combination of three and one die set aside before, that is 6 - 3 - 1 = 2.
    vypisPodil(m_vystup, podilUspechu(*m_statistika, kPocetKostek - pocetKostek - pocetOdlozenych), "-     ");
    m_vystup << (jeKombinaceVybrana(cislo) ? "\t<==\t\t|" : "\t\t\t|") << std::endl;
}
