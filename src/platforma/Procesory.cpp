#include "platforma/Procesory.h"

#include <thread>

#if defined(_WIN32)
#include <windows.h>
#elif defined(__linux__)
#include <sched.h>
#endif

namespace {

unsigned vratPocetJader()
{
    const unsigned jader = std::thread::hardware_concurrency();
    return jader == 0 ? 1U : jader;
}

} // namespace

#if defined(_WIN32)

unsigned vratPocetProcesoru()
{
    DWORD_PTR procesu = 0;
    DWORD_PTR systemu = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &procesu, &systemu) == 0 || procesu == 0) {
        return vratPocetJader();
    }
    unsigned pocet = 0;
    for (; procesu != 0; procesu &= procesu - 1) {
        ++pocet;
    }
    return pocet;
}

#elif defined(__linux__)

unsigned vratPocetProcesoru()
{
    // A set of the C library's size covers 1024 processors; a machine with more fails the call
    // with EINVAL and counts them all.
    cpu_set_t mnozina{};
    if (sched_getaffinity(0, sizeof(mnozina), &mnozina) != 0) {
        return vratPocetJader();
    }
    const int pocet = CPU_COUNT(&mnozina);
    return pocet > 0 ? static_cast<unsigned>(pocet) : vratPocetJader();
}

#else

unsigned vratPocetProcesoru()
{
    return vratPocetJader();
}

#endif
