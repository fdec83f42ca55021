/*
 * Pins down, character for character, what the title screens of the GUI print, then checks when
 * the narrow-window warning appears. Each screen test starts a CoutCapture, calls one GUI method
 * and compares the whole captured text, in which terminal actions show up as markers such as [cls]
 * or [pause]. The banner lines are then cut out of the same text and measured, so a field typed
 * with the wrong number of spaces is caught separately. The width test drives a static GUI check
 * through the recorded terminal, and its order matters because the warning is given once per
 * process.
 */
#include "hra/GUI.h"
#include "pravidla/Player.h"

#include "ScreenTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One banner line: its line break first, then the field between two 0xB4 bytes.
std::string banner(const std::string& pole)
{
    return "\n    \t\xB4" + pole + "\xB4";
}

const std::string kZaver = "\n \n \n[pause]";

// The banner lines of a transcript: every piece that starts at a line break and holds 0xB4.
std::vector<std::string> radkyBanneru(const std::string& text)
{
    std::vector<std::string> radky;
    // Text before the first line break, such as "[color 70]", belongs to no piece and is skipped.
    std::size_t zacatek = text.find('\n');
    while (zacatek != std::string::npos) {
        const std::size_t dalsi = text.find('\n', zacatek + 1);
        const std::string kus =
            text.substr(zacatek, dalsi == std::string::npos ? std::string::npos : dalsi - zacatek);
        // Drops the score lines and the pieces of kZaver, which hold no 0xB4.
        if (kus.find('\xB4') != std::string::npos) {
            radky.push_back(kus);
        }
        zacatek = dalsi;
    }
    return radky;
}

class GUITitleTest : public ScreenTest {};

TEST_F(GUITitleTest, WelcomeScreen)
{
    CoutCapture vystup;
    gui.uvitani();
    const std::string ocekavano =
        "[color 70]" + banner(repeat('=', 70)) + banner(repeat(' ', 27) + "App. Tarvino" + repeat(' ', 31)) +
        banner(repeat('-', 70)) +
        "\n    \t\xB4                   Vitejte v pocitacove hre Tarvino                   \xB4" +
        banner(repeat(' ', 70)) +
        "\n    \t\xB4 Hra vznikla v ramci bakalarske prace zamerene na umelou inteligenci. \xB4"
        "\n    \t\xB4 Ucelem hry je dosahnout bodove hranice 10 000 bodu drive nez pocita- \xB4"
        "\n    \t\xB4                          covy protivnik                              \xB4"
        "\n    \t\xB4                            Hodne stesti!                             \xB4" +
        banner(repeat('=', 70)) + kZaver + "[cls]";
    EXPECT_EQ(vystup.text(), ocekavano);
    const std::vector<std::string> radky = radkyBanneru(vystup.text());
    EXPECT_EQ(radky.size(), 10U);
    for (const std::string& radek : radky) {
        // The leading line break is part of the piece: 1 break + 4 spaces + 1 tab + 2 border bytes
        // + 70 of field = 78.
        EXPECT_EQ(radek.size(), 78U) << radek;
    }
}

TEST_F(GUITitleTest, VictoryScreenForEitherSide)
{
    struct Pripad {
        bool hrac;
        int skoreHrace;
        int skorePocitace;
        const char* zprava;
        const char* skore;
    };
    // The flag alone selects the message. The scores run from one digit to six, and the tabs in
    // front of them stay the same.
    const Pripad pripady[] = {
        {true, 10050, 7300,
         "\n    \t\xB4                   ***Gratulujeme k vasi vyhre!***                    \xB4",
         "    \t\t\t\tKonecne skore hrace: 10050\n    \t\t\t     Konecne skore pocitace: 7300\n"},
        {false, 9650, 10200,
         "\n    \t\xB4                            Vyhral pocitac                            \xB4",
         "    \t\t\t\tKonecne skore hrace: 9650\n    \t\t\t     Konecne skore pocitace: 10200\n"},
        {false, 0, 100000,
         "\n    \t\xB4                            Vyhral pocitac                            \xB4",
         "    \t\t\t\tKonecne skore hrace: 0\n    \t\t\t     Konecne skore pocitace: 100000\n"},
    };
    for (const Pripad& p : pripady) {
        DvaHraci hraci(p.skoreHrace, p.skorePocitace);
        // A new capture for each case keeps the previous screen out of the comparison.
        CoutCapture vystup;
        gui.vyhra(p.hrac, &hraci.hrac, &hraci.pocitac);
        EXPECT_EQ(vystup.text(), "[color 8b]" + banner(repeat('*', 70)) + p.zprava + banner(repeat('*', 70)) +
                                     "\n\n" + p.skore + kZaver + "[cls]")
            << p.skoreHrace << " / " << p.skorePocitace;
        for (const std::string& radek : radkyBanneru(vystup.text())) {
            EXPECT_EQ(radek.size(), 78U) << radek;
        }
    }
}

