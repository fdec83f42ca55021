/*
 * Draws the compact screens for small windows and waits for a key on them. The pauses and notices
 * go through hraj, which checks the window, draws, reads a key, handles rules, quitting and
 * resizing itself and gives other keys to the screen's own reaction. The last screen is kept in
 * m_naObrazovce, so that a pause or a notice can appear under it. Players or table, the rules and
 * the side on move have to be set beforehand, because the header and texts are built from them. A
 * change of layout, the end of the input and a confirmed quit leave as exceptions.
 */
#include "GUIKompakt.h"

#include "hra/KonecVstupu.h"
#include "hra/PozorovatelHry.h"
#include "hra/StulHracu.h"
#include "platforma/Text.h"
#include "pravidla/Player.h"
#include "terminal/Terminal.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Its length is also the width to which zahlavi fits the header.
const std::string kCara(78, '-');
const char kPruhBanneru = '\xB4';
const char* const kKlavesyPauzy = "Libovolna klavesa pokracuje, ? pravidla, q konec";

// 10000 as "10 000", as the screens write the end score.
std::string sMezerami(int cislo)
{
    // Works from the right, so an inserted blank does not shift the places still to come. 10000
    // has five digits and gets one blank at 2; 1000000 gets them at 4 and then at 1; 500 starts at
    // 0 and stays as it is.
    std::string text = std::to_string(cislo);
    for (int i = static_cast<int>(text.size()) - 3; i > 0; i -= 3) {
        text.insert(static_cast<std::size_t>(i), " ");
    }
    return text;
}

// Adds two blanks and an edge on both sides, so a field of 70 makes a row of 74. The fields of one
// banner must be equally long, or its right edge is ragged.
std::string banner(const std::string& pole)
{
    return std::string("  ") + kPruhBanneru + pole + kPruhBanneru;
}

// The title takes 27 + 12 = 39 characters and blanks fill the rest; a width below 39 would cut it.
std::string nadpisBanneru(std::size_t sirka)
{
    std::string pole = std::string(27, ' ') + "App. Tarvino";
    pole.resize(sirka, ' ');
    return pole;
}

} // namespace

// The stream and the terminal are used through references and must outlive this object. kompaktni
// is asked on a resize whether this layout is still the right one.
KompaktniObrazovky::KompaktniObrazovky(std::ostream& vystup, Terminal& terminal, Statistika& statistika,
                                       std::vector<int>& vyber, std::function<bool()> kompaktni)
    : m_vystup(vystup),
      m_terminal(terminal),
      m_statistika(statistika),
      m_vyber(vyber),
      m_kompaktni(std::move(kompaktni))
{
}

// Either may be null: zahlavi then leaves the score out and vyhra shows 0 for that side.
void KompaktniObrazovky::nastavHrace(Player* hrac, Player* pocitac)
{
    m_hrac = hrac;
    m_pocitac = pocitac;
}

void KompaktniObrazovky::nastavPozorovatele(PozorovatelHry* pozorovatel)
{
    m_pozorovatel = pozorovatel;
}

// Builds the event only when an observer is set; otherwise the values are dropped.
void KompaktniObrazovky::oznam(DruhUdalosti druh, std::vector<int> hodnoty)
{
    if (m_pozorovatel != nullptr) {
        sUdalostHry udalost;
        udalost.druh = druh;
        udalost.hodnoty = std::move(hodnoty);
        m_pozorovatel->udalost(udalost);
    }
}

// The shared reaction of the pauses: it reports an event without values, and its true ends hraj at
// the first key that hraj does not handle itself.
bool KompaktniObrazovky::oznamPauzu()
{
    oznam(DruhUdalosti::pauza, {});
    return true;
}

// Decides whom zahlavi names when no heading is given, and whose total vypisKonecKola announces.
void KompaktniObrazovky::nastavNaTahu(bool pocitac)
{
    m_hrajePocitac = pocitac;
}

