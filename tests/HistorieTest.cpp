/*
 * Checks the game history end to end: records turned into tab-separated lines and back, the file
 * that holds them, and the statistics printed from it. Most record tests start from one sample
 * game, change a field or a column and compare what is read with what was written. File and report
 * tests work in a temporary folder, often with hand-written lines, and compare the text of
 * messages and tables exactly. Lines are written with their line end but read without it, so the
 * tests cut the last character before reading one back. Tests that change environment variables
 * put them back before they end.
 */
#include "historie/SouborHistorie.h"
#include "historie/StatistikyHistorie.h"
#include "historie/ZaznamHry.h"

#include "HistorieSupport.h"
#include "ModelPravidel.h"
#include "TempDir.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// The first cell carries the format version and the first column's name together. The widths
// follow the version: 13 columns up to napoveda in version 1, 14 with kostky in version 2, 22 with
// the rules in version 3, 28 with the seats in version 4. Adding a column means changing this
// text, the two tails below and the damaged-line tables.
const std::string kHlavicka =
    "verze=4\tcas\tvitez\tskore_hrace\tskore_pocitace\tkola_hrace\tkola_pocitace\t"
    "zapsano_hrace\tztracenych_hrace\tzapsano_pocitace\tztracenych_pocitace\tsouper\t"
    "napoveda\tkostky\tcil\tminimum\tvstup\tpostupka\ttri_pary\tplne\tposledni_kolo\tzacina\t"
    "hraci\tskore_hracu\tkola_hracu\tzapsano_hracu\tztracenych_hracu\tvitez_hracu\n";
// The rules' columns of the game's own rules.
const std::string kPravidlaHry = "\t10000\t350\t350\t2000\t500\tpovinne\tne\thrac";
// The seats' columns of the sample's two sides: the human won.
const std::string kMistaVzoru = "\thrac,pocitac\t10250,8300\t21,21\t10250,8300\t5,7\t1";

// Builds a fresh copy on each call, so a test can change its own without touching the others. The
// fields left alone (dice, rules) keep their defaults, and the expected lines rely on these being
// nahodne and the game's own rules.
sZaznamHry vzorovyZaznam()
{
    sZaznamHry zaznam;
    zaznam.cas = "2026-12-22T14:03:05+01:00";
    zaznam.vyhralHrac = true;
    // The order is score, turns, points banked, turns lost. In the line the two sides are
    // interleaved instead: both scores, both turn counts, then banked and lost for each side.
    zaznam.hrac = {10250, 21, 10250, 5};
    zaznam.pocitac = {8300, 21, 8300, 7};
    zaznam.souper = "pocitac";
    zaznam.napoveda = true;
    return zaznam;
}

// Leaves out verze on purpose of use: a line of version 1 or 5 can then be compared with the
// sample, and tests that care about the version check it themselves. The checks are EXPECT, so one
// failure still reports the other differing fields.
void ocekavejStejne(const sZaznamHry& a, const sZaznamHry& b)
{
    EXPECT_EQ(a.cas, b.cas);
    EXPECT_EQ(a.vyhralHrac, b.vyhralHrac);
    // Pairs the same side of both records so that one body checks the four numbers of the human
    // first and of the computer second.
    for (const auto& strany : {std::make_pair(a.hrac, b.hrac), std::make_pair(a.pocitac, b.pocitac)}) {
        EXPECT_EQ(strany.first.skore, strany.second.skore);
        EXPECT_EQ(strany.first.kol, strany.second.kol);
        EXPECT_EQ(strany.first.zapsano, strany.second.zapsano);
        EXPECT_EQ(strany.first.ztracenych, strany.second.ztracenych);
    }
    EXPECT_EQ(a.souper, b.souper);
    EXPECT_EQ(a.napoveda, b.napoveda);
    EXPECT_EQ(a.kostky, b.kostky);
    EXPECT_EQ(a.pravidla, b.pravidla);
}

} // namespace

// Pins the exact text as well as the round trip. A round trip alone would still pass if writer and
// reader changed the format together, and files already on disk would then no longer be
// understood.
TEST(ZaznamHryTest, ARecordIsOneLineUnderAHeaderThatNamesItsColumnsAndReadsBackWhole)
{
    EXPECT_EQ(vratHlavickuHistorie(), kHlavicka);
    const std::string radek = vratRadekHistorie(vzorovyZaznam());
    EXPECT_EQ(radek,
              "4\t2026-12-22T14:03:05+01:00\thrac\t10250\t8300\t21\t21\t10250\t5\t8300\t7\tpocitac\tano\t"
              "nahodne" +
                  kPravidlaHry + kMistaVzoru + "\n");

    // One object receives every read in this test. A reader that left a field untouched would show
    // up as a value carried over from the line before.
    sZaznamHry precteny;
    ASSERT_EQ(prectiRadekHistorie(radek.substr(0, radek.size() - 1), precteny), DruhRadkuHistorie::zaznam);
    ocekavejStejne(precteny, vzorovyZaznam());
    // The version comes from the line that was read, which the writer always starts with 4 in
    // these tests.
    EXPECT_EQ(precteny.verze, 4);

    // Each origin of the dice is its own word in its column, and reads back as itself.
    const std::pair<PuvodKostek, std::string> puvody[] = {
        {PuvodKostek::nahodne, "\tnahodne" + kPravidlaHry + kMistaVzoru},
        {PuvodKostek::seminko, "\tseminko" + kPravidlaHry + kMistaVzoru},
        {PuvodKostek::zadane, "\tzadane" + kPravidlaHry + kMistaVzoru}};
    // The dice column is followed by the rules and the seats, so the whole tail is compared; the
    // extra 1 in the offset makes room for the line end.
    for (const auto& [puvod, konec] : puvody) {
        sZaznamHry zaznam = vzorovyZaznam();
        zaznam.kostky = puvod;
        const std::string text = vratRadekHistorie(zaznam);
        EXPECT_EQ(text.substr(text.size() - konec.size() - 1), konec + "\n");
        ASSERT_EQ(prectiRadekHistorie(text.substr(0, text.size() - 1), precteny), DruhRadkuHistorie::zaznam);
        ocekavejStejne(precteny, zaznam);
    }
    // A line end written by a Windows editor reads the same.
    ASSERT_EQ(prectiRadekHistorie(radek.substr(0, radek.size() - 1) + "\r", precteny),
              DruhRadkuHistorie::zaznam);
    // The last pass of the loop left zadane in precteny, so this also shows that the dice are set
    // again from the line.
    ocekavejStejne(precteny, vzorovyZaznam());

    // A header and an empty line get kinds of their own, which lets the file reader pass over them
    // without counting them as damaged.
    EXPECT_EQ(prectiRadekHistorie(kHlavicka.substr(0, kHlavicka.size() - 1), precteny),
              DruhRadkuHistorie::hlavicka);
    EXPECT_EQ(prectiRadekHistorie("", precteny), DruhRadkuHistorie::prazdny);
}

