/*
 * Shows a throw and, when a person plays, takes the replies that decide whether to throw again.
 * zobrazKolo picks the layout; on the wide screens zobrazKoloHrace draws, prectiPlatnouVolbu reads
 * a number in range and provedVolbu acts on it, until one reply settles the turn. The chosen
 * combinations gather in m_vybraneKombinace, numbered from 1 as typed, a list GUI also hands to
 * the compact screens. m_poOdpovedi holds back redrawing on a resize once a reply has been taken.
 * The end of the input leaves by KonecVstupu.
 */
#include "hra/GUI.h"

#include "CastiObrazovky.h"
#include "GUIKompakt.h"
#include "hra/KonecVstupu.h"
#include "hra/PozorovatelHry.h"
#include "hra/ZdrojRady.h"
#include "terminal/Terminal.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

using namespace obrazovka;

namespace {

// As wide as kRamecek, so it closes the box of the selection heading.
const std::string kCaraVyberu = "\t" + std::string(81, '-');

// Passes one reply to the observer as the event's only value; without an observer nothing happens.
void oznamOdpoved(PozorovatelHry* pozorovatel, DruhUdalosti druh, int odpoved)
{
    if (pozorovatel != nullptr) {
        sUdalostHry udalost;
        udalost.druh = druh;
        udalost.hodnoty = {odpoved};
        pozorovatel->udalost(udalost);
    }
}

} // namespace

// One key of the selection prompt; the rest of the typed line stays buffered for the next choice.
int GUI::prectiVolbu()
{
    // Cleared before the wait, because cekejNaVstupKlasicky returns at once while it is set and a
    // resize at this prompt would go unnoticed.
    m_poOdpovedi = false;
    cekejNaVstupKlasicky();
    char vyber = 0;
    if (!nactiZnak(std::cin, vyber)) {
        throw KonecVstupu();
    }
    // The key is reported before its range is checked, so the observer also gets wrong entries.
    // '3' gives 3, 'a' gives 49 and '-' gives -3; prectiPlatnouVolbu turns the last two down.
    oznamOdpoved(m_pozorovatel, DruhUdalosti::vyber, vyber - '0');
    // Until the next selection the screens follow from this reply: no resize draws them anew.
    m_poOdpovedi = true;
    return vyber - '0';
}

// A reply that is not a number is dropped with the rest of its line and counts as a wrong answer.
int GUI::prectiCislo()
{
    // m_poOdpovedi is left as it is. After a selection it is still set, so the question about
    // throwing on is not abandoned by a resize, which would start the selection screen again.
    cekejNaVstupKlasicky();
    int cislo = 0;
    if (!nactiCislo(std::cin, cislo)) {
        throw KonecVstupu();
    }
    oznamOdpoved(m_pozorovatel, DruhUdalosti::volba, cislo);
    return cislo;
}

// Prints the heading of the selection. Without combinations there is no box, but the prompt still
// follows and accepts only 0.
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

// Returns true when the player throws again and false when the turn ends. For the computer it is
// always false, as no question is asked here.
bool GUI::zobrazKolo(std::vector<sKombinace> kombinace, std::vector<int> odlozene, int docasne, bool pc,
                     sKostkaPoradi* pole, Player* p1, Player* p2)
{
    m_kompakt->nastavHrace(p1, p2);
    m_kompakt->nastavNaTahu(pc);
    if (pc) {
        vRozlozeni([&] { m_kompakt->zobrazKoloPocitace(kombinace, odlozene, docasne, pole); },
                   [&] { zobrazKoloPocitace(kombinace, odlozene, docasne, pole, p1, p2); });
        return false;
    }
    // The advice is worked out once for the throw, whichever layout shows it.
    const std::optional<sRadaHodu> rada = vratRadu(kombinace, odlozene, docasne, p1, p2);
    bool hazetDal = false;
    // A resize during the selection runs one of these again from its start. The choices made so
    // far survive in m_vybraneKombinace, and hazetDal is set only by the run that finishes.
    vRozlozeni(
        [&] {
            hazetDal = m_kompakt->zobrazKoloHrace(kombinace, odlozene, docasne, pole, rada);
            m_terminal.vymazPo(m_vystup);
        },
        [&] { hazetDal = zobrazKoloHrace(kombinace, odlozene, docasne, pole, p1, p2, rada); });
    // The turn is decided, so later pauses may follow a resize again.
    m_poOdpovedi = false;
    return hazetDal;
}

