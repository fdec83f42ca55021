#include "hra/GUI.h"

#include "hra/KonecVstupu.h"
#include "hra/ZdrojRady.h"
#include "platforma/Text.h"
#include "pravidla/Player.h"
#include "pravidla/Statistika.h"
#include "terminal/Terminal.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iomanip>
#include <iostream>
#include <limits>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kRamecek = "\t" + std::string(81, '=');
const std::string kPrazdnyRadek = "\t|\t\t\t\t\t\t\t\t\t\t|";
const std::string kCaraVyberu = "\t" + std::string(81, '-');
const std::string kRamecekAnalyzy = "\t\t" + std::string(81, '=');
const std::string kPrazdnyRadekAnalyzy = "\t\t|\t\t\t\t\t\t\t\t\t\t|";
const std::string kCaraTabulky = "\t" + std::string(95, '-');

const char kPruhBanneru = '\xB4';
const double kJednaSestina = 1.0 / 6.0;

void radek(std::ostream& vystup, const std::string& text)
{
    vystup << text << std::endl;
}

// The six values of a throw, each followed by a blank; a die set aside shows as `odlozena`.
void vypisHodnotyHodu(std::ostream& vystup, const sKostkaPoradi* pole, const char* odlozena)
{
    for (int i = 0; i < kPocetKostek; ++i) {
        if (pole[i].hodnota != 0) {
            vystup << pole[i].hodnota << " ";
        } else {
            vystup << odlozena;
        }
    }
}

// The values of the dice set aside earlier in the turn, each followed by a blank.
void vypisOdlozene(std::ostream& vystup, const std::vector<int>& odlozene)
{
    for (int hodnota : odlozene) {
        vystup << hodnota << " ";
    }
}

// The share of scoring throws of `volnychKostek` free dice, from the screens' own statistics
// object; its table is emptied again for the next figure.
double podilUspechu(Statistika& statistika, int volnychKostek)
{
    statistika.generujkombinace(volnychKostek);
    const double podil = statistika.zpoctiPtsUspechu();
    statistika.vymazBodyCetnost();
    return podil;
}

// A combination that leaves no die free has a share of 0/0, shown as `nahradaNaN`: a dash, which
// the list pads to the width of a six-digit figure so that its box line keeps the closing column.
void vypisPodil(std::ostream& vystup, double podil, const char* nahradaNaN)
{
    if (std::isnan(podil)) {
        vystup << nahradaNaN;
    } else {
        vystup << podil;
    }
}

