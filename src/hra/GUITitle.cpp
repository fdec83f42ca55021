/*
 * Shows the full-screen banners that open and close a game: the welcome with the rules in force,
 * the winner with the final scores, and the closing title. The public methods let vRozlozeni
 * choose between m_kompakt and a classic version. The classic versions build a banner line by line
 * with bannerRadek and end it with bannerZaver, which waits for the player. The screen is cleared
 * after the welcome and the winner, whereas the closing title clears it before drawing and leaves
 * the banner standing.
 */
#include "hra/GUI.h"

#include "CastiObrazovky.h"
#include "GUIKompakt.h"
#include "hra/StulHracu.h"
#include "pravidla/Player.h"
#include "terminal/Terminal.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace obrazovka;

namespace {

const char kPruhBanneru = '\xB4';

// The line break comes first, so the cursor stays at the end of the last line drawn. The text is
// not padded here; a caller must pass it at full width, or the right edge will be out of line.
void bannerRadek(std::ostream& vystup, const std::string& pole)
{
    vystup << "\n    \t" << kPruhBanneru << pole << kPruhBanneru << std::flush;
}

void bannerZaver(std::ostream& vystup, const std::function<void()>& pauza,
                 const std::function<void()>& predPauzou = {})
{
    vystup << "\n \n \n" << std::flush;
    // An empty function counts as false, so banners without an extra action skip this. The action
    // runs before the pause so that what it prints can be read while the game waits.
    if (predPauzou) {
        predPauzou();
    }
    pauza();
}

std::string nadpisBanneru(std::size_t sirka)
{
    // The 27 blanks and the 12 characters of the title make 39, and resize fills the rest. A sirka
    // below 39 would cut the title.
    std::string pole = std::string(27, ' ') + "App. Tarvino";
    pole.resize(sirka, ' ');
    return pole;
}

// A banner line: `text` padded with blanks to the banner's 70 columns.
std::string radekBanneru(std::string text)
{
    // Taking the larger of the two sizes means a text over 70 characters is kept whole instead of
    // being cut; its right edge then sticks out.
    text.resize(std::max<std::size_t>(text.size(), 70), ' ');
    return text;
}

// A score written as the welcome writes 10 000: thousands apart by a blank.
std::string tisice(int body)
{
    std::string text = std::to_string(body);
    // Blanks go in from the right, so the positions still to be handled do not shift. For 10000, i
    // starts at 5 and a blank goes in at 2, giving 10 000; i is then 2 and the loop ends. Numbers
    // of up to three digits stay as they are.
    for (std::size_t i = text.size(); i > 3; i -= 3) {
        text.insert(i - 3, " ");
    }
    return text;
}

} // namespace

void GUI::uvitani()
{
    vRozlozeni(
        [this] {
            m_kompakt->uvitani();
            m_terminal.vymazPo(m_vystup);
        },
        [this] { uvitaniKlasicky(); });
}

void GUI::uvitaniKlasicky()
{
    zmenbarvu("70");
    bannerRadek(m_vystup, std::string(70, '='));
    bannerRadek(m_vystup, nadpisBanneru(70));
    bannerRadek(m_vystup, std::string(70, '-'));
    bannerRadek(m_vystup, "                   Vitejte v pocitacove hre Tarvino                   ");
    bannerRadek(m_vystup, std::string(70, ' '));
    bannerRadek(m_vystup, " Hra vznikla v ramci bakalarske prace zamerene na umelou inteligenci. ");
    // The default target has its line ready-made. Any other goes through tisice and is padded,
    // since its length varies: a target of 5000 reads 5 000.
    if (m_pravidla.cil == kKonecneSkore) {
        bannerRadek(m_vystup, " Ucelem hry je dosahnout bodove hranice 10 000 bodu drive nez pocita- ");
    } else {
        bannerRadek(m_vystup, radekBanneru(" Ucelem hry je dosahnout bodove hranice " +
                                           tisice(m_pravidla.cil) + " bodu drive nez pocita-"));
    }
    bannerRadek(m_vystup, "                          covy protivnik                              ");
    bannerRadek(m_vystup, "                            Hodne stesti!                             ");
    const std::vector<std::string> rozdily = vratRozdilyPravidel(m_pravidla);
    // The section and its dividing line appear only if the rules differ in something; otherwise
    // the banner closes straight after the greeting.
    if (!rozdily.empty()) {
        bannerRadek(m_vystup, std::string(70, '-'));
        bannerRadek(m_vystup, radekBanneru(" Pravidla teto hry:"));
        for (const std::string& rozdil : rozdily) {
            bannerRadek(m_vystup, radekBanneru("   " + rozdil));
        }
    }
    bannerRadek(m_vystup, std::string(70, '='));
    bannerZaver(m_vystup, [this] { pauzaKlasicka(); });
    m_terminal.vymazPo(m_vystup);
}

