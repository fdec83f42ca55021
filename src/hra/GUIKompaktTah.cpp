/*
 * Draws the screens of a throw for the compact layout and reads the human's quick-key answers. A
 * throw becomes rows in radkyHodu, shared by the selection, the computer's throw and the throw
 * without a choice; the analysis builds a table of its own. The selection runs through hraj, whose
 * reaction changes the shared m_vyber, and goes on to rozhodnuti when the turn has enough points
 * to bank. Replies are reported to the observer as they are made, in the design's order of choice
 * and pause. m_hrajePocitac has to be set before a screen is built, because zahlavi puts who is on
 * move into the first row.
 */
#include "GUIKompakt.h"

#include "hra/StulHracu.h"

#include "CastiObrazovky.h"
#include "hra/PozorovatelHry.h"
#include "hra/ZdrojRady.h"
#include "platforma/Text.h"
#include "pravidla/Statistika.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

using namespace obrazovka;

namespace {

// Two columns narrower than the 80 of kSloupcu.
const std::string kCara(78, '-');
// Chance that one die shows a given face; written with doubles because the integer division 1 / 6
// would give 0.
const double kJednaSestina = 1.0 / 6.0;
// The list's columns: mark and number, the dice, the points, the share.
constexpr std::size_t kSloupecBodu = 21;
// The longest start of a list row, " [x] 6) 1 2 3 4 5 6", takes 19 characters and so stays within
// the 21 of kSloupecBodu.
constexpr std::size_t kSirkaBodu = 6;

// The values keep the order the combination holds them in, parted by single spaces: three ones
// give "1 1 1".
std::string kostky(const sKombinace& komb)
{
    std::string text;
    for (const sKostkaPoradi& kostka : komb.kostkyKombinace) {
        text += (text.empty() ? "" : " ") + std::to_string(kostka.hodnota);
    }
    return text;
}

// A figure in the design's format (six significant digits), "-" for the 0/0 of no die left.
std::string cislo(double hodnota)
{
    if (std::isnan(hodnota)) {
        return "-";
    }
    std::ostringstream text;
    text << hodnota;
    return text.str();
}

// `pole` must hold kPocetKostek entries. With six dice the first part takes at most 16 of its 24
// columns and the second 21 of its 26, so "Body kola" keeps its place from throw to throw.
std::string radekHodu(const sKostkaPoradi* pole, const std::vector<int>& odlozene, int docasne)
{
    std::string hod = "Hod:";
    for (int i = 0; i < kPocetKostek; ++i) {
        // A value of 0 marks a position without a die in this throw; it shows as "-" so that the
        // other dice stay in their columns.
        hod += pole[i].hodnota != 0 ? " " + std::to_string(pole[i].hodnota) : std::string(" -");
    }
    std::string odl = "Odlozene:";
    for (int hodnota : odlozene) {
        odl += " " + std::to_string(hodnota);
    }
    if (odlozene.empty()) {
        odl += " -";
    }
    return doplnVpravo(hod, 24) + doplnVpravo(odl, 26) + "Body kola: " + std::to_string(docasne);
}

// Czech needs the singular for one die: 1 gives "1 kostkou", 3 gives "3 kostkami".
std::string kostkami(int pocet)
{
    return std::to_string(pocet) + (pocet == 1 ? " kostkou" : " kostkami");
}

// The keys of the selection, or with `chyba` what went wrong before them.
std::string klavesyVyberu(std::size_t pocet, const std::string& chyba = std::string())
{
    const std::string rozsah = pocet == 1 ? "1" : "1-" + std::to_string(pocet);
    if (chyba.empty()) {
        return rozsah + " vybrat/zrusit, Enter potvrdit, ? pravidla, q konec";
    }
    // This text works as a switch: zobrazKoloHrace passes exactly "Tady plati" for a key that
    // means nothing here, and gets the full list of keys after it. Change both places together, or
    // the range of numbers drops out of the message.
    if (chyba == "Tady plati") {
        return chyba + ": " + rozsah + " vybrat/zrusit, Enter potvrdit, ? pravidla, q konec";
    }
    return chyba + "; Enter potvrdi, ? pravidla, q konec";
}

} // namespace

