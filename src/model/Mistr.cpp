#include "model/Mistr.h"

#include "JadroMistra.h"
#include "VyhodnoceniHodu.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace {

// Newton steps on the pair's two values before plain iteration takes over, and the change
// under which the pair counts as solved.
constexpr int kKrokuNewtona = 30;
constexpr int kNejviceKroku = 2000;
constexpr double kPresnost = 1e-12;

std::size_t krok(std::int32_t body)
{
    return static_cast<std::size_t>(std::max(body, 0) / kKrokBodu);
}

// The value of one side's turn at the lost-turn value `prohra`, with its slope.
struct sStranaDvojice {
    double hodnota;
    double sklon;
};

sStranaDvojice spocitejStranu(const std::vector<double>& tabulka, std::size_t kroku, std::size_t moje,
                              std::size_t souperovo, double prohra, jadro::sHodnotyTahu& tah)
{
    jadro::nastavZapisy(tabulka, kroku, moje, souperovo, tah);
    jadro::spocitejTah(jadro::sTabulkaHodu::vratSdilenou(), prohra, tah);
    return {tah.vratStart(), tah.vratSklonStartu()};
}

// A start for the pair (moje, souperovo) from a solved neighbour of the next higher sum.
double odhad(const std::vector<double>& tabulka, std::size_t kroku, std::size_t moje, std::size_t souperovo)
{
    if (souperovo + 1 < kroku) {
        return tabulka[moje * kroku + souperovo + 1];
    }
    if (moje + 1 < kroku) {
        return tabulka[(moje + 1) * kroku + souperovo];
    }
    return 0.5;
}

double doIntervalu(double sance)
{
    return std::clamp(sance, 0.0, 1.0);
}

// The two start-of-turn values of the pair depend on each other only through a lost turn, which
// is worth one minus the other's value: each side's value is convex and piecewise linear in it.
// Newton's step takes each side's tangent and solves the two lines together; once the policy of
// both turns no longer changes, the step lands on the exact fixed point.
void vyresDvojici(std::vector<double>& tabulka, std::size_t kroku, std::size_t a, std::size_t b,
                  jadro::sHodnotyTahu& tah)
{
    double x = odhad(tabulka, kroku, a, b);
    double y = odhad(tabulka, kroku, b, a);
    for (int i = 0; i < kNejviceKroku; ++i) {
        const double prohraA = 1.0 - y;
        const double prohraB = 1.0 - x;
        const sStranaDvojice sa = spocitejStranu(tabulka, kroku, a, b, prohraA, tah);
        const sStranaDvojice sb = a == b ? sa : spocitejStranu(tabulka, kroku, b, a, prohraB, tah);
        double novaX = sa.hodnota;
        double novaY = sb.hodnota;
        const double jmenovatel = 1.0 - sa.sklon * sb.sklon;
        if (i < kKrokuNewtona && jmenovatel > 1e-9) {
            const double ca = sa.hodnota - sa.sklon * prohraA;
            const double cb = sb.hodnota - sb.sklon * prohraB;
            novaX = (ca + sa.sklon * (1.0 - cb - sb.sklon)) / jmenovatel;
            novaY = cb + sb.sklon * (1.0 - novaX);
        }
        if (a == b) {
            novaY = novaX;
        }
        const double zmena = std::max(std::abs(novaX - x), std::abs(novaY - y));
        x = doIntervalu(novaX);
        y = doIntervalu(novaY);
        if (zmena < kPresnost) {
            break;
        }
    }
    tabulka[a * kroku + b] = x;
    tabulka[b * kroku + a] = y;
}

} // namespace

Mistr Mistr::vyres(std::int32_t cil, unsigned vlaken, const std::function<void(double)>& prubeh)
{
    if (!jePlatnyCil(cil)) {
        throw std::invalid_argument("end score out of range");
    }
    const std::size_t kroku = krok(cil);
    std::vector<double> tabulka(kroku * kroku, 0.0);
    // (a, b) and (b, a) are one pair of equations, solved together.
    jadro::vyresDvojice<jadro::sHodnotyTahu>(
        kroku, true, vlaken,
        [&](std::size_t a, std::size_t b, jadro::sHodnotyTahu& tah) {
            vyresDvojici(tabulka, kroku, a, b, tah);
        },
        prubeh);
    return Mistr(cil, std::move(tabulka));
}

