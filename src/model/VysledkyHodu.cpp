/*
 * Lists the distinct throws of each number of dice with their combinations, choices and weight.
 * The constructor walks the sorted face sequences and builds one outcome from each, so a weight
 * stands for all the orders of the same faces. Sets of outcomes are built once and shared, by
 * default or by rules; a list of combinations already found gets its outcome without a walk.
 */
#include "model/VysledkyHodu.h"

#include "pravidla/TarvinoAnalyzer.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace {

// n! / (c1! c2! ... c6!): the orders in which n dice can show the faces counted in `cetnosti`.
std::uint32_t vahaCetnosti(const std::array<std::uint32_t, kPocetSten>& cetnosti)
{
    std::uint32_t vaha = 1;
    std::uint32_t kostek = 0;
    for (std::uint32_t cetnost : cetnosti) {
        // Multiplying comes before dividing to keep the division exact. Counts 2 and 1 run 1 * 1 /
        // 1 = 1, 1 * 2 / 2 = 1, 1 * 3 / 1 = 3: three orders.
        for (std::uint32_t i = 1; i <= cetnost; ++i) {
            ++kostek;
            // Exact at every step: the running value is a product of binomial coefficients.
            vaha = vaha * kostek / i;
        }
    }
    return vaha;
}

sVysledekHodu sestavVysledek(const std::vector<std::int32_t>& hodnoty, TarvinoAnalyzer& analyzer)
{
    sVysledekHodu vysledek{};
    // The values fill the end of hod, and the places before them get 0, which counts as no face.
    // There must be no more values than places, or this difference wraps.
    const std::size_t prvni = vysledek.hod.size() - hodnoty.size();
    std::array<std::uint32_t, kPocetSten> cetnosti{};
    for (std::size_t i = 0; i < vysledek.hod.size(); ++i) {
        const std::int32_t hodnota = i < prvni ? 0 : hodnoty[i - prvni];
        vysledek.hod[i] = {hodnota, static_cast<std::int32_t>(i)};
        if (hodnota > 0) {
            ++cetnosti[static_cast<std::size_t>(hodnota - 1)];
        }
    }
    vysledek.vaha = vahaCetnosti(cetnosti);
    analyzer.analyzujKombinace(vysledek.hod.data());
    vysledek.kombinace = analyzer.vratNalezeneKombinace();
    for (const sKombinace& kombinace : vysledek.kombinace) {
        vysledek.bodyVsech += kombinace.body;
        vysledek.kostekVsech += static_cast<std::int32_t>(kombinace.kostkyKombinace.size());
    }
    // Without the test for emptiness, a throw of no dice would pass as 0 == 0.
    vysledek.doPlnych =
        !vysledek.kombinace.empty() && vysledek.kostekVsech == static_cast<std::int32_t>(hodnoty.size());
    vysledek.volby = vratVolby(vysledek.kombinace);
    return vysledek;
}

// Every non-decreasing sequence of `volnych` faces, in lexicographic order.
void projdiMultimnoziny(std::size_t volnych, std::vector<std::int32_t>& hodnoty, TarvinoAnalyzer& analyzer,
                        std::vector<sVysledekHodu>& vysledky)
{
    if (hodnoty.size() == volnych) {
        vysledky.push_back(sestavVysledek(hodnoty, analyzer));
        return;
    }
    // Starting from the last face keeps the sequence sorted, so 1, 5 is visited and 5, 1 is not;
    // the weight 2 accounts for both.
    const std::int32_t od = hodnoty.empty() ? 1 : hodnoty.back();
    for (std::int32_t hodnota = od; hodnota <= kPocetSten; ++hodnota) {
        hodnoty.push_back(hodnota);
        projdiMultimnoziny(volnych, hodnoty, analyzer, vysledky);
        hodnoty.pop_back();
    }
}

} // namespace

