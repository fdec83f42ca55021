#pragma once

#include "model/ModelTahu.h"
#include "model/NejlepsiTah.h"
#include "model/VysledkyHodu.h"
#include "pravidla/PravidlaHry.h"
#include "pravidla/StrukturyIncl.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

/// The version of the game's solution: bump it whenever a rule of the game or the strategy of a
/// player of the strength report changes, so that every solution kept between runs is computed again.
constexpr std::uint32_t kVerzeMistra = 1;
/// The end scores a solution is computed for: the multiples of 50 from the least to the largest.
constexpr std::int32_t kNejmensiCilMistra = 50;
constexpr std::int32_t kNejvetsiCilMistra = 20000;

/// The instruction sets the solve and its races run on: the best this processor has, the
/// portable code of every build, SSE2 with two lanes and AVX2 with four (on x86-64 outside
/// Windows). Each gives the same table to the last bit.
enum class SadaInstrukci { automaticka, prenosna, sse2, avx2 };
/// True when this build runs `sada` on this processor (automaticka and prenosna always).
bool jeSadaDostupna(SadaInstrukci sada);
/// The short name of `sada`: "automaticka", "prenosna", "sse2" or "avx2".
const char* vratNazevSady(SadaInstrukci sada);

namespace jadro {
struct sPravidlaJadra;
} // namespace jadro

// The game played best by both sides ("mistr"): for every pair of totals below the end score,
// the chance that the side on move wins when both sides play to win from there on.
class Mistr {
public:
    /// Solves the race to `cil` (see jePlatnyCil) on `vlaken` threads (0: one per processor) with
    /// the instruction set `sada`; `prubeh` gets the share of the work done, from 0 to 1, on the
    /// calling thread now and then.
    static Mistr vyres(std::int32_t cil, unsigned vlaken = 0, const std::function<void(double)>& prubeh = {},
                       SadaInstrukci sada = SadaInstrukci::automaticka);
    /// The same for the house rules `pravidla` (their end score the race's; who starts plays no part).
    static Mistr vyres(const PravidlaHry& pravidla, unsigned vlaken = 0,
                       const std::function<void(double)>& prubeh = {},
                       SadaInstrukci sada = SadaInstrukci::automaticka);
    /// A solution read back: `tabulka` holds (cil / 50)^2 chances, row by the mover's total.
    Mistr(std::int32_t cil, std::vector<double> tabulka);
    /// The same for the house rules `pravidla`.
    Mistr(const PravidlaHry& pravidla, std::vector<double> tabulka);

    /// True when a solution can be computed for the end score `cil`.
    static bool jePlatnyCil(std::int32_t cil);
    /// The chance that the side on move with `moje` points wins against `souperovo` points: 1 when
    /// `moje` reaches the end score, otherwise 0 when `souperovo` does (with a last round: the
    /// chance that this last turn brings more than the lead).
    double vratSanci(std::int32_t moje, std::int32_t souperovo) const;
    /// The rules the game was solved for.
    const PravidlaHry& vratPravidla() const;
    /// The rules of the solve's turns.
    const jadro::sPravidlaJadra& vratPravidlaJadra() const;
    /// The end score.
    std::int32_t vratCil() const;
    /// The totals in steps of 50 below the end score: the table is this squared.
    std::size_t vratKroku() const;
    /// The whole table, row by the mover's total in steps of 50.
    const std::vector<double>& vratTabulku() const;

private:
    std::int32_t m_cil;
    std::size_t m_kroku;
    std::vector<double> m_tabulka;
    PravidlaHry m_pravidla;
    std::shared_ptr<const jadro::sPravidlaJadra> m_jadro;
};

namespace jadro {
struct sTahy;
struct sPravidlaJadra;
} // namespace jadro

// One turn of the game played best by both sides, at the totals it starts from: the chance to
// win of every state of the turn and the best choice for every throw. A state's value is the
// chance of the side on move to win the game.
class TahMistra final : public NejlepsiTah {
public:
    /// The turn of the side with `moje` points against `souperovo` (both below the end score).
    TahMistra(const Mistr& mistr, std::int32_t moje, std::int32_t souperovo);
    ~TahMistra() override;
    TahMistra(const TahMistra&) = delete;
    TahMistra& operator=(const TahMistra&) = delete;

    /// The chance to win of throwing `volnych` free dice with `skoreKola` turn points before the throw.
    double vratHodnotu(std::int32_t skoreKola, std::int32_t volnych) const override;
    /// The chance to win after banking `body` turn points (at least the minimum).
    double vratHodnotuZapisu(std::int32_t body) const override;
    /// The chance to win after a lost turn.
    double vratHodnotuProhry() const;
    /// The totals the turn starts from.
    std::int32_t vratMoje() const;
    std::int32_t vratSouperovo() const;

private:
    sHodnoceniHodu vyhodnot(std::int32_t skoreKola, std::int32_t volnych,
                            const sVysledekHodu& vysledek) const override;
    // From the top row on a bank wins, which is what the choices would find, at once.
    bool jeZapisJisty(std::int32_t skoreKola) const override;
    bool jsouPlneVolitelne() const override;
    std::int32_t vratMinimumTahu() const override;
    sPravidlaTahu pravidlaTahu() const;

    const Mistr& m_mistr;
    std::int32_t m_moje;
    std::int32_t m_souperovo;
    double m_prohra;
    // The last turn of a last round: it needs this many points, and nothing of the table.
    std::int32_t m_potreba = 0;
    std::unique_ptr<jadro::sTahy> m_tah;
};