// One key of the selection prompt; the rest of the typed line stays buffered for the next choice.
int prectiVolbu()
{
    char vyber = 0;
    if (!nactiZnak(std::cin, vyber)) {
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

void bannerRadek(std::ostream& vystup, const std::string& pole)
{
    vystup << "\n    \t" << kPruhBanneru << pole << kPruhBanneru << std::flush;
}

void bannerZaver(std::ostream& vystup, Terminal& terminal, const std::function<void()>& predPauzou = {})
{
    vystup << "\n \n \n" << std::flush;
    if (predPauzou) {
        predPauzou();
    }
    terminal.pozastavPo(vystup);
}

// A box line of the turn screen around `obsah`: tabs after it put the closing "|" in the
// frame's last column (88 with tab stops of 8).
std::string radekRamecku(const std::string& obsah)
{
    const std::size_t zaver = 88;
    std::string text = "\t|" + obsah;
    std::size_t sloupec = 9;
    for (char znak : obsah) {
        sloupec = znak == '\t' ? (sloupec / 8 + 1) * 8 : sloupec + 1;
    }
    do {
        text += '\t';
        sloupec = (sloupec / 8 + 1) * 8;
    } while (sloupec < zaver);
    return text + "|";
}

// Expected points with one decimal in seven columns, whatever the process's locale.
std::string hodnotaRady(double hodnota)
{
    return doplnVlevo(desetinne(hodnota, 1), 7);
}

// "1)", "1) a 3)", "1), 2) a 4)".
std::string seznamCisel(const std::vector<int>& cisla)
{
    std::string text;
    for (std::size_t i = 0; i < cisla.size(); ++i) {
        if (i > 0) {
            text += i + 1 == cisla.size() ? " a " : ", ";
        }
        text += std::to_string(cisla[i]) + ")";
    }
    return text;
}

// A chance to win in percent with one decimal, whatever the process's locale: "  54.3 %".
std::string sanceRady(double sance)
{
    return doplnVlevo(desetinne(sance * 100.0, 1), 7) + " %";
}

std::string popisVolby(const sVolbaRady& volba, int bodyZapisu)
{
    if (volba.zapsat) {
        return "ukoncit kolo a zapsat " + std::to_string(bodyZapisu) + " bodu";
    }
    return "odlozit " + seznamCisel(volba.odlozit) + ", hodit " + std::to_string(volba.kostekDal) +
           (volba.kostekDal == 1 ? " kostkou" : " kostkami");
}

std::string nadpisBanneru(std::size_t sirka)
{
    std::string pole = std::string(27, ' ') + "App. Tarvino";
    pole.resize(sirka, ' ');
    return pole;
}

} // namespace

GUI::GUI() : GUI(std::cout, Terminal::procesni()) {}

GUI::GUI(std::ostream& vystup, Terminal& terminal)
    : m_vybraneKombinace(),
      m_statistika(std::make_unique<Statistika>()),
      m_vystup(vystup),
      m_terminal(terminal)
{
}

GUI::~GUI() = default;

void GUI::zmenbarvu(std::string barva)
{
    m_vystup.flush();
    m_terminal.zmenBarvu(barva);
}

void GUI::myPause()
{
    m_vystup << "\t\t\t\t\t\t\t\tENTER >> dalsi tah " << std::flush;
    std::cin.get();
}

void GUI::vypisPanelPrubezneSkore(Player* p1, Player* p2)
{
    const int skoreHrace = p1->get_stavSkore();
    const int skorePocitace = p2->get_stavSkore();
    radek(m_vystup, kRamecek);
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
            vypisRadekSeznamu(kombinace[i], static_cast<int>(i) + 1, static_cast<int>(odlozene.size()));
        }
    }
    radek(m_vystup, "\t|\t\t\t ---------------------\t\t\t\t\t|");
    m_vystup << "\t|\t\t\t     Soucet hodu: " << bodyCelkem << "\t\t\t\t\t|" << std::endl;
    radek(m_vystup, kPrazdnyRadek);
    m_vystup << "\t|\t\t\t  Celkem za kolo: " << docasne + bodyCelkem << "\t\t\t\t\t|" << std::endl;
    radek(m_vystup, kPrazdnyRadek);
    m_vystup << "\t|\t\t\t\tOdlozene: ";
    vypisOdlozene(m_vystup, odlozene);
    if (odlozene.size() <= 2) {
        m_vystup << "\t";
    }
    m_vystup << "\t\t\t\t|" << std::endl;
    radek(m_vystup, kRamecek);
    if (pc) {
        m_vystup << "\t\t\t\t";
        m_terminal.pozastavPo(m_vystup);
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
    if (pocetKostek >= kPocetKostek) {
        m_vystup << "  ";
    } else if (pocetKostek >= 2) {
        m_vystup << "\t  ";
    } else {
        m_vystup << "\t\t  ";
    }
    m_vystup << komb.body << "\t  ";
    vypisPodil(m_vystup, podilUspechu(*m_statistika, kPocetKostek - pocetKostek - pocetOdlozenych), "-     ");
    m_vystup << (jeKombinaceVybrana(cislo) ? "\t<==\t\t|" : "\t\t\t|") << std::endl;
}

void GUI::vyberkombinace(std::vector<sKombinace> kombinace)
{
    if (kombinace.empty()) {
        return;
    }
    radek(m_vystup, kRamecek);
    radek(m_vystup, kPrazdnyRadek);
    radek(m_vystup, "\t|\t\t\t\tVyber kombinaci\t\t\t\t\t|");
    radek(m_vystup, "\t|\t\t\t\t---------------\t\t\t\t\t|");
    radek(m_vystup, "\t| Zadejte cislo kombinace, kterou chcete pridat/odebrat a stisknete ENTER.\t|");
    radek(m_vystup, "\t| Pro ukonceni zadavani zadejte cislo \"0\".\t\t\t\t\t|");
    radek(m_vystup, kPrazdnyRadek);
    radek(m_vystup, kCaraVyberu);
}

