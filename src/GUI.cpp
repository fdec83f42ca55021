/*
 * Draws the screens of the dice game on a text terminal and reads the human player's replies. Text
 * goes through std::cout, while clearing, pausing and colours go through Terminal, so std::cout is
 * flushed before such a call. zobrazKolo drives a turn: it redraws the panels, reads a number,
 * toggles it in m_vybraneKombinace and returns whether to throw on. That list outlives the call
 * and has to be cleared before its numbers get a new meaning. The throw screen and the analysis
 * table share one Statistika object and clear its counts after each use.
 */
#include "GUI.h"

#include "KonecVstupu.h"
#include "Player.h"
#include "Statistika.h"
#include "terminal/Terminal.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The least a turn has to reach before the player may end it. The text in vypisNelzeUkoncitKolo
// spells out 350 as well, so the two change together.
const int kMinimumKola = 350;

// The layouts in this code count on tab stops every eight columns. One tab and 81 characters fill
// columns 8 to 88, counted from 0, and the tabs of kPrazdnyRadek put its closing bar in column 88
// too.
const std::string kRamecek = "\t" + std::string(81, '=');
const std::string kPrazdnyRadek = "\t|\t\t\t\t\t\t\t\t\t\t|";
const std::string kCaraVyberu = "\t" + std::string(81, '-');
const std::string kRamecekAnalyzy = "\t\t" + std::string(81, '=');
const std::string kPrazdnyRadekAnalyzy = "\t\t|\t\t\t\t\t\t\t\t\t\t|";
const std::string kCaraTabulky = "\t" + std::string(95, '-');

const char kPruhBanneru = '\xB4';

void radek(const std::string& text)
{
    std::cout << text << std::endl;
}

// The terminal writes its own bytes into std::cout; what the screen printed must go first.
void vymaz()
{
    std::cout.flush();
    Terminal::aktualni().vymazObrazovku();
}

void pauza()
{
    std::cout.flush();
    Terminal::aktualni().pozastav();
}

int soucetBodu(const std::vector<sKombinace>& kombinace)
{
    int soucet = 0;
    for (const sKombinace& komb : kombinace) {
        soucet += komb.body;
    }
    return soucet;
}

// The six values of a throw, each followed by a blank; a die set aside shows as `odlozena`.
void vypisHodnotyHodu(const sKostkaPoradi* pole, const char* odlozena)
{
    // pole must point to at least six dice; a hodnota of 0 marks one that is not part of this
    // throw. Both fillers passed in are two characters wide, the width of a digit and its blank,
    // so the line length does not change.
    for (int i = 0; i < 6; ++i) {
        if (pole[i].hodnota != 0) {
            std::cout << pole[i].hodnota << " ";
        } else {
            std::cout << odlozena;
        }
    }
}

// The values of the dice set aside earlier in the turn, each followed by a blank.
void vypisOdlozene(const std::vector<int>& odlozene)
{
    for (int hodnota : odlozene) {
        std::cout << hodnota << " ";
    }
}

// A combination that leaves no die free has a share of 0/0: it is shown as a dash, padded to
// the width of a six-digit figure so that the box line keeps its closing column.
void vypisPodil(double podil, const char* nahradaNaN)
{
    if (std::isnan(podil)) {
        std::cout << nahradaNaN;
    } else {
        std::cout << podil;
    }
}

// One key of the selection prompt; the rest of the typed line stays buffered for the next choice.
int prectiVolbu()
{
    // Subtracting '0' turns one digit into its number: '3' gives 3. Other characters fall below 0
    // or above 9, where zobrazKolo rejects them as long as it offers at most nine combinations.
    char vyber = 0;
    if (!nactiZnak(std::cin, vyber)) {
        // The end of the input is thrown, not returned as a number, because the loops that ask
        // again would otherwise never stop. spustChranene turns it into a message and an exit
        // status.
        throw KonecVstupu();
    }
    return vyber - '0';
}

