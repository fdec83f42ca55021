/*
 * Groups the outcomes of a throw into tables, sets up turns of the two-player race in lane
 * buffers, picks the kernel that solves them and runs the pairs of totals over threads.
 * sestavTabulku merges equal outcomes, pripravPosuny turns them into buffer offsets, nastavTahy
 * values the banks from entries already solved, and vyplnOkraje fills the rows where a bank wins
 * for certain. sTahy::priprav has to come first, with the rules already set, because the other
 * steps index the buffers it sizes. projdiDvojice goes from the highest sum of totals down, since
 * a bank adds points and so leads to a higher sum. The tables and ways are shared statics, built
 * at first use and only read afterwards.
 */
#include "JadroMistra.h"

#include "JadroPruhy.h"
#include "SkupinaVlaken.h"
#include "model/ProjitiKola.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace jadro {

namespace {

using Volby = std::vector<std::pair<std::int32_t, std::int32_t>>;

// What tells one outcome from another for the turn: the points of all combinations and the
// choices as (dice, points) in their fixed order.
using KlicSkupiny = std::pair<std::int32_t, Volby>;

// Sorting a copy makes outcomes that offer the same choices in another order give equal keys, so
// that they fall into one group. It also sets the order in which the choices later stand in
// `cile`.
Volby serazeneVolby(const sVysledekHodu& vysledek)
{
    std::vector<sVolba> volby = vysledek.volby;
    std::sort(volby.begin(), volby.end(), predchazi);
    Volby klic;
    for (const sVolba& volba : volby) {
        klic.emplace_back(volba.kostek, volba.body);
    }
    return klic;
}

std::uint32_t kroky(std::int32_t body)
{
    return static_cast<std::uint32_t>(body / kKrokBodu);
}

// Weights are summed as integers and divided only at the end, so merged outcomes gather no
// rounding error. The maps are walked in key order, which makes the table come out the same on
// every build.
void sestavKostky(const VysledkyHodu& vysledky, std::int32_t volnych, sTabulkaHodu& tabulka)
{
    std::map<std::int32_t, std::uint32_t> plne;
    std::map<KlicSkupiny, std::uint32_t> skupiny;
    std::uint32_t prohry = 0;
    for (const sVysledekHodu& vysledek : vysledky.vratVysledky(volnych)) {
        if (vysledek.kombinace.empty()) {
            prohry += vysledek.vaha;
        } else if (vysledek.doPlnych) {
            plne[vysledek.bodyVsech] += vysledek.vaha;
        } else {
            skupiny[{vysledek.bodyVsech, serazeneVolby(vysledek)}] += vysledek.vaha;
        }
    }
    const auto vsech = static_cast<double>(VysledkyHodu::vratPocetHodu(volnych));
    sKostky& kostky = tabulka.kostky[static_cast<std::size_t>(volnych)];
    kostky.podilProhry = static_cast<double>(prohry) / vsech;
    std::uint32_t vahaPlnych = 0;
    for (const auto& [body, vaha] : plne) {
        kostky.plne.push_back({static_cast<double>(vaha) / vsech, kroky(body)});
        vahaPlnych += vaha;
    }
    kostky.podilPlnych = static_cast<double>(vahaPlnych) / vsech;
    std::uint32_t vahaVolby = 0;
    for (const auto& [klic, vaha] : skupiny) {
        // `cile` is one list for all numbers of dice, so a group keeps its choices as the
        // half-open range from `od` to the size after its last push.
        const auto od = static_cast<std::uint32_t>(tabulka.cile.size());
        for (const auto& [kostek, body] : klic.second) {
            const auto dal = static_cast<std::uint32_t>(volnych - kostek);
            // The offset counts states of a row-major grid, seven to a row. With 6 free dice,
            // setting one aside for 100 points gives 2 steps and 5 dice left: 2 * 7 + 5 = 19.
            tabulka.cile.push_back({kroky(body) * static_cast<std::uint32_t>(kSloupcu) + dal});
        }
        kostky.skupiny.push_back({static_cast<double>(vaha) / vsech, kroky(klic.first), od,
                                  static_cast<std::uint32_t>(tabulka.cile.size())});
        vahaVolby += vaha;
    }
    kostky.podilVolby = static_cast<double>(vahaVolby) / vsech;
}

sTabulkaHodu sestavTabulku(const PravidlaHry& pravidla)
{
    sTabulkaHodu tabulka;
    const VysledkyHodu& vysledky = VysledkyHodu::vratSdilene(pravidla);
    // Entry 0 keeps its zero shares and empty lists, because no dice means no throw.
    for (std::int32_t volnych = 1; volnych <= kPocetKostek; ++volnych) {
        sestavKostky(vysledky, volnych, tabulka);
    }
    return tabulka;
}

} // namespace