bool GUI::zobrazKolo(std::vector<sKombinace> kombinace, std::vector<int> odlozene, int docasne, bool pc,
                     sKostkaPoradi* pole, Player* p1, Player* p2)
{
    if (pc) {
        m_vystup << std::endl;
        radek(m_vystup, "\t|\t\t\t\t  Hraje pocitac\t\t\t\t\t|");
        vypisPanelPrubezneSkore(p1, p2);
        vypisHodu(pole);
        vypisNalezenychKombinaci(kombinace, odlozene, docasne, true);
        return false;
    }

    const int pocet = static_cast<int>(kombinace.size());
    const int skoreSuma = docasne + soucetBoduVsech(kombinace);
    // The advice is worked out once for the throw and shown on every drawing of its screen.
    const std::optional<sRadaHodu> rada = vratRadu(kombinace, odlozene, docasne, p1, p2);
    const auto nakresli = [&] {
        vypisPanelPrubezneSkore(p1, p2);
        vypisHodu(pole);
        vypisNalezenychKombinaci(kombinace, odlozene, docasne, false);
        if (rada) {
            vypisRadu(*rada);
        }
        vyberkombinace(kombinace);
        m_vystup << "\t  Vyber: " << std::flush;
    };

    for (;;) {
        nakresli();
        int vyber2 = prectiVolbu();
        while (vyber2 < 0 || vyber2 > pocet) {
            vypisChybaZadani();
            nakresli();
            vyber2 = prectiVolbu();
        }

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
            if (pokracovat == 1 && m_vybraneKombinace.empty()) {
                vypisChybaNutneVybratKombinaci();
            } else if (pokracovat == 1) {
                m_terminal.vymazPo(m_vystup);
                return true;
            } else {
                m_terminal.vymazPo(m_vystup);
                return false;
            }
        }
        m_terminal.vymazPo(m_vystup);
    }
}

int GUI::pokracovatVHazeni()
{
    m_terminal.vymazPo(m_vystup);
    radek(m_vystup, kRamecek);
    radek(m_vystup, kPrazdnyRadek);
    radek(m_vystup, "\t|\t\t  Prejete si pokracovat v hazeni?\t\t\t\t|");
    radek(m_vystup, "\t|\t\t  Pro ANO zadejte 1, pro NE zadejte 2.\t\t\t\t|");
    m_vystup << "\t \t\t  Volba: " << std::flush;
    int pokracovat = prectiCislo();
    while (pokracovat < 1 || pokracovat > 2) {
        m_terminal.vymazPo(m_vystup);
        radek(m_vystup, kRamecek);
        radek(m_vystup, kPrazdnyRadek);
        radek(m_vystup, "\t|\t\t\t\tCHYBA ZADANI\t\t\t\t\t|");
        radek(m_vystup, "\t|\t\tPro ANO zadejte 1, pro NE zadejte 2.\t\t\t\t|");
        m_vystup << "\t Volba: " << std::flush;
        pokracovat = prectiCislo();
    }
    return pokracovat;
}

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

std::vector<int> GUI::vratVybraneKombinace()
{
    return m_vybraneKombinace;
}

void GUI::vypisKonecKola(int skoreCelkem, int skoreKolo)
{
    const auto radekSkore = [](const char* popis, int skore) {
        return popis + std::to_string(skore) + (skore > 99 ? "\t\t\t\t\t|" : "\t\t\t\t\t\t|");
    };
    vypisOznameni(nullptr,
                  {"\t|\t\t\t\t-=Konec kola=-\t\t\t\t\t|", kPrazdnyRadek,
                   radekSkore("\t|\t\tPripsane skore kola: ", skoreKolo),
                   radekSkore("\t|\t\tCelkove skore hrace: ", skoreCelkem)},
                  false, "");
}

void GUI::hraDoPlnych()
{
    vypisOznameni("f3", {"\t|\t\t-=Obsazeny vsechny kostky. Hra do plnych!=-\t\t\t|"}, true);
}

void GUI::vypisChybaNutneVybratKombinaci()
{
    vypisOznameni("fc", {"\t|\t\t-=Je nutne vybrat alespon jednu kombinaci.=-\t\t\t|"});
}

void GUI::vypisPridanoOdebrano(bool pridano)
{
    vypisOznameni(nullptr, {pridano ? "\t|\t\t\t\t-=Kombinace vybrana=-\t\t\t\t|"
                                    : "\t|\t\t\t\t-=Kombinace ODEBRANA=-\t\t\t\t|"});
}

void GUI::vypisChybaZadani()
{
    vypisOznameni("fc", {"\t|\t\t\t\t-=Chyba zadani=-\t\t\t\t|"});
}

void GUI::vypisNelzeUkoncitKolo()
{
    vypisOznameni("fc", {"\t|\t\t\t\t-=Chyba zadani=-\t\t\t\t|",
                         "\t|\t\tNelze ukoncit kolo. Nebylo dosazeno minima 350 bodu.\t\t|"});
}