// With a table set, zahlavi shows its seats in place of the two players. vyhraMist reads the table
// without a check, so it needs one.
void KompaktniObrazovky::nastavStul(const StulHracu* stul)
{
    m_stul = stul;
}

std::string KompaktniObrazovky::zahlavi(const char* nadpis) const
{
    if (m_stul != nullptr) {
        // Every seat's total, the one on move in brackets.
        return m_stul->vratRadekSkore(nadpis != nullptr ? nadpis : "", kCara.size());
    }
    // Without a heading of its own the screen names the side on move.
    std::string kdo = nadpis != nullptr ? nadpis : m_hrajePocitac ? "Hraje pocitac" : "Hraje hrac";
    if (m_hrac == nullptr || m_pocitac == nullptr) {
        return kdo;
    }
    const std::string skore = "Skore hrac: " + std::to_string(m_hrac->get_stavSkore()) +
                              "   Skore PC: " + std::to_string(m_pocitac->get_stavSkore());
    // The score ends at the right edge. For 1500 and 800 points its text is 32 characters long,
    // which leaves 78 - 32 = 46 for the heading.
    return doplnVpravo(kdo, kCara.size() - skore.size()) + skore;
}

// Repeats the screen until reakce returns true. nakresli is called for every drawing, so the
// screen shows the state after the last key. reakce may fill zprava, which then takes the place of
// the keys line for one drawing.
void KompaktniObrazovky::hraj(const std::function<sKompaktniObrazovka()>& nakresli, const Reakce& reakce,
                              std::string zprava)
{
    for (;;) {
        // Checked in every round, since the window may have shrunk while the last key was awaited.
        zkontrolujOkno();
        const sKompaktniObrazovka obrazovka = nakresli();
        // Stored before the key is read, so the screen is on record even when an exception ends
        // the wait.
        m_naObrazovce = obrazovka;
        vykresli(obrazovka, zprava);
        const int klavesa = m_terminal.ctiKlavesu();
        // Cleared before reakce runs, so a message is shown once and a new one can be set.
        zprava.clear();
        if (klavesa == Terminal::kZadnaKlavesa) {
            throw KonecVstupu();
        }
        if (klavesa == Terminal::kZmenaOkna) {
            // Returns only when the compact layout stays; the next round then draws the screen for
            // the new size.
            zmenRozlozeni();
        } else if (klavesa == '?') {
            ukazPravidla();
        } else if (klavesa == 'q' || klavesa == 'Q') {
            // A refusal falls through to the next round, which restores the keys line in place of
            // the question.
            if (potvrdKonec(obrazovka)) {
                throw UkonceniHry();
            }
        } else if (reakce(klavesa, zprava)) {
            return;
        }
    }
}

// Clears the window and writes rows, then the keys line or the message in its place. It leaves
// m_naObrazovce alone, so the rules page and the quit question do not replace the screen kept for
// later pauses.
void KompaktniObrazovky::vykresli(const sKompaktniObrazovka& obrazovka, const std::string& zprava)
{
    m_terminal.vymazPo(m_vystup);
    // A null colour keeps the one in force. The flush sends out what is still buffered before the
    // terminal changes it.
    if (obrazovka.barva != nullptr) {
        m_vystup.flush();
        m_terminal.zmenBarvu(obrazovka.barva);
    }
    for (const std::string& radek : obrazovka.radky) {
        // Trailing blanks are cut. For a row of blanks only, the search gives npos, npos + 1 wraps
        // to 0 and an empty line remains.
        m_vystup << radek.substr(0, radek.find_last_not_of(' ') + 1) << '\n';
    }
    if (m_predKlavesami) {
        m_vystup.flush();
        // Taken out of the member before the call, so it runs once even if a resize or the rules
        // page has the screen drawn again.
        std::function<void()> akce = std::move(m_predKlavesami);
        m_predKlavesami = nullptr;
        akce();
    }
    // The keys line is the last row: no line end, so that nothing scrolls.
    m_vystup << (zprava.empty() ? obrazovka.klavesy : zprava) << std::flush;
}

