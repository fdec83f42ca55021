/*
 * Checks the POSIX terminal back-end at three depths: exact bytes written to a string stream with
 * forced capabilities, the choice of capabilities from a simulated environment, and the real
 * object in child processes on a pipe or a pseudo-terminal. The tests that pause on a
 * pseudo-terminal wait for the prompt and then for the changed terminal modes before they type or
 * send a signal, because the prompt alone does not prove that the pause is ready. The last test
 * covers the recording double, which turns commands into markers in the output.
 */
#include "PtyDriver.h"
#include "TempDir.h"
#include "TestSupport.h"
#include "terminal/TerminalPosix.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Rezim = TerminalPosix::RezimBarev;

// Erasing does not move the cursor, so the sequence sends it home first; the last part erases the
// scrollback.
const std::string kCls = "\x1b[H\x1b[2J\x1b[3J";
// Holds no line end; the tests expect one after it once the pause is over, but none when a signal
// ends the pause.
const std::string kPauza = "Pokracujte stisknutim libovolne klavesy . . . ";
// OSC 110 and 111 put the default text and background colours back, and the final SGR 0 resets the
// attributes.
const std::string kOscObnova = "\x1b]110\x1b\\\x1b]111\x1b\\\x1b[0m";
// The background comes first, from the first digit of the code, then the text colour from the
// second.
const std::string kOscF2 = "\x1b]11;#F2F2F2\x1b\\\x1b]10;#13A10E\x1b\\";
const std::string kRamecek = "\xE2\x94\xA4";

// Sets the capabilities directly, so that a string stream can pass for any kind of terminal
// without detection.
TerminalPosix::Schopnosti schopnosti(bool terminal, bool utf8, Rezim barvy)
{
    TerminalPosix::Schopnosti s;
    s.terminal = terminal;
    s.utf8 = utf8;
    s.barvy = barvy;
    return s;
}

// Gives failure messages, and the comparisons in the capability test, a readable mode instead of a
// bare enum value.
std::string nazev(Rezim rezim)
{
    switch (rezim) {
    case Rezim::zadny:
        return "none";
    case Rezim::osc:
        return "osc";
    case Rezim::sgr:
        return "sgr";
    case Rezim::paleta:
        return "palette";
    }
    return "?";
}

// ---------------------------------------------------------------------------------------
// Exact bytes, written into a string stream with forced capabilities.

TEST(TerminalPosixBytesTest, ClearHomesErasesScreenThenScrollback)
{
    // No colour has been set here, so the bytes are the same in every mode; the SGR mode adds to
    // them only after a colour change.
    for (Rezim rezim : {Rezim::zadny, Rezim::osc, Rezim::paleta, Rezim::sgr}) {
        std::ostringstream out;
        // The stream is declared before the back-end and so outlives it, which matters because the
        // destructor may still write a reset.
        TerminalPosix terminal(out, schopnosti(true, true, rezim));
        terminal.vymazObrazovku();
        EXPECT_EQ(viditelne(out.str()), viditelne(kCls)) << nazev(rezim);
    }
}