// A reply that is not a number is dropped with the rest of its line and counts as a wrong answer.
int prectiCislo()
{
    int cislo = 0;
    if (!nactiCislo(std::cin, cislo)) {
        throw KonecVstupu();
    }
    return cislo;
}

void bannerRadek(const std::string& pole)
{
    std::cout << "\n    \t" << kPruhBanneru << pole << kPruhBanneru << std::flush;
}

void bannerZaver()
{
    std::cout << "\n \n \n" << std::flush;
    pauza();
}

std::string nadpisBanneru(std::size_t sirka)
{
    std::string pole = std::string(27, ' ') + "App. Tarvino";
    pole.resize(sirka, ' ');
    return pole;
}

} // namespace

GUI::GUI() : m_vybraneKombinace(), m_statistika(std::make_unique<Statistika>()) {}

// Defaulted here because a std::unique_ptr can only delete a Statistika where that type is
// complete.
GUI::~GUI() = default;

void GUI::zmenbarvu(std::string barva)
{
    std::cout.flush();
    Terminal::aktualni().zmenBarvu(barva);
}

void GUI::myPause()
{
    std::cout << "\t\t\t\t\t\t\t\tENTER >> dalsi tah " << std::flush;
    std::cin.get();
}

// The number of tabs depends on the digits so that the columns stay put. The player's score starts
// in column 28: 999 ends at 31 and needs five tabs to reach column 64, 1000 ends at 32 and needs
// four. The computer's score is set the same way, with two tabs or one up to the bar.
void GUI::vypisPanelPrubezneSkore(Player* p1, Player* p2)
{
    const int skoreHrace = p1->get_stavSkore();
    const int skorePocitace = p2->get_stavSkore();
    radek(kRamecek);
    std::cout << "\t|\tSkore hrac: " << skoreHrace
              << (skoreHrace > 999 ? "\t\t\t\t  Skore PC: " : "\t\t\t\t\t  Skore PC: ") << skorePocitace
              << (skorePocitace > 999 ? "\t|" : "\t\t|") << std::endl;
}

void GUI::vypisHodu(sKostkaPoradi* pole)
{
    zmenbarvu("f2");
    radek(kRamecek);
    radek(kPrazdnyRadek);
    std::cout << "\t|\t\t\t\tHod: ";
    vypisHodnotyHodu(pole, "  ");
    std::cout << "\t\t\t\t|" << std::endl;
    radek(kPrazdnyRadek);
    radek(kRamecek);
}