// GUI::vRozlozeni catches this and draws with the other layout. While m_drzetRozlozeni is set the
// compact screen stays, whatever the window's size.
void KompaktniObrazovky::zmenRozlozeni() const
{
    if (!m_drzetRozlozeni && !m_kompaktni()) {
        throw ZmenaRozlozeni();
    }
}

// Holds the game until the window has at least kSloupcu columns and kRadku rows. A size of zero or
// less counts as unknown and passes, since waiting for it to grow might never end.
void KompaktniObrazovky::zkontrolujOkno()
{
    for (;;) {
        const sVelikostOkna okno = m_terminal.velikostOkna();
        if (okno.sloupcu <= 0 || okno.radku <= 0 || (okno.sloupcu >= kSloupcu && okno.radku >= kRadku)) {
            return;
        }
        m_terminal.vymazPo(m_vystup);
        m_vystup << "Zvetste okno aspon na " << kSloupcu << " x " << kRadku << " (ted " << okno.sloupcu
                 << " x " << okno.radku << "), Ctrl-C konci" << std::flush;
        // An ordinary key does nothing but have the window measured again, so q and ? have no
        // effect here.
        const int klavesa = m_terminal.ctiKlavesu();
        if (klavesa == Terminal::kZadnaKlavesa) {
            throw KonecVstupu();
        }
        if (klavesa == Terminal::kZmenaOkna) {
            zmenRozlozeni();
        }
    }
}

// Shows the rules until a key is pressed. Here q and ? only close the page like other keys; hraj
// then draws the interrupted screen again.
void KompaktniObrazovky::ukazPravidla()
{
    sKompaktniObrazovka pravidla;
    pravidla.radky = {zahlavi(), kCara};
    for (std::string& radek : radkyPravidel(m_pravidla)) {
        pravidla.radky.push_back(std::move(radek));
    }
    pravidla.klavesy = "Libovolna klavesa: zpet do hry";
    for (;;) {
        zkontrolujOkno();
        vykresli(pravidla, std::string());
        const int klavesa = m_terminal.ctiKlavesu();
        if (klavesa == Terminal::kZadnaKlavesa) {
            throw KonecVstupu();
        }
        if (klavesa != Terminal::kZmenaOkna) {
            return;
        }
        // If the layout changes, the exception also abandons the screen under the rules; otherwise
        // the page is drawn again.
        zmenRozlozeni();
    }
}

// Only a or A confirms; another key counts as no. A resize is no answer and asks the question
// again, over the same screen.
bool KompaktniObrazovky::potvrdKonec(const sKompaktniObrazovka& obrazovka)
{
    for (;;) {
        zkontrolujOkno();
        vykresli(obrazovka, "Opravdu skoncit hru? (a/n)");
        const int klavesa = m_terminal.ctiKlavesu();
        if (klavesa == Terminal::kZadnaKlavesa) {
            throw KonecVstupu();
        }
        if (klavesa != Terminal::kZmenaOkna) {
            return klavesa == 'a' || klavesa == 'A';
        }
        zmenRozlozeni();
    }
}

// Also sets the minimum of a turn, so a different value from nastavMinimumKola has to be given
// after this call.
void KompaktniObrazovky::nastavPravidla(const PravidlaHry& pravidla)
{
    m_pravidla = pravidla;
    m_minimumKola = pravidla.minimum;
}

void KompaktniObrazovky::nastavMinimumKola(int minimum)
{
    m_minimumKola = minimum;
}

