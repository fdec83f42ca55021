#include "historie/SouborHistorie.h"
#include "historie/ZaznamHry.h"

#include "HistorieSupport.h"
#include "MistrSupport.h"
#include "PtyDriver.h"
#include "TempDir.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const std::string kHlavicka =
    "verze=4\tcas\tvitez\tskore_hrace\tskore_pocitace\tkola_hrace\tkola_pocitace\t"
    "zapsano_hrace\tztracenych_hrace\tzapsano_pocitace\tztracenych_pocitace\tsouper\t"
    "napoveda\tkostky\tcil\tminimum\tvstup\tpostupka\ttri_pary\tplne\tposledni_kolo\tzacina\t"
    "hraci\tskore_hracu\tkola_hracu\tzapsano_hracu\tztracenych_hracu\tvitez_hracu";
const std::string kPauza = "Pokracujte stisknutim libovolne klavesy . . . ";
const std::string kTitulky =
    "    \t\xB4                           App. Tarvino                              \xB4";

// A simple human through a pipe, where every pause returns at once: selects the first
// combination, ends the selection and banks, over and over; far more keys than a game needs.
std::string klavesyCeleHry()
{
    std::string klavesy;
    for (int i = 0; i < 3000; ++i) {
        klavesy += "1\n0\n2\n";
    }
    return klavesy;
}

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

// One run of the game without a terminal, its data folder `data`; `priprava` runs in the child
// just before the game replaces it (limits, descriptors); `prostredi` adds to its environment.
DetachedRun hraj(const fs::path& data, const std::vector<std::string>& argumenty, const std::string& vstup,
                 const std::function<void()>& priprava = nullptr, bool oddeleneChyby = true,
                 const std::vector<std::string>& prostredi = {})
{
    DetachedOptions volby;
    volby.input = vstup;
    volby.timeout = 120s;
    volby.env = {"XDG_DATA_HOME=" + data.string()};
    volby.env.insert(volby.env.end(), prostredi.begin(), prostredi.end());
    // The coach plays by the game's solution: a kept one, so that no run solves the whole game.
    if (std::find(argumenty.begin(), argumenty.end(), "--napoveda") != argumenty.end()) {
        const fs::path cache = data / "xdg-cache";
        if (!fs::exists(cache)) {
            pripravReseniHry(cache);
        }
        volby.env.push_back("XDG_CACHE_HOME=" + cache.string());
    }
    volby.separateErrors = oddeleneChyby;
    volby.prepare = priprava;
    return runDetached(TARVINO_BIN, argumenty, volby);
}

// The final totals as the victory screen shows them: the human's, then the computer's.
std::pair<int, int> konecneSkore(const std::string& vystup)
{
    const std::string hrace = "Konecne skore hrace: ";
    const std::string pocitace = "Konecne skore pocitace: ";
    const std::size_t h = vystup.rfind(hrace);
    const std::size_t p = vystup.rfind(pocitace);
    if (h == std::string::npos || p == std::string::npos) {
        return {-1, -1};
    }
    return {std::stoi(vystup.substr(h + hrace.size())), std::stoi(vystup.substr(p + pocitace.size()))};
}

// What every record of a whole game must hold: the winner at the end score and the loser below,
// every point banked by some turn, the human moving first.
void zkontrolujZaznamHry(const sZaznamHry& zaznam, const std::string& vystup)
{
    const sStranaZaznamu& vitez = zaznam.vyhralHrac ? zaznam.hrac : zaznam.pocitac;
    const sStranaZaznamu& porazeny = zaznam.vyhralHrac ? zaznam.pocitac : zaznam.hrac;
    EXPECT_GE(vitez.skore, 10000);
    EXPECT_LT(porazeny.skore, 10000);
    EXPECT_EQ(zaznam.hrac.zapsano, zaznam.hrac.skore);
    EXPECT_EQ(zaznam.pocitac.zapsano, zaznam.pocitac.skore);
    EXPECT_EQ(zaznam.hrac.kol, zaznam.pocitac.kol + (zaznam.vyhralHrac ? 1 : 0));
    EXPECT_LE(zaznam.hrac.ztracenych, zaznam.hrac.kol);
    EXPECT_LE(zaznam.pocitac.ztracenych, zaznam.pocitac.kol);
    EXPECT_EQ(konecneSkore(vystup), std::make_pair(zaznam.hrac.skore, zaznam.pocitac.skore));
    EXPECT_EQ(zaznam.souper, "pocitac");
}

