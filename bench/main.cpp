#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

/// Starts `prikaz`, waits for it and writes its largest resident memory in kilobytes to `fd`;
/// 0 when it ended with status 0 (HistorieBench.cpp).
int spustAZmer(int fd, char** prikaz);

// tarvino-bench --spust-a-zmer FD PROGRAM ARGUMENT...: the launcher the benchmarks of a whole
// program start, so that the program's peak memory is its own.
int main(int argc, char** argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "--spust-a-zmer") == 0) {
        return spustAZmer(std::atoi(argv[2]), argv + 3);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
