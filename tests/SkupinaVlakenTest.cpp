#include "SkupinaVlaken.h"
#include "platforma/Procesory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace {

// Tasks that wait for every task below a random bound and for a few random earlier ones.
sPoradiUloh vratNahodnePoradi(std::size_t pocet, std::mt19937& nahoda)
{
    sPoradiUloh poradi;
    for (std::size_t i = 0; i < pocet; ++i) {
        std::vector<std::size_t> zavislosti;
        const std::size_t pred = i < 8 ? 0 : std::uniform_int_distribution<std::size_t>(0, i - 8)(nahoda);
        for (int k = 0; i > 0 && k < 3; ++k) {
            zavislosti.push_back(std::uniform_int_distribution<std::size_t>(pred, i - 1)(nahoda));
        }
        poradi.pridej(pred, zavislosti);
    }
    return poradi;
}

TEST(SkupinaVlakenTest, NoTaskStartsBeforeTheTasksItWaitsForAndEachRunsOnce)
{
    for (unsigned vlaken : {1U, 2U, 4U, 9U}) {
        for (unsigned seminko = 0; seminko < 4; ++seminko) {
            SCOPED_TRACE(std::to_string(vlaken) + " threads, seed " + std::to_string(seminko));
            std::mt19937 nahoda(seminko);
            const sPoradiUloh poradi = vratNahodnePoradi(400, nahoda);
            auto hotovo = std::make_unique<std::atomic<bool>[]>(poradi.vratPocet());
            auto spusteno = std::make_unique<std::atomic<int>[]>(poradi.vratPocet());
            std::atomic<int> predcasne{0};
            SkupinaVlaken skupina(vlaken);
            skupina.spust(poradi, [&](std::size_t i, unsigned vlakno) {
                bool pripravena = vlakno < vlaken;
                for (std::size_t j = 0; j < poradi.hotovoPred[i]; ++j) {
                    pripravena = pripravena && hotovo[j];
                }
                for (std::size_t z = poradi.odZavislosti[i]; z < poradi.odZavislosti[i + 1]; ++z) {
                    pripravena = pripravena && hotovo[poradi.zavislosti[z]];
                }
                predcasne += pripravena ? 0 : 1;
                // A little work of uneven length, so that the threads overtake each other.
                volatile unsigned prace = 0;
                for (unsigned k = 0; k < (i * 7919U) % 2000U; ++k) {
                    prace = prace + k;
                }
                ++spusteno[i];
                hotovo[i] = true;
            });
            EXPECT_EQ(predcasne, 0);
            for (std::size_t i = 0; i < poradi.vratPocet(); ++i) {
                ASSERT_EQ(spusteno[i], 1) << i;
            }
        }
    }
}

// The other threads hold their first task until the calling thread has run one, so that it
// surely runs some.
TEST(SkupinaVlakenTest, TheWorkBetweenTasksRunsOnTheCallingThreadOnly)
{
    sPoradiUloh poradi;
    for (std::size_t i = 0; i < 200; ++i) {
        poradi.pridej(0, {});
    }
    const std::thread::id volajici = std::this_thread::get_id();
    std::atomic<bool> volajiciPracoval{false};
    int mezitim = 0;
    bool jinde = false;
    SkupinaVlaken skupina(4);
    skupina.spust(
        poradi,
        [&](std::size_t, unsigned vlakno) {
            if (vlakno == 0) {
                volajiciPracoval = true;
            }
            while (!volajiciPracoval) {
                std::this_thread::yield();
            }
        },
        [&] {
            ++mezitim;
            jinde = jinde || std::this_thread::get_id() != volajici;
        });
    EXPECT_GT(mezitim, 0);
    EXPECT_FALSE(jinde);
}

// Each task of a chain waits for the one before: the one that fails is thrown on the calling
// thread, the tasks after it are left out instead of waiting for ever, and the pool works on.
TEST(SkupinaVlakenTest, AFailingTaskIsThrownAndNoTaskWaitsForItForEver)
{
    sPoradiUloh retez;
    for (std::size_t i = 0; i < 50; ++i) {
        retez.pridej(i, {});
    }
    SkupinaVlaken skupina(3);
    std::atomic<int> spustenych{0};
    EXPECT_THROW(skupina.spust(retez,
                               [&](std::size_t i, unsigned) {
                                   ++spustenych;
                                   if (i == 5) {
                                       throw std::runtime_error("selhala");
                                   }
                               }),
                 std::runtime_error);
    EXPECT_EQ(spustenych, 6);

    EXPECT_THROW(skupina.spust(10,
                               [](std::size_t i, unsigned) {
                                   if (i == 3) {
                                       throw std::runtime_error("selhala");
                                   }
                               }),
                 std::runtime_error);
    std::atomic<int> znovu{0};
    skupina.spust(retez, [&](std::size_t, unsigned) { ++znovu; });
    EXPECT_EQ(znovu, 50);
}

#ifdef __linux__

// The count of threads by default follows the processors this process may run on (as
// `taskset` sets them), not every processor of the machine.
TEST(SkupinaVlakenTest, TheThreadsByDefaultAreTheProcessorsThisProcessMayRunOn)
{
    cpu_set_t puvodni;
    CPU_ZERO(&puvodni);
    ASSERT_EQ(sched_getaffinity(0, sizeof(puvodni), &puvodni), 0);
    const int vsech = CPU_COUNT(&puvodni);
    EXPECT_EQ(vratPocetProcesoru(), static_cast<unsigned>(vsech));
    std::vector<std::size_t> procesory;
    for (std::size_t cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &puvodni)) {
            procesory.push_back(cpu);
        }
    }
    for (std::size_t pocet = 1; pocet <= 2 && pocet <= procesory.size(); ++pocet) {
        cpu_set_t mene;
        CPU_ZERO(&mene);
        for (std::size_t i = 0; i < pocet; ++i) {
            CPU_SET(procesory[i], &mene);
        }
        ASSERT_EQ(sched_setaffinity(0, sizeof(mene), &mene), 0);
        EXPECT_EQ(vratPocetProcesoru(), pocet);
        EXPECT_EQ(SkupinaVlaken(0).vratPocet(), pocet);
        ASSERT_EQ(sched_setaffinity(0, sizeof(puvodni), &puvodni), 0);
    }
}

#endif

} // namespace
