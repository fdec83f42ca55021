/*
 * Checks two dice that record their throws, one as lines in a log file, the other in memory with
 * printed listings. Each test sets up a ScriptedDice before throwing, and its faces come out in
 * the order listed, so every expected log or table can be worked out from that list. Printed text
 * is compared through a CoutCapture created just before the calls that print. The failure cases
 * expect the answer 0, which is no face of a die.
 */
#include "kostkydiag/KostkaFile.h"
#include "kostkydiag/KostkaVect.h"

#include "LogSupport.h"
#include "TempDir.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(KostkaFileTest, LogsOneDigitPerThrow)
{
    TempDir slozka;
    ScriptedDice kostky{3, 1, 6, 6, 2, 5, 4, 4, 1, 2};
    std::string log = slozka.soubor("kostkaFile.csv");
    {
        // The inner block ends the die's life before the log is read, so this test does not ask
        // when the lines arrive.
        KostkaFile kostka(log);
        for (int i = 0; i < 10; ++i) {
            kostka.hodKostkou();
        }
    }
    EXPECT_EQ(radkySouboru(log),
              (std::vector<std::string>{"3", "1", "6", "6", "2", "5", "4", "4", "1", "2"}));
}

TEST(KostkaFileTest, EachLineReachesTheFileAtOnce)
{
    TempDir slozka;
    ScriptedDice kostky{4, 5};
    std::string log = slozka.soubor("kostkaFile.csv");
    KostkaFile kostka(log);
    kostka.hodKostkou();
    kostka.hodKostkou();
    // Read while the die still exists: lines held back until its destruction would fail here.
    EXPECT_EQ(radkySouboru(log), (std::vector<std::string>{"4", "5"}));
}

TEST(KostkaFileTest, ReopeningEmptiesTheLog)
{
    TempDir slozka;
    ScriptedDice kostky{1, 2, 3};
    std::string log = slozka.soubor("kostkaFile.csv");
    {
        KostkaFile kostka(log);
        kostka.hodKostkou();
        kostka.hodKostkou();
    }
    {
        KostkaFile kostka(log);
        // Measured before the third throw, so opening alone must empty the log, not the first
        // write.
        EXPECT_EQ(fs::file_size(log), 0u);
        kostka.hodKostkou();
    }
    EXPECT_EQ(radkySouboru(log), (std::vector<std::string>{"3"}));
}

TEST(KostkaFileTest, UnopenableLogAnswersZeroAndStillCounts)
{
    TempDir slozka;
    ScriptedDice kostky{2, 6};
    // Nothing here creates the subfolder, so the log cannot be opened.
    KostkaFile kostka(slozka.soubor("chybi/kostkaFile.csv"));
    CoutCapture vystup;
    EXPECT_EQ(kostka.hodKostkou(), 0);
    EXPECT_EQ(kostka.hodKostkou(), 0);
    EXPECT_EQ(vystup.text(), "Chyba souboru.\nChyba souboru.\n");
    EXPECT_EQ(kostka.vratPocetHodu(), 2);
    // Both calls returned 0, yet the second scripted face, 6, is kept as the last throw.
    EXPECT_EQ(kostka.vratPosledniHod(), 6);
}

TEST(KostkaVectTest, RecordsEveryThrow)
{
    ScriptedDice kostky{2, 4, 6, 1};
    KostkaVect kostka;
    for (int i = 0; i < 4; ++i) {
        kostka.hodKostkou();
    }
    EXPECT_EQ(kostka.vratPocetHoduVect(), 4);
    EXPECT_EQ(kostka.vratPocetHodu(), 4);
    // Indexes count from 0, so 3 is the fourth throw, which the printed column numbers 4.
    EXPECT_EQ(kostka.vratXtyHod(3), kostka.vratPosledniHodVect());
    EXPECT_EQ(kostka.vratXtyHod(0), 2);
    CoutCapture vystup;
    kostka.vypisHodySloup();
    kostka.vypisHodyRadek();
    EXPECT_EQ(vystup.text(), "1.\t2\n2.\t4\n3.\t6\n4.\t1\n2  4  6  1  \n");
}

TEST(KostkaVectTest, IndexOutsideTheRecordIsReported)
{
    ScriptedDice kostky{2, 4, 6, 1};
    KostkaVect kostka;
    for (int i = 0; i < 4; ++i) {
        kostka.hodKostkou();
    }
    // Four throws allow 0 to 3; these are the nearest indexes outside on either side.
    for (int index : {4, -1}) {
        CoutCapture vystup;
        EXPECT_EQ(kostka.vratXtyHod(index), 0) << index;
        EXPECT_EQ(vystup.text(), "Skok mimo rozsah vektoru.\n") << index;
    }
}

TEST(KostkaVectTest, RelativeFrequencyOfFifteenThrows)
{
    ScriptedDice kostky{1, 1, 1, 2, 3, 3, 4, 4, 4, 4, 5, 5, 5, 6, 6};
    KostkaVect kostka;
    for (int i = 0; i < 15; ++i) {
        kostka.hodKostkou();
    }
    CoutCapture vystup;
    kostka.vypisHodyRel();
    // Percentages are cut, not rounded: 1 of 15 is 6.67 and prints 6, 4 of 15 is 26.67 and prints
    // 26, so the column adds up to 98.
    EXPECT_EQ(vystup.text(), "1: 3\t relC: 20\n"
                             "2: 1\t relC: 6\n"
                             "3: 2\t relC: 13\n"
                             "4: 4\t relC: 26\n"
                             "5: 3\t relC: 20\n"
                             "6: 2\t relC: 13\n");
}

TEST(KostkaVectTest, UnthrownDieAnswersZeroAndPrintsZeroPercent)
{
    ScriptedDice kostky;
    KostkaVect kostka;
    EXPECT_EQ(kostka.vratPosledniHodVect(), 0);
    CoutCapture vystup;
    kostka.vypisHodySloup();
    kostka.vypisHodyRadek();
    kostka.vypisHodyRel();
    // With no throws the column and the row together leave one line end, and each share must be 0
    // although the total to divide by is zero.
    std::string ocekavano = "\n";
    for (int f = 1; f <= 6; ++f) {
        ocekavano += std::to_string(f) + ": 0\t relC: 0\n";
    }
    EXPECT_EQ(vystup.text(), ocekavano);
}
