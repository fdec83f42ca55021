/*
 * Presents an analysed two-sided game as a text report with a chart, as tab-separated lines and as
 * an SVG image. The analysis is read through const references and not changed. vypisRozbor writes
 * the report from top to bottom and calls vypisGrafRozboru for the chart; vratSvgRozboru builds
 * the image, which zapisSvgRozboru puts in a file. Both charts take their marks from
 * vratNejstastnejsiHody and from each side's nejvetsi, which hold indexes into hody and
 * rozhodnuti, so those lists must stay in step. Chances are fractions from 0 to 1, while losses
 * and luck are already percentage points.
 */
#include "historie/VypisRozboru.h"

#include "platforma/Text.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <locale>
#include <ostream>
#include <sstream>

namespace {

// Caps the lucky throws of the two sides together, so one side may take all the places.
constexpr std::size_t kNejstastnejsich = 5;
// The chart: rows of 10 percentage points, a label of six characters and the axis before the columns.
constexpr int kRadkuGrafu = 10;
// Six characters of label and one space; the axis sign follows at offset 7, so the first column
// stands at offset 8.
constexpr std::size_t kOkrajGrafu = 7;
// The 1 taken off is the axis sign, which keeps a full chart row within kSirkaRozboru.
constexpr std::size_t kSloupcuGrafu = kSirkaRozboru - kOkrajGrafu - 1;

// Takes a fraction, not percentage points: 0.5 is printed as 50 %. A loss or a luck value must go
// through sDvema or seZnamenkem instead, or it would be multiplied by 100 twice.
std::string procenta(double sance)
{
    return desetinne(sance * 100.0, 2) + " %";
}

std::string sDvema(double body)
{
    return desetinne(body, 2);
}

std::string kostkami(std::int32_t kostek)
{
    return std::to_string(kostek) + (kostek == 1 ? " kostkou" : " kostkami");
}

// Lists the set bits counted from 1, the way popisHodu numbers the combinations: mask 19 (binary
// 10011) gives "1, 2, 5". An empty mask gives an empty text.
std::string cislaMasky(std::uint32_t maska)
{
    std::string cisla;
    for (std::uint32_t i = 0; i < 32; ++i) {
        if ((maska >> i) & 1U) {
            cisla += (cisla.empty() ? "" : ", ") + std::to_string(i + 1);
        }
    }
    return cisla;
}

// The turn of the whole game, from 0, that a side's own turn number is.
std::size_t vratTah(std::int32_t strana, std::int32_t kolo)
{
    // Sides alternate and kolo counts from 1, so each round takes two places: round 3 of side 1 is
    // 2 * 2 + 1 = 5.
    return static_cast<std::size_t>(kolo - 1) * 2 + static_cast<std::size_t>(strana);
}

// Padded to 2 + 34 + 14 + 14 = 64 characters. The values are aligned to the right, so the numbers
// of both sides line up under the names.
std::string radekSouhrnu(const std::string& nazev, const std::string& prvni, const std::string& druhy)
{
    return "  " + doplnVpravo(nazev, 34) + doplnVlevo(prvni, 14) + doplnVlevo(druhy, 14) + '\n';
}

void vypisSouhrn(std::ostream& vystup, const sRozborHry& rozbor, const sPopisRozboru& popis)
{
    const sSoucetStrany& a = rozbor.strany[0];
    const sSoucetStrany& b = rozbor.strany[1];
    // The names are cut to 13 characters, one less than their column, so that two long names don't
    // run together.
    vystup << radekSouhrnu("", zkratNaZnaky(popis.jmena[0], 13), zkratNaZnaky(popis.jmena[1], 13))
           << radekSouhrnu("Stesti hodu (p. b.)", seZnamenkem(a.stesti), seZnamenkem(b.stesti))
           << radekSouhrnu("Ztraty rozhodnuti (p. b.)", sDvema(a.ztraty), sDvema(b.ztraty))
           << radekSouhrnu("Rozhodnuti", std::to_string(a.rozhodnuti), std::to_string(b.rozhodnuti))
           << radekSouhrnu("Prumerna ztrata (p. b.)", desetinne(a.vratPrumernouZtratu(), 3),
                           desetinne(b.vratPrumernouZtratu(), 3))
           << radekSouhrnu("Ztraty nad 1 p. b.", std::to_string(a.nad1), std::to_string(b.nad1))
           << radekSouhrnu("Ztraty nad 5 p. b.", std::to_string(a.nad5), std::to_string(b.nad5))
           << radekSouhrnu("Ztraty ocekavanych bodu kola", desetinne(a.ztratyBodu, 1),
                           desetinne(b.ztratyBodu, 1));
}

// Expects an entry of rozhodnuti; poradi is the place in the side's list, counted from 1. The
// chances are fractions and go through procenta, while vratZtratu is printed as it comes, in
// percentage points.
void vypisZtratu(std::ostream& vystup, std::size_t poradi, const sRozhodnutiRozboru& r)
{
    vystup << doplnVlevo(std::to_string(poradi), 3) << ". kolo " << r.kolo << ", hod " << r.hod << ", skore "
           << r.moje << " : " << r.souperovo << ", body kola " << r.skoreKola << '\n'
           << "     " << popisHodu(r) << '\n'
           << "     zvoleno:  " << doplnVpravo(popisVolby(r.zvolena), 40) << " sance " << procenta(r.sance)
           << '\n'
           << "     nejlepsi: " << doplnVpravo(popisVolby(r.nejlepsi), 40) << " sance "
           << procenta(r.sanceNejlepsi) << '\n'
           << "     ztrata " << sDvema(r.vratZtratu()) << " p. b. sance; ocekavane body kola "
           << desetinne(r.body, 1) << " (nejvic " << desetinne(r.bodyNejlepsi, 1) << ")\n";
}

// Names and totals are matched by the side's index alone, so popis.jmena must have the same order
// as rozbor.strany.
void vypisNejvetsiZtraty(std::ostream& vystup, const sRozborHry& rozbor, const sPopisRozboru& popis)
{
    for (std::size_t s = 0; s < 2; ++s) {
        const sSoucetStrany& strana = rozbor.strany[s];
        vystup << '\n' << "Nejvetsi ztraty - " << popis.jmena[s] << ":\n";
        if (strana.nejvetsi.empty()) {
            vystup << "  zadne: kazde rozhodnuti bylo nejlepsi\n";
        }
        for (std::size_t i = 0; i < strana.nejvetsi.size(); ++i) {
            // nejvetsi holds positions in rozbor.rozhodnuti, not copies, so reordering or
            // filtering that vector would make the report describe other decisions.
            vypisZtratu(vystup, i + 1, rozbor.rozhodnuti[strana.nejvetsi[i]]);
        }
    }
}

std::string vratVysledek(const sRozborHry& rozbor, const sPopisRozboru& popis)
{
    const std::string skore = std::to_string(rozbor.skore[0]) + " : " + std::to_string(rozbor.skore[1]);
    // A negative vitez means the game was not finished. It has to be tested before the cast below,
    // which would turn it into a huge index.
    if (rozbor.vitez < 0) {
        return "Hra nedohrana, skore " + skore;
    }
    return "Vyhral " + popis.jmena[static_cast<std::size_t>(rozbor.vitez)] + ", skore " + skore;
}

void vypisKontrolu(std::ostream& vystup, const sRozborHry& rozbor)
{
    // An unfinished game is sorted out first because there is no result to compare the sum with;
    // jeSoucetVPoradku is asked only about finished ones. The remainder is a fraction, hence the
    // factor 100 to print percentage points.
    if (rozbor.vitez < 0) {
        vystup << "Kontrola souctu: hra nedohrana, neni s cim srovnat\n";
    } else if (rozbor.jeSoucetVPoradku()) {
        vystup << "Kontrola souctu: v poradku (zbytek " << vedecky(rozbor.kontrola * 100.0) << " p. b.)\n";
    } else {
        vystup << "Kontrola souctu: NESEDI, zbytek " << vedecky(rozbor.kontrola * 100.0)
               << " p. b.; rozbor neodpovida pravidlum hry\n";
    }
}

// What marks the column of a turn: '!' one of the largest losses, '*' one of the luckiest throws.
std::vector<char> vratZnacky(const sRozborHry& rozbor)
{
    // One slot more than there are finished turns. A throw or decision from a turn with no entry
    // in poTazich is clamped into that last slot, which the chart doesn't read, so its mark is
    // dropped instead of landing on another turn or outside the vector.
    std::vector<char> znacky(rozbor.poTazich.size() + 1, ' ');
    for (std::size_t index : vratNejstastnejsiHody(rozbor)) {
        const sHodRozboru& hod = rozbor.hody[index];
        znacky[std::min(vratTah(hod.strana, hod.kolo), rozbor.poTazich.size())] = '*';
    }
    // Runs after the lucky throws on purpose: when a turn has both, '!' replaces '*'.
    for (const sSoucetStrany& strana : rozbor.strany) {
        for (std::size_t index : strana.nejvetsi) {
            const sRozhodnutiRozboru& r = rozbor.rozhodnuti[index];
            znacky[std::min(vratTah(r.strana, r.kolo), rozbor.poTazich.size())] = '!';
        }
    }
    return znacky;
}

// One cell of a column: how much of the row from `dolni` percent up the chance fills, in eighths.
std::string bunka(double procent, int dolni, bool utf8)
{
    static const std::array<const char*, 9> bloky = {" ",      "\u2581", "\u2582", "\u2583", "\u2584",
                                                     "\u2585", "\u2586", "\u2587", "\u2588"};
    // The part of this ten-point row that lies under the chance, clamped so that rows wholly below
    // it are full and rows above it empty. A chance of 47 % fills the row from 40 to 0.7, the row
    // from 30 to 1 and the row from 50 to 0.
    const double vyska = std::clamp((procent - dolni) / 10.0, 0.0, 1.0);
    if (!utf8) {
        // Plain text has no partial blocks, so a row counts as filled from its half: 47 % marks
        // the row from 40, 44 % does not.
        return vyska >= 0.5 ? "#" : " ";
    }
    // Rounds to the nearest eighth: 0.7 * 8 = 5.6 picks entry 6 of 9. The clamp above keeps the
    // index from 0 to 8.
    return bloky[static_cast<std::size_t>(std::lround(vyska * 8.0))];
}

std::string bezMezerNaKonci(std::string text)
{
    // For a text of spaces alone find_last_not_of returns npos, and npos + 1 wraps to 0, so the
    // whole text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The turns that column `c` of `sloupcu` stands for: it shows the last of them.
std::size_t posledniTahSloupce(std::size_t c, std::size_t sloupcu, std::size_t tahu)
{
    // With 150 turns in 60 columns, column 0 shows turn 150 / 60 - 1 = 1 and column 59 shows turn
    // 149, so the last column ends on the last turn. Requires sloupcu to be from 1 to tahu; with
    // more columns than turns the quotient could be 0 and the subtraction would wrap.
    return (c + 1) * tahu / sloupcu - 1;
}

} // namespace

// Shared with the report in points. The combinations are numbered from 1, matching the numbers
// that popisVolby makes from a mask.
std::string popisHodu(const sRozhodnutiRozboru& r)
{
    std::string text = "hod:";
    for (std::int32_t stena : r.steny) {
        text += ' ' + std::to_string(stena);
    }
    text += "   kombinace:";
    for (std::size_t i = 0; i < r.kombinace.size(); ++i) {
        text += "  " + std::to_string(i + 1) + ") " + std::to_string(r.kombinace[i].body);
    }
    return text;
}

// Gives either "zapsat 350" or, for example, "odlozit 1, 3 a hodit 4 kostkami". body is used only
// for the first form, maska and kostekDal only for the second.
std::string popisVolby(const sVolbaRozboru& volba)
{
    if (volba.zapsat) {
        return "zapsat " + std::to_string(volba.body);
    }
    return "odlozit " + cislaMasky(volba.maska) + " a hodit " + kostkami(volba.kostekDal);
}

// Returns indexes into rozbor.hody, luckiest first. Throws with zero or negative luck are left
// out, so the list may be shorter than the cap or empty.
std::vector<std::size_t> vratNejstastnejsiHody(const sRozborHry& rozbor)
{
    std::vector<std::size_t> hody;
    for (std::size_t i = 0; i < rozbor.hody.size(); ++i) {
        if (rozbor.hody[i].vratStesti() > 0.0) {
            hody.push_back(i);
        }
    }
    // A stable sort keeps equally lucky throws in the order of hody, so the choice at the cap is
    // the same on each run and in both charts.
    std::stable_sort(hody.begin(), hody.end(), [&](std::size_t a, std::size_t b) {
        return rozbor.hody[a].vratStesti() > rozbor.hody[b].vratStesti();
    });
    // The min matters: resizing a shorter list up to the cap would add zeros, which would read as
    // index 0.
    hody.resize(std::min(hody.size(), kNejstastnejsich));
    return hody;
}

// utf8 affects only the chart's signs. The analysis must have two sides and popis two names, the
// one who began being first.
void vypisRozbor(std::ostream& vystup, const sRozborHry& rozbor, const sPopisRozboru& popis, bool utf8)
{
    vystup << "Rozbor hry: " << popis.jmena[0] << " (zacinal) proti " << popis.jmena[1] << '\n'
           << vratVysledek(rozbor, popis) << '\n'
           << "Sance na vyhru na zacatku (" << popis.jmena[0] << "): " << procenta(rozbor.sanceStart) << '\n'
           << "Ztrata: o kolik procentnich bodu (p. b.) rozhodnuti snizilo sanci na vyhru\n"
           << "proti nejlepsi volbe; stesti: o kolik hod zvedl sanci proti prumernemu hodu.\n\n";
    vypisSouhrn(vystup, rozbor, popis);
    vypisNejvetsiZtraty(vystup, rozbor, popis);
    vystup << '\n';
    vypisGrafRozboru(vystup, rozbor, popis, utf8);
    vystup << '\n';
    vypisKontrolu(vystup, rozbor);
}

void vypisGrafRozboru(std::ostream& vystup, const sRozborHry& rozbor, const sPopisRozboru& popis, bool utf8)
{
    const std::size_t tahu = rozbor.poTazich.size();
    vystup << "Sance na vyhru po kazdem tahu (" << popis.jmena[0] << ")";
    // Leaves before the columns are counted, since the divisions by sloupcu and tahu below need
    // both above zero.
    if (tahu == 0) {
        vystup << ": zadny dokonceny tah\n";
        return;
    }
    // Up to the width limit each turn has its own column; a longer game shares columns and the
    // heading says how many turns one stands for, such as 2.5 for 150 turns in 60 columns.
    const std::size_t sloupcu = std::min(tahu, kSloupcuGrafu);
    vystup << (sloupcu < tahu
                   ? " (sloupec = posledni z " +
                         desetinne(static_cast<double>(tahu) / static_cast<double>(sloupcu), 1) + " tahu)\n"
                   : std::string("\n"));
    const char* osa = utf8 ? "\u2502" : "|";
    // Rows are written from the top down, because text can't go back up.
    for (int radek = kRadkuGrafu - 1; radek >= 0; --radek) {
        const int dolni = radek * 10;
        // A label names the upper edge of its row: row 9 covers 90 to 100 and row 4 covers 40 to
        // 50. The zero is written with the bottom axis.
        const std::string popisek = radek == kRadkuGrafu - 1 ? "100 %" : radek == 4 ? " 50 %" : "";
        std::string text = doplnVlevo(popisek, kOkrajGrafu - 1) + ' ' + osa;
        for (std::size_t c = 0; c < sloupcu; ++c) {
            const double procent = rozbor.poTazich[posledniTahSloupce(c, sloupcu, tahu)].sancePrvni * 100.0;
            text += bunka(procent, dolni, utf8);
        }
        vystup << bezMezerNaKonci(text) << '\n';
    }
    std::string cara;
    for (std::size_t c = 0; c < sloupcu; ++c) {
        cara += utf8 ? "\u2500" : "-";
    }
    vystup << doplnVlevo("0 %", kOkrajGrafu - 1) << ' ' << (utf8 ? "\u2514" : "+") << cara << '\n';
    const std::vector<char> znacky = vratZnacky(rozbor);
    std::string radekZnacek(sloupcu, ' ');
    for (std::size_t t = 0; t < tahu; ++t) {
        // With a column for each turn this is simply t; otherwise several turns fall into one
        // column.
        const std::size_t c = std::min(sloupcu - 1, t * sloupcu / tahu);
        // A '!' already in the column stays, so a large loss isn't hidden by a lucky throw from
        // another turn that shares the column.
        if (znacky[t] != ' ' && radekZnacek[c] != '!') {
            radekZnacek[c] = znacky[t];
        }
    }
    const std::string posledni = std::to_string(tahu);
    std::string osaTahu = "tah 1";
    // The last turn's number is aligned under the last column when there is room: 40 columns
    // exceed 5 + 2, so "40" is padded to 35. A chart of 6 columns doesn't exceed 5 + 1 and gets
    // "tah 1 az 6".
    osaTahu += sloupcu > osaTahu.size() + posledni.size() ? doplnVlevo(posledni, sloupcu - osaTahu.size())
                                                          : " az " + posledni;
    vystup << bezMezerNaKonci(std::string(kOkrajGrafu + 1, ' ') + radekZnacek) << '\n'
           << std::string(kOkrajGrafu + 1, ' ') << osaTahu << '\n'
           << "  ! nejvetsi ztraty   * nejstastnejsi hody\n";
}

// One record per line, its kind in the first field. Sides are written from 1, though they are
// stored from 0. Luck and losses have six decimals; a decision carries its loss in percentage
// points and then in points of the round.
void vypisRozborTsv(std::ostream& vystup, const sRozborHry& rozbor)
{
    for (const sRozhodnutiRozboru& r : rozbor.rozhodnuti) {
        vystup << "rozhodnuti\t" << r.strana + 1 << '\t' << r.kolo << '\t' << desetinne(r.vratZtratu(), 6)
               << '\t' << desetinne(r.vratZtratuBodu(), 6) << '\n';
    }
    for (const sHodRozboru& h : rozbor.hody) {
        vystup << "hod\t" << h.strana + 1 << '\t' << h.kolo << '\t' << desetinne(h.vratStesti(), 6) << '\n';
    }
    for (std::size_t s = 0; s < 2; ++s) {
        const sSoucetStrany& strana = rozbor.strany[s];
        vystup << "souhrn\t" << s + 1 << '\t' << desetinne(strana.stesti, 6) << '\t'
               << desetinne(strana.ztraty, 6) << '\t' << strana.rozhodnuti << '\n';
    }
    // Scaled from a fraction to percentage points, the unit of the luck and loss sums above.
    vystup << "kontrola\t" << vedecky(rozbor.kontrola * 100.0) << '\n';
}

namespace {

constexpr double kSirkaSvg = 800.0;
constexpr double kVyskaSvg = 420.0;
constexpr double kLevyOkraj = 60.0;
constexpr double kPravyOkraj = 20.0;
constexpr double kHorniOkraj = 50.0;
constexpr double kDolniOkraj = 70.0;

// Makes text fit for the content of an XML element. It works on single characters of the source,
// so the '&' of an entity just added isn't escaped again, and bytes outside the four cases pass
// unchanged.
std::string xml(const std::string& text)
{
    std::string vysledek;
    for (char znak : vratTisknutelne(text)) {
        switch (znak) {
        case '&':
            vysledek += "&amp;";
            break;
        case '<':
            vysledek += "&lt;";
            break;
        case '>':
            vysledek += "&gt;";
            break;
        case '"':
            vysledek += "&quot;";
            break;
        default:
            vysledek += znak;
        }
    }
    return vysledek;
}

std::string cislo(double hodnota)
{
    return desetinne(hodnota, 1);
}

// The place of turn `tah` (0: the start) and of a chance on the image.
struct sMeritko {
    std::size_t tahu;
    // Spreads the turns over the 720 units between the margins: turn 5 of 10 lies at 60 + 720 *
    // 0.5 = 420. The max avoids dividing by zero when no turn was finished.
    double x(std::size_t tah) const
    {
        return kLevyOkraj + (kSirkaSvg - kLevyOkraj - kPravyOkraj) * static_cast<double>(tah) /
                                static_cast<double>(std::max<std::size_t>(tahu, 1));
    }
    // SVG's y grows downwards, so the chance is turned over: 1 lies at 50, 0.75 at 125 and 0 at
    // 350.
    static double y(double sance)
    {
        return kHorniOkraj + (kVyskaSvg - kHorniOkraj - kDolniOkraj) * (1.0 - sance);
    }
};

void svgOsy(std::ostringstream& svg, const sMeritko& m)
{
    for (int procent = 0; procent <= 100; procent += 25) {
        const double y = sMeritko::y(procent / 100.0);
        // The text's y is its baseline, so 4 units are added to bring the label level with its
        // line.
        svg << "<line x1=\"" << cislo(kLevyOkraj) << "\" y1=\"" << cislo(y) << "\" x2=\""
            << cislo(kSirkaSvg - kPravyOkraj) << "\" y2=\"" << cislo(y) << "\" stroke=\""
            << (procent == 50 ? "#888" : "#ddd") << "\"/>\n"
            << "<text x=\"" << cislo(kLevyOkraj - 6) << "\" y=\"" << cislo(y + 4) << "\" text-anchor=\"end\">"
            << procent << " %</text>\n";
    }
    // Rounds the tenth up, so there are at most 11 labels: 23 turns give a step of 3 and labels 0,
    // 3 up to 21. The step must be at least 1, or the loop would not end for a game without turns.
    const std::size_t krok = std::max<std::size_t>(1, (m.tahu + 9) / 10);
    for (std::size_t t = 0; t <= m.tahu; t += krok) {
        svg << "<text x=\"" << cislo(m.x(t)) << "\" y=\"" << cislo(kVyskaSvg - kDolniOkraj + 18)
            << "\" text-anchor=\"middle\">" << t << "</text>\n";
    }
    svg << "<line x1=\"" << cislo(kLevyOkraj) << "\" y1=\"" << cislo(kHorniOkraj) << "\" x2=\""
        << cislo(kLevyOkraj) << "\" y2=\"" << cislo(kVyskaSvg - kDolniOkraj) << "\" stroke=\"black\"/>\n"
        << "<line x1=\"" << cislo(kLevyOkraj) << "\" y1=\"" << cislo(kVyskaSvg - kDolniOkraj) << "\" x2=\""
        << cislo(kSirkaSvg - kPravyOkraj) << "\" y2=\"" << cislo(kVyskaSvg - kDolniOkraj)
        << "\" stroke=\"black\"/>\n"
        << "<text x=\"" << cislo((kLevyOkraj + kSirkaSvg) / 2) << "\" y=\""
        << cislo(kVyskaSvg - kDolniOkraj + 36) << "\" text-anchor=\"middle\">tah</text>\n";
}

// The chance before the turn `tah` (0: at the start).
double sancePred(const sRozborHry& rozbor, std::size_t tah)
{
    // Accepts tah from 0 to the number of finished turns; point n is the state after n turns.
    return tah == 0 ? rozbor.sanceStart : rozbor.poTazich[tah - 1].sancePrvni;
}

void svgZnacka(std::ostringstream& svg, const sRozborHry& rozbor, const sMeritko& m, std::size_t tah,
               const char* barva, const std::string& popis)
{
    // At the point after the turn, whose chance the moment changed.
    const std::size_t t = std::min(tah + 1, rozbor.poTazich.size());
    // A mark from a turn that was not finished is clamped to the last point of the line. The
    // description goes into a title element, which viewers show as a tooltip.
    svg << "<circle class=\"znacka\" cx=\"" << cislo(m.x(t)) << "\" cy=\""
        << cislo(sMeritko::y(sancePred(rozbor, t))) << "\" r=\"5\" fill=\"" << barva << "\"><title>"
        << xml(popis) << "</title></circle>\n";
}

void svgZnacky(std::ostringstream& svg, const sRozborHry& rozbor, const sPopisRozboru& popis,
               const sMeritko& m)
{
    for (std::size_t index : vratNejstastnejsiHody(rozbor)) {
        const sHodRozboru& h = rozbor.hody[index];
        svgZnacka(svg, rozbor, m, vratTah(h.strana, h.kolo), "#2a2",
                  popis.jmena[static_cast<std::size_t>(h.strana)] + ", kolo " + std::to_string(h.kolo) +
                      ": stesti " + seZnamenkem(h.vratStesti()) + " p. b.");
    }
    // Losses are drawn after the lucky throws, so where both fall on one point the red circle lies
    // on top.
    for (const sSoucetStrany& strana : rozbor.strany) {
        for (std::size_t index : strana.nejvetsi) {
            const sRozhodnutiRozboru& r = rozbor.rozhodnuti[index];
            svgZnacka(svg, rozbor, m, vratTah(r.strana, r.kolo), "#d22",
                      popis.jmena[static_cast<std::size_t>(r.strana)] + ", kolo " + std::to_string(r.kolo) +
                          ": " + popisVolby(r.zvolena) + " misto " + popisVolby(r.nejlepsi) + ", ztrata " +
                          sDvema(r.vratZtratu()) + " p. b.");
        }
    }
}

} // namespace

// Elements are written in painting order: background, headings, axes, the line, then the marks,
// which would otherwise be crossed by it.
std::string vratSvgRozboru(const sRozborHry& rozbor, const sPopisRozboru& popis)
{
    const sMeritko m{rozbor.poTazich.size()};
    std::ostringstream svg;
    // Turn numbers and percentages are streamed as integers, and a global locale with digit
    // grouping could put separators into them. The classic locale rules that out.
    svg.imbue(std::locale::classic());
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << cislo(kSirkaSvg) << "\" height=\""
        << cislo(kVyskaSvg) << "\" viewBox=\"0 0 " << cislo(kSirkaSvg) << ' ' << cislo(kVyskaSvg)
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << cislo(kLevyOkraj) << "\" y=\"20\" font-size=\"15\">Sance na vyhru po kazdem tahu ("
        << xml(popis.jmena[0]) << ")</text>\n"
        << "<text x=\"" << cislo(kLevyOkraj) << "\" y=\"38\">" << xml(vratVysledek(rozbor, popis)) << " ("
        << xml(popis.jmena[0]) << " : " << xml(popis.jmena[1]) << ")</text>\n";
    svgOsy(svg, m);
    svg << "<polyline class=\"sance\" fill=\"none\" stroke=\"#24c\" stroke-width=\"2\" points=\"";
    // Runs to tahu inclusive, since the start is a point too: 10 turns make 11 points.
    for (std::size_t t = 0; t <= m.tahu; ++t) {
        svg << (t == 0 ? "" : " ") << cislo(m.x(t)) << ',' << cislo(sMeritko::y(sancePred(rozbor, t)));
    }
    svg << "\"/>\n";
    svgZnacky(svg, rozbor, popis, m);
    svg << "<text x=\"" << cislo(kLevyOkraj) << "\" y=\"" << cislo(kVyskaSvg - 10)
        << "\"><tspan fill=\"#d22\">&#9679;</tspan> nejvetsi ztraty   <tspan fill=\"#2a2\">&#9679;</tspan>"
        << " nejstastnejsi hody</text>\n"
        << "</svg>\n";
    return svg.str();
}

// The image is built whole in memory before the file is touched; the result and chyba come from
// zapisAtomicky.
bool zapisSvgRozboru(const std::filesystem::path& cesta, const sRozborHry& rozbor, const sPopisRozboru& popis,
                     sChybaSouboru& chyba)
{
    return zapisAtomicky(cesta, vratSvgRozboru(rozbor, popis), chyba);
}
