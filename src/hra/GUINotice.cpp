/*
 * Draws the boxed notices a player reads between throws: end of turn, last round, the draw for who
 * starts, and input errors. Notices that differ by layout give vRozlozeni two actions, the first
 * for the compact object m_kompakt and the second for the classic text, which vypisOznameni
 * frames, holds for a pause and clears. Error notices and the selection notice call vypisOznameni
 * directly. The setters here store a value in GUI and pass the same value to m_kompakt, so both
 * layouts work from the same rules, minimum and table.
 */
#include "hra/GUI.h"

#include "CastiObrazovky.h"
#include "GUIKompakt.h"
#include "hra/StulHracu.h"
#include "terminal/Terminal.h"

#include <ostream>
#include <string>
#include <vector>

using namespace obrazovka;

void GUI::vypisKonecKola(int skoreCelkem, int skoreKolo)
{
    if (!kresli()) {
        return;
    }
    // The right border is placed with tabs, so a wider number needs fewer of them: 99 is followed
    // by six tabs, 100 by five.
    const auto radekSkore = [](const char* popis, int skore) {
        return popis + std::to_string(skore) + (skore > 99 ? "\t\t\t\t\t|" : "\t\t\t\t\t\t|");
    };
    vRozlozeni([&] { m_kompakt->vypisKonecKola(skoreCelkem, skoreKolo); },
               [&] {
                   vypisOznameni(nullptr,
                                 {"\t|\t\t\t\t-=Konec kola=-\t\t\t\t\t|", kPrazdnyRadek,
                                  radekSkore("\t|\t\tPripsane skore kola: ", skoreKolo),
                                  radekSkore("\t|\t\tCelkove skore hrace: ", skoreCelkem)},
                                 false, "");
               });
}

void GUI::hraDoPlnych()
{
    // The classic notice is drawn as a continuation of the list, without clearing the screen
    // first. If the throw is not on the screen yet, m_hodKPrekresleni has to draw it before the
    // notice, or the box would continue nothing.
    vRozlozeni([this] { m_kompakt->hraDoPlnych(); },
               [this] {
                   if (!m_klasickyHodNaObrazovce && m_hodKPrekresleni) {
                       m_hodKPrekresleni();
                   }
                   vypisOznameni("f3", {"\t|\t\t-=Obsazeny vsechny kostky. Hra do plnych!=-\t\t\t|"}, true);
               },
               false);
    // Both fields describe the throw just dealt with. Clearing them here, after either layout,
    // keeps a later call from redrawing an old throw or taking it as still shown.
    m_hodKPrekresleni = nullptr;
    m_klasickyHodNaObrazovce = false;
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
    vypisOznameni(
        "fc", {"\t|\t\t\t\t-=Chyba zadani=-\t\t\t\t|", "\t|\t\tNelze ukoncit kolo. Nebylo dosazeno minima " +
                                                           std::to_string(m_minimumKola) + " bodu.\t\t|"});
}

void GUI::nastavPravidla(const PravidlaHry& pravidla)
{
    // The minimum is also kept apart from the rules, because nastavMinimumKola can change it for a
    // single turn. The later of the two calls decides the number shown by vypisNelzeUkoncitKolo.
    m_pravidla = pravidla;
    m_minimumKola = pravidla.minimum;
    m_kompakt->nastavPravidla(pravidla);
}

void GUI::nastavMinimumKola(int minimum)
{
    m_minimumKola = minimum;
    m_kompakt->nastavMinimumKola(minimum);
}

bool GUI::hazetPoPlnych(int bodyKola)
{
    // True, meaning throw on, is the answer that stands if neither action assigns another. In the
    // classic layout only the result 1 counts as a yes.
    bool hazet = true;
    vRozlozeni([&] { hazet = m_kompakt->hazetPoPlnych(bodyKola); },
               [&] { hazet = pokracovatVHazeni() == 1; });
    return hazet;
}

void GUI::vypisPosledniKolo(bool hrac, int potreba)
{
    const std::string kdo = hrac ? "Na vyhru potrebujete" : "Pocitac na vyhru potrebuje";
    vRozlozeni([&] { m_kompakt->vypisPosledniKolo(hrac, potreba); },
               [&] {
                   vypisOznameni("f3", {"\t|\t\t\t\t-=Posledni kolo hry!=-\t\t\t\t|",
                                        radekRamecku("  " + kdo + " aspon " + std::to_string(potreba) +
                                                     " bodu v tomto kole.")});
               });
}