void GUI::vypisOznameni(const char* barva, const std::vector<std::string>& radky, bool podSeznamem,
                        const char* predPauzou)
{
    // A notice under the list continues its box; any other stands alone on a clear screen.
    if (!podSeznamem) {
        m_terminal.vymazPo(m_vystup);
    }
    if (barva != nullptr) {
        zmenbarvu(barva);
    }
    if (!podSeznamem) {
        radek(m_vystup, kRamecek);
    }
    radek(m_vystup, kPrazdnyRadek);
    for (const std::string& text : radky) {
        radek(m_vystup, text);
    }
    radek(m_vystup, kPrazdnyRadek);
    radek(m_vystup, kRamecek);
    m_vystup << predPauzou;
    m_terminal.pozastavPo(m_vystup);
    m_terminal.vymazPo(m_vystup);
    if (barva != nullptr) {
        zmenbarvu("f2");
    }
}

void GUI::pocitacHruKonci()
{
    radek(m_vystup, kRamecekAnalyzy);
    radek(m_vystup, "\t\t|\t\t\t\t---Pocitac hru konci---\t\t\t\t|");
    radek(m_vystup, kRamecekAnalyzy);
}

void GUI::zobrazAnalyzu(std::vector<sKombinace> kombinace, sKostkaPoradi* pole, std::vector<int> odlozene,
                        int indexVybrane, int docasne)
{
    zobrazAnalyzu(std::move(kombinace), pole, std::move(odlozene), std::vector<int>{indexVybrane}, docasne);
}