// A strict order, as std::sort requires: fewer dice first, then fewer points. Changing it changes
// which of two equally good choices stands first and so which one is played.
bool predchazi(const sVolba& a, const sVolba& b)
{
    return a.kostek != b.kostek ? a.kostek < b.kostek : a.body < b.body;
}

const sTabulkaHodu& sTabulkaHodu::vratSdilenou()
{
    static const sTabulkaHodu tabulka = sestavTabulku(PravidlaHry{});
    return tabulka;
}

const sTabulkaHodu& sTabulkaHodu::vratSdilenou(const PravidlaHry& pravidla)
{
    // Default throw rules share the one table of the other overload, so it is not built a second
    // time under a key of this map.
    if (pravidla.maVychoziHody()) {
        return vratSdilenou();
    }
    static std::mutex zamek;
    static std::map<std::pair<std::int32_t, std::int32_t>, std::unique_ptr<const sTabulkaHodu>> tabulky;
    // The lock is held through the build too, so a second thread asking for the same rules waits
    // for the finished table. Entries are not removed, and the returned reference outlives the
    // lock.
    const std::lock_guard<std::mutex> drzeni(zamek);
    std::unique_ptr<const sTabulkaHodu>& tabulka = tabulky[{pravidla.postupka, pravidla.triPary}];
    if (!tabulka) {
        tabulka = std::make_unique<const sTabulkaHodu>(sestavTabulku(pravidla));
    }
    return *tabulka;
}

double sPravidlaJadra::vratVyhru(std::size_t mojich, std::size_t souperovych, std::size_t k) const
{
    if (!projiti) {
        return 1.0;
    }
    // The opponent's last turn wins only with more: one step beyond the lead, and its minimum.
    const std::size_t naskok = mojich + k > souperovych ? mojich + k - souperovych : 0;
    // With 190 steps, a bank of 20 against 180 leads by 30, so the opponent needs 31. A lead of 2
    // would ask for 3, but a minimum of 7 raises that to 7, as a smaller bank is not allowed.
    const std::size_t potreba = std::max(naskok + 1, vratMinimum(souperovych));
    return 1.0 - projiti->vratSanciTahu(static_cast<std::int64_t>(potreba));
}

const sPravidlaJadra& sPravidlaJadra::vratVychozi()
{
    static const sPravidlaJadra pravidla;
    return pravidla;
}

// An empty `projiti` is what marks rules without a last round. The shared pointer lets copies of
// the result use the same computed chances.
sPravidlaJadra vratPravidlaJadra(const PravidlaHry& pravidla)
{
    sPravidlaJadra jadro;
    jadro.minimum = static_cast<std::size_t>(pravidla.minimum / kKrokBodu);
    jadro.vstup = static_cast<std::size_t>(pravidla.vstup / kKrokBodu);
    jadro.plneVolitelne = pravidla.plneVolitelne;
    if (pravidla.posledniKolo) {
        jadro.projiti = std::make_shared<const ProjitiKola>(VysledkyHodu::vratSdilene(pravidla),
                                                            vratPravidlaTahu(pravidla));
    }
    return jadro;
}

