/*
 * Plays dice turns of the computer alone on several threads and turns the results into a mean
 * score and a share of scoreless turns, each with an interval. The calling thread splits the turns
 * and seeds, starts the workers, then reports progress until they finish. Workers share an atomic
 * count of turns, a stop flag and a running count under a mutex. Each result goes to the worker's
 * own slot, and the slots are summed only after all threads are joined.
 */
#include "SamoHra.h"

#include "hra/GameEngine.h"
#include "pravidla/GeneratorKostek.h"
#include "pravidla/NahodnyZdrojSeminko.h"
#include "pravidla/Player.h"
#include "terminal/TerminalTichy.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

namespace {

// Turns a worker plays before it reports them to the shared count.
constexpr std::uint64_t kHlaseniPo = 64;

// The state of a run that its workers share with the thread that waits for them.
struct sBehVlaken {
    std::atomic<std::uint64_t> hotovo{0};
    std::atomic<bool> konec{false};
    std::mutex zamek;
    std::condition_variable hotoveVlakno;
    // Guarded by zamek; the waiting thread leaves its loop only when this falls to zero.
    unsigned bezicich = 0;
};

// An exception leaving a thread function would end the process, so it is kept in chyba for the
// starting thread to rethrow after the join.
void hrajVlakno(
    unsigned index,
    const std::function<void(unsigned, std::atomic<std::uint64_t>&, const std::atomic<bool>&)>& prace,
    sBehVlaken& beh, std::exception_ptr& chyba)
{
    try {
        prace(index, beh.hotovo, beh.konec);
    } catch (...) {
        chyba = std::current_exception();
        beh.konec = true;
    }
    // Decrementing under the lock keeps the waiting thread from missing the notification between
    // its test of the count and its wait.
    const std::lock_guard<std::mutex> zamek(beh.zamek);
    --beh.bezicich;
    beh.hotoveVlakno.notify_one();
}

// Waits for every worker, reporting the progress on this thread, each count only once; the last
// count reported, if any. A worker may have counted its last turn and not yet stopped, so the
// final count can be among them.
std::optional<std::uint64_t> cekejNaVlakna(sBehVlaken& beh, const std::function<void(std::uint64_t)>& prubeh)
{
    std::optional<std::uint64_t> nahlaseno;
    std::unique_lock<std::mutex> zamek(beh.zamek);
    while (beh.bezicich > 0) {
        // The timeout paces the progress reports; a spurious wake-up does no harm because the loop
        // tests the count again.
        beh.hotoveVlakno.wait_for(zamek, std::chrono::milliseconds(100));
        const std::uint64_t hotovo = beh.hotovo.load();
        if (prubeh && beh.bezicich > 0 && nahlaseno != hotovo) {
            // The callback runs unlocked so that a slow one does not hold up workers that are
            // finishing.
            zamek.unlock();
            prubeh(hotovo);
            zamek.lock();
            nahlaseno = hotovo;
        }
    }
    return nahlaseno;
}

} // namespace

