/*
 * Checks how Volby turns a command line into a result, an error text, option values and positional
 * arguments, and how the common options are answered from it. The tests build a Volby from an
 * option table, the arguments and, where positional ones are allowed, their highest number, then
 * query it. The last two tests hand such an object to vyridBezneVolby with two string streams, so
 * the texts and the exit status can be compared exactly.
 */
#include "cli/Volby.h"

#include <gtest/gtest.h>

#include <optional>

#include <sstream>
#include <string>
#include <vector>

namespace {

// A null third field marks an option without a value; a string there names the value in the error
// and in the usage. The usage lists the rows in this order.
const std::vector<sVolbaPrikazu> kTabulka = {
    {"--tsv", nullptr, nullptr, "po radcich"},
    {"--csv", nullptr, "SOUBOR", "do souboru"},
};

struct sPripad {
    std::vector<std::string> argumenty;
    Volby::Vysledek vysledek;
    std::string chyba;
};

TEST(VolbyTest, EveryCommandLineGivesItsResult)
{
    using V = Volby::Vysledek;
    // An error wins even after --help, and --help wins over --version. The message names the
    // option without its =value, and an escape byte in it becomes a question mark. A lone - and
    // whatever follows -- are positional, and so is a negative number: -5 is surplus, -5x an
    // unknown option.
    const sPripad pripady[] = {
        {{}, V::spust, ""},
        {{"--tsv"}, V::spust, ""},
        {{"--help"}, V::napoveda, ""},
        {{"-h"}, V::napoveda, ""},
        {{"--version"}, V::verze, ""},
        {{"--version", "--help"}, V::napoveda, ""},
        {{"--bogus"}, V::chyba, "neznama volba --bogus"},
        {{"--help", "--bogus"}, V::chyba, "neznama volba --bogus"},
        {{"--bogus=1"}, V::chyba, "neznama volba --bogus"},
        {{"-x"}, V::chyba, "neznama volba -x"},
        {{"navic"}, V::chyba, "nadbytecny argument navic"},
        {{"--tsv", "-"}, V::chyba, "nadbytecny argument -"},
        {{"--", "--tsv"}, V::chyba, "nadbytecny argument --tsv"},
        {{"--csv"}, V::chyba, "volba --csv potrebuje hodnotu SOUBOR"},
        {{"--csv="}, V::chyba, "volba --csv potrebuje hodnotu SOUBOR"},
        {{"--tsv=ano"}, V::chyba, "volba --tsv nebere hodnotu"},
        {{"--help=ano"}, V::chyba, "volba --help nebere hodnotu"},
        {{"--\x1b[2J"}, V::chyba, "neznama volba --?[2J"},
        {{"-5"}, V::chyba, "nadbytecny argument -5"},
        {{"-5x"}, V::chyba, "neznama volba -5x"},
    };
    for (const sPripad& p : pripady) {
        std::string popis;
        for (const std::string& a : p.argumenty) {
            popis += "[" + a + "]";
        }
        SCOPED_TRACE(popis);
        // Without a third argument no positional ones are allowed, which is why "navic" is an
        // error.
        const Volby volby(kTabulka, p.argumenty);
        EXPECT_EQ(volby.vratVysledek(), p.vysledek);
        EXPECT_EQ(volby.vratChybu(), p.chyba);
    }
}

TEST(VolbyTest, ValuesFollowTheirOptionAndTheLastOneHolds)
{
    const Volby mezera(kTabulka, {"--csv", "a.csv", "--tsv"});
    EXPECT_TRUE(mezera.ma("--csv"));
    EXPECT_TRUE(mezera.ma("--tsv"));
    EXPECT_EQ(mezera.vratHodnotu("--csv"), "a.csv");
    // Only the first = splits the name from the value.
    const Volby rovnase(kTabulka, {"--csv=b=c.csv"});
    EXPECT_EQ(rovnase.vratHodnotu("--csv"), "b=c.csv");
    EXPECT_FALSE(rovnase.ma("--tsv"));
    // A value may look like an option: it belongs to the option before it.
    const Volby dvakrat(kTabulka, {"--csv", "a.csv", "--csv", "--tsv"});
    EXPECT_EQ(dvakrat.vratVysledek(), Volby::Vysledek::spust);
    EXPECT_EQ(dvakrat.vratHodnotu("--csv"), "--tsv");
    EXPECT_FALSE(dvakrat.ma("--tsv"));
}

TEST(VolbyTest, PositionalArgumentsUpToTheirNumber)
{
    const Volby jeden({}, {"scenar"}, 1);
    EXPECT_EQ(jeden.vratVysledek(), Volby::Vysledek::spust);
    EXPECT_EQ(jeden.vratPozicni(), std::vector<std::string>{"scenar"});
    // With room for two, 6 is the first surplus argument and the one named.
    const Volby dva({}, {"scenar", "5", "6"}, 2);
    EXPECT_EQ(dva.vratChybu(), "nadbytecny argument 6");
    const Volby zaPomlckami({}, {"--", "-5"}, 1);
    EXPECT_EQ(zaPomlckami.vratPozicni(), std::vector<std::string>{"-5"});
    // A negative number needs no "--": it is a value, not an option.
    const Volby zaporne({}, {"scenar", "-2147483648"}, 2);
    EXPECT_EQ(zaporne.vratVysledek(), Volby::Vysledek::spust);
    EXPECT_EQ(zaporne.vratPozicni(), (std::vector<std::string>{"scenar", "-2147483648"}));
}

TEST(VolbyTest, TheCommonOptionsAnswerAndEndTheProgram)
{
    // konec says whether a status comes back at all; -1 in status stands for none.
    struct sBeh {
        std::vector<std::string> argumenty;
        bool konec;
        int status;
        std::string vystup;
        std::string chyby;
    };
    const sBeh behy[] = {
        {{}, false, -1, "", ""},
        {{"--version"}, true, 0, std::string("prog ") + TARVINO_VERZE + "\n", ""},
        {{"--bogus"}, true, 2, "", "prog: neznama volba --bogus (napoveda: prog --help)\n"},
        {{"x"}, true, 2, "", "prog: nadbytecny argument x (napoveda: prog --help)\n"},
    };
    for (const sBeh& b : behy) {
        // The first element of an empty vector must not be read, hence the fixed label.
        SCOPED_TRACE(b.argumenty.empty() ? std::string("nothing") : b.argumenty[0]);
        std::ostringstream vystup;
        std::ostringstream chyby;
        const std::optional<int> status =
            vyridBezneVolby(Volby(kTabulka, b.argumenty), "prog", "uvod", vystup, chyby);
        // Tested apart from the value, as value_or(-1) cannot tell an empty result from a returned
        // -1.
        EXPECT_EQ(status.has_value(), b.konec);
        EXPECT_EQ(status.value_or(-1), b.status);
        EXPECT_EQ(vystup.str(), b.vystup);
        EXPECT_EQ(chyby.str(), b.chyby);
    }
}

TEST(VolbyTest, TheUsageListsEveryOptionInColumns)
{
    std::ostringstream vystup;
    std::ostringstream chyby;
    EXPECT_EQ(vyridBezneVolby(Volby(kTabulka, {"-h"}), "prog", "pouziti: prog", vystup, chyby), 0);
    EXPECT_EQ(chyby.str(), "");
    // The descriptions start two spaces after the longest left part, "--csv SOUBOR": 2 + 12 + 2 =
    // column 16.
    EXPECT_EQ(vystup.str(), "pouziti: prog\n"
                            "\n"
                            "Volby:\n"
                            "  --tsv         po radcich\n"
                            "  --csv SOUBOR  do souboru\n"
                            "  -h, --help    vypise tuto napovedu\n"
                            "  --version     vypise nazev programu a jeho verzi\n");
}

} // namespace