std::size_t vratHorniRadek(std::size_t mojich, std::size_t souperovych, std::size_t kroku,
                           const sPravidlaJadra& pravidla)
{
    // Reaching the end is not enough while the bank is below the minimum: in a race of 200 steps a
    // side with 195 lacks 5, but with a minimum of 7 its top row is 7. The comparison before the
    // subtraction keeps the unsigned difference from wrapping.
    std::size_t horni = std::max(pravidla.vratMinimum(mojich), kroku > mojich ? kroku - mojich : 0);
    if (pravidla.projiti) {
        // A bank wins for certain only once the opponent's last turn cannot bring more.
        const std::size_t dosah = pravidla.projiti->vratKroku() + souperovych;
        horni = std::max(horni, dosah > mojich ? dosah - mojich : 0);
    }
    return horni;
}

// Every buffer is reset to zero, including `prohry`, so values of a lost turn have to be written
// after this call. `horni` and `posuny` are left as they were.
void sTahy::priprav(std::size_t kroku, std::size_t pruhu, std::size_t poliStavu)
{
    sirka = pruhu;
    poli = poliStavu;
    const std::size_t dosah = pravidla->projiti ? kroku + pravidla->projiti->vratKroku() : 0;
    // No top row exceeds the largest of these four for totals below the end score. A throw from
    // the row beneath it can land up to 80 rows further, and the last 1 counts row 0.
    const std::size_t radku =
        std::max({kroku, pravidla->minimum, pravidla->vstup, dosah}) + kNejviceKrokuHodu + 1;
    stavy.assign(radku * kSloupcu * poli * sirka, 0.0);
    zapisy.assign(radku * poli * sirka, 0.0);
    prohry.assign(poli * sirka, 0.0);
    vyhry.assign(poli, 0.0);
}

std::size_t sTahy::vratHorniNejvic() const
{
    // Only the first `sirka` entries belong to lanes in use; the rest may hold values from wider
    // sets.
    return *std::max_element(horni.begin(), horni.begin() + static_cast<std::ptrdiff_t>(sirka));
}

// Multiplying once here spares the kernel the index arithmetic for each outcome. Offsets depend on
// the state size alone, not on totals, so they are kept from turn to turn while `poli * sirka`
// stays the same.
void pripravPosuny(const sTabulkaHodu& tabulka, sTahy& tahy)
{
    sPosunyHodu& posuny = tahy.posuny;
    const std::size_t krok = tahy.poli * tahy.sirka;
    if (posuny.krok == krok && posuny.volby.size() == tabulka.cile.size() && !posuny.plne.empty()) {
        return;
    }
    posuny = sPosunyHodu{};
    posuny.krok = krok;
    const auto posun = [krok](std::size_t stavu) { return static_cast<std::uint32_t>(stavu * krok); };
    for (std::size_t n = 1; n < kSloupcu; ++n) {
        // The start positions are noted before the lists grow, so the outcomes of n dice begin
        // exactly there. Groups and their choices must be pushed in the same order, since a group
        // stores only how many choices are its own.
        posuny.odPlnych[n] = posuny.plne.size();
        posuny.odSkupin[n] = posuny.skupiny.size();
        posuny.odVoleb[n] = posuny.volby.size();
        for (const sPlny& plny : tabulka.kostky[n].plne) {
            // All six dice are thrown again, hence the last column. With 2 fields and 4 lanes a
            // state takes 8 doubles, so 1000 points, 20 steps, give (20 * 7 + 6) * 8 = 1168 here
            // and 20 * 8 = 160 for the bank.
            posuny.plne.push_back(posun(plny.kroku * kSloupcu + kSloupcu - 1));
            posuny.plneZapisy.push_back(posun(plny.kroku));
        }
        for (const sSkupina& skupina : tabulka.kostky[n].skupiny) {
            posuny.skupiny.push_back(
                {skupina.podil, posun(skupina.krokuVsech), skupina.poVolbu - skupina.odVolby});
            for (std::uint32_t v = skupina.odVolby; v < skupina.poVolbu; ++v) {
                posuny.volby.push_back(posun(tabulka.cile[v].posun));
            }
        }
    }
}

