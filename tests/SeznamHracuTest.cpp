/*
 * Checks how a comma-separated list of players becomes seats, and the character functions for
 * cutting and measuring names. The accepted and the refused lists are tables of input and exact
 * result, run through prectiSeznamHracu one by one. A result has either an empty chyba and its
 * seats in the order of the list, or one line of error and no seats.
 */
#include "pravidla/SeznamHracu.h"
#include "platforma/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A list and the seats it must give, in the order of the list.
struct sPrijaty {
    const char* seznam;
    std::vector<sMistoHrace> mista;
};

TEST(SeznamHracuTest, PrijmeLidiAPocitaceVPoradiHry)
{
    // Spaces around a name go, those inside it stay. Repeats are numbered within their kind, the
    // first without a number: the second naivni is "naivni 2" although it is the sixth player.
    // "Mistr2" passes as a human, while "mistr 2" with a space is refused below. Length counts
    // characters: sixteen times Ž is 32 bytes and still fits.
    const std::vector<sPrijaty> pripady = {
        {"Ana,pocitac", {{DruhHrace::clovek, "Ana"}, {DruhHrace::pocitac, "pocitac"}}},
        {" Ana , Petr Novak ,mistr",
         {{DruhHrace::clovek, "Ana"}, {DruhHrace::clovek, "Petr Novak"}, {DruhHrace::mistr, "mistr"}}},
        {"naivni,optimum,pocitac,mistr,mistr,naivni",
         {{DruhHrace::naivni, "naivni"},
          {DruhHrace::optimum, "optimum"},
          {DruhHrace::pocitac, "pocitac"},
          {DruhHrace::mistr, "mistr"},
          {DruhHrace::mistr, "mistr 2"},
          {DruhHrace::naivni, "naivni 2"}}},
        {"mistr,mistr,mistr",
         {{DruhHrace::mistr, "mistr"}, {DruhHrace::mistr, "mistr 2"}, {DruhHrace::mistr, "mistr 3"}}},
        {"Mistr2,mistr", {{DruhHrace::clovek, "Mistr2"}, {DruhHrace::mistr, "mistr"}}},
        {"Jiří,Ondřej-2", {{DruhHrace::clovek, "Jiří"}, {DruhHrace::clovek, "Ondřej-2"}}},
        {"Αλέξης,Дмитрий", {{DruhHrace::clovek, "Αλέξης"}, {DruhHrace::clovek, "Дмитрий"}}},
        {"abcdefghijklmnop,ŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽ",
         {{DruhHrace::clovek, "abcdefghijklmnop"}, {DruhHrace::clovek, "ŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽ"}}},
        {"7,mistr", {{DruhHrace::clovek, "7"}, {DruhHrace::mistr, "mistr"}}},
    };
    for (const sPrijaty& pripad : pripady) {
        const sSeznamHracu seznam = prectiSeznamHracu(pripad.seznam);
        EXPECT_EQ(seznam.chyba, "") << pripad.seznam;
        // Both vectors are indexed up to this size below, so a wrong size has to stop the test.
        ASSERT_EQ(seznam.mista.size(), pripad.mista.size()) << pripad.seznam;
        for (std::size_t i = 0; i < pripad.mista.size(); ++i) {
            EXPECT_EQ(seznam.mista[i].druh, pripad.mista[i].druh) << pripad.seznam << " " << i;
            EXPECT_EQ(seznam.mista[i].jmeno, pripad.mista[i].jmeno) << pripad.seznam << " " << i;
        }
    }
}

struct sOdmitnuty {
    std::string seznam;
    const char* chyba;
};