// Gives n + 5 rows for n combinations. `znacky` turns on the [x] and [ ] marks read from m_vyber;
// without it four spaces stand in their place, so the columns don't move.
std::vector<std::string> KompaktniObrazovky::radkyHodu(const std::vector<sKombinace>& kombinace,
                                                       const std::vector<int>& odlozene, int docasne,
                                                       const sKostkaPoradi* pole, bool znacky)
{
    std::vector<std::string> radky = {radekHodu(pole, odlozene, docasne), kCara};
    if (kombinace.empty()) {
        radky.emplace_back("Nepadla zadna bodova kombinace.");
    } else {
        radky.push_back(doplnVpravo("     Kombinace", kSloupecBodu) + doplnVlevo("body", kSirkaBodu) +
                        "   uspech dalsiho hodu");
    }
    for (std::size_t i = 0; i < kombinace.size(); ++i) {
        const int cislo1 = static_cast<int>(i) + 1;
        const bool vybrana = std::find(m_vyber.begin(), m_vyber.end(), cislo1) != m_vyber.end();
        const std::string znacka = !znacky ? "    " : vybrana ? "[x] " : "[ ] ";
        // Dice left if this combination alone is set aside, whatever else is marked. With six
        // dice, two already aside and a combination of one, the row shows the chance for three.
        const int volnych = kPocetKostek - static_cast<int>(kombinace[i].kostkyKombinace.size()) -
                            static_cast<int>(odlozene.size());
        radky.push_back(
            doplnVpravo(" " + znacka + std::to_string(cislo1) + ") " + kostky(kombinace[i]), kSloupecBodu) +
            doplnVlevo(std::to_string(kombinace[i].body), kSirkaBodu) + "   " +
            cislo(podilUspechu(m_statistika, volnych)));
    }
    const int soucet = soucetBoduVsech(kombinace);
    radky.push_back(kCara);
    // Both totals count every combination of the throw, marked or not, the same sum that
    // rozhodnuti offers to bank.
    radky.push_back(doplnVpravo("Soucet hodu: " + std::to_string(soucet), 24) +
                    "Celkem za kolo: " + std::to_string(docasne + soucet));
    return radky;
}

// Builds the screen afresh from m_vyber at each call, so a changed mark shows at the next drawing.
// The throw takes n + 7 rows with the header, and the advice adds a heading and up to nine: six
// combinations with the longest advice make 23, which leaves the last of the 24 rows for the keys.
sKompaktniObrazovka KompaktniObrazovky::obrazovkaVyberu(const std::vector<sKombinace>& kombinace,
                                                        const std::vector<int>& odlozene, int docasne,
                                                        const sKostkaPoradi* pole,
                                                        const std::optional<sRadaHodu>& rada)
{
    sKompaktniObrazovka obrazovka{{zahlavi(), kCara}, "f0", klavesyVyberu(kombinace.size())};
    for (std::string& radek : radkyHodu(kombinace, odlozene, docasne, pole, true)) {
        obrazovka.radky.push_back(std::move(radek));
    }
    if (rada) {
        obrazovka.radky.emplace_back("-=Napoveda=-");
        for (std::string& radek : radkyRady(*rada, m_minimumKola, m_stul)) {
            obrazovka.radky.push_back(std::move(radek));
        }
    }
    return obrazovka;
}

