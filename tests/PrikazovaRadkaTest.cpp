/*
 * Runs the programs as child processes and checks what their command lines promise: the exit
 * status, the text on standard output and the text on standard error. spust gathers these three
 * into one sBeh, and tables of cases say what each should be. Help and version end with 0 and
 * leave standard error empty; a bad command line ends with 2, leaves standard output empty and
 * explains itself in one line. One test repeats a few runs on a pseudo-terminal and takes the run
 * without a terminal as its reference.
 */
#include "PtyDriver.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>

namespace {

// The status starts at -1, which neither an exit (0 to 255) nor a signal (above 128) produces, so
// a default sBeh cannot pass for the result of a finished run.
struct sBeh {
    int status = -1;
    std::string vystup;
    std::string chyby;
};

// Runs the real executable without a terminal, without input and with its errors apart.
sBeh spust(const std::string& program, const std::vector<std::string>& argumenty)
{
    DetachedOptions volby;
    volby.timeout = std::chrono::seconds(30);
    volby.separateErrors = true;
    const DetachedRun beh = runDetached(program, argumenty, volby);
    if (!beh.finished) {
        // ADD_FAILURE records the failure but does not leave the function, so the return is needed
        // to keep the meaningless wait status from being decoded.
        ADD_FAILURE() << program << " did not finish in time";
        return sBeh();
    }
    // A death by signal is reported the way shells do it: signal 11 becomes 139, so a crash is not
    // mistaken for the status 2 of a bad command line.
    return {WIFEXITED(beh.status) ? WEXITSTATUS(beh.status) : 128 + WTERMSIG(beh.status), beh.output,
            beh.errors};
}

// nazev is the name the program uses for itself in its help, version and errors. volby holds the
// options as the help prints them, with the short form or the argument's placeholder, since each
// is searched for as one piece.
struct sProgram {
    const char* cesta;
    const char* nazev;
    std::vector<const char*> volby;
};

const sProgram kProgramy[] = {
    {TARVINO_BIN,
     "tarvino",
     {"--napoveda", "--souper X", "--bez-historie", "--statistiky", "--seed S", "-h, --help", "--version"}},
    {TARVINO_DIAG_BIN, "tarvino-diag", {"-h, --help", "--version"}},
};

} // namespace

TEST(CommandLineTest, HelpAndVersionAnswerWithoutDrawingAndEndWithSuccess)
{
    for (const sProgram& program : kProgramy) {
        SCOPED_TRACE(program.nazev);
        const sBeh napoveda = spust(program.cesta, {"--help"});
        EXPECT_EQ(napoveda.status, 0);
        EXPECT_EQ(napoveda.chyby, "");
        // rfind with position 0 can match only at the very start, so this asks for a prefix.
        EXPECT_EQ(napoveda.vystup.rfind(std::string("pouziti: ") + program.nazev + " ", 0), 0u)
            << napoveda.vystup;
        for (const char* volba : program.volby) {
            // The newline and two spaces demand that the option opens a line of its own, and the
            // trailing space that it is not merely the beginning of a longer word.
            EXPECT_NE(napoveda.vystup.find(std::string("\n  ") + volba + " "), std::string::npos) << volba;
        }
        EXPECT_EQ(napoveda.vystup.find('\x1b'), std::string::npos);
        EXPECT_EQ(napoveda.vystup.find("====="), std::string::npos);
        EXPECT_EQ(spust(program.cesta, {"-h"}).vystup, napoveda.vystup);

        const sBeh verze = spust(program.cesta, {"--version"});
        EXPECT_EQ(verze.status, 0);
        EXPECT_EQ(verze.vystup, std::string(program.nazev) + " " + TARVINO_VERZE + "\n");
        EXPECT_EQ(verze.chyby, "");
    }
}

