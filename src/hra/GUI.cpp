#include "hra/GUI.h"

#include "pravidla/Statistika.h"
#include "terminal/Terminal.h"

#include <iostream>
#include <memory>
#include <string>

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
