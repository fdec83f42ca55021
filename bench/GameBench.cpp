#include "GameEngine.h"
#include "NahodnyZdroj.h"
#include "terminal/TerminalTichy.h"

#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>

namespace {

// Swallows every character, so that the screens cost their formatting but no output.
class ZahozenyVystup : public std::streambuf {
protected:
    int_type overflow(int_type znak) override { return traits_type::not_eof(znak); }
    std::streamsize xsputn(const char*, std::streamsize pocet) override { return pocet; }
};

// One whole game of the computer alone, screens included, with the real random dice.
void BM_CelaHraPocitace(benchmark::State& state)
{
    ZahozenyVystup zahozeny;
    std::ostream vystup(&zahozeny);
    TerminalTichy terminal;

    long tahy = 0;
    for (auto _ : state) {
        GameEngine hra(vystup, terminal, NahodnyZdroj::procesni());
        while (!hra.vyhra()) {
            hra.fazeHazeni(true);
            ++tahy;
        }
        benchmark::DoNotOptimize(hra.vratPocitac());
    }

    state.counters["tahy/hra"] =
        benchmark::Counter(static_cast<double>(tahy) / static_cast<double>(state.iterations()));
}

} // namespace

BENCHMARK(BM_CelaHraPocitace)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
