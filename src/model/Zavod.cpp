#include "model/Zavod.h"

#include <algorithm>
#include <array>

namespace {

// The states of one row solved side by side: their sums run in parallel.
constexpr std::size_t kPruhu = 8;

double sance(const sRozdeleniTahu& rozdeleni, std::size_t k)
{
    return k < rozdeleni.pravdepodobnosti.size() ? rozdeleni.pravdepodobnosti[k] : 0.0;
}

// konec[k]: the chance to bank at least k steps of 50, for k from 1 to `kroku`.
std::vector<double> chvosty(const sRozdeleniTahu& rozdeleni, std::size_t kroku)
{
    std::vector<double> konec(kroku + 1, 0.0);
    double soucet = 0.0;
    for (std::size_t k = rozdeleni.pravdepodobnosti.size(); k-- > kroku;) {
        soucet += rozdeleni.pravdepodobnosti[k];
    }
    for (std::size_t k = kroku; k >= 1; --k) {
        if (k < kroku) {
            soucet += sance(rozdeleni, k);
        }
        konec[k] = soucet;
    }
    return konec;
}

// The states (x, y) for y from `od` below `po` of the race in `hrajePrvni` and `hrajeDruhy`
// (row by the first mover's total), the first mover's sums `r1` given; `radek` holds row x of
// the first mover on move, zeros past the end score.
void vyresStavy(std::size_t kroku, std::size_t x, std::size_t od, std::size_t po,
                const std::vector<double>& r1, const std::vector<sBankTahu>& banky, double nicPrvni,
                double nicDruhy, std::vector<double>& radek, double* hrajePrvni, double* hrajeDruhy)
{
    std::array<double, kPruhu> r2{};
    // The state of the lowest total has the most terms; the others read zeros past the end score.
    const double* dal = radek.data() + od;
    for (const sBankTahu& bank : banky) {
        if (od + bank.kroku >= kroku) {
            break;
        }
        for (std::size_t l = 0; l < kPruhu; ++l) {
            r2[l] += bank.sance * dal[l + bank.kroku];
        }
    }
    const double jmenovatel = 1.0 - nicPrvni * nicDruhy;
    for (std::size_t y = po; y-- > od;) {
        // Two players that never bank never finish: nobody wins.
        const double p = jmenovatel > 0.0 ? (r1[y] + nicPrvni * r2[y - od]) / jmenovatel : 0.0;
        hrajePrvni[x * kroku + y] = p;
        hrajeDruhy[x * kroku + y] = nicDruhy * p + r2[y - od];
        radek[y] = p;
    }
}

} // namespace

// Higher totals first: a bank raises a total, so every state after a bank is solved. A turn that
// banks nothing passes the move with both totals unchanged: with the first on move
// P = a Q + r1 and with the second Q = c P + r2, solved together. Each sum adds its terms in
// the order of rising banks, skipping the banks of chance 0 (whose terms are 0), so that running
// several states side by side changes no bit.
Zavod::Zavod(const sRozdeleniTahu& prvni, const sRozdeleniTahu& druhy, std::int32_t cil)
    : m_kroku(static_cast<std::size_t>(std::max((cil + kKrokBodu - 1) / kKrokBodu, 1))),
      m_hrajePrvni(m_kroku * m_kroku, 0.0),
      m_hrajeDruhy(m_kroku * m_kroku, 0.0)
{
    const std::vector<double> vyhraPrvniho = chvosty(prvni, m_kroku);
    const std::vector<sBankTahu> bankyPrvniho = vratBanky(prvni, m_kroku);
    const std::vector<sBankTahu> bankyDruheho = vratBanky(druhy, m_kroku);
    // States of one row as far apart as the second's least bank need nothing of each other.
    const std::size_t pruhu = bankyDruheho.empty() ? kPruhu : std::min(kPruhu, bankyDruheho.front().kroku);
    std::vector<double> r1(m_kroku);
    // The first mover's row on move, with zeros beyond the end score.
    std::vector<double> radek(2 * m_kroku + 2 * kPruhu, 0.0);
    for (std::size_t x = m_kroku; x-- > 0;) {
        std::fill(r1.begin(), r1.end(), vyhraPrvniho[m_kroku - x]);
        for (const sBankTahu& bank : bankyPrvniho) {
            if (x + bank.kroku >= m_kroku) {
                break;
            }
            const double* hrajeDruhy = m_hrajeDruhy.data() + index(x + bank.kroku, 0);
            for (std::size_t y = 0; y < m_kroku; ++y) {
                r1[y] += bank.sance * hrajeDruhy[y];
            }
        }
        for (std::size_t konec = m_kroku; konec > 0;) {
            const std::size_t od = konec >= pruhu ? konec - pruhu : 0;
            vyresStavy(m_kroku, x, od, konec, r1, bankyDruheho, prvni.vratNic(), druhy.vratNic(), radek,
                       m_hrajePrvni.data(), m_hrajeDruhy.data());
            konec = od;
        }
    }
}

double Zavod::vratSanciPrvniho() const
{
    return m_hrajePrvni[0];
}