// A rule set has to survive the round trip, and a line whose rules break a limit is refused whole
// instead of being read with some rules replaced.
TEST(ZaznamHryTest, TheRulesOfAGameAreItsLastColumnsAndOnlyRulesThatCanBePlayedAreRead)
{
    sZaznamHry zaznam = vzorovyZaznam();
    // Every rule differs from its default here, so a column that is dropped or swapped with its
    // neighbour changes the expected tail. The straight at 0 also shows that zero is a legal value
    // to store.
    zaznam.pravidla.cil = 5000;
    zaznam.pravidla.minimum = 300;
    zaznam.pravidla.vstup = 1000;
    zaznam.pravidla.postupka = 0;
    zaznam.pravidla.triPary = 1500;
    zaznam.pravidla.plneVolitelne = true;
    zaznam.pravidla.posledniKolo = true;
    zaznam.pravidla.zacina = Zacina::los;
    const std::string radek = vratRadekHistorie(zaznam);
    // Cutting from the dice column leaves just the part this test is about: the dice, the eight
    // rule columns and the seats.
    EXPECT_EQ(radek.substr(radek.find("\tnahodne")),
              "\tnahodne\t5000\t300\t1000\t0\t1500\tvolitelne\tano\tlos" + kMistaVzoru + "\n");
    sZaznamHry precteny;
    ASSERT_EQ(prectiRadekHistorie(radek.substr(0, radek.size() - 1), precteny), DruhRadkuHistorie::zaznam);
    ocekavejStejne(precteny, zaznam);

    // Version 3 ends with the rules, so each tail below completes the line without any seat
    // columns. The record part is valid, which leaves the tail as the one reason for refusal.
    const std::string zacatek =
        "3\t2026-12-22T14:03:05+01:00\thrac\t10250\t8300\t21\t21\t10250\t5\t8300\t7\tpocitac\tano\tnahodne";
    // Each tail is the game's own rules with one thing wrong. In the second, for example, the
    // entry of 300 lies below the minimum of 350, though 300 would be a fine entry under a minimum
    // of 300. The last has one column more than the 22 of version 3.
    const char* const poskozene[] = {
        "\t10000\t350\t350\t2000\t500\tpovinne\tne",          // who started is missing
        "\t10000\t350\t300\t2000\t500\tpovinne\tne\thrac",    // an entry below the minimum
        "\t30000\t350\t350\t2000\t500\tpovinne\tne\thrac",    // an end score out of range
        "\t10000\t375\t375\t2000\t500\tpovinne\tne\thrac",    // not a multiple of 50
        "\t10000\t350\t350\t2000\t500\tobcas\tne\thrac",      // no such re-throw
        "\t10000\t350\t350\t2000\t500\tpovinne\tmozna\thrac", // no such last round
        "\t10000\t350\t350\t2000\t500\tpovinne\tne\tnikdo",   // nobody starts
        "\t10000\t350\t350\t2000\t500\tpovinne\tne\thrac\tnavic",
    };
    for (const char* konec : poskozene) {
        EXPECT_EQ(prectiRadekHistorie(zacatek + konec, precteny), DruhRadkuHistorie::poskozeny) << konec;
    }
    // The records before version 3 were played by the game's own rules.
    ASSERT_EQ(prectiRadekHistorie("2" + zacatek.substr(1), precteny), DruhRadkuHistorie::zaznam);
    // The first good line gave precteny an end score of 5000, so the reader has to put the default
    // rules into a record whose line has no rule columns.
    EXPECT_TRUE(precteny.pravidla.jsouVychozi());
}