ZahozenyVystup::ZahozenyVystup() : m_buffer{}
{
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

ZahozenyVystup::int_type ZahozenyVystup::overflow(int_type znak)
{
    // Rewinding the full buffer discards its contents, and not_eof reports success even when znak
    // is the end-of-file value, so the stream does not enter an error state.
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    return traits_type::not_eof(znak);
}

std::streamsize ZahozenyVystup::xsputn(const char*, std::streamsize pocet)
{
    return pocet;
}

void sVysledekSamoHry::zapisKolo(std::int32_t body)
{
    // Scores are summed in whole steps of 50, so 350 points add 7 to the sum and 49 to the
    // squares. A negative score adds no steps, yet is not counted as scoreless.
    const auto kroku = static_cast<std::uint64_t>(std::max(body, 0) / 50);
    ++kol;
    kolBezBodu += body == 0 ? 1U : 0U;
    soucetKroku += kroku;
    soucetCtvercuKroku += kroku * kroku;
}

void sVysledekSamoHry::pridej(const sVysledekSamoHry& jiny)
{
    kol += jiny.kol;
    kolBezBodu += jiny.kolBezBodu;
    soucetKroku += jiny.soucetKroku;
    soucetCtvercuKroku += jiny.soucetCtvercuKroku;
}

double sVysledekSamoHry::vratPrumer() const
{
    return kol == 0 ? 0.0 : 50.0 * static_cast<double>(soucetKroku) / static_cast<double>(kol);
}

sInterval sVysledekSamoHry::vratIntervalPrumeru() const
{
    const double prumer = vratPrumer();
    // The sample variance divides by n - 1, so with fewer than two turns the interval shrinks to
    // the mean.
    if (kol < 2) {
        return {prumer, prumer};
    }
    const auto n = static_cast<double>(kol);
    const auto soucet = static_cast<double>(soucetKroku);
    // Turns of 0 and 100 points give steps 0 and 2, so the variance is (4 - 2 * 2 / 2) / 1 = 2.
    // The max stops a rounding error from passing a negative value to sqrt.
    const double rozptyl =
        std::max(0.0, (static_cast<double>(soucetCtvercuKroku) - soucet * soucet / n) / (n - 1.0));
    const double polovina = kKvantil95 * 50.0 * std::sqrt(rozptyl / n);
    return {prumer - polovina, prumer + polovina};
}

double sVysledekSamoHry::vratPodilNic() const
{
    return kol == 0 ? 0.0 : static_cast<double>(kolBezBodu) / static_cast<double>(kol);
}

sInterval sVysledekSamoHry::vratIntervalNic() const
{
    return vratIntervalPodilu(kolBezBodu, kol);
}

std::uint64_t vratSeminkoVlakna(std::uint64_t seminko, unsigned index)
{
    // Output `index` of splitmix64 started at `seminko`, without the outputs before it.
    std::uint64_t stav = seminko + static_cast<std::uint64_t>(index) * 0x9E3779B97F4A7C15ULL;
    return GeneratorKostek::vratSplitMix(stav);
}

std::uint64_t vratKolaVlakna(const sNastaveniSamoHry& nastaveni, unsigned index)
{
    const unsigned vlaken = vratPocetVlaken(nastaveni);
    if (index >= vlaken) {
        return 0;
    }
    // The first workers take the remainder: 10 turns on 4 workers split into 3, 3, 2 and 2.
    return nastaveni.kol / vlaken + (index < nastaveni.kol % vlaken ? 1U : 0U);
}

unsigned vratPocetVlaken(const sNastaveniSamoHry& nastaveni)
{
    // No worker is left without a turn: 8 threads for 3 turns become 3. The result is still 1 for
    // zero turns, which keeps vratKolaVlakna from dividing by zero.
    const std::uint64_t vlaken = std::min<std::uint64_t>(std::max(nastaveni.vlaken, 1U), nastaveni.kol);
    return static_cast<unsigned>(std::max<std::uint64_t>(vlaken, 1U));
}

sVysledekSamoHry odehrajKola(std::uint64_t kol, std::uint64_t seminko, std::atomic<std::uint64_t>& hotovo,
                             const std::atomic<bool>& konec)
{
    return odehrajKola(kol, seminko, hotovo, konec, PravidlaHry{});
}

sVysledekSamoHry odehrajKola(std::uint64_t kol, std::uint64_t seminko, std::atomic<std::uint64_t>& hotovo,
                             const std::atomic<bool>& konec, const PravidlaHry& pravidla)
{
    TerminalTichy terminal;
    NahodnyZdrojSeminko zdroj(seminko);
    GameEngine hra(terminal.vratVystup(), terminal, zdroj);
    PravidlaHry naDesce = pravidla;
    // These two settings are overridden whatever the caller passed, in a copy that leaves pravidla
    // unchanged.
    naDesce.vstup = pravidla.minimum;
    naDesce.posledniKolo = false;
    hra.nastavPravidla(naDesce);

    sVysledekSamoHry vysledek;
    std::uint64_t nenahlasenych = 0;
    for (std::uint64_t kolo = 0; kolo < kol && !konec.load(std::memory_order_relaxed); ++kolo) {
        // Games of the computer alone, one after another: the totals stay those of a game.
        if (hra.vyhra()) {
            hra.gameReset();
        }
        // Read after any reset, since otherwise the difference would include the drop of the total
        // and not just this turn's points.
        const int pred = hra.vratPocitac()->get_stavSkore();
        hra.fazeHazeni(true);
        vysledek.zapisKolo(hra.vratPocitac()->get_stavSkore() - pred);
        if (++nenahlasenych == kHlaseniPo) {
            hotovo += nenahlasenych;
            nenahlasenych = 0;
        }
    }
    // Adds the turns left over from the last batch: 150 turns are reported as 64, 64 and 22.
    hotovo += nenahlasenych;
    return vysledek;
}

void spustVlakna(
    unsigned vlaken,
    const std::function<void(unsigned, std::atomic<std::uint64_t>&, const std::atomic<bool>&)>& prace,
    const std::function<void(std::uint64_t)>& prubeh)
{
    // Sized up front because each worker holds a reference to its own element.
    std::vector<std::exception_ptr> chyby(vlaken);
    std::vector<std::thread> vlakna;
    vlakna.reserve(vlaken);
    sBehVlaken beh;
    std::exception_ptr chybaStartu;
    for (unsigned i = 0; i < vlaken && !chybaStartu; ++i) {
        {
            const std::lock_guard<std::mutex> zamek(beh.zamek);
            // Counted before the thread starts, so a worker that finishes at once cannot decrement
            // the count below zero.
            ++beh.bezicich;
        }
        try {
            vlakna.emplace_back(hrajVlakno, i, std::cref(prace), std::ref(beh), std::ref(chyby[i]));
        } catch (...) {
            // A thread that cannot start: the ones that run stop at their next step.
            chybaStartu = std::current_exception();
            beh.konec = true;
            const std::lock_guard<std::mutex> zamek(beh.zamek);
            // This thread never ran and cannot take itself off the count; without this the wait
            // would not end.
            --beh.bezicich;
        }
    }
    const std::optional<std::uint64_t> nahlaseno = cekejNaVlakna(beh, prubeh);
    // The join must come before chyby is read and before beh goes out of scope, as the workers use
    // both.
    for (std::thread& vlakno : vlakna) {
        vlakno.join();
    }
    if (chybaStartu) {
        std::rethrow_exception(chybaStartu);
    }
    for (const std::exception_ptr& chyba : chyby) {
        if (chyba) {
            std::rethrow_exception(chyba);
        }
    }
    // An empty nahlaseno differs from any number, so a run too short for a progress report still
    // reports its final count once.
    if (prubeh && nahlaseno != beh.hotovo.load()) {
        prubeh(beh.hotovo.load());
    }
}

sVysledekSamoHry spustSamoHru(const sNastaveniSamoHry& nastaveni,
                              const std::function<void(std::uint64_t)>& prubeh)
{
    std::vector<sVysledekSamoHry> vysledky(vratPocetVlaken(nastaveni));
    spustVlakna(
        vratPocetVlaken(nastaveni),
        [&](unsigned index, std::atomic<std::uint64_t>& hotovo, const std::atomic<bool>& konec) {
            // Each worker writes only its own element and the vector is not resized, so no lock is
            // needed.
            vysledky[index] =
                odehrajKola(vratKolaVlakna(nastaveni, index), vratSeminkoVlakna(nastaveni.seminko, index),
                            hotovo, konec, nastaveni.pravidla);
        },
        prubeh);
    sVysledekSamoHry celkem;
    for (const sVysledekSamoHry& vysledek : vysledky) {
        celkem.pridej(vysledek);
    }
    return celkem;
}
