/*
 * Runs the real program detached from a terminal, with its data, cache and state directories
 * inside a temporary one. The first test compares exit status and both output streams for a table
 * of refused player lists. The second plays a six-computer game, parses the history file it wrote,
 * and then runs the program again on the same directories to read the statistics. That order
 * matters, because the statistics come from the record the game left.
 */
#include "historie/ZaznamHry.h"

#include "MistrSupport.h"
#include "PtyDriver.h"
#include "TempDir.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// tarvino --hraci through the real program: lists refused, a game of six computers with its
// record, and the statistics by name.

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Turns the run's end into text, so a failed comparison shows "timeout" or "signal 11" instead of
// a bare number. The status is decoded only for a finished run, and signals are tested first
// because WEXITSTATUS applies only to a normal exit.
std::string konec(const DetachedRun& beh)
{
    if (!beh.finished) {
        return "timeout";
    }
    if (WIFSIGNALED(beh.status)) {
        return "signal " + std::to_string(WTERMSIG(beh.status));
    }
    return "exit " + std::to_string(WEXITSTATUS(beh.status));
}

// Reads the file in binary, so line ends arrive unchanged for the offset arithmetic below. A file
// that cannot be opened gives an empty string.
std::string obsah(const fs::path& cesta)
{
    std::ifstream soubor(cesta, std::ios::binary);
    std::ostringstream text;
    text << soubor.rdbuf();
    return text.str();
}

// Every kind of bad list is one line naming it, status 2 and nothing on standard output; no
// control byte of the list reaches the terminal, and nothing is solved or written.
TEST(HraciProgramTest, ARefusedListIsOneLineOnStandardErrorAndStatusTwo)
{
    struct sPripad {
        std::vector<std::string> argumenty;
        std::string chyba;
    };
    // Shared tail of the messages. Its newline is the only one in the expected text, so exact
    // equality also proves that a single line was written.
    const std::string rada = " (napoveda: tarvino --help)\n";
    // An empty name still takes its seat number, and names clash regardless of case, as "ANA" does
    // with "Ana". "Bozena Nemcova-Pan" is 6 + 1 + 7 + 1 + 3 = 18 characters. The \x9b literal is
    // split because the hex escape would otherwise swallow the digits 31. Control and invalid
    // bytes are expected back as "?".
    const std::vector<sPripad> pripady = {
        {{"--hraci", "Ana"}, "volba --hraci: seznam hracu chce 2 az 6 hracu oddelenych carkami, ne 1"},
        {{"--hraci", "a,b,c,d,e,f,g"},
         "volba --hraci: seznam hracu chce 2 az 6 hracu oddelenych carkami, ne 7"},
        {{"--hraci", "Ana,,mistr"}, "volba --hraci: jmeno hrace 2 je prazdne"},
        {{"--hraci", "Ana,Mistr"},
         "volba --hraci: jmeno hrace 2 \"Mistr\" je jmeno pocitacoveho hrace mistr; cloveka pojmenujte "
         "jinak"},
        {{"--hraci", "Ana,Bozena Nemcova-Pan"},
         "volba --hraci: jmeno hrace 2 \"Bozena Nemcova-Pan\" ma 18 znaku, nejvice smi mit 16"},
        {{"--hraci", "Ana,\x1b]0;x\x07,pocitac"},
         "volba --hraci: jmeno hrace 2 \"?]0;x?\" obsahuje ridici znak"},
        {{"--hraci", "Ana,\x9b"
                     "31m"},
         "volba --hraci: jmeno hrace 2 \"?31m\" neni platny text UTF-8"},
        {{"--hraci", "Ana,<b>"},
         "volba --hraci: jmeno hrace 2 \"<b>\" obsahuje znak \"<\"; jmeno muze mit jen pismena, cislice, "
         "mezery a -"},
        {{"--hraci", "Ana,ANA"},
         "volba --hraci: jmeno hrace 2 \"ANA\" uz v seznamu je; kazdy clovek potrebuje jine jmeno"},
        {{"--hraci", "Ana,pocitac", "--souper", "mistr"},
         "volby --hraci a --souper nejdou spolu; pocitacove hrace patri do seznamu hracu"},
    };
    TempDir tmp;
    DetachedOptions volby;
    volby.env = {"XDG_DATA_HOME=" + (tmp.cesta() / "data").string(),
                 "XDG_CACHE_HOME=" + (tmp.cesta() / "cache").string(),
                 "XDG_STATE_HOME=" + (tmp.cesta() / "state").string()};
    // Keeps the two streams apart, so the empty standard output and the error text can be checked
    // separately.
    volby.separateErrors = true;
    volby.timeout = 30s;
    for (const sPripad& pripad : pripady) {
        const DetachedRun beh = runDetached(TARVINO_BIN, pripad.argumenty, volby);
        EXPECT_EQ(konec(beh), "exit 2") << pripad.chyba;
        EXPECT_EQ(beh.output, "") << pripad.chyba;
        EXPECT_EQ(beh.errors, "tarvino: " + pripad.chyba + rada);
    }
    // The cases share one directory, so checking once after the loop covers them together: a
    // directory made by any case would still be there.
    EXPECT_FALSE(fs::exists(tmp.cesta() / "data"));
    EXPECT_FALSE(fs::exists(tmp.cesta() / "cache"));
}

