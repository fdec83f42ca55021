/*
 * Compares the printed forms of a game's review (wording, chart, full text, TSV and SVG) with what
 * they should hold, and checks how journal events become a game under given rules. The reviews
 * come from rozborTriTahu, small enough for its chart to be written out whole, or from rozeber,
 * which analyses a complete game. Text goes into string streams and is split into lines by radky,
 * while the SVG goes through a temporary file to a Python process that parses it.
 */
#include "historie/VypisRozboru.h"
#include "historie/RozborDeniku.h"

#include "MistrSupport.h"
#include "PartieSupport.h"
#include "PtyDriver.h"
#include "TempDir.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace partie;

// The characters of a line of UTF-8 text.
std::size_t znaku(const std::string& radek)
{
    std::size_t pocet = 0;
    for (const char c : radek) {
        const auto znak = static_cast<unsigned char>(c);
        // Continuation bytes of UTF-8 have the form 10xxxxxx, so only the other bytes are counted:
        // the full block, E2 96 88, is one character.
        pocet += (znak & 0xC0U) != 0x80U ? 1U : 0U;
    }
    return pocet;
}

bool jeAscii(const std::string& text)
{
    for (const char c : text) {
        // Where char is signed, a byte from 0x80 up would be negative and pass the comparison
        // below as ASCII; the cast prevents that.
        const auto znak = static_cast<unsigned char>(c);
        if (znak >= 0x80U) {
            return false;
        }
    }
    return true;
}

// A failed analysis is reported with its reason but does not stop the caller, which goes on with
// whatever the review then holds.
sRozborHry rozeber(const Mistr& mistr, const sPartie& partie)
{
    sRozborHry rozbor;
    sChybaPartie chyba;
    EXPECT_TRUE(RozborHry(mistr, optimum()).rozeber(partie, rozbor, chyba)) << chyba.duvod;
    return rozbor;
}

// A review made by hand: the first side's chance after three turns is 100 %, 50 % and 0 %.
sRozborHry rozborTriTahu()
{
    sRozborHry rozbor;
    // The chance before the first turn gets no column in the text chart: three turns give three
    // columns. The lists of throws and losses stay empty, so the chart's line of marks is blank.
    rozbor.sanceStart = 0.5;
    rozbor.poTazich = {{0, {400, 0}, 1.0}, {1, {400, 400}, 0.5}, {0, {400, 10000}, 0.0}};
    return rozbor;
}

TEST(VypisRozboruTest, TheChoicesAreNamedInTheGamesWords)
{
    // The second field is a bit mask of combinations numbered from 1: 5U is binary 101, so it
    // reads "1, 3". The last field is the number of dice to throw, and 1 needs the singular
    // "kostkou". A bank prints only its points.
    EXPECT_EQ(popisVolby({true, 0, 350, 0}), "zapsat 350");
    EXPECT_EQ(popisVolby({false, 1U, 300, 3}), "odlozit 1 a hodit 3 kostkami");
    EXPECT_EQ(popisVolby({false, 5U, 150, 1}), "odlozit 1, 3 a hodit 1 kostkou");
    EXPECT_EQ(popisVolby({false, 2U, 50, 6}), "odlozit 2 a hodit 6 kostkami");
}

TEST(VypisRozboruTest, TheChartShowsEachTurnsChanceInRowsOfTenPoints)
{
    std::ostringstream ascii;
    vypisGrafRozboru(ascii, rozborTriTahu(), sPopisRozboru{{"hrac", "pocitac"}}, false);
    // A chance of 1.0 fills all ten rows, 0.5 the five from the 50 % row down, and 0.0 none,
    // though its turn still has a dash on the axis.
    EXPECT_EQ(ascii.str(), "Sance na vyhru po kazdem tahu (hrac)\n"
                           " 100 % |#\n"
                           "       |#\n"
                           "       |#\n"
                           "       |#\n"
                           "       |#\n"
                           "  50 % |##\n"
                           "       |##\n"
                           "       |##\n"
                           "       |##\n"
                           "       |##\n"
                           "   0 % +---\n"
                           "\n"
                           "        tah 1 az 3\n"
                           "  ! nejvetsi ztraty   * nejstastnejsi hody\n");
    std::ostringstream utf8;
    vypisGrafRozboru(utf8, rozborTriTahu(), sPopisRozboru{{"hrac", "pocitac"}}, true);
    const std::vector<std::string> radkyUtf8 = radky(utf8.str());
    ASSERT_GE(radkyUtf8.size(), 12U);
    EXPECT_EQ(radkyUtf8[1], " 100 % \u2502\u2588");
    EXPECT_EQ(radkyUtf8[6], "  50 % \u2502\u2588\u2588");
    EXPECT_EQ(radkyUtf8[11], "   0 % \u2514\u2500\u2500\u2500");
}

