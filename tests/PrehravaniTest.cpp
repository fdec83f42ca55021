/*
 * Plays whole games by running the game's executable with its keys piped in, then checks what the
 * journals they leave can prove and what the statistics count from them. Each test owns a
 * temporary folder, and its runs get their data and state homes inside it, so a later run finds
 * the journals of an earlier one. A game has to be played before --prehraj or --statistiky has
 * anything to read. Altered journals are written as new files beside the data folder, so the
 * game's own journal stays as it was.
 */
#include "PtyDriver.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A simple human through a pipe: selects the first combination, ends the selection and banks,
// over and over; far more keys than a game needs.
std::string klavesyCeleHry()
{
    std::string klavesy;
    // 3000 rounds of three keys, each with its newline, come to 18000 bytes. The count is only a
    // bound: the tests rest on the game ending before the keys do.
    for (int i = 0; i < 3000; ++i) {
        klavesy += "1\n0\n2\n";
    }
    return klavesy;
}

DetachedRun spust(const fs::path& slozka, const std::vector<std::string>& argumenty,
                  const std::string& vstup = "", const std::vector<std::string>& prostredi = {})
{
    DetachedOptions volby;
    volby.input = vstup;
    volby.timeout = 60s;
    volby.separateErrors = true;
    volby.env = {"XDG_DATA_HOME=" + (slozka / "data").string(),
                 "XDG_STATE_HOME=" + (slozka / "stav").string()};
    volby.env.insert(volby.env.end(), prostredi.begin(), prostredi.end());
    return runDetached(TARVINO_BIN, argumenty, volby);
}

// A run that timed out or died by a signal gives -1, which no exit status (0 to 255) can equal.
// finished comes first because the wait status means something only for a process that has ended.
int status(const DetachedRun& beh)
{
    return beh.finished && WIFEXITED(beh.status) ? WEXITSTATUS(beh.status) : -1;
}

std::vector<fs::path> denikyHer(const fs::path& slozka)
{
    std::vector<fs::path> deniky;
    std::error_code chyba;
    // With chyba passed in, a folder that is missing gives an empty list and not an exception. The
    // order of the entries is unspecified, hence the sort.
    for (const auto& polozka : fs::directory_iterator(slozka / "data" / "tarvino" / "hry", chyba)) {
        deniky.push_back(polozka.path());
    }
    std::sort(deniky.begin(), deniky.end());
    return deniky;
}

std::vector<std::string> radky(const fs::path& soubor)
{
    std::ifstream vstup(soubor);
    std::vector<std::string> vysledek;
    for (std::string radek; std::getline(vstup, radek);) {
        vysledek.push_back(radek);
    }
    return vysledek;
}

void zapisRadky(const fs::path& soubor, const std::vector<std::string>& text)
{
    // Binary mode keeps each line end a single byte, so radky reads back exactly the lines written
    // here.
    std::ofstream vystup(soubor, std::ios::binary);
    for (const std::string& radek : text) {
        vystup << radek << '\n';
    }
}

} // namespace

