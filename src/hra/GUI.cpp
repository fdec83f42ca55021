#include "hra/GUI.h"

#include "GUIKompakt.h"
#include "pravidla/Statistika.h"
#include "terminal/Terminal.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string>

GUI::GUI() : GUI(std::cout, Terminal::procesni()) {}

GUI::GUI(std::ostream& vystup, Terminal& terminal)
    : m_vybraneKombinace(),
      m_statistika(std::make_unique<Statistika>()),
      m_vystup(vystup),
      m_terminal(terminal),
      m_kompakt(std::make_unique<KompaktniObrazovky>(vystup, terminal, *m_statistika, m_vybraneKombinace,
                                                     [this] { return kompaktni(); }))
{
}

GUI::~GUI() = default;

std::optional<Rozlozeni> prectiRozlozeni(const std::string& text)
{
    if (text == "klasicke") {
        return Rozlozeni::klasicke;
    }
    if (text == "kompaktni") {
        return Rozlozeni::kompaktni;
    }
    if (text == "auto") {
        return Rozlozeni::automaticke;
    }
    return std::nullopt;
}

void GUI::nastavRozlozeni(Rozlozeni rozlozeni)
{
    m_rozlozeni = rozlozeni;
}

void GUI::nastavHrace(Player* p1, Player* p2)
{
    m_kompakt->nastavHrace(p1, p2);
}

bool GUI::kompaktni()
{
    // A game nobody watches draws the design's screens, which draw nothing there; a journal's
    // replies are the design's and play again through its screens.
    if (!kresli() || m_terminal.prehrava()) {
        return false;
    }
    switch (m_rozlozeni) {
    case Rozlozeni::klasicke:
        return false;
    case Rozlozeni::kompaktni:
        return true;
    case Rozlozeni::automaticke:
        break;
    }
    // No size known (not a terminal, TERM=dumb, a fresh pty): the design's screens, as ever.
    const sVelikostOkna okno = m_terminal.velikostOkna();
    if (okno.sloupcu <= 0 || okno.radku <= 0) {
        return false;
    }
    const int radku = m_radce != nullptr ? kRadkuKlasickychSRadcem : kRadkuKlasickych;
    return okno.sloupcu < kSloupcuKlasickych || okno.radku < radku;
}

void GUI::vRozlozeni(const std::function<void()>& kompakt, const std::function<void()>& klasicke, bool nova)
{
    // Only a screen drawn here can be drawn again: a wait elsewhere is not ended by a resize.
    struct Hloubka {
        int& hloubka;
        explicit Hloubka(int& h) : hloubka(++h) {}
        ~Hloubka() { --hloubka; }
        Hloubka(const Hloubka&) = delete;
        Hloubka& operator=(const Hloubka&) = delete;
    } hloubka(m_hloubkaRozlozeni);
    for (;;) {
        try {
            if (kompaktni()) {
                kompakt();
            } else {
                if (nova) {
                    m_kompakt->zapomenObrazovku();
                }
                klasicke();
            }
            return;
        } catch (const ZmenaRozlozeni&) {
            m_klasickyHodNaObrazovce = false;
            m_terminal.vymazPo(m_vystup);
        }
    }
}

void GUI::pauzaKlasicka()
{
    m_vystup.flush();
    if (m_rozlozeni != Rozlozeni::automaticke || m_hloubkaRozlozeni == 0 || m_poOdpovedi) {
        m_terminal.pozastav();
    } else if (!m_terminal.pozastavDoZmeny()) {
        throw ZmenaRozlozeni();
    }
}

void GUI::cekejNaVstupKlasicky()
{
    m_vystup.flush();
    if (m_rozlozeni != Rozlozeni::automaticke || m_hloubkaRozlozeni == 0 || m_poOdpovedi) {
        return;
    }
    const bool prehraval = m_terminal.prehrava();
    if (!m_terminal.cekejNaVstup()) {
        throw ZmenaRozlozeni();
    }
    // A resumed game has reached its selection: drawn again in the compact layout where that fits.
    if (prehraval && !m_terminal.prehrava() && kompaktni()) {
        throw ZmenaRozlozeni();
    }
}

void GUI::vypisHodHrace(const std::vector<sKombinace>& kombinace, const std::vector<int>& odlozene,
                        int docasne, sKostkaPoradi* pole, Player* p1, Player* p2)
{
    m_hodKPrekresleni = [this, kombinace, odlozene, docasne, pole, p1, p2] {
        vypisPanelPrubezneSkore(p1, p2);
        vypisHodu(pole);
        vypisNalezenychKombinaci(kombinace, odlozene, docasne, false);
        m_klasickyHodNaObrazovce = true;
    };
    // The compact layout keeps the throw for the pause or the notice under it, whichever layout
    // draws this one.
    m_kompakt->vypisHodHrace(kombinace, odlozene, docasne, pole);
    if (!kompaktni()) {
        m_hodKPrekresleni();
    }
}

void GUI::pockej()
{
    vRozlozeni([this] { m_kompakt->pockej(); },
               [this] {
                   if (!m_klasickyHodNaObrazovce && m_hodKPrekresleni) {
                       m_hodKPrekresleni();
                   }
                   pauzaKlasicka();
               },
               false);
    m_hodKPrekresleni = nullptr;
    m_klasickyHodNaObrazovce = false;
}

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

bool GUI::kresli() const
{
    return m_vystup.rdbuf() != nullptr;
}

void GUI::nastavRadce(ZdrojRady* radce)
{
    m_radce = radce;
}

void GUI::nastavPozorovatele(PozorovatelHry* pozorovatel)
{
    m_pozorovatel = pozorovatel;
    m_kompakt->nastavPozorovatele(pozorovatel);
}

void GUI::zkontrolujSirkuOkna(Rozlozeni rozlozeni)
{
    static bool upozorneno = false;
    if (upozorneno || rozlozeni == Rozlozeni::kompaktni) {
        return;
    }
    // A window of known size that is too narrow gets the compact screens.
    const sVelikostOkna okno = Terminal::aktualni().velikostOkna();
    if (rozlozeni == Rozlozeni::automaticke && okno.sloupcu > 0 && okno.radku > 0) {
        return;
    }
    const int sirka = Terminal::aktualni().sirkaOkna();
    if (sirka >= 1 && sirka <= 103) {
        upozorneno = true;
        std::cout << "Okno terminalu je uzsi nez 104 sloupcu, nektere obrazovky se nemusi vejit."
                  << std::endl;
    }
}
