#pragma once

// A fixed set of threads that runs rounds of tasks, for the solve of the two-player optimum, its
// races and the report's races. Only the model's own sources include it.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The order of a run of tasks that read each other's results: task i starts once every task
// below hotovoPred[i] and every task of zavislosti[odZavislosti[i]] to zavislosti[odZavislosti[i + 1]]
// is done. Every index named stands below i, so that tasks taken in rising order never wait on
// one that nobody runs.
struct sPoradiUloh {
    std::vector<std::size_t> hotovoPred;
    std::vector<std::size_t> odZavislosti{0};
    std::vector<std::size_t> zavislosti;

    /// The tasks in all.
    std::size_t vratPocet() const { return hotovoPred.size(); }
    /// Appends a task that waits for every task below `hotovoPred` and for `zavislosti`.
    void pridej(std::size_t hotovoPred, const std::vector<std::size_t>& zavislosti);
};

class SkupinaVlaken {
public:
    /// `vlaken` threads in all, the calling one included (0: one per processor this process may
    /// run on).
    explicit SkupinaVlaken(unsigned vlaken);
    ~SkupinaVlaken();
    SkupinaVlaken(const SkupinaVlaken&) = delete;
    SkupinaVlaken& operator=(const SkupinaVlaken&) = delete;

    /// The threads in all: tasks get their index from 0 up to this.
    unsigned vratPocet() const;
    /// Runs `uloha(index, vlakno)` for every index below `pocet`, each once, on every thread, and
    /// returns when all are done; the first exception of a task is thrown here.
    void spust(std::size_t pocet, const std::function<void(std::size_t, unsigned)>& uloha);
    /// Runs every task of `poradi` as `uloha(index, vlakno)`, each once and none before the tasks
    /// it waits for, on every thread; `mezitim` runs on the calling thread after each task it ran.
    /// Returns when all are done; the first exception of a task is thrown here, and the tasks
    /// not started by then are left out.
    void spust(const sPoradiUloh& poradi, const std::function<void(std::size_t, unsigned)>& uloha,
               const std::function<void()>& mezitim = {});

private:
    void ukonci();
    void pracuj(unsigned vlakno);
    void spustNaVsech(const std::function<void(unsigned)>& telo);
    void zapisChybu();
    void zpracujPoradi(unsigned vlakno);
    bool jePripravena(std::size_t uloha) const;
    void pockejNa(std::size_t uloha);
    void dokonci(std::size_t uloha);

    std::vector<std::thread> m_vlakna;
    std::mutex m_zamek;
    std::condition_variable m_start;
    std::condition_variable m_hotovo;
    const std::function<void(unsigned)>* m_telo = nullptr;
    unsigned m_pracujicich = 0;
    unsigned long m_kolo = 0;
    bool m_konec = false;
    std::exception_ptr m_chyba;
    std::atomic<bool> m_selhalo{false};
    std::atomic<std::size_t> m_dalsi{0};

    // The run of dependent tasks in progress.
    const sPoradiUloh* m_poradi = nullptr;
    const std::function<void(std::size_t, unsigned)>* m_uloha = nullptr;
    const std::function<void()>* m_mezitim = nullptr;
    std::unique_ptr<std::atomic<bool>[]> m_hotove;
    std::atomic<std::size_t> m_souvisleHotovo{0};
    std::atomic<unsigned> m_cekajicich{0};
    std::condition_variable m_zmena;
};