// Each pass of the loop runs the selection until Enter is accepted. Below the minimum that throws
// on at once; otherwise rozhodnuti asks, and its -1 starts another pass with a message. The marks
// stay in m_vyber for the caller when the result is true.
bool KompaktniObrazovky::zobrazKoloHrace(const std::vector<sKombinace>& kombinace,
                                         const std::vector<int>& odlozene, int docasne,
                                         const sKostkaPoradi* pole, const std::optional<sRadaHodu>& rada)
{
    m_hrajePocitac = false;
    // What banking would write down now, so it is this sum, not the marked points, that is held
    // against the minimum. With a minimum of 350, 200 points so far and 100 thrown make 300, and
    // Enter throws on without a question.
    const int skoreSuma = docasne + soucetBoduVsech(kombinace);
    const auto nakresli = [&] { return obrazovkaVyberu(kombinace, odlozene, docasne, pole, rada); };
    std::string uvodniZprava;
    for (;;) {
        bool rozhodnout = false;
        const auto reakce = [&](int klavesa, std::string& zprava) {
            // Keys that aren't digits fall below 0 or above 9 here, which the last branch uses to
            // tell a wrong number from a wrong key.
            const int cislo1 = klavesa - '0';
            if (cislo1 >= 1 && cislo1 <= static_cast<int>(kombinace.size())) {
                // In the design's terms: the choice, then the pause of its notice.
                oznam(DruhUdalosti::vyber, {cislo1});
                oznamPauzu();
                // The same key marks and unmarks, so a number is in m_vyber at most once;
                // rozhodnuti relies on that when it adds up points and dice.
                const auto nalez = std::find(m_vyber.begin(), m_vyber.end(), cislo1);
                if (nalez != m_vyber.end()) {
                    m_vyber.erase(nalez);
                } else {
                    m_vyber.push_back(cislo1);
                }
                return false;
            }
            if (klavesa == '\n') {
                // Below the minimum there is nothing to decide: the selection is thrown on.
                oznam(DruhUdalosti::vyber, {0});
                // An empty selection is refused here only below the minimum. From the minimum up
                // it may pass, because banking needs no mark, and rozhodnuti refuses it if the
                // answer is to throw on.
                if (skoreSuma < m_minimumKola && m_vyber.empty()) {
                    oznamPauzu();
                    zprava = klavesyVyberu(kombinace.size(), "Vyberte aspon jednu kombinaci");
                    return false;
                }
                rozhodnout = skoreSuma >= m_minimumKola;
                return true;
            }
            const std::string rozsah = "Kombinace maji cisla 1 az " + std::to_string(kombinace.size());
            zprava = klavesyVyberu(kombinace.size(), cislo1 >= 0 && cislo1 <= 9 ? rozsah : "Tady plati");
            return false;
        };
        hraj(nakresli, reakce, uvodniZprava);
        if (!rozhodnout) {
            return true;
        }
        const int volba = rozhodnuti(kombinace, odlozene, docasne);
        if (volba == 2) {
            return false;
        }
        if (volba == 1) {
            return true;
        }
        uvodniZprava =
            volba < 0 ? klavesyVyberu(kombinace.size(), "Vyberte aspon jednu kombinaci") : std::string();
    }
}

// Reads m_vyber but leaves it unchanged, so a return to the selection finds it as it was.
int KompaktniObrazovky::rozhodnuti(const std::vector<sKombinace>& kombinace, const std::vector<int>& odlozene,
                                   int docasne)
{
    int bodyVybranych = 0;
    int kostekVybranych = 0;
    // Marks are 1-based and index `kombinace` directly after the subtraction, so they must belong
    // to this very throw.
    for (int cislo1 : m_vyber) {
        bodyVybranych += kombinace[static_cast<std::size_t>(cislo1 - 1)].body;
        kostekVybranych +=
            static_cast<int>(kombinace[static_cast<std::size_t>(cislo1 - 1)].kostkyKombinace.size());
    }
    const int volnych = kPocetKostek - static_cast<int>(odlozene.size()) - kostekVybranych;
    // Banking takes all combinations, throwing on just the marked ones. With 300 points so far,
    // combinations of 100 and 50 and the first one marked, the screen offers 400 to go on with and
    // 450 to bank.
    const int zapis = docasne + soucetBoduVsech(kombinace);
    const std::string klavesy = "1/h hazet dal, 2/b ukoncit kolo a zapsat, ? pravidla, q konec";
    int volba = 0;
    // The journal has the selection's Enter: the question ends in this layout.
    m_drzetRozlozeni = true;
    // The destructor ends the hold on every way out, an exception from hraj included; a flag left
    // set would keep later screens from changing the layout on a resize.
    struct Uvolni {
        bool& drzet;
        ~Uvolni() { drzet = false; }
    } uvolni{m_drzetRozlozeni};
    hraj(
        [&] {
            sKompaktniObrazovka obrazovka{
                {zahlavi(), kCara, "Prejete si pokracovat v hazeni?", ""}, "f0", klavesy};
            if (m_vyber.empty()) {
                obrazovka.radky.emplace_back("Zadna kombinace neni vybrana.");
                obrazovka.radky.emplace_back("");
                obrazovka.radky.emplace_back("  1 nebo h   hazet dal: nejdriv vyberte aspon jednu kombinaci");
            } else {
                obrazovka.radky.push_back("Body kola s vybranymi kombinacemi: " +
                                          std::to_string(docasne + bodyVybranych));
                obrazovka.radky.push_back("Volne kostky pro dalsi hod: " + std::to_string(volnych));
                obrazovka.radky.emplace_back("");
                obrazovka.radky.push_back("  1 nebo h   hazet dal " + kostkami(volnych));
            }
            obrazovka.radky.push_back("  2 nebo b   ukoncit kolo a zapsat " + std::to_string(zapis) +
                                      " bodu");
            return obrazovka;
        },
        reakceVolby(volba, klavesy));
    // The answer 1 is already journaled by reakceVolby, so the pause has to follow it here, before
    // the selection is shown again.
    if (volba == 1 && m_vyber.empty()) {
        // The design's notice that a combination must be selected, and its pause.
        oznamPauzu();
        return -1;
    }
    return volba;
}