void GUI::vypisLosZacatku(int stena, bool hrac)
{
    vRozlozeni([&] { m_kompakt->vypisLosZacatku(stena, hrac); },
               [&] {
                   // The ranges in the text are fixed, while the side that starts arrives ready in
                   // hrac. They have to agree with the split in GameEngine::zacinaHrac, so a
                   // change there needs a change here.
                   vypisOznameni(nullptr, {radekRamecku("  Los kostkou: padla " + std::to_string(stena) +
                                                        " (1-3 hrac, 4-6 pocitac)."),
                                           radekRamecku(hrac ? "  Zacinate vy." : "  Zacina pocitac.")});
               });
}

// Draws one framed notice and returns only after the pause, with the screen cleared. The lines in
// radky must bring their own borders, as this method adds only the frame and the blank rows. A
// null barva keeps the colour in use, and then nothing is restored at the end either; with a
// colour given, f2 is set again afterwards.
void GUI::vypisOznameni(const char* barva, const std::vector<std::string>& radky, bool podSeznamem,
                        const char* predPauzou)
{
    if (!kresli()) {
        return;
    }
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
    // This is streamed as a C string, so it must not be null; a caller with nothing to add passes
    // an empty string, as vypisKonecKola does.
    m_vystup << predPauzou;
    // The pause has to come before the clearing, or the notice would vanish before it could be
    // read.
    pauzaKlasicka();
    m_terminal.vymazPo(m_vystup);
    if (barva != nullptr) {
        zmenbarvu("f2");
    }
}

void GUI::pocitacHruKonci()
{
    if (!kresli()) {
        return;
    }
    // The compact layout keeps it under the screen on show for the pause that follows.
    const bool kompakt = kompaktni();
    // In the classic layout zapomenObrazovku is called before m_kompakt gets the message, and the
    // classic box is then printed below. The compact layout skips both steps and keeps its screen.
    if (!kompakt) {
        m_kompakt->zapomenObrazovku();
    }
    m_kompakt->pocitacHruKonci();
    if (kompakt) {
        return;
    }
    radek(m_vystup, kRamecekAnalyzy);
    radek(m_vystup, "\t\t|\t\t\t\t---Pocitac hru konci---\t\t\t\t|");
    radek(m_vystup, kRamecekAnalyzy);
}

void GUI::nastavStul(const StulHracu* stul)
{
    // Only the pointer is kept, so the table must outlive its use here. With null,
    // vypisPanelPrubezneSkore goes back to the two-player score line.
    m_stul = stul;
    m_kompakt->nastavStul(stul);
}

void GUI::vypisNaTahu(const std::string& jmeno)
{
    vRozlozeni([&] { m_kompakt->vypisNaTahu(jmeno); },
               [&] {
                   vypisOznameni(nullptr,
                                 {"\t|\t\t\t\t-=Dalsi tah=-\t\t\t\t\t|",
                                  radekRamecku("  Na tahu je " + jmeno + ". Predejte mu klavesnici.")});
               });
}

void GUI::vypisPosledniKoloMista(const std::string& jmeno, int potreba)
{
    vRozlozeni([&] { m_kompakt->vypisPosledniKoloMista(jmeno, potreba); },
               [&] {
                   vypisOznameni("f3", {"\t|\t\t\t\t-=Posledni kolo hry!=-\t\t\t\t|",
                                        radekRamecku("  " + jmeno + " na vyhru potrebuje aspon " +
                                                     std::to_string(potreba) + " bodu v tomto kole.")});
               });
}

void GUI::vypisLosZacatkuMista(int los, int pocet, const std::string& jmeno)
{
    vRozlozeni([&] { m_kompakt->vypisLosZacatkuMista(los, pocet, jmeno); },
               [&] {
                   vypisOznameni(nullptr, {radekRamecku("  Los: padlo " + std::to_string(los) + " z 1 az " +
                                                        std::to_string(pocet) + " (poradi hracu)."),
                                           radekRamecku("  Zacina " + jmeno + ".")});
               });
}
