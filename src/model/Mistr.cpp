#include "model/Mistr.h"

#include "JadroMistra.h"
#include "SkupinaVlaken.h"
#include "VyhodnoceniHodu.h"
#include "model/ProjitiKola.h"

#include <algorithm>
#include <array>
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

double doIntervalu(double sance)
{
    return std::clamp(sance, 0.0, 1.0);
}

// A start for the chance of the mover with `moje` against `souperovo`, from entries of higher
// sums: the parabola through the opponent's next three totals where the table has them, else
// the nearest entry above.
struct sOdhad {
    std::array<jadro::Bod, 3> body;
    std::array<double, 3> vahy;
    std::size_t pocet;
};

sOdhad vratOdhad(std::size_t kroku, std::size_t moje, std::size_t souperovo)
{
    if (souperovo + 3 < kroku) {
        return {{{{moje, souperovo + 1}, {moje, souperovo + 2}, {moje, souperovo + 3}}}, {3.0, -3.0, 1.0}, 3};
    }
    if (souperovo + 1 < kroku) {
        return {{{{moje, souperovo + 1}}}, {1.0}, 1};
    }
    if (moje + 1 < kroku) {
        return {{{{moje + 1, souperovo}}}, {1.0}, 1};
    }
    return {{}, {}, 0};
}

double odhadni(const std::vector<double>& tabulka, std::size_t kroku, std::size_t moje, std::size_t souperovo)
{
    const sOdhad odhad = vratOdhad(kroku, moje, souperovo);
    if (odhad.pocet == 0) {
        return 0.5;
    }
    double sance = 0.0;
    for (std::size_t i = 0; i < odhad.pocet; ++i) {
        sance += odhad.vahy[i] * tabulka[odhad.body[i][0] * kroku + odhad.body[i][1]];
    }
    return doIntervalu(sance);
}

// The turns of both sides of the pairs of a piece, a pair a lane, kept by each thread.
struct sStrany {
    jadro::sTahy mojeTahy;
    jadro::sTahy souperovy;
};

// One step for a pair's two values, x the mover's and y the other's. They depend on each other
// only through a lost turn, which is worth one minus the other's value: each side's value is
// convex and piecewise linear in it. Newton's step takes each side's tangent and solves the two
// lines together; once the policy of both turns no longer changes, the step lands on the exact
// fixed point. True when the pair is solved.
bool udelejKrok(int krok, bool zrcadlo, const sStrany& strany, std::size_t pruh, double& x, double& y)
{
    const double prohraA = 1.0 - y;
    const double prohraB = 1.0 - x;
    const double hodnotaA = strany.mojeTahy.vratStart(0, pruh);
    const double sklonA = strany.mojeTahy.vratStart(1, pruh);
    const double hodnotaB = strany.souperovy.vratStart(0, pruh);
    const double sklonB = strany.souperovy.vratStart(1, pruh);
    double novaX = hodnotaA;
    double novaY = hodnotaB;
    const double jmenovatel = 1.0 - sklonA * sklonB;
    if (krok < kKrokuNewtona && jmenovatel > 1e-9) {
        const double ca = hodnotaA - sklonA * prohraA;
        const double cb = hodnotaB - sklonB * prohraB;
        novaX = (ca + sklonA * (1.0 - cb - sklonB)) / jmenovatel;
        novaY = cb + sklonB * (1.0 - novaX);
    }
    if (zrcadlo) {
        novaY = novaX;
    }
    const double zmena = std::max(std::abs(novaX - x), std::abs(novaY - y));
    x = doIntervalu(novaX);
    y = doIntervalu(novaY);
    return zmena < kPresnost;
}

// A lost turn is worth one minus the opponent's value, and its slope by that value is 1.
void nastavProhry(jadro::sTahy& tahy, const std::array<double, jadro::kNejvicePruhu>& souperovy)
{
    for (std::size_t l = 0; l < tahy.sirka; ++l) {
        tahy.prohry[l] = 1.0 - souperovy[l];
        tahy.prohry[tahy.sirka + l] = 1.0;
    }
}