// The game's transcript ends with the credits and their pause, nothing after them: the title
// line, a rule of 69 "-" and one of 69 "=", the banner closing, `predPauzou` and the pause.
bool konciTitulky(const std::string& vystup, const std::string& predPauzou = "")
{
    const std::string zaver = kTitulky + "\n    \t\xB4" + std::string(69, '-') + "\xB4\n    \t\xB4" +
                              std::string(69, '=') + "\xB4\n \n \n" + predPauzou + kPauza + "\n";
    return vystup.size() >= zaver.size() &&
           vystup.compare(vystup.size() - zaver.size(), zaver.size(), zaver) == 0;
}

bool existuje(const fs::path& cesta)
{
    std::error_code chyba;
    return fs::symlink_status(cesta, chyba).type() != fs::file_type::not_found;
}

} // namespace

TEST(HistorieHryTest, TwoWholeGamesAppendTwoRecordsUnderOneHeader)
{
    TARVINO_PRESKOC_BEZ_RESENI();
    TempDir tmp;
    const fs::path data = tmp.cesta() / "data";
    const DetachedRun prvni = hraj(data, {}, klavesyCeleHry());
    ASSERT_EQ(konec(prvni), "exit 0") << prvni.errors;
    EXPECT_EQ(prvni.errors, "");
    const DetachedRun druha = hraj(data, {"--napoveda"}, klavesyCeleHry());
    ASSERT_EQ(konec(druha), "exit 0") << druha.errors;
    EXPECT_EQ(druha.errors, "");

    const fs::path soubor = data / "tarvino" / "historie.tsv";
    const std::vector<std::string> text = radky(obsah(soubor));
    ASSERT_EQ(text.size(), 3u) << obsah(soubor);
    EXPECT_EQ(text[0], kHlavicka);
    sZaznamHry zaznamy[2];
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE("game " + std::to_string(i + 1));
        ASSERT_EQ(prectiRadekHistorie(text[i + 1], zaznamy[i]), DruhRadkuHistorie::zaznam) << text[i + 1];
        zkontrolujZaznamHry(zaznamy[i], i == 0 ? prvni.output : druha.output);
    }
    EXPECT_FALSE(zaznamy[0].napoveda);
    EXPECT_TRUE(zaznamy[1].napoveda);
    EXPECT_EQ(zaznamy[0].kostky, PuvodKostek::nahodne);
    EXPECT_EQ(zaznamy[1].kostky, PuvodKostek::nahodne);

    // The statistics read the same two games, without a terminal and without a warning; they
    // solve the single-turn optimum, which takes seconds under the sanitizers on a busy machine.
    DetachedOptions volby;
    volby.timeout = 120s;
    volby.env = {"XDG_DATA_HOME=" + data.string()};
    volby.separateErrors = true;
    const DetachedRun statistiky = runDetached(TARVINO_BIN, {"--statistiky"}, volby);
    EXPECT_EQ(konec(statistiky), "exit 0");
    EXPECT_EQ(statistiky.errors, "");
    EXPECT_EQ(statistiky.output.rfind("Historie her: " + soubor.string() + "\n\nDohranych her: 2\n", 0), 0u)
        << statistiky.output;
    EXPECT_EQ(statistiky.output.find('\x1b'), std::string::npos);
    EXPECT_NE(statistiky.output.find("\n  s napovedou       1"), std::string::npos) << statistiky.output;
}

