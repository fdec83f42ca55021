#pragma once

// A fixed set of threads that runs rounds of independent tasks, for the solve of the two-player
// optimum and its races. Only the model's own sources include it.

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class SkupinaVlaken {
public:
    /// `vlaken` threads in all, the calling one included (0: one per core).
    explicit SkupinaVlaken(unsigned vlaken);
    ~SkupinaVlaken();
    SkupinaVlaken(const SkupinaVlaken&) = delete;
    SkupinaVlaken& operator=(const SkupinaVlaken&) = delete;

    /// The threads in all: tasks get their index from 0 up to this.
    unsigned vratPocet() const;
    /// Runs `uloha(index, vlakno)` for every index below `pocet`, each once, on every thread, and
    /// returns when all are done; the first exception of a task is thrown here.
    void spust(std::size_t pocet, const std::function<void(std::size_t, unsigned)>& uloha);

private:
    void ukonci();
    void pracuj(unsigned vlakno);
    void zpracujKolo(unsigned vlakno);

    std::vector<std::thread> m_vlakna;
    std::mutex m_zamek;
    std::condition_variable m_start;
    std::condition_variable m_hotovo;
    const std::function<void(std::size_t, unsigned)>* m_uloha = nullptr;
    std::size_t m_pocet = 0;
    std::size_t m_dalsi = 0;
    unsigned m_pracujicich = 0;
    unsigned long m_kolo = 0;
    bool m_konec = false;
    std::exception_ptr m_chyba;
};
