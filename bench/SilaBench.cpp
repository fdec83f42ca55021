#include "model/SilaHracu.h"
#include "model/VysledkyHodu.h"
#include "model/Zavod.h"
#include "pravidla/Statistika.h"

#include <array>

#include <benchmark/benchmark.h>

namespace {

// Five free dice once the process has enumerated them: the remembered table is added.
void BM_GenerujKombinacePetPoPrvnim(benchmark::State& state)
{
    Statistika statistika;
    statistika.generujkombinace(5);
    for (auto _ : state) {
        statistika.vymazBodyCetnost();
        statistika.generujkombinace(5);
        benchmark::DoNotOptimize(statistika.vratBodyCetnost().data());
    }
}
BENCHMARK(BM_GenerujKombinacePetPoPrvnim)->Unit(benchmark::kNanosecond);

// The same table enumerated afresh, outcome by outcome.
void BM_GenerujKombinacePetZnovu(benchmark::State& state)
{
    Statistika statistika;
    for (auto _ : state) {
        statistika.vymazBodyCetnost();
        statistika.generujkombinaceZnovu(5);
        benchmark::DoNotOptimize(statistika.vratBodyCetnost().data());
    }
}
BENCHMARK(BM_GenerujKombinacePetZnovu)->Unit(benchmark::kMicrosecond);

// Everything tarvino-sila prints once the game's solution is at hand (read from the cache):
// four per-turn distributions and sixteen races to 10 000, side by side on every processor.
void BM_ZpravaSily(benchmark::State& state)
{
    static const sReseniMistra reseni = spocitejReseniMistra(kKonecneSkore);
    for (auto _ : state) {
        const sSilaHracu sila = vypocitejSilu(reseni);
        benchmark::DoNotOptimize(sila.zavod[0][0]);
    }
}
BENCHMARK(BM_ZpravaSily)->Unit(benchmark::kMillisecond)->UseRealTime();

// The report's nine races to 10 000 of two players of fixed strategy, one after another.
void BM_ZavodyZpravy(benchmark::State& state)
{
    const std::array<sRozdeleniTahu, kPocetPevnych> pevnych = vratRozdeleniPevnych(sPravidlaTahu{});
    for (auto _ : state) {
        for (const sRozdeleniTahu& prvni : pevnych) {
            for (const sRozdeleniTahu& druhy : pevnych) {
                benchmark::DoNotOptimize(Zavod(prvni, druhy, kKonecneSkore).vratSanciPrvniho());
            }
        }
    }
}
BENCHMARK(BM_ZavodyZpravy)->Unit(benchmark::kMillisecond);

} // namespace
