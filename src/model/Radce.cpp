/*
 * Advises the human on a throw by putting several opinions side by side: the optimum of points,
 * the computer's own choice and, when one is set, the Mistr who also knows both scores. The longer
 * poradit selects the optimum and minimum for the situation, calls the shorter one with them, then
 * adds the Mistr's view. The optima are costly tables shared by all instances and built on first
 * use; the class holds only pointers to them.
 */
#include "model/Radce.h"

#include "model/Mistr.h"
#include "model/VysledkyHodu.h"
#include "pravidla/Statistika.h"

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

// Bit i stands for the combination numbered i + 1, so mask 5 (binary 101) gives 1 and 3.
std::vector<int> cislaMasky(std::uint32_t maska, std::size_t pocet)
{
    std::vector<int> cisla;
    for (std::size_t i = 0; i < pocet; ++i) {
        if ((maska >> i) & 1U) {
            cisla.push_back(static_cast<int>(i) + 1);
        }
    }
    return cisla;
}

std::vector<int> vsechnaCisla(std::size_t pocet)
{
    std::vector<int> cisla;
    for (std::size_t i = 0; i < pocet; ++i) {
        cisla.push_back(static_cast<int>(i) + 1);
    }
    return cisla;
}

} // namespace

Radce::Radce() : Radce(vratSdileneOptimum()) {}

// Stores the address only, so the optimum must outlive this object.
Radce::Radce(const OptimumTahu& optimum)
    : m_optimum(&optimum),
      m_optimumHry(&optimum),
      m_optimumVstupu(&optimum),
      m_statistika(std::make_unique<Statistika>())
{
}

Radce::Radce(const PravidlaHry& pravidla) : Radce(vratSdileneOptimum(pravidla))
{
    PravidlaHry vstup = pravidla;
    // The entry differs from the ordinary game only in its minimum, so the same solver serves
    // both.
    vstup.minimum = pravidla.vstup;
    m_optimumVstupu = &vratSdileneOptimum(vstup);
    m_minimum = pravidla.minimum;
    m_vstup = pravidla.vstup;
    m_statistika->nastavMinimumKola(pravidla.minimum);
}

Radce::~Radce() = default;

sRadaHodu Radce::poradit(const std::vector<sKombinace>& kombinace, int odlozenych, int skoreKola,
                         int skoreHrace, int skorePocitace)
{
    // Before its first bank the human needs the entry: the optimum and the computer's choice too.
    const bool vstup = skoreHrace == 0;
    // Both settings stay in force after the call, and a later call of the shorter poradit uses
    // them. They have to be set before it runs here.
    m_optimum = vstup ? m_optimumVstupu : m_optimumHry;
    m_statistika->nastavMinimumKola(vstup ? m_vstup : m_minimum);
    sRadaHodu rada = poradit(kombinace, odlozenych, skoreKola);
    if (m_mistr == nullptr) {
        return rada;
    }
    // The prepared turn depends on both scores, so it is reused for further throws and rebuilt
    // once either score changes.
    if (!m_tah || m_tah->vratMoje() != skoreHrace || m_tah->vratSouperovo() != skorePocitace) {
        m_tah = std::make_unique<TahMistra>(*m_mistr, skoreHrace, skorePocitace);
    }
    const std::int32_t volnych = m_optimum->vratPravidla().pocetKostek - odlozenych;
    const sVolba volbaOptima = m_optimum->vyhodnotHod(skoreKola, volnych, kombinace).nejlepsiVolba;
    rada.mistr = vratRaduMistra(kombinace, odlozenych, skoreKola, rada.optimum, volbaOptima);
    return rada;
}

void Radce::nastavMistra(const Mistr* mistr)
{
    m_mistr = mistr;
    // The old turn was built from the previous Mistr. Dropping it forces a rebuild at the next
    // advice.
    m_tah.reset();
}

sRadaHodu Radce::poradit(const std::vector<sKombinace>& kombinace, int odlozenych, int skoreKola)
{
    const std::int32_t volnych = m_optimum->vratPravidla().pocetKostek - odlozenych;
    const sHodnoceniHodu hodnoceni = m_optimum->vyhodnotHod(skoreKola, volnych, kombinace);

    sRadaHodu rada{};
    rada.bodyZapisu = skoreKola + soucetBoduVsech(kombinace);
    rada.lzeZapsat = hodnoceni.lzeZapsat;
    // Filled in even when banking is not allowed yet; lzeZapsat tells whether it is.
    rada.zapisTed = {true, {}, 0, hodnoceni.hodnotaZapisu};
    // After a lost throw none of the branches applies and rada.optimum keeps its empty value.
    if (hodnoceni.zapsat) {
        rada.optimum = rada.zapisTed;
    } else if (hodnoceni.doPlnych) {
        rada.optimum = {false, vsechnaCisla(kombinace.size()), m_optimum->vratPravidla().pocetKostek,
                        hodnoceni.hodnota};
    } else if (!hodnoceni.prohra) {
        const sVolba& volba = hodnoceni.nejlepsiVolba;
        rada.optimum = {false, cislaMasky(volba.maska, kombinace.size()), volnych - volba.kostek,
                        hodnoceni.hodnotaVolby};
    }
    rada.pocitac = vratVolbuPocitace(kombinace, odlozenych, skoreKola);
    return rada;
}

