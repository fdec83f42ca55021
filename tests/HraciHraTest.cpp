/*
 * Plays one scripted three-seat game through a pseudo-terminal, once per layout, and checks the
 * transcript it leaves behind. okno sets the window size and environment, hraj feeds pairs of
 * awaited text and keys to stiskni, then waits for a clean exit. Only after that do the tests read
 * the transcript, stripped by bezSekvenci. The dice string, the step lists and the end score
 * depend on each other, so a change to one needs the others changed too.
 */
#include "PtyDriver.h"
#include "TempDir.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <termios.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A game of three seats, two people and the computer, played on a terminal with scripted dice
// to the victory screen, in the design's layout and in the compact one of 80 x 24.

namespace {

using namespace std::chrono_literals;

// Cursor home, erase screen, erase scrollback. It is searched for in the raw transcript, since
// bezSekvenci would strip it and the borders between screens with it.
const std::string kVymazani = "\x1b[H\x1b[2J\x1b[3J";

// Ana, Petr and the computer throw nothing (2 2 3 3 4 6) in turn; then Ana's five ones bank 3000,
// the end score of the game.
const std::string kKostky = "223346"
                            "223346"
                            "223346"
                            "111112";

// Waits for `text`, then for the game to read single keys or a line, and types `klavesy`.
void stiskni(PtyDriver& pty, const std::string& text, const std::string& klavesy, bool jednotlive = true)
{
    // A fatal assertion here leaves only this function, so hraj has to check for the failure
    // itself. The message quotes at most the last 1500 bytes of the transcript.
    ASSERT_TRUE(pty.waitFor(text)) << "no \"" << text << "\"; transcript ends with:\n"
                                   << viditelne(pty.transcript().substr(pty.transcript().size() > 1500
                                                                            ? pty.transcript().size() - 1500
                                                                            : 0));
    if (jednotlive) {
        // The text can appear before the terminal has left line mode; a key typed then would wait
        // for Enter. ICANON cleared shows that single keys are being read.
        ASSERT_TRUE(pty.waitForModes([](const termios& t) { return (t.c_lflag & ICANON) == 0; }, 5s)) << text;
    }
    pty.type(klavesy);
}

// The text of a screen as the terminal shows it: no escape sequences, "\r\n" as "\n".
std::string bezSekvenci(const std::string& bajty)
{
    std::string text;
    for (std::size_t i = 0; i < bajty.size(); ++i) {
        // An OSC sequence ends at ESC backslash. konec + 1 is the backslash, which the loop's own
        // ++i then passes; without a terminator the rest of the text is dropped.
        if (bajty[i] == '\x1b' && i + 1 < bajty.size() && bajty[i + 1] == ']') {
            const std::size_t konec = bajty.find("\x1b\\", i);
            i = konec == std::string::npos ? bajty.size() : konec + 1;
        } else if (bajty[i] == '\x1b' && i + 1 < bajty.size() && bajty[i + 1] == '[') {
            // Both introducer bytes are stepped over first, because '[' itself lies between '@'
            // and '~' and would be taken for the final byte. For ESC [ 2 J the scan starts at '2'
            // and stops on 'J'.
            i += 2;
            while (i < bajty.size() && !(bajty[i] >= '@' && bajty[i] <= '~')) {
                ++i;
            }
        } else if (bajty[i] != '\r') {
            text += bajty[i];
        }
    }
    return text;
}

std::size_t sloupcu(const std::string& rada)
{
    std::size_t pocet = 0;
    for (char znak : rada) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a two-byte
        // letter adds one. The result equals columns as long as each code point is one column
        // wide.
        pocet += (static_cast<unsigned char>(znak) & 0xC0) != 0x80 ? 1 : 0;
    }
    return pocet;
}

void hraj(PtyDriver& pty, const std::vector<std::pair<std::string, std::string>>& kroky)
{
    ASSERT_TRUE(pty.started());
    for (const auto& [text, klavesy] : kroky) {
        // A prompt's line is read with canonical input on; everything else takes single keys.
        const bool radek = klavesy.size() > 1 && klavesy.back() == '\r';
        stiskni(pty, text, klavesy, !radek);
        // Stops at the first step that failed; later steps would each wait for text that cannot
        // come.
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }
    const std::optional<int> stav = pty.waitExit(10s);
    ASSERT_TRUE(stav.has_value());
    // The status is in the form wait returns, so WEXITSTATUS means something only once WIFEXITED
    // holds.
    ASSERT_TRUE(WIFEXITED(*stav));
    EXPECT_EQ(WEXITSTATUS(*stav), 0);
}

PtyDriver::Options okno(unsigned short sloupcu, unsigned short radku, const TempDir& tmp)
{
    PtyDriver::Options volby;
    volby.columns = sloupcu;
    volby.rows = radku;
    // State and data go under the test's own temporary directory, which keeps the user's files out
    // of the run.
    volby.env = {"TARVINO_KOSTKY=" + kKostky, "XDG_STATE_HOME=" + (tmp.cesta() / "stav").string(),
                 "XDG_DATA_HOME=" + (tmp.cesta() / "data").string()};
    return volby;
}

// The end score of 3000 is exactly what the last scripted throw banks, so the game ends on Ana's
// second turn.
const std::vector<std::string> kArgumenty = {"--hraci", "Ana,Petr,pocitac", "--cil", "3000", "--nova"};