// Needs `horni`, `prohry` and `vyhry` filled in. The formulas are linear in the values of a lost
// turn and a bank, so the same code serves the chance and the fields that go along with it.
void vyplnOkraje(const sTabulkaHodu& tabulka, sTahy& tahy)
{
    const sKostky& sada = tabulka.kostky[static_cast<std::size_t>(kPocetKostek)];
    const double zbytek = 1.0 - sada.podilPlnych;
    const std::size_t nejvic = tahy.vratHorniNejvic();
    const std::size_t radku = kSloupcu * tahy.poli * tahy.sirka;
    double* stavy = tahy.stavy.data();
    // The border's row of every lane, then each lane below the highest top row alone and every
    // row from there on at once.
    double* okraj = stavy + nejvic * radku;
    for (std::size_t l = 0; l < tahy.sirka; ++l) {
        for (std::size_t f = 0; f < tahy.poli; ++f) {
            // A lost turn is worth `prohra` in this field, a bank `vyhra`.
            const double prohra = tahy.prohry[f * tahy.sirka + l];
            const double vyhra = tahy.vyhry[f];
            // Where "Hra do plnych!" may bank, it banks and wins there too.
            const double hodnotaSady = tahy.pravidla->plneVolitelne
                                           ? vyhra
                                           : (sada.podilProhry * prohra + sada.podilVolby * vyhra) / zbytek;
            const std::size_t pole = f * tahy.sirka + l;
            okraj[pole] = 0.0;
            for (std::size_t n = 1; n < kSloupcu; ++n) {
                const sKostky& kostky = tabulka.kostky[n];
                okraj[n * tahy.poli * tahy.sirka + pole] = kostky.podilProhry * prohra +
                                                           kostky.podilPlnych * hodnotaSady +
                                                           kostky.podilVolby * vyhra;
            }
            // Lanes can have different top rows. One that ends early gets its constant rows here,
            // up to the shared border row, so that all lanes can be read at the same row index.
            for (std::size_t r = tahy.horni[l]; r < nejvic; ++r) {
                for (std::size_t n = 0; n < kSloupcu; ++n) {
                    stavy[r * radku + n * tahy.poli * tahy.sirka + pole] =
                        okraj[n * tahy.poli * tahy.sirka + pole];
                }
            }
        }
    }
    // The border does not depend on the row, so it is copied to the 80 rows that a throw from
    // below can still reach.
    for (std::size_t r = nejvic + 1; r <= nejvic + kNejviceKrokuHodu; ++r) {
        std::copy(okraj, okraj + radku, stavy + r * radku);
    }
}

// Writes the top rows, the win values and the banks, but not `prohry`. The buffers must have
// `kPoliReseni` fields, and the entries of `tabulka` for the higher sums that a bank leads to must
// already be solved.
void nastavTahy(const std::vector<double>& tabulka, std::size_t kroku, const std::size_t* moje,
                const std::size_t* souperovo, sTahy& tahy)
{
    const sPravidlaJadra& pravidla = *tahy.pravidla;
    for (std::size_t l = 0; l < tahy.sirka; ++l) {
        tahy.horni[l] = vratHorniRadek(moje[l], souperovo[l], kroku, pravidla);
    }
    tahy.vyhry = {1.0, 0.0};
    const std::size_t radku = tahy.vratHorniNejvic() + kNejviceKrokuHodu;
    for (std::size_t l = 0; l < tahy.sirka; ++l) {
        for (std::size_t k = 0; k < radku; ++k) {
            double& zapis = tahy.zapis(k, 0, l);
            // The minimum is tested before the end score, so a bank that is too small stays
            // forbidden even where it would reach the end.
            if (k < pravidla.vratMinimum(moje[l])) {
                zapis = -1.0;
            } else if (moje[l] + k >= kroku) {
                zapis = pravidla.vratVyhru(moje[l], souperovo[l], k);
            } else {
                // After the bank the opponent is on move, so its total picks the row of the table.
                // In a race of 200 steps, 10 against 20 banking 8 reads entry 20 * 200 + 18 =
                // 4018.
                zapis = 1.0 - tabulka[souperovo[l] * kroku + moje[l] + k];
            }
            tahy.zapis(k, 1, l) = 0.0;
        }
    }
}