// Lists the combinations of a throw, marks the chosen ones and adds the totals. docasne holds the
// points already collected in the turn, so 200 kept and 150 thrown print 350 for the round. The
// computer's screen waits for a key at the end, since no prompt follows it.
void GUI::vypisNalezenychKombinaci(std::vector<sKombinace> kombinace, std::vector<int> odlozene, int docasne,
                                   bool pc)
{
    zmenbarvu("f0");
    if (pc) {
        zmenbarvu("f9");
    }
    const int bodyCelkem = soucetBodu(kombinace);
    radek(kPrazdnyRadek);
    if (kombinace.empty()) {
        zmenbarvu("fC");
        radek(kPrazdnyRadek);
        radek("\t|\t\tPadle kombinace: Nepadla zadna bodova kombinace.\t\t|");
    } else {
        radek("\t|\t\t\t\t\t  body\t  pts\t\tvolba\t\t|");
        const int pocetOdlozenych = static_cast<int>(odlozene.size());
        for (std::size_t i = 0; i < kombinace.size(); ++i) {
            const sKombinace& komb = kombinace[i];
            const int cislo = static_cast<int>(i) + 1;
            const int pocetKostek = static_cast<int>(komb.kostkyKombinace.size());
            if (cislo == 1) {
                std::cout << "\t|\tPadle kombinace: 1) ";
            } else {
                std::cout << "\t|\t\t\t " << cislo << ") ";
            }
            for (const sKostkaPoradi& kostka : komb.kostkyKombinace) {
                std::cout << kostka.hodnota << " ";
            }
            // The share is for the dice left free: 6 minus those of this combination and those set
            // aside earlier, so a combination of 3 with 1 set aside leaves 2. generujkombinace,
            // zpoctiPtsUspechu and vymazBodyCetnost are called in this order for each row.
            m_statistika->generujkombinace(6 - pocetKostek - pocetOdlozenych);
            const double podil = m_statistika->zpoctiPtsUspechu();
            // The dice start in column 36 and take two columns each. Six reach 48 by themselves,
            // two to five need one tab to get there and a single die needs two, so the points
            // start in column 50.
            if (pocetKostek >= 6) {
                std::cout << "  ";
            } else if (pocetKostek >= 2) {
                std::cout << "\t  ";
            } else {
                std::cout << "\t\t  ";
            }
            std::cout << komb.body << "\t  ";
            vypisPodil(podil, "-     ");
            // Choices are kept by the number shown on screen, which starts at 1, not by the index
            // of the vector.
            if (jeKombinaceVybrana(cislo)) {
                std::cout << "\t"
                          << "<=="
                          << "\t\t|";
            } else {
                std::cout << "\t\t\t|";
            }
            std::cout << std::endl;
            m_statistika->vymazBodyCetnost();
        }
    }
    radek("\t|\t\t\t ---------------------\t\t\t\t\t|");
    std::cout << "\t|\t\t\t     Soucet hodu: " << bodyCelkem << "\t\t\t\t\t|" << std::endl;
    radek(kPrazdnyRadek);
    std::cout << "\t|\t\t\t  Celkem za kolo: " << docasne + bodyCelkem << "\t\t\t\t\t|" << std::endl;
    radek(kPrazdnyRadek);
    std::cout << "\t|\t\t\t\tOdlozene: ";
    vypisOdlozene(odlozene);
    if (odlozene.size() <= 2) {
        std::cout << "\t";
    }
    std::cout << "\t\t\t\t|" << std::endl;
    radek(kRamecek);
    if (pc) {
        std::cout << "\t\t\t\t";
        pauza();
    }
}

void GUI::vyberkombinace(std::vector<sKombinace> kombinace)
{
    if (kombinace.empty()) {
        return;
    }
    radek(kRamecek);
    radek(kPrazdnyRadek);
    radek("\t|\t\t\t\tVyber kombinaci\t\t\t\t\t|");
    radek("\t|\t\t\t\t---------------\t\t\t\t\t|");
    radek("\t| Zadejte cislo kombinace, kterou chcete pridat/odebrat a stisknete ENTER.\t|");
    radek("\t| Pro ukonceni zadavani zadejte cislo \"0\".\t\t\t\t\t|");
    radek(kPrazdnyRadek);
    radek(kCaraVyberu);
}

