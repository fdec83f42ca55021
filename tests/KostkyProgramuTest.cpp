// The dice of the programs as a player meets them: the seed of --seed, the faces of
// TARVINO_KOSTKY, and a seed of its own for every game started without one.
#include "PtyDriver.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// The faces of seeds 0, 7 and 2^64 - 1 from an independent model of xoshiro256** seeded through
// splitmix64 (faces by rejection): 0 starts 3 3 5 5 4 3, 7 starts 1 3 1 5 3 6 | 5 5 5 2 6,
// 2^64 - 1 starts 1 6 5 6 1 4. The screen shows a throw sorted, a die set aside as two blanks.
const std::string kHodPrvni7 = "\t|\t\t\t\tHod: 1 1 3 3 5 6 \t\t\t\t|";
const std::string kHodDruhy7 = "\t|\t\t\t\tHod:   2 5 5 5 6 \t\t\t\t|";

struct sBeh {
    int status = -1;
    std::string vystup;
    std::string chyby;
};

sBeh spust(const std::string& program, const std::vector<std::string>& argumenty, const std::string& vstup,
           const std::vector<std::string>& prostredi = {})
{
    DetachedOptions volby;
    volby.input = vstup;
    volby.timeout = std::chrono::seconds(30);
    volby.separateErrors = true;
    volby.env = prostredi;
    const DetachedRun beh = runDetached(program, argumenty, volby);
    if (!beh.finished) {
        ADD_FAILURE() << program << " did not finish in time";
        return sBeh();
    }
    return {WIFEXITED(beh.status) ? WEXITSTATUS(beh.status) : 128 + WTERMSIG(beh.status), beh.output,
            beh.errors};
}

// The "Hod:" lines of the player's screens, in order.
std::vector<std::string> radkyHodu(const std::string& vystup)
{
    std::vector<std::string> hody;
    for (const std::string& radek : radky(vystup)) {
        if (radek.rfind("\t|\t\t\t\tHod: ", 0) == 0) {
            hody.push_back(radek);
        }
    }
    return hody;
}

// Select the first combination, end the selection, throw again; then the input ends.
const std::string kJedenHodZnovu = "1\n0\n1\n";

} // namespace

TEST(KostkyProgramuTest, TheSameSeedAndKeysPlayTheSameGameAndTheSeedDecidesTheThrows)
{
    const sBeh sedm = spust(TARVINO_BIN, {"--bez-historie", "--seed", "7"}, kJedenHodZnovu);
    EXPECT_EQ(sedm.status, 1) << "the input ended in the game";
    const std::vector<std::string> hody = radkyHodu(sedm.vystup);
    ASSERT_GE(hody.size(), 3u) << sedm.vystup;
    EXPECT_EQ(hody.front(), kHodPrvni7);
    EXPECT_EQ(hody.back(), kHodDruhy7);
    EXPECT_EQ(spust(TARVINO_BIN, {"--bez-historie", "--seed=7"}, kJedenHodZnovu).vystup, sedm.vystup);
    EXPECT_NE(spust(TARVINO_BIN, {"--bez-historie", "--seed", "8"}, kJedenHodZnovu).vystup, sedm.vystup);

    const std::pair<const char*, const char*> meze[] = {
        {"0", "\t|\t\t\t\tHod: 3 3 3 4 5 5 \t\t\t\t|"},
        {"18446744073709551615", "\t|\t\t\t\tHod: 1 1 4 5 6 6 \t\t\t\t|"},
    };
    for (const auto& [seminko, hod] : meze) {
        const std::vector<std::string> prvni = radkyHodu(spust(TARVINO_BIN, {"--seed", seminko}, "").vystup);
        ASSERT_FALSE(prvni.empty()) << seminko;
        EXPECT_EQ(prvni.front(), hod) << seminko;
    }
}

// The given faces go to the dice in the order they are thrown, the human's first; when they are
// used up the computer's dice go on from the seed's first face.
TEST(KostkyProgramuTest, GivenFacesAreThrownFirstThenTheSeedsDice)
{
    const sBeh beh =
        spust(TARVINO_BIN, {"--bez-historie", "--seed", "7"}, "", {"TARVINO_KOSTKY=2 3 4, 6 2 3 (bez bodu)"});
    EXPECT_NE(beh.vystup.find("\t|\t\t\t\tHod: 2 2 3 3 4 6 \t\t\t\t|\n"), std::string::npos) << beh.vystup;
    EXPECT_NE(beh.vystup.find("Nepadla zadna bodova kombinace."), std::string::npos);
    const std::size_t pocitac = beh.vystup.find("Hraje pocitac");
    ASSERT_NE(pocitac, std::string::npos);
    EXPECT_NE(beh.vystup.find("\t|\t\t\t\tHod: 1 1 3 3 5 6 \t\t\t\t|\n", pocitac), std::string::npos)
        << beh.vystup.substr(pocitac);
}

// The diagnostics take the given faces too, and without them every run has a seed of its own.
TEST(KostkyProgramuTest, TheDiagnosticsTakeTheGivenFacesAndEachRunHasItsOwnSeed)
{
    const sBeh dane = spust(TARVINO_DIAG_BIN, {"testTridaKostka"}, "", {"TARVINO_KOSTKY=3526"});
    EXPECT_EQ(dane.status, 0);
    EXPECT_EQ(dane.vystup, "Posl hod vektoru: 6\nPocet hodu: 4\nIndex 3: 6\n\n1.\t3\n2.\t5\n3.\t2\n4.\t6\n");

    // 90 throws each: two runs alike would be one chance in 6^90.
    const sBeh prvni = spust(TARVINO_DIAG_BIN, {"testSestVektorkostek"}, "");
    const sBeh druhy = spust(TARVINO_DIAG_BIN, {"testSestVektorkostek"}, "");
    EXPECT_EQ(prvni.status, 0);
    EXPECT_EQ(druhy.status, 0);
    EXPECT_NE(prvni.vystup, druhy.vystup);
}