// The pairs (a, b) and (b, a) of a piece, each pair in a lane of its own and stepped until it
// is solved, as if alone; a lane past the piece's last pair repeats that pair and is not kept.
void vyresKus(std::vector<double>& tabulka, std::size_t kroku, const jadro::sKus& kus,
              const jadro::sCesta& cesta, const jadro::sTabulkaHodu& hody, sStrany& strany)
{
    std::array<std::size_t, jadro::kNejvicePruhu> a{};
    std::array<std::size_t, jadro::kNejvicePruhu> b{};
    std::array<double, jadro::kNejvicePruhu> x{};
    std::array<double, jadro::kNejvicePruhu> y{};
    std::array<bool, jadro::kNejvicePruhu> hotovo{};
    for (std::size_t l = 0; l < cesta.sirka; ++l) {
        a[l] = std::min(kus.od + l, kus.po);
        b[l] = kus.soucet - a[l];
        x[l] = odhadni(tabulka, kroku, a[l], b[l]);
        y[l] = odhadni(tabulka, kroku, b[l], a[l]);
        hotovo[l] = kus.od + l > kus.po;
    }
    jadro::nastavTahy(tabulka, kroku, a.data(), b.data(), strany.mojeTahy);
    jadro::nastavTahy(tabulka, kroku, b.data(), a.data(), strany.souperovy);
    for (int i = 0; i < kNejviceKroku; ++i) {
        nastavProhry(strany.mojeTahy, y);
        nastavProhry(strany.souperovy, x);
        cesta.spocitejTahy(hody, strany.mojeTahy);
        cesta.spocitejTahy(hody, strany.souperovy);
        bool vsechny = true;
        for (std::size_t l = 0; l < cesta.sirka; ++l) {
            hotovo[l] = hotovo[l] || udelejKrok(i, a[l] == b[l], strany, l, x[l], y[l]);
            vsechny = vsechny && hotovo[l];
        }
        if (vsechny) {
            break;
        }
    }
    for (std::size_t l = 0; l < cesta.sirka && kus.od + l <= kus.po; ++l) {
        tabulka[a[l] * kroku + b[l]] = x[l];
        tabulka[b[l] * kroku + a[l]] = y[l];
    }
}

} // namespace

Mistr Mistr::vyres(std::int32_t cil, unsigned vlaken, const std::function<void(double)>& prubeh,
                   SadaInstrukci sada)
{
    PravidlaHry pravidla;
    pravidla.cil = cil;
    return vyres(pravidla, vlaken, prubeh, sada);
}

Mistr Mistr::vyres(const PravidlaHry& pravidla, unsigned vlaken, const std::function<void(double)>& prubeh,
                   SadaInstrukci sada)
{
    const std::int32_t cil = pravidla.cil;
    if (!jePlatnyCil(cil)) {
        throw std::invalid_argument("end score out of range");
    }
    const std::size_t kroku = krok(cil);
    std::vector<double> tabulka(kroku * kroku, 0.0);
    const jadro::sCesta& cesta = jadro::vratCestu(sada);
    // The grouped outcomes and the last turn's chances are built before the threads start.
    const jadro::sTabulkaHodu& hody = jadro::sTabulkaHodu::vratSdilenou(pravidla);
    const jadro::sPravidlaJadra pravidlaJadra = jadro::vratPravidlaJadra(pravidla);
    SkupinaVlaken skupina(vlaken);
    std::vector<sStrany> strany(skupina.vratPocet());
    for (sStrany& s : strany) {
        s.mojeTahy.pravidla = &pravidlaJadra;
        s.souperovy.pravidla = &pravidlaJadra;
        s.mojeTahy.priprav(kroku, cesta.sirka, jadro::kPoliReseni);
        s.souperovy.priprav(kroku, cesta.sirka, jadro::kPoliReseni);
    }
    // (a, b) and (b, a) are one pair of equations, solved together. A bank needs the minimum, so
    // a pair needs the pairs of the next few sums only for its start.
    jadro::sPruchod pruchod;
    pruchod.kroku = kroku;
    pruchod.obeStrany = true;
    pruchod.sirka = cesta.sirka;
    pruchod.nezavislych = pravidlaJadra.minimum;
    pruchod.pravidla = &pravidlaJadra;
    pruchod.cteni = [kroku](std::size_t moje, std::size_t souperovo, std::vector<jadro::Bod>& body) {
        for (const sOdhad& odhad : {vratOdhad(kroku, moje, souperovo), vratOdhad(kroku, souperovo, moje)}) {
            body.insert(body.end(), odhad.body.begin(),
                        odhad.body.begin() + static_cast<std::ptrdiff_t>(odhad.pocet));
        }
    };
    jadro::projdiDvojice(
        pruchod, skupina,
        [&](const jadro::sKus& kus, unsigned vlakno) {
            vyresKus(tabulka, kroku, kus, cesta, hody, strany[vlakno]);
        },
        prubeh);
    return Mistr(pravidla, std::move(tabulka));
}

Mistr::Mistr(std::int32_t cil, std::vector<double> tabulka)
    : Mistr(PravidlaHry::sCilem(cil), std::move(tabulka))
{
}