TEST(CommandLineTest, AnUnknownOptionOrAStrayArgumentIsOneLineAndStatusTwo)
{
    struct sPripad {
        const char* program;
        const char* nazev;
        std::vector<std::string> argumenty;
        // A piece the error line must contain, not the whole message.
        std::string jmenuje;
    };
    // A valid option does not excuse what follows it: --help with --bogus is still an error about
    // --bogus. Values are matched exactly, so Mistr is refused, and 18446744073709551616 is 2^64,
    // one past the largest seed. The escape byte in an argument must come back as a question mark.
    // For tarvino-diag a stray word after -h is reported under the long name, --help.
    const sPripad pripady[] = {
        {TARVINO_BIN, "tarvino", {"--bogus"}, "--bogus"},
        {TARVINO_BIN, "tarvino", {"-x"}, "-x"},
        {TARVINO_BIN, "tarvino", {"navic"}, "navic"},
        {TARVINO_BIN, "tarvino", {"--napoveda", "navic"}, "navic"},
        {TARVINO_BIN, "tarvino", {"--napoveda=ano"}, "--napoveda"},
        {TARVINO_BIN, "tarvino", {"--statistiky", "navic"}, "navic"},
        {TARVINO_BIN, "tarvino", {"--bez-historie=ano"}, "--bez-historie"},
        {TARVINO_BIN, "tarvino", {"--help", "--bogus"}, "--bogus"},
        {TARVINO_BIN, "tarvino", {"-5"}, "-5"},
        {TARVINO_BIN, "tarvino", {"--\x1b[2J"}, "--?[2J"},
        // The opponent: the computer's own strategy or mistr, nothing else, checked before any solve.
        {TARVINO_BIN, "tarvino", {"--souper", "bogus"}, "\"bogus\""},
        {TARVINO_BIN, "tarvino", {"--souper=Mistr"}, "\"Mistr\""},
        {TARVINO_BIN, "tarvino", {"--souper"}, "--souper"},
        {TARVINO_BIN, "tarvino", {"--souper", "mistr", "navic"}, "navic"},
        // The seed: a whole number from 0 to 2^64 - 1, written in decimal digits alone.
        {TARVINO_BIN, "tarvino", {"--seed", "-1"}, "\"-1\""},
        {TARVINO_BIN, "tarvino", {"--seed", "18446744073709551616"}, "\"18446744073709551616\""},
        {TARVINO_BIN, "tarvino", {"--seed=x"}, "\"x\""},
        {TARVINO_BIN, "tarvino", {"--seed", "1e3"}, "\"1e3\""},
        {TARVINO_BIN, "tarvino", {"--seed", "+5"}, "\"+5\""},
        {TARVINO_BIN, "tarvino", {"--seed", " 5"}, "\" 5\""},
        {TARVINO_BIN, "tarvino", {"--seed"}, "--seed"},
        {TARVINO_DIAG_BIN, "tarvino-diag", {"--bogus"}, "--bogus"},
        {TARVINO_DIAG_BIN, "tarvino-diag", {"celaHra", "--bogus"}, "--bogus"},
        {TARVINO_DIAG_BIN, "tarvino-diag", {"-h", "celaHra"}, "--help"},
        {TARVINO_DIAG_BIN, "tarvino-diag", {"--version", "celaHra"}, "--version"},
        {TARVINO_DIAG_BIN, "tarvino-diag", {"velkyTest2", "5", "6"}, "6"},
    };
    for (const sPripad& pripad : pripady) {
        SCOPED_TRACE(std::string(pripad.nazev) + " " + pripad.argumenty.front());
        const sBeh beh = spust(pripad.program, pripad.argumenty);
        EXPECT_EQ(beh.status, 2);
        EXPECT_EQ(beh.vystup, "");
        const std::vector<std::string> chyby = radky(beh.chyby);
        // Fatal, because the checks below read chyby[0].
        ASSERT_EQ(chyby.size(), 1u) << beh.chyby;
        EXPECT_EQ(chyby[0].rfind(std::string(pripad.nazev) + ": ", 0), 0u) << chyby[0];
        EXPECT_NE(chyby[0].find(pripad.jmenuje), std::string::npos) << chyby[0];
        // A raw escape byte echoed from the argument would act on the user's terminal and not be
        // shown as text.
        EXPECT_EQ(chyby[0].find('\x1b'), std::string::npos) << chyby[0];
    }
}

TEST(CommandLineTest, ABadSeedNamesTheRangeAndTheValue)
{
    const sBeh beh = spust(TARVINO_BIN, {"--seed", "-1"});
    EXPECT_EQ(beh.status, 2);
    // The table above looks for a piece of the message; here the full text is fixed, with 2^64 - 1
    // as the upper bound.
    EXPECT_EQ(beh.chyby, "tarvino: volba --seed chce cele cislo od 0 do 18446744073709551615, ne \"-1\" "
                         "(napoveda: tarvino --help)\n");
}