namespace {

// The lanes of every build: plain loops, which the compiler may vectorise for its target.
template <std::size_t W>
struct PruhPrenosny {
    static constexpr std::size_t kSirka = W;
    struct Maska {
        std::array<bool, W> m;
    };
    std::array<double, W> v;

    static PruhPrenosny nacti(const double* odkud)
    {
        PruhPrenosny p;
        for (std::size_t i = 0; i < W; ++i) {
            p.v[i] = odkud[i];
        }
        return p;
    }
    static PruhPrenosny vsude(double hodnota)
    {
        PruhPrenosny p;
        p.v.fill(hodnota);
        return p;
    }
    void uloz(double* kam) const
    {
        for (std::size_t i = 0; i < W; ++i) {
            kam[i] = v[i];
        }
    }
    friend PruhPrenosny operator+(const PruhPrenosny& a, const PruhPrenosny& b)
    {
        PruhPrenosny p;
        for (std::size_t i = 0; i < W; ++i) {
            p.v[i] = a.v[i] + b.v[i];
        }
        return p;
    }
    friend PruhPrenosny operator*(const PruhPrenosny& a, const PruhPrenosny& b)
    {
        PruhPrenosny p;
        for (std::size_t i = 0; i < W; ++i) {
            p.v[i] = a.v[i] * b.v[i];
        }
        return p;
    }
    // Strictly greater: equal values give false, so a blend by this mask keeps its second operand
    // on a tie.
    static Maska vetsi(const PruhPrenosny& a, const PruhPrenosny& b)
    {
        Maska m;
        for (std::size_t i = 0; i < W; ++i) {
            m.m[i] = a.v[i] > b.v[i];
        }
        return m;
    }
    static PruhPrenosny nejvyssi(const PruhPrenosny& a, const PruhPrenosny& b)
    {
        PruhPrenosny p;
        for (std::size_t i = 0; i < W; ++i) {
            p.v[i] = a.v[i] > b.v[i] ? a.v[i] : b.v[i];
        }
        return p;
    }
    // Takes `a` where the mask is set and `b` elsewhere. A mask made from one field can thus carry
    // the same decision over to other fields.
    static PruhPrenosny vyber(const Maska& m, const PruhPrenosny& a, const PruhPrenosny& b)
    {
        PruhPrenosny p;
        for (std::size_t i = 0; i < W; ++i) {
            p.v[i] = m.m[i] ? a.v[i] : b.v[i];
        }
        return p;
    }
};

// The solve's portable lanes: four sums of their own keep the adders busy, in vector registers
// where the compiler finds them or not.
constexpr std::size_t kPruhuPrenosne = 4;

// The first piece of each sum, the sums from the highest down, and where a pair lies in them:
// the pieces of a sum take its pairs from the lowest total on, the last piece what is left.
struct sKusy {
    std::vector<sKus> kusy;
    std::vector<std::size_t> prvni;