TEST_F(GUITitleTest, CreditsClearFirstAndLeaveColour)
{
    CoutCapture vystup;
    gui.credits();
    // Unlike the other two screens, this one clears before drawing and ends at the pause without
    // clearing again. Its field is 69 wide (27 + 12 + 30), hence 77 per line below.
    EXPECT_EQ(vystup.text(), "[cls]" + banner(repeat('=', 69)) +
                                 banner(repeat(' ', 27) + "App. Tarvino" + repeat(' ', 30)) +
                                 banner(repeat('-', 69)) + banner(repeat('=', 69)) + kZaver);
    const std::vector<std::string> radky = radkyBanneru(vystup.text());
    EXPECT_EQ(radky.size(), 4U);
    for (const std::string& radek : radky) {
        EXPECT_EQ(radek.size(), 77U) << radek;
    }
    EXPECT_TRUE(terminal.terminal.posledniBarva.empty());
}

const char* const kUpozorneniSirky =
    "Okno terminalu je uzsi nez 104 sloupcu, nektere obrazovky se nemusi vejit.\n";

// The warning is shown once per process, so each width that warns gets a fresh child process.
TEST(GUIWidthTest, NarrowTerminalIsSaidOnce)
{
    // 103 is the last width that warns. This loop has to precede the warning at the end of the
    // test: a forked child inherits this process's state, so it would start with the warning
    // already used up.
    for (int sirka : {1, 80, 103}) {
        EXPECT_EXIT(
            {
                RecordingTerminalScope terminal;
                terminal.terminal.sirka = sirka;
                std::string prvni;
                std::string druhe;
                {
                    CoutCapture vystup;
                    GUI::zkontrolujSirkuOkna();
                    prvni = vystup.text();
                }
                {
                    CoutCapture vystup;
                    GUI::zkontrolujSirkuOkna();
                    druhe = vystup.text();
                }
                std::exit(prvni == kUpozorneniSirky && druhe.empty() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << "width " << sirka;
    }

    RecordingTerminalScope terminal;
    // 104 is the first width wide enough, and 0 stays silent although it is below the limit.
    for (int sirka : {0, 104, 200}) {
        terminal.terminal.sirka = sirka;
        CoutCapture vystup;
        GUI::zkontrolujSirkuOkna();
        EXPECT_EQ(vystup.text(), "") << "width " << sirka;
    }
    // The compact layout fits a narrow window: nothing to say when it will be drawn there.
    struct Pripad {
        Rozlozeni rozlozeni;
        sVelikostOkna okno;
    };
    // Compact is silent even with 0 rows, while automatic is silent here with both dimensions
    // given.
    for (const Pripad& p :
         {Pripad{Rozlozeni::kompaktni, {80, 24}}, Pripad{Rozlozeni::kompaktni, {80, 0}},
          Pripad{Rozlozeni::automaticke, {80, 24}}, Pripad{Rozlozeni::automaticke, {103, 30}}}) {
        // The recorded terminal keeps the width and the window size in separate fields, so both
        // are set to describe one window.
        terminal.terminal.sirka = p.okno.sloupcu;
        terminal.terminal.velikost = p.okno;
        CoutCapture vystup;
        GUI::zkontrolujSirkuOkna(p.rozlozeni);
        EXPECT_EQ(vystup.text(), "") << p.okno.sloupcu << " x " << p.okno.radku;
    }
    // A window without its rows keeps the design's screens, narrow as it is.
    terminal.terminal.sirka = 103;
    terminal.terminal.velikost = sVelikostOkna{};
    CoutCapture vystup;
    GUI::zkontrolujSirkuOkna(Rozlozeni::automaticke);
    // The only call in this process expected to warn; had an earlier one done so, nothing would be
    // printed here.
    EXPECT_EQ(vystup.text(), kUpozorneniSirky);
}

} // namespace