// Six computers, mistr among them twice, play a whole game without a key of their own; its
// record names every seat with its total and the winner, and the statistics count each
// computer player once over its seats.
TEST(HraciProgramTest, SixComputersPlayAWholeGameAndTheRecordAndStatisticsNameEverySeat)
{
    TARVINO_PRESKOC_BEZ_RESENI();
    TempDir tmp;
    const fs::path cache = tmp.cesta() / "cache";
    // Has to come before the game starts, since XDG_CACHE_HOME points the program at this same
    // directory.
    pripravReseniHry(cache);
    DetachedOptions volby;
    volby.env = {"XDG_DATA_HOME=" + (tmp.cesta() / "data").string(), "XDG_CACHE_HOME=" + cache.string(),
                 "XDG_STATE_HOME=" + (tmp.cesta() / "state").string()};
    volby.separateErrors = true;
    volby.timeout = 120s;
    // Plenty of newlines on standard input, so that pauses in the output do not leave the game
    // waiting for a key.
    volby.input = std::string(20000, '\n');
    const DetachedRun hra = runDetached(
        TARVINO_BIN, {"--hraci", "mistr,naivni,optimum,pocitac,mistr,pocitac", "--seed", "7"}, volby);
    ASSERT_EQ(konec(hra), "exit 0") << hra.errors;
    EXPECT_EQ(hra.errors, "");

    const std::string text = obsah(tmp.cesta() / "data" / "tarvino" / "historie.tsv");
    // The record starts after the header's newline. In "h\nr\n" that is index 2, and the next
    // newline, at 3, must be the last byte, size - 1; a second record would move the end further.
    const std::size_t zacatek = text.find('\n') + 1;
    ASSERT_EQ(text.find('\n', zacatek), text.size() - 1) << "one record under the header:\n" << text;
    sZaznamHry zaznam;
    // The length leaves out the closing newline: 4 - 2 - 1 = 1 in the same example, just "r".
    ASSERT_EQ(prectiRadekHistorie(text.substr(zacatek, text.size() - zacatek - 1), zaznam),
              DruhRadkuHistorie::zaznam);
    // Fatal, because the loop below indexes six seats.
    ASSERT_EQ(zaznam.mista.size(), 6u);
    // A repeated computer player gets a number from its second seat on, counted per name, which
    // keeps the seats distinguishable.
    const std::vector<std::string> jmena = {"mistr", "naivni", "optimum", "pocitac", "mistr 2", "pocitac 2"};
    int vCili = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        const sMistoZaznamu& misto = zaznam.mista[i];
        EXPECT_EQ(misto.jmeno, jmena[i]);
        EXPECT_EQ(misto.strana.zapsano, misto.strana.skore) << "every point banked by a turn";
        // The seats play in turn from the first: none is more than one turn ahead of another.
        EXPECT_LE(zaznam.mista[0].strana.kol - misto.strana.kol, 1);
        // Together with the line above, the first seat's lead in turns is 0 or 1: 0 for seats that
        // also played in the last round, 1 for those after the winner.
        EXPECT_GE(zaznam.mista[0].strana.kol, misto.strana.kol);
        vCili += misto.strana.skore >= 10000 ? 1 : 0;
        EXPECT_NE(hra.output.find("    \t\t\t\tKonecne skore " + misto.jmeno + ": " +
                                  std::to_string(misto.strana.skore)),
                  std::string::npos);
    }
    // Play stops with the first seat to reach 10000, so two such totals would mean the game ran
    // on.
    EXPECT_EQ(vCili, 1);
    EXPECT_GE(zaznam.mista[zaznam.vitezMista].strana.skore, 10000);
    EXPECT_EQ(zaznam.souper, kSouperMist);
    EXPECT_NE(hra.output.find("Vyhral " + zaznam.mista[zaznam.vitezMista].jmeno), std::string::npos);

    // The same options give the same data directory, so the game just recorded is the only one
    // counted.
    const DetachedRun statistiky = runDetached(TARVINO_BIN, {"--statistiky"}, volby);
    ASSERT_EQ(konec(statistiky), "exit 0") << statistiky.errors;
    const std::string vypis = statistiky.output;
    ASSERT_NE(vypis.find("Hraci podle jmen (vsechny hry, z toho u jedne klavesnice 1;"), std::string::npos)
        << vypis;
    for (const char* hrac :
         {"mistr (pocitac)", "naivni (pocitac)", "optimum (pocitac)", "pocitac (pocitac)"}) {
        // The newline and two spaces tie the match to the start of a row, so the name is not found
        // in the middle of other text.
        const std::size_t radek = vypis.find(std::string("\n  ") + hrac);
        ASSERT_NE(radek, std::string::npos) << hrac;
        // Skips the 3 matched characters and the 20-wide name column, then takes the 6-wide count.
        // The expected value is five spaces and a 1, also for mistr and pocitac with their two
        // seats.
        const std::string her = vypis.substr(radek + 3 + 20, 6);
        EXPECT_EQ(her, "     1") << hrac << ": one game, whatever its seats";
    }
}

} // namespace
