// The file layer: its texts, its rules for the user's folders and every operation on real files,
// on POSIX and under wine.
#include "platforma/SouboryPlatformy.h"

#include "TempDir.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// An environment of the given variables, and of `domov` as the account's home folder.
sProstredi prostredi(const std::map<std::string, std::string>& promenne, const std::string& domov = "")
{
    // Both lambdas keep their own copies, so the environment outlives the arguments it was made
    // from. A variable that is not in the map gives an empty path. The texts are UTF-8, so they go
    // through u8path, which keeps a letter such as "ř" right under Windows too.
    return {[promenne](const char* nazev) {
                const auto it = promenne.find(nazev);
                return it != promenne.end() ? fs::u8path(it->second) : fs::path();
            },
            [domov] { return fs::u8path(domov); }};
}

// The user's three folders of the game in `prostredi`, empty where there is none.
std::vector<std::string> slozkyHry(const sProstredi& prostredi)
{
    std::vector<std::string> slozky;
    // The order data, cache, state is the order of every expected list below. A kind without a
    // folder adds an empty text instead of being left out, so the list keeps three entries and
    // each place keeps its meaning.
    for (DruhSlozky druh : {DruhSlozky::data, DruhSlozky::cache, DruhSlozky::stav}) {
        fs::path slozka;
        std::string chyba;
        slozky.push_back(najdiSlozkuHry(druh, prostredi, slozka, chyba) ? slozka.u8string() : "");
    }
    return slozky;
}

// Every line of `cesta` as ctiRadky gives them: "<number>:<text>", "<number>:(long)" for one
// too long, with "(cut)" after a line without its end.
std::vector<std::string> radkyCteni(const fs::path& cesta, const sCteniRadku& jak, sPrectenoRadku& precteno)
{
    std::vector<std::string> vysledek;
    sChybaSouboru chyba;
    // The result is checked without ending the helper, so after a failure the caller still
    // compares the lines that came before it. The counts go out through `precteno`, which the
    // tests check on their own.
    const bool ok = ctiRadky(
        cesta, jak,
        [&vysledek](const sRadekSouboru& radek) {
            // A line too long to keep is told by its flag alone and its text is not looked at. The
            // number comes from the reader, so a skipped or doubly counted line shows up in the
            // compared text.
            std::string text = std::to_string(radek.cislo) + ":" +
                               (radek.prilisDlouhy ? std::string("(long)") : std::string(radek.text));
            vysledek.push_back(text + (radek.ukonceny ? "" : "(cut)"));
        },
        precteno, chyba);
    EXPECT_TRUE(ok) << vratPopis(chyba);
    return vysledek;
}

void zestarni(const fs::path& cesta)
{
    // The time is moved back from the file's own stamp, so the clock of the file system needs no
    // conversion. Two hours are enough here for a temporary to count as abandoned when nobody
    // holds its lock.
    fs::last_write_time(cesta, fs::last_write_time(cesta) - std::chrono::hours(2));
}

} // namespace

