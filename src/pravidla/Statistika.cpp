#include "pravidla/Statistika.h"

#include "pravidla/TarvinoAnalyzer.h"

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <limits>
#include <tuple>

namespace {

// An enumeration of five dice reaches 29 distinct totals, fewer dice reach fewer; reserving
// room for them keeps the table from growing during an enumeration.
constexpr std::size_t kKapacitaTabulky = 32;
constexpr int kNejvyssiZtrata = 300;
// The triple of twos, never taken while the turn is below the minimum.
constexpr int kBodyTrojiceDvojek = 200;
constexpr int kNejmensiTrojice = 400;
constexpr int kBodyPetky = 50;
constexpr int kBodyJednicky = 100;

// The index of each total in the table is kept beside it, in the slot of the total's steps of
// 50 points, so that recording an outcome needs no search.
constexpr std::uint32_t kKrokBodu = 50;
constexpr std::uint32_t kNejvyssiSoucet = 4000;

// Orders two faces without a branch: whether a pair of the sorting network swaps changes from
// one outcome to the next, so a branch would often be mispredicted.
void seradDve(std::int32_t& a, std::int32_t& b)
{
    const std::int32_t mensi = b < a ? b : a;
    b = b < a ? a : b;
    a = mensi;
}

// Ascending order of the faces of one outcome, by the smallest sorting network for N.
template <std::size_t N>
void seradCifry(std::array<std::int32_t, N>& c);

template <>
void seradCifry<2>(std::array<std::int32_t, 2>& c)
{
    seradDve(c[0], c[1]);
}

template <>
void seradCifry<3>(std::array<std::int32_t, 3>& c)
{
    seradDve(c[1], c[2]);
    seradDve(c[0], c[2]);
    seradDve(c[0], c[1]);
}

template <>
void seradCifry<4>(std::array<std::int32_t, 4>& c)
{
    seradDve(c[0], c[1]);
    seradDve(c[2], c[3]);
    seradDve(c[0], c[2]);
    seradDve(c[1], c[3]);
    seradDve(c[1], c[2]);
}

template <>
void seradCifry<5>(std::array<std::int32_t, 5>& c)
{
    seradDve(c[0], c[1]);
    seradDve(c[3], c[4]);
    seradDve(c[2], c[4]);
    seradDve(c[2], c[3]);
    seradDve(c[0], c[3]);
    seradDve(c[0], c[2]);
    seradDve(c[1], c[4]);
    seradDve(c[1], c[3]);
    seradDve(c[1], c[2]);
}

// Every outcome of N dice (2 to 5), each once, into the last N records of `hod`: the faces are
// the decimal digits of a counter whose digits run from 1 to 6, like an odometer, from 1...1 to
// 6...6 with the first die varying slowest. Each outcome reaches `zpracuj` sorted ascending
// by value, as the bubble sort leaves it; the zeros of the dice not thrown come first. The
// positions of the records carry no meaning here, so each record keeps its index as position
// and only the digits are sorted. Returns the number of outcomes.
template <std::size_t N, typename Zpracuj>
std::int32_t enumeruj(std::array<sKostkaPoradi, kPocetKostek>& hod, const Zpracuj& zpracuj)
{
    constexpr std::size_t prvni = kPocetKostek - N;
    // cifry[0] is the counter's most significant digit, cifry[N - 1] its units.
    std::array<std::int32_t, N> cifry{};
    std::int32_t kombinace = 0;
    std::int32_t konec = 0;
    for (std::size_t k = 0; k < N; ++k) {
        cifry[k] = k + 1 < N ? 1 : 0;
        kombinace = kombinace * 10 + cifry[k];
        konec = konec * 10 + kPocetSten;
    }
    for (std::size_t j = 0; j < hod.size(); ++j) {
        hod[j] = {0, static_cast<std::int32_t>(j)};
    }
    std::int32_t pocet = 0;
    while (kombinace != konec) {
        // The lowest digit that is not 6 goes up by one; each 6 below it wraps to 1, which
        // takes 5 off the counter at that digit's place: 16666 becomes 21111 (adding 4445).
        std::size_t k = N - 1;
        std::int32_t rad = 1;
        while (k > 0 && cifry[k] == kPocetSten) {
            cifry[k] = 1;
            kombinace -= 5 * rad;
            rad *= 10;
            --k;
        }
        ++cifry[k];
        kombinace += rad;
        ++pocet;
        std::array<std::int32_t, N> serazene = cifry;
        seradCifry<N>(serazene);
        for (std::size_t j = 0; j < N; ++j) {
            hod[prvni + j].hodnota = serazene[j];
        }
        zpracuj();
    }
    return pocet;
}

// What a band of the strategy makes of one combination of the throw.
enum class Posudek { vynechat, kandidat, ihned };

// The scan of every band: the combinations in list order; the first that the band takes at once,
// else the candidate of the most points (the first of equal ones), else `bezKandidata`.
template <typename Posud>
coHrat vyberZKandidatu(const std::vector<sKombinace>& kombinace, const Posud& posud, coHrat bezKandidata)
{
    bool nalezen = false;
    std::size_t nejlepsi = 0;
    int nejvyssiBody = 0;
    for (std::size_t i = 0; i < kombinace.size(); ++i) {
        const Posudek posudek = posud(i);
        if (posudek == Posudek::ihned) {
            return {true, static_cast<std::int32_t>(i)};
        }
        if (posudek == Posudek::kandidat && kombinace[i].body > nejvyssiBody) {
            nejvyssiBody = kombinace[i].body;
            nejlepsi = i;
            nalezen = true;
        }
    }
    return nalezen ? coHrat{true, static_cast<std::int32_t>(nejlepsi)} : bezKandidata;
}

// What a fresh enumeration of n dice leaves on an empty table. Outcomes that reach a total
// already in the table add to its entry and new totals are appended in the order they first
// appear, so adding these entries in their order to any table leaves what enumerating would.
struct sZapamatovanyVycet {
    std::vector<bodyCetnost> tabulka;
    std::int32_t pocet;
};

const sZapamatovanyVycet& zapamatovanyVycet(int pocetKostek)
{
    // Enumerated once, by the first caller of any thread, and only read from then on.
    static const std::array<sZapamatovanyVycet, kPocetKostek + 1> vycty = [] {
        std::array<sZapamatovanyVycet, kPocetKostek + 1> vysledek{};
        Statistika statistika;
        for (std::size_t n = 0; n < vysledek.size(); ++n) {
            statistika.vymazBodyCetnost();
            statistika.generujkombinaceZnovu(static_cast<int>(n));
            vysledek[n] = {statistika.vratBodyCetnost(), statistika.vratPocetVsechKombinaci()};
        }
        return vysledek;
    }();
    // Every count outside 0 to 6 enumerates nothing, as 0 does.
    const bool vRozsahu = pocetKostek >= 0 && pocetKostek <= kPocetKostek;
    return vycty[vRozsahu ? static_cast<std::size_t>(pocetKostek) : 0];
}

} // namespace