    // The lowest a that keeps b = soucet - a below `kroku`: for sum 250 in a race of 200 steps it
    // is 51, with b = 199.
    std::size_t vratOd(std::size_t soucet, std::size_t kroku) const
    {
        return soucet >= kroku ? soucet - kroku + 1 : 0;
    }
    std::size_t vratPo(std::size_t soucet, const sPruchod& pruchod) const
    {
        return pruchod.obeStrany ? soucet / 2 : std::min(soucet, pruchod.kroku - 1);
    }
    std::size_t vratIndex(std::size_t a, std::size_t soucet, const sPruchod& pruchod) const
    {
        // Holds only for an a within the range of its sum. With pairs from 51 on and 4 to a piece,
        // a = 58 gives 7 / 4 = 1, the second piece of that sum.
        return prvni[soucet] + (a - vratOd(soucet, pruchod.kroku)) / pruchod.sirka;
    }
};

// Totals run from 0 to kroku - 1, so there are 2 * kroku - 1 sums. Both `kroku` and `sirka` must
// be at least 1, or the count wraps or the inner loop does not advance.
sKusy rozdelNaKusy(const sPruchod& pruchod)
{
    sKusy kusy;
    const std::size_t souctu = 2 * pruchod.kroku - 1;
    kusy.prvni.assign(souctu, 0);
    for (std::size_t soucet = souctu; soucet-- > 0;) {
        // Because higher sums come first, this index is also the number of pieces of all sums
        // above. sestavPoradi relies on that.
        kusy.prvni[soucet] = kusy.kusy.size();
        const std::size_t od = kusy.vratOd(soucet, pruchod.kroku);
        const std::size_t po = kusy.vratPo(soucet, pruchod);
        for (std::size_t a = od; a <= po; a += pruchod.sirka) {
            kusy.kusy.push_back({soucet, a, std::min(po, a + pruchod.sirka - 1)});
        }
    }
    return kusy;
}

// The pieces that a piece waits for: every one of the sums `nezavislych` above it, and those
// holding what its pairs read nearer.
sPoradiUloh sestavPoradi(const sPruchod& pruchod, const sKusy& kusy)
{
    sPoradiUloh poradi;
    std::vector<Bod> body;
    std::vector<std::size_t> zavislosti;
    for (const sKus& kus : kusy.kusy) {
        // The highest sum whose pieces are waited for one by one. With `nezavislych` 7 and sum 100
        // it is 106: everything from 107 up is awaited as a block, while a read at 103 names its
        // own piece.
        const std::size_t hranice = kus.soucet + pruchod.nezavislych - 1;
        body.clear();
        for (std::size_t a = kus.od; pruchod.cteni && a <= kus.po; ++a) {
            pruchod.cteni(a, kus.soucet - a, body);
        }
        zavislosti.clear();
        for (Bod bod : body) {
            // Where a piece solves both sides only pairs with a <= b exist, so a read of (b, a) is
            // mapped to the piece holding its mirror.
            if (pruchod.obeStrany && bod[0] > bod[1]) {
                std::swap(bod[0], bod[1]);
            }
            const std::size_t soucet = bod[0] + bod[1];
            // Such a piece would stand beside or after this one in the order, so the wait could
            // not be met; the order is refused before any work starts.
            if (soucet <= kus.soucet) {
                throw std::logic_error("a pair reads a pair of its own sum or below");
            }
            if (soucet < hranice + 1) {
                zavislosti.push_back(kusy.vratIndex(bod[0], soucet, pruchod));
            }
        }
        std::sort(zavislosti.begin(), zavislosti.end());
        zavislosti.erase(std::unique(zavislosti.begin(), zavislosti.end()), zavislosti.end());
        // The first argument counts the leading pieces that must all be done. It is 0 when the
        // limit lies beyond the highest sum, so the top pieces can start at once.
        poradi.pridej(hranice < kusy.prvni.size() ? kusy.prvni[hranice] : 0, zavislosti);
    }
    return poradi;
}

// The rows of the turns solved for the pairs of a piece.
std::uint64_t vratPraci(const sKus& kus, const sPruchod& pruchod)
{
    std::uint64_t prace = 0;
    for (std::size_t a = kus.od; a <= kus.po; ++a) {
        const std::size_t b = kus.soucet - a;
        prace += vratHorniRadek(a, b, pruchod.kroku, *pruchod.pravidla);
        // The mirrored pair is a turn of its own with another top row; on the diagonal both are
        // the same turn and count once.
        if (pruchod.obeStrany && a != b) {
            prace += vratHorniRadek(b, a, pruchod.kroku, *pruchod.pravidla);
        }
    }
    return prace;
}

} // namespace

const sCesta& vratCestuPrenosnou()
{
    static const sCesta cesta{SadaInstrukci::prenosna, kPruhuPrenosne,
                              &spocitejTahyPruhu<PruhPrenosny<kPruhuPrenosne>, kPoliReseni>, 1,
                              &spocitejTahyProtiPoJednom};
    return cesta;
}