// Rules other than the default are described by vratPopisPravidel. The fixed text below fits the
// default rules alone, with only the minimum and the target score filled in.
std::vector<std::string> KompaktniObrazovky::radkyPravidel(const PravidlaHry& pravidla)
{
    if (!pravidla.jsouVychozi()) {
        std::vector<std::string> radky = {"Pravidla teto hry"};
        for (std::string& radek : vratPopisPravidel(pravidla)) {
            radky.push_back(std::move(radek));
        }
        radky.emplace_back("Klavesy: cislice vybere/zrusi, Enter potvrdi, 1/h hazet, 2/b zapsat, q konec");
        return radky;
    }
    const int minimumKola = pravidla.minimum;
    const int konecneSkore = pravidla.cil;
    return {
        "Pravidla v kostce",
        "Bodovani hodu (kazda kostka patri nejvys jedne kombinaci):",
        "  postupka 1 2 3 4 5 6   2000      tri pary   500",
        "    (obe jen v hodu vsemi sesti kostkami)",
        "  tri, ctyri, pet, sest jednicek   1000, 2000, 3000, 4000",
        "  tri, ctyri, pet, sest stejnych   100, 200, 300, 400 krat hodnota kostky",
        "  kazda dalsi jednicka 100, kazda dalsi petka 50",
        "Hod bez kombinace: body kola propadnou.",
        "Kolo lze ukoncit a zapsat od " + std::to_string(minimumKola) +
            " bodu (body kola se vsemi kombinacemi hodu).",
        "Hra do plnych!: kdyz kombinace obsadi vsechny volne kostky, hazi se znovu",
        "  vsemi sesti a body kola zustavaji.",
        "Vyhrava, kdo prvni dosahne " + sMezerami(konecneSkore) + " bodu; hrac hraje prvni.",
        "",
        "Klavesy",
        "  cislice   vybere nebo zrusi kombinaci    Enter     potvrdi vyber",
        "  1 nebo h  hazet dal                      2 nebo b  ukoncit kolo a zapsat",
        "  ?         tato pravidla                  q         ukoncit hru",
        "  pauza     libovolna klavesa",
    };
}

// GUI::vRozlozeni calls this before a new wide screen is drawn, so that a later compact pause does
// not bring back an outdated one. An empty list of rows is the mark for nothing kept.
void KompaktniObrazovky::zapomenObrazovku()
{
    m_naObrazovce = sKompaktniObrazovka{};
}

void KompaktniObrazovky::pockej()
{
    // A copy, because hraj overwrites m_naObrazovce while the lambda still reads these rows.
    sKompaktniObrazovka obrazovka = m_naObrazovce;
    if (obrazovka.radky.empty()) {
        obrazovka.radky = {zahlavi(), kCara};
    }
    hraj(
        [&] {
            // Keeps the rows and colour but offers the keys of a pause, as the kept screen may
            // have been a selection with other keys.
            return sKompaktniObrazovka{obrazovka.radky, obrazovka.barva, kKlavesyPauzy};
        },
        [this](int, std::string&) { return oznamPauzu(); });
}

void KompaktniObrazovky::hraDoPlnych()
{
    sKompaktniObrazovka obrazovka = m_naObrazovce;
    if (obrazovka.radky.empty()) {
        obrazovka.radky = {zahlavi(), kCara};
    }
    // The notice is added outside the lambda, so drawing the screen again does not add it twice.
    // hraj stores the result, and a following pause shows the notice as well.
    obrazovka.radky.emplace_back();
    obrazovka.radky.emplace_back("-=Obsazeny vsechny kostky. Hra do plnych!=-");
    obrazovka.barva = "f3";
    hraj(
        [&] {
            return sKompaktniObrazovka{obrazovka.radky, obrazovka.barva, kKlavesyPauzy};
        },
        [this](int, std::string&) { return oznamPauzu(); });
}

// Draws nothing and does not wait: the text joins the kept screen and appears with the next pockej
// or hraDoPlnych.
void KompaktniObrazovky::pocitacHruKonci()
{
    if (m_naObrazovce.radky.empty()) {
        m_naObrazovce.radky = {zahlavi(), kCara};
    }
    m_naObrazovce.radky.emplace_back();
    m_naObrazovce.radky.emplace_back("---Pocitac hru konci---");
}