// Versions up to 4 must have exactly their own number of columns. A later version needs at least
// the columns of version 4, and what follows them is ignored, so an older game can still read a
// newer file.
TEST(ZaznamHryTest, ALaterVersionIsReadByTheColumnsThisOneKnowsAndAnythingElseIsDamaged)
{
    // Starts at the time column, so each case can put its own version in front and its own columns
    // behind. With a version it makes the 13 columns of version 1.
    const std::string dobry =
        "2026-12-22T14:03:05+01:00\thrac\t10250\t8300\t21\t21\t10250\t5\t8300\t7\tpocitac\tano";
    sZaznamHry zaznam;
    ASSERT_EQ(prectiRadekHistorie(
                  "5\t" + dobry + "\tnahodne" + kPravidlaHry + kMistaVzoru + "\tnovy sloupec\t42", zaznam),
              DruhRadkuHistorie::zaznam);
    // The version is kept as written, not lowered to 4; the statistics need it to say how many
    // records came from a newer format.
    EXPECT_EQ(zaznam.verze, 5);
    ocekavejStejne(zaznam, vzorovyZaznam());
    // A record of version 1 had no column for the dice: they were the game's own.
    ASSERT_EQ(prectiRadekHistorie("1\t" + dobry, zaznam), DruhRadkuHistorie::zaznam);
    EXPECT_EQ(zaznam.verze, 1);
    ocekavejStejne(zaznam, vzorovyZaznam());
    ASSERT_EQ(prectiRadekHistorie("2\t" + dobry + "\tzadane", zaznam), DruhRadkuHistorie::zaznam);
    // The time, the sides and the coach are the same as in version 1; the one added column decides
    // where the dice came from.
    EXPECT_EQ(zaznam.kostky, PuvodKostek::zadane);

    struct sPripad {
        const char* proc;
        std::string radek;
    };
    // Most cases break a single rule. The column count is checked against the version: dobry with
    // nahodne behind it is right for version 2, but one too many for version 1 and too few for
    // version 4. A glued record fails because its last cell reads ano1 and one more column follows
    // it. Limits are also checked between columns, such as 22 lost turns out of 21.
    const sPripad poskozene[] = {
        {"a column short",
         "1\t2026-12-22T14:03:05+01:00\thrac\t10250\t8300\t21\t21\t10250\t5\t8300\t7\tpocitac"},
        {"a column too many for version 1", "1\t" + dobry + "\tnahodne"},
        {"version 2 without its column for the dice", "2\t" + dobry},
        {"version 2 a column too many", "2\t" + dobry + "\tnahodne\tnavic"},
        {"dice of no known origin", "2\t" + dobry + "\tcizi"},
        {"a later version without the column for the dice", "4\t" + dobry},
        {"a later version without the columns of the rules", "4\t" + dobry + "\tnahodne"},
        {"version 4 without the columns of the seats", "4\t" + dobry + "\tnahodne" + kPravidlaHry},
        {"version 4 a column too many", "4\t" + dobry + "\tnahodne" + kPravidlaHry + kMistaVzoru + "\tnavic"},
        {"version 3 a column too many", "3\t" + dobry + "\tnahodne" + kPravidlaHry + "\tnavic"},
        {"a later version a column short",
         "2\t2026-12-22T14:03:05+01:00\thrac\t10250\t8300\t21\t21\t10250\t5"},
        {"version 0", "0\t" + dobry},
        {"no version", "x\t" + dobry},
        {"a record glued to the next", "1\t" + dobry + "1\t2026-12-22T15:00:00+01:00"},
        {"a record cut short",
         "1\t2026-12-22T14:03:05+01:00\thrac\t10250\t8300\t21\t21\t10250\t5\t8300\t7\tpocitac\tan"},
        {"no winner",
         "1\t2026-12-22T14:03:05+01:00\tnikdo\t10250\t8300\t21\t21\t10250\t5\t8300\t7\tpocitac\tano"},
        {"a negative total",
         "1\t2026-12-22T14:03:05+01:00\thrac\t-10\t8300\t21\t21\t10250\t5\t8300\t7\tpocitac\tano"},
        {"a number too long",
         "1\t2026-12-22T14:03:05+01:00\thrac\t9999999999\t8300\t21\t21\t10250\t5\t8300\t7\t"
         "pocitac\tano"},
        {"more lost turns than turns",
         "1\t2026-12-22T14:03:05+01:00\thrac\t10250\t8300\t21\t21\t10250\t22\t8300\t7\tpocitac\tano"},
        {"no offset", "1\t2026-12-22T14:03:05\thrac\t10250\t8300\t21\t21\t10250\t5\t8300\t7\tpocitac\tano"},
        {"month 13",
         "1\t2026-13-22T14:03:05+01:00\thrac\t10250\t8300\t21\t21\t10250\t5\t8300\t7\tpocitac\tano"},
        {"an opponent with a blank",
         "1\t2026-12-22T14:03:05+01:00\thrac\t10250\t8300\t21\t21\t10250\t5\t8300\t7\t"
         "muj souper\tano"},
        {"the coach neither on nor off",
         "1\t2026-12-22T14:03:05+01:00\thrac\t10250\t8300\t21\t21\t10250\t5\t8300\t7\tpocitac\tmozna"},
        {"text", "tohle neni zaznam"},
    };
    // The case's name is printed on failure, since many of these lines look nearly alike.
    for (const sPripad& pripad : poskozene) {
        EXPECT_EQ(prectiRadekHistorie(pripad.radek, zaznam), DruhRadkuHistorie::poskozeny) << pripad.proc;
    }
    // UTC written with Z by another tool is a time too.
    EXPECT_EQ(prectiRadekHistorie("1\t2026-12-22T13:03:05Z\thrac\t10250\t8300\t21\t21\t10250\t5\t8300\t7\t"
                                  "pocitac\tano",
                                  zaznam),
              DruhRadkuHistorie::zaznam);
}