Statistika::Statistika()
    : m_Analyzer(std::make_unique<TarvinoAnalyzer>()),
      hod{},
      m_indexBodu{},
      m_ptsUspechu(0.0),
      m_pocetVsechKombinaci(0),
      m_vahy{1000, 600, 90.0, 80.0, 70.0}
{
    m_bodyCetnost.reserve(kKapacitaTabulky);
    for (std::size_t i = 0; i < hod.size(); ++i) {
        hod[i] = {0, static_cast<std::int32_t>(i)};
    }
}

Statistika::~Statistika() = default;

void Statistika::analyzujStat(int pocetPouzitychKostek, int pocetOdlozenychKostek, int docasneSkore)
{
    static_cast<void>(docasneSkore);
    vymazBodyCetnost();
    const int pocetVolnychKostek = kPocetKostek - pocetOdlozenychKostek - pocetPouzitychKostek;
    if (pocetVolnychKostek > 0) {
        generujkombinace(pocetVolnychKostek);
    }
}

void Statistika::generujkombinace(int pocetKostek)
{
    const sZapamatovanyVycet& vycet = zapamatovanyVycet(pocetKostek);
    for (const bodyCetnost& zaznam : vycet.tabulka) {
        pripoctiCetnost(zaznam.body, zaznam.cetnost);
    }
    m_pocetVsechKombinaci = vycet.pocet;
    for (std::size_t i = 0; i < hod.size(); ++i) {
        hod[i] = {0, static_cast<std::int32_t>(i)};
    }
}