// Shows one throw and, for the human player, takes choices until the reply is settled: true means
// throw again, false means end the turn. For the computer it only draws and waits for a key, and
// its false is no decision. The numbers chosen stay in m_vybraneKombinace, so it has to be emptied
// before the next throw, or old numbers would mark new combinations.
bool GUI::zobrazKolo(std::vector<sKombinace> kombinace, std::vector<int> odlozene, int docasne, bool pc,
                     sKostkaPoradi* pole, Player* p1, Player* p2)
{
    if (pc) {
        std::cout << std::endl;
        radek("\t|\t\t\t\t  Hraje pocitac\t\t\t\t\t|");
        vypisPanelPrubezneSkore(p1, p2);
        vypisHodu(pole);
        vypisNalezenychKombinaci(kombinace, odlozene, docasne, true);
        return false;
    }

    const int pocet = static_cast<int>(kombinace.size());
    // The sum takes in all combinations found, chosen or not, and the minimum below is tested
    // against it: 250 kept and 100 thrown make 350, which is enough.
    const int skoreSuma = docasne + soucetBodu(kombinace);
    const auto nakresli = [&] {
        vypisPanelPrubezneSkore(p1, p2);
        vypisHodu(pole);
        vypisNalezenychKombinaci(kombinace, odlozene, docasne, false);
        vyberkombinace(kombinace);
        std::cout << "\t  Vyber: " << std::flush;
    };

    for (;;) {
        nakresli();
        int vyber2 = prectiVolbu();
        while (vyber2 < 0 || vyber2 > pocet) {
            vypisChybaZadani();
            nakresli();
            vyber2 = prectiVolbu();
        }

        // Below the minimum, 0 with nothing chosen can neither end the turn nor allow another
        // throw. The reply becomes -1, which skips both branches below and leads to a fresh
        // drawing.
        if (vyber2 == 0 && skoreSuma < kMinimumKola && m_vybraneKombinace.empty()) {
            vypisNelzeUkoncitKolo();
            vyber2 = -1;
        }
        if (vyber2 > 0) {
            const bool pridano = pridejOdeberVyber(vyber2);
            vypisPridanoOdebrano(pridano);
        }
        if (vyber2 == 0) {
            // Below the minimum the turn cannot end, so there is nothing to ask.
            const int pokracovat = skoreSuma < kMinimumKola ? 1 : pokracovatVHazeni();
            // Throwing on requires at least one chosen combination. This case comes up only from
            // the minimum upwards, since an empty choice below it has been turned away already.
            if (pokracovat == 1 && m_vybraneKombinace.empty()) {
                vypisChybaNutneVybratKombinaci();
            } else if (pokracovat == 1) {
                vymaz();
                return true;
            } else {
                vymaz();
                return false;
            }
        }
        vymaz();
    }
}

int GUI::pokracovatVHazeni()
{
    vymaz();
    radek(kRamecek);
    radek(kPrazdnyRadek);
    radek("\t|\t\t  Prejete si pokracovat v hazeni?\t\t\t\t|");
    radek("\t|\t\t  Pro ANO zadejte 1, pro NE zadejte 2.\t\t\t\t|");
    std::cout << "\t \t\t  Volba: " << std::flush;
    int pokracovat = prectiCislo();
    while (pokracovat < 1 || pokracovat > 2) {
        vymaz();
        radek(kRamecek);
        radek(kPrazdnyRadek);
        radek("\t|\t\t\t\tCHYBA ZADANI\t\t\t\t\t|");
        radek("\t|\t\tPro ANO zadejte 1, pro NE zadejte 2.\t\t\t\t|");
        std::cout << "\t Volba: " << std::flush;
        pokracovat = prectiCislo();
    }
    return pokracovat;
}

// Toggles a number: the first 2 adds it and returns true, the second 2 removes it and returns
// false. As a number is added only when absent, the list holds no duplicates; it keeps the order
// of choosing, so 3 then 1 is stored as 3, 1.
bool GUI::pridejOdeberVyber(int index)
{
    auto nalez = std::find(m_vybraneKombinace.begin(), m_vybraneKombinace.end(), index);
    if (nalez != m_vybraneKombinace.end()) {
        m_vybraneKombinace.erase(std::remove(m_vybraneKombinace.begin(), m_vybraneKombinace.end(), index),
                                 m_vybraneKombinace.end());
        return false;
    }
    m_vybraneKombinace.push_back(index);
    return true;
}

bool GUI::jeKombinaceVybrana(int indx)
{
    return std::find(m_vybraneKombinace.begin(), m_vybraneKombinace.end(), indx) != m_vybraneKombinace.end();
}

void GUI::resetujVybraneKombinace()
{
    m_vybraneKombinace.clear();
}

// Hands out a copy with numbers from 1, so 1 has to be subtracted before they index the list of
// combinations.
std::vector<int> GUI::vratVybraneKombinace()
{
    return m_vybraneKombinace;
}