// A named set that is not available falls back to the portable way, not to the next best set:
// asking for AVX2 without it does not give SSE2.
const sCesta& vratCestu(SadaInstrukci sada)
{
    const sCesta* avx2 = vratCestuAvx2();
    const sCesta* sse2 = vratCestuSse2();
    switch (sada) {
    case SadaInstrukci::automaticka:
        return avx2 != nullptr ? *avx2 : sse2 != nullptr ? *sse2 : vratCestuPrenosnou();
    case SadaInstrukci::avx2:
        return avx2 != nullptr ? *avx2 : vratCestuPrenosnou();
    case SadaInstrukci::sse2:
        return sse2 != nullptr ? *sse2 : vratCestuPrenosnou();
    case SadaInstrukci::prenosna:
        break;
    }
    return vratCestuPrenosnou();
}

// The lane count and field count are fixed in the template, so `tahy` must have been prepared with
// `sirka` 1 and `kPoliReseni` fields.
void spocitejTah(const sTabulkaHodu& tabulka, sTahy& tahy)
{
    spocitejTahyPruhu<PruhPrenosny<1>, kPoliReseni>(tabulka, tahy);
}

void spocitejTahyProtiPoJednom(const sTabulkaHodu& tabulka, sTahy& tahy)
{
    spocitejTahyPruhu<PruhPrenosny<1>, kPoliProti>(tabulka, tahy);
}

void projdiDvojice(const sPruchod& pruchod, SkupinaVlaken& skupina,
                   const std::function<void(const sKus&, unsigned)>& vyres,
                   const std::function<void(double)>& prubeh)
{
    const sKusy kusy = rozdelNaKusy(pruchod);
    const sPoradiUloh poradi = sestavPoradi(pruchod, kusy);
    std::vector<std::uint64_t> prace;
    std::uint64_t celkem = 0;
    for (const sKus& kus : kusy.kusy) {
        prace.push_back(vratPraci(kus, pruchod));
        celkem += prace.back();
    }
    // Atomic because the worker threads add to it while `nahlas` reads it. `nahlaseno` is a plain
    // number, as it is touched only on the calling thread.
    std::atomic<std::uint64_t> hotovo{0};
    std::uint64_t nahlaseno = 0;
    const auto nahlas = [&]() {
        const std::uint64_t ted = hotovo;
        // Integers keep the one percent step exact: with 5000 rows in all, the next report comes
        // after at least 50 more.
        if (prubeh && ted > nahlaseno && (ted - nahlaseno) * 100 >= celkem) {
            prubeh(static_cast<double>(ted) / static_cast<double>(celkem));
            nahlaseno = ted;
        }
    };
    skupina.spust(
        poradi,
        [&](std::size_t index, unsigned vlakno) {
            vyres(kusy.kusy[index], vlakno);
            // Added only after `vyres` returns, so the reported share covers finished pieces
            // alone.
            hotovo += prace[index];
        },
        nahlas);
    // Sends the closing 1.0 unless the last report already covered all the work, so the end is not
    // heard twice.
    if (prubeh && nahlaseno < celkem) {
        prubeh(1.0);
    }
}

} // namespace jadro

bool jeSadaDostupna(SadaInstrukci sada)
{
    switch (sada) {
    case SadaInstrukci::sse2:
        return jadro::vratCestuSse2() != nullptr;
    case SadaInstrukci::avx2:
        return jadro::vratCestuAvx2() != nullptr;
    // These two need no special instructions, because vratCestu can always fall back to the
    // portable way.
    case SadaInstrukci::automaticka:
    case SadaInstrukci::prenosna:
        break;
    }
    return true;
}

const char* vratNazevSady(SadaInstrukci sada)
{
    switch (sada) {
    case SadaInstrukci::prenosna:
        return "prenosna";
    case SadaInstrukci::sse2:
        return "sse2";
    case SadaInstrukci::avx2:
        return "avx2";
    case SadaInstrukci::automaticka:
        // Leaves the switch for the shared return below, which also answers for a value outside
        // the enumeration. All names are string literals, so the caller does not free them.
        break;
    }
    return "automaticka";
}
