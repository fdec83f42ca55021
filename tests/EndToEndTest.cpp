#include "MistrSupport.h"
#include "PtyDriver.h"
#include "TempDir.h"
#include "TestSupport.h"
#include "model/MezipametMistra.h"

#include <gtest/gtest.h>

// forkpty and openpty: <pty.h> on Linux, <util.h> on macOS, <libutil.h> on FreeBSD.
#if defined(__APPLE__)
#include <util.h>
#elif defined(__FreeBSD__)
#include <libutil.h>
#else
#include <pty.h>
#endif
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

const std::string kVyber = "Vyber:";
const std::string kVolba = "Volba:";
const std::string kPauza = "Pokracujte stisknutim libovolne klavesy";
const std::string kKonecVstupu = "Vstup skoncil, hra konci.";

struct Nalez {
    std::size_t ktery;
    std::size_t kde;
};

// Reads until one of `texty` appears at or after `od`; the earliest one, or nothing on timeout.
std::optional<Nalez> cekejNaPrvni(PtyDriver& pty, std::size_t od, const std::vector<std::string>& texty,
                                  std::chrono::milliseconds limit)
{
    std::optional<Nalez> nalez;
    auto najdi = [&](const termios&) {
        const std::string& prepis = pty.transcript();
        for (std::size_t i = 0; i < texty.size(); ++i) {
            std::size_t kde = prepis.find(texty[i], od);
            if (kde != std::string::npos && (!nalez || kde < nalez->kde)) {
                nalez = Nalez{i, kde};
            }
        }
        return nalez.has_value();
    };
    pty.waitForModes(najdi, limit);
    return nalez;
}

// The pause reads its key with canonical input off; typing earlier would land in a line.
bool cekejNaPauzu(PtyDriver& pty)
{
    return pty.waitForModes([](const termios& t) { return (t.c_lflag & ICANON) == 0; }, 5s);
}

// The modes a new pseudo-terminal starts with, which the game must leave as it found them.
termios vychoziRezimy()
{
    int master = -1;
    int slave = -1;
    winsize velikost{};
    velikost.ws_col = 120;
    velikost.ws_row = 40;
    termios t{};
    if (openpty(&master, &slave, nullptr, nullptr, &velikost) == 0) {
        tcgetattr(master, &t);
        close(slave);
        close(master);
    }
    return t;
}

void porovnejRezimy(const termios& ocekavane, const termios& skutecne)
{
    EXPECT_EQ(skutecne.c_iflag, ocekavane.c_iflag);
    EXPECT_EQ(skutecne.c_oflag, ocekavane.c_oflag);
    EXPECT_EQ(skutecne.c_cflag, ocekavane.c_cflag);
    EXPECT_EQ(skutecne.c_lflag, ocekavane.c_lflag);
    EXPECT_EQ(skutecne.c_cc[VMIN], ocekavane.c_cc[VMIN]);
    EXPECT_EQ(skutecne.c_cc[VTIME], ocekavane.c_cc[VTIME]);
}

PtyDriver::Options sirokeOkno()
{
    PtyDriver::Options volby;
    volby.columns = 120;
    volby.rows = 40;
    return volby;
}

// The same with the game's cache in `cache`, never the user's own.
PtyDriver::Options sirokeOkno(const std::filesystem::path& cache)
{
    PtyDriver::Options volby = sirokeOkno();
    volby.env = {"XDG_CACHE_HOME=" + cache.string()};
    return volby;
}

// A simple human: selects the first combination, ends the selection, banks when asked, and
// presses a key at every pause. Stops after the credits' pause, or at the first "Vyber:" when
// `dokudNeniVyber` is set (returning true once it is there).
bool hrajJakoJednoduchyHrac(PtyDriver& pty, std::chrono::steady_clock::time_point konec, bool dokudNeniVyber)
{
    std::size_t od = 0;
    bool vybrano = false;
    while (std::chrono::steady_clock::now() < konec) {
        std::optional<Nalez> nalez = cekejNaPrvni(pty, od, {kVyber, kVolba, kPauza}, 10s);
        if (!nalez) {
            ADD_FAILURE() << "no prompt within 10 s; transcript ends with:\n"
                          << pty.transcript().substr(
                                 pty.transcript().size() > 2000 ? pty.transcript().size() - 2000 : 0);
            return false;
        }
        od = nalez->kde + 1;
        if (nalez->ktery == 0) {
            if (dokudNeniVyber) {
                return true;
            }
            pty.type(vybrano ? "0\n" : "1\n");
            vybrano = !vybrano;
        } else if (nalez->ktery == 1) {
            pty.type("2\n");
        } else {
            const std::string& prepis = pty.transcript();
            std::size_t skore = prepis.rfind("Konecne skore pocitace:", nalez->kde);
            bool posledni = skore != std::string::npos && prepis.find("App. Tarvino", skore) < nalez->kde;
            if (!cekejNaPauzu(pty)) {
                ADD_FAILURE() << "the pause never switched the terminal to single keys";
                return false;
            }
            pty.type("k");
            if (posledni) {
                return true;
            }
        }
    }
    ADD_FAILURE() << "the game did not end in time";
    return false;
}