TEST(ChybaSouboruTest, EveryReasonHasOneCzechTextForItsOperation)
{
    struct sPripad {
        OperaceSouboru operace;
        int cislo;
        const char* text;
    };
    // The operation takes part in the choice of the text: EACCES is a missing right to read for a
    // read and to write for a write, and ENOENT speaks of a file or of a folder. EPERM shares the
    // text of EACCES. A number without a text of its own, here 9999, is shown in the message so
    // that it is not lost.
    const sPripad pripady[] = {
        {OperaceSouboru::cteni, EACCES, "chybi pravo cteni"},
        {OperaceSouboru::zapis, EACCES, "chybi pravo zapisu"},
        {OperaceSouboru::vytvoreniSlozky, EPERM, "chybi pravo zapisu"},
        {OperaceSouboru::zapis, ENOSPC, "na disku neni misto"},
        {OperaceSouboru::cteni, ENOENT, "soubor neexistuje"},
        {OperaceSouboru::vytvoreniSlozky, ENOENT, "slozka neexistuje"},
        {OperaceSouboru::zapis, ENOTDIR, "v ceste je soubor misto slozky"},
        {OperaceSouboru::zapis, EEXIST, "soubor uz existuje"},
        {OperaceSouboru::zapis, EROFS, "disk je jen pro cteni"},
        {OperaceSouboru::zapis, EFBIG, "soubor je prilis velky"},
        {OperaceSouboru::cteni, EISDIR, "je to adresar"},
        {OperaceSouboru::cteni, ELOOP, "je to symbolicky odkaz"},
        {OperaceSouboru::zapis, EIO, "chyba cteni nebo zapisu na disku"},
        {OperaceSouboru::zapis, 9999, "neznama chyba systemu (kod 9999)"},
    };
    for (const sPripad& pripad : pripady) {
        EXPECT_EQ(vratDuvod(vratChybuCisla(pripad.operace, "x", pripad.cislo)), pripad.text) << pripad.cislo;
    }
    // The full description puts the operation and the path before the reason, while vratDuvod
    // gives the reason alone.
    sChybaSouboru slozka = vratChybuCisla(OperaceSouboru::vytvoreniSlozky, fs::u8path("/a/b"), ENOTDIR);
    EXPECT_EQ(vratPopis(slozka), "slozku /a/b nelze vytvorit: v ceste je soubor misto slozky");
    // A short write has no system error number, so the error is filled in by hand. Its text is
    // built from the two counts, 10 bytes written out of 88.
    sChybaSouboru zkraceny;
    zkraceny.operace = OperaceSouboru::zapis;
    zkraceny.duvod = DuvodChyby::neuplnyZapis;
    zkraceny.zapsano = 10;
    zkraceny.delka = 88;
    EXPECT_EQ(vratPopis(zkraceny), "zapsalo se jen 10 z 88 bajtu (plny disk nebo omezena velikost souboru)");
}

