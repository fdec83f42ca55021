#include "hra/GUI.h"

#include "CastiObrazovky.h"
#include "pravidla/Player.h"
#include "terminal/Terminal.h"

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

using namespace obrazovka;

namespace {

const char kPruhBanneru = '\xB4';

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

std::string nadpisBanneru(std::size_t sirka)
{
    std::string pole = std::string(27, ' ') + "App. Tarvino";
    pole.resize(sirka, ' ');
    return pole;
}

} // namespace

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