TEST(SeznamHracuTest, OdmitneKazdyDruhSpatnehoSeznamuJednouRadkou)
{
    const std::vector<sOdmitnuty> pripady = {
        {"Ana", "seznam hracu chce 2 az 6 hracu oddelenych carkami, ne 1"},
        {"", "seznam hracu chce 2 az 6 hracu oddelenych carkami, ne 1"},
        {"a,b,c,d,e,f,g", "seznam hracu chce 2 az 6 hracu oddelenych carkami, ne 7"},
        {"Ana,", "jmeno hrace 2 je prazdne"},
        {"Ana,  ,pocitac", "jmeno hrace 2 je prazdne"},
        {"abcdefghijklmnopq,pocitac", "jmeno hrace 1 \"abcdefghijklmnopq\" ma 17 znaku, nejvice smi mit 16"},
        {"Ana,ŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽ", "jmeno hrace 2 \"ŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽ\" ma 17 znaku, nejvice smi mit 16"},
        {"Mistr,pocitac",
         "jmeno hrace 1 \"Mistr\" je jmeno pocitacoveho hrace mistr; cloveka pojmenujte jinak"},
        {"Ana,POCITAC",
         "jmeno hrace 2 \"POCITAC\" je jmeno pocitacoveho hrace pocitac; cloveka pojmenujte jinak"},
        {"Ana,Naivni",
         "jmeno hrace 2 \"Naivni\" je jmeno pocitacoveho hrace naivni; cloveka pojmenujte jinak"},
        {"Ana,oPTIMUM",
         "jmeno hrace 2 \"oPTIMUM\" je jmeno pocitacoveho hrace optimum; cloveka pojmenujte jinak"},
        {"Ana,mistr 2",
         "jmeno hrace 2 \"mistr 2\" je jmeno pocitacoveho hrace mistr; cloveka pojmenujte jinak"},
        {"Ana,ana", "jmeno hrace 2 \"ana\" uz v seznamu je; kazdy clovek potrebuje jine jmeno"},
        {std::string("An\x1b[31ma,pocitac"), "jmeno hrace 1 \"An?[31ma\" obsahuje ridici znak"},
        {std::string("Ana\tB,pocitac"), "jmeno hrace 1 \"Ana?B\" obsahuje ridici znak"},
        {std::string("Ana,B\x7f"), "jmeno hrace 2 \"B?\" obsahuje ridici znak"},
        {std::string("Ana,B\xc2\x9b"), "jmeno hrace 2 \"B??\" obsahuje ridici znak"},
        {std::string("Ana,B\xff"), "jmeno hrace 2 \"B?\" neni platny text UTF-8"},
        {std::string("Ana,B\xc3"), "jmeno hrace 2 \"B?\" neni platny text UTF-8"},
        {std::string("Ana,\xc0\xa0x"), "jmeno hrace 2 \"??x\" neni platny text UTF-8"},
        {std::string("Ana,\xed\xa0\x80"), "jmeno hrace 2 \"???\" neni platny text UTF-8"},
        {"Ana,B_c",
         "jmeno hrace 2 \"B_c\" obsahuje znak \"_\"; jmeno muze mit jen pismena, cislice, mezery a -"},
        {"Ana;B,pocitac",
         "jmeno hrace 1 \"Ana;B\" obsahuje znak \";\"; jmeno muze mit jen pismena, cislice, mezery a -"},
        {"Ana,B\xe2\x80\xae"
         "c",
         "jmeno hrace 2 \"B\xe2\x80\xae"
         "c\" obsahuje znak U+202E; jmeno muze mit jen pismena, cislice, mezery a -"},
        {"Ana,\xe4\xb8\xad",
         "jmeno hrace 2 \"\xe4\xb8\xad\" obsahuje znak U+4E2D; jmeno muze mit jen pismena, cislice, "
         "mezery a -"},
    };
    for (const sOdmitnuty& pripad : pripady) {
        const sSeznamHracu seznam = prectiSeznamHracu(pripad.seznam);
        EXPECT_EQ(seznam.chyba, pripad.chyba) << pripad.seznam;
        // A refusal leaves no partial list, even where the players before the bad name were
        // acceptable.
        EXPECT_TRUE(seznam.mista.empty()) << pripad.seznam;
        EXPECT_EQ(seznam.chyba.find('\n'), std::string::npos) << pripad.seznam;
    }
}

TEST(SeznamHracuTest, ZnakyJmenNikdyNerozdeliNaPul)
{
    // "Jiří" is 6 bytes but 4 characters, so a cut by bytes could end inside ř or í.
    EXPECT_EQ(vratPocetZnaku("Jiří"), 4U);
    EXPECT_EQ(vratPocetZnaku(""), 0U);
    EXPECT_EQ(zkratNaZnaky("Jiří Novák", 3), "Jiř");
    EXPECT_EQ(zkratNaZnaky("Jiří", 10), "Jiří");
    EXPECT_EQ(zkratNaZnaky("Дмитрий", 2), "Дм");
    EXPECT_EQ(zkratNaZnaky("abc", 0), "");
}

} // namespace
