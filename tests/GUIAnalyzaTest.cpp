/*
 * Calls gui.zobrazAnalyzu with hand-built throws and combinations and compares the printed
 * analysis with expected text, tabs included. CoutCapture collects the output, in which clearing,
 * colours and pauses appear as bracketed marks such as [cls]. Two tests compare a complete screen;
 * the others cut out the table body with tabulka or search for two neighbouring lines, so a case
 * covers just the rows it is about. The gui object comes from the ScreenTest base.
 */
#include "hra/GUI.h"
#include "pravidla/StrukturyIncl.h"

#include "ScreenTest.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// The screen prints this rule under the header and again below the last row, which is how tabulka
// finds both ends of the table body.
const std::string kCaraTabulky = "\t" + repeat('-', 95) + "\n";

const std::string kHlavicka = "\t   Kombinace\t\tbody\t\tztrata\t\tptsKomb\t\tptsUspech\tvolba\n";
const std::string kLegenda =
    "\tLegenda:\n"
    "\tKombinace\thodnoty kostek tvoricich kombinaci\n"
    "\tbody\t\tbodove ohodnoceni kombinace\n"
    "\tztrata\t\tvyjadruje pocet bodu, ktere pri vyberu kombinace zahazujem\n"
    "\tptsKomb\t\turcuje, s jakou pravdepodobnosti nam dana kombinace padla\n"
    "\tptsUspech\turcuje, jakou mame sanci, ze po vyberu kombinace bude dalsi hod uspesny\n"
    "\tvolba\t\tpokud pocitac kombinaci vybral, zobrazi se indikator \"<==\"\n";

// The part of the screen between the table's two rule lines.
std::string tabulka(const std::string& text)
{
    // Header and rule are searched for as one string, so a header without its rule directly below
    // counts as no table. A failure comes back as a text in angle brackets, which no expected
    // table equals, so the caller's EXPECT_EQ fails and shows the reason.
    const std::size_t zacatek = text.find(kHlavicka + kCaraTabulky);
    if (zacatek == std::string::npos) {
        return "<no table header>";
    }
    const std::size_t telo = zacatek + kHlavicka.size() + kCaraTabulky.size();
    // The search starts behind the header's rule; from zacatek it would find that rule again
    // instead of the closing one.
    const std::size_t konec = text.find(kCaraTabulky, telo);
    return konec == std::string::npos ? "<no closing rule>" : text.substr(telo, konec - telo);
}

class GUIAnalyzaTest : public ScreenTest {};

TEST_F(GUIAnalyzaTest, TwoCombinationsOnAThrowOfFive)
{
    Hod pole = hodZHodnot({0, 1, 2, 3, 4, 5});
    CoutCapture vystup;
    // Both combinations sum to 150, so ztrata is 150 - 100 = 50 and 150 - 50 = 100. The 0 in the
    // throw is a die set aside and prints as a dash. With five dice, 0.401878 is 5 * 1/6 *
    // (5/6)^4, a wanted face exactly once; the V) row multiplies it by the same chance for the
    // remaining four dice, 0.385802, giving 0.155045.
    gui.zobrazAnalyzu({komb(100, {{1, 1}}), komb(50, {{5, 5}})}, pole.data(), {5}, 0, 50);
    const std::string ocekavano =
        "[cls]" + kRamecekAnalyzy + kPrazdnyAnalyzy + "\t\t|\t\t\t\tHod: - 1 2 3 4 5 \t\t\t\t|\n" +
        "\t\t|\t\t\t   Odlozene: 5 \t\t\t\t\t\t|\n" + "\t\t|\t\t\t       Body: 50\t\t\t\t\t\t|\n" +
        kPrazdnyAnalyzy + kRamecekAnalyzy + "\t\t|\t\t\t\tAnalyza Kombinaci\t\t\t\t|\n" + kRamecekAnalyzy +
        "\n" + kHlavicka + kCaraTabulky +
        "\t   1) 1 \t\t100\t\t50\t\t0.401878\t0.842593\t<==\n"
        "\t   2) 5 \t\t50\t\t100\t\t0.401878\t0.842593\n"
        "\n"
        "\t   Vyber vsech kombinaci\n"
        "\t   V) 1 5 \t\t150\t\t - \t\t0.155045\t0.722222\n" +
        kCaraTabulky + "\n" + kLegenda + "\n" + "\t[pause][cls][color f2]";
    EXPECT_EQ(vystup.text(), ocekavano);
}