TEST(TisknutelnyTextTest, ControlsAndBrokenBytesBecomeQuestionMarksAndLettersStay)
{
    struct sPripad {
        const char* proc;
        std::string text;
        std::string tisknutelny;
    };
    const sPripad pripady[] = {
        {"a Czech name", "/home/Jiří Novák/.local", "/home/Jiří Novák/.local"},
        {"an OSC title and a clear", "/x\x1b]0;PWNED\x07\x1b[2J", "/x?]0;PWNED??[2J"},
        {"a line end and a tab", "a\nb\tc\r", "a?b?c?"},
        {"DEL", "a\x7f", "a?"},
        {"an 8-bit CSI",
         "a\x9b"
         "2J",
         "a?2J"},
        {"a C1 control as UTF-8",
         "a\xc2\x9b"
         "2J",
         "a??2J"},
        {"U+00A0 is no control", "a\xc2\xa0z", "a\xc2\xa0z"},
        {"a lone lead byte", "a\xc5", "a?"},
        {"an overlong slash", "a\xc0\xaf", "a??"},
        {"a surrogate", "\xed\xa0\x80", "???"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", "????"},
        {"four bytes", "\xf0\x9f\x8e\xb2", "\xf0\x9f\x8e\xb2"},
    };
    for (const sPripad& pripad : pripady) {
        EXPECT_EQ(vratTisknutelne(pripad.text), pripad.tisknutelny) << pripad.proc;
    }
    // The variant for paths follows the same rule and leaves the separators as they are.
    EXPECT_EQ(vratTisknutelnouCestu(fs::u8path("/x\x1b[2J/y")), "/x?[2J/y");
}

#ifndef _WIN32

TEST(SlozkyHryTest, EveryKindFollowsOneRuleXdgThenHomeThenTheAccount)
{
    // Each XDG variable stands for a base folder and wins over HOME, which is set here to show
    // that it is not used. The game's own folder name is added below the base.
    EXPECT_EQ(slozkyHry(prostredi({{"XDG_DATA_HOME", "/d"},
                                   {"XDG_CACHE_HOME", "/c"},
                                   {"XDG_STATE_HOME", "/s"},
                                   {"HOME", "/home/a"}})),
              (std::vector<std::string>{"/d/tarvino", "/c/tarvino", "/s/tarvino"}));
    // With HOME alone the three kinds go to three different places below it, so deleting the cache
    // folder does not touch the data or the state.
    EXPECT_EQ(slozkyHry(prostredi({{"HOME", "/home/a"}})),
              (std::vector<std::string>{"/home/a/.local/share/tarvino", "/home/a/.cache/tarvino",
                                        "/home/a/.local/state/tarvino"}));
    // A relative XDG path counts as not set, as the XDG rules ask, for every kind alike.
    EXPECT_EQ(
        slozkyHry(prostredi(
            {{"XDG_DATA_HOME", "d"}, {"XDG_CACHE_HOME", "c"}, {"XDG_STATE_HOME", "s"}, {"HOME", "/home/a"}})),
        (std::vector<std::string>{"/home/a/.local/share/tarvino", "/home/a/.cache/tarvino",
                                  "/home/a/.local/state/tarvino"}));
    // Without HOME (or with a relative one) every kind falls back to the account's home.
    for (const std::map<std::string, std::string>& promenne :
         {std::map<std::string, std::string>{}, std::map<std::string, std::string>{{"HOME", "relativni"}}}) {
        // The account's home takes the same subfolders as HOME does. A relative HOME must be
        // passed over, since otherwise the folders would depend on the directory the game was
        // started in.
        EXPECT_EQ(slozkyHry(prostredi(promenne, "/var/hrac")),
                  (std::vector<std::string>{"/var/hrac/.local/share/tarvino", "/var/hrac/.cache/tarvino",
                                            "/var/hrac/.local/state/tarvino"}));
    }
    // Here the account's home is empty as well, so nothing is left to build a folder from, and
    // every kind has to fail instead of returning a relative path.
    EXPECT_EQ(slozkyHry(prostredi({})), (std::vector<std::string>{"", "", ""}));
    fs::path slozka;
    std::string chyba;
    // The message names the variable of the kind that was asked for, here the one for the cache,
    // so the user knows which one to set.
    EXPECT_FALSE(najdiSlozkuHry(DruhSlozky::cache, prostredi({}), slozka, chyba));
    EXPECT_EQ(chyba, "neni znam domovsky adresar (HOME) ani XDG_CACHE_HOME");
}

#else

TEST(SlozkyHryTest, EveryKindIsTheLocalApplicationDataElseTheProfilesOwn)
{
    const std::string mistni = "C:\\Users\\Jiří Novák\\AppData\\Local";
    const std::string tarvino = mistni + "\\tarvino";
    // All three kinds share one folder on Windows. USERPROFILE names another user here, which
    // shows that LOCALAPPDATA wins when both are set.
    EXPECT_EQ(slozkyHry(prostredi({{"LOCALAPPDATA", mistni}, {"USERPROFILE", "C:\\Users\\jiny"}})),
              (std::vector<std::string>{tarvino, tarvino, tarvino}));
    // Without LOCALAPPDATA the path is put together from the profile by adding AppData\Local,
    // which gives the same folder as above.
    EXPECT_EQ(slozkyHry(prostredi({{"USERPROFILE", "C:\\Users\\Jiří Novák"}})),
              (std::vector<std::string>{tarvino, tarvino, tarvino}));
    // A relative LOCALAPPDATA counts as not set, and with no profile to fall back on there is no
    // folder at all.
    EXPECT_EQ(slozkyHry(prostredi({{"LOCALAPPDATA", "relativni"}})), (std::vector<std::string>{"", "", ""}));
}

// The process's own environment is read wide: a letter outside the ANSI code page names the
// same folder, never one spelt another way.
TEST(SlozkyHryTest, TheProcesssEnvironmentIsReadAsWideCharacters)
{
    TempDir tmp;
    const fs::path profil = tmp.cesta() / fs::u8path("Jiří Novák");
    const fs::path mistni = profil / "AppData" / "Local";
    const wchar_t* puvodni = _wgetenv(L"LOCALAPPDATA");
    // The old value is copied before the variable is changed, because _wgetenv returns a pointer
    // into the environment itself, which the later _wputenv_s may make invalid.
    const std::wstring predtim = puvodni != nullptr ? puvodni : L"";
    ASSERT_EQ(_wputenv_s(L"LOCALAPPDATA", mistni.c_str()), 0);
    fs::path slozka;
    std::string chyba;
    // This overload takes no environment and reads the one of the process, unlike the calls
    // through `prostredi` in the other tests.
    EXPECT_TRUE(najdiSlozkuHry(DruhSlozky::cache, slozka, chyba)) << chyba;
    EXPECT_EQ(slozka, mistni / "tarvino");
    sChybaSouboru selhani;
    ASSERT_TRUE(vytvorSlozky(slozka, selhani)) << vratPopis(selhani);
    ASSERT_TRUE(zapisAtomicky(slozka / "soubor.bin", "obsah", selhani)) << vratPopis(selhani);
    EXPECT_EQ(obsah(mistni / "tarvino" / "soubor.bin"), "obsah");
    std::vector<std::string> nazvy;
    ASSERT_TRUE(vypisSlozku(tmp.cesta(), nazvy, selhani));
    std::vector<std::string> slozky;
    // The folders are listed directly, because vypisSlozku gives regular files only. A name
    // converted wrongly on the way would have made a second folder beside the right one.
    for (const fs::directory_entry& polozka : fs::directory_iterator(tmp.cesta())) {
        slozky.push_back(polozka.path().filename().u8string());
    }
    EXPECT_EQ(slozky, std::vector<std::string>{"Jiří Novák"}) << "no folder of a misspelt name";
    _wputenv_s(L"LOCALAPPDATA", predtim.c_str());
}

#endif

TEST(SouborTest, OnlyARegularFileIsOpenedAndAMissingOneSaysSo)
{
    TempDir tmp;
    Soubor soubor;
    sChybaSouboru chyba;
    // One object serves all the attempts below: a failed otevri must leave it ready for the next
    // one.
    EXPECT_FALSE(soubor.otevri(tmp.cesta() / "nic", RezimOtevreni::cteni, chyba));
    EXPECT_EQ(chyba.duvod, DuvodChyby::neexistuje);
    EXPECT_FALSE(soubor.otevri(tmp.cesta(), RezimOtevreni::cteni, chyba));
    EXPECT_EQ(vratDuvod(chyba), "je to adresar");
    EXPECT_FALSE(soubor.otevri(tmp.cesta(), RezimOtevreni::pripojovani, chyba));
    EXPECT_EQ(vratDuvod(chyba), "je to adresar");
#ifndef _WIN32
    zapisSoubor(tmp.cesta() / "cil", "cizi");
    fs::create_symlink(tmp.cesta() / "cil", tmp.cesta() / "odkaz");
    ASSERT_EQ(::mkfifo((tmp.cesta() / "roura").c_str(), 0600), 0);
    // A plain open of a pipe for reading waits until somebody writes to it, so an otevri that
    // waited would hang this test. The refusal has to be the same in all three modes, including
    // the one that overwrites, which could otherwise empty the file behind the link.
    for (RezimOtevreni rezim : {RezimOtevreni::cteni, RezimOtevreni::pripojovani, RezimOtevreni::prepsani}) {
        EXPECT_FALSE(soubor.otevri(tmp.cesta() / "odkaz", rezim, chyba));
        EXPECT_EQ(vratDuvod(chyba), "je to symbolicky odkaz");
        EXPECT_FALSE(soubor.otevri(tmp.cesta() / "roura", rezim, chyba));
        EXPECT_EQ(vratDuvod(chyba), "je to pojmenovana roura");
        EXPECT_FALSE(soubor.otevri("/dev/null", rezim, chyba));
        EXPECT_EQ(vratDuvod(chyba), "je to zarizeni");
    }
    EXPECT_EQ(obsah(tmp.cesta() / "cil"), "cizi") << "a link's target is never written";
#endif
}

// The lines of a file longer than the buffer, a line too long to keep and a last line without
// its end, read whole or up to the last whole line.
TEST(CteniRadkuTest, LinesComeWholeAcrossBlocksAndALongOneIsOnlyCounted)
{
    TempDir tmp;
    const fs::path cesta = tmp.cesta() / "radky.txt";
    const std::string dlouhy(200000, 'x');
    // The first line takes 6 bytes, so this one fills the file up to exactly 65536 bytes and its
    // line end is the first byte after 64 KiB. A reader that works in blocks is thus tested right
    // at such an edge.
    const std::string mezi(65530, 'm');
    zapisSoubor(cesta, "prvni\n" + mezi + "\nkonec bloku\n" + dlouhy + "\n\nbez konce");
    sCteniRadku jak;
    // The limit lies between the two long lines: the one of 65530 characters is still kept, the
    // one of 200000 is only reported as too long.
    jak.nejdelsi = 70000;
    sPrectenoRadku precteno;
    EXPECT_EQ(radkyCteni(cesta, jak, precteno),
              (std::vector<std::string>{"1:prvni", "2:" + mezi, "3:konec bloku", "4:(long)",
                                        "5:", "6:bez konce(cut)"}));
    // The long line, the empty one and the one without its end all count as lines. The bytes of
    // whole lines stop before "bez konce", so they are 9 fewer than the size of the file.
    EXPECT_EQ(precteno.radku, 6u);
    EXPECT_EQ(precteno.bajtu, fs::file_size(cesta));
    EXPECT_EQ(precteno.bajtuCelych, fs::file_size(cesta) - std::string("bez konce").size());
    // With this setting the unfinished last line is not handed over, which leaves five of the six.
    jak.jenCele = true;
    EXPECT_EQ(radkyCteni(cesta, jak, precteno).size(), 5u);

    // The file has over 265000 bytes, so the limit on its size refuses it. This limit is separate
    // from the one on the length of a line, which only marks the line and reads on.
    jak.nejvicBajtu = 1000;
    sChybaSouboru chyba;
    EXPECT_FALSE(ctiRadky(
        cesta, jak, [](const sRadekSouboru&) {}, precteno, chyba));
    EXPECT_EQ(vratDuvod(chyba), "soubor je prilis velky");
    EXPECT_FALSE(ctiRadky(
        tmp.cesta() / "nic", jak, [](const sRadekSouboru&) {}, precteno, chyba));
    EXPECT_EQ(chyba.duvod, DuvodChyby::neexistuje);
}

TEST(PripojeniTest, ARecordIsAppendedWholeAfterWhatTheFileEndsWith)
{
    TempDir tmp;
    const fs::path cesta = tmp.cesta() / "zaznamy.txt";
    std::vector<std::pair<std::uint64_t, char>> videno;
    // The writer of the record learns the size of the file and its last character and decides by
    // them what to put first: a header into an empty file, a line end after a cut line, otherwise
    // nothing. It returns one text, so header and record are appended together.
    const auto zaznam = [&videno](std::uint64_t velikost, char posledni) {
        videno.emplace_back(velikost, posledni);
        return std::string(velikost == 0 ? "hlavicka\n" : posledni == '\n' ? "" : "\n") + "zaznam\n";
    };
    sChybaSouboru chyba;
    ASSERT_TRUE(pripojZaznam(cesta, zaznam, chyba)) << vratPopis(chyba);
    ASSERT_TRUE(pripojZaznam(cesta, zaznam, chyba)) << vratPopis(chyba);
    EXPECT_EQ(obsah(cesta), "hlavicka\nzaznam\nzaznam\n");
    zapisSoubor(cesta, "useknuty");
    ASSERT_TRUE(pripojZaznam(cesta, zaznam, chyba)) << vratPopis(chyba);
    EXPECT_EQ(obsah(cesta), "useknuty\nzaznam\n");
    // The callback runs once for each append. An empty file reports a line end as its last
    // character, so it does not look cut. The second call sees 9 + 7 = 16 bytes, the third the 8
    // bytes of "useknuty" ending in "y", which is why its record starts with a line end.
    EXPECT_EQ(videno, (std::vector<std::pair<std::uint64_t, char>>{{0, '\n'}, {16, '\n'}, {8, 'y'}}));
}

TEST(AtomickyZapisTest, TheFileIsReplacedWholeAndOnlyAbandonedTemporariesAreRemoved)
{
    TempDir tmp;
    const fs::path cesta = tmp.cesta() / "reseni.bin";
    sChybaSouboru chyba;
    ASSERT_TRUE(zapisAtomicky(cesta, "prvni", chyba)) << vratPopis(chyba);
    ASSERT_TRUE(zapisAtomicky(cesta, "druhy", chyba)) << vratPopis(chyba);
    EXPECT_EQ(obsah(cesta), "druhy");
    // What a killed writer of this and of the earlier naming left, long ago and just now; and
    // files of other names, which are no temporaries of this file.
    const std::vector<std::string> stare = {"reseni.bin.tmp-1-1", "reseni.bin.tmp-0123456789abcdef"};
    // Both forms of the name are made old, so the next write has to remove them. The fresh one
    // written below must stay, as its writer may still be at work, and so must the old one that
    // belongs to another target file.
    for (const std::string& nazev : stare) {
        zapisSoubor(tmp.cesta() / nazev, "zbytek");
        zestarni(tmp.cesta() / nazev);
    }
    zapisSoubor(tmp.cesta() / "reseni.bin.tmp-1-2", "prave psany");
    zapisSoubor(tmp.cesta() / "jiny.bin.tmp-1-1", "cizi");
    zestarni(tmp.cesta() / "jiny.bin.tmp-1-1");
    // The cleaning is a part of an ordinary write: nothing else is called between making the
    // leftovers and listing the folder.
    ASSERT_TRUE(zapisAtomicky(cesta, "treti", chyba)) << vratPopis(chyba);
    std::vector<std::string> nazvy;
    ASSERT_TRUE(vypisSlozku(tmp.cesta(), nazvy, chyba));
    // The names are compared in alphabetical order, so vypisSlozku has to return them sorted. The
    // list also shows that the write left no temporary of its own behind.
    EXPECT_EQ(nazvy, (std::vector<std::string>{"jiny.bin.tmp-1-1", "reseni.bin", "reseni.bin.tmp-1-2"}));
    EXPECT_EQ(obsah(cesta), "treti");
}

#ifndef _WIN32

// A temporary whose writer still holds it is kept however old it looks.
TEST(AtomickyZapisTest, ATemporaryOfALiveWriterIsKept)
{
    TempDir tmp;
    const fs::path cesta = tmp.cesta() / "reseni.bin";
    const fs::path psany = tmp.cesta() / "reseni.bin.tmp-00000000000000aa";
    Soubor drzeny;
    sChybaSouboru chyba;
    // The name has the form of a temporary of `reseni.bin`, so only the lock can save it. It is
    // made old after it is opened, because creating the file gives it the present time.
    ASSERT_TRUE(drzeny.otevri(psany, RezimOtevreni::pripojovani, chyba));
    ASSERT_TRUE(drzeny.zamkni(false, chyba));
    zestarni(psany);
    ASSERT_TRUE(zapisAtomicky(cesta, "novy", chyba)) << vratPopis(chyba);
    EXPECT_TRUE(fs::exists(psany));
    // The file is still open here and only its lock is gone, so it is the lock that decides, not
    // an open handle.
    drzeny.odemkni();
    smazOpusteneDocasne(cesta);
    EXPECT_FALSE(fs::exists(psany));
}

TEST(AtomickyZapisTest, AFolderOfNoRightsSaysSo)
{
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into any folder";
    }
    // The mode 0500 allows listing and entering the folder but not creating a file in it, so the
    // write fails at its temporary. The rights are given back at the end so that the folder can be
    // cleaned up.
    TempDir tmp;
    ::chmod(tmp.cesta().c_str(), 0500);
    sChybaSouboru chyba;
    EXPECT_FALSE(zapisAtomicky(tmp.cesta() / "x", "y", chyba));
    EXPECT_EQ(vratDuvod(chyba), "chybi pravo zapisu");
    ::chmod(tmp.cesta().c_str(), 0700);
}

