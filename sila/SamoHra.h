#pragma once

#include "pravidla/Interval.h"
#include "pravidla/PravidlaHry.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <streambuf>

// Swallows every character cheaply, so that screens nobody watches cost their formatting only:
// characters land in a small buffer that is simply started again when full.
class ZahozenyVystup : public std::streambuf {
public:
    ZahozenyVystup();

protected:
    int_type overflow(int_type znak) override;
    std::streamsize xsputn(const char* znaky, std::streamsize pocet) override;

private:
    std::array<char, 256> m_buffer;
};

// The turns of a self-play run: how many, how many banked nothing, and the banked points.
struct sVysledekSamoHry {
    std::uint64_t kol = 0;
    std::uint64_t kolBezBodu = 0;
    /// The banked points in steps of 50: their sum and the sum of their squares.
    std::uint64_t soucetKroku = 0;
    std::uint64_t soucetCtvercuKroku = 0;

    /// Counts one turn that banked `body` points.
    void zapisKolo(std::int32_t body);
    /// Adds the turns of `jiny`.
    void pridej(const sVysledekSamoHry& jiny);
    /// The mean banked points per turn.
    double vratPrumer() const;
    /// The 95 % interval of the mean (normal approximation with the sample's spread); needs two turns.
    sInterval vratIntervalPrumeru() const;
    /// The share of turns that banked nothing.
    double vratPodilNic() const;
    /// The 95 % interval of that share (Wilson's score interval).
    sInterval vratIntervalNic() const;
};

// What a self-play run plays: `kol` computer turns split among `vlaken` workers, each with the
// seed derived from `seminko` and its index.
struct sNastaveniSamoHry {
    std::uint64_t kol;
    unsigned vlaken;
    std::uint64_t seminko;
    /// The rules the computer's turns are played by (each turn one of a side on the board).
    PravidlaHry pravidla = PravidlaHry{};
};

/// Runs `prace(index, hotovo, konec)` for every worker index below `vlaken`, one thread each:
/// a worker counts its progress in `hotovo` and stops early once `konec` is set, which a failing
/// worker sets for all. `prubeh` gets `hotovo` on the calling thread about ten times a second while
/// it grows, each count once, the final one last; the first failure of a worker is thrown once
/// every worker has stopped.
void spustVlakna(
    unsigned vlaken,
    const std::function<void(unsigned, std::atomic<std::uint64_t>&, const std::atomic<bool>&)>& prace,
    const std::function<void(std::uint64_t hotovo)>& prubeh = {});

/// The seed of worker `index`: output number index + 1 of splitmix64 started at `seminko`.
std::uint64_t vratSeminkoVlakna(std::uint64_t seminko, unsigned index);
/// The turns worker `index` plays: an equal share, the first workers one more for the remainder.
std::uint64_t vratKolaVlakna(const sNastaveniSamoHry& nastaveni, unsigned index);
/// The workers a run starts: `vlaken`, but at least one and no more than there are turns.
unsigned vratPocetVlaken(const sNastaveniSamoHry& nastaveni);

/// Plays `kol` computer turns on this thread through one engine of its own (screens discarded,
/// a silent terminal, dice on a source seeded with `seminko`); a game that is won is started
/// again. `hotovo` counts the turns played as they go; `konec` set stops at the next turn.
sVysledekSamoHry odehrajKola(std::uint64_t kol, std::uint64_t seminko, std::atomic<std::uint64_t>& hotovo,
                             const std::atomic<bool>& konec);
/// The same under the house rules `pravidla`, every turn one of a side on the board (its entry
/// taken as the minimum), so that the turns are those of the exact per-turn figures.
sVysledekSamoHry odehrajKola(std::uint64_t kol, std::uint64_t seminko, std::atomic<std::uint64_t>& hotovo,
                             const std::atomic<bool>& konec, const PravidlaHry& pravidla);
/// Plays the run on its workers, one thread each; `prubeh` gets the turns played so far, on the
/// calling thread, about ten times a second while they grow, each count once, the final one last.
/// The same settings give the same result.
sVysledekSamoHry spustSamoHru(const sNastaveniSamoHry& nastaveni,
                              const std::function<void(std::uint64_t hotovo)>& prubeh = {});
