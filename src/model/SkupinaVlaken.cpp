#include "SkupinaVlaken.h"

#include <algorithm>

SkupinaVlaken::SkupinaVlaken(unsigned vlaken)
{
    const unsigned jader = std::max(std::thread::hardware_concurrency(), 1U);
    const unsigned pocet = vlaken == 0 ? jader : vlaken;
    m_vlakna.reserve(pocet - 1);
    try {
        for (unsigned i = 1; i < pocet; ++i) {
            m_vlakna.emplace_back(&SkupinaVlaken::pracuj, this, i);
        }
    } catch (...) {
        // A thread that cannot start: the ones that run are ended before the failure goes on.
        ukonci();
        throw;
    }
}

SkupinaVlaken::~SkupinaVlaken()
{
    ukonci();
}

void SkupinaVlaken::ukonci()
{
    {
        const std::lock_guard<std::mutex> zamek(m_zamek);
        m_konec = true;
    }
    m_start.notify_all();
    for (std::thread& vlakno : m_vlakna) {
        if (vlakno.joinable()) {
            vlakno.join();
        }
    }
}

unsigned SkupinaVlaken::vratPocet() const
{
    return static_cast<unsigned>(m_vlakna.size()) + 1U;
}

void SkupinaVlaken::spust(std::size_t pocet, const std::function<void(std::size_t, unsigned)>& uloha)
{
    {
        const std::lock_guard<std::mutex> zamek(m_zamek);
        m_uloha = &uloha;
        m_pocet = pocet;
        m_dalsi = 0;
        m_pracujicich = vratPocet();
        m_chyba = nullptr;
        ++m_kolo;
    }
    m_start.notify_all();
    zpracujKolo(0);
    std::unique_lock<std::mutex> zamek(m_zamek);
    m_hotovo.wait(zamek, [this] { return m_pracujicich == 0; });
    m_uloha = nullptr;
    if (m_chyba) {
        std::rethrow_exception(m_chyba);
    }
}

void SkupinaVlaken::pracuj(unsigned vlakno)
{
    unsigned long videno = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> zamek(m_zamek);
            m_start.wait(zamek, [this, videno] { return m_konec || m_kolo != videno; });
            if (m_konec) {
                return;
            }
            videno = m_kolo;
        }
        zpracujKolo(vlakno);
    }
}

void SkupinaVlaken::zpracujKolo(unsigned vlakno)
{
    for (;;) {
        std::size_t index = 0;
        {
            const std::lock_guard<std::mutex> zamek(m_zamek);
            if (m_dalsi >= m_pocet || m_chyba) {
                break;
            }
            index = m_dalsi++;
        }
        try {
            (*m_uloha)(index, vlakno);
        } catch (...) {
            const std::lock_guard<std::mutex> zamek(m_zamek);
            if (!m_chyba) {
                m_chyba = std::current_exception();
            }
        }
    }
    const std::lock_guard<std::mutex> zamek(m_zamek);
    if (--m_pracujicich == 0) {
        m_hotovo.notify_one();
    }
}