#endif

TEST(SlozkyTest, FoldersAreMadeWithEveryFolderAboveAndAFileInTheWayIsNamed)
{
    TempDir tmp;
    sChybaSouboru chyba;
    ASSERT_TRUE(vytvorSlozky(tmp.cesta() / "a" / "b" / "c", chyba)) << vratPopis(chyba);
    EXPECT_TRUE(fs::is_directory(tmp.cesta() / "a" / "b" / "c"));
#ifndef _WIN32
    struct stat stav {};
    // The folder checked is the topmost one that was made, not the last: the folders created on
    // the way must be closed to other users as well.
    ASSERT_EQ(::stat((tmp.cesta() / "a").c_str(), &stav), 0);
    EXPECT_EQ(stav.st_mode & 0777, 0700u);
#endif
    zapisSoubor(tmp.cesta() / "soubor", "x");
    // A file in the middle of the path and a file in place of the last folder give the same
    // reason. The second case must not pass as a folder that exists already.
    EXPECT_FALSE(vytvorSlozky(tmp.cesta() / "soubor" / "tarvino", chyba));
    EXPECT_EQ(vratDuvod(chyba), "v ceste je soubor misto slozky");
    EXPECT_FALSE(vytvorSlozky(tmp.cesta() / "soubor", chyba));
    EXPECT_EQ(vratDuvod(chyba), "v ceste je soubor misto slozky");
}