// The points come from the caller, while the header reads the players' own totals; they agree only
// if the turn has been added to the score before this call.
void KompaktniObrazovky::vypisKonecKola(int skoreCelkem, int skoreKolo)
{
    hraj(
        [&] {
            return sKompaktniObrazovka{
                {zahlavi(), kCara, "-=Konec kola=-", "", "Pripsane skore kola: " + std::to_string(skoreKolo),
                 std::string(m_hrajePocitac ? "Celkove skore pocitace: " : "Celkove skore hrace: ") +
                     std::to_string(skoreCelkem)},
                nullptr,
                kKlavesyPauzy};
        },
        [this](int, std::string&) { return oznamPauzu(); });
}

void KompaktniObrazovky::vypisPosledniKolo(bool hrac, int potreba)
{
    // Set first, because zahlavi names the side on move from it.
    m_hrajePocitac = !hrac;
    const std::string kdo = hrac ? "Na vyhru potrebujete" : "Pocitac na vyhru potrebuje";
    hraj(
        [&] {
            return sKompaktniObrazovka{{zahlavi(), kCara, "-=Posledni kolo hry!=-", "",
                                        kdo + " aspon " + std::to_string(potreba) + " bodu v tomto kole."},
                                       "f3",
                                       kKlavesyPauzy};
        },
        [this](int, std::string&) { return oznamPauzu(); });
}

// The side that starts is taken from hrac and not worked out from stena, so the caller has to pass
// a pair that fits the printed ranges, such as 2 with true.
void KompaktniObrazovky::vypisLosZacatku(int stena, bool hrac)
{
    // The first row already names the side that starts.
    m_hrajePocitac = !hrac;
    hraj(
        [&] {
            return sKompaktniObrazovka{
                {zahlavi(), kCara, "-=Los zacatku=-", "",
                 "Los kostkou: padla " + std::to_string(stena) + " (1-3 hrac, 4-6 pocitac).",
                 hrac ? "Zacinate vy." : "Zacina pocitac."},
                nullptr,
                kKlavesyPauzy};
        },
        [this](int, std::string&) { return oznamPauzu(); });
}

void KompaktniObrazovky::uvitani()
{
    // The player's side is set as the starting state, in case an earlier game ended on the
    // computer's turn.
    m_hrajePocitac = false;
    std::vector<std::string> radky = {
        zahlavi("Tarvino"),
        kCara,
        banner(std::string(70, '=')),
        banner(nadpisBanneru(70)),
        banner(std::string(70, '-')),
        banner("                   Vitejte v pocitacove hre Tarvino                   "),
        banner(std::string(70, ' ')),
        banner(" Hra vznikla v ramci bakalarske prace zamerene na umelou inteligenci. "),
        banner(doplnVpravo(" Ucelem hry je dosahnout bodove hranice " + sMezerami(m_pravidla.cil) +
                               " bodu drive nez pocita-",
                           70)),
        banner("                          covy protivnik                              "),
        banner("                            Hodne stesti!                             ")};
    // The block on the rules appears only when there are differences to list; an empty list leaves
    // the banner without it.
    const std::vector<std::string> rozdily = vratRozdilyPravidel(m_pravidla);
    if (!rozdily.empty()) {
        radky.push_back(banner(std::string(70, '-')));
        radky.push_back(banner(doplnVpravo(" Pravidla teto hry:", 70)));
        for (const std::string& rozdil : rozdily) {
            radky.push_back(banner(doplnVpravo("   " + rozdil, 70)));
        }
    }
    radky.push_back(banner(std::string(70, '=')));
    hraj(
        [&] {
            return sKompaktniObrazovka{radky, "70", "Libovolna klavesa zacne hru, ? pravidla, q konec"};
        },
        [this](int, std::string&) { return oznamPauzu(); });
}