TEST(TerminalPosixBytesTest, ColourCodes)
{
    struct Pripad {
        Rezim rezim;
        std::string kod;
        std::string ocekavano;
    };
    // The first digit is the background, the second the text, in either letter case. For SGR the
    // red and blue bits of a digit trade places: "16" becomes 40 + 4 and 30 + 3. Digits from 8 up
    // use the bright ranges, so "8b" becomes 100 and 96. In palette mode entry 0 takes the
    // background and entry 7 the text colour, and those sequences have a fixed length and no
    // terminator.
    const std::vector<Pripad> pripady = {
        {Rezim::osc, "f2", kOscF2},
        {Rezim::osc, "F2", kOscF2},
        {Rezim::osc, "8b", "\x1b]11;#767676\x1b\\\x1b]10;#61D6D6\x1b\\"},
        {Rezim::osc, "fC", "\x1b]11;#F2F2F2\x1b\\\x1b]10;#E74856\x1b\\"},
        {Rezim::osc, "fc", "\x1b]11;#F2F2F2\x1b\\\x1b]10;#E74856\x1b\\"},
        {Rezim::osc, "70", "\x1b]11;#CCCCCC\x1b\\\x1b]10;#0C0C0C\x1b\\"},
        {Rezim::osc, "f9", "\x1b]11;#F2F2F2\x1b\\\x1b]10;#3B78FF\x1b\\"},
        {Rezim::osc, "14", "\x1b]11;#0037DA\x1b\\\x1b]10;#C50F1F\x1b\\"},
        {Rezim::paleta, "f2", "\x1b]P0f2f2f2\x1b]P713a10e"},
        {Rezim::paleta, "8B", "\x1b]P0767676\x1b]P761d6d6"},
        {Rezim::sgr, "f2", "\x1b[107;32m"},
        {Rezim::sgr, "F2", "\x1b[107;32m"},
        {Rezim::sgr, "8b", "\x1b[100;96m"},
        {Rezim::sgr, "70", "\x1b[47;30m"},
        {Rezim::sgr, "fc", "\x1b[107;91m"},
        {Rezim::sgr, "fC", "\x1b[107;91m"},
        {Rezim::sgr, "f9", "\x1b[107;94m"},
        {Rezim::sgr, "f3", "\x1b[107;36m"},
        {Rezim::sgr, "16", "\x1b[44;33m"},
        {Rezim::sgr, "e1", "\x1b[103;34m"},
        // Codes that change nothing are held to that in every mode by TerminalContractTest.
        // No colour mode: nothing.
        {Rezim::zadny, "f2", ""},
    };
    for (const Pripad& p : pripady) {
        std::ostringstream out;
        TerminalPosix terminal(out, schopnosti(true, true, p.rezim));
        terminal.zmenBarvu(p.kod);
        // Read while the back-end is still alive; its destructor would append the reset of the
        // mode.
        EXPECT_EQ(viditelne(out.str()), viditelne(p.ocekavano)) << nazev(p.rezim) << " \"" << p.kod << "\"";
    }
}

TEST(TerminalPosixBytesTest, SgrColoursAreResentAfterEveryClearAndAColourNeverClears)
{
    std::ostringstream out;
    TerminalPosix terminal(out, schopnosti(true, true, Rezim::sgr));
    terminal.zmenBarvu("f2");
    out << "text";
    // The second colour must add nothing but its own sequence, so that the text already printed
    // stays on the screen.
    terminal.zmenBarvu("f3");
    terminal.vymazObrazovku();
    terminal.vymazObrazovku();
    // Both clears are followed by the colours of "f3", although the second had no colour change
    // before it: the back-end has to remember the last code, not the first.
    EXPECT_EQ(viditelne(out.str()),
              viditelne("\x1b[107;32mtext\x1b[107;36m" + kCls + "\x1b[107;36m" + kCls + "\x1b[107;36m"));
}

TEST(TerminalPosixBytesTest, ColourChangesInOscModeLeaveTheScreenAlone)
{
    std::ostringstream out;
    TerminalPosix terminal(out, schopnosti(true, true, Rezim::osc));
    terminal.zmenBarvu("f2");
    out << "seznam";
    terminal.zmenBarvu("f3");
    terminal.vymazObrazovku();
    // OSC changes the terminal's default colours, which a clear does not touch, so the output ends
    // with the clear and no colour is sent again.
    EXPECT_EQ(viditelne(out.str()),
              viditelne(kOscF2 + "seznam" + "\x1b]11;#F2F2F2\x1b\\\x1b]10;#3A96DD\x1b\\" + kCls));
}