Mistr::Mistr(std::int32_t cil, std::vector<double> tabulka)
    : m_cil(cil),
      m_kroku(krok(cil)),
      m_tabulka(std::move(tabulka))
{
    if (!jePlatnyCil(cil) || m_tabulka.size() != m_kroku * m_kroku) {
        throw std::invalid_argument("table does not fit the end score");
    }
}

bool Mistr::jePlatnyCil(std::int32_t cil)
{
    return cil >= kNejmensiCilMistra && cil <= kNejvetsiCilMistra && cil % kKrokBodu == 0;
}

double Mistr::vratSanci(std::int32_t moje, std::int32_t souperovo) const
{
    if (moje >= m_cil) {
        return 1.0;
    }
    if (souperovo >= m_cil) {
        return 0.0;
    }
    return m_tabulka[krok(moje) * m_kroku + krok(souperovo)];
}

std::int32_t Mistr::vratCil() const
{
    return m_cil;
}

std::size_t Mistr::vratKroku() const
{
    return m_kroku;
}

const std::vector<double>& Mistr::vratTabulku() const
{
    return m_tabulka;
}

TahMistra::TahMistra(const Mistr& mistr, std::int32_t moje, std::int32_t souperovo)
    : m_moje(moje),
      m_souperovo(souperovo),
      m_prohra(0.0),
      m_tah(std::make_unique<jadro::sHodnotyTahu>())
{
    const std::size_t kroku = mistr.vratKroku();
    const std::size_t a = std::min(krok(moje), kroku - 1);
    const std::size_t b = std::min(krok(souperovo), kroku - 1);
    m_prohra = 1.0 - mistr.vratTabulku()[b * kroku + a];
    m_tah->priprav(kroku);
    jadro::nastavZapisy(mistr.vratTabulku(), kroku, a, b, *m_tah);
    jadro::spocitejTah(jadro::sTabulkaHodu::vratSdilenou(), m_prohra, *m_tah);
}

TahMistra::~TahMistra() = default;

double TahMistra::vratHodnotu(std::int32_t skoreKola, std::int32_t volnych) const
{
    const std::size_t radek = std::min(krok(skoreKola), m_tah->horni);
    const auto n = static_cast<std::size_t>(std::clamp(volnych, 0, kPocetKostek));
    return m_tah->hodnoty[radek * jadro::kSloupcu + n];
}

double TahMistra::vratHodnotuZapisu(std::int32_t body) const
{
    const std::size_t k = krok(body);
    return k >= m_tah->horni ? 1.0 : m_tah->zapisy[k];
}

double TahMistra::vratHodnotuProhry() const
{
    return m_prohra;
}

std::int32_t TahMistra::vratMoje() const
{
    return m_moje;
}

std::int32_t TahMistra::vratSouperovo() const
{
    return m_souperovo;
}

bool TahMistra::jeZapisJisty(std::int32_t skoreKola) const
{
    return krok(skoreKola) >= m_tah->horni;
}

sHodnoceniHodu TahMistra::vyhodnot(std::int32_t skoreKola, std::int32_t volnych,
                                   const sVysledekHodu& vysledek) const
{
    // The choices in the order the solve weighs them, so that play takes the same one of equals.
    std::vector<sVolba> volby = vysledek.volby;
    std::sort(volby.begin(), volby.end(), jadro::predchazi);
    return vyhodnotVysledek(
        vysledek, volby, skoreKola, volnych, sPravidlaTahu{}, m_prohra,
        [this](std::int32_t skore, std::int32_t kostek) { return TahMistra::vratHodnotu(skore, kostek); },
        [this](std::int32_t body) { return TahMistra::vratHodnotuZapisu(body); });
}