void GUI::vypisKonecKola(int skoreCelkem, int skoreKolo)
{
    vymaz();
    radek(kRamecek);
    radek(kPrazdnyRadek);
    radek("\t|\t\t\t\t-=Konec kola=-\t\t\t\t\t|");
    radek(kPrazdnyRadek);
    std::cout << "\t|\t\tPripsane skore kola: " << skoreKolo
              << (skoreKolo > 99 ? "\t\t\t\t\t|" : "\t\t\t\t\t\t|") << std::endl;
    std::cout << "\t|\t\tCelkove skore hrace: " << skoreCelkem
              << (skoreCelkem > 99 ? "\t\t\t\t\t|" : "\t\t\t\t\t\t|") << std::endl;
    radek(kPrazdnyRadek);
    radek(kRamecek);
    pauza();
    vymaz();
}

void GUI::hraDoPlnych()
{
    zmenbarvu("f3");
    radek(kPrazdnyRadek);
    radek("\t|\t\t-=Obsazeny vsechny kostky. Hra do plnych!=-\t\t\t|");
    radek(kPrazdnyRadek);
    radek(kRamecek);
    std::cout << "\t";
    pauza();
    vymaz();
    zmenbarvu("f2");
}

void GUI::vypisChybaNutneVybratKombinaci()
{
    vymaz();
    zmenbarvu("fc");
    radek(kRamecek);
    radek(kPrazdnyRadek);
    radek("\t|\t\t-=Je nutne vybrat alespon jednu kombinaci.=-\t\t\t|");
    radek(kPrazdnyRadek);
    radek(kRamecek);
    std::cout << "\t";
    pauza();
    vymaz();
    zmenbarvu("f2");
}

void GUI::vypisPridanoOdebrano(bool pridano)
{
    vymaz();
    radek(kRamecek);
    radek(kPrazdnyRadek);
    radek(pridano ? "\t|\t\t\t\t-=Kombinace vybrana=-\t\t\t\t|"
                  : "\t|\t\t\t\t-=Kombinace ODEBRANA=-\t\t\t\t|");
    radek(kPrazdnyRadek);
    radek(kRamecek);
    std::cout << "\t";
    pauza();
    vymaz();
}

void GUI::vypisChybaZadani()
{
    vymaz();
    zmenbarvu("fc");
    radek(kRamecek);
    radek(kPrazdnyRadek);
    radek("\t|\t\t\t\t-=Chyba zadani=-\t\t\t\t|");
    radek(kPrazdnyRadek);
    radek(kRamecek);
    std::cout << "\t";
    pauza();
    vymaz();
    // The normal colour has to come back here: zobrazKolo draws the score panel first, and that
    // panel sets no colour of its own.
    zmenbarvu("f2");
}

void GUI::vypisNelzeUkoncitKolo()
{
    vymaz();
    zmenbarvu("fc");
    radek(kRamecek);
    radek(kPrazdnyRadek);
    radek("\t|\t\t\t\t-=Chyba zadani=-\t\t\t\t|");
    radek("\t|\t\tNelze ukoncit kolo. Nebylo dosazeno minima 350 bodu.\t\t|");
    radek(kPrazdnyRadek);
    radek(kRamecek);
    std::cout << "\t";
    pauza();
    vymaz();
    zmenbarvu("f2");
}

void GUI::pocitacHruKonci()
{
    radek(kRamecekAnalyzy);
    radek("\t\t|\t\t\t\t---Pocitac hru konci---\t\t\t\t|");
    radek(kRamecekAnalyzy);
}