TEST(HraciHraTest, ThreeSeatsPlayToTheVictoryInTheDesignsLayout)
{
    TempDir tmp;
    PtyDriver pty(TARVINO_BIN, kArgumenty, okno(120, 50, tmp));
    const std::string pauza = "Pokracujte stisknutim libovolne klavesy";
    // After Petr's turn come two steps without a handover, the computer's throw and the end of its
    // round. Selection and choice are typed as lines here, the other steps as single keys.
    hraj(pty, {{"Vitejte v pocitacove hre Tarvino", "x"},
               {"  Na tahu je Ana. Predejte mu klavesnici.", "x"},
               {"Nepadla zadna bodova kombinace.", "x"},
               {"-=Konec kola=-", "x"},
               {"  Na tahu je Petr. Predejte mu klavesnici.", "x"},
               {"Nepadla zadna bodova kombinace.", "x"},
               {"-=Konec kola=-", "x"},
               {"Nepadla zadna bodova kombinace.", "x"},
               {"-=Konec kola=-", "x"},
               {"  Na tahu je Ana. Predejte mu klavesnici.", "x"},
               {"Vyber: ", "0\r"},
               {"Volba: ", "2\r"},
               {"Pripsane skore kola: 3000", "x"},
               {"***Gratulujeme! Vitez: Ana***", "x"},
               {"App. Tarvino", "x"}});
    const std::string text = bezSekvenci(pty.transcript());
    // Cells are 36 wide. "> Skore Ana: 0" takes 14 and "  Skore Petr: 0" takes 15, leaving 21
    // spaces. The computer's 18 leave 18 more, plus an empty cell of 36 that fills the second row.
    EXPECT_NE(text.find("\t|\t> Skore Ana: 0" + std::string(36 - 14, ' ') + "  Skore Petr: 0" +
                        std::string(21, ' ') + "|\n\t|\t  Skore pocitac: 0" + std::string(36 - 18 + 36, ' ') +
                        "|\n"),
              std::string::npos);
    EXPECT_NE(text.find("\n\n    \t\t\t\tKonecne skore Ana: 3000 (vitez)\n    \t\t\t\tKonecne skore Petr: 0\n"
                        "    \t\t\t\tKonecne skore pocitac: 0\n"),
              std::string::npos);
    // Ana, Petr and Ana again make three; a handover before the computer's turn would make four.
    EXPECT_EQ(pocetVyskytu(text, "Na tahu je"), 3u) << "before each person's turn, never the computer's";
}

TEST(HraciHraTest, ThreeSeatsPlayToTheVictoryAt80x24)
{
    TempDir tmp;
    PtyDriver pty(TARVINO_BIN, kArgumenty, okno(80, 24, tmp));
    // Dice are picked with keys here: "1" marks the group, the next step waits for its "[x]", and
    // only then does Enter confirm it.
    hraj(pty, {{"Libovolna klavesa zacne hru", "k"},
               {"Na tahu je Ana. Predejte mu klavesnici.", "k"},
               {"Nepadla zadna bodova kombinace.", "k"},
               {"-=Konec kola=-", "k"},
               {"Na tahu je Petr. Predejte mu klavesnici.", "k"},
               {"Nepadla zadna bodova kombinace.", "k"},
               {"-=Konec kola=-", "k"},
               {"Nepadla zadna bodova kombinace.", "k"},
               {"-=Konec kola=-", "k"},
               {"Na tahu je Ana. Predejte mu klavesnici.", "k"},
               {"1 vybrat/zrusit, Enter potvrdit", "1"},
               {"[x] 1) 1 1 1 1 1", "\r"},
               {"ukoncit kolo a zapsat 3000 bodu", "b"},
               {"Pripsane skore kola: 3000", "k"},
               {"***Gratulujeme! Vitez: Ana***", "k"},
               {"Libovolna klavesa ukonci program", "k"}});
    const std::string prepis = pty.transcript();
    std::size_t obrazovek = 0;
    // Each pass takes the text between one clearing and the next; anything before the first is not
    // examined. For the last screen dalsi is npos, so substr runs to the end and the loop stops.
    for (std::size_t od = prepis.find(kVymazani); od != std::string::npos;) {
        od += kVymazani.size();
        const std::size_t dalsi = prepis.find(kVymazani, od);
        const std::string obrazovka = bezSekvenci(prepis.substr(od, dalsi - od));
        od = dalsi;
        const std::vector<std::string> rady = radky(obrazovka + "\n");
        // Empty pieces and screens headed "Tarvino" have no score row to check, so they are
        // skipped and not counted.
        if (obrazovka.empty() || rady[0] == "Tarvino") {
            continue;
        }
        ++obrazovek;
        EXPECT_LE(rady.size(), 24u) << obrazovka;
        for (const std::string& rada : rady) {
            EXPECT_LE(sloupcu(rada), 80u) << rada;
        }
        // Every seat's total on the first row, the one on move in brackets.
        for (const char* jmeno : {"Ana ", "Petr ", "pocitac "}) {
            EXPECT_NE(rady[0].find(jmeno), std::string::npos) << obrazovka;
        }
        EXPECT_NE(rady[0].find('['), std::string::npos) << obrazovka;
    }
    // Keeps the loop from passing with nothing examined, for instance if the clearing sequence
    // changed and no screen was found.
    EXPECT_GE(obrazovek, 12u);
    const std::string text = bezSekvenci(prepis);
    // The bracket check in the loop accepts any seat; this one shows that the mark moves to Petr
    // on his turn.
    EXPECT_NE(text.find("[Petr 0]"), std::string::npos);
    EXPECT_NE(text.find("Konecne skore Ana: 3000 (vitez)\nKonecne skore Petr: 0\nKonecne skore pocitac: 0\n"),
              std::string::npos);
}

} // namespace