// On a terminal too the game's help, its errors and its statistics are text alone: no screen, no
// escape sequence, the terminal's modes as they were.
TEST(CommandLineTest, OnATerminalTheHelpAnErrorAndTheStatisticsTouchNothing)
{
    for (const std::vector<std::string>& argumenty :
         {std::vector<std::string>{"--help"}, std::vector<std::string>{"--bogus"},
          std::vector<std::string>{"--statistiky"}}) {
        SCOPED_TRACE(argumenty[0]);
        // This run supplies both the expected status and the expected text, so the loop needs no
        // table of its own.
        const sBeh bezTerminalu = spust(TARVINO_BIN, argumenty);
        PtyDriver pty(TARVINO_BIN, argumenty);
        ASSERT_TRUE(pty.started());
        const termios pred = pty.modes();
        const std::optional<int> stav = pty.waitExit(std::chrono::seconds(30));
        ASSERT_TRUE(stav.has_value()) << "still running";
        ASSERT_TRUE(WIFEXITED(*stav));
        EXPECT_EQ(WEXITSTATUS(*stav), bezTerminalu.status);

        std::string ocekavano;
        // The terminal turns each newline into CR LF on output, so "a\n" is expected as "a\r\n".
        // Both streams arrive there as one transcript; for --help and --bogus only one of them has
        // text, so the order of joining them does not matter.
        for (char znak : bezTerminalu.vystup + bezTerminalu.chyby) {
            ocekavano += znak == '\n' ? std::string("\r\n") : std::string(1, znak);
        }
        EXPECT_EQ(pty.transcript(), ocekavano);
        // Echo and line editing live in c_lflag, and the translation of line ends in c_iflag and
        // c_oflag, so a program that switched to reading single keys and did not switch back would
        // show here.
        const termios po = pty.modes();
        EXPECT_EQ(po.c_lflag, pred.c_lflag);
        EXPECT_EQ(po.c_iflag, pred.c_iflag);
        EXPECT_EQ(po.c_oflag, pred.c_oflag);
    }
}

// The house rules: a value out of its range or off the steps of 50, an impossible combination
// and an unknown word are each one line on standard error naming the option and what it takes,
// status 2 and nothing on standard output, in the game and in tarvino-sila alike.
TEST(CommandLineTest, EveryConflictOfTheHouseRulesIsOneLineNamingTheOption)
{
    struct sPripad {
        std::vector<std::string> argumenty;
        std::string chyba;
    };
    // A refused value is quoted as typed, while a clash between two options gives the number bare.
    // 375 lies in range but off the steps of 50; 5050 is on a step but above 5000. -50 is taken as
    // the value of --tri-pary, not as an option. --vstup 300 fails alone because it is held
    // against the default minimum of 350.
    const sPripad pripady[] = {
        {{"--cil", "25000"}, "volba --cil chce nasobek 50 od 50 do 20000, ne \"25000\""},
        {{"--minimum", "375"}, "volba --minimum chce nasobek 50 od 50 do 2000, ne \"375\""},
        {{"--vstup", "x"}, "volba --vstup chce nasobek 50 od 50 do 2000, ne \"x\""},
        {{"--postupka", "5050"}, "volba --postupka chce nasobek 50 od 0 do 5000, ne \"5050\""},
        {{"--tri-pary", "-50"}, "volba --tri-pary chce nasobek 50 od 0 do 5000, ne \"-50\""},
        {{"--cil", "500", "--minimum", "600"},
         "volba --minimum chce nejvyse konecne skore --cil 500, ne 600"},
        {{"--minimum", "500", "--vstup", "400"},
         "volba --vstup chce aspon minimum kola --minimum 500, ne 400"},
        {{"--vstup", "300"}, "volba --vstup chce aspon minimum kola --minimum 350, ne 300"},
        {{"--plne", "obcas"}, "volba --plne chce povinne nebo volitelne, ne \"obcas\""},
        {{"--zacina", "nikdo"}, "volba --zacina chce hrac, pocitac nebo los, ne \"nikdo\""},
        {{"--souper", "robot"}, "volba --souper chce pocitac, naivni, optimum nebo mistr, ne \"robot\""},
        {{"--posledni-kolo=ano"}, "volba --posledni-kolo nebere hodnotu"},
    };
    for (const sPripad& pripad : pripady) {
        for (const auto& [program, nazev] :
             {std::pair<const char*, std::string>{TARVINO_BIN, "tarvino"},
              std::pair<const char*, std::string>{TARVINO_SILA_BIN, "tarvino-sila"}}) {
            // The opponent and who starts are the game's options.
            const std::string& prvni = pripad.argumenty.front();
            // Only the first argument decides the skip, so a row about one of these two options
            // has to begin with it.
            if (nazev == "tarvino-sila" && (prvni == "--zacina" || prvni == "--souper")) {
                continue;
            }
            SCOPED_TRACE(nazev + " " + prvni);
            const sBeh beh = spust(program, pripad.argumenty);
            EXPECT_EQ(beh.status, 2);
            EXPECT_EQ(beh.vystup, "");
            // Comparing the whole text, from the program's name to the final newline, also proves
            // that nothing else was printed and that both programs word the error alike.
            EXPECT_EQ(beh.chyby, nazev + ": " + pripad.chyba + " (napoveda: " + nazev + " --help)\n");
        }
    }
}
