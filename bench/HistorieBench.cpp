#include "historie/StatistikyHistorie.h"
#include "historie/ZaznamHry.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const kSpustAZmer = "--spust-a-zmer";

// The records made for the run, removed at its end.
struct sUklid {
    std::vector<fs::path> slozky;
    ~sUklid()
    {
        for (const fs::path& slozka : slozky) {
            std::error_code chyba;
            fs::remove_all(slozka, chyba);
        }
    }
};
sUklid g_uklid;

// A record of `her` games in the folder `nazev`/tarvino of the temporary folder, made once per
// run: the opponent is the computer but for one game in 50 against mistr, the coach on in every
// third; with `kazdySvuj` every game has an opponent of its own.
fs::path vratHistorii(const std::string& nazev, int her, bool kazdySvuj)
{
    fs::path data = fs::temp_directory_path() / ("tarvino-bench-" + std::to_string(::getpid()) + "-" + nazev);
    const fs::path soubor = data / "tarvino" / "historie.tsv";
    if (fs::exists(soubor)) {
        return data;
    }
    fs::create_directories(soubor.parent_path());
    g_uklid.slozky.push_back(data);
    std::ofstream vystup(soubor, std::ios::binary);
    vystup << vratHlavickuHistorie();
    sZaznamHry zaznam;
    for (int i = 0; i < her; ++i) {
        zaznam.cas = "2026-12-" + std::to_string(10 + i % 18) + "T14:03:05+01:00";
        zaznam.vyhralHrac = i % 2 == 0;
        zaznam.hrac = {zaznam.vyhralHrac ? 10000 + i % 300 : 9000 - i % 5000, 20 + i % 7, 9000, i % 6};
        zaznam.pocitac = {zaznam.vyhralHrac ? 8000 - i % 3000 : 10050, 20 + i % 7, 8000, i % 5};
        zaznam.souper = kazdySvuj ? "s" + std::to_string(i) : i % 50 == 0 ? "mistr" : "pocitac";
        zaznam.napoveda = i % 3 == 0;
        vystup << vratRadekHistorie(zaznam);
    }
    return data;
}

// A stream that takes everything and keeps nothing.
class Zahozeny : public std::streambuf {
protected:
    int_type overflow(int_type znak) override { return traits_type::not_eof(znak); }
    std::streamsize xsputn(const char*, std::streamsize delka) override { return delka; }
};

void spustStatistikyDo(benchmark::State& state, const fs::path& data)
{
    Zahozeny zahozeny;
    std::ostream nikam(&zahozeny);
    for (auto _ : state) {
        benchmark::DoNotOptimize(spustStatistiky(data / "tarvino", nikam, nikam));
    }
}

// The statistics of a record of a million games, read as a stream in this process.
void BM_StatistikyMilionuHer(benchmark::State& state)
{
    spustStatistikyDo(state, vratHistorii("milion", 1000000, false));
}
BENCHMARK(BM_StatistikyMilionuHer)->Unit(benchmark::kMillisecond)->Iterations(5);

// 100 000 games, each against an opponent of its own: every opponent has its row.
void BM_StatistikySto000Souperu(benchmark::State& state)
{
    spustStatistikyDo(state, vratHistorii("souperi", 100000, true));
}
BENCHMARK(BM_StatistikySto000Souperu)->Unit(benchmark::kMillisecond)->Iterations(3);

// `program` --statistiky on the record of a million games as a process of its own: its time and
// the most memory it held (max_rss_MB). TARVINO_PREDCHOZI names the build of an earlier version
// to measure beside this one. The program is started by a fresh launcher (this binary again,
// spustAZmer): a child forked from the benchmark would count the benchmark's own memory, which
// the fork copies, as its peak.
void mer(benchmark::State& state, const std::string& program)
{
    const fs::path data = vratHistorii("milion", 1000000, false);
    long nejvic = 0;
    for (auto _ : state) {
        int roura[2];
        if (::pipe(roura) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(roura[0]);
            ::setenv("XDG_DATA_HOME", data.c_str(), 1);
            const std::string fd = std::to_string(roura[1]);
            ::execl("/proc/self/exe", "tarvino-bench", kSpustAZmer, fd.c_str(), program.c_str(),
                    "--statistiky", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(roura[1]);
        long kilobajtu = -1;
        char text[32] = {};
        const ssize_t precteno = ::read(roura[0], text, sizeof text - 1);
        ::close(roura[0]);
        int stav = 0;
        ::waitpid(pid, &stav, 0);
        if (precteno > 0) {
            kilobajtu = std::strtol(text, nullptr, 10);
        }
        if (!WIFEXITED(stav) || WEXITSTATUS(stav) != 0 || kilobajtu < 0) {
            state.SkipWithError("the program did not end with status 0");
            return;
        }
        nejvic = std::max(nejvic, kilobajtu);
    }
    state.counters["max_rss_MB"] = static_cast<double>(nejvic) / 1024.0;
}

void BM_StatistikyProcesu(benchmark::State& state)
{
    mer(state, TARVINO_BIN);
}
BENCHMARK(BM_StatistikyProcesu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_StatistikyPredchoziVerze(benchmark::State& state)
{
    const char* predchozi = std::getenv("TARVINO_PREDCHOZI");
    if (predchozi == nullptr) {
        state.SkipWithError("TARVINO_PREDCHOZI names no earlier build");
        return;
    }
    mer(state, predchozi);
}
BENCHMARK(BM_StatistikyPredchoziVerze)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int spustAZmer(int fd, char** prikaz)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int nic = ::open("/dev/null", O_WRONLY);
        ::dup2(nic, STDOUT_FILENO);
        ::dup2(nic, STDERR_FILENO);
        ::execv(prikaz[0], prikaz);
        ::_exit(127);
    }
    int stav = 0;
    rusage vyuziti{};
    if (pid < 0 || ::wait4(pid, &stav, 0, &vyuziti) != pid || !WIFEXITED(stav) || WEXITSTATUS(stav) != 0) {
        return 1;
    }
    const std::string text = std::to_string(vyuziti.ru_maxrss);
    return ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 1;
}