// The whole game as the simple player, to the credits: the game then ends with status 0.
void dohrajHru(PtyDriver& pty)
{
    ASSERT_TRUE(pty.started());
    ASSERT_TRUE(hrajJakoJednoduchyHrac(pty, std::chrono::steady_clock::now() + 100s, false));
    std::optional<int> stav = pty.waitExit(5s);
    ASSERT_TRUE(stav.has_value()) << "the game did not exit after the credits";
    ASSERT_TRUE(WIFEXITED(*stav));
    EXPECT_EQ(WEXITSTATUS(*stav), 0);
}

TEST(EndToEndTest, SimplePlayerPlaysAWholeGameToTheCredits)
{
    const termios puvodni = vychoziRezimy();
    PtyDriver pty(TARVINO_BIN, {}, sirokeOkno());
    ASSERT_NO_FATAL_FAILURE(dohrajHru(pty));

    const std::string& prepis = pty.transcript();
    std::size_t vitezstvi = prepis.find("Konecne skore hrace: ");
    ASSERT_NE(vitezstvi, std::string::npos);
    EXPECT_NE(prepis.find("App. Tarvino", vitezstvi), std::string::npos) << "the credits come last";
    EXPECT_TRUE(prepis.find("Vyhral pocitac") != std::string::npos ||
                prepis.find("***Gratulujeme k vasi vyhre!***") != std::string::npos);
    EXPECT_EQ(prepis.find(kKonecVstupu), std::string::npos);
    porovnejRezimy(puvodni, pty.modes());
}

// With the coach every turn screen of the human, and only those, carries its advice: one panel
// above each "Vyber:" prompt, none on the computer's screens.
TEST(EndToEndTest, WithTheCoachEveryHumanTurnScreenShowsTheAdviceAndNoOtherScreenDoes)
{
    TARVINO_PRESKOC_BEZ_RESENI();
    const std::string kNadpis = "-=Napoveda=-";
    TempDir cache;
    pripravReseniHry(cache.cesta());
    PtyDriver pty(TARVINO_BIN, {"--napoveda"}, sirokeOkno(cache.cesta()));
    ASSERT_NO_FATAL_FAILURE(dohrajHru(pty));

    const std::string& prepis = pty.transcript();
    std::size_t vyzev = 0;
    for (std::size_t kde = prepis.find(kVyber); kde != std::string::npos;
         kde = prepis.find(kVyber, kde + 1)) {
        ++vyzev;
        const std::size_t seznam = prepis.rfind("Odlozene:", kde);
        ASSERT_NE(seznam, std::string::npos);
        EXPECT_LT(prepis.find(kNadpis, seznam), kde) << "a turn screen without the advice";
    }
    EXPECT_GT(vyzev, 0u);
    EXPECT_EQ(pocetVyskytu(prepis, kNadpis), vyzev);
    EXPECT_EQ(pocetVyskytu(prepis, "Sance na vyhru ve hre, kdyz od ted oba hrajete nejlepe o vyhru:"), vyzev);
    for (std::size_t kde = prepis.find("Hraje pocitac"); kde != std::string::npos;
         kde = prepis.find("Hraje pocitac", kde + 1)) {
        EXPECT_GT(prepis.find(kNadpis, kde), prepis.find(kPauza, kde)) << "advice on the computer's screen";
    }
}