void Statistika::generujkombinaceZnovu(int pocetKostek)
{
    for (std::size_t i = 0; i < hod.size(); ++i) {
        hod[i] = {0, static_cast<std::int32_t>(i)};
    }
    std::int32_t pocet = 0;

    if (pocetKostek == 1) {
        hod[5].hodnota = 5;
        m_Analyzer->analyzujKombinace(hod.data());
        vlozZaznamDoBodyCetnost();
        hod[5].hodnota = 1;
        m_Analyzer->analyzujKombinace(hod.data());
        vlozZaznamDoBodyCetnost();
        pocet = kPocetSten;
    } else if (pocetKostek >= 2 && pocetKostek <= 5) {
        const auto zpracuj = [this] {
            m_Analyzer->analyzujKombinace(hod.data());
            vlozZaznamDoBodyCetnost();
        };
        switch (pocetKostek) {
        case 2:
            pocet = enumeruj<2>(hod, zpracuj);
            break;
        case 3:
            pocet = enumeruj<3>(hod, zpracuj);
            break;
        case 4:
            pocet = enumeruj<4>(hod, zpracuj);
            break;
        default:
            pocet = enumeruj<5>(hod, zpracuj);
            break;
        }
    }

    m_pocetVsechKombinaci = pocet;
    for (sKostkaPoradi& kostka : hod) {
        kostka.hodnota = 0;
    }
}

void Statistika::vlozZaznamDoBodyCetnost()
{
    // Every combination counts toward the total, five fives (1500) as much as any other; an
    // outcome without a combination has the total 0 and is not recorded.
    const auto soucetBodu = static_cast<std::uint32_t>(m_Analyzer->vratSoucetBodu());
    if (soucetBodu != 0) {
        pripoctiCetnost(soucetBodu, 1);
    }
}

void Statistika::pripoctiCetnost(std::uint32_t body, std::uint32_t cetnost)
{
    // Every total is a multiple of 50, as the points of every combination are, and at most 4000
    // (six ones, the most that any throw scores), so every total has its slot beside the table.
    static_assert(kNejvyssiSoucet / kKrokBodu < std::tuple_size<decltype(m_indexBodu)>::value,
                  "every total needs its slot");
    std::uint32_t& index = m_indexBodu[body / kKrokBodu];
    if (index != 0) {
        m_bodyCetnost[index - 1u].cetnost += cetnost;
    } else {
        m_bodyCetnost.push_back({body, cetnost});
        index = static_cast<std::uint32_t>(m_bodyCetnost.size());
    }
}

void Statistika::vymazBodyCetnost()
{
    m_bodyCetnost.clear();
    m_indexBodu.fill(0);
}

void Statistika::bubleSort()
{
    for (int pruchod = 0; pruchod < kPocetKostek; ++pruchod) {
        for (std::size_t j = 0; j + 1 < hod.size(); ++j) {
            if (hod[j].hodnota > hod[j + 1].hodnota) {
                std::swap(hod[j], hod[j + 1]);
            }
        }
    }
}

double Statistika::zpoctiPtsUspechu()
{
    m_ptsUspechu = 0.0;
    std::int32_t uspechy = 0;
    for (const bodyCetnost& zaznam : m_bodyCetnost) {
        uspechy += static_cast<std::int32_t>(zaznam.cetnost);
    }
    m_ptsUspechu = static_cast<double>(uspechy) / static_cast<double>(m_pocetVsechKombinaci);
    return m_ptsUspechu;
}

double Statistika::zpoctiPrumerBodu()
{
    std::int32_t soucet = 0;
    std::int32_t pocet = 0;
    for (const bodyCetnost& zaznam : m_bodyCetnost) {
        soucet += static_cast<std::int32_t>(zaznam.body * zaznam.cetnost);
        pocet += static_cast<std::int32_t>(zaznam.cetnost);
    }
    return static_cast<double>(soucet) / static_cast<double>(pocet);
}

double Statistika::zpoctiPtsXtice()
{
    return std::numeric_limits<double>::quiet_NaN();
}

double Statistika::zpoctiKombCislo(int n, int k)
{
    if (n < 0 || k > n) {
        return 0.0;
    }
    std::int32_t komb = 1;
    for (int i = 1; i <= k; ++i) {
        komb = static_cast<std::int32_t>(static_cast<double>(komb * (n - i + 1)) / i);
    }
    return komb;
}