TEST_F(GUIAnalyzaTest, SingleCombinationWithSetAsideDice)
{
    Hod pole = hodZHodnot({0, 0, 0, 1, 2, 3});
    CoutCapture vystup;
    // A single combination loses nothing, and an empty line stands where the V) row for taking
    // everything would be. Three dice were thrown, so 0.347222 is 3 * 1/6 * (5/6)^2.
    gui.zobrazAnalyzu({komb(100, {{1, 3}})}, pole.data(), {1, 5, 5}, 0, 200);
    const std::string ocekavano =
        "[cls]" + kRamecekAnalyzy + kPrazdnyAnalyzy + "\t\t|\t\t\t\tHod: - - - 1 2 3 \t\t\t\t|\n" +
        "\t\t|\t\t\t   Odlozene: 1 5 5 \t\t\t\t\t|\n" + "\t\t|\t\t\t       Body: 200\t\t\t\t\t|\n" +
        kPrazdnyAnalyzy + kRamecekAnalyzy + "\t\t|\t\t\t\tAnalyza Kombinaci\t\t\t\t|\n" + kRamecekAnalyzy +
        "\n" + kHlavicka + kCaraTabulky + "\t   1) 1 \t\t100\t\t0\t\t0.347222\t0.555556\t<==\n" + "\n" +
        kCaraTabulky + "\n" + kLegenda + "\n" + "\t[pause][cls][color f2]";
    EXPECT_EQ(vystup.text(), ocekavano);
}

TEST_F(GUIAnalyzaTest, MarkFollowsTheChosenIndexOnly)
{
    struct Pripad {
        int index;
        const char* radky;
    };
    // Index 1000 lies past the end of the list: no row gets the mark and the rows print as usual.
    const Pripad pripady[] = {
        {0, "\t   1) 2 2 2 \t\t200\t\t150\t\t0.0321502\t0.555556\t<==\n"
            "\t   2) 1 \t\t100\t\t250\t\t0.401878\t0.842593\n"
            "\t   3) 5 \t\t50\t\t300\t\t0.401878\t0.842593\n"},
        {1, "\t   1) 2 2 2 \t\t200\t\t150\t\t0.0321502\t0.555556\n"
            "\t   2) 1 \t\t100\t\t250\t\t0.401878\t0.842593\t<==\n"
            "\t   3) 5 \t\t50\t\t300\t\t0.401878\t0.842593\n"},
        {1000, "\t   1) 2 2 2 \t\t200\t\t150\t\t0.0321502\t0.555556\n"
               "\t   2) 1 \t\t100\t\t250\t\t0.401878\t0.842593\n"
               "\t   3) 5 \t\t50\t\t300\t\t0.401878\t0.842593\n"},
    };
    // Five dice used, every die thrown: no extra tab before the sum and no share after it.
    const std::string vRadek =
        "\n\t   Vyber vsech kombinaci\n\t   V) 2 2 2 1 5 \t350\t\t - \t\t0.00148844\t-\n";
    Hod pole = hodZHodnot({0, 1, 2, 2, 2, 5});
    for (const Pripad& p : pripady) {
        CoutCapture vystup;
        gui.zobrazAnalyzu({komb(200, {{2, 1}, {2, 2}, {2, 3}}), komb(100, {{1, 0}}), komb(50, {{5, 4}})},
                          pole.data(), {1}, p.index, 400);
        EXPECT_EQ(tabulka(vystup.text()), p.radky + vRadek) << "index " << p.index;
    }
}