TEST(PresunTest, AFileMovesButNeverReplacesAnotherAndTheListingShowsOnlyRegularFiles)
{
    TempDir tmp;
    sChybaSouboru chyba;
    ASSERT_TRUE(vytvorSlozky(tmp.cesta() / "hry", chyba));
    zapisSoubor(tmp.cesta() / "denik", "hra");
    ASSERT_TRUE(presun(tmp.cesta() / "denik", tmp.cesta() / "hry" / "1.tsv", chyba)) << vratPopis(chyba);
    EXPECT_EQ(obsah(tmp.cesta() / "hry" / "1.tsv"), "hra");
    EXPECT_FALSE(fs::exists(tmp.cesta() / "denik"));
    zapisSoubor(tmp.cesta() / "denik", "dalsi");
    // The target exists now, so the move is refused and both files must keep their content. A
    // plain POSIX rename would replace the target without a word.
    EXPECT_FALSE(presun(tmp.cesta() / "denik", tmp.cesta() / "hry" / "1.tsv", chyba));
    EXPECT_EQ(chyba.duvod, DuvodChyby::existuje);
    EXPECT_EQ(obsah(tmp.cesta() / "hry" / "1.tsv"), "hra");
    EXPECT_EQ(obsah(tmp.cesta() / "denik"), "dalsi");

    std::vector<std::string> nazvy;
    ASSERT_TRUE(vypisSlozku(tmp.cesta(), nazvy, chyba));
    // The folder `hry` lies beside `denik` but is not listed.
    EXPECT_EQ(nazvy, std::vector<std::string>{"denik"});
    EXPECT_FALSE(vypisSlozku(tmp.cesta() / "nic", nazvy, chyba));
    EXPECT_EQ(chyba.duvod, DuvodChyby::neexistuje);
    ASSERT_TRUE(smazSoubor(tmp.cesta() / "denik", chyba));
    // Deleting is a success whenever the file is gone afterwards, so a caller may repeat it. A
    // folder is still refused, with its own reason.
    ASSERT_TRUE(smazSoubor(tmp.cesta() / "denik", chyba)) << "a missing file is deleted already";
    EXPECT_FALSE(smazSoubor(tmp.cesta() / "hry", chyba));
    EXPECT_EQ(vratDuvod(chyba), "je to adresar");
}

