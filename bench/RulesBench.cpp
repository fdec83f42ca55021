/*
 * Times the rules code on its own: analysing a throw, drawing one face, enumerating five free dice
 * and choosing how a turn goes on. Inputs are built before the timed loop, and each result goes
 * through DoNotOptimize so the measured work is not discarded. Dice are sorted by face before they
 * reach the analyzer, and what it finds is read back from the same object.
 */
#include "pravidla/GeneratorKostek.h"
#include "pravidla/Statistika.h"
#include "pravidla/StrukturyIncl.h"
#include "pravidla/TarvinoAnalyzer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using Hod = std::array<sKostkaPoradi, 6>;

// Sorts by face while each die keeps its original position in the second field. The stable sort
// leaves equal faces in throw order: 1 1 5 5 2 3 becomes 1 1 2 3 5 5 with positions 0 1 4 5 2 3.
Hod serazenyHod(const std::array<int, 6>& hodnoty)
{
    Hod hod{};
    for (std::size_t i = 0; i < hod.size(); ++i) {
        hod[i] = {hodnoty[i], static_cast<std::int32_t>(i)};
    }
    std::stable_sort(hod.begin(), hod.end(),
                     [](const sKostkaPoradi& a, const sKostkaPoradi& b) { return a.hodnota < b.hodnota; });
    return hod;
}

// Every ordered throw of six dice, sorted, so that the analysis sees the game's whole mix.
std::vector<Hod> vsechnyHodySesti()
{
    std::vector<Hod> hody;
    hody.reserve(46656);
    // Each number below 6^6 = 46656 is read as six base-six digits, lowest first, so every ordered
    // throw comes up exactly once. Number 7 gives 2 2 1 1 1 1.
    for (int cislo = 0; cislo < 46656; ++cislo) {
        std::array<int, 6> hodnoty{};
        int zbytek = cislo;
        for (int& hodnota : hodnoty) {
            hodnota = zbytek % 6 + 1;
            zbytek /= 6;
        }
        hody.push_back(serazenyHod(hodnoty));
    }
    return hody;
}

void BM_AnalyzaHoduSesti(benchmark::State& state)
{
    std::vector<Hod> hody = vsechnyHodySesti();
    TarvinoAnalyzer analyzer;
    std::size_t i = 0;
    for (auto _ : state) {
        analyzer.analyzujKombinace(hody[i].data());
        benchmark::DoNotOptimize(analyzer.nalezeneKombinace().data());
        // Wraps round after the last throw, since the library may ask for more iterations than
        // there are throws.
        if (++i == hody.size()) {
            i = 0;
        }
    }
}
BENCHMARK(BM_AnalyzaHoduSesti);

// One face of the dice's generator: the cost of a throw beside the analysis of one.
void BM_StenaGeneratoru(benchmark::State& state)
{
    GeneratorKostek generator(2024);
    for (auto _ : state) {
        benchmark::DoNotOptimize(generator.vratStenu(6));
    }
}
BENCHMARK(BM_StenaGeneratoru);

void BM_GenerujKombinacePet(benchmark::State& state)
{
    Statistika statistika;
    for (auto _ : state) {
        // Cleared in every iteration, so the tally read below comes from one enumeration and not
        // from a growing sum.
        statistika.vymazBodyCetnost();
        statistika.generujkombinace(5);
        benchmark::DoNotOptimize(statistika.vratBodyCetnost().data());
    }
}
BENCHMARK(BM_GenerujKombinacePet)->Unit(benchmark::kMicrosecond);

// The floor for an enumeration of five dice: summing a score table computed beforehand.
void BM_PodlahaSouctuTabulky(benchmark::State& state)
{
    std::vector<std::uint32_t> body;
    body.reserve(7776);
    TarvinoAnalyzer analyzer;
    for (int cislo = 0; cislo < 7776; ++cislo) {
        std::array<int, 6> hodnoty{};
        int zbytek = cislo;
        // Starts at 1: five dice give 6^5 = 7776 throws, and slot 0 keeps the value 0, which is no
        // face and sorts to the front. Number 7 gives 0 2 2 1 1 1, sorted 0 1 1 1 2 2.
        for (std::size_t k = 1; k < hodnoty.size(); ++k) {
            hodnoty[k] = zbytek % 6 + 1;
            zbytek /= 6;
        }
        Hod hod = serazenyHod(hodnoty);
        analyzer.analyzujKombinace(hod.data());
        std::uint32_t soucet = 0;
        for (const sKombinace& kombinace : analyzer.nalezeneKombinace()) {
            soucet += static_cast<std::uint32_t>(kombinace.body);
        }
        body.push_back(soucet);
    }
    // Only this summing is timed; the analysis that filled the table has already been paid for.
    for (auto _ : state) {
        std::uint32_t soucet = 0;
        for (std::uint32_t b : body) {
            soucet += b;
        }
        benchmark::DoNotOptimize(soucet);
    }
}
BENCHMARK(BM_PodlahaSouctuTabulky)->Unit(benchmark::kMicrosecond);

// Four single ones and fives in the upper band: four enumerations of five free dice.
void BM_VyberPostupNejpomalejsi(benchmark::State& state)
{
    Hod hod = serazenyHod({1, 1, 5, 5, 2, 3});
    TarvinoAnalyzer analyzer;
    analyzer.analyzujKombinace(hod.data());
    const std::vector<sKombinace> kombinace = analyzer.vratNalezeneKombinace();
    Statistika statistika;
    for (auto _ : state) {
        coHrat rozhodnuti = statistika.vyberPostup(kombinace, 0, 700);
        benchmark::DoNotOptimize(rozhodnuti);
    }
}
BENCHMARK(BM_VyberPostupNejpomalejsi)->Unit(benchmark::kMicrosecond);

} // namespace