// The same seed gives the same game: a game recorded and one with --bez-historie show the same
// bytes, and only the first leaves a record.
TEST(HistorieHryTest, RecordingChangesNoByteOfTheGameAndBezHistorieWritesNothing)
{
    TempDir sHistorii;
    TempDir bezHistorie;
    const DetachedRun zapsana = hraj(sHistorii.cesta(), {"--seed", "2024"}, klavesyCeleHry());
    const DetachedRun nezapsana =
        hraj(bezHistorie.cesta(), {"--seed", "2024", "--bez-historie"}, klavesyCeleHry());
    ASSERT_EQ(konec(zapsana), "exit 0");
    ASSERT_EQ(konec(nezapsana), "exit 0");
    EXPECT_EQ(nezapsana.errors, "");
    EXPECT_TRUE(fs::is_empty(bezHistorie.cesta())) << "--bez-historie made the folder or the file";
    EXPECT_EQ(radky(obsah(sHistorii.cesta() / "tarvino" / "historie.tsv")).size(), 2u);
    EXPECT_EQ(zapsana.output, nezapsana.output);
}

// The record tells where a game's dice came from: the system's entropy, a seed the player gave,
// or faces the player gave, of which the game threw at least one (whatever its seed).
TEST(HistorieHryTest, TheRecordSaysWhereTheDiceCameFrom)
{
    struct sPripad {
        const char* nazev;
        std::vector<std::string> argumenty;
        std::vector<std::string> prostredi;
        const char* kostky;
    };
    const sPripad pripady[] = {
        {"the system's seed", {}, {}, "nahodne"},
        {"a seed of --seed", {"--seed", "7"}, {}, "seminko"},
        {"given faces", {}, {"TARVINO_KOSTKY=1"}, "zadane"},
        {"given faces and a seed", {"--seed", "7"}, {"TARVINO_KOSTKY=515151"}, "zadane"},
        {"no face in the variable", {"--seed", "7"}, {"TARVINO_KOSTKY=0 7 8 9 x"}, "seminko"},
    };
    for (const sPripad& pripad : pripady) {
        SCOPED_TRACE(pripad.nazev);
        TempDir tmp;
        const DetachedRun beh =
            hraj(tmp.cesta(), pripad.argumenty, klavesyCeleHry(), nullptr, true, pripad.prostredi);
        ASSERT_EQ(konec(beh), "exit 0") << beh.errors;
        const std::vector<std::string> text = radky(obsah(tmp.cesta() / "tarvino" / "historie.tsv"));
        ASSERT_EQ(text.size(), 2u);
        // The dice's column is the 14th, before the rules of the game.
        std::string sloupec = text[1];
        for (int i = 0; i < 13; ++i) {
            sloupec = sloupec.substr(sloupec.find('\t') + 1);
        }
        EXPECT_EQ(sloupec.substr(0, sloupec.find('\t')), pripad.kostky);
    }
}

// The diagnostics play whole games of their own, and never record one.
TEST(HistorieHryTest, TheDiagnosticsNeverRecord)
{
    TempDir tmp;
    for (const char* scenar : {"celaHra", "testAutoHazeniAI"}) {
        DetachedOptions volby;
        volby.input = klavesyCeleHry();
        volby.timeout = 120s;
        volby.env = {"XDG_DATA_HOME=" + tmp.cesta().string()};
        volby.folder = tmp.cesta().string();
        const DetachedRun beh = runDetached(TARVINO_DIAG_BIN, {scenar}, volby);
        EXPECT_EQ(konec(beh), "exit 0") << scenar;
        EXPECT_FALSE(existuje(tmp.cesta() / "tarvino")) << scenar;
    }
}

