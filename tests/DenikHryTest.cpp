/*
 * These tests pin the text form of the game's journal, its life on disk, and two results drawn
 * from it: the tally of throws that score nothing and the proof of the throws from the seed. Text
 * goes in through prectiTextDeniku or prectiRadekUdalosti and comes out as events; events go back
 * to text through vratRadekUdalosti or a ZapisDeniku. Most cases share the seed 42, its hash
 * kOtisk42 and the header kHlavicka, which have to agree with one another. The disk tests depend
 * on order: a journal is begun, let go by destroying its writer, found again and then resumed.
 */
#include "historie/DenikHry.h"
#include "historie/DukazDeniku.h"
#include "historie/FerovostKostek.h"
#include "historie/ZapisDeniku.h"
#include "platforma/Sha256.h"
#include "pravidla/GeneratorKostek.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// It has to stay above kHlavicka, which is built from it: constants of one source file are
// initialised in the order they are defined.
const std::string kOtisk42 = "73475cb40a568e8da8a045ced110137e159f890ac4da883b6b17dc651b3a8049";
const std::string kHlavicka = "tarvino-denik 1 program=1.1.0 pravidla=vychozi souper=pocitac napoveda=ne "
                              "vstup=terminal seminko=zadane otisk=" +
                              kOtisk42 + " zacatek=2026-12-25T12:22:05+01:00\n";

// Builds an event of the two-sided game, where pocitac picks P over H in the line. The seat misto
// keeps its default, and kinds without points leave body and celkem at 0.
sUdalostHry udalost(DruhUdalosti druh, bool pocitac, std::vector<int> hodnoty, int body = 0, int celkem = 0)
{
    sUdalostHry u;
    u.druh = druh;
    u.pocitac = pocitac;
    u.hodnoty = std::move(hodnoty);
    u.body = body;
    u.celkem = celkem;
    return u;
}

// Reads in binary mode so that comparisons see the file's exact bytes. A file that cannot be
// opened gives an empty string.
std::string precti(const fs::path& cesta)
{
    std::ifstream vstup(cesta, std::ios::binary);
    std::ostringstream text;
    text << vstup.rdbuf();
    return text.str();
}

// Parent folders are made first because opening a stream does not create them. The temporary
// stream closes at the end of its statement, so the file is complete on return.
void zapis(const fs::path& cesta, const std::string& text)
{
    fs::create_directories(cesta.parent_path());
    std::ofstream(cesta, std::ios::binary) << text;
}

// The seed's hash is not set here: ZapisDeniku::zacni gets the seed itself, and a test below finds
// the matching hash in the written file.
sHlavickaDeniku hlavicka()
{
    sHlavickaDeniku h;
    h.program = "1.1.0";
    h.zacatek = "2026-12-25T12:22:05+01:00";
    return h;
}

} // namespace

