#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A folder of this process's own for the cache folders of the runs, removed at the end.
class DocasnaSlozka {
public:
    explicit DocasnaSlozka(const std::string& nazev)
        : m_cesta(std::filesystem::temp_directory_path() / (nazev + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(m_cesta);
        std::filesystem::create_directories(m_cesta);
    }
    ~DocasnaSlozka()
    {
        std::error_code chyba;
        std::filesystem::remove_all(m_cesta, chyba);
    }
    DocasnaSlozka(const DocasnaSlozka&) = delete;
    DocasnaSlozka& operator=(const DocasnaSlozka&) = delete;
    const std::filesystem::path& cesta() const { return m_cesta; }

private:
    std::filesystem::path m_cesta;
};

// The program timed: this build's, or another build's named by TARVINO_BENCH_SILA, so that two
// versions are timed in one run.
const char* vratProgram()
{
    const char* jiny = std::getenv("TARVINO_BENCH_SILA");
    return jiny != nullptr && *jiny != '\0' ? jiny : TARVINO_SILA_BIN;
}

// Runs `tarvino-sila --tsv` with `cache` as XDG_CACHE_HOME, its output thrown away, on the first
// processor of this process alone when `jedenProcesor`; false when it did not end well.
bool spustSilu(const std::filesystem::path& cache, bool jedenProcesor)
{
    const std::string prostredi = "XDG_CACHE_HOME=" + cache.string();
    const char* program = vratProgram();
    const pid_t dite = ::fork();
    if (dite < 0) {
        return false;
    }
    if (dite == 0) {
        if (jedenProcesor) {
            cpu_set_t vsechny;
            CPU_ZERO(&vsechny);
            sched_getaffinity(0, sizeof(vsechny), &vsechny);
            cpu_set_t jeden;
            CPU_ZERO(&jeden);
            for (std::size_t cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
                if (CPU_ISSET(cpu, &vsechny)) {
                    CPU_SET(cpu, &jeden);
                    break;
                }
            }
            sched_setaffinity(0, sizeof(jeden), &jeden);
        }
        const int nic = ::open("/dev/null", O_RDWR);
        ::dup2(nic, STDIN_FILENO);
        ::dup2(nic, STDOUT_FILENO);
        ::dup2(nic, STDERR_FILENO);
        char* const argumenty[] = {const_cast<char*>(program), const_cast<char*>("--tsv"), nullptr};
        char* const promenne[] = {const_cast<char*>(prostredi.c_str()), nullptr};
        ::execve(program, argumenty, promenne);
        ::_exit(127);
    }
    int stav = 0;
    while (::waitpid(dite, &stav, 0) < 0) {
    }
    return WIFEXITED(stav) && WEXITSTATUS(stav) == 0;
}

// The first start of tarvino-sila: no kept solution, so the table and mistr's races are solved
// and kept before the report; on one processor (procesory:1) or on every one (procesory:0).
void BM_PrvniStartSily(benchmark::State& state)
{
    const DocasnaSlozka slozka("tarvino-bench-prvni");
    std::size_t beh = 0;
    for (auto _ : state) {
        if (!spustSilu(slozka.cesta() / std::to_string(beh++), state.range(0) == 1)) {
            state.SkipWithError("tarvino-sila failed");
            return;
        }
    }
}
BENCHMARK(BM_PrvniStartSily)
    ->ArgName("procesory")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// A later start: the kept solution read back, then the report.
void BM_DalsiStartSily(benchmark::State& state)
{
    const DocasnaSlozka slozka("tarvino-bench-dalsi");
    if (!spustSilu(slozka.cesta(), false)) {
        state.SkipWithError("tarvino-sila failed");
        return;
    }
    for (auto _ : state) {
        if (!spustSilu(slozka.cesta(), false)) {
            state.SkipWithError("tarvino-sila failed");
            return;
        }
    }
}
BENCHMARK(BM_DalsiStartSily)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The faces of the game that tarvino-diag testAutoHazeniAI plays below: the same in every run.
std::string kostkyHryProcesu()
{
    std::string kostky;
    std::uint32_t stav = 2024;
    for (int i = 0; i < 4000; ++i) {
        stav = stav * 1103515245U + 12345U;
        kostky += static_cast<char>('1' + (stav >> 16) % 6);
    }
    return kostky;
}

// tarvino-diag as a process: this build's, or another build's named by TARVINO_BENCH_DIAG.
const char* vratDiagnostiku()
{
    const char* jiny = std::getenv("TARVINO_BENCH_DIAG");
    return jiny != nullptr && *jiny != '\0' ? jiny : TARVINO_DIAG_BIN;
}

// Runs `tarvino-diag testAutoHazeniAI` without a controlling terminal (its pauses return at once),
// standard input and output on /dev/null; false when it did not end well.
bool spustHruPocitace(const std::string& kostky)
{
    const std::string prostredi = "TARVINO_KOSTKY=" + kostky;
    const char* program = vratDiagnostiku();
    const pid_t dite = ::fork();
    if (dite < 0) {
        return false;
    }
    if (dite == 0) {
        ::setsid();
        const int nic = ::open("/dev/null", O_RDWR);
        ::dup2(nic, STDIN_FILENO);
        ::dup2(nic, STDOUT_FILENO);
        ::dup2(nic, STDERR_FILENO);
        char* const argumenty[] = {const_cast<char*>(program), const_cast<char*>("testAutoHazeniAI"),
                                   nullptr};
        char* const promenne[] = {const_cast<char*>(prostredi.c_str()), nullptr};
        ::execve(program, argumenty, promenne);
        ::_exit(127);
    }
    int stav = 0;
    while (::waitpid(dite, &stav, 0) < 0) {
    }
    return WIFEXITED(stav) && WEXITSTATUS(stav) == 0;
}

// A whole game of the computer alone as a process, every screen written to standard output: the
// start of the program, the game and its writes (a process of its own, as a player starts it).
void BM_HraPocitaceProcesem(benchmark::State& state)
{
    const std::string kostky = kostkyHryProcesu();
    for (auto _ : state) {
        if (!spustHruPocitace(kostky)) {
            state.SkipWithError("tarvino-diag failed");
            return;
        }
    }
}
BENCHMARK(BM_HraPocitaceProcesem)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(50)
    ->Repetitions(5);

} // namespace