TEST(HistorieHryTest, AGameThatEndsAnyOtherWayIsNotRecorded)
{
    struct sPripad {
        const char* jak;
        std::string vstup;
        std::function<void()> priprava;
        std::string ocekavano;
    };
    const sPripad pripady[] = {
        {"input ends in a turn", "1\n0\n", nullptr, "exit 1"},
        {"standard output lost", klavesyCeleHry(),
         [] {
             const int plny = ::open("/dev/full", O_WRONLY);
             ::dup2(plny, STDOUT_FILENO);
         },
         "exit 3"},
    };
    for (const sPripad& pripad : pripady) {
        SCOPED_TRACE(pripad.jak);
        TempDir tmp;
        const DetachedRun beh = hraj(tmp.cesta(), {}, pripad.vstup, pripad.priprava);
        EXPECT_EQ(konec(beh), pripad.ocekavano) << beh.errors;
        // Its journal may go among the finished games' as unfinished; the record has nothing.
        EXPECT_FALSE(existuje(tmp.cesta() / "tarvino" / "historie.tsv"));
    }

    // Ctrl-C and SIGTERM on a terminal, at the first prompt.
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        TempDir tmp;
        PtyDriver::Options volby;
        volby.columns = 120;
        volby.rows = 40;
        volby.env = {"XDG_DATA_HOME=" + tmp.cesta().string()};
        PtyDriver pty(TARVINO_BIN, {}, volby);
        ASSERT_TRUE(pty.started());
        ASSERT_TRUE(pty.waitForModes([](const termios& t) { return (t.c_lflag & ICANON) == 0; }, 10s));
        pty.signal(signal);
        const std::optional<int> stav = pty.waitExit(10s);
        ASSERT_TRUE(stav.has_value());
        EXPECT_TRUE(WIFSIGNALED(*stav));
        EXPECT_FALSE(existuje(tmp.cesta() / "tarvino"));
    }
}

// The record cannot be written: the game ends as always, with the same screens and status 0, and
// one line on the credits screen, before its pause (so that a window opened for the game shows
// it until the key), names the file and the reason.
TEST(HistorieHryTest, AFailedWriteLeavesTheGameAsItWasWithOneLineBeforeTheLastPause)
{
    struct sPripad {
        const char* proc;
        std::function<void(const fs::path& data)> priprav;
        std::function<void()> priprava;
        std::string duvod;
    };
    const std::string hlavicka = kHlavicka + "\n";
    const rlim_t velikost = hlavicka.size();
    const sPripad pripady[] = {
        {"a file where the folder should be",
         [](const fs::path& data) { std::ofstream(data / "tarvino") << "soubor\n"; }, nullptr,
         "slozku @ nelze vytvorit: v ceste je soubor misto slozky"},
        {"a folder where the file should be",
         [](const fs::path& data) { fs::create_directories(data / "tarvino" / "historie.tsv"); }, nullptr,
         "je to adresar"},
        {"no room left for the record",
         [&](const fs::path& data) {
             fs::create_directories(data / "tarvino");
             std::ofstream(data / "tarvino" / "historie.tsv", std::ios::binary) << hlavicka;
         },
         [velikost] {
             ::signal(SIGXFSZ, SIG_IGN);
             const rlimit limit = {velikost, velikost};
             ::setrlimit(RLIMIT_FSIZE, &limit);
         },
         "soubor je prilis velky"},
    };
    std::vector<sPripad> vsechny(std::begin(pripady), std::end(pripady));
    // Root writes into any folder: a read-only one only stops a player.
    if (::geteuid() != 0) {
        vsechny.push_back({"a read-only folder",
                           [](const fs::path& data) {
                               fs::create_directories(data / "tarvino");
                               ::chmod((data / "tarvino").c_str(), 0500);
                           },
                           nullptr, "chybi pravo zapisu"});
    }
    for (const sPripad& pripad : vsechny) {
        SCOPED_TRACE(pripad.proc);
        TempDir tmp;
        const fs::path data = tmp.cesta() / "data";
        fs::create_directories(data);
        pripad.priprav(data);
        const DetachedRun beh = hraj(data, {}, klavesyCeleHry(), pripad.priprava, false);
        EXPECT_EQ(konec(beh), "exit 0");
        // "@" in the reason stands for the record's folder.
        std::string duvod = pripad.duvod;
        if (duvod.find('@') != std::string::npos) {
            duvod.replace(duvod.find('@'), 1, (data / "tarvino").string());
        }
        const std::string varovani = "Hru nelze zapsat do historie " +
                                     (data / "tarvino" / "historie.tsv").string() + ": " + duvod + "\n";
        EXPECT_TRUE(konciTitulky(beh.output, varovani))
            << "the line comes between the credits and their pause, and nothing else:\n"
            << viditelne(beh.output.substr(beh.output.size() > 600 ? beh.output.size() - 600 : 0));
        std::error_code chyba;
        fs::permissions(data / "tarvino", fs::perms::owner_all, fs::perm_options::add, chyba);
    }
}