// FIPS 180-4's examples, the empty message and a million a's: one block, two blocks, many.
TEST(Sha256Test, TheStandardsExamplesHashToTheirDigests)
{
    EXPECT_EQ(vratSha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(vratSha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // This message has 56 bytes. With the padding byte and the 8-byte length it needs 65, one more
    // than a 64-byte block holds, hence the second block.
    EXPECT_EQ(vratSha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // A million bytes are exactly 15625 blocks of 64, so the padding falls into a block of its
    // own.
    EXPECT_EQ(vratSha256Hex(std::string(1000000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    // The fingerprint is the hash of the seed's digits, as `printf 42 | sha256sum` gives it.
    EXPECT_EQ(vratOtiskSeminka(42), kOtisk42);
}

// Every kind of event as its line, and back.
TEST(DenikHryTest, EachEventIsOneLineThatReadsBackAsItself)
{
    // Where the numbers go depends on the kind: odlozeno puts its points before the dice, kolo
    // writes body and then celkem, and rozhodnuti keeps both its numbers in hodnoty. The negative
    // vyber and rozhodnuti values are valid and must survive the round trip.
    const std::pair<sUdalostHry, std::string> pripady[] = {
        {udalost(DruhUdalosti::hod, false, {1, 1, 6, 6, 5, 1}), "hod H 1 1 6 6 5 1\n"},
        {udalost(DruhUdalosti::hod, true, {3}), "hod P 3\n"},
        {udalost(DruhUdalosti::vyber, false, {2}), "vyber 2\n"},
        {udalost(DruhUdalosti::vyber, false, {-3}), "vyber -3\n"},
        {udalost(DruhUdalosti::volba, false, {0}), "volba 0\n"},
        {udalost(DruhUdalosti::pauza, false, {}), "pauza\n"},
        {udalost(DruhUdalosti::odlozeno, false, {1, 1, 1}, 1000), "odlozeno H 1000 1 1 1\n"},
        {udalost(DruhUdalosti::doPlnych, true, {}, 2000), "doplna P 2000\n"},
        {udalost(DruhUdalosti::rozhodnuti, true, {1000, 0}), "rozhodnuti P 1000 0\n"},
        {udalost(DruhUdalosti::rozhodnuti, true, {-1, 0}), "rozhodnuti P -1 0\n"},
        {udalost(DruhUdalosti::konecKola, false, {}, 400, 1450), "kolo H 400 1450\n"},
        {udalost(DruhUdalosti::konecKola, true, {}, 0, 900), "kolo P 0 900\n"},
        {udalost(DruhUdalosti::konecHry, false, {}, 10050, 8200), "konec H 10050 8200\n"},
    };
    for (const auto& [u, radek] : pripady) {
        SCOPED_TRACE(radek);
        EXPECT_EQ(vratRadekUdalosti(u), radek);
        // The writer ends the line with a newline but the reader takes it without one, so the last
        // character is cut off.
        const std::optional<sUdalostHry> zpet = prectiRadekUdalosti(radek.substr(0, radek.size() - 1));
        ASSERT_TRUE(zpet.has_value());
        EXPECT_TRUE(*zpet == u);
    }
}

// A line that is no event is never read as one.
TEST(DenikHryTest, ALineThatIsNoEventIsRefused)
{
    // The lines break the form in different ways: missing or surplus fields, an unknown side or
    // word, faces outside 1 to 6, seven dice, a double or trailing blank, a letter after a digit,
    // points of zero or below, and the wrong letter case.
    for (const char* radek : {"",
                              "hod",
                              "hod H",
                              "hod X 1",
                              "hod H 7",
                              "hod H 0 1",
                              "hod H 1 2 3 4 5 6 1",
                              "hod H 1  2",
                              "hod H 1 ",
                              "hod H 1x",
                              "vyber",
                              "vyber 1 2",
                              "pauza 1",
                              "odlozeno H 0 1",
                              "odlozeno H 100",
                              "kolo H -5 10",
                              "kolo H 400",
                              "rozhodnuti P 1 2",
                              "rozhodnuti P 1",
                              "konec H 1 2 3",
                              "hod H 1234567890",
                              "tah H 1",
                              "HOD H 1"}) {
        EXPECT_FALSE(prectiRadekUdalosti(radek).has_value()) << "\"" << radek << "\"";
    }
}

// The newline is what makes a line whole. An unfinished last line is dropped and the rest is kept,
// while a finished line that makes no sense rejects the whole journal.
TEST(DenikHryTest, AJournalReadsUpToItsLastWholeLineAndTrustsNothingElse)
{
    const std::string udalosti = "hod H 1 1 6 6 5 1\nvyber 1\npauza\n";
    {
        // The seed line is no event: the three lines of udalosti and "vyber 0" make the four
        // counted below.
        const sCteniDeniku cteni = prectiTextDeniku(kHlavicka + udalosti + "vyber 0\nseminko 42\n");
        ASSERT_TRUE(cteni.denik.has_value()) << cteni.chyba;
        EXPECT_EQ(cteni.denik->hlavicka.otisk, kOtisk42);
        EXPECT_TRUE(cteni.denik->hlavicka.seminkoZadane);
        EXPECT_EQ(cteni.denik->udalosti.size(), 4u);
        EXPECT_EQ(cteni.denik->seminko, std::optional<std::uint64_t>(42));
        EXPECT_FALSE(cteni.denik->roztrzeny);
    }
    {
        // A write cut short: the half line is left out, and where the whole lines end is known.
        const sCteniDeniku cteni = prectiTextDeniku(kHlavicka + udalosti + "odlozeno H 10");
        ASSERT_TRUE(cteni.denik.has_value()) << cteni.chyba;
        EXPECT_EQ(cteni.denik->udalosti.size(), 3u);
        EXPECT_TRUE(cteni.denik->roztrzeny);
        // The offset counts from the start of the text, header included, so it is the place in the
        // file where writing can go on over the torn line.
        EXPECT_EQ(cteni.denik->bajtuCelych, kHlavicka.size() + udalosti.size());
    }
    const std::pair<std::string, std::string> spatne[] = {
        {"", "denik je prazdny"},
        {"verze=2\tcas\tvitez\n", "neni to denik hry Tarvino"},
        {"tarvino-denik 3 program=9\n", "denik je z novejsi verze programu (format 3)"},
        {"tarvino-denik 1 program=1.1.0\n", "hlavicka deniku je poskozena"},
        {kHlavicka + "hod H 1 2\nhod H 9\n", "radek 3 deniku je poskozeny"},
        {kHlavicka + "seminko 42\nhod H 1\n", "radek 3 deniku je poskozeny"},
        {kHlavicka + "seminko 18446744073709551616\n", "radek 2 deniku je poskozeny"},
    };
    for (const auto& [text, chyba] : spatne) {
        const sCteniDeniku cteni = prectiTextDeniku(text);
        EXPECT_FALSE(cteni.denik.has_value()) << text;
        EXPECT_EQ(cteni.chyba, chyba) << text;
    }
}

// The exact shares of the rules: 4/6, 16/36, 60/216, 204/1296, 600/7776, 1080/46656.
TEST(FerovostKostekTest, TheThrowsThatScoreNothingAreCountedExactly)
{
    // Only the faces 2, 3, 4 and 6 can score nothing. Three dice give 4^3 = 64 such throws less 4
    // triples, which is 60; four dice give 256 less the 52 with three or four alike, which is 204.
    const std::uint64_t ocekavane[] = {4, 16, 60, 204, 600, 1080};
    for (int kostek = 1; kostek <= 6; ++kostek) {
        EXPECT_EQ(vratPocetHoduBezBodu(kostek), ocekavane[kostek - 1]) << kostek << " dice";
    }
    EXPECT_TRUE(jeHodBezBodu({2, 3, 4, 6, 6, 2}));
    EXPECT_FALSE(jeHodBezBodu({2, 3, 4, 6, 6, 5}));
    // Three pairs score although none of these dice would alone. For six dice, 1440 throws use 2,
    // 3, 4 and 6 with no face more than twice; 360 of them are three pairs, which leaves 1080.
    EXPECT_FALSE(jeHodBezBodu({2, 2, 3, 3, 4, 4}));
}

// A game of seats counts a person's throws on the human side and a computer player's on the
// computer's, whichever seat each takes; the design's game of two keeps H and P.
TEST(FerovostKostekTest, PeoplesSeatsAreTheHumanSideAndComputerSeatsTheComputers)
{
    // The kind of each seat comes from its name in hraci: mistr is a computer player, Ana and
    // Jan_Novak are people. Events refer to the seats by their place in this list, counted from 1.
    const std::string hlavicka = "tarvino-denik 2 program=1.1.0 pravidla=vychozi souper=pocitac napoveda=ne "
                                 "vstup=terminal seminko=zadane otisk=" +
                                 kOtisk42 +
                                 " zacatek=2026-12-25T12:22:05+01:00 hraci=mistr,Ana,Jan_Novak poradi=ano\n";
    // mistr scores nothing twice; Ana throws six dice, then three that score nothing; Jan throws
    // six that score nothing.
    const std::string udalosti = "hod 1 2 3 4 6 6 2\nkolo 1 0 0\n"
                                 "hod 2 1 1 1 2 3 4\nodlozeno 2 1000 1 1 1\nhod 2 2 3 4\nkolo 2 0 0\n"
                                 "hod 3 2 3 4 6 6 2\nkolo 3 0 0\n"
                                 "hod 1 2 2 3 4 6 6\nkolo 1 0 0\n"
                                 "konec 2 0 0\nseminko 42\n";
    const sCteniDeniku cteni = prectiTextDeniku(hlavicka + udalosti);
    ASSERT_TRUE(cteni.denik) << cteni.chyba;
    FerovostKostek ferovost;
    ASSERT_TRUE(ferovost.pridej(*cteni.denik));
    // The human side threw six dice twice, Ana's 1 1 1 2 3 4 that scores and Jan's 2 3 4 6 6 2
    // that does not, and three dice once, Ana's 2 3 4. Both throws of the computer side are
    // mistr's.
    EXPECT_EQ(ferovost.vratHodu(false, 6), 2U);
    EXPECT_EQ(ferovost.vratBezBodu(false, 6), 1U);
    EXPECT_EQ(ferovost.vratHodu(false, 3), 1U);
    EXPECT_EQ(ferovost.vratBezBodu(false, 3), 1U);
    EXPECT_EQ(ferovost.vratHodu(true, 6), 2U);
    EXPECT_EQ(ferovost.vratBezBodu(true, 6), 2U);
    EXPECT_EQ(ferovost.vratHodu(true, 3), 0U);
    std::ostringstream tabulka;
    vypisFerovost(tabulka, ferovost);
    const std::string text = tabulka.str();
    // The leading newline ties the match to the start of a row. The exact share is 1080 / 46656 =
    // 0.0231, and the human side's one throw of two is 0.5000.
    const std::size_t radek = text.find("\n  6       0.0231 (1080/46656)      0.5000 (1 z 2)  ");
    ASSERT_NE(radek, std::string::npos) << text;
    // The search stays within the row for six dice: it starts after the newline at radek and runs
    // up to the row's own closing newline.
    EXPECT_NE(text.substr(radek + 1, text.find('\n', radek + 1) - radek).find(" 1.0000 (2 z 2) "),
              std::string::npos)
        << text;
}

// A running game's journal is its own: another start passes it over while its lock is held, and
// resumes it once its game is gone, at the same events, the seed kept beside it.
TEST(ZapisDenikuTest, ARunningGamesJournalIsPassedOverAndAGoneOnesResumed)
{
    TempDir tmp;
    const fs::path stav = tmp.cesta() / "stav";
    const fs::path data = tmp.cesta() / "data";
    std::string chyba;
    std::unique_ptr<ZapisDeniku> zapis = ZapisDeniku::zacni(stav, hlavicka(), 42, chyba);
    ASSERT_TRUE(zapis) << chyba;
    // The totals 450 and 0 of the two konecKola events are the scores that the question about
    // resuming shows further down.
    const std::vector<sUdalostHry> udalosti = {udalost(DruhUdalosti::hod, false, {1, 5, 2, 3, 4, 4}),
                                               udalost(DruhUdalosti::vyber, false, {1}),
                                               udalost(DruhUdalosti::konecKola, false, {}, 450, 450),
                                               udalost(DruhUdalosti::konecKola, true, {}, 0, 0)};
    for (const sUdalostHry& u : udalosti) {
        zapis->udalost(u);
    }
    std::ostringstream chyby;
    // The writer in this same process holds the lock, so the search has to notice a lock taken by
    // its own process too.
    EXPECT_FALSE(najdiRozehranou(stav, data, chyby).has_value()) << "its game still runs";
    EXPECT_NE(precti(zapis->vratCestu()).find("otisk=" + kOtisk42), std::string::npos);
    EXPECT_EQ(precti(zapis->vratCestu()).find("seminko 42"), std::string::npos) << "no seed in the clear";
    // Destroying the writer without dokonci releases the lock and leaves the journal unfinished,
    // which is the state a stopped game leaves behind. Without this step the next search would
    // find nothing.
    zapis.reset();

    std::optional<sRozehranaHra> hra = najdiRozehranou(stav, data, chyby);
    ASSERT_TRUE(hra.has_value());
    // The stream was also given to the first search, so this shows that passing over a running
    // game is silent as well.
    EXPECT_EQ(chyby.str(), "");
    EXPECT_EQ(hra->seminko, 42u);
    EXPECT_EQ(hra->denik.udalosti.size(), udalosti.size());
    // The time is taken from zacatek in the header, 2026-12-25T12:22:05+01:00, without its seconds
    // and offset.
    EXPECT_EQ(vratOtazkuPokracovani(*hra),
              "Mate rozehranou hru z 25.12.2026 12:22 (vy 450 : pocitac 0). Pokracovat? (a/n)");
    std::ostringstream dalsi;
    EXPECT_FALSE(najdiRozehranou(stav, data, dalsi).has_value()) << "taken by the first";

    // The replay's events are compared, not written again; one that differs stops it.
    zapis = ZapisDeniku::pokracuj(std::move(*hra), chyba);
    ASSERT_TRUE(zapis) << chyba;
    zapis->udalost(udalosti[0]);
    // The journal's second event is "vyber 1", so a choice of 2 does not match it and the call
    // throws.
    EXPECT_THROW(zapis->udalost(udalost(DruhUdalosti::vyber, false, {2})), DenikNesedi);
}

TEST(ZapisDenikuTest, AResumedJournalGoesOnAfterItsLastWholeLineAndEndsAmongTheGames)
{
    TempDir tmp;
    const fs::path stav = tmp.cesta() / "stav";
    const fs::path data = tmp.cesta() / "data";
    std::string chyba;
    fs::path cesta;
    {
        std::unique_ptr<ZapisDeniku> zapis = ZapisDeniku::zacni(stav, hlavicka(), 7, chyba);
        ASSERT_TRUE(zapis) << chyba;
        zapis->udalost(udalost(DruhUdalosti::hod, false, {2, 2, 2, 3, 4, 6}));
        // The path is copied out because the writer is destroyed at the end of this block.
        cesta = zapis->vratCestu();
    }
    // This imitates a write cut short: a word with no newline after it. It is appended once the
    // writer is gone, so nothing else has the journal open.
    std::ofstream(cesta, std::ios::binary | std::ios::app) << "vyber";
    std::ostringstream chyby;
    std::optional<sRozehranaHra> hra = najdiRozehranou(stav, data, chyby);
    ASSERT_TRUE(hra.has_value());
    EXPECT_TRUE(hra->denik.roztrzeny);
    std::unique_ptr<ZapisDeniku> zapis = ZapisDeniku::pokracuj(std::move(*hra), chyba);
    ASSERT_TRUE(zapis) << chyba;
    // The first event is already in the journal and is just compared. The second lies beyond the
    // recorded ones, so it is written, in place of the torn "vyber".
    zapis->udalost(udalost(DruhUdalosti::hod, false, {2, 2, 2, 3, 4, 6}));
    zapis->udalost(udalost(DruhUdalosti::vyber, false, {1}));
    ASSERT_TRUE(zapis->dokonci(data, 0, chyba)) << chyba;

    // After dokonci the path is the one in the folder of finished games, so it has to be asked for
    // again. The seed, kept out of the journal during play, is now its last line.
    const std::string text = precti(zapis->vratCestu());
    EXPECT_EQ(text.substr(text.find('\n') + 1), "hod H 2 2 2 3 4 6\nvyber 1\nseminko 7\n");
    EXPECT_EQ(zapis->vratCestu().parent_path(), data / "hry");
    EXPECT_EQ(vypisDohraneDeniky(data), std::vector<fs::path>{zapis->vratCestu()});
    EXPECT_TRUE(fs::is_empty(stav)) << "no journal, lock or seed left behind";
}

// A journal that cannot be trusted is set aside with one line saying why, and the next one waits.
TEST(ZapisDenikuTest, ADamagedOrForeignJournalIsSetAsideWithOneLine)
{
    // One journal and what should be said about it. An empty seminko means that no seed file is
    // written at all.
    struct sPripad {
        const char* proc;
        std::string denik;
        std::string seminko;
        std::string duvod;
    };
    // This seed fits the hash in kHlavicka, so the first two cases fail because of the journal
    // alone. With seed 43 the journal is in order but the hash is not.
    const std::string seminko42 = "tarvino-seminko 1 42\n";
    const sPripad pripady[] = {
        {"foreign", "nejaky text\n", seminko42, "neni to denik hry Tarvino"},
        {"damaged", kHlavicka + "hod H 1 1\nhod H x\n", seminko42, "radek 3 deniku je poskozeny"},
        {"no seed", kHlavicka + "hod H 1 1\n", "", "chybi seminko jejich kostek"},
        {"another seed", kHlavicka + "hod H 1 1\n", "tarvino-seminko 1 43\n",
         "seminko nesouhlasi s otiskem v hlavicce"},
    };
    for (const sPripad& pripad : pripady) {
        SCOPED_TRACE(pripad.proc);
        // Each case gets a fresh folder, so a journal set aside by an earlier one cannot meet the
        // same name.
        TempDir tmp;
        const fs::path stav = tmp.cesta() / "stav";
        zapis(stav / "hra-a.denik", pripad.denik);
        if (!pripad.seminko.empty()) {
            zapis(stav / "hra-a.seminko", pripad.seminko);
        }
        std::ostringstream chyby;
        EXPECT_FALSE(najdiRozehranou(stav, tmp.cesta() / "data", chyby).has_value());
        const std::string radek = chyby.str();
        EXPECT_EQ(std::count(radek.begin(), radek.end(), '\n'), 1) << radek;
        EXPECT_NE(radek.find("byla odlozena do " + (stav / "odlozene" / "hra-a.denik").string() + ": " +
                             pripad.duvod),
                  std::string::npos)
            << radek;
        EXPECT_EQ(precti(stav / "odlozene" / "hra-a.denik"), pripad.denik) << "kept as it was";
        EXPECT_FALSE(fs::exists(stav / "hra-a.denik"));
    }
}

// The proof: a journal of the seed's own throws, and the same with one face changed, which is
// found where it is although the game after it no longer fits.
TEST(DukazDenikuTest, TheSeedProvesEveryThrowOrNamesTheFirstThatDiffers)
{
    // The first faces of seed 42, as xoshiro256** after splitmix64 gives them (the generator's
    // own test pins the sequence): 6 dice, then 3, then 6 of the computer.
    std::vector<int> steny;
    {
        GeneratorKostek generator(42);
        // Fifteen faces cover the three throws of 6, 3 and 6 dice. They must be drawn one after
        // another from a single generator, since each face depends on the draws before it.
        for (int i = 0; i < 15; ++i) {
            steny.push_back(generator.vratStenu(6));
        }
    }
    // Writes a throw from the kolik faces of steny that start at index od.
    auto radek = [&](const char* strana, std::size_t od, std::size_t kolik) {
        std::string text = std::string("hod ") + strana;
        for (std::size_t i = od; i < od + kolik; ++i) {
            text += " " + std::to_string(steny[i]);
        }
        return text + "\n";
    };
    // The throws take faces 0 to 5, 6 to 8 and 9 to 14 without a gap. The choice and the end of
    // the round between them use no dice.
    const std::string hody =
        radek("H", 0, 6) + "vyber 1\n" + radek("H", 6, 3) + "kolo H 0 0\n" + radek("P", 9, 6);
    sCteniDeniku cteni = prectiTextDeniku(kHlavicka + hody + "seminko 42\n");
    ASSERT_TRUE(cteni.denik) << cteni.chyba;
    cteni.denik->hlavicka.zadane.clear();
    sDukazDeniku dukaz = dokazDenik(*cteni.denik);
    EXPECT_EQ(dukaz.vysledek, VysledekDukazu::prokazano);
    EXPECT_EQ(dukaz.hodu, 3u);
    EXPECT_EQ(dukaz.kostek, 15u);
    EXPECT_EQ(dukaz.vratStatus(), 0);

    // Event 2 is the second throw, after the first throw and the choice, and its second die is
    // steny[7]. A 6 becomes 1 and any other face goes up by one, so the new face is valid and
    // surely different.
    cteni.denik->udalosti[2].hodnoty[1] = steny[7] == 6 ? 1 : steny[7] + 1;
    dukaz = dokazDenik(*cteni.denik);
    EXPECT_EQ(dukaz.vysledek, VysledekDukazu::jinyHod);
    EXPECT_EQ(dukaz.cisloHodu, 2u);
    EXPECT_FALSE(dukaz.pocitac);
    // The proof reports what the seed gives, the three unchanged faces, not what the journal
    // claims.
    EXPECT_EQ(dukaz.zeSeminka, std::vector<int>(steny.begin() + 6, steny.begin() + 9));
    EXPECT_EQ(dukaz.vratStatus(), 1);

    // The changes from here on pile up, which shows the order of the checks: a wrong seed is
    // reported although the second throw is still altered, and given dice are reported although
    // the seed is missing.
    cteni.denik->seminko = 43;
    EXPECT_EQ(dokazDenik(*cteni.denik).vysledek, VysledekDukazu::jineSeminko);
    cteni.denik->seminko.reset();
    EXPECT_EQ(dokazDenik(*cteni.denik).vysledek, VysledekDukazu::bezSeminka);
    cteni.denik->hlavicka.zadane = {1, 2};
    EXPECT_EQ(dokazDenik(*cteni.denik).vysledek, VysledekDukazu::zadane);
}

// A journal of seats is format 2: its header names the seats (blanks as '_') and every event of a
// side the seat's number; a number in a journal of two, H or P in one of seats, or a seat it has
// not, are no journal.
TEST(DenikHryTest, AJournalOfSeatsNamesTheSeatsAndEachEventItsSeat)
{
    // The local variable hides the helper function of the same name. Its seminkoZadane is left at
    // the default, which comes out as seminko=nahodne.
    sHlavickaDeniku hlavicka;
    hlavicka.verze = kVerzeDeniku;
    hlavicka.program = "1.1.0";
    hlavicka.otisk = kOtisk42;
    hlavicka.zacatek = "2026-12-25T13:10:00+01:00";
    hlavicka.hraci = "Ana,Jan Novak,pocitac";
    hlavicka.poradi = true;
    const std::string text = vratHlavickuDeniku(hlavicka);
    EXPECT_EQ(text,
              "tarvino-denik 2 program=1.1.0 pravidla=vychozi souper=pocitac napoveda=ne vstup=terminal "
              "seminko=nahodne otisk=" +
                  kOtisk42 + " zacatek=2026-12-25T13:10:00+01:00 hraci=Ana,Jan_Novak,pocitac poradi=ano\n");
    sUdalostHry hod;
    // In memory seats count from 0 and in the text from 1, so misto 1 is written as 2, and "kolo
    // 3" reads back as misto 2.
    hod.misto = 1;
    hod.hodnoty = {1, 5, 5, 2, 3, 6};
    EXPECT_EQ(vratRadekUdalosti(hod), "hod 2 1 5 5 2 3 6\n");

    const sCteniDeniku cteni = prectiTextDeniku(text + "hod 2 1 5 5 2 3 6\nvyber 1\nkolo 3 350 350\n");
    ASSERT_TRUE(cteni.denik.has_value()) << cteni.chyba;
    EXPECT_EQ(cteni.denik->hlavicka.hraci, "Ana,Jan Novak,pocitac");
    EXPECT_TRUE(cteni.denik->hlavicka.poradi);
    ASSERT_EQ(cteni.denik->udalosti.size(), 3u);
    EXPECT_EQ(cteni.denik->udalosti[0], hod);
    EXPECT_EQ(cteni.denik->udalosti[2].misto, 2);

    // With three seats, H and seat 4 are both refused; in a journal of two, a number in the place
    // of H or P is.
    const std::pair<std::string, std::string> spatne[] = {
        {text + "hod H 1 2\n", "radek 2 deniku je poskozeny"},
        {text + "hod 4 1 2\n", "radek 2 deniku je poskozeny"},
        {kHlavicka + "hod 1 1 2\n", "radek 2 deniku je poskozeny"},
        {"tarvino-denik 2 program=1.1.0 pravidla=vychozi souper=pocitac otisk=" + kOtisk42 +
             " zacatek=x hraci=Ana,Mistr\n",
         "hlavicka deniku je poskozena"},
    };
    for (const auto& [spatny, chyba] : spatne) {
        const sCteniDeniku precteny = prectiTextDeniku(spatny);
        EXPECT_FALSE(precteny.denik.has_value()) << spatny;
        EXPECT_EQ(precteny.chyba, chyba) << spatny;
    }
}