// Tabulates a throw of the computer: one row for each combination and, when there are several, one
// for taking all of them. indexVybrane counts from 0, unlike the numbers in m_vybraneKombinace,
// and a value outside the list leaves all rows unmarked.
void GUI::zobrazAnalyzu(std::vector<sKombinace> kombinace, sKostkaPoradi* pole, std::vector<int> odlozene,
                        int indexVybrane, int docasne)
{
    const double jednaSestina = 1.0 / 6.0;
    const int soucetBodyKomb = soucetBodu(kombinace);
    const int pocetKostekHodu = 6 - static_cast<int>(odlozene.size());

    vymaz();
    radek(kRamecekAnalyzy);
    radek(kPrazdnyRadekAnalyzy);
    std::cout << "\t\t|\t\t\t\tHod: ";
    vypisHodnotyHodu(pole, "- ");
    std::cout << "\t\t\t\t|" << std::endl;
    std::cout << "\t\t|\t\t\t   Odlozene: ";
    vypisOdlozene(odlozene);
    if (odlozene.size() <= 1) {
        std::cout << "\t";
    }
    std::cout << "\t\t\t\t\t|" << std::endl;
    std::cout << "\t\t|\t\t\t       Body: " << docasne;
    if (docasne <= 99) {
        std::cout << "\t";
    }
    std::cout << "\t\t\t\t\t|" << std::endl;
    radek(kPrazdnyRadekAnalyzy);
    radek(kRamecekAnalyzy);
    radek("\t\t|\t\t\t\tAnalyza Kombinaci\t\t\t\t|");
    radek(kRamecekAnalyzy);
    std::cout << std::endl;
    radek("\t   Kombinace\t\tbody\t\tztrata\t\tptsKomb\t\tptsUspech\tvolba");
    radek(kCaraTabulky);

    for (std::size_t i = 0; i < kombinace.size(); ++i) {
        const sKombinace& komb = kombinace[i];
        const int pocetKostek = static_cast<int>(komb.kostkyKombinace.size());
        std::cout << "\t   " << i + 1 << ") ";
        for (const sKostkaPoradi& kostka : komb.kostkyKombinace) {
            std::cout << kostka.hodnota << " ";
        }
        std::cout << "\t\t" << komb.body;
        // The points given up by taking this combination alone: with 100 and 50 on offer, the
        // first row shows 50 and the second 100.
        std::cout << "\t\t" << soucetBodyKomb - komb.body;
        std::cout << "\t\t" << m_statistika->calculateBinom(pocetKostekHodu, pocetKostek, jednaSestina);
        m_statistika->generujkombinace(pocetKostekHodu - pocetKostek);
        std::cout << "\t";
        vypisPodil(m_statistika->zpoctiPtsUspechu(), "-");
        if (static_cast<int>(i) == indexVybrane) {
            std::cout << "\t<==";
        }
        std::cout << std::endl;
        m_statistika->vymazBodyCetnost();
    }
    std::cout << std::endl;

    if (kombinace.size() > 1) {
        radek("\t   Vyber vsech kombinaci");
        std::cout << "\t   V) ";
        int pouzite = 0;
        for (const sKombinace& komb : kombinace) {
            for (const sKostkaPoradi& kostka : komb.kostkyKombinace) {
                std::cout << kostka.hodnota << " ";
                ++pouzite;
            }
        }
        if (pouzite <= 4) {
            std::cout << "\t";
        }
        std::cout << "\t" << soucetBodyKomb << "\t\t - ";

        // Each further combination is drawn from the dice that the ones before it left over.
        double pts = m_statistika->calculateBinom(
            pocetKostekHodu, static_cast<int>(kombinace[0].kostkyKombinace.size()), jednaSestina);
        // pom counts the dice used so far. With 6 dice and combinations of 3, 1 and 1, the calls
        // get 6 and 3, then 3 and 1, then 2 and 1, and the results are multiplied.
        int pom = static_cast<int>(kombinace[0].kostkyKombinace.size());
        for (std::size_t i = 1; i < kombinace.size(); ++i) {
            const int pocetKostek = static_cast<int>(kombinace[i].kostkyKombinace.size());
            pts = m_statistika->calculateBinom(pocetKostekHodu - pom, pocetKostek, jednaSestina) * pts;
            pom += pocetKostek;
        }
        std::cout << "\t\t" << pts;
        m_statistika->generujkombinace(pocetKostekHodu - pouzite);
        std::cout << "\t";
        vypisPodil(m_statistika->zpoctiPtsUspechu(), "-");
        m_statistika->vymazBodyCetnost();
        std::cout << std::endl;
    }

    radek(kCaraTabulky);
    std::cout << std::endl;
    radek("\tLegenda:");
    radek("\tKombinace\thodnoty kostek tvoricich kombinaci");
    radek("\tbody\t\tbodove ohodnoceni kombinace");
    radek("\tztrata\t\tvyjadruje pocet bodu, ktere pri vyberu kombinace zahazujem");
    radek("\tptsKomb\t\turcuje, s jakou pravdepodobnosti nam dana kombinace padla");
    radek("\tptsUspech\turcuje, jakou mame sanci, ze po vyberu kombinace bude dalsi hod uspesny");
    radek("\tvolba\t\tpokud pocitac kombinaci vybral, zobrazi se indikator \"<==\"");
    std::cout << std::endl;
    std::cout << "\t";
    pauza();
    vymaz();
    zmenbarvu("f2");
}