TEST(TerminalPosixBytesTest, RestoreSendsTheResetOfItsModeOnceAndOnlyAfterColours)
{
    struct Pripad {
        Rezim rezim;
        std::string obnova;
    };
    const std::vector<Pripad> pripady = {
        {Rezim::osc, kOscObnova},
        {Rezim::paleta, "\x1b]R"},
        {Rezim::sgr, "\x1b[0m"},
    };
    for (const Pripad& p : pripady) {
        std::ostringstream out;
        {
            TerminalPosix terminal(out, schopnosti(true, true, p.rezim));
            // With no colour set there is nothing to put back, so this call must stay silent.
            terminal.obnov();
            EXPECT_EQ(out.str(), "") << nazev(p.rezim) << ": no colour was sent";
            terminal.zmenBarvu("f2");
            // Drops the colour bytes, so that only what the restore sends is compared.
            out.str("");
            terminal.obnov();
            // The second call must add nothing; the comparison expects a single reset.
            terminal.obnov();
            EXPECT_EQ(viditelne(out.str()), viditelne(p.obnova)) << nazev(p.rezim) << ": restore twice";

            // A colour set after a restore makes a new one due, and this time the end of the block
            // leaves it to the destructor.
            terminal.zmenBarvu("8b");
            out.str("");
        }
        EXPECT_EQ(viditelne(out.str()), viditelne(p.obnova)) << nazev(p.rezim) << ": destructor";
    }
}

TEST(TerminalPosixBytesTest, AfterRestoreSgrClearsNoLongerResendColours)
{
    std::ostringstream out;
    TerminalPosix terminal(out, schopnosti(true, true, Rezim::sgr));
    terminal.zmenBarvu("f2");
    terminal.obnov();
    out.str("");
    terminal.vymazObrazovku();
    // The restore also forgets the remembered colour; otherwise the clear would bring "f2" back
    // after the reset.
    EXPECT_EQ(viditelne(out.str()), viditelne(kCls));
}

TEST(TerminalPosixBytesTest, NotATerminalGetsNoEscapeByteAtAll)
{
    // The colour mode is forced on although the output is no terminal, so it is the terminal flag
    // alone that has to suppress the bytes.
    for (Rezim rezim : {Rezim::osc, Rezim::paleta, Rezim::sgr}) {
        std::ostringstream out;
        {
            TerminalPosix terminal(out, schopnosti(false, true, rezim));
            out << "a";
            terminal.vymazObrazovku();
            terminal.zmenBarvu("f2");
            out << "b";
            terminal.vymazObrazovku();
            terminal.obnov();
            // Leaves a colour set on purpose, to show that the destructor is silent as well; the
            // text is compared only after the block.
            terminal.zmenBarvu("70");
        }
        EXPECT_EQ(viditelne(out.str()), "ab") << nazev(rezim);
    }
}

TEST(TerminalPosixBytesTest, ByteB4BecomesTheBoxCharacterOrABarOnATerminalAndStaysInATranscript)
{
    struct Pripad {
        const char* jmeno;
        bool terminal;
        bool utf8;
        std::string ocekavano;
    };
    const std::string banner = "\n    \t\xB4 Hodne stesti! \xB4";
    // The third row has UTF-8 on and still keeps the raw byte, because output that is not a
    // terminal must pass through unchanged.
    const std::vector<Pripad> pripady = {
        {"utf-8 terminal", true, true, "\n    \t" + kRamecek + " Hodne stesti! " + kRamecek + "x" + kRamecek},
        {"other terminal", true, false, "\n    \t| Hodne stesti! |x|"},
        {"redirected", false, true, banner + "x\xB4"},
    };
    for (const Pripad& p : pripady) {
        std::ostringstream out;
        {
            TerminalPosix terminal(out, schopnosti(p.terminal, p.utf8, Rezim::osc));
            out << banner;
            // The banner goes in as a whole string and these as single characters, so both ways
            // into the stream buffer are tried.
            out.put('x');
            out.put('\xB4');
        }
        EXPECT_EQ(out.str(), p.ocekavano) << p.jmeno;
        // The back-end is gone but the stream lives on, and from now on it must take the byte as
        // it is.
        out << "\xB4";
        EXPECT_EQ(out.str(), p.ocekavano + "\xB4") << p.jmeno << ": the filter must leave with the backend";
    }
}

// ---------------------------------------------------------------------------------------
// Capabilities from the environment.