#ifndef _WIN32

// A move to another file system is a copy: whole, then the original goes. /dev/shm is a tmpfs
// where the machine has one.
TEST(PresunTest, AMoveToAnotherDiskCopiesWholeThenRemoves)
{
    TempDir tmp;
    struct stat zde {};
    struct stat jinde {};
    // Only different device numbers make a rename between the two places fail, which is what leads
    // to the copy. On a single file system the test would prove nothing, so it is skipped.
    if (::stat(tmp.cesta().c_str(), &zde) != 0 || ::stat("/dev/shm", &jinde) != 0 ||
        zde.st_dev == jinde.st_dev) {
        GTEST_SKIP() << "no second file system at /dev/shm";
    }
    // The target takes its name from the temporary folder, so that runs side by side are unlikely
    // to meet. It lies outside that folder and is therefore removed by hand at the end.
    const fs::path cil = fs::path("/dev/shm") / (tmp.cesta().filename().string() + "-presun");
    zapisSoubor(tmp.cesta() / "denik", "hra\n");
    sChybaSouboru chyba;
    EXPECT_TRUE(presun(tmp.cesta() / "denik", cil, chyba)) << vratPopis(chyba);
    EXPECT_EQ(obsah(cil), "hra\n");
    EXPECT_FALSE(fs::exists(tmp.cesta() / "denik"));
    fs::remove(cil);
}

