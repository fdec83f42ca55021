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

// A whole game with each option of the house rules, played by the simple player on a
// pseudo-terminal to the credits: the welcome lists the rules that differ, and each rule shows
// where it acts (the draw of who starts, the question after "Hra do plnych!", the last turn).
TEST(EndToEndTest, AGameWithEachHouseRulePlaysToItsEnd)
{
    struct sPripad {
        std::vector<std::string> argumenty;
        std::vector<std::string> ukazuje;
    };
    const sPripad pripady[] = {
        {{"--cil", "500"}, {"Ucelem hry je dosahnout bodove hranice 500 bodu", "konecne skore 500 bodu"}},
        {{"--cil", "1000", "--minimum", "100"}, {"minimum pro zapis kola 100 bodu"}},
        {{"--cil", "1000", "--vstup", "700"}, {"vstup do hry 700 bodu"}},
        {{"--cil", "1000", "--postupka", "0", "--tri-pary", "1000"},
         {"postupka neboduje", "tri pary 1000 bodu"}},
        {{"--cil", "1000", "--plne", "volitelne", "--seed", "3", "--minimum", "50"},
         {"po hre do plnych lze zapsat"}},
        {{"--cil", "500", "--posledni-kolo"}, {"posledni kolo pro druhou stranu", "-=Posledni kolo hry!=-"}},
        {{"--cil", "500", "--zacina", "pocitac"}, {"zacina pocitac"}},
        {{"--cil", "500", "--zacina", "los"}, {"zacina los kostkou", "Los kostkou: padla "}},
        {{"--cil", "500", "--souper", "naivni"}, {}},
        {{"--cil", "500", "--souper", "optimum"}, {}},
        {{"--cil", "500", "--minimum", "100", "--souper", "mistr"}, {}},
    };
    for (const sPripad& pripad : pripady) {
        std::string nazev;
        for (const std::string& argument : pripad.argumenty) {
            nazev += argument + " ";
        }
        SCOPED_TRACE(nazev);
        TempDir tmp;
        PtyDriver pty(TARVINO_BIN, pripad.argumenty, sirokeOkno(tmp.cesta()));
        ASSERT_NO_FATAL_FAILURE(dohrajHru(pty));
        const std::string& prepis = pty.transcript();
        EXPECT_NE(prepis.find("Pravidla teto hry:"), std::string::npos);
        for (const std::string& text : pripad.ukazuje) {
            EXPECT_NE(prepis.find(text), std::string::npos) << text;
        }
        EXPECT_TRUE(prepis.find("Vyhral pocitac") != std::string::npos ||
                    prepis.find("***Gratulujeme k vasi vyhre!***") != std::string::npos);
    }
}

// --pravidla prints the rules in force with the scoring table at their values and the four
// opponents, solves the rules it has not seen into a file of their own, and ends.
TEST(EndToEndTest, TheRulesInForceArePrintedWithTheOpponentsAndNothingIsPlayed)
{
    TempDir tmp;
    DetachedOptions volby;
    volby.env = {"XDG_CACHE_HOME=" + tmp.cesta().string(), "XDG_DATA_HOME=" + tmp.cesta().string()};
    volby.separateErrors = true;
    const DetachedRun beh = runDetached(
        TARVINO_BIN,
        {"--pravidla", "--cil", "1000", "--minimum", "300", "--postupka", "0", "--zacina", "los"}, volby);
    ASSERT_TRUE(beh.finished);
    ASSERT_TRUE(WIFEXITED(beh.status) && WEXITSTATUS(beh.status) == 0) << beh.errors;
    EXPECT_EQ(beh.errors, "");
    const std::string& text = beh.output;
    for (const char* radek :
         {"Pravidla teto hry:\n", "    postupka 1-6 (vsech 6 kostek): neboduje (kostky se ctou samostatne)\n",
          "    tri pary (vsech 6 kostek):     500 bodu\n", "      cislo 6:            600 1200 1800 2400\n",
          "  Minimum pro zapis kola: 300 bodu\n", "  Vstup do hry (prvni zapis strany): 300 bodu\n",
          "  Konecne skore: 1000 bodu\n", "  Hra do plnych: povinna (hazi se znovu sesti kostkami)\n",
          "  Posledni kolo: ne, kdo prvni dosahne konecneho skore, vyhrava\n", "  Zacina: los kostkou\n",
          "Souperi (presne z pravidel, bez simulace):\n",
          "  (s --hraci a vice nez dvema hraci hraje mistr reseni pro dva proti nejsilnejsimu\n"
          "   souperi: tam to neni presne optimum)\n"}) {
        EXPECT_NE(text.find(radek), std::string::npos) << radek << text;
    }
    for (const char* souper : {"\n  pocitac ", "\n  optimum ", "\n  naivni  ", "\n  mistr   "}) {
        EXPECT_NE(text.find(souper), std::string::npos) << souper;
    }
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(tmp.cesta() / "tarvino" /
                                        "mistr-v1-c1000-m300-v300-s0-p500-povinne-bez.bin"));
}