void KompaktniObrazovky::vyhra(bool hrac)
{
    // A side that has not been set counts as 0 points.
    const auto skore = [](Player* strana) { return strana != nullptr ? strana->get_stavSkore() : 0; };
    hraj(
        [&] {
            return sKompaktniObrazovka{
                {zahlavi("Konec hry"), kCara, banner(std::string(70, '*')),
                 banner(hrac ? "                   ***Gratulujeme k vasi vyhre!***                    "
                             : "                            Vyhral pocitac                            "),
                 banner(std::string(70, '*')), "", "Konecne skore hrace: " + std::to_string(skore(m_hrac)),
                 "Konecne skore pocitace: " + std::to_string(skore(m_pocitac))},
                "8b",
                kKlavesyPauzy};
        },
        [this](int, std::string&) { return oznamPauzu(); });
}

// Names the player in the text and leaves m_hrajePocitac alone, since zahlavi does not use it once
// a table is set.
void KompaktniObrazovky::vypisNaTahu(const std::string& jmeno)
{
    hraj(
        [&] {
            return sKompaktniObrazovka{
                {zahlavi(), kCara, "", "Na tahu je " + jmeno + ". Predejte mu klavesnici."},
                nullptr,
                kKlavesyPauzy};
        },
        [this](int, std::string&) { return oznamPauzu(); });
}

// The counterpart of vypisPosledniKolo for a named player: the caller supplies the name and the
// points still needed.
void KompaktniObrazovky::vypisPosledniKoloMista(const std::string& jmeno, int potreba)
{
    hraj(
        [&] {
            return sKompaktniObrazovka{
                {zahlavi(), kCara, "-=Posledni kolo hry!=-", "",
                 jmeno + " na vyhru potrebuje aspon " + std::to_string(potreba) + " bodu v tomto kole."},
                "f3",
                kKlavesyPauzy};
        },
        [this](int, std::string&) { return oznamPauzu(); });
}

// The draw is a number from 1 to pocet in the order of the players: 2 among four prints "Los:
// padlo 2 z 1 az 4". The name is passed separately and has to belong to that place.
void KompaktniObrazovky::vypisLosZacatkuMista(int los, int pocet, const std::string& jmeno)
{
    hraj(
        [&] {
            return sKompaktniObrazovka{{zahlavi(), kCara, "-=Los zacatku=-", "",
                                        "Los: padlo " + std::to_string(los) + " z 1 az " +
                                            std::to_string(pocet) + " (poradi hracu).",
                                        "Zacina " + jmeno + "."},
                                       nullptr,
                                       kKlavesyPauzy};
        },
        [this](int, std::string&) { return oznamPauzu(); });
}

// Needs a table set by nastavStul. The heading is requested 70 wide to match the rows of stars
// around it, and a row of final score follows for each entry the table returns.
void KompaktniObrazovky::vyhraMist(std::size_t vitez)
{
    hraj(
        [&] {
            std::vector<std::string> radky = {
                zahlavi("Konec hry"),         kCara,
                banner(std::string(70, '*')), banner(m_stul->vratNadpisVyhry(vitez, 70)),
                banner(std::string(70, '*')), ""};
            for (const std::string& skore : m_stul->vratKonecneSkore(vitez)) {
                radky.push_back("Konecne skore " + skore);
            }
            return sKompaktniObrazovka{radky, "8b", kKlavesyPauzy};
        },
        [this](int, std::string&) { return oznamPauzu(); });
}

// The last screen. predPauzou runs after the rows are written and before the keys line, so its
// output stands between them; an empty function is skipped.
void KompaktniObrazovky::credits(const std::function<void()>& predPauzou)
{
    m_predKlavesami = predPauzou;
    hraj(
        [&] {
            // The fields are 69 wide here, one less than in uvitani, and all four rows have to
            // keep to that.
            return sKompaktniObrazovka{{zahlavi("Konec hry"), kCara, banner(std::string(69, '=')),
                                        banner(nadpisBanneru(69)), banner(std::string(69, '-')),
                                        banner(std::string(69, '=')), ""},
                                       nullptr,
                                       "Libovolna klavesa ukonci program"};
        },
        [this](int, std::string&) { return oznamPauzu(); });
    m_predKlavesami = nullptr;
    // The program's last output: the shell's prompt comes on a line of its own.
    m_vystup << '\n' << std::flush;
}