double Zavod::vratSanci(std::int32_t bodyPrvniho, std::int32_t bodyDruheho, bool hrajePrvni) const
{
    const auto x = static_cast<std::size_t>(std::max(bodyPrvniho, 0) / kKrokBodu);
    const auto y = static_cast<std::size_t>(std::max(bodyDruheho, 0) / kKrokBodu);
    if (x >= m_kroku || y >= m_kroku) {
        return x >= m_kroku ? 1.0 : 0.0;
    }
    return hrajePrvni ? m_hrajePrvni[index(x, y)] : m_hrajeDruhy[index(x, y)];
}

std::int32_t Zavod::vratCil() const
{
    return static_cast<std::int32_t>(m_kroku) * kKrokBodu;
}

std::size_t Zavod::index(std::size_t prvni, std::size_t druhy) const
{
    return prvni * m_kroku + druhy;
}

namespace {

// [j]: the chance that a turn of `rozdeleni` banks at least j steps.
std::vector<double> vratChvost(const sRozdeleniTahu& rozdeleni)
{
    std::vector<double> chvost(rozdeleni.pravdepodobnosti.size() + 1, 0.0);
    for (std::size_t k = rozdeleni.pravdepodobnosti.size(); k-- > 1;) {
        chvost[k] = chvost[k + 1] + rozdeleni.pravdepodobnosti[k];
    }
    return chvost;
}

double vratChvost(const std::vector<double>& chvost, std::size_t j)
{
    return j < chvost.size() ? chvost[j] : 0.0;
}

// One side of the race: its banks and tails, on the board and at its entry.
struct sStranaZavodu {
    std::vector<sBankTahu> banky;
    std::vector<sBankTahu> bankyVstupu;
    std::vector<double> chvost;
    std::vector<double> chvostVstupu;
    double nic;
    double nicVstupu;
    const sHracZavodu& m_hrac;

    explicit sStranaZavodu(const sHracZavodu& hrac)
        : banky(::vratBanky(hrac.bezne)),
          bankyVstupu(::vratBanky(hrac.vstup)),
          chvost(vratChvost(hrac.bezne)),
          chvostVstupu(vratChvost(hrac.vstup)),
          nic(hrac.bezne.vratNic()),
          nicVstupu(hrac.vstup.vratNic()),
          m_hrac(hrac)
    {
    }
    const std::vector<sBankTahu>& vratBanky(std::size_t celkem) const
    {
        return celkem == 0 ? bankyVstupu : banky;
    }
    double vratNic(std::size_t celkem) const { return celkem == 0 ? nicVstupu : nic; }
    // The chance that its last turn at `celkem` brings more than `naskok` steps.
    double vratPrekona(std::size_t celkem, std::size_t naskok) const
    {
        if (m_hrac.posledni != nullptr) {
            const std::size_t potreba =
                std::max(naskok + 1, celkem == 0 ? m_hrac.vstupKroku : m_hrac.minimum);
            return vratChvost(*m_hrac.posledni, potreba);
        }
        return vratChvost(celkem == 0 ? chvostVstupu : chvost, naskok + 1);
    }
};

} // namespace

double vratSanciPrvnihoPravidel(const sHracZavodu& prvni, const sHracZavodu& druhy, std::int32_t cil,
                                bool posledniKolo)
{
    const auto kroku = static_cast<std::size_t>(std::max((cil + kKrokBodu - 1) / kKrokBodu, 1));
    const sStranaZavodu a(prvni);
    const sStranaZavodu b(druhy);
    // By (first's total, second's total): the first's chance with the first (p) or second (q) on move.
    std::vector<double> p(kroku * kroku, 0.0);
    std::vector<double> q(kroku * kroku, 0.0);
    double start = 0.0;
    for (std::size_t x = kroku; x-- > 0;) {
        for (std::size_t y = kroku; y-- > 0;) {
            double hodnotaA = 0.0;
            for (const sBankTahu& bank : a.vratBanky(x)) {
                const std::size_t nove = x + bank.kroku;
                const double konec = posledniKolo ? 1.0 - b.vratPrekona(y, nove - y) : 1.0;
                hodnotaA += bank.sance * (nove >= kroku ? konec : q[nove * kroku + y]);
            }
            double hodnotaB = 0.0;
            for (const sBankTahu& bank : b.vratBanky(y)) {
                const std::size_t nove = y + bank.kroku;
                const double konec = posledniKolo ? a.vratPrekona(x, nove - x) : 0.0;
                hodnotaB += bank.sance * (nove >= kroku ? konec : p[x * kroku + nove]);
            }
            // A lost turn passes the move: P = A + a Q and Q = B + b P.
            const double nicA = a.vratNic(x);
            const double nicB = b.vratNic(y);
            const double jmenovatel = 1.0 - nicA * nicB;
            const double naTahu = jmenovatel > 0.0 ? (hodnotaA + nicA * hodnotaB) / jmenovatel : 0.0;
            p[x * kroku + y] = naTahu;
            q[x * kroku + y] = hodnotaB + nicB * naTahu;
            start = naTahu;
        }
    }
    return start;
}