TEST(TerminalPosixCapabilitiesTest, ColourModeFromTheEnvironment)
{
    struct Pripad {
        std::map<std::string, std::string> env;
        bool terminal;
        Rezim rezim;
    };
    // The rows also fix which variable wins: TMUX turns a "screen" TERM back to OSC, STY forces
    // SGR even under "xterm", and NO_COLOR beats them when it is not empty. Without a TERM the
    // output still counts as a terminal, only without colours, while "dumb" is not treated as one.
    const std::vector<Pripad> pripady = {
        {{{"TERM", "xterm-256color"}}, true, Rezim::osc},
        {{}, true, Rezim::zadny},
        {{{"TERM", ""}}, true, Rezim::zadny},
        {{{"TERM", "xterm-256color"}, {"NO_COLOR", "1"}}, true, Rezim::zadny},
        {{{"TERM", "xterm-256color"}, {"NO_COLOR", ""}}, true, Rezim::osc},
        {{{"TERM", "tmux-256color"}, {"TMUX", "/tmp/tmux-0/default,1,0"}}, true, Rezim::osc},
        {{{"TERM", "screen-256color"}, {"TMUX", "/tmp/tmux-0/default,1,0"}}, true, Rezim::osc},
        {{{"TERM", "screen"}}, true, Rezim::sgr},
        {{{"TERM", "screen.xterm-256color"}}, true, Rezim::sgr},
        {{{"TERM", "xterm"}, {"STY", "1234.pts-0.host"}}, true, Rezim::sgr},
        {{{"TERM", "linux"}}, true, Rezim::paleta},
        {{{"TERM", "linux"}, {"NO_COLOR", "x"}}, true, Rezim::zadny},
        {{{"TERM", "dumb"}}, false, Rezim::zadny},
    };
    for (const Pripad& p : pripady) {
        std::string popis;
        for (const auto& [jmeno, hodnota] : p.env) {
            popis.append(jmeno).append("=").append(hodnota).append(" ");
        }
        // Answers like getenv: a null pointer for an unset variable, which differs from an empty
        // value. The returned pointer stays valid because the map outlives both calls.
        auto prostredi = [&p](const char* jmeno) -> const char* {
            auto it = p.env.find(jmeno);
            return it == p.env.end() ? nullptr : it->second.c_str();
        };
        TerminalPosix::Schopnosti s = TerminalPosix::urciSchopnosti(true, prostredi);
        EXPECT_EQ(s.terminal, p.terminal) << popis;
        EXPECT_EQ(nazev(s.barvy), nazev(p.rezim)) << popis;

        // The same environment on redirected output must give no terminal and no colours, whatever
        // TERM says.
        TerminalPosix::Schopnosti presmerovano = TerminalPosix::urciSchopnosti(false, prostredi);
        EXPECT_FALSE(presmerovano.terminal) << popis << "(redirected)";
        EXPECT_EQ(nazev(presmerovano.barvy), "none") << popis << "(redirected)";
    }
}

// ---------------------------------------------------------------------------------------
// The real backend in child processes: on a pipe with no controlling terminal, and on a pty.

TEST(TerminalPosixDetachedTest, PipeGetsOnlyTheScreensBytes)
{
    // The clear, the colours and the restore must leave no byte in the pipe. The callback's return
    // value arrives as the exit status, which is how the test gets at the window width, 0 for a
    // pipe.
    DetachedRun run = runDetached([] {
        TerminalPosix terminal;
        std::cout << "A\xB4";
        terminal.vymazObrazovku();
        terminal.zmenBarvu("f2");
        std::cout << "B" << std::flush;
        terminal.obnov();
        terminal.zmenBarvu("8b");
        return terminal.sirkaOkna();
    });
    ASSERT_TRUE(run.finished);
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << "width of a pipe";
    // The literal is split because a hex escape takes in every hex digit that follows, and B is
    // one.
    EXPECT_EQ(run.output, "A\xB4"
                          "B")
        << viditelne(run.output);
}

TEST(TerminalPosixDetachedTest, PauseWithoutControllingTerminalReturnsAtOnce)
{
    // Standard input has a line ready, yet the pause must not take it as its key: the line has to
    // reach the getline that follows.
    DetachedRun run = runDetached(
        [] {
            TerminalPosix terminal;
            std::cout << "\t";
            terminal.pozastav();
            std::string radek;
            std::getline(std::cin, radek);
            std::cout << "dal:" << radek;
            return 0;
        },
        "zbytek\n");
    ASSERT_TRUE(run.finished) << "the pause blocked: " << run.output;
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(run.output, "\t" + kPauza + "\ndal:zbytek");
}