// Masks rise from 1, and of the sets with equal points and dice the lowest mask stays: two
// combinations of 50 points and one die each leave masks 1 and 3. An empty list gives no choices.
// The list must stay below 32 combinations for the shift.
std::vector<sVolba> vratVolby(const std::vector<sKombinace>& kombinace)
{
    std::vector<sVolba> volby;
    const std::uint32_t vsechny = (1u << kombinace.size()) - 1u;
    for (std::uint32_t maska = 1; maska <= vsechny; ++maska) {
        sVolba volba{0, 0, maska};
        for (std::size_t i = 0; i < kombinace.size(); ++i) {
            if ((maska >> i) & 1u) {
                volba.body += kombinace[i].body;
                volba.kostek += static_cast<std::int32_t>(kombinace[i].kostkyKombinace.size());
            }
        }
        const bool uzJe = std::any_of(volby.begin(), volby.end(), [&volba](const sVolba& v) {
            return v.body == volba.body && v.kostek == volba.kostek;
        });
        if (!uzJe) {
            volby.push_back(volba);
        }
    }
    return volby;
}

sVysledekHodu vratVysledekSeznamu(std::int32_t volnych, const std::vector<sKombinace>& kombinace)
{
    sVysledekHodu vysledek{};
    vysledek.kombinace = kombinace;
    for (const sKombinace& k : kombinace) {
        vysledek.bodyVsech += k.body;
        vysledek.kostekVsech += static_cast<std::int32_t>(k.kostkyKombinace.size());
    }
    // volnych counts the dice of this throw, not those left after it.
    vysledek.doPlnych = !kombinace.empty() && vysledek.kostekVsech == volnych;
    vysledek.volby = vratVolby(kombinace);
    return vysledek;
}

VysledkyHodu::VysledkyHodu() : VysledkyHodu(PravidlaHry{}) {}

VysledkyHodu::VysledkyHodu(const PravidlaHry& pravidla)
{
    TarvinoAnalyzer analyzer(pravidla);
    std::vector<std::int32_t> hodnoty;
    // The index is the number of dice. The walk removes each face it adds, so hodnoty is empty
    // again for the next count.
    for (std::size_t volnych = 0; volnych < m_vysledky.size(); ++volnych) {
        projdiMultimnoziny(volnych, hodnoty, analyzer, m_vysledky[volnych]);
    }
}

const std::vector<sVysledekHodu>& VysledkyHodu::vratVysledky(std::int32_t volnych) const
{
    const std::int32_t n = std::clamp(volnych, 0, kPocetKostek);
    return m_vysledky[static_cast<std::size_t>(n)];
}

// The weights of all the outcomes of so many dice add up to this number: for two dice, 6 pairs of
// weight 1 and 15 of weight 2 make 36. No dice give 1.
std::uint32_t VysledkyHodu::vratPocetHodu(std::int32_t volnych)
{
    std::uint32_t pocet = 1;
    for (std::int32_t i = 0; i < volnych; ++i) {
        pocet *= kPocetSten;
    }
    return pocet;
}

const VysledkyHodu& VysledkyHodu::vratSdilene()
{
    static const VysledkyHodu vysledky;
    return vysledky;
}

const VysledkyHodu& VysledkyHodu::vratSdilene(const PravidlaHry& pravidla)
{
    if (pravidla.maVychoziHody()) {
        return vratSdilene();
    }
    static std::mutex zamek;
    static std::map<std::pair<std::int32_t, std::int32_t>, std::unique_ptr<const VysledkyHodu>> sady;
    // Held while a set is built, so that threads asking for the same rules wait instead of
    // building it twice. The reference returned outlives the lock because entries are neither
    // removed nor replaced once filled.
    const std::lock_guard<std::mutex> drzeni(zamek);
    // Rules that agree in these two values share one set.
    std::unique_ptr<const VysledkyHodu>& sada = sady[{pravidla.postupka, pravidla.triPary}];
    if (!sada) {
        sada = std::make_unique<const VysledkyHodu>(pravidla);
    }
    return *sada;
}