// Needs m_tah, so poradit calls it only after preparing the turn for the current scores.
sRadaMistra Radce::vratRaduMistra(const std::vector<sKombinace>& kombinace, int odlozenych, int skoreKola,
                                  const sVolbaRady& optimum, const sVolba& volbaOptima)
{
    const std::int32_t volnych = m_optimum->vratPravidla().pocetKostek - odlozenych;
    const sHodnoceniHodu hodnoceni = m_tah->vyhodnotHod(skoreKola, volnych, kombinace);
    sRadaMistra rada{};
    rada.zapisTed = hodnoceni.hodnotaZapisu;
    if (hodnoceni.zapsat) {
        rada.nejlepsi = {true, {}, 0, hodnoceni.hodnotaZapisu};
        // Every bank takes the whole throw, so two banks agree without comparing points.
        rada.shoda = optimum.zapsat;
        return rada;
    }
    const sVolba& volba = hodnoceni.nejlepsiVolba;
    rada.nejlepsi = {false, cislaMasky(volba.maska, kombinace.size()), volnych - volba.kostek,
                     hodnoceni.hodnotaVolby};
    // Choices of the same points and dice are the same move, whichever combinations make them.
    rada.shoda = !optimum.zapsat && volba.body == volbaOptima.body && volba.kostek == volbaOptima.kostek;
    return rada;
}

const OptimumTahu& Radce::vratSdileneOptimum()
{
    static const OptimumTahu optimum(VysledkyHodu::vratSdilene(), sPravidlaTahu{});
    return optimum;
}

const OptimumTahu& Radce::vratSdileneOptimum(const PravidlaHry& pravidla)
{
    const sPravidlaTahu tah = vratPravidlaTahu(pravidla);
    // Rules equal to the defaults for the turn use the one common table instead of a second copy
    // under a key.
    if (pravidla.maVychoziHody() && tah.minimum == kMinimumKola && !tah.plneVolitelne) {
        return vratSdileneOptimum();
    }
    static std::mutex zamek;
    static std::map<std::string, std::unique_ptr<const OptimumTahu>> optima;
    // Held while the table is being solved too, so a second caller with the same rules waits for
    // it instead of building another.
    const std::lock_guard<std::mutex> drzeni(zamek);
    // A new key gives an empty pointer, filled just below. Entries are never removed and the map
    // holds pointers, so returned references stay valid as others are added.
    std::unique_ptr<const OptimumTahu>& optimum = optima[pravidla.vratKlic()];
    if (!optimum) {
        optimum = std::make_unique<const OptimumTahu>(VysledkyHodu::vratSdilene(pravidla), tah);
    }
    return *optimum;
}

sVolbaRady Radce::vratVolbuPocitace(const std::vector<sKombinace>& kombinace, int odlozenych, int skoreKola)
{
    const std::int32_t sada = m_optimum->vratPravidla().pocetKostek;
    const std::int32_t volnych = sada - odlozenych;
    const coHrat rozhodnuti = m_statistika->vyberPostup(kombinace, odlozenych, skoreKola);
    // An index outside the list is treated as no choice, which protects the subscript further
    // down. The marker for all combinations is exempt, as it is not an index.
    const bool mimo =
        rozhodnuti.indexKomb != kVsechnyKombinace &&
        (rozhodnuti.indexKomb < 0 || static_cast<std::size_t>(rozhodnuti.indexKomb) >= kombinace.size());
    if (rozhodnuti.indexKomb == kZadnaKombinace || mimo) {
        return {false, {}, 0, 0.0};
    }
    // Stopping banks the turn: for the human that is always the turn plus every combination.
    if (!rozhodnuti.hratDal) {
        return {true, {}, 0, m_optimum->vratHodnotuZapisu(skoreKola + soucetBoduVsech(kombinace))};
    }
    // Starts from taking everything; a single chosen combination replaces all three values
    // together.
    std::int32_t body = soucetBoduVsech(kombinace);
    std::int32_t kostek = pocetKostekVsech(kombinace);
    std::vector<int> cisla = vsechnaCisla(kombinace.size());
    if (rozhodnuti.indexKomb != kVsechnyKombinace) {
        const sKombinace& vybrana = kombinace[static_cast<std::size_t>(rozhodnuti.indexKomb)];
        body = vybrana.body;
        kostek = static_cast<std::int32_t>(vybrana.kostkyKombinace.size());
        cisla = {rozhodnuti.indexKomb + 1};
    }
    // Setting aside every free die throws the whole set again.
    const std::int32_t dal = volnych - kostek > 0 ? volnych - kostek : sada;
    // The computer's move is valued by the optimum's table, as if play from there on were optimal,
    // so it can be compared with the optimum's own choice. Setting aside 2 of 5 free dice looks up
    // the state with 3.
    return {false, cisla, dal, m_optimum->vratHodnotu(skoreKola + body, dal)};
}
