#include "PtyDriver.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

const std::string kVymazani = "\x1b[H\x1b[2J\x1b[3J";
const std::string kPauza = "Libovolna klavesa pokracuje, ? pravidla, q konec";

// Four human turns that bank five ones (3000) each, and between them three computer throws
// without a combination (2 2 3 3 4 6): the human wins after the fourth turn.
const std::string kKostky = "111112"
                            "223346"
                            "111112"
                            "223346"
                            "111112"
                            "223346"
                            "111112";

PtyDriver::Options okno(unsigned short sloupcu, unsigned short radku, const std::string& kostky)
{
    PtyDriver::Options volby;
    volby.columns = sloupcu;
    volby.rows = radku;
    volby.env = {"TARVINO_KOSTKY=" + kostky};
    return volby;
}

// A quick key is read with canonical input off; typing earlier would echo into the screen.
bool cekejNaKlavesy(PtyDriver& pty)
{
    return pty.waitForModes([](const termios& t) { return (t.c_lflag & ICANON) == 0; }, 5s);
}

// Waits for `text`, then for the game to take single keys, and types `klavesa`.
void stiskni(PtyDriver& pty, const std::string& text, const std::string& klavesa)
{
    ASSERT_TRUE(pty.waitFor(text)) << "no \"" << text << "\"; transcript ends with:\n"
                                   << viditelne(pty.transcript().substr(pty.transcript().size() > 1500
                                                                            ? pty.transcript().size() - 1500
                                                                            : 0));
    ASSERT_TRUE(cekejNaKlavesy(pty)) << text;
    pty.type(klavesa);
}