void GUI::zobrazAnalyzu(std::vector<sKombinace> kombinace, sKostkaPoradi* pole, std::vector<int> odlozene,
                        const std::vector<int>& vybrane, int docasne)
{
    const int soucetBodyKomb = soucetBoduVsech(kombinace);
    const int pocetKostekHodu = kPocetKostek - static_cast<int>(odlozene.size());

    vypisHlavickuAnalyzy(pole, odlozene, docasne);
    for (std::size_t i = 0; i < kombinace.size(); ++i) {
        vypisRadekAnalyzy(kombinace[i], static_cast<int>(i) + 1, soucetBodyKomb - kombinace[i].body,
                          pocetKostekHodu,
                          std::find(vybrane.begin(), vybrane.end(), static_cast<int>(i)) != vybrane.end());
    }
    m_vystup << std::endl;
    if (kombinace.size() > 1) {
        vypisRadekVsechKombinaci(kombinace, pocetKostekHodu);
    }
    vypisLegenduAnalyzy();
    m_vystup << "\t";
    m_terminal.pozastavPo(m_vystup);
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
    if (odlozene.size() <= 1) {
        m_vystup << "\t";
    }
    m_vystup << "\t\t\t\t\t|" << std::endl;
    m_vystup << "\t\t|\t\t\t       Body: " << docasne;
    if (docasne <= 99) {
        m_vystup << "\t";
    }
    m_vystup << "\t\t\t\t\t|" << std::endl;
    radek(m_vystup, kPrazdnyRadekAnalyzy);
    radek(m_vystup, kRamecekAnalyzy);
    radek(m_vystup, "\t\t|\t\t\t\tAnalyza Kombinaci\t\t\t\t|");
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
    if (pouzite <= 4) {
        m_vystup << "\t";
    }
    m_vystup << "\t" << soucetBoduVsech(kombinace) << "\t\t - ";

    // Each further combination is drawn from the dice that the ones before it left over.
    double pts = 1.0;
    int predchozi = 0;
    for (std::size_t i = 0; i < kombinace.size(); ++i) {
        const int pocetKostek = static_cast<int>(kombinace[i].kostkyKombinace.size());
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

std::optional<sRadaHodu> GUI::vratRadu(const std::vector<sKombinace>& kombinace,
                                       const std::vector<int>& odlozene, int docasne, Player* p1, Player* p2)
{
    if (m_radce == nullptr) {
        return std::nullopt;
    }
    return m_radce->poradit(kombinace, static_cast<int>(odlozene.size()), docasne, p1->get_stavSkore(),
                            p2->get_stavSkore());
}

void GUI::vypisRadu(const sRadaHodu& rada)
{
    const std::string nelze = "nelze, kolo by melo jen " + std::to_string(rada.bodyZapisu) +
                              " bodu (minimum " + std::to_string(kMinimumKola) + ")";
    radek(m_vystup, kPrazdnyRadek);
    radek(m_vystup, "\t|\t\t\t\t-=Napoveda=-\t\t\t\t\t|");
    radek(m_vystup, radekRamecku("  Nejlepsi hra: " + hodnotaRady(rada.optimum.hodnota) + "  " +
                                 popisVolby(rada.optimum, rada.bodyZapisu)));
    radek(m_vystup,
          radekRamecku("  Zapsat ted:   " + (rada.lzeZapsat ? hodnotaRady(rada.zapisTed.hodnota) + "  " +
                                                                  popisVolby(rada.zapisTed, rada.bodyZapisu)
                                                            : "      -  " + nelze)));
    radek(m_vystup, radekRamecku("  Pocitac by:   " + hodnotaRady(rada.pocitac.hodnota) + "  " +
                                 popisVolby(rada.pocitac, rada.bodyZapisu)));
    radek(m_vystup, radekRamecku("  (cisla: ocekavane body kola, kdyz pak hrajete nejlepe)"));
    if (rada.mistr) {
        vypisRaduMistra(*rada.mistr, rada);
    }
    radek(m_vystup, kPrazdnyRadek);
}

void GUI::vypisRaduMistra(const sRadaMistra& mistr, const sRadaHodu& rada)
{
    radek(m_vystup, radekRamecku("  Sance na vyhru ve hre, kdyz od ted oba hrajete nejlepe o vyhru:"));
    radek(m_vystup, radekRamecku("  Nejlepsi hra: " + sanceRady(mistr.nejlepsi.hodnota) + "  " +
                                 popisVolby(mistr.nejlepsi, rada.bodyZapisu)));
    radek(m_vystup, radekRamecku("  Zapsat ted:   " + (rada.lzeZapsat ? sanceRady(mistr.zapisTed)
                                                                      : std::string("      -    nelze"))));
    radek(m_vystup, radekRamecku(mistr.shoda ? "  Nejlepsi hra o vyhru je tataz jako nejlepsi hra kola."
                                             : "  Pozor: o vyhru je lepsi jina hra nez nejlepsi hra kola!"));
}

void GUI::uvitani()
{
    zmenbarvu("70");
    bannerRadek(m_vystup, std::string(70, '='));
    bannerRadek(m_vystup, nadpisBanneru(70));
    bannerRadek(m_vystup, std::string(70, '-'));
    bannerRadek(m_vystup, "                   Vitejte v pocitacove hre Tarvino                   ");
    bannerRadek(m_vystup, std::string(70, ' '));
    bannerRadek(m_vystup, " Hra vznikla v ramci bakalarske prace zamerene na umelou inteligenci. ");
    bannerRadek(m_vystup, " Ucelem hry je dosahnout bodove hranice 10 000 bodu drive nez pocita- ");
    bannerRadek(m_vystup, "                          covy protivnik                              ");
    bannerRadek(m_vystup, "                            Hodne stesti!                             ");
    bannerRadek(m_vystup, std::string(70, '='));
    bannerZaver(m_vystup, m_terminal);
    m_terminal.vymazPo(m_vystup);
}

void GUI::vyhra(bool hrac, Player* p1, Player* p2)
{
    zmenbarvu("8b");
    bannerRadek(m_vystup, std::string(70, '*'));
    if (hrac) {
        bannerRadek(m_vystup, "                   ***Gratulujeme k vasi vyhre!***                    ");
    } else {
        bannerRadek(m_vystup, "                            Vyhral pocitac                            ");
    }
    bannerRadek(m_vystup, std::string(70, '*'));
    m_vystup << std::endl;
    m_vystup << std::endl;
    m_vystup << "    \t\t\t\tKonecne skore hrace: " << p1->get_stavSkore() << std::endl;
    m_vystup << "    \t\t\t     Konecne skore pocitace: " << p2->get_stavSkore() << std::endl;
    bannerZaver(m_vystup, m_terminal);
    m_terminal.vymazPo(m_vystup);
}

void GUI::credits(const std::function<void()>& predPauzou)
{
    m_terminal.vymazPo(m_vystup);
    bannerRadek(m_vystup, std::string(69, '='));
    bannerRadek(m_vystup, nadpisBanneru(69));
    bannerRadek(m_vystup, std::string(69, '-'));
    bannerRadek(m_vystup, std::string(69, '='));
    bannerZaver(m_vystup, m_terminal, predPauzou);
}

void GUI::nastavRadce(ZdrojRady* radce)
{
    m_radce = radce;
}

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