// The lock of a running game: held while its holder lives, however the holder ends.
TEST(DrzenyZamekTest, AnotherProcessTellsALiveHolderFromAGoneOne)
{
    TempDir tmp;
    const fs::path cesta = tmp.cesta() / "hra.lock";
    EXPECT_EQ(DrzenyZamek::zjisti(cesta), StavZamku::zadny);
    // The pipe puts the two processes in order: the child writes its byte only after it has tried
    // to take the lock, and the parent waits for that byte before it looks at the state.
    int zpravy[2];
    ASSERT_EQ(::pipe(zpravy), 0);
    const pid_t drzitel = ::fork();
    // The child keeps the lock and sleeps until it is killed. SIGKILL lets no destructor run, so
    // the lock file stays on the disk and only the system lets the lock go. Leaving by _exit keeps
    // the child from running the rest of the tests.
    if (drzitel == 0) {
        sChybaSouboru chyba;
        std::optional<DrzenyZamek> zamek = DrzenyZamek::ziskej(cesta, chyba);
        const char hotovo = zamek ? 'z' : 'n';
        static_cast<void>(::write(zpravy[1], &hotovo, 1));
        ::pause();
        ::_exit(0);
    }
    ASSERT_GT(drzitel, 0);
    char hotovo = 0;
    ASSERT_EQ(::read(zpravy[0], &hotovo, 1), 1);
    ASSERT_EQ(hotovo, 'z');
    EXPECT_EQ(DrzenyZamek::zjisti(cesta), StavZamku::drzeny);
    sChybaSouboru chyba;
    EXPECT_FALSE(DrzenyZamek::ziskej(cesta, chyba).has_value());
    EXPECT_EQ(vratDuvod(chyba), "soubor pouziva jiny program");
    ::kill(drzitel, SIGKILL);
    int stav = 0;
    // The parent waits for the child's end before it asks again, since the lock is surely released
    // only when the process is gone.
    ASSERT_EQ(::waitpid(drzitel, &stav, 0), drzitel);
    ::close(zpravy[0]);
    ::close(zpravy[1]);
    EXPECT_EQ(DrzenyZamek::zjisti(cesta), StavZamku::opusteny) << "a killed holder leaves its file unlocked";

    // An abandoned lock file does not stand in the way of the next holder.
    std::optional<DrzenyZamek> zamek = DrzenyZamek::ziskej(cesta, chyba);
    ASSERT_TRUE(zamek.has_value()) << vratPopis(chyba);
    EXPECT_EQ(DrzenyZamek::zjisti(cesta), StavZamku::drzeny) << "within one process too";
    // An orderly release brings back the state from the start of the test, when there was no file,
    // and not the one a killed holder leaves.
    zamek->uvolni();
    EXPECT_EQ(DrzenyZamek::zjisti(cesta), StavZamku::zadny);
}