// The texts are padded by hand to 70 characters, the width of the frame rows; a change in wording
// has to keep that length or the right edge breaks.
void GUI::uvitani()
{
    zmenbarvu("70");
    bannerRadek(std::string(70, '='));
    bannerRadek(nadpisBanneru(70));
    bannerRadek(std::string(70, '-'));
    bannerRadek("                   Vitejte v pocitacove hre Tarvino                   ");
    bannerRadek(std::string(70, ' '));
    bannerRadek(" Hra vznikla v ramci bakalarske prace zamerene na umelou inteligenci. ");
    bannerRadek(" Ucelem hry je dosahnout bodove hranice 10 000 bodu drive nez pocita- ");
    bannerRadek("                          covy protivnik                              ");
    bannerRadek("                            Hodne stesti!                             ");
    bannerRadek(std::string(70, '='));
    bannerZaver();
    vymaz();
}

void GUI::vyhra(bool hrac, Player* p1, Player* p2)
{
    zmenbarvu("8b");
    bannerRadek(std::string(70, '*'));
    if (hrac) {
        bannerRadek("                   ***Gratulujeme k vasi vyhre!***                    ");
    } else {
        bannerRadek("                            Vyhral pocitac                            ");
    }
    bannerRadek(std::string(70, '*'));
    std::cout << std::endl;
    std::cout << std::endl;
    std::cout << "    \t\t\t\tKonecne skore hrace: " << p1->get_stavSkore() << std::endl;
    std::cout << "    \t\t\t     Konecne skore pocitace: " << p2->get_stavSkore() << std::endl;
    bannerZaver();
    vymaz();
}

void GUI::credits()
{
    vymaz();
    bannerRadek(std::string(69, '='));
    bannerRadek(nadpisBanneru(69));
    bannerRadek(std::string(69, '-'));
    bannerRadek(std::string(69, '='));
    bannerZaver();
}

// Warns at most once per run, as the flag is static. It is set only with the warning, so a wide
// window is measured again at the next call. A width below 1 gives no warning. The table rule
// kCaraTabulky alone takes 8 + 95 = 103 columns.
void GUI::zkontrolujSirkuOkna()
{
    static bool upozorneno = false;
    if (upozorneno) {
        return;
    }
    const int sirka = Terminal::aktualni().sirkaOkna();
    if (sirka >= 1 && sirka <= 103) {
        upozorneno = true;
        std::cout << "Okno terminalu je uzsi nez 104 sloupcu, nektere obrazovky se nemusi vejit."
                  << std::endl;
    }
}