Mistr::Mistr(const PravidlaHry& pravidla, std::vector<double> tabulka)
    : m_cil(pravidla.cil),
      m_kroku(krok(pravidla.cil)),
      m_tabulka(std::move(tabulka)),
      m_pravidla(pravidla)
{
    if (!jePlatnyCil(m_cil) || m_tabulka.size() != m_kroku * m_kroku) {
        throw std::invalid_argument("table does not fit the end score");
    }
    // Who starts is no part of the solution.
    m_pravidla.zacina = Zacina::hrac;
    m_jadro = m_pravidla.maVychoziReseni()
                  ? std::shared_ptr<const jadro::sPravidlaJadra>(
                        std::shared_ptr<const jadro::sPravidlaJadra>(), &jadro::sPravidlaJadra::vratVychozi())
                  : std::make_shared<const jadro::sPravidlaJadra>(jadro::vratPravidlaJadra(m_pravidla));
}

const PravidlaHry& Mistr::vratPravidla() const
{
    return m_pravidla;
}

const jadro::sPravidlaJadra& Mistr::vratPravidlaJadra() const
{
    return *m_jadro;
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
        if (!m_jadro->projiti) {
            return 0.0;
        }
        const std::int32_t potreba = std::max(souperovo - moje + kKrokBodu, m_pravidla.vratMinimum(moje));
        return m_jadro->projiti->vratSanciTahu(potreba / kKrokBodu);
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
    : m_mistr(mistr),
      m_moje(moje),
      m_souperovo(souperovo),
      m_prohra(0.0),
      m_tah(std::make_unique<jadro::sTahy>())
{
    const jadro::sPravidlaJadra& pravidla = mistr.vratPravidlaJadra();
    if (pravidla.projiti && souperovo >= mistr.vratCil() && moje < mistr.vratCil()) {
        // The last turn of a last round: a single turn that has to bring more than the lead.
        m_potreba = std::max(souperovo - moje + kKrokBodu, mistr.vratPravidla().vratMinimum(moje));
        return;
    }
    m_tah->pravidla = &pravidla;
    const std::size_t kroku = mistr.vratKroku();
    const std::size_t a = std::min(krok(moje), kroku - 1);
    const std::size_t b = std::min(krok(souperovo), kroku - 1);
    m_prohra = 1.0 - mistr.vratTabulku()[b * kroku + a];
    m_tah->priprav(kroku, 1, jadro::kPoliReseni);
    jadro::nastavTahy(mistr.vratTabulku(), kroku, &a, &b, *m_tah);
    m_tah->prohry = {m_prohra, 1.0};
    jadro::spocitejTah(jadro::sTabulkaHodu::vratSdilenou(mistr.vratPravidla()), *m_tah);
}

TahMistra::~TahMistra() = default;

double TahMistra::vratHodnotu(std::int32_t skoreKola, std::int32_t volnych) const
{
    if (m_potreba > 0) {
        return m_mistr.vratPravidlaJadra().projiti->vratSanci((m_potreba - skoreKola) / kKrokBodu, volnych);
    }
    const std::size_t radek = std::min(krok(skoreKola), m_tah->horni[0]);
    const auto n = static_cast<std::size_t>(std::clamp(volnych, 0, kPocetKostek));
    return m_tah->vratPole(radek, n, 0, 0);
}

double TahMistra::vratHodnotuZapisu(std::int32_t body) const
{
    if (m_potreba > 0) {
        return body >= m_potreba ? 1.0 : 0.0;
    }
    const std::size_t k = krok(body);
    return k >= m_tah->horni[0] ? 1.0 : m_tah->vratZapis(k, 0, 0);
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
    if (m_potreba > 0) {
        return skoreKola >= m_potreba;
    }
    return krok(skoreKola) >= m_tah->horni[0];
}

bool TahMistra::jsouPlneVolitelne() const
{
    return m_mistr.vratPravidla().plneVolitelne;
}

std::int32_t TahMistra::vratMinimumTahu() const
{
    return m_mistr.vratPravidla().vratMinimum(m_moje);
}

sPravidlaTahu TahMistra::pravidlaTahu() const
{
    sPravidlaTahu pravidla = vratPravidlaTahu(m_mistr.vratPravidla());
    pravidla.minimum = vratMinimumTahu();
    return pravidla;
}

sHodnoceniHodu TahMistra::vyhodnot(std::int32_t skoreKola, std::int32_t volnych,
                                   const sVysledekHodu& vysledek) const
{
    // The choices in the order the solve weighs them, so that play takes the same one of equals.
    std::vector<sVolba> volby = vysledek.volby;
    std::sort(volby.begin(), volby.end(), jadro::predchazi);
    return vyhodnotVysledek(
        vysledek, volby, skoreKola, volnych, pravidlaTahu(), m_prohra,
        [this](std::int32_t skore, std::int32_t kostek) { return TahMistra::vratHodnotu(skore, kostek); },
        [this](std::int32_t body) { return TahMistra::vratHodnotuZapisu(body); });
}