// The ordinary state before a pause: input comes in lines and is echoed.
bool jeKanonicky(const termios& t)
{
    return (t.c_lflag & ICANON) != 0 && (t.c_lflag & ECHO) != 0;
}
// Both flags must be off, not just one of them. ISIG has to stay on, or Ctrl-C and Ctrl-Z would
// arrive as plain keys.
bool jeVPauze(const termios& t)
{
    return (t.c_lflag & (ICANON | ECHO)) == 0 && (t.c_lflag & ISIG) != 0;
}

// termios has no comparison operator, so the fields are compared one by one. VMIN and VTIME are
// included because a pause depends on them.
void ocekavejStejnyRezim(const termios& pred, const termios& po, const std::string& pripad)
{
    EXPECT_EQ(po.c_iflag, pred.c_iflag) << pripad;
    EXPECT_EQ(po.c_oflag, pred.c_oflag) << pripad;
    EXPECT_EQ(po.c_cflag, pred.c_cflag) << pripad;
    EXPECT_EQ(po.c_lflag, pred.c_lflag) << pripad;
    EXPECT_EQ(po.c_cc[VMIN], pred.c_cc[VMIN]) << pripad;
    EXPECT_EQ(po.c_cc[VTIME], pred.c_cc[VTIME]) << pripad;
}

TEST(TerminalPtyTest, PauseTakesOneKeyAndLeavesBufferedInputForTheNextRead)
{
    PtyDriver pty([] {
        int a = 0;
        int b = 0;
        std::cout << "cislo? " << std::flush;
        // The line "5 7" is read into the stream's buffer as a whole, so the 7 is already out of
        // the terminal's reach when the pause begins.
        std::cin >> a;
        std::cout << "a=" << a << std::endl;
        TerminalPosix terminal;
        terminal.pozastav();
        std::cin >> b;
        std::cout << "b=" << b << std::endl;
        return 0;
    });
    ASSERT_TRUE(pty.started());
    ASSERT_TRUE(pty.waitFor("cislo? "));
    // Taken before the back-end exists, as the state that has to come back in the end.
    termios pred = pty.modes();
    pty.type("5 7\n");
    // The terminal turns each line end into CR LF on output, hence the "\r\n" in the expected
    // transcripts.
    ASSERT_TRUE(pty.waitFor("a=5\r\n" + kPauza));
    ASSERT_TRUE(pty.waitForModes(jeVPauze)) << "pause mode: no ICANON, no ECHO, ISIG kept";
    termios pauza = pty.modes();
    // One byte is enough and there is no timeout, so the read blocks until a key comes.
    EXPECT_EQ(pauza.c_cc[VMIN], 1);
    EXPECT_EQ(pauza.c_cc[VTIME], 0);
    EXPECT_NE(pauza.c_oflag & OPOST, 0u) << "output processing stays on";
    pty.type("x");
    // The 7 comes from the buffer, which shows that the pause neither dropped it nor took it for
    // the key.
    EXPECT_TRUE(pty.waitFor("\r\nb=7\r\n")) << viditelne(pty.transcript());
    auto status = pty.waitExit();
    ASSERT_TRUE(status.has_value()) << viditelne(pty.transcript());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    EXPECT_EQ(pty.transcript().find('x'), std::string::npos) << "the key must not be echoed";
    ocekavejStejnyRezim(pred, pty.modes(), "after the pause");
}