void GUI::vyhra(bool hrac, Player* p1, Player* p2)
{
    // The compact object must know the players before its vyhra runs, as that call passes only who
    // won.
    m_kompakt->nastavHrace(p1, p2);
    vRozlozeni(
        [&] {
            m_kompakt->vyhra(hrac);
            m_terminal.vymazPo(m_vystup);
        },
        [&] { vyhraKlasicky(hrac, p1, p2); });
}

void GUI::vyhraKlasicky(bool hrac, Player* p1, Player* p2)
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
    // p1 is taken as the human and p2 as the computer. Their totals are read here, so the last
    // turn must be banked before this is called.
    m_vystup << "    \t\t\t\tKonecne skore hrace: " << p1->get_stavSkore() << std::endl;
    m_vystup << "    \t\t\t     Konecne skore pocitace: " << p2->get_stavSkore() << std::endl;
    bannerZaver(m_vystup, [this] { pauzaKlasicka(); });
    m_terminal.vymazPo(m_vystup);
}

void GUI::vyhraMist(std::size_t vitez)
{
    vRozlozeni(
        [&] {
            m_kompakt->vyhraMist(vitez);
            m_terminal.vymazPo(m_vystup);
        },
        [&] { vyhraMistKlasicky(vitez); });
}

void GUI::vyhraMistKlasicky(std::size_t vitez)
{
    zmenbarvu("8b");
    bannerRadek(m_vystup, std::string(70, '*'));
    // The heading and the scores come from the table, so nastavStul must have been given a valid
    // one before this. The 70 asks for a heading as wide as the star lines around it.
    bannerRadek(m_vystup, m_stul->vratNadpisVyhry(vitez, 70));
    bannerRadek(m_vystup, std::string(70, '*'));
    m_vystup << std::endl;
    m_vystup << std::endl;
    for (const std::string& skore : m_stul->vratKonecneSkore(vitez)) {
        m_vystup << "    \t\t\t\tKonecne skore " << skore << std::endl;
    }
    bannerZaver(m_vystup, [this] { pauzaKlasicka(); });
    m_terminal.vymazPo(m_vystup);
}

void GUI::credits(const std::function<void()>& predPauzou)
{
    // What the game tells at its end is told once, whichever layout shows it.
    bool receno = false;
    // Both layouts get this same wrapper, so the flag is shared between them. It is set before the
    // call, which keeps a repeated call from running the action again. The wrapper refers to local
    // variables, so it must not be kept after credits returns.
    const std::function<void()> jednou = [&] {
        if (!receno && predPauzou) {
            receno = true;
            predPauzou();
        }
    };
    vRozlozeni([&] { m_kompakt->credits(jednou); },
               [&] {
                   m_terminal.vymazPo(m_vystup);
                   // This banner is 69 columns wide, not 70, and the title line has to be given
                   // the same width to keep the right edge straight.
                   bannerRadek(m_vystup, std::string(69, '='));
                   bannerRadek(m_vystup, nadpisBanneru(69));
                   bannerRadek(m_vystup, std::string(69, '-'));
                   bannerRadek(m_vystup, std::string(69, '='));
                   bannerZaver(
                       m_vystup, [this] { pauzaKlasicka(); }, jednou);
               });
}