TEST_F(GUIAnalyzaTest, SetAsideAndScoreLinesKeepTheirColumn)
{
    struct Pripad {
        std::vector<int> odlozene;
        int docasne;
        const char* odlozeneRadek;
        const char* bodyRadek;
    };
    // With tab stops of eight the right border sits at column 96. Text ending at column 55 needs
    // six tabs and text ending at 56 needs five, so 99 and 100 points, or one and two dice set
    // aside, differ by one tab.
    const Pripad pripady[] = {
        {{}, 99, "\t\t|\t\t\t   Odlozene: \t\t\t\t\t\t|\n", "\t\t|\t\t\t       Body: 99\t\t\t\t\t\t|\n"},
        {{5}, 100, "\t\t|\t\t\t   Odlozene: 5 \t\t\t\t\t\t|\n", "\t\t|\t\t\t       Body: 100\t\t\t\t\t|\n"},
        {{1, 5}, 0, "\t\t|\t\t\t   Odlozene: 1 5 \t\t\t\t\t|\n", "\t\t|\t\t\t       Body: 0\t\t\t\t\t\t|\n"},
        {{2, 2, 2, 1},
         1250,
         "\t\t|\t\t\t   Odlozene: 2 2 2 1 \t\t\t\t\t|\n",
         "\t\t|\t\t\t       Body: 1250\t\t\t\t\t|\n"},
    };
    for (const Pripad& p : pripady) {
        std::array<int, 6> hodnoty{};
        // Dice set aside are zeros at the front and the rest are ones, so the throw agrees with
        // the length of odlozene.
        for (std::size_t i = p.odlozene.size(); i < 6; ++i) {
            hodnoty[i] = 1;
        }
        Hod pole = hodZHodnot(hodnoty);
        CoutCapture vystup;
        gui.zobrazAnalyzu({komb(100, {{1, 5}})}, pole.data(), p.odlozene, 0, p.docasne);
        const std::string text = vystup.text();
        EXPECT_NE(text.find(std::string(p.odlozeneRadek) + p.bodyRadek), std::string::npos)
            << p.odlozene.size() << " set aside, " << p.docasne << " points";
    }
}

TEST_F(GUIAnalyzaTest, NoFreeDieLeftShowsADash)
{
    Hod dvePosledni = hodZHodnot({0, 0, 0, 0, 1, 5});
    {
        CoutCapture vystup;
        // Taking one of the two dice leaves one, which scores with a 1 or a 5: 2/6 = 0.333333.
        // Taking both leaves none, so the V) row has a dash for the next throw.
        gui.zobrazAnalyzu({komb(100, {{1, 4}}), komb(50, {{5, 5}})}, dvePosledni.data(), {1, 1, 5, 5}, 1000,
                          300);
        EXPECT_EQ(tabulka(vystup.text()), "\t   1) 1 \t\t100\t\t50\t\t0.277778\t0.333333\n"
                                          "\t   2) 5 \t\t50\t\t100\t\t0.277778\t0.333333\n"
                                          "\n"
                                          "\t   Vyber vsech kombinaci\n"
                                          "\t   V) 1 5 \t\t150\t\t - \t\t0.0462963\t-\n");
    }
    Hod posledni = hodZHodnot({0, 0, 0, 0, 0, 1});
    CoutCapture vystup;
    // The sole combination uses up the last die, so the dash now stands in its own row; index 0
    // still puts the mark behind it.
    gui.zobrazAnalyzu({komb(100, {{1, 5}})}, posledni.data(), {1, 1, 5, 5, 5}, 0, 300);
    EXPECT_EQ(tabulka(vystup.text()), "\t   1) 1 \t\t100\t\t0\t\t0.166667\t-\t<==\n\n");
}

} // namespace
