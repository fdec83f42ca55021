#pragma once

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The six logs of the six-dice scenario, die 1 to die 6.
inline const std::array<std::string, 6> kSestLogu{"kostkaFile1.csv", "kostkaFile2.csv", "kostkaFile3.csv",
                                                  "kostkaFile4.csv", "kostkaFile5.csv", "kostkaFile6.csv"};

/// The lines of `soubor` read as text (the platform's own line ends), without their line ends.
inline std::vector<std::string> radkySouboru(const std::filesystem::path& soubor)
{
    std::ifstream vstup(soubor);
    std::vector<std::string> vysledek;
    for (std::string radek; std::getline(vstup, radek);) {
        vysledek.push_back(radek);
    }
    return vysledek;
}

/// True when a log line is one face, 1 to 6.
inline bool jeHod(const std::string& radek)
{
    return radek.size() == 1 && radek[0] >= '1' && radek[0] <= '6';
}

/// The frequency table printed for the faces of `log`: "f: count\t relC: percent" for faces 1 to
/// 6, the percentage truncated. A line that is not a face fails the test.
inline std::string tabulkaCetnostiLogu(const std::vector<std::string>& log)
{
    std::array<std::size_t, 6> pocty{};
    for (const std::string& radek : log) {
        if (!jeHod(radek)) {
            ADD_FAILURE() << "log line \"" << radek << "\" is not a face";
            continue;
        }
        ++pocty[static_cast<std::size_t>(radek[0] - '1')];
    }
    std::string tabulka;
    for (std::size_t f = 0; f < pocty.size(); ++f) {
        tabulka += std::to_string(f + 1) + ": " + std::to_string(pocty[f]) +
                   "\t relC: " + std::to_string(log.empty() ? 0 : pocty[f] * 100 / log.size()) + "\n";
    }
    return tabulka;
}

/// The six-dice scenario answered not to delete: its console shows 100 lines, line i holding
/// line i of each log in log order, each followed by a blank, then the question; each of the
/// six logs in `slozka` holds 100 faces.
inline void zkontrolujSestLogu(const std::string& konzole, const std::filesystem::path& slozka)
{
    const std::vector<std::string> radkyKonzole = radky(konzole);
    ASSERT_EQ(radkyKonzole.size(), 101u) << konzole;
    EXPECT_EQ(radkyKonzole[100], "Vymazat *.csv soubory? A/N");
    std::array<std::vector<std::string>, 6> logy;
    for (std::size_t k = 0; k < logy.size(); ++k) {
        logy[k] = radkySouboru(slozka / kSestLogu[k]);
        ASSERT_EQ(logy[k].size(), 100u) << kSestLogu[k];
    }
    for (std::size_t i = 0; i < 100; ++i) {
        std::string ocekavany;
        for (std::size_t k = 0; k < logy.size(); ++k) {
            EXPECT_TRUE(jeHod(logy[k][i]))
                << kSestLogu[k] << " line " << i + 1 << ": \"" << logy[k][i] << "\"";
            ocekavany += logy[k][i] + " ";
        }
        EXPECT_EQ(radkyKonzole[i], ocekavany) << "console line " << i + 1;
    }
}