// The returned reaction keeps a reference to `volba`, so the caller's variable must outlive it;
// `klavesy` is copied. Letters work in both cases, and `volba` stays untouched by a key that isn't
// an answer.
KompaktniObrazovky::Reakce KompaktniObrazovky::reakceVolby(int& volba, const std::string& klavesy)
{
    return [this, &volba, klavesy](int klavesa, std::string& zprava) {
        if (klavesa == '1' || klavesa == 'h' || klavesa == 'H') {
            volba = 1;
        } else if (klavesa == '2' || klavesa == 'b' || klavesa == 'B') {
            volba = 2;
        } else {
            zprava = "Tady plati: " + klavesy;
            return false;
        }
        oznam(DruhUdalosti::volba, {volba});
        return true;
    };
}

// The points are banked or carried on as a whole, since no die is left to choose. Unlike
// rozhodnuti it takes no hold on the layout, so a resize before the answer can end it with
// ZmenaRozlozeni.
bool KompaktniObrazovky::hazetPoPlnych(int bodyKola)
{
    m_hrajePocitac = false;
    const std::string klavesy = "1/h hazet dal, 2/b ukoncit kolo a zapsat, ? pravidla, q konec";
    int volba = 0;
    hraj(
        [&] {
            return sKompaktniObrazovka{
                {zahlavi(), kCara, "-=Obsazeny vsechny kostky. Hra do plnych!=-", "",
                 "Prejete si pokracovat v hazeni?", "", "Body kola: " + std::to_string(bodyKola),
                 "Volne kostky pro dalsi hod: " + std::to_string(kPocetKostek), "",
                 "  1 nebo h   hazet dal " + kostkami(kPocetKostek),
                 "  2 nebo b   ukoncit kolo a zapsat " + std::to_string(bodyKola) + " bodu"},
                "f0",
                klavesy};
        },
        reakceVolby(volba, klavesy));
    return volba == 1;
}

void KompaktniObrazovky::zobrazKoloPocitace(const std::vector<sKombinace>& kombinace,
                                            const std::vector<int>& odlozene, int docasne,
                                            const sKostkaPoradi* pole)
{
    m_hrajePocitac = true;
    sKompaktniObrazovka obrazovka{{zahlavi(), kCara},
                                  kombinace.empty() ? "fC" : "f9",
                                  "Libovolna klavesa pokracuje, ? pravidla, q konec"};
    for (std::string& radek : radkyHodu(kombinace, odlozene, docasne, pole, false)) {
        obrazovka.radky.push_back(std::move(radek));
    }
    // pockej works on the stored screen, so it has to be stored first; notices that follow are
    // drawn under it too.
    m_naObrazovce = obrazovka;
    pockej();
}

// Stores the screen without waiting for a key or setting a keys line; the pause or notice called
// next brings its own.
void KompaktniObrazovky::vypisHodHrace(const std::vector<sKombinace>& kombinace,
                                       const std::vector<int>& odlozene, int docasne,
                                       const sKostkaPoradi* pole)
{
    m_hrajePocitac = false;
    m_naObrazovce = sKompaktniObrazovka{{zahlavi(), kCara}, kombinace.empty() ? "fC" : "f0", std::string()};
    for (std::string& radek : radkyHodu(kombinace, odlozene, docasne, pole, false)) {
        m_naObrazovce.radky.push_back(std::move(radek));
    }
}

