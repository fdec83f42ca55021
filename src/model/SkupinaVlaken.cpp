#include "SkupinaVlaken.h"

#include "platforma/Procesory.h"

namespace {

// How often a task whose inputs are not ready yet looks again before it sleeps: most waits end
// within a few looks, and sleeping costs a wake-up of the system.
constexpr int kPohledu = 200;

} // namespace

void sPoradiUloh::pridej(std::size_t pred, const std::vector<std::size_t>& zavisi)
{
    hotovoPred.push_back(pred);
    zavislosti.insert(zavislosti.end(), zavisi.begin(), zavisi.end());
    odZavislosti.push_back(zavislosti.size());
}

SkupinaVlaken::SkupinaVlaken(unsigned vlaken)
{
    const unsigned pocet = vlaken == 0 ? vratPocetProcesoru() : vlaken;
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
    m_dalsi = 0;
    spustNaVsech([this, pocet, &uloha](unsigned vlakno) {
        for (std::size_t index = m_dalsi++; index < pocet && !m_selhalo; index = m_dalsi++) {
            uloha(index, vlakno);
        }
    });
}

void SkupinaVlaken::spust(const sPoradiUloh& poradi, const std::function<void(std::size_t, unsigned)>& uloha,
                          const std::function<void()>& mezitim)
{
    m_poradi = &poradi;
    m_uloha = &uloha;
    m_mezitim = mezitim ? &mezitim : nullptr;
    m_hotove = std::make_unique<std::atomic<bool>[]>(poradi.vratPocet());
    for (std::size_t i = 0; i < poradi.vratPocet(); ++i) {
        m_hotove[i] = false;
    }
    m_souvisleHotovo = 0;
    m_dalsi = 0;
    try {
        spustNaVsech([this](unsigned vlakno) { zpracujPoradi(vlakno); });
    } catch (...) {
        m_poradi = nullptr;
        throw;
    }
    m_poradi = nullptr;
}

void SkupinaVlaken::spustNaVsech(const std::function<void(unsigned)>& telo)
{
    {
        const std::lock_guard<std::mutex> zamek(m_zamek);
        m_telo = &telo;
        m_pracujicich = vratPocet();
        m_chyba = nullptr;
        m_selhalo = false;
        ++m_kolo;
    }
    m_start.notify_all();
    try {
        telo(0);
    } catch (...) {
        zapisChybu();
    }
    std::unique_lock<std::mutex> zamek(m_zamek);
    --m_pracujicich;
    m_hotovo.wait(zamek, [this] { return m_pracujicich == 0; });
    m_telo = nullptr;
    if (m_chyba) {
        std::rethrow_exception(m_chyba);
    }
}

void SkupinaVlaken::zapisChybu()
{
    const std::lock_guard<std::mutex> zamek(m_zamek);
    if (!m_chyba) {
        m_chyba = std::current_exception();
    }
    m_selhalo = true;
    // A task asleep on inputs that a failed task never gives wakes up and leaves.
    m_zmena.notify_all();
}

void SkupinaVlaken::pracuj(unsigned vlakno)
{
    unsigned long videno = 0;
    for (;;) {
        const std::function<void(unsigned)>* telo = nullptr;
        {
            std::unique_lock<std::mutex> zamek(m_zamek);
            m_start.wait(zamek, [this, videno] { return m_konec || m_kolo != videno; });
            if (m_konec) {
                return;
            }
            videno = m_kolo;
            telo = m_telo;
        }
        try {
            (*telo)(vlakno);
        } catch (...) {
            zapisChybu();
        }
        const std::lock_guard<std::mutex> zamek(m_zamek);
        if (--m_pracujicich == 0) {
            m_hotovo.notify_one();
        }
    }
}

void SkupinaVlaken::zpracujPoradi(unsigned vlakno)
{
    const std::size_t pocet = m_poradi->vratPocet();
    for (std::size_t index = m_dalsi++; index < pocet; index = m_dalsi++) {
        pockejNa(index);
        try {
            if (!m_selhalo) {
                (*m_uloha)(index, vlakno);
            }
        } catch (...) {
            zapisChybu();
        }
        // Done also when it failed or was left out, so that no task waits for it for ever.
        dokonci(index);
        if (vlakno == 0 && m_mezitim != nullptr && !m_selhalo) {
            (*m_mezitim)();
        }
    }
}

bool SkupinaVlaken::jePripravena(std::size_t uloha) const
{
    if (m_souvisleHotovo < m_poradi->hotovoPred[uloha]) {
        return false;
    }
    for (std::size_t i = m_poradi->odZavislosti[uloha]; i < m_poradi->odZavislosti[uloha + 1]; ++i) {
        if (!m_hotove[m_poradi->zavislosti[i]]) {
            return false;
        }
    }
    return true;
}

void SkupinaVlaken::pockejNa(std::size_t uloha)
{
    for (int pohled = 0; pohled < kPohledu; ++pohled) {
        if (jePripravena(uloha) || m_selhalo) {
            return;
        }
        std::this_thread::yield();
    }
    std::unique_lock<std::mutex> zamek(m_zamek);
    ++m_cekajicich;
    m_zmena.wait(zamek, [this, uloha] { return m_selhalo || jePripravena(uloha); });
    --m_cekajicich;
}

void SkupinaVlaken::dokonci(std::size_t uloha)
{
    m_hotove[uloha] = true;
    // The run of done tasks from the first one on grows past every task done meanwhile; the
    // sequentially consistent order of the flags, the run and the count of sleepers is what
    // makes sure that a task asleep on them is woken.
    std::size_t souvisle = m_souvisleHotovo;
    while (souvisle < m_poradi->vratPocet() && m_hotove[souvisle]) {
        if (m_souvisleHotovo.compare_exchange_weak(souvisle, souvisle + 1)) {
            ++souvisle;
        }
    }
    if (m_cekajicich > 0) {
        const std::lock_guard<std::mutex> zamek(m_zamek);
        m_zmena.notify_all();
    }
}