#endif

TEST(SouborTest, TwoLocksOfOneFileExcludeEachOtherAndSyncedAppendsStayWhole)
{
    TempDir tmp;
    const fs::path cesta = tmp.cesta() / "denik.tsv";
    Soubor prvni;
    Soubor druhy;
    sChybaSouboru chyba;
    ASSERT_TRUE(prvni.otevri(cesta, RezimOtevreni::pripojovani, chyba)) << vratPopis(chyba);
    ASSERT_TRUE(druhy.otevri(cesta, RezimOtevreni::pripojovani, chyba)) << vratPopis(chyba);
    // The same thread holds the first lock, so the second attempt has to return with a reason, as
    // waiting would never end. Classic POSIX record locks belong to a whole process and would not
    // exclude each other here.
    ASSERT_TRUE(prvni.zamkni(false, chyba)) << vratPopis(chyba);
    EXPECT_FALSE(druhy.zamkni(false, chyba));
    EXPECT_EQ(chyba.duvod, DuvodChyby::pouzivaJinyProgram);
    ASSERT_TRUE(prvni.zapisJednim("radek 1\n", chyba));
    // The lock does not stop a write by itself: `druhy` appends while `prvni` holds it. Writers
    // keep out of each other's way only when each of them asks for the lock first.
    ASSERT_TRUE(druhy.zapisJednim("radek 2\n", chyba));
    ASSERT_TRUE(prvni.synchronizuj(chyba));
    prvni.odemkni();
    EXPECT_TRUE(druhy.zamkni(false, chyba));
    // `prvni` wrote last before `druhy` added its line, yet this line goes after that one and not
    // over it, because appending writes at the present end of the file. The three lines of 8 bytes
    // make the 24 checked below.
    ASSERT_TRUE(prvni.zapisJednim("radek 3\n", chyba));
    EXPECT_EQ(obsah(cesta), "radek 1\nradek 2\nradek 3\n");
    std::uint64_t velikost = 0;
    ASSERT_TRUE(druhy.vratVelikost(velikost, chyba));
    EXPECT_EQ(velikost, 24u);
}