// The text of a screen as the terminal shows it: no escape sequences, "\r\n" as "\n".
std::string bezSekvenci(const std::string& bajty)
{
    std::string text;
    for (std::size_t i = 0; i < bajty.size(); ++i) {
        if (bajty[i] == '\x1b' && i + 1 < bajty.size() && bajty[i + 1] == ']') {
            const std::size_t konec = bajty.find("\x1b\\", i);
            i = konec == std::string::npos ? bajty.size() : konec + 1;
        } else if (bajty[i] == '\x1b' && i + 1 < bajty.size() && bajty[i + 1] == '[') {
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

// Columns of a row: one per character, UTF-8 continuation bytes take none.
std::size_t sloupcu(const std::string& rada)
{
    std::size_t pocet = 0;
    for (char znak : rada) {
        pocet += (static_cast<unsigned char>(znak) & 0xC0) != 0x80 ? 1 : 0;
    }
    return pocet;
}

// Every screen after a clear: at most 24 rows of at most 80 columns, starting at the top with who
// is on move (or the end of the game) and both totals.
void zkontrolujObrazovky(const std::string& prepis)
{
    std::size_t pocet = 0;
    for (std::size_t od = prepis.find(kVymazani); od != std::string::npos;) {
        od += kVymazani.size();
        const std::size_t dalsi = prepis.find(kVymazani, od);
        const std::string obrazovka = bezSekvenci(prepis.substr(od, dalsi - od));
        od = dalsi;
        if (obrazovka.empty()) {
            continue;
        }
        ++pocet;
        const std::vector<std::string> rady = radky(obrazovka + "\n");
        EXPECT_LE(rady.size(), 24u) << obrazovka;
        for (const std::string& rada : rady) {
            EXPECT_LE(sloupcu(rada), 80u) << rada;
        }
        // The welcome comes before a game is chosen (a new one, or one to resume): no totals yet.
        if (rady[0] == "Tarvino") {
            continue;
        }
        const bool nahore = rady[0].rfind("Hraje ", 0) == 0 || rady[0].rfind("Konec hry", 0) == 0;
        EXPECT_TRUE(nahore) << obrazovka;
        EXPECT_NE(rady[0].find("Skore PC: "), std::string::npos) << obrazovka;
    }
    EXPECT_GE(pocet, 20u);
}

TEST(KompaktHraTest, AWholeGameAt80x24WithQuickKeysToTheVictory)
{
    PtyDriver pty(TARVINO_BIN, {}, okno(80, 24, kKostky));
    ASSERT_TRUE(pty.started());
    stiskni(pty, "Libovolna klavesa zacne hru", "k");
    for (int tah = 0; tah < 4; ++tah) {
        if (tah == 0) {
            // Typed ahead at once: each key is the next one, none is echoed.
            stiskni(pty, "1 vybrat/zrusit, Enter potvrdit", "1\rb");
        } else {
            stiskni(pty, "1 vybrat/zrusit, Enter potvrdit", "1");
            stiskni(pty, "[x] 1) 1 1 1 1 1", "\r");
            stiskni(pty, "2 nebo b   ukoncit kolo a zapsat 3000 bodu", "b");
        }
        stiskni(pty, "Pripsane skore kola: 3000", "k");
        if (tah < 3) {
            stiskni(pty, "Nepadla zadna bodova kombinace.", "k");
            stiskni(pty, "Celkove skore pocitace: 0", "k");
        }
    }
    stiskni(pty, "***Gratulujeme k vasi vyhre!***", "k");
    ASSERT_TRUE(pty.waitFor("Konecne skore hrace: 12000"));
    stiskni(pty, "Libovolna klavesa ukonci program", "k");
    const std::optional<int> stav = pty.waitExit(10s);
    ASSERT_TRUE(stav.has_value());
    ASSERT_TRUE(WIFEXITED(*stav));
    EXPECT_EQ(WEXITSTATUS(*stav), 0);
    EXPECT_EQ(pty.transcript().find('\t'), std::string::npos) << "blanks, never tabs";
    zkontrolujObrazovky(pty.transcript());
}

// House rules at 80 x 24: the draw (a 2: the human starts), six ones and the question after
// "Hra do plnych!" answered with h (six dice again, no combination) and then three times with b,
// 4000 each, and the computer's last turn, which needs 12 050 and throws nothing.
TEST(KompaktHraTest, TheHouseRulesScreensAt80x24)
{
    const std::string nic = "223346";
    const std::string sestJednicek = "111111";
    std::string kostky = "2" + sestJednicek + nic + nic;
    for (int tah = 0; tah < 3; ++tah) {
        kostky += sestJednicek + nic;
    }
    PtyDriver pty(TARVINO_BIN,
                  {"--bez-historie", "--plne", "volitelne", "--posledni-kolo", "--zacina", "los"},
                  okno(80, 24, kostky));
    ASSERT_TRUE(pty.started());
    stiskni(pty, "Libovolna klavesa zacne hru", "k");
    stiskni(pty, "Los kostkou: padla 2 (1-3 hrac, 4-6 pocitac).", "k");
    for (int tah = 0; tah < 4; ++tah) {
        stiskni(pty, "-=Obsazeny vsechny kostky. Hra do plnych!=-", "k");
        stiskni(pty, "2 nebo b   ukoncit kolo a zapsat 4000 bodu", tah == 0 ? "h" : "b");
        if (tah == 0) {
            stiskni(pty, "Nepadla zadna bodova kombinace.", "k");
            stiskni(pty, "Pripsane skore kola: 0", "k");
        } else {
            stiskni(pty, "Pripsane skore kola: 4000", "k");
        }
        if (tah < 3) {
            stiskni(pty, "Nepadla zadna bodova kombinace.", "k");
            stiskni(pty, "Celkove skore pocitace: 0", "k");
        }
    }
    stiskni(pty, "Pocitac na vyhru potrebuje aspon 12050 bodu v tomto kole.", "k");
    stiskni(pty, "Nepadla zadna bodova kombinace.", "k");
    stiskni(pty, "Celkove skore pocitace: 0", "k");
    stiskni(pty, "***Gratulujeme k vasi vyhre!***", "k");
    stiskni(pty, "Libovolna klavesa ukonci program", "k");
    const std::optional<int> stav = pty.waitExit(10s);
    ASSERT_TRUE(stav.has_value());
    ASSERT_TRUE(WIFEXITED(*stav));
    EXPECT_EQ(WEXITSTATUS(*stav), 0);
    EXPECT_EQ(pty.transcript().find('\t'), std::string::npos) << "blanks, never tabs";
    EXPECT_EQ(pty.transcript().find("Volba:"), std::string::npos) << "no prompt of the design's screens";
    zkontrolujObrazovky(pty.transcript());
}

TEST(KompaktHraTest, AResizeRedrawsThePromptOnShowAndTooSmallAWindowWaits)
{
    PtyDriver pty(TARVINO_BIN, {"--bez-historie"}, okno(120, 45, "111112"));
    ASSERT_TRUE(pty.started());
    ASSERT_TRUE(pty.waitFor("App. Tarvino"));
    stiskni(pty, "Pokracujte stisknutim libovolne klavesy", "k");
    ASSERT_TRUE(pty.waitFor("Vyber: ")) << "the design's screens where they fit";
    pty.resize(80, 24);
    ASSERT_TRUE(pty.waitFor("1 vybrat/zrusit, Enter potvrdit")) << viditelne(pty.transcript());
    pty.resize(120, 45);
    ASSERT_TRUE(pty.waitFor("Pro ukonceni zadavani zadejte cislo \"0\".")) << viditelne(pty.transcript());
    ASSERT_TRUE(pty.waitFor("Vyber: "));
    pty.resize(70, 20);
    ASSERT_TRUE(pty.waitFor("Zvetste okno aspon na 80 x 24 (ted 70 x 20), Ctrl-C konci"));
    ASSERT_TRUE(cekejNaKlavesy(pty));
    pty.type("1");
    pty.resize(80, 24);
    ASSERT_TRUE(pty.waitFor("[ ] 1) 1 1 1 1 1")) << "a key in a small window does nothing";
    stiskni(pty, "1 vybrat/zrusit, Enter potvrdit", "q");
    stiskni(pty, "Opravdu skoncit hru? (a/n)", "a");
    ASSERT_TRUE(pty.waitFor("Hra byla ukoncena."));
    const std::optional<int> stav = pty.waitExit(10s);
    ASSERT_TRUE(stav.has_value());
    ASSERT_TRUE(WIFEXITED(*stav));
    EXPECT_EQ(WEXITSTATUS(*stav), 0);
    const termios rezimy = pty.modes();
    EXPECT_EQ(rezimy.c_lflag & (ICANON | ECHO), static_cast<tcflag_t>(ICANON | ECHO))
        << "the terminal as it was";
}

// TERM=dumb counts as no terminal, and a new pseudo-terminal tells no size: the design's screens
// and prompts at 80 x 24 too, as every script that feeds them expects.
TEST(KompaktHraTest, NoTerminalSizeOrTermDumbKeepTheDesignsScreens)
{
    struct Pripad {
        const char* nazev;
        unsigned short sloupcu;
        unsigned short radku;
        std::string term;
    };
    const Pripad pripady[] = {{"TERM=dumb", 80, 24, "TERM=dumb"}, {"0 x 0", 0, 0, "TERM=xterm-256color"}};
    for (const Pripad& p : pripady) {
        PtyDriver::Options volby = okno(p.sloupcu, p.radku, "111112");
        volby.env.push_back(p.term);
        PtyDriver pty(TARVINO_BIN, {"--bez-historie"}, volby);
        ASSERT_TRUE(pty.started()) << p.nazev;
        ASSERT_TRUE(pty.waitFor("Pokracujte stisknutim libovolne klavesy")) << p.nazev;
        ASSERT_TRUE(cekejNaKlavesy(pty)) << p.nazev;
        pty.type("k");
        ASSERT_TRUE(pty.waitFor("\t  Vyber: ")) << p.nazev << ": " << viditelne(pty.transcript());
        pty.closeInput();
        const std::optional<int> stav = pty.waitExit(10s);
        ASSERT_TRUE(stav.has_value()) << p.nazev;
        EXPECT_TRUE(WIFEXITED(*stav) && WEXITSTATUS(*stav) == 1) << p.nazev;
        EXPECT_EQ(pty.transcript().find("vybrat/zrusit"), std::string::npos) << p.nazev;
    }
}

// Replies from a pipe are lines for the design's prompts even when the screen is a small
// terminal: the game keeps the design's layout and reads them, as a script that feeds it expects.
TEST(KompaktHraTest, RepliesFromAPipeKeepTheDesignsPromptsOnASmallTerminal)
{
    PtyDriver pty(
        [] {
            int roura[2];
            if (pipe(roura) != 0) {
                return 90;
            }
            const std::string odpovedi = "1\n0\n";
            if (write(roura[1], odpovedi.data(), odpovedi.size()) != static_cast<ssize_t>(odpovedi.size())) {
                return 91;
            }
            close(roura[1]);
            dup2(roura[0], STDIN_FILENO);
            close(roura[0]);
            ptydriver_detail::execProgram(TARVINO_BIN, {"--bez-historie"});
        },
        okno(80, 24, "111112"));
    ASSERT_TRUE(pty.started());
    ASSERT_TRUE(pty.waitFor("Pokracujte stisknutim libovolne klavesy"));
    ASSERT_TRUE(cekejNaKlavesy(pty));
    pty.type("k");
    ASSERT_TRUE(pty.waitFor("\t  Vyber: ")) << viditelne(pty.transcript());
    EXPECT_EQ(pty.transcript().find("vybrat/zrusit"), std::string::npos) << viditelne(pty.transcript());
}

} // namespace