// A write cut short by a full disk leaves part of a line; the next game's record still stands
// on a line of its own, and the statistics skip only the broken line, with one warning.
TEST(HistorieHryTest, ARecordCutShortCostsOnlyItselfAndTheNextGameIsRecordedWhole)
{
    TempDir tmp;
    const DetachedRun prvni = hraj(tmp.cesta(), {}, klavesyCeleHry());
    ASSERT_EQ(konec(prvni), "exit 0");
    const fs::path soubor = tmp.cesta() / "tarvino" / "historie.tsv";
    const rlim_t velikost = fs::file_size(soubor) + 10;
    const DetachedRun useknuta = hraj(tmp.cesta(), {}, klavesyCeleHry(), [velikost] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit = {velikost, velikost};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    EXPECT_EQ(konec(useknuta), "exit 0");
    // The game's journal, under the same limit, tells of its own failure in a line of its own.
    std::vector<std::string> varovani;
    for (const std::string& radek : radky(useknuta.errors)) {
        if (radek.rfind("tarvino: denik hry ", 0) != 0) {
            varovani.push_back(radek);
        }
    }
    ASSERT_EQ(varovani.size(), 1u) << useknuta.errors;
    EXPECT_EQ(
        varovani[0].rfind("Hru nelze zapsat do historie " + soubor.string() + ": zapsalo se jen 10 z ", 0),
        0u)
        << varovani[0];
    const DetachedRun treti = hraj(tmp.cesta(), {}, klavesyCeleHry());
    ASSERT_EQ(konec(treti), "exit 0");
    EXPECT_EQ(treti.errors, "");

    const SouborHistorie historie(tmp.cesta() / "tarvino");
    const sNactenaHistorie nactena = nactiCelou(historie);
    EXPECT_EQ(nactena.cteni.prvniPoskozene, std::vector<std::uint64_t>{3});
    ASSERT_EQ(nactena.zaznamy.size(), 2u);
    zkontrolujZaznamHry(nactena.zaznamy[0], prvni.output);
    zkontrolujZaznamHry(nactena.zaznamy[1], treti.output);

    // The statistics solve the single-turn optimum: seconds under the sanitizers on a busy machine.
    DetachedOptions volby;
    volby.timeout = 120s;
    volby.env = {"XDG_DATA_HOME=" + tmp.cesta().string()};
    volby.separateErrors = true;
    const DetachedRun statistiky = runDetached(TARVINO_BIN, {"--statistiky"}, volby);
    EXPECT_EQ(konec(statistiky), "exit 0");
    EXPECT_EQ(statistiky.errors, "Radek 3 historie " + soubor.string() + " je poskozeny, vynechavam ho.\n");
    EXPECT_NE(statistiky.output.find("Dohranych her: 2\n"), std::string::npos) << statistiky.output;
}

// Many games ending at once, on a new record: every process appends its records at the same
// moment, and the file has one header and every record whole.
TEST(HistorieHryTest, ConcurrentAppendsFromManyProcessesLandWholeUnderOneHeader)
{
    const int kProcesu = 8;
    const int kZaznamu = 25;
    for (int kolo = 0; kolo < 20; ++kolo) {
        SCOPED_TRACE("round " + std::to_string(kolo));
        TempDir tmp;
        const SouborHistorie soubor(tmp.cesta() / "tarvino");
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        std::vector<pid_t> deti;
        for (int proces = 0; proces < kProcesu; ++proces) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(start[1]);
                char znak;
                // The end of the pipe releases every writer at once.
                const bool pusten = ::read(start[0], &znak, 1) == 0;
                int chyb = pusten ? 0 : 1;
                for (int i = 0; i < kZaznamu; ++i) {
                    sZaznamHry zaznam;
                    zaznam.cas = "2026-12-22T14:03:05+01:00";
                    zaznam.hrac = {proces, i, proces, 0};
                    zaznam.pocitac = {10000, i, 10000, 0};
                    zaznam.souper = "pocitac";
                    std::string chyba;
                    chyb += soubor.zapis(zaznam, chyba) ? 0 : 1;
                }
                ::_exit(chyb == 0 ? 0 : 1);
            }
            ASSERT_GT(pid, 0);
            deti.push_back(pid);
        }
        ::close(start[0]);
        ::close(start[1]);
        for (pid_t pid : deti) {
            int stav = 0;
            ASSERT_EQ(::waitpid(pid, &stav, 0), pid);
            EXPECT_TRUE(WIFEXITED(stav) && WEXITSTATUS(stav) == 0);
        }

        const std::vector<std::string> text = radky(obsah(soubor.vratCestu()));
        ASSERT_EQ(text.size(), static_cast<std::size_t>(kProcesu * kZaznamu + 1));
        EXPECT_EQ(text[0], kHlavicka);
        std::set<std::pair<int, int>> videne;
        for (std::size_t i = 1; i < text.size(); ++i) {
            sZaznamHry zaznam;
            ASSERT_EQ(prectiRadekHistorie(text[i], zaznam), DruhRadkuHistorie::zaznam) << "line " << i + 1;
            EXPECT_TRUE(videne.insert({zaznam.hrac.skore, zaznam.hrac.kol}).second) << text[i];
        }
        EXPECT_EQ(videne.size(), static_cast<std::size_t>(kProcesu * kZaznamu));
    }
}