void GUI::zobrazKoloPocitace(const std::vector<sKombinace>& kombinace, const std::vector<int>& odlozene,
                             int docasne, sKostkaPoradi* pole, Player* p1, Player* p2)
{
    if (!kresli()) {
        return;
    }
    m_vystup << std::endl;
    radek(m_vystup, "\t|\t\t\t\t  Hraje pocitac\t\t\t\t\t|");
    vypisPanelPrubezneSkore(p1, p2);
    vypisHodu(pole);
    vypisNalezenychKombinaci(kombinace, odlozene, docasne, true);
}

bool GUI::zobrazKoloHrace(const std::vector<sKombinace>& kombinace, const std::vector<int>& odlozene,
                          int docasne, sKostkaPoradi* pole, Player* p1, Player* p2,
                          const std::optional<sRadaHodu>& rada)
{
    // Draws the whole screen anew, for the first prompt, after a wrong entry and after a change of
    // the selection; the advice appears only when there is one.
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
    // Counts all combinations of the throw, chosen or not: 200 points from earlier and
    // combinations of 100 and 50 make 350.
    const int skoreSuma = docasne + soucetBoduVsech(kombinace);
    for (;;) {
        const int vyber = prectiPlatnouVolbu(static_cast<int>(kombinace.size()), nakresli);
        const std::optional<bool> hazetDal = provedVolbu(vyber, skoreSuma);
        m_terminal.vymazPo(m_vystup);
        if (hazetDal) {
            return *hazetDal;
        }
    }
}

// Asks until the reply lies between 0 and pocet, both included, and draws the screen again after a
// wrong one.
int GUI::prectiPlatnouVolbu(int pocet, const std::function<void()>& nakresli)
{
    nakresli();
    int vyber = prectiVolbu();
    while (vyber < 0 || vyber > pocet) {
        vypisChybaZadani();
        nakresli();
        vyber = prectiVolbu();
    }
    return vyber;
}

// An empty result means that the turn is still open and the selection is shown again. With a
// minimum of 350 and a sum of 300, a 0 is refused while nothing is chosen, and throws again
// without a question once something is. From 350 up the player is asked.
std::optional<bool> GUI::provedVolbu(int vyber, int skoreSuma)
{
    if (vyber == 0 && skoreSuma < m_minimumKola && m_vybraneKombinace.empty()) {
        vypisNelzeUkoncitKolo();
        return std::nullopt;
    }
    if (vyber > 0) {
        const bool pridano = pridejOdeberVyber(vyber);
        vypisPridanoOdebrano(pridano);
        return std::nullopt;
    }
    // Below the minimum the turn cannot end, so there is nothing to ask.
    const int pokracovat = skoreSuma < m_minimumKola ? 1 : pokracovatVHazeni();
    // Throwing again needs at least one chosen combination; ending the turn does not. An empty
    // selection gets this far only when the sum has reached the minimum.
    if (pokracovat == 1 && m_vybraneKombinace.empty()) {
        vypisChybaNutneVybratKombinaci();
        return std::nullopt;
    }
    return pokracovat == 1;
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

// Switches a combination on or off and returns true when it was added. A number is appended only
// when absent, so typing 2 twice leaves the selection as it was.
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

// Expects the number as typed, from 1, unlike the indices from 0 that zobrazAnalyzu takes.
bool GUI::jeKombinaceVybrana(int indx)
{
    return std::find(m_vybraneKombinace.begin(), m_vybraneKombinace.end(), indx) != m_vybraneKombinace.end();
}

// Has to come after vratVybraneKombinace has been read, and before the next throw, whose numbers
// mean other combinations.
void GUI::resetujVybraneKombinace()
{
    m_vybraneKombinace.clear();
}

// Returns a copy in the order of choosing, which a later reset does not touch.
std::vector<int> GUI::vratVybraneKombinace()
{
    return m_vybraneKombinace;
}