TEST(TerminalPtyTest, TerminalComesBackAfterExitAndAfterAFatalSignalDuringAPause)
{
    enum class Konec { navrat, exitZaZivota, ctrlC, sigterm, sighup, sigquit };
    struct Pripad {
        const char* jmeno;
        Konec konec;
        int signal;
    };
    // A signal of 0 marks the rows where the program ends by itself with status 0.
    const std::vector<Pripad> pripady = {
        {"key, then return", Konec::navrat, 0},
        {"key, then exit() with the backend alive", Konec::exitZaZivota, 0},
        {"Ctrl-C typed", Konec::ctrlC, SIGINT},
        {"SIGTERM", Konec::sigterm, SIGTERM},
        {"SIGHUP", Konec::sighup, SIGHUP},
        {"SIGQUIT", Konec::sigquit, SIGQUIT},
    };
    for (const Pripad& p : pripady) {
        const bool nechatZit = p.konec == Konec::exitZaZivota;
        PtyDriver pty([nechatZit] {
            // SIGQUIT dumps core by default; the zero limit keeps the test from leaving a core
            // file behind.
            rlimit bezJadra = {0, 0};
            setrlimit(RLIMIT_CORE, &bezJadra);
            std::string radek;
            std::cout << "start" << std::endl;
            // Holds the child until the parent has read the untouched modes; the newline typed
            // below releases it.
            std::getline(std::cin, radek);
            auto terminal = std::make_unique<TerminalPosix>();
            terminal->zmenBarvu("f2");
            terminal->pozastav();
            std::cout << "konec" << std::endl;
            if (nechatZit) {
                // Still reachable, so only the exit handler can restore it.
                static TerminalPosix* zivy = terminal.release();
                static_cast<void>(zivy);
                std::exit(0);
            }
            return 0;
        });
        ASSERT_TRUE(pty.started()) << p.jmeno;
        ASSERT_TRUE(pty.waitFor("start\r\n")) << p.jmeno;
        termios pred = pty.modes();
        ASSERT_TRUE(jeKanonicky(pred)) << p.jmeno;
        pty.type("\n");
        ASSERT_TRUE(pty.waitFor(kOscF2 + kPauza)) << p.jmeno << ": " << viditelne(pty.transcript());
        ASSERT_TRUE(pty.waitForModes(jeVPauze)) << p.jmeno;

        switch (p.konec) {
        case Konec::navrat:
        case Konec::exitZaZivota:
            pty.type("k");
            break;
        case Konec::ctrlC:
            // The typed character becomes SIGINT only because the pause keeps ISIG on; the other
            // signals are sent directly.
            pty.type("\x03");
            break;
        default:
            pty.signal(p.signal);
            break;
        }
        auto status = pty.waitExit();
        ASSERT_TRUE(status.has_value()) << p.jmeno << ": did not end";
        if (p.signal == 0) {
            EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << p.jmeno;
            // The reset follows the program's last line, so it comes from the end of the back-end
            // or of the process, not from the pause.
            EXPECT_NE(pty.transcript().find("konec\r\n" + kOscObnova), std::string::npos)
                << p.jmeno << ": " << viditelne(pty.transcript());
        } else {
            EXPECT_TRUE(WIFSIGNALED(*status)) << p.jmeno;
            if (WIFSIGNALED(*status)) {
                // Restoring must not swallow the signal: the parent still has to see a death by
                // that very signal and not an ordinary exit.
                EXPECT_EQ(WTERMSIG(*status), p.signal) << p.jmeno;
            }
            EXPECT_EQ(pty.transcript().find("konec"), std::string::npos) << p.jmeno;
            // The reset directly follows the prompt, with no line end between, since the pause
            // never came to its normal end.
            EXPECT_NE(pty.transcript().find(kPauza + kOscObnova), std::string::npos)
                << p.jmeno << ": " << viditelne(pty.transcript());
        }
        ocekavejStejnyRezim(pred, pty.modes(), p.jmeno);
    }
}