double Statistika::mocnina(double zaklad, int exponent)
{
    if (exponent == 0) {
        return 1.0;
    }
    double vysledek = zaklad;
    for (int i = 1; i < exponent; ++i) {
        vysledek *= zaklad;
    }
    return vysledek;
}

double Statistika::calculateBinom(int n, int k, double p)
{
    return zpoctiKombCislo(n, k) * mocnina(p, k) * mocnina(1.0 - p, n - k);
}

void Statistika::vypisBodyCetnos()
{
    for (const bodyCetnost& zaznam : m_bodyCetnost) {
        std::cout << std::endl;
        std::cout << "Body: " << zaznam.body << std::endl;
        std::cout << "Cetnost: " << zaznam.cetnost << std::endl;
    }
    std::cout << std::endl;
}

coHrat Statistika::vyberPostup(std::vector<sKombinace> m_nalezeneKombinace, int pocetOdlozenych,
                               int skoreKolo)
{
    const std::vector<sKombinace>& kombinace = m_nalezeneKombinace;
    if (kombinace.empty()) {
        return {false, kZadnaKombinace};
    }
    if (pocetOdlozenych + pocetKostekVsech(kombinace) == kPocetKostek) {
        return {true, kVsechnyKombinace};
    }
    const int skoreCelkem = skoreKolo + soucetBoduVsech(kombinace);
    const auto procentoUspechu = [&](std::size_t i) {
        analyzujStat(static_cast<int>(kombinace[i].kostkyKombinace.size()), pocetOdlozenych, skoreKolo);
        return zpoctiPtsUspechu() * 100.0;
    };

    if (m_posledniKolo && skoreCelkem >= m_minimumKola) {
        // The last turn of the game has what it needs: any more is worth nothing.
        return {false, kombinace.size() == 1 ? 0 : kVsechnyKombinace};
    }
    if (skoreCelkem < m_minimumKola) {
        // The turn cannot be banked yet: the most points, never the triple of twos.
        const auto posud = [&](std::size_t i) {
            return kombinace[i].body != kBodyTrojiceDvojek ? Posudek::kandidat : Posudek::vynechat;
        };
        return vyberZKandidatu(kombinace, posud, coHrat{true, 0});
    }

    // The bands stand as far above the minimum in force as the game's own stand above 350.
    const int horni = m_vahy.horni - kMinimumKola + m_minimumKola;
    const int stredni = m_vahy.stredni - kMinimumKola + m_minimumKola;
    if (skoreCelkem < horni && kombinace.size() == 1) {
        const double prah = skoreCelkem >= stredni ? m_vahy.ptsStredni : m_vahy.ptsDolni;
        return {procentoUspechu(0) > prah, 0};
    }

    if (skoreCelkem >= stredni) {
        const double prah = skoreCelkem >= horni ? m_vahy.ptsHorni : m_vahy.ptsStredni;
        const auto posud = [&](std::size_t i) {
            const double procento = procentoUspechu(i);
            const int ztrata = skoreCelkem - (skoreKolo + kombinace[i].body);
            return procento > prah && ztrata <= kNejvyssiZtrata ? Posudek::kandidat : Posudek::vynechat;
        };
        return vyberZKandidatu(kombinace, posud, coHrat{false, kVsechnyKombinace});
    }

    // The lower band measures the limit against the whole turn, earlier points included.
    const auto posud = [&](std::size_t i) {
        if (procentoUspechu(i) <= m_vahy.ptsDolni) {
            return Posudek::vynechat;
        }
        const int body = kombinace[i].body;
        if (kombinace[i].kostkyKombinace.size() == 3 && body >= kNejmensiTrojice) {
            return Posudek::ihned;
        }
        return skoreCelkem - body <= kNejvyssiZtrata - kMinimumKola + m_minimumKola && body >= kBodyPetky &&
                       body <= kBodyJednicky
                   ? Posudek::kandidat
                   : Posudek::vynechat;
    };
    return vyberZKandidatu(kombinace, posud, coHrat{false, kVsechnyKombinace});
}

void Statistika::nastavMinimumKola(int minimum, bool posledni)
{
    m_minimumKola = minimum;
    m_posledniKolo = posledni;
}

const std::vector<bodyCetnost>& Statistika::vratBodyCetnost() const
{
    return m_bodyCetnost;
}

int Statistika::vratPocetVsechKombinaci() const
{
    return m_pocetVsechKombinaci;
}