// The real game, several at once into a new record.
TEST(HistorieHryTest, WholeGamesFinishingTogetherEachLeaveOneRecord)
{
    const int kHer = 4;
    for (int kolo = 0; kolo < 3; ++kolo) {
        SCOPED_TRACE("round " + std::to_string(kolo));
        TempDir tmp;
        const fs::path klavesy = tmp.cesta() / "klavesy.txt";
        std::ofstream(klavesy) << klavesyCeleHry();
        const auto env = ptydriver_detail::environment({"XDG_DATA_HOME=" + tmp.cesta().string()});
        std::vector<pid_t> hry;
        for (int i = 0; i < kHer; ++i) {
            ptydriver_detail::flushParent();
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::setsid();
                const int vstup = ::open(klavesy.c_str(), O_RDONLY);
                const int nic = ::open("/dev/null", O_WRONLY);
                ::dup2(vstup, STDIN_FILENO);
                ::dup2(nic, STDOUT_FILENO);
                ptydriver_detail::prepareChild(env);
                ptydriver_detail::execProgram(TARVINO_BIN, {});
            }
            ASSERT_GT(pid, 0);
            hry.push_back(pid);
        }
        for (pid_t pid : hry) {
            int stav = 0;
            ASSERT_EQ(::waitpid(pid, &stav, 0), pid);
            EXPECT_TRUE(WIFEXITED(stav) && WEXITSTATUS(stav) == 0);
        }
        const std::vector<std::string> text = radky(obsah(tmp.cesta() / "tarvino" / "historie.tsv"));
        ASSERT_EQ(text.size(), static_cast<std::size_t>(kHer + 1));
        EXPECT_EQ(text[0], kHlavicka);
        for (std::size_t i = 1; i < text.size(); ++i) {
            sZaznamHry zaznam;
            EXPECT_EQ(prectiRadekHistorie(text[i], zaznam), DruhRadkuHistorie::zaznam) << text[i];
        }
    }
}

TEST(HistorieHryTest, TheStatisticsOfAMissingOrUnreadableRecord)
{
    TempDir tmp;
    DetachedOptions volby;
    volby.env = {"XDG_DATA_HOME=" + tmp.cesta().string()};
    volby.separateErrors = true;
    const std::string soubor = (tmp.cesta() / "tarvino" / "historie.tsv").string();
    const DetachedRun chybi = runDetached(TARVINO_BIN, {"--statistiky"}, volby);
    EXPECT_EQ(konec(chybi), "exit 0");
    EXPECT_EQ(chybi.output, "Zatim zadna dohrana hra: historie " + soubor + " neexistuje.\n");
    EXPECT_EQ(chybi.errors, "");
    EXPECT_FALSE(existuje(tmp.cesta() / "tarvino")) << "reading creates nothing";

    fs::create_directories(soubor);
    const DetachedRun adresar = runDetached(TARVINO_BIN, {"--statistiky"}, volby);
    EXPECT_EQ(konec(adresar), "exit 4");
    EXPECT_EQ(adresar.output, "");
    EXPECT_EQ(adresar.errors, "Historii " + soubor + " nelze precist: je to adresar\n");
}

