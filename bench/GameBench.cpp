#include "SamoHra.h"
#include "hra/GameEngine.h"
#include "pravidla/NahodnyZdrojSeminko.h"
#include "terminal/TerminalTichy.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <ostream>
#include <thread>

namespace {

// One whole game of the computer alone, every screen drawn into a stream that discards it. The
// dice draw from one seeded sequence, so that every iteration plays a game of its own: the
// game's own dice restart at the game's seed with every new die and would replay one game.
void BM_CelaHraPocitace(benchmark::State& state)
{
    ZahozenyVystup zahozeny;
    std::ostream vystup(&zahozeny);
    TerminalTichy terminal;
    NahodnyZdrojSeminko zdroj(2024);

    long tahy = 0;
    for (auto _ : state) {
        GameEngine hra(vystup, terminal, zdroj);
        while (!hra.vyhra()) {
            hra.fazeHazeni(true);
            ++tahy;
        }
        benchmark::DoNotOptimize(hra.vratPocitac());
    }

    state.counters["tahy/hra"] =
        benchmark::Counter(static_cast<double>(tahy) / static_cast<double>(state.iterations()));
}

BENCHMARK(BM_CelaHraPocitace)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// What tarvino-sila --kola 100000 plays: 100 000 computer turns through the engine on every core.
void BM_SamoHra100000(benchmark::State& state)
{
    const unsigned jader = std::thread::hardware_concurrency();
    const sNastaveniSamoHry nastaveni{100000, jader == 0 ? 1U : jader, 12345};
    for (auto _ : state) {
        const sVysledekSamoHry vysledek = spustSamoHru(nastaveni);
        benchmark::DoNotOptimize(vysledek.soucetKroku);
    }
    state.counters["vlaken"] = benchmark::Counter(static_cast<double>(vratPocetVlaken(nastaveni)));
}

} // namespace

BENCHMARK(BM_SamoHra100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