// A game far longer than the chart is wide: every line stays within 80 columns.
TEST(VypisRozboruTest, TheReviewOfALongGameStaysWithin80Columns)
{
    SamoHraPartie samoHra(kratkaHra(), Hrac4::naivni, Hrac4::naivni, 3);
    sRozborHry nejdelsi;
    for (int i = 0; i < 40; ++i) {
        const sRozborHry rozbor = rozeber(kratkaHra(), samoHra.odehraj().partie);
        // Keeps the longest of the forty games; the empty review at the start loses to the first
        // one with a turn.
        if (rozbor.poTazich.size() > nejdelsi.poTazich.size()) {
            nejdelsi = rozbor;
        }
    }
    // Stretched to a game of many turns, as a long game to 10 000 is.
    while (nejdelsi.poTazich.size() < 150) {
        nejdelsi.poTazich.insert(nejdelsi.poTazich.end(), nejdelsi.poTazich.begin(), nejdelsi.poTazich.end());
    }
    for (bool utf8 : {false, true}) {
        std::ostringstream text;
        vypisRozbor(text, nejdelsi, sPopisRozboru{{"hrac", "pocitac"}}, utf8);
        // Works both ways: the plain form may hold no byte above 0x7F, and the UTF-8 form must
        // hold at least one.
        EXPECT_EQ(jeAscii(text.str()), !utf8);
        for (const std::string& radek : radky(text.str())) {
            // The width is measured in characters, since a drawing character takes three bytes and
            // a count of bytes would reject lines that fit.
            EXPECT_LE(znaku(radek), kSirkaRozboru) << radek;
        }
        // With more turns than columns one column stands for several turns, and the chart has to
        // say that it shows the last of them.
        EXPECT_NE(text.str().find("(sloupec = posledni z "), std::string::npos);
    }
}

TEST(VypisRozboruTest, TheBlunderLeadsTheListOfTheFirstSidesLosses)
{
    TARVINO_PRESKOC_BEZ_RESENI();
    std::ostringstream text;
    vypisRozbor(text, rozeber(celaHra(), hraSChybou()), sPopisRozboru{{"hrac", "pocitac"}}, false);
    const std::vector<std::string> r = radky(text.str());
    const auto zacatek = std::find(r.begin(), r.end(), "Nejvetsi ztraty - hrac:");
    ASSERT_NE(zacatek, r.end());
    // The heading and five lines after it are read through the iterator, so all six must exist.
    // This also covers r[0] and r[1] further down.
    ASSERT_GE(r.end() - zacatek, 6);
    EXPECT_EQ(zacatek[1], "  1. kolo 5, hod 1, skore 9600 : 9650, body kola 0");
    // The three 3s give 300 and the 5 gives 50. Banking both makes 9600 + 350 = 9950, short of
    // 10000, while setting aside only the first combination leaves three dice to throw.
    EXPECT_EQ(zacatek[2], "     hod: 2 3 3 3 4 5   kombinace:  1) 300  2) 50");
    // rfind with position 0 tests only the start of the line; the computed figures that follow are
    // left open.
    EXPECT_EQ(zacatek[3].rfind("     zvoleno:  zapsat 350 ", 0), 0U) << zacatek[3];
    EXPECT_EQ(zacatek[4].rfind("     nejlepsi: odlozit 1 a hodit 3 kostkami ", 0), 0U) << zacatek[4];
    EXPECT_EQ(zacatek[5].rfind("     ztrata ", 0), 0U) << zacatek[5];
    EXPECT_EQ(r[0], "Rozbor hry: hrac (zacinal) proti pocitac");
    EXPECT_EQ(r[1], "Vyhral pocitac, skore 9950 : 10650");
    EXPECT_EQ(r.back().rfind("Kontrola souctu: v poradku", 0), 0U) << r.back();
}