// Against mistr the computer's turns keep their screens: every analysis screen of a throw that
// leaves a choice, its marks on the combinations set aside, the banner when it banks.
TEST(EndToEndTest, AgainstMistrWithTheCoachTheSimplePlayerPlaysAWholeGame)
{
    TARVINO_PRESKOC_BEZ_RESENI();
    TempDir cache;
    pripravReseniHry(cache.cesta());
    const termios puvodni = vychoziRezimy();
    PtyDriver pty(TARVINO_BIN, {"--souper", "mistr", "--napoveda"}, sirokeOkno(cache.cesta()));
    ASSERT_NO_FATAL_FAILURE(dohrajHru(pty));

    const std::string& prepis = pty.transcript();
    EXPECT_NE(prepis.find("Hraje pocitac"), std::string::npos);
    EXPECT_NE(prepis.find("Analyza Kombinaci"), std::string::npos);
    EXPECT_NE(prepis.find("---Pocitac hru konci---"), std::string::npos);
    EXPECT_NE(prepis.find("Sance na vyhru ve hre"), std::string::npos);
    EXPECT_EQ(prepis.find("reseni hry"), std::string::npos) << "the kept solution is read, not solved";
    EXPECT_TRUE(prepis.find("Vyhral pocitac") != std::string::npos ||
                prepis.find("***Gratulujeme k vasi vyhre!***") != std::string::npos);
    porovnejRezimy(puvodni, pty.modes());
}

// The first start solves the game with a progress bar on the terminal before any screen and
// keeps it; the next start reads it and shows no bar. A whole solve takes seconds in an
// optimised build and minutes under the sanitizers, so it runs in the optimised build only.
TEST(EndToEndTest, TheFirstStartSolvesTheGameWithAProgressBarAndTheNextReadsIt)
{
#ifdef TARVINO_SANITIZE_BUILD
    GTEST_SKIP() << "the whole game is solved in the optimised build's run";
#endif
    TempDir cache;
    const std::string plny = "\rreseni hry pro mistra [" + std::string(40, '#') + "] 100 % ";
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        PtyDriver pty(TARVINO_BIN, {"--souper", "mistr"}, sirokeOkno(cache.cesta()));
        ASSERT_TRUE(pty.started());
        ASSERT_TRUE(cekejNaPrvni(pty, 0, {"Vitejte v pocitacove hre Tarvino"}, 100s).has_value());
        ASSERT_TRUE(hrajJakoJednoduchyHrac(pty, std::chrono::steady_clock::now() + 60s, true));
        pty.closeInput();
        const std::optional<int> stav = pty.waitExit(5s);
        ASSERT_TRUE(stav.has_value());
        EXPECT_EQ(WEXITSTATUS(*stav), 1) << "the input ended in the human's turn";
        const std::string& prepis = pty.transcript();
        const std::size_t bar = prepis.find(plny);
        if (start == 0) {
            ASSERT_NE(bar, std::string::npos) << prepis.substr(0, 300);
            EXPECT_LT(bar, prepis.find("Vitejte v pocitacove hre Tarvino"));
            EXPECT_TRUE(std::filesystem::is_regular_file(cache.cesta() / "tarvino" /
                                                         MezipametMistra::vratNazevSouboru(10000)));
        } else {
            EXPECT_EQ(prepis.find("reseni hry"), std::string::npos);
        }
    }
}

TEST(EndToEndTest, ClosingTheInputInATurnEndsWithStatusOne)
{
    const termios puvodni = vychoziRezimy();
    PtyDriver pty(TARVINO_BIN, {}, sirokeOkno());
    ASSERT_TRUE(pty.started());

    ASSERT_TRUE(hrajJakoJednoduchyHrac(pty, std::chrono::steady_clock::now() + 60s, true));
    pty.closeInput();
    std::optional<int> stav = pty.waitExit(1s);
    ASSERT_TRUE(stav.has_value()) << "still running a second after the end of input";
    ASSERT_TRUE(WIFEXITED(*stav));
    EXPECT_EQ(WEXITSTATUS(*stav), 1);
    EXPECT_NE(pty.transcript().find(kKonecVstupu), std::string::npos);
    porovnejRezimy(puvodni, pty.modes());
}

TEST(EndToEndTest, PipedInputWritesNoEscapeAndEndsWithStatusOne)
{
    std::string klavesy;
    for (int i = 0; i < 3; ++i) {
        klavesy += "1\n0\n2\n";
    }
    DetachedOptions volby;
    volby.input = klavesy;
    volby.timeout = 10s;
    DetachedRun beh = runDetached(TARVINO_BIN, {}, volby);

    ASSERT_TRUE(beh.finished) << "the game did not end at the end of its input";
    ASSERT_TRUE(WIFEXITED(beh.status));
    EXPECT_EQ(WEXITSTATUS(beh.status), 1);
    EXPECT_EQ(beh.output.find('\x1b'), std::string::npos);
    EXPECT_NE(beh.output.find("Vitejte v pocitacove hre Tarvino"), std::string::npos);
    EXPECT_NE(beh.output.find(kVyber), std::string::npos);
    EXPECT_NE(beh.output.find(kKonecVstupu), std::string::npos);
}

} // namespace