// A finished game's journal proves its dice: the seed at its end has the fingerprint of its
// start and gives every throw. One face changed, or another seed, and it says where; a file that
// is no journal is status 2.
TEST(PrehravaniTest, AFinishedGameIsProvenAndOneChangedThrowIsFound)
{
    TempDir tmp;
    ASSERT_EQ(status(spust(tmp.cesta(), {"--seed", "5"}, klavesyCeleHry())), 0);
    const std::vector<fs::path> hry = denikyHer(tmp.cesta());
    ASSERT_EQ(hry.size(), 1u);
    const std::vector<std::string> denik = radky(hry[0]);
    std::size_t hodu = 0;
    std::size_t kostek = 0;
    std::size_t paty = 0;
    for (std::size_t i = 0; i < denik.size(); ++i) {
        if (denik[i].rfind("hod ", 0) == 0) {
            ++hodu;
            // The head of the line takes five characters and each die two more, a separator and
            // its face: a line of 17 characters holds (17 - 5) / 2 = 6 dice.
            kostek += (denik[i].size() - 5) / 2;
            paty = hodu == 5 ? i : paty;
        }
    }
    // More than five throws mean that paty was set to a real line and that denik is not empty for
    // back().
    ASSERT_GT(hodu, 5u);
    EXPECT_EQ(denik.back(), "seminko 5");

    // With no file named, the journal comes from the data folder, which holds just this game's.
    const DetachedRun dukaz = spust(tmp.cesta(), {"--prehraj"});
    EXPECT_EQ(status(dukaz), 0) << dukaz.errors;
    EXPECT_EQ(dukaz.output, "Denik " + hry[0].string() + "\nKostky jsou prokazane: vsech " +
                                std::to_string(hodu) + " hodu (" + std::to_string(kostek) +
                                " kostek) dava seminko 5, jehoz otisk hra zapsala na zacatku.\n");

    std::vector<std::string> zmeneny = denik;
    // A reference into the copy: hod has to be read before zmeneny is assigned again below.
    std::string& hod = zmeneny[paty];
    const std::string puvodni = hod.substr(hod.size() - 1);
    // The new face is always a valid one and always different: 3 becomes 4, and 6 wraps to 1.
    hod.back() = hod.back() == '6' ? '1' : static_cast<char>(hod.back() + 1);
    zapisRadky(tmp.cesta() / "zmeneny.denik", zmeneny);
    const DetachedRun jiny = spust(tmp.cesta(), {"--prehraj", (tmp.cesta() / "zmeneny.denik").string()});
    EXPECT_EQ(status(jiny), 1);
    const std::string strana = hod[4] == 'P' ? "pocitac" : "hrac";
    EXPECT_NE(jiny.output.find("Kostky nejsou prokazane: hod 5 (" + strana + ") je v deniku " +
                               hod.substr(6) + ", seminko 5 dava "),
              std::string::npos)
        << jiny.output;

    // Starting again from the unchanged journal leaves the seed as the only fault, so the answer
    // must come from the fingerprint and not from a throw.
    zmeneny = denik;
    zmeneny.back() = "seminko 6";
    zapisRadky(tmp.cesta() / "seminko.denik", zmeneny);
    const DetachedRun seminko = spust(tmp.cesta(), {"--prehraj", (tmp.cesta() / "seminko.denik").string()});
    EXPECT_EQ(status(seminko), 1);
    EXPECT_NE(
        seminko.output.find("Kostky nejsou prokazane: seminko 6 nema otisk, ktery hra zapsala na zacatku."),
        std::string::npos);

    zapisRadky(tmp.cesta() / "cizi.denik", {"verze=2\tcas"});
    // chybi.denik is never written: a file that cannot be read has to end like one with foreign
    // content, with status 2, while 1 means a journal whose dice are not proven.
    for (const std::string& soubor : {std::string("cizi.denik"), std::string("chybi.denik")}) {
        const DetachedRun spatny = spust(tmp.cesta(), {"--prehraj", (tmp.cesta() / soubor).string()});
        EXPECT_EQ(status(spatny), 2) << soubor;
        EXPECT_EQ(spatny.output, "") << soubor;
        EXPECT_EQ(spatny.errors.rfind("tarvino: " + (tmp.cesta() / soubor).string() + ": ", 0), 0u)
            << spatny.errors;
    }
}

// The statistics put each side's throws that scored nothing beside the exact shares of the
// rules; a game with faces given is marked in its journal and counts nowhere in them.
TEST(PrehravaniTest, TheStatisticsShowTheShareOfThrowsThatScoredNothingFromFairGamesOnly)
{
    TempDir tmp;
    ASSERT_EQ(status(spust(tmp.cesta(), {"--seed", "11"}, klavesyCeleHry())), 0);
    ASSERT_EQ(status(spust(tmp.cesta(), {"--seed", "12"}, klavesyCeleHry(), {"TARVINO_KOSTKY=111555"})), 0);
    const std::vector<fs::path> hry = denikyHer(tmp.cesta());
    ASSERT_EQ(hry.size(), 2u);
    std::size_t zadanych = 0;
    // The header's mark tells the two games apart, so nothing depends on which journal sorts
    // first.
    for (const fs::path& hra : hry) {
        const std::string hlavicka = radky(hra).front();
        if (hlavicka.find(" zadane=111555") != std::string::npos) {
            ++zadanych;
            const DetachedRun dukaz = spust(tmp.cesta(), {"--prehraj", hra.string()});
            EXPECT_EQ(status(dukaz), 1);
            EXPECT_NE(
                dukaz.output.find("Kostky se neprokazuji: hra mela dane steny kostek (TARVINO_KOSTKY)."),
                std::string::npos);
        }
    }
    EXPECT_EQ(zadanych, 1u);

    const DetachedRun statistiky = spust(tmp.cesta(), {"--statistiky"});
    ASSERT_EQ(status(statistiky), 0) << statistiky.errors;
    const std::string& text = statistiky.output;
    EXPECT_NE(
        text.find("Hody bez bodu podle poctu volnych kostek, s 95% intervalem (z deniku 1 dohranych her; hry "
                  "s danymi kostkami vynechany):\n"),
        std::string::npos)
        << text;
    // One die misses on four faces of six, and two dice on 4 x 4 = 16 throws of 36. With three
    // dice the four triples of those faces score, which leaves 64 - 4 = 60 of 216. The columns
    // measured from the game are not compared.
    for (const char* presne : {"  1       0.6667 (4/6)  ", "  2       0.4444 (16/36)  ",
                               "  3       0.2778 (60/216)  ", "  4       0.1574 (204/1296)  ",
                               "  5       0.0772 (600/7776)  ", "  6       0.0231 (1080/46656)  "}) {
        EXPECT_NE(text.find(presne), std::string::npos) << presne;
    }
}