// Every line of --tsv has its fields; the sides' sums are the sums of their lines.
TEST(VypisRozboruTest, TheTsvLinesAddUpToTheirSums)
{
    SamoHraPartie samoHra(kratkaHra(), Hrac4::pocitac, Hrac4::optimum, 9);
    const sRozborHry rozbor = rozeber(kratkaHra(), samoHra.odehraj().partie);
    std::ostringstream tsv;
    vypisRozborTsv(tsv, rozbor);
    const std::vector<std::string> r = radky(tsv.str());
    // One line for each decision and each throw; the three others are the two sides' "souhrn"
    // lines and the closing "kontrola" line.
    ASSERT_EQ(r.size(), rozbor.rozhodnuti.size() + rozbor.hody.size() + 3);
    std::array<double, 2> stesti{};
    std::array<double, 2> ztraty{};
    std::array<int, 2> rozhodnuti{};
    // Stops before the last line, "kontrola", which has other fields and is checked after the
    // loop.
    for (std::size_t i = 0; i + 1 < r.size(); ++i) {
        std::istringstream radek(r[i]);
        std::string druh;
        std::size_t strana = 0;
        radek >> druh >> strana;
        // Sides are numbered from 1 in the text and from 0 in the arrays, so this has to hold
        // before strana - 1 is used as an index.
        ASSERT_TRUE(strana == 1 || strana == 2) << r[i];
        double hodnota = 0.0;
        if (druh == "rozhodnuti") {
            int kolo = 0;
            double bodu = -1.0;
            radek >> kolo >> hodnota >> bodu;
            EXPECT_GE(hodnota, 0.0);
            EXPECT_GE(bodu, 0.0);
            ztraty[strana - 1] += hodnota;
            ++rozhodnuti[strana - 1];
        } else if (druh == "hod") {
            int kolo = 0;
            radek >> kolo >> hodnota;
            stesti[strana - 1] += hodnota;
        } else {
            ASSERT_EQ(druh, "souhrn");
            double mojeStesti = 0.0;
            double mojeZtraty = 0.0;
            int mojeRozhodnuti = 0;
            radek >> mojeStesti >> mojeZtraty >> mojeRozhodnuti;
            // Compared with what has been added up so far, so a side's summary must come after all
            // its lines. The tolerance takes up the rounding of the printed numbers.
            EXPECT_NEAR(mojeStesti, stesti[strana - 1], 1e-4);
            EXPECT_NEAR(mojeZtraty, ztraty[strana - 1], 1e-4);
            EXPECT_EQ(mojeRozhodnuti, rozhodnuti[strana - 1]);
        }
        ASSERT_FALSE(radek.fail()) << r[i];
        // A throw has four fields and thus three tabs; decisions and summaries have five fields.
        EXPECT_EQ(std::count(r[i].begin(), r[i].end(), '\t'), druh == "hod" ? 3 : 4) << r[i];
    }
    EXPECT_EQ(r.back().rfind("kontrola\t", 0), 0U);
}

