#include "GameEngine.h"
#include "terminal/Terminal.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <streambuf>
#include <string>

namespace {

// Swallows every character, so that the screens cost their formatting but no output.
class ZahozenyVystup : public std::streambuf {
protected:
    int_type overflow(int_type znak) override { return traits_type::not_eof(znak); }
    std::streamsize xsputn(const char*, std::streamsize pocet) override { return pocet; }
};

// No terminal: clears, pauses and colours do nothing and never wait.
class TichyTerminal : public Terminal {
public:
    void vymazObrazovku() override {}
    void pozastav() override {}
    void zmenBarvu(const std::string&) override {}
    void smazSoubor(const std::string&) override {}
    void obnov() override {}
    int sirkaOkna() override { return 0; }
};

// One whole game of the computer alone, screens included, with the real random dice.
void BM_CelaHraPocitace(benchmark::State& state)
{
    ZahozenyVystup zahozeny;
    std::streambuf* puvodni = std::cout.rdbuf(&zahozeny);
    TichyTerminal terminal;
    Terminal::nastav(&terminal);

    long tahy = 0;
    for (auto _ : state) {
        GameEngine hra;
        while (!hra.vyhra()) {
            hra.fazeHazeni(true);
            ++tahy;
        }
        benchmark::DoNotOptimize(hra.vratPocitac());
    }

    Terminal::nastav(nullptr);
    std::cout.rdbuf(puvodni);
    state.counters["tahy/hra"] =
        benchmark::Counter(static_cast<double>(tahy) / static_cast<double>(state.iterations()));
}

} // namespace

BENCHMARK(BM_CelaHraPocitace)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