TEST(TerminalPtyTest, IgnoredSignalStaysIgnored)
{
    PtyDriver pty([] {
        // Set before the back-end is created, which must respect it instead of putting a handler
        // of its own in place.
        signal(SIGINT, SIG_IGN);
        TerminalPosix terminal;
        terminal.pozastav();
        std::cout << "po pauze" << std::endl;
        return 0;
    });
    ASSERT_TRUE(pty.waitFor(kPauza));
    ASSERT_TRUE(pty.waitForModes(jeVPauze));
    // Ctrl-C must neither end the process nor count as the key; the "k" after it ends the pause.
    pty.type("\x03");
    pty.type("k");
    EXPECT_TRUE(pty.waitFor("po pauze"));
    auto status = pty.waitExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

// The child acts as a small job-control shell: the backend runs in a grandchild that is the
// foreground process group, so Ctrl-Z really stops it.
TEST(TerminalPtyTest, CtrlZDuringAPauseRestoresAndFgReappliesPauseAndColours)
{
    PtyDriver pty([] {
        std::string radek;
        std::cout << "start" << std::endl;
        std::getline(std::cin, radek);
        // Once the grandchild's group owns the terminal, this process is in the background, where
        // tcsetpgrp would raise SIGTTOU and stop it.
        signal(SIGTTOU, SIG_IGN);
        // The pipe holds the grandchild back until its group is in the foreground; otherwise it
        // could change the terminal modes from the background and be stopped for it.
        int start[2];
        if (pipe(start) != 0) {
            return 90;
        }
        pid_t hra = fork();
        if (hra == 0) {
            char c;
            close(start[1]);
            if (read(start[0], &c, 1) != 1) {
                _exit(91);
            }
            // An ignored signal stays ignored across fork, so the default is put back before the
            // back-end starts.
            signal(SIGTTOU, SIG_DFL);
            {
                TerminalPosix terminal;
                terminal.zmenBarvu("f2");
                terminal.pozastav();
                std::cout << "po pauze" << std::endl;
            }
            // _exit neither flushes streams nor runs destructors, so the block above ends the
            // back-end first and the text is flushed here.
            std::cout.flush();
            _exit(0);
        }
        close(start[0]);
        setpgid(hra, hra);
        tcsetpgrp(STDIN_FILENO, hra);
        if (write(start[1], "g", 1) != 1) {
            return 92;
        }
        int status = 0;
        // WUNTRACED makes the wait return when the grandchild stops, not only when it ends.
        waitpid(hra, &status, WUNTRACED);
        if (!WIFSTOPPED(status)) {
            return 93;
        }
        tcsetpgrp(STDIN_FILENO, getpgrp());
        std::cout << "STOPPED" << std::endl;
        std::getline(std::cin, radek);
        std::cout << "FG" << std::endl;
        // The order of a shell's fg: the terminal is handed over first, then the whole group is
        // continued, so that the pause can set its modes from the foreground.
        tcsetpgrp(STDIN_FILENO, hra);
        kill(-hra, SIGCONT);
        waitpid(hra, &status, 0);
        tcsetpgrp(STDIN_FILENO, getpgrp());
        // The codes from 90 to 94 tell which step went wrong when the status check at the end
        // fails.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 94;
    });
    ASSERT_TRUE(pty.started());
    ASSERT_TRUE(pty.waitFor("start\r\n"));
    termios pred = pty.modes();
    pty.type("\n");
    ASSERT_TRUE(pty.waitFor(kOscF2 + kPauza)) << viditelne(pty.transcript());
    ASSERT_TRUE(pty.waitForModes(jeVPauze));
    pty.type("\x1a");
    // The reset has to come before the shell's own line, so that the shell prints in its usual
    // colours while the game is stopped.
    ASSERT_TRUE(pty.waitFor(kOscObnova + "STOPPED\r\n")) << viditelne(pty.transcript());
    ocekavejStejnyRezim(pred, pty.modes(), "while stopped");
    pty.type("\n");
    // The colours come back without a new zmenBarvu call, so the back-end has to remember them
    // across the stop.
    ASSERT_TRUE(pty.waitFor("FG\r\n" + kOscF2)) << "colours again after fg: " << viditelne(pty.transcript());
    ASSERT_TRUE(pty.waitForModes(jeVPauze)) << "pause mode again after fg";
    pty.type("k");
    EXPECT_TRUE(pty.waitFor("\r\npo pauze\r\n" + kOscObnova)) << viditelne(pty.transcript());
    auto status = pty.waitExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    ocekavejStejnyRezim(pred, pty.modes(), "after the end");
}

TEST(TerminalPtyTest, DetectsTheTerminalOnStandardOutput)
{
    struct Pripad {
        const char* jmeno;
        std::vector<std::string> env;
        unsigned short sloupce;
        std::string barva;
        std::string ramecek;
    };
    // In the "dumb" row the output is not treated as a terminal at all, so the raw byte stays.
    // With NO_COLOR only the colours go, while the clear and the box character remain.
    const std::vector<Pripad> pripady = {
        {"xterm, UTF-8", {}, 80, kOscF2, kRamecek},
        {"xterm, C locale", {"LANG=C"}, 100, kOscF2, "|"},
        {"GNU screen", {"STY=1.pts-1.host"}, 120, "\x1b[107;32m", kRamecek},
        {"NO_COLOR", {"NO_COLOR=1"}, 80, "", kRamecek},
        {"dumb", {"TERM=dumb"}, 80, "", "\xB4"},
    };
    for (const Pripad& p : pripady) {
        PtyDriver::Options moznosti;
        moznosti.columns = p.sloupce;
        moznosti.env = p.env;
        PtyDriver pty(
            [] {
                TerminalPosix terminal;
                std::cout << "[";
                terminal.vymazObrazovku();
                terminal.zmenBarvu("f2");
                std::cout << "|\xB4|" << std::endl;
                // The width travels as the exit status, which holds a single byte; the widths in
                // the table are all below 256.
                return terminal.sirkaOkna() % 256;
            },
            moznosti);
        auto status = pty.waitExit();
        ASSERT_TRUE(status.has_value()) << p.jmeno;
        ASSERT_TRUE(WIFEXITED(*status)) << p.jmeno;
        const bool dumb = p.env == std::vector<std::string>{"TERM=dumb"};
        EXPECT_EQ(WEXITSTATUS(*status), dumb ? 0 : p.sloupce) << p.jmeno;
        std::string ocekavano = "[" + (dumb ? std::string() : kCls) + p.barva + "|" + p.ramecek + "|\r\n";
        // Only the beginning is compared, because the destructor's reset may follow and differs by
        // mode.
        EXPECT_EQ(pty.transcript().substr(0, ocekavano.size()), ocekavano)
            << p.jmeno << ": " << viditelne(pty.transcript());
    }
}

// ---------------------------------------------------------------------------------------
// The recording double that the screens' tests use.

TEST(TerminalRecordingTest, CommandsLandAsMarkersInOrderAndThePauseReadsNothing)
{
    TempDir slozka;
    const std::string soubor = slozka.soubor("kostkaFile.csv");
    std::ofstream(soubor) << "6\n";
    // While the scope lives, Terminal::aktualni() hands out the recording double, and that is how
    // code under test reaches it.
    RecordingTerminalScope scope;
    ASSERT_EQ(&Terminal::aktualni(), &scope.terminal);
    CoutCapture cout;
    CinScript cin("1 2\n");
    int prvni = 0;
    std::cin >> prvni;

    Terminal& terminal = Terminal::aktualni();
    terminal.vymazObrazovku();
    std::cout << "\t";
    terminal.zmenBarvu("f2");
    // Two equal digits are no valid colour: no marker appears and posledniBarva stays at "f2".
    terminal.zmenBarvu("22");
    terminal.pozastav();
    terminal.smazSoubor(soubor);
    // The file is already gone, but the command is still recorded, so the marker stands for the
    // call and not for its success.
    terminal.smazSoubor(soubor);
    terminal.obnov();

    EXPECT_EQ(cout.text(), "[cls]\t[color f2][pause][del " + soubor + "][del " + soubor + "]");
    // The stream extraction took only the 1; a pause that read from the input would have shortened
    // this rest.
    EXPECT_EQ(cin.rest(), " 2\n");
    EXPECT_FALSE(std::filesystem::exists(soubor));
    EXPECT_EQ(scope.terminal.pocetVymazani, 1);
    EXPECT_EQ(scope.terminal.pocetPauz, 1);
    // The restore leaves no marker in the text, so this counter is its only trace.
    EXPECT_EQ(scope.terminal.pocetObnoveni, 1);
    EXPECT_EQ(scope.terminal.posledniBarva, "f2");
}

} // namespace