// The SVG read by a real XML parser: the chance's line has a point per turn and the start,
// every marked moment a circle with its title, and a name with markup characters stays text.
TEST(VypisRozboruTest, TheSvgIsWellFormedXmlWithThePointsOfEveryTurn)
{
    if (!std::filesystem::exists(TARVINO_PYTHON)) {
        GTEST_SKIP() << "no python3";
    }
    SamoHraPartie samoHra(kratkaHra(), Hrac4::pocitac, Hrac4::naivni, 21);
    const sRozborHry rozbor = rozeber(kratkaHra(), samoHra.odehraj().partie);
    TempDir slozka;
    const std::filesystem::path obrazek = slozka.cesta() / "hra.svg";
    sChybaSouboru chyba;
    ASSERT_TRUE(zapisSvgRozboru(obrazek, rozbor, sPopisRozboru{{"A<&\"B", "pocitac"}}, chyba));
    // Prints one line: whether the root is an svg element, the number of points, the number of
    // titled circles, and whether the name came back unchanged. Malformed XML or a circle without
    // a title raises an exception, which ends Python with a nonzero status.
    const std::string skript = "import sys, xml.etree.ElementTree as E\n"
                               "ns = '{http://www.w3.org/2000/svg}'\n"
                               "koren = E.parse(sys.argv[1]).getroot()\n"
                               "body = koren.find(ns + 'polyline').get('points').split()\n"
                               "znacky = [c.find(ns + 'title').text for c in koren.iter(ns + 'circle')]\n"
                               "texty = ''.join(t.text or '' for t in koren.iter(ns + 'text'))\n"
                               "print(koren.tag == ns + 'svg', len(body), len(znacky), 'A<&\"B' in texty)\n";
    const DetachedRun beh = runDetached(TARVINO_PYTHON, {"-c", skript, obrazek.string()});
    ASSERT_TRUE(beh.finished);
    EXPECT_EQ(WEXITSTATUS(beh.status), 0) << beh.output;
    // The expected circles: one for each luckiest throw and one for each of the largest losses
    // listed for either side.
    std::size_t znacek = vratNejstastnejsiHody(rozbor).size();
    for (const sSoucetStrany& strana : rozbor.strany) {
        znacek += strana.nejvetsi.size();
    }
    EXPECT_EQ(beh.output, "True " + std::to_string(rozbor.poTazich.size() + 1) + " " +
                              std::to_string(znacek) + " True\n");
}

// A journal's events read by the rules the game was played by: its straight scores their value,
// a bank below the entry of a side at 0 does not fit them, and after "Hra do plnych!" with an
// optional re-throw the bank is the decision of that throw.
TEST(PrevodUdalostiTest, TheEventsAreReadByTheGamesRules)
{
    PravidlaHry pravidla;
    pravidla.vstup = 600;
    pravidla.postupka = 1000;
    pravidla.plneVolitelne = true;
    const auto hod = [](std::vector<int> steny) {
        return sUdalostHry{DruhUdalosti::hod, false, std::move(steny), 0, 0};
    };
    // body is the turn's points and celkem the side's total after it; they are equal here because
    // each game starts from 0.
    const auto konec = [](int body, int celkem) {
        return sUdalostHry{DruhUdalosti::konecKola, false, {}, body, celkem};
    };
    sPartieDeniku partie;
    std::string chyba;
    // Three 4s and a 5 make 400 + 50 = 450, which agrees with the bank but is below the entry of
    // 600.
    EXPECT_FALSE(
        prevedUdalosti({hod({4, 4, 4, 5, 2, 3}), konec(450, 450)}, "pocitac", partie, chyba, pravidla));
    // The text is checked too, so that a refusal for another reason does not pass.
    EXPECT_NE(chyba.find("zapis pod minimem"), std::string::npos) << chyba;
    // The straight of 1000, "Hra do plnych!", banked: the bank is the straight's throw.
    ASSERT_TRUE(prevedUdalosti(
        {hod({1, 2, 3, 4, 5, 6}), {DruhUdalosti::doPlnych, false, {}, 1000, 0}, konec(1000, 1000)}, "pocitac",
        partie, chyba, pravidla))
        << chyba;
    ASSERT_EQ(partie.partie.tahy.size(), 1U);
    // The "Hra do plnych!" event must not count as a throw of its own.
    ASSERT_EQ(partie.partie.tahy[0].hody.size(), 1U);
    EXPECT_TRUE(partie.partie.tahy[0].hody[0].zapsat);
    EXPECT_EQ(partie.pravidla, pravidla);
    // By the game's own rules the same straight is 2000, and 1000 is not the turn's points.
    EXPECT_FALSE(prevedUdalosti({hod({1, 2, 3, 4, 5, 6}), konec(1000, 1000)}, "pocitac", partie, chyba));
}

} // namespace