#if !defined(_WIN32)
// POSIX zone rules need no zone database: Central Europe in winter and summer, Newfoundland's
// half hour behind, and UTC.
TEST(ZaznamHryTest, TheTimeIsLocalWithItsOffsetFromUtc)
{
    // The zone belongs to the whole process, so a test that left it changed would shift the local
    // times of every test after it.
    const char* puvodni = std::getenv("TZ");
    // The value is copied because setenv may invalidate what getenv returned. After this the
    // pointer is used only to tell an unset variable from an empty one.
    const std::string predtim = puvodni != nullptr ? puvodni : "";
    struct sPripad {
        const char* zona;
        std::time_t kdy;
        const char* cas;
    };
    // 1797944585: 2026-12-22 13:03:05 UTC; 1784725200: 2026-07-22 13:00:00 UTC.
    const sPripad pripady[] = {
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1797944585, "2026-12-22T14:03:05+01:00"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1784725200, "2026-07-22T15:00:00+02:00"},
        {"NST3:30NDT,M3.2.0,M11.1.0", 1797944585, "2026-12-22T09:33:05-03:30"},
        {"UTC0", 1797944585, "2026-12-22T13:03:05+00:00"},
    };
    // tzset is called after each change so that the C library takes up the new rules before a time
    // is converted. In a POSIX rule the sign counts westward: CET-1 is one hour ahead of UTC, so
    // 13:03:05 becomes 14:03:05, and NST3:30 is behind, which gives 09:33:05.
    for (const sPripad& pripad : pripady) {
        ::setenv("TZ", pripad.zona, 1);
        ::tzset();
        EXPECT_EQ(vratMistniCas(pripad.kdy), pripad.cas) << pripad.zona;
        // The text made for each zone also goes through a written line, because the reader checks
        // the form of the time and has to accept every offset the writer can give here, -03:30
        // included.
        sZaznamHry zaznam = vzorovyZaznam();
        zaznam.cas = vratMistniCas(pripad.kdy);
        const std::string radek = vratRadekHistorie(zaznam);
        EXPECT_EQ(prectiRadekHistorie(radek.substr(0, radek.size() - 1), zaznam), DruhRadkuHistorie::zaznam);
    }
    // An unset TZ and an empty one mean different zones, so the variable is removed if it was not
    // there before. The checks in the loop are EXPECT, so a failed one still reaches this point.
    if (puvodni != nullptr) {
        ::setenv("TZ", predtim.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}
#endif

// Covers the life of a new history: missing folders, the header written once, then one line for
// each game.
TEST(SouborHistorieTest, TheFirstRecordCreatesTheFoldersAndTheHeaderAndEveryLaterOneIsAppended)
{
    TempDir tmp;
    // Neither of the two levels exists yet, so the first write has to create both.
    const fs::path slozka = tmp.cesta() / "data" / "tarvino";
    const SouborHistorie soubor(slozka);
    EXPECT_EQ(soubor.vratCestu(), slozka / "historie.tsv");
    // Differs from the sample in the winner, the coach and all the counts, so the two records
    // cannot be taken for one another when their order is checked below.
    sZaznamHry druhy = vzorovyZaznam();
    druhy.vyhralHrac = false;
    druhy.napoveda = false;
    druhy.hrac = {9600, 30, 9600, 12};
    druhy.pocitac = {10100, 30, 10100, 9};

    std::string chyba;
    ASSERT_TRUE(soubor.zapis(vzorovyZaznam(), chyba)) << chyba;
    ASSERT_TRUE(soubor.zapis(druhy, chyba)) << chyba;
    // Comparing the whole file shows that the second write neither repeats the header nor touches
    // the first record.
    EXPECT_EQ(obsah(soubor.vratCestu()),
              kHlavicka + vratRadekHistorie(vzorovyZaznam()) + vratRadekHistorie(druhy));
#if !defined(_WIN32)
    struct stat stav;
    ASSERT_EQ(::stat(slozka.c_str(), &stav), 0);
    // The game's own folder must be open to its owner alone, with exactly these bits; the parent
    // made on the way is only checked to give nothing to the group and to others.
    EXPECT_EQ(stav.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((tmp.cesta() / "data").c_str(), &stav), 0);
    EXPECT_EQ(stav.st_mode & 0077, 0u) << "a missing data folder is made private too";
#endif

    const sNactenaHistorie historie = nactiCelou(soubor);
    EXPECT_TRUE(historie.cteni.existuje);
    EXPECT_EQ(historie.cteni.chyba, "");
    // An empty list means that the header was recognised and not reported as a damaged line.
    EXPECT_TRUE(historie.cteni.prvniPoskozene.empty());
    ASSERT_EQ(historie.zaznamy.size(), 2u);
    ocekavejStejne(historie.zaznamy[0], vzorovyZaznam());
    ocekavejStejne(historie.zaznamy[1], druhy);
}

// The state of the file's end decides what is written before a record: the header into an empty
// file, a line end after an unfinished line.
TEST(SouborHistorieTest, AnEmptyFileGetsTheHeaderAndALastLineWithoutItsEndIsLeftWhole)
{
    TempDir tmp;
    const SouborHistorie soubor(tmp.cesta());
    // The file exists but has no bytes, so testing for existence alone would leave it without a
    // header.
    zapisSoubor(soubor.vratCestu(), "");
    std::string chyba;
    ASSERT_TRUE(soubor.zapis(vzorovyZaznam(), chyba)) << chyba;
    EXPECT_EQ(obsah(soubor.vratCestu()), kHlavicka + vratRadekHistorie(vzorovyZaznam()));

    // A write cut short, or an editor, leaves the last line without its end: the next record goes
    // on a line of its own and the line before it stays as it was.
    const std::string useknuty = kHlavicka + "1\t2026-12-21T20:00:00+01:00\thrac\t100";
    zapisSoubor(soubor.vratCestu(), useknuty);
    ASSERT_TRUE(soubor.zapis(vzorovyZaznam(), chyba)) << chyba;
    // Without the added line end the new record would be glued to the cut one and both would be
    // lost.
    EXPECT_EQ(obsah(soubor.vratCestu()), useknuty + "\n" + vratRadekHistorie(vzorovyZaznam()));
    const sNactenaHistorie historie = nactiCelou(soubor);
    EXPECT_EQ(historie.cteni.prvniPoskozene, std::vector<std::uint64_t>{2});
    ASSERT_EQ(historie.zaznamy.size(), 1u);
    ocekavejStejne(historie.zaznamy[0], vzorovyZaznam());
}

// One bad line must not cost the player the rest of the history, and a missing file is the normal
// state before the first game, not an error.
TEST(SouborHistorieTest, ReadingSkipsOnlyTheDamagedLinesAndAMissingFileIsAnEmptyRecord)
{
    TempDir tmp;
    const SouborHistorie soubor(tmp.cesta());
    const sNactenaHistorie chybi = nactiCelou(soubor);
    // existuje is what tells a missing file from one with no records; in both cases the error text
    // is empty.
    EXPECT_FALSE(chybi.cteni.existuje);
    EXPECT_EQ(chybi.cteni.chyba, "");
    EXPECT_TRUE(chybi.zaznamy.empty());

    const std::string dobry = vratRadekHistorie(vzorovyZaznam());
    // Swaps the leading 4 for a 5 and leaves out the line end: counting size minus 2 characters
    // from position 1 stops just before it. The extra column then makes 29, which a version above
    // 4 may have.
    const std::string pozdejsi = "5" + dobry.substr(1, dobry.size() - 2) + "\tdalsi\n";
    // Line 1 the header, 3 damaged, 4 empty, 5 of a later version, 6 a header again (two files
    // joined), 7 damaged, 8 good without its line end.
    zapisSoubor(soubor.vratCestu(), kHlavicka + dobry + "rozbity radek\n\n" + pozdejsi + kHlavicka +
                                        "1\t2026\n" + dobry.substr(0, dobry.size() - 1));
    const sNactenaHistorie historie = nactiCelou(soubor);
    EXPECT_TRUE(historie.cteni.existuje);
    EXPECT_EQ(historie.cteni.chyba, "");
    // Line numbers start at 1 and count headers and empty lines too, so they match what an editor
    // shows.
    EXPECT_EQ(historie.cteni.prvniPoskozene, (std::vector<std::uint64_t>{3, 7}));
    ASSERT_EQ(historie.zaznamy.size(), 3u);
    for (const sZaznamHry& zaznam : historie.zaznamy) {
        ocekavejStejne(zaznam, vzorovyZaznam());
    }
    EXPECT_EQ(historie.zaznamy[1].verze, 5);
    EXPECT_EQ(historie.cteni.novejsich, 1u);
    EXPECT_EQ(historie.cteni.nejnovejsiVerze, 5);
}

#if !defined(_WIN32)
// Neither a link planted in the record's place nor anything but a regular file is ever written
// or read; a named pipe does not block the game.
TEST(SouborHistorieTest, OnlyARegularFileIsWrittenOrReadNeverALinkAPipeOrAFolder)
{
    // priprav puts the obstacle in the history's place and cil is a foreign file that a link may
    // point to. A plain function pointer is enough because the lambdas capture nothing.
    struct sPripad {
        const char* co;
        void (*priprav)(const fs::path& cesta, const fs::path& cil);
        const char* duvod;
    };
    // The link to nowhere matters by itself: opening it for creation in the usual way would make a
    // new file at the far end. A pipe without a partner can block a plain open, so a mistake there
    // would hang the test instead of failing it.
    const sPripad pripady[] = {
        {"a symbolic link",
         [](const fs::path& cesta, const fs::path& cil) { fs::create_symlink(cil, cesta); },
         "je to symbolicky odkaz"},
        {"a link to nowhere",
         [](const fs::path& cesta, const fs::path& cil) {
             fs::create_symlink(cil.string() + "-nikde", cesta);
         },
         "je to symbolicky odkaz"},
        {"a folder", [](const fs::path& cesta, const fs::path&) { fs::create_directory(cesta); },
         "je to adresar"},
        {"a named pipe", [](const fs::path& cesta, const fs::path&) { ::mkfifo(cesta.c_str(), 0600); },
         "je to pojmenovana roura"},
    };
    for (const sPripad& pripad : pripady) {
        SCOPED_TRACE(pripad.co);
        // A new folder for each case, since the obstacle from the case before would still hold the
        // path.
        TempDir tmp;
        const fs::path cil = tmp.cesta() / "cizi.txt";
        zapisSoubor(cil, "cizi obsah\n");
        const SouborHistorie soubor(tmp.cesta() / "tarvino");
        // The folder is made here because the obstacle must be in place before the first write,
        // which would otherwise create the folder itself.
        fs::create_directory(tmp.cesta() / "tarvino");
        pripad.priprav(soubor.vratCestu(), cil);

        std::string chyba;
        EXPECT_FALSE(soubor.zapis(vzorovyZaznam(), chyba));
        EXPECT_EQ(chyba, "Hru nelze zapsat do historie " + soubor.vratCestu().string() + ": " + pripad.duvod);
        // Following the link would have added a record to this foreign file, so its content must
        // stay exactly as it was.
        EXPECT_EQ(obsah(cil), "cizi obsah\n");
        const sNactenaHistorie historie = nactiCelou(soubor);
        // Something does stand at the path, so it counts as existing even when the link's target
        // does not. Otherwise an unreadable history would be shown as one that has not begun.
        EXPECT_TRUE(historie.cteni.existuje);
        EXPECT_EQ(historie.cteni.chyba,
                  "Historii " + soubor.vratCestu().string() + " nelze precist: " + pripad.duvod);
        EXPECT_TRUE(historie.zaznamy.empty());
    }
}

// As root every folder is writable, so the folder that cannot be made is one whose place a file
// holds.
TEST(SouborHistorieTest, AFolderThatCannotBeMadeIsOneLineNamingTheFileAndTheReason)
{
    // The path asks for a folder below data, which is a regular file here, so creating it fails
    // for every user alike.
    TempDir tmp;
    zapisSoubor(tmp.cesta() / "data", "soubor, ne slozka\n");
    const SouborHistorie soubor(tmp.cesta() / "data" / "tarvino");
    std::string chyba;
    EXPECT_FALSE(soubor.zapis(vzorovyZaznam(), chyba));
    // The message carries both the history file and the folder that could not be made, since the
    // player knows the first but has to put the second right.
    EXPECT_EQ(chyba, "Hru nelze zapsat do historie " + soubor.vratCestu().string() + ": slozku " +
                         (tmp.cesta() / "data" / "tarvino").string() +
                         " nelze vytvorit: v ceste je soubor misto slozky");
    // The file in the way must not be removed or replaced to make room for the folder.
    EXPECT_EQ(obsah(tmp.cesta() / "data"), "soubor, ne slozka\n");
}

// XDG_DATA_HOME counts only when it holds an absolute path. Unset, empty and relative values all
// fall back to .local/share under HOME.
TEST(SouborHistorieTest, TheDataFolderFollowsXdgDataHomeThenHome)
{
    struct sPripad {
        const char* data;
        const char* domov;
        const char* slozka;
    };
    // A null pointer stands for an unset variable, which is a different case from the empty text
    // in the third row. HOME is the same throughout, so only the first variable decides the
    // result.
    const sPripad pripady[] = {
        {"/tmp/data", "/home/hrac", "/tmp/data/tarvino"},
        {nullptr, "/home/hrac", "/home/hrac/.local/share/tarvino"},
        {"", "/home/hrac", "/home/hrac/.local/share/tarvino"},
        {"relativni/cesta", "/home/hrac", "/home/hrac/.local/share/tarvino"},
    };
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* domov = std::getenv("HOME");
    // Copies are taken before the loop because setenv and unsetenv may invalidate the pointers.
    // Later the pointers serve only to tell whether each variable was set.
    const std::string puvodniData = data != nullptr ? data : "";
    const std::string puvodniDomov = domov != nullptr ? domov : "";
    for (const sPripad& pripad : pripady) {
        if (pripad.data != nullptr) {
            ::setenv("XDG_DATA_HOME", pripad.data, 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
        ::setenv("HOME", pripad.domov, 1);
        fs::path slozka;
        std::string chyba;
        EXPECT_TRUE(SouborHistorie::najdiSlozku(slozka, chyba)) << chyba;
        EXPECT_EQ(slozka, fs::path(pripad.slozka)) << (pripad.data != nullptr ? pripad.data : "(unset)");
    }
    // Each variable is set back or removed, so that one which was unset does not end up set to an
    // empty text.
    data != nullptr ? ::setenv("XDG_DATA_HOME", puvodniData.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    domov != nullptr ? ::setenv("HOME", puvodniDomov.c_str(), 1) : ::unsetenv("HOME");
}
#endif

// Compares the entire report with figures that can be added up by hand from four games, so a
// change of wording, width or rounding fails here as well.
TEST(StatistikyHistorieTest, TheStatisticsOfAHandMadeRecordAreWhatItHolds)
{
    TempDir tmp;
    const SouborHistorie soubor(tmp.cesta());
    // Four games (line 4 is damaged, line 3 of version 2, line 6 of a later one, the others of
    // version 1), two won by the human, two with the coach. Human: 68 turns, 35 500 points, 17 lost;
    // computer: 66 turns, 36 150, 20 lost.
    zapisSoubor(
        soubor.vratCestu(),
        kHlavicka +
            "1\t2026-12-20T19:00:00+01:00\thrac\t10200\t8450\t20\t19\t10200\t5\t8450\t6\tpocitac\tne\n" +
            "2\t2026-12-21T20:15:30+01:00\tpocitac\t9100\t10350\t18\t18\t9100\t4\t10350\t5\tpocitac\tano\t"
            "zadane\n" +
            "1\t2026-12-21T21:00:00+01:00\tnikdo\t0\t0\t0\t0\t0\t0\t0\t0\tpocitac\tne\n" +
            "1\t2026-12-22T14:03:05+01:00\thrac\t10000\t7300\t16\t15\t10000\t3\t7300\t6\tpocitac\tano\n" +
            "5\t2026-12-23T09:30:00+01:00\tpocitac\t6200\t10050\t14\t14\t6200\t5\t10050\t3\tpocitac\tne\t"
            "nahodne" +
            kPravidlaHry + "\thrac,pocitac\t6200,10050\t14,14\t6200,10050\t5,3\t2\tnovy\n");
    std::ostringstream vystup;
    std::ostringstream chyby;
    // A damaged line and a newer version are warnings only: the status stays 0, and the messages
    // go to the second stream so that the report remains clean text.
    EXPECT_EQ(spustStatistiky(tmp.cesta(), vystup, chyby), 0);

    const std::string nazev = soubor.vratCestu().string();
    EXPECT_EQ(chyby.str(), "Radek 4 historie " + nazev +
                               " je poskozeny, vynechavam ho.\n"
                               "Zaznamu v novejsi verzi formatu (5): 1; ctu z nich jen sloupce verze 4.\n");
    // The human's mean is 35500 / 68 = 522.059 and the lost share 17 / 68 = 0.2500. The coach was
    // on in games of 18 and 16 turns, giving 19100 / 34 = 561.765. In the chart the widest margin,
    // 3850, needs 19 characters at 200 points each; bars are rounded to the nearest character, so
    // 2700 / 200 = 13.5 shows as 14.
    EXPECT_EQ(vystup.str(),
              "Historie her: " + nazev +
                  "\n"
                  "\n"
                  "Dohranych her: 4\n"
                  "  vyhral hrac:    2\n"
                  "  vyhral pocitac: 2\n"
                  "  podil vyher hrace: 50.0 %, 95% interval (Wilson) 15.0 az 85.0 %\n"
                  "\n"
                  "Body za kolo: prumer = vsechny zapsane body / vsechna kola (kolo bez bodu je 0)\n"
                  "                          kol   prumer bodu za kolo   podil kol bez bodu\n"
                  "  hrac                     68               522.059               0.2500\n"
                  "  pocitac, namereno        66               547.727               0.3030\n"
                  "  pocitac, presne                           532.034               0.3159\n"
                  "  optimum kola, presne                      545.331               0.2472\n"
                  "\n"
                  "Vsechny hry: rozdil skore hrac minus pocitac, nejstarsi nahore\n"
                  "  (jeden znak # = 200 bodu)\n"
                  "  2026-12-20 19:00   +1750                           |#########\n"
                  "  2026-12-21 20:15   -1250                     ######|\n"
                  "  2026-12-22 14:03   +2700                           |##############\n"
                  "  2026-12-23 09:30   -3850        ###################|\n"
                  "\n"
                  "S napovedou a bez ni (vase hry, vase kola):\n"
                  "                  her   vyhry hrace     95% interval   bodu za kolo   bez bodu\n"
                  "  s napovedou       2    1 (50.0 %)    9.5 az 90.5 %        561.765     0.2059\n"
                  "  bez napovedy      2    1 (50.0 %)    9.5 az 90.5 %        482.353     0.2941\n");
    // Every line but the first, which names the file, fits 80 columns.
    const std::vector<std::string> text = radky(vystup.str());
    // Starts at 1 because the length of the first line depends on the temporary folder's path.
    for (std::size_t i = 1; i < text.size(); ++i) {
        EXPECT_LE(text[i].size(), 80u) << text[i];
    }
}

// Twenty-two games are two more than the chart shows, and a second opponent makes the report add
// rows that it leaves out when there is only one.
TEST(StatistikyHistorieTest, TheChartShowsTheLastTwentyGamesAndEachOpponentHasItsRow)
{
    TempDir tmp;
    const SouborHistorie soubor(tmp.cesta());
    std::string text = kHlavicka;
    // 22 games: game k (from 1) ends k * 100 points apart, the human ahead in the odd ones; the
    // last one against another opponent, lost by 12 000 points.
    for (int k = 1; k <= 21; ++k) {
        // Odd games go to the human, so the 21 regular games give 11 wins to the human and 10 to
        // the computer; the last game brings the computer to 11.
        const bool vyhral = k % 2 == 1;
        const int vitez = 10000;
        const int porazeny = 10000 - k * 100;
        const std::string h = std::to_string(vyhral ? vitez : porazeny);
        const std::string p = std::to_string(vyhral ? porazeny : vitez);
        // Game k is dated on day k + 1 and the day is built from two digits: game 8 gives 0 and 9,
        // game 9 gives 1 and 0.
        text += "1\t2026-12-" + std::to_string(k + 1 < 10 ? 0 : (k + 1) / 10) + std::to_string((k + 1) % 10) +
                "T10:00:00+01:00\t" + (vyhral ? "hrac" : "pocitac") + "\t" + h + "\t" + p + "\t10\t10\t" + h +
                "\t2\t" + p + "\t3\tpocitac\tne\n";
    }
    text += "1\t2026-12-23T11:00:00+01:00\tpocitac\t0\t12000\t5\t5\t0\t5\t12000\t1\tmistr\tne\n";
    zapisSoubor(soubor.vratCestu(), text);
    std::ostringstream vystup;
    std::ostringstream chyby;
    EXPECT_EQ(spustStatistiky(tmp.cesta(), vystup, chyby), 0);
    EXPECT_EQ(chyby.str(), "");

    const std::string v = vystup.str();
    // The counts cover all 22 games, not just those in the chart.
    EXPECT_NE(v.find("Dohranych her: 22\n  vyhral hrac:    11\n  vyhral pocitac: 11\n"
                     "  her proti souperi pocitac: 21\n  her proti souperi mistr: 1\n"),
              std::string::npos)
        << v;
    // Each opponent's turns are kept apart. The first has 21 games of 10 turns with 3 lost in
    // each, so 63 / 210 = 0.3000; the second has 12000 / 5 = 2400 points a turn.
    EXPECT_NE(v.find("\n  pocitac, namereno       210               942.381               0.3000\n"
                     "  mistr, namereno           5              2400.000               0.2000\n"),
              std::string::npos)
        << v;
    // Games 3 to 22; the widest margin, 12 000 points, fits 25 characters of 500 points.
    EXPECT_NE(v.find("Poslednich 20 her z 22: rozdil skore hrac minus pocitac, nejstarsi nahore\n"
                     "  (jeden znak # = 500 bodu)\n"
                     "  2026-12-04 10:00    +300                           |#\n"
                     "  2026-12-05 10:00    -400                          #|\n"),
              std::string::npos)
        << v;
    // At 500 points a character 2100 gives 4.2, drawn as 4, and 12000 gives 24. A negative margin
    // grows to the left of the axis and a positive one to the right.
    EXPECT_NE(v.find("  2026-12-22 10:00   +2100                           |####\n"
                     "  2026-12-23 11:00  -12000   ########################|\n"),
              std::string::npos)
        << v;
    // Games 1 and 2 are the ones dated on the 2nd and the 3rd, the two that the limit of twenty
    // pushes out.
    EXPECT_EQ(v.find("2026-12-02 10:00"), std::string::npos);
    EXPECT_EQ(v.find("2026-12-03 10:00"), std::string::npos);
    EXPECT_EQ(v.find("napovedou"), std::string::npos) << "no split when the coach was never on";
}

// Having no games is an ordinary answer on standard output with status 0, worded differently for a
// missing file and for one without records.
TEST(StatistikyHistorieTest, AMissingOrEmptyRecordSaysSoAndEndsWithSuccess)
{
    TempDir tmp;
    const SouborHistorie soubor(tmp.cesta());
    const std::string nazev = soubor.vratCestu().string();
    std::ostringstream chybi;
    std::ostringstream chyby;
    EXPECT_EQ(spustStatistiky(tmp.cesta(), chybi, chyby), 0);
    EXPECT_EQ(chybi.str(), "Zatim zadna dohrana hra: historie " + nazev + " neexistuje.\n");

    // The third file has a damaged line but still succeeds, because its header shows that it is a
    // history. A file without a header or a record is treated as an error, as a later test shows.
    for (const std::string& text : {std::string(), kHlavicka, kHlavicka + "rozbity\n"}) {
        zapisSoubor(soubor.vratCestu(), text);
        std::ostringstream prazdna;
        std::ostringstream varovani;
        EXPECT_EQ(spustStatistiky(tmp.cesta(), prazdna, varovani), 0);
        EXPECT_EQ(prazdna.str(), "Zatim zadna dohrana hra: historie " + nazev + " zadnou neobsahuje.\n");
        EXPECT_EQ(varovani.str(), text.size() > kHlavicka.size()
                                      ? "Radek 2 historie " + nazev + " je poskozeny, vynechavam ho.\n"
                                      : "");
    }
    EXPECT_EQ(chyby.str(), "");
}

// These values appear as fixed text in the expected report, so this test tells a change in the
// calculation from a change in the layout.
TEST(StatistikyHistorieTest, TheExactFiguresAreTheStrengthReportsOwn)
{
    const sPresnaSila sila = vypocitejPresnouSilu();
    // The tolerance is half a unit of the last printed digit: 5e-4 for three decimals, 5e-5 for
    // the shares with four.
    EXPECT_NEAR(sila.prumerPocitace, 532.034, 5e-4);
    EXPECT_NEAR(sila.nicPocitace, 0.3159, 5e-5);
    EXPECT_NEAR(sila.prumerOptima, 545.331, 5e-4);
    EXPECT_NEAR(sila.nicOptima, 0.2472, 5e-5);
}

// Many damaged lines are named for the first few and counted after, in two more lines at most.
TEST(StatistikyHistorieTest, ManyDamagedLinesAreNamedForTheFirstFiveAndCountedAfter)
{
    // A badly damaged file must not flood the terminal, yet the reader still has to count every
    // line and find the good record.
    TempDir tmp;
    const SouborHistorie soubor(tmp.cesta());
    std::string text = kHlavicka + vratRadekHistorie(vzorovyZaznam());
    for (int i = 0; i < 100000; ++i) {
        text += "rozbity\n";
    }
    zapisSoubor(soubor.vratCestu(), text);
    std::ostringstream vystup;
    std::ostringstream chyby;
    EXPECT_EQ(spustStatistiky(tmp.cesta(), vystup, chyby), 0);
    const std::string nazev = soubor.vratCestu().string();
    std::string ocekavane;
    for (int radek = 3; radek <= 7; ++radek) {
        ocekavane +=
            "Radek " + std::to_string(radek) + " historie " + nazev + " je poskozeny, vynechavam ho.\n";
    }
    ocekavane += "Dalsich 99995 poskozenych radku historie " + nazev + " vynechavam (celkem 100000).\n";
    EXPECT_EQ(chyby.str(), ocekavane);
    EXPECT_NE(vystup.str().find("Dohranych her: 1\n"), std::string::npos) << vystup.str();
}

// A file that is no record at all, or too large to be one, is one line and status 4, and
// nothing is printed on standard output.
TEST(StatistikyHistorieTest, AFileWithNoLineOfARecordOrTooLargeIsOneLineAndStatusFour)
{
    // An error here has to stop before any report is printed, so a wrong file is not mistaken for
    // an empty history.
    TempDir tmp;
    const SouborHistorie soubor(tmp.cesta());
    const std::string nazev = soubor.vratCestu().string();
    struct sPripad {
        const char* proc;
        std::string obsah;
        std::string radek;
    };
    // The NUL bytes contain no line end, so all of them count as one damaged line, while the text
    // gives three. Neither file has a header, which is what sets them apart from a damaged
    // history.
    const sPripad pripady[] = {
        {"ten megabytes of NUL bytes", std::string(10 << 20, '\0'),
         "Historii " + nazev + " nelze precist: zadny radek neni zaznam hry (poskozenych radku: 1)\n"},
        {"lines of text", "jedna\ndva\ntri\n",
         "Historii " + nazev + " nelze precist: zadny radek neni zaznam hry (poskozenych radku: 3)\n"},
    };
    for (const sPripad& pripad : pripady) {
        zapisSoubor(soubor.vratCestu(), pripad.obsah);
        std::ostringstream vystup;
        std::ostringstream chyby;
        EXPECT_EQ(spustStatistiky(tmp.cesta(), vystup, chyby), 4) << pripad.proc;
        EXPECT_EQ(chyby.str(), pripad.radek) << pripad.proc;
        EXPECT_EQ(vystup.str(), "") << pripad.proc;
    }
    // A sparse file larger than any record, never read.
    fs::resize_file(soubor.vratCestu(), kNejvetsiHistorie + 1);
    // The file was stretched to one byte over the limit and still begins with the text of the last
    // case. The message about its size therefore shows that the size is judged before the lines
    // are.
    std::ostringstream vystup;
    std::ostringstream chyby;
    EXPECT_EQ(spustStatistiky(tmp.cesta(), vystup, chyby), 4);
    EXPECT_EQ(chyby.str(), "Historii " + nazev + " nelze precist: soubor je prilis velky (nejvic 4 GB)\n");
    EXPECT_EQ(vystup.str(), "");
}

// Each opponent's games are added up apart, in the order of the opponents' first games, however
// many there are and however their games interleave.
TEST(StatistikyHistorieTest, EveryOpponentIsCountedOnceInTheOrderOfItsFirstGame)
{
    // The summary is fed directly, without a file, so the test looks at the adding up alone.
    SouhrnHistorie souhrn;
    // Opponent k plays games k, k + 300, ... of 3000; its computer banks k points a game.
    std::vector<long long> her(300, 0);
    for (int hra = 0; hra < 3000; ++hra) {
        sZaznamHry zaznam = vzorovyZaznam();
        // The opponents take turns, so game 0 and game 300 both belong to s0 and its games are
        // never next to each other. Each opponent ends with 10 games.
        const int k = hra % 300;
        zaznam.souper = "s" + std::to_string(k);
        zaznam.pocitac = {k, 1, k, 0};
        souhrn.pridej(zaznam);
        ++her[static_cast<std::size_t>(k)];
    }
    ASSERT_EQ(souhrn.vratSoupere().size(), 300u);
    for (std::size_t k = 0; k < 300; ++k) {
        const auto& [souper, jeho] = souhrn.vratSoupere()[k];
        EXPECT_EQ(souper, "s" + std::to_string(k));
        EXPECT_EQ(static_cast<long long>(jeho.her), her[k]);
        // The banked points carry the opponent's number: opponent 7, for example, must hold 7 * 10
        // = 70. A game credited to the wrong opponent would change the sum.
        EXPECT_EQ(jeho.pocitac.zapsano, static_cast<long long>(k) * her[k]);
    }
    EXPECT_EQ(souhrn.vratVse().her, 3000u);
    const std::vector<sZaznamHry> posledni = souhrn.vratPosledni();
    ASSERT_EQ(posledni.size(), kHerGrafu);
    // The chart keeps the latest games, oldest first. They run from game 2980 to 2999, and 2980 %
    // 300 = 280 names the first of them.
    EXPECT_EQ(posledni.front().souper, "s280");
    EXPECT_EQ(posledni.back().souper, "s299");
}

// Games of other rules are shown apart, each rule set with its games and its turns beside the
// exact figures of its own rules: the game's own 532.034 and 545.331, and under a minimum of 300
// the single-turn optimum of a model of those rules.
TEST(StatistikyHistorieTest, EachRuleSetIsShownWithTheExactFiguresOfItsOwnRules)
{
    // The three games fall into two groups: one by the game's own rules and two by a changed set,
    // which are added together because all their rules agree.
    SouhrnHistorie souhrn;
    souhrn.pridej(vzorovyZaznam());
    sZaznamHry domaci = vzorovyZaznam();
    domaci.pravidla.cil = 5000;
    domaci.pravidla.minimum = 300;
    // The entry is lowered with the minimum. The heading expected below names only the end score
    // and the minimum, so an entry equal to the minimum is not listed.
    domaci.pravidla.vstup = 300;
    domaci.vyhralHrac = false;
    souhrn.pridej(domaci);
    souhrn.pridej(domaci);
    ASSERT_EQ(souhrn.vratSkupiny().size(), 2u);

    std::ostringstream vystup;
    // The exact figures passed in are those of the game's own rules; the ones for the other group
    // have to be worked out from that group's rules.
    vypisStatistiky(vystup, "historie.tsv", souhrn, vypocitejPresnouSilu());
    const std::string text = vystup.str();
    const std::size_t vychozi = text.find("Pravidla: pravidla hry\n  her: 1, vyhral hrac: 1 (100.0 %)\n");
    const std::size_t jine = text.find("Pravidla: konecne skore 5000 bodu, minimum pro zapis kola 300 bodu\n "
                                       " her: 2, vyhral hrac: 0 (0.0 %)\n");
    ASSERT_NE(vychozi, std::string::npos) << text;
    ASSERT_NE(jine, std::string::npos) << text;
    // The search starts at the group's heading, so a matching line printed earlier does not
    // satisfy it.
    EXPECT_NE(text.find("  optimum kola, presne                      545.331", vychozi), std::string::npos);
    // The expected optimum comes from the tests' model of the rules, not from a fixed number, and
    // is printed with three decimals like the report.
    const model::Optimum optimum({300, 2000, 500, false}, 20000);
    std::ostringstream cislo;
    cislo.setf(std::ios::fixed);
    cislo.precision(3);
    cislo << optimum.hodnota(0, 6);
    // The number is right-aligned, so the gap shrinks as it grows: name and number are 29
    // characters apart at the far end, which leaves 22 blanks before a seven-character figure such
    // as 545.331.
    EXPECT_NE(
        text.find("  optimum kola, presne" + std::string(7 + 22 - cislo.str().size(), ' ') + cislo.str(),
                  jine),
        std::string::npos)
        << text;
}

// Games of seats beside a game of two: every person's name and every computer player with its
// games (one a game, whatever its seats), wins, turns and mean points per turn, in the order of
// their first games; the design's human is "hrac".
TEST(StatistikyHistorieTest, EachPersonsNameAndEachComputerPlayerIsCountedOverItsSeats)
{
    // The first two games have seats, and the third is of version 3 without them. Its two sides
    // still have to be counted, under hrac and the opponent's name.
    TempDir tmp;
    const SouborHistorie soubor(tmp.cesta());
    zapisSoubor(
        soubor.vratCestu(),
        kHlavicka +
            "4\t2026-12-24T19:00:00+01:00\thrac\t10050\t8000\t20\t19\t10050\t5\t8000\t6\thraci\tne\tnahodne" +
            kPravidlaHry + "\tAna,Petr,pocitac\t10050,3000,8000\t20,20,19\t10050,3000,8000\t5,10,6\t1\n" +
            "4\t2026-12-24T20:00:00+01:00\thrac\t10000\t9000\t10\t10\t10000\t2\t9000\t3\thraci\tne\tnahodne" +
            kPravidlaHry + "\tPetr,mistr,mistr 2\t10000,9000,500\t10,10,9\t10000,9000,500\t2,3,7\t1\n" +
            "3\t2026-12-24T21:00:00+01:00\tpocitac\t9000\t10000\t15\t15\t9000\t4\t10000\t5\tpocitac\tne\t"
            "nahodne" +
            kPravidlaHry + "\n");
    std::ostringstream vystup;
    std::ostringstream chyby;
    EXPECT_EQ(spustStatistiky(tmp.cesta(), vystup, chyby), 0);
    EXPECT_EQ(chyby.str(), "");
    const std::string text = vystup.str();
    const std::size_t zacatek = text.find("Hraci podle jmen");
    ASSERT_NE(zacatek, std::string::npos) << text;
    // Cuts the table out from its heading to the row of exact figures, so the rest of the report
    // can change without breaking this test. The heading was asserted first because substr throws
    // on a start past the end.
    const std::string blok = text.substr(zacatek, text.find("  pocitac, presne", zacatek) - zacatek);
    // Ana 10 050 / 20; Petr 13 000 / 30, 12 lost; pocitac 18 000 / 34, 11 lost; mistr 9 500 / 19, 10
    // lost; hrac 9 000 / 15, 4 lost.
    EXPECT_EQ(blok,
              "Hraci podle jmen (vsechny hry, z toho u jedne klavesnice 2; pocitac na vice mistech jednou):\n"
              "                         her  vyher     kol   bodu za kolo  bez bodu\n"
              "  Ana                      1      1      20        502.500    0.2500\n"
              "  Petr                     2      1      30        433.333    0.4000\n"
              "  pocitac (pocitac)        2      1      34        529.412    0.3235\n"
              "  mistr (pocitac)          1      0      19        500.000    0.5263\n"
              "  hrac                     1      0      15        600.000    0.2667\n");
}
