#include "model/MezipametMistra.h"
#include "model/Mistr.h"
#include "model/SilaHracu.h"
#include "model/StrategieMistra.h"
#include "model/ZavodyMistra.h"
#include "pravidla/StrukturyIncl.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const Mistr& mistr()
{
    static const Mistr vyreseny = Mistr::vyres(kKonecneSkore);
    return vyreseny;
}

// The whole game to 10 000 solved, every pair of totals, each turn of both sides: on one thread
// (vlakna:1) or on one for each processor (vlakna:0), with the best instruction set here.
void BM_ReseniHry(benchmark::State& state)
{
    for (auto _ : state) {
        const Mistr vyreseny = Mistr::vyres(kKonecneSkore, static_cast<unsigned>(state.range(0)));
        benchmark::DoNotOptimize(vyreseny.vratTabulku().data());
    }
    state.counters["tabulka KB"] =
        static_cast<double>(mistr().vratTabulku().size() * sizeof(double)) / 1024.0;
}
BENCHMARK(BM_ReseniHry)
    ->ArgName("vlakna")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// The same on one thread with each instruction set: prenosna (1), sse2 (2), avx2 (3).
void BM_ReseniHrySada(benchmark::State& state)
{
    const auto sada = static_cast<SadaInstrukci>(state.range(0));
    if (!jeSadaDostupna(sada)) {
        state.SkipWithError("this processor or build lacks the instruction set");
        return;
    }
    state.SetLabel(vratNazevSady(sada));
    for (auto _ : state) {
        const Mistr vyreseny = Mistr::vyres(kKonecneSkore, 1, {}, sada);
        benchmark::DoNotOptimize(vyreseny.vratTabulku().data());
    }
}
BENCHMARK(BM_ReseniHrySada)
    ->ArgName("sada")
    ->DenseRange(1, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// Mistr's races against the three players of fixed strategy, both seats: on one thread or on one
// for each processor.
void BM_ZavodyMistra(benchmark::State& state)
{
    const std::array<sRozdeleniTahu, kPocetPevnych> rozdeleni = vratRozdeleniPevnych(sPravidlaTahu{});
    mistr();
    for (auto _ : state) {
        const sZavodyMistra zavody =
            vypocitejZavodyMistra(mistr(), rozdeleni, static_cast<unsigned>(state.range(0)));
        benchmark::DoNotOptimize(zavody.mistrPrvni.data());
    }
}
BENCHMARK(BM_ZavodyMistra)
    ->ArgName("vlakna")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// One decision of mistr in play at its costliest: the first throw of a turn at 0:0, which solves
// the turn (200 rows) from the table and weighs every choice of the throw 1 1 5 2 3 4.
void BM_RozhodnutiMistra(benchmark::State& state)
{
    const auto jedna = [](int hodnota, int poradi) {
        sKombinace kombinace{hodnota == 1 ? 100 : 50, {}};
        kombinace.kostkyKombinace.push_back({hodnota, poradi});
        return kombinace;
    };
    const std::vector<sKombinace> kombinace = {jedna(1, 0), jedna(1, 1), jedna(5, 2)};
    mistr();
    int souper = 0;
    for (auto _ : state) {
        // A new opponent total every time: the turn is solved again, as at a new turn.
        StrategieMistra strategie(mistr());
        souper = (souper + 50) % kKonecneSkore;
        benchmark::DoNotOptimize(strategie.rozhodni(kombinace, 0, 0, 0, souper));
    }
}
BENCHMARK(BM_RozhodnutiMistra)->Unit(benchmark::kMicrosecond);

// A later start: the kept solution read back and checked from the cache folder.
void BM_NacteniMezipameti(benchmark::State& state)
{
    const std::filesystem::path slozka =
        std::filesystem::temp_directory_path() / ("tarvino-bench-" + std::to_string(::getpid()));
    const MezipametMistra mezipamet(slozka);
    std::string duvod;
    // The races too: a file is read only when they agree with the table.
    static const sReseniMistra reseni = spocitejReseniMistra(kKonecneSkore);
    if (!mezipamet.uloz(reseni, duvod)) {
        state.SkipWithError(duvod.c_str());
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(mezipamet.nacti(kKonecneSkore, duvod));
    }
    if (!duvod.empty()) {
        state.SkipWithError(duvod.c_str());
    }
    std::filesystem::remove_all(slozka);
}
BENCHMARK(BM_NacteniMezipameti)->Unit(benchmark::kMillisecond);

} // namespace
