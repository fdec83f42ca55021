/*
 * Plays whole games of mistr against a chosen opponent through the game engine and counts the wins
 * of whoever moved first. spustZapasy starts the workers, and each runs odehrajZapasy on its own
 * block of consecutively numbered games. A game's number decides the seats, so they alternate
 * across the whole run. Each worker fills its own result, and the results are added up after all
 * workers have stopped, so the counters need no lock.
 */
#include "Zapasy.h"

#include "hra/GameEngine.h"
#include "model/Radce.h"
#include "model/StrategieMistra.h"
#include "model/StrategieModelu.h"
#include "model/StrategiePocitace.h"
#include "pravidla/NahodnyZdrojSeminko.h"
#include "pravidla/Player.h"
#include "terminal/TerminalTichy.h"

#include <memory>
#include <ostream>
#include <vector>

namespace {

// Games a worker finishes before it adds them to the shared counter, which keeps the threads from
// contending for it after every game.
constexpr std::uint64_t kHlaseniPo = 4;

// The player `hrac` of fixed strategy under the rules of `mistr`, its first bank of a game by
// the entry; a last turn is one of its turns.
std::unique_ptr<StrategieHrace> vytvorHrace(Hrac hrac, const Mistr& mistr)
{
    const PravidlaHry& pravidla = mistr.vratPravidla();
    // A copy of the rules with the entry as the minimum, for the strategy that makes the first
    // bank of a game.
    PravidlaHry vstup = pravidla;
    vstup.minimum = pravidla.vstup;
    switch (hrac) {
    case Hrac::pocitac:
        return std::make_unique<StrategiePocitace>(pravidla);
    case Hrac::optimum:
        return std::make_unique<StrategieModelu>(Radce::vratSdileneOptimum(pravidla).vratRozhodovani(),
                                                 Radce::vratSdileneOptimum(vstup).vratRozhodovani());
    case Hrac::naivni:
        return std::make_unique<StrategieModelu>(vratRozhodovaniNaivni(vratPravidlaTahu(pravidla)),
                                                 vratRozhodovaniNaivni(vratPravidlaTahu(vstup)));
    // Leaves the switch for the return below it. Without a default branch, a compiler can still
    // warn when a new player is not handled.
    case Hrac::mistr:
        break;
    }
    return std::make_unique<StrategieMistra>(mistr);
}

// The first game of worker `index`: the games before it are the shares of the workers before.
std::uint64_t vratPrvniZapas(const sNastaveniZapasu& nastaveni, unsigned index)
{
    // Ten games on four workers are shares of 3, 3, 2 and 2, so the workers start at games 0, 3, 6
    // and 8.
    const sNastaveniSamoHry podil{nastaveni.zapasu, nastaveni.vlaken, nastaveni.seminko};
    std::uint64_t prvni = 0;
    for (unsigned i = 0; i < index; ++i) {
        prvni += vratKolaVlakna(podil, i);
    }
    return prvni;
}

} // namespace

void sVysledekZapasu::pridej(const sVysledekZapasu& jiny)
{
    for (std::size_t i = 0; i < her.size(); ++i) {
        her[i] += jiny.her[i];
        vyherPrvniho[i] += jiny.vyherPrvniho[i];
    }
    nedohranych += jiny.nedohranych;
}

double sVysledekZapasu::vratPodil(std::size_t sedadlo) const
{
    // A seat may have no games, for instance seat 1 in a run of one game; its share is then 0
    // instead of a division by zero.
    return her[sedadlo] == 0 ? 0.0
                             : static_cast<double>(vyherPrvniho[sedadlo]) / static_cast<double>(her[sedadlo]);
}

sInterval sVysledekZapasu::vratInterval(std::size_t sedadlo) const
{
    return vratIntervalPodilu(vyherPrvniho[sedadlo], her[sedadlo]);
}

sVysledekZapasu odehrajZapasy(const sNastaveniZapasu& nastaveni, const Mistr& mistr, unsigned index,
                              std::atomic<std::uint64_t>& hotovo, const std::atomic<bool>& konec)
{
    const sNastaveniSamoHry podil{nastaveni.zapasu, nastaveni.vlaken, nastaveni.seminko};
    TerminalTichy terminal;
    // The dice depend on the run's seed and the worker's index alone, so the timing of the threads
    // does not change the games.
    NahodnyZdrojSeminko zdroj(vratSeminkoVlakna(nastaveni.seminko, index));
    GameEngine hra(terminal.vratVystup(), terminal, zdroj);
    hra.nastavPravidla(mistr.vratPravidla());
    hra.nastavNejviceKol(kNejviceKolZapasu);
    StrategieMistra strategieMistra(mistr);
    const std::unique_ptr<StrategieHrace> souper = vytvorHrace(nastaveni.souper, mistr);
    // The computer's own turn plays the computer in the second seat, as in the game.
    StrategieHrace* druhy = nastaveni.souper == Hrac::pocitac ? nullptr : souper.get();

    sVysledekZapasu vysledek;
    const std::uint64_t od = vratPrvniZapas(nastaveni, index);
    const std::uint64_t po = od + vratKolaVlakna(podil, index);
    std::uint64_t nenahlasenych = 0;
    // The stop flag is read between games, so a started game is finished and counted. Relaxed
    // order is enough, as no other data is passed through the flag.
    for (std::uint64_t zapas = od; zapas < po && !konec.load(std::memory_order_relaxed); ++zapas) {
        const std::size_t sedadlo = zapas % 2;
        hra.gameReset();
        // The seats swap from game to game, so both strategies are set again before each one.
        hra.nastavStrategiiHrace(sedadlo == 0 ? &strategieMistra : souper.get());
        hra.nastavSoupere(sedadlo == 0 ? druhy : &strategieMistra);
        hra.play(false);
        const bool prvniVyhral = hra.vyhralHrac();
        // A game cut off by the limit of turns leaves both scores below the target and has no
        // winner to count.
        if (hra.vratHrace()->get_stavSkore() >= mistr.vratCil() ||
            hra.vratPocitac()->get_stavSkore() >= mistr.vratCil()) {
            ++vysledek.her[sedadlo];
            vysledek.vyherPrvniho[sedadlo] += prvniVyhral ? 1U : 0U;
        } else {
            ++vysledek.nedohranych;
        }
        if (++nenahlasenych == kHlaseniPo) {
            hotovo += nenahlasenych;
            nenahlasenych = 0;
        }
    }
    // Adds the rest of an incomplete batch: after 10 games the loop has reported 8, and 2 are
    // still missing.
    hotovo += nenahlasenych;
    return vysledek;
}

sVysledekZapasu spustZapasy(const sNastaveniZapasu& nastaveni, const Mistr& mistr,
                            const std::function<void(std::uint64_t)>& prubeh)
{
    const unsigned vlaken =
        vratPocetVlaken(sNastaveniSamoHry{nastaveni.zapasu, nastaveni.vlaken, nastaveni.seminko});
    // One slot per worker, allocated before the threads start, so no two threads write to the same
    // element.
    std::vector<sVysledekZapasu> vysledky(vlaken);
    spustVlakna(
        vlaken,
        [&](unsigned index, std::atomic<std::uint64_t>& hotovo, const std::atomic<bool>& konec) {
            vysledky[index] = odehrajZapasy(nastaveni, mistr, index, hotovo, konec);
        },
        prubeh);
    sVysledekZapasu celkem;
    // Reached once all workers have stopped; if one failed, spustVlakna has thrown and no partial
    // sum is returned.
    for (const sVysledekZapasu& vysledek : vysledky) {
        celkem.pridej(vysledek);
    }
    return celkem;
}