// The statistics check the opponent as the game does, and never solve the game, whatever else
// the command line asks for: the user's cache stays empty.
TEST(HistorieHryTest, TheStatisticsCheckTheOpponentAndNeverSolve)
{
    TempDir tmp;
    DetachedOptions volby;
    volby.env = {"XDG_DATA_HOME=" + tmp.cesta().string(),
                 "XDG_CACHE_HOME=" + (tmp.cesta() / "cache").string()};
    volby.separateErrors = true;
    const DetachedRun spatny = runDetached(TARVINO_BIN, {"--statistiky", "--souper", "nesmysl"}, volby);
    EXPECT_EQ(konec(spatny), "exit 2");
    EXPECT_EQ(spatny.output, "");
    EXPECT_EQ(
        spatny.errors,
        "tarvino: volba --souper chce pocitac, naivni, optimum nebo mistr, ne \"nesmysl\" (napoveda: tarvino "
        "--help)\n");
    const DetachedRun mistr =
        runDetached(TARVINO_BIN, {"--statistiky", "--souper", "mistr", "--napoveda"}, volby);
    EXPECT_EQ(konec(mistr), "exit 0");
    EXPECT_EQ(mistr.errors, "");
    EXPECT_FALSE(existuje(tmp.cesta() / "cache")) << "nothing was solved or kept";
}

// A path with escape sequences in it reaches standard error only as printable text.
TEST(HistorieHryTest, APathWithEscapesIsPrintedWithoutThem)
{
    TempDir tmp;
    const fs::path data = tmp.cesta() / "x\x1b]0;PWNED\x07\x1b[2J";
    fs::create_directories(data / "tarvino" / "historie.tsv");
    DetachedOptions volby;
    volby.env = {"XDG_DATA_HOME=" + data.string()};
    volby.separateErrors = true;
    const DetachedRun beh = runDetached(TARVINO_BIN, {"--statistiky"}, volby);
    EXPECT_EQ(konec(beh), "exit 4");
    EXPECT_EQ(beh.errors, "Historii " + tmp.cesta().string() +
                              "/x?]0;PWNED??[2J/tarvino/historie.tsv nelze precist: "
                              "je to adresar\n");
}

// A record that needs more memory than the process may have (here: each game against an
// opponent of its own, under a limit of 100 MB) ends with one line and status 4, never an abort.
TEST(HistorieHryTest, TheStatisticsOutOfMemoryAreOneLineAndStatusFour)
{
#ifdef TARVINO_SANITIZE_BUILD
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
#endif
    TempDir tmp;
    const fs::path soubor = tmp.cesta() / "tarvino" / "historie.tsv";
    fs::create_directories(soubor.parent_path());
    {
        std::ofstream vystup(soubor, std::ios::binary);
        vystup << kHlavicka << '\n';
        for (int i = 0; i < 400000; ++i) {
            vystup << "2\t2026-12-22T14:03:05+01:00\thrac\t10250\t8300\t21\t21\t10250\t5\t8300\t7\tsouper-"
                   << 1000000000 + i << "-cislo"
                   << "\tano\tnahodne\n";
        }
    }
    DetachedOptions volby;
    volby.env = {"XDG_DATA_HOME=" + tmp.cesta().string()};
    volby.separateErrors = true;
    volby.prepare = [] {
        const rlimit limit = {100u << 20, 100u << 20};
        ::setrlimit(RLIMIT_AS, &limit);
    };
    const DetachedRun beh = runDetached(TARVINO_BIN, {"--statistiky"}, volby);
    EXPECT_EQ(konec(beh), "exit 4");
    EXPECT_EQ(beh.errors, "Historii " + soubor.string() + " nelze precist: neni dost pameti\n");
    EXPECT_EQ(beh.output, "");
}