void KompaktniObrazovky::zobrazAnalyzu(const std::vector<sKombinace>& kombinace, const sKostkaPoradi* pole,
                                       const std::vector<int>& odlozene, const std::vector<int>& vybrane,
                                       int docasne)
{
    m_hrajePocitac = true;
    const int soucet = soucetBoduVsech(kombinace);
    // Dice in this throw, without those set aside earlier: the base of both chance columns.
    const int hozenych = kPocetKostek - static_cast<int>(odlozene.size());
    const auto radekTabulky = [](const std::string& kombinace1, const std::string& body,
                                 const std::string& ztrata, const std::string& ptsKomb,
                                 const std::string& ptsUspech, bool vybrana) {
        return doplnVpravo(kombinace1, kSloupecBodu) + doplnVlevo(body, kSirkaBodu) + doplnVlevo(ztrata, 8) +
               "  " + doplnVpravo(ptsKomb, 13) + doplnVpravo(ptsUspech, 11) + (vybrana ? "<==" : "");
    };
    sKompaktniObrazovka obrazovka{
        {zahlavi(), kCara, radekHodu(pole, odlozene, docasne), kCara,
         m_stul != nullptr ? "Analyza kombinaci: " + m_stul->vratMisto(m_stul->vratNaTahu()).jmeno
                           : std::string("Analyza kombinaci"),
         radekTabulky("   Kombinace", "body", "ztrata", "ptsKomb", "ptsUspech", false) + "volba"},
        "f9",
        "Libovolna klavesa pokracuje, ? pravidla, q konec"};
    for (std::size_t i = 0; i < kombinace.size(); ++i) {
        const int n = static_cast<int>(kombinace[i].kostkyKombinace.size());
        // `vybrane` counts from 0, unlike m_vyber, so it is compared with i while the row prints i
        // + 1.
        const bool vybrana = std::find(vybrane.begin(), vybrane.end(), static_cast<int>(i)) != vybrane.end();
        obrazovka.radky.push_back(radekTabulky("   " + std::to_string(i + 1) + ") " + kostky(kombinace[i]),
                                               std::to_string(kombinace[i].body),
                                               std::to_string(soucet - kombinace[i].body),
                                               cislo(m_statistika.calculateBinom(hozenych, n, kJednaSestina)),
                                               cislo(podilUspechu(m_statistika, hozenych - n)), vybrana));
    }
    // With a single combination this row would just repeat the one above it.
    if (kombinace.size() > 1) {
        std::string vsechny;
        double pts = 1.0;
        int predchozi = 0;
        for (std::size_t i = 0; i < kombinace.size(); ++i) {
            const int n = static_cast<int>(kombinace[i].kostkyKombinace.size());
            vsechny += (i == 0 ? "" : " ") + kostky(kombinace[i]);
            // Each further combination is reckoned over the dice the earlier ones left, and the
            // results are multiplied. For six dice with combinations of three and one, that is the
            // figure for 3 of 6 times the figure for 1 of 3; the success column then stands for
            // the two dice left.
            const double binom = m_statistika.calculateBinom(hozenych - predchozi, n, kJednaSestina);
            pts = i == 0 ? binom : binom * pts;
            predchozi += n;
        }
        obrazovka.radky.emplace_back("   Vyber vsech kombinaci");
        obrazovka.radky.push_back(radekTabulky("   V) " + vsechny, std::to_string(soucet), "-", cislo(pts),
                                               cislo(podilUspechu(m_statistika, hozenych - predchozi)),
                                               false));
    }
    obrazovka.radky.push_back(kCara);
    obrazovka.radky.emplace_back("body: body kombinace   ztrata: body, ktere pri vyberu kombinace zahazujem");
    obrazovka.radky.emplace_back("ptsKomb: s jakou pravdepodobnosti kombinace padla");
    obrazovka.radky.emplace_back("ptsUspech: sance, ze po vyberu kombinace bude dalsi hod uspesny");
    obrazovka.radky.emplace_back("volba: \"<==\" u kombinace, kterou pocitac vybral");
    m_naObrazovce = obrazovka;
    pockej();
}
