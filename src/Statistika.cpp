#include "Statistika.h"

#include "TarvinoAnalyzer.h"

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <limits>

namespace {

constexpr int kPocetKostek = 6;
// An enumeration of five dice reaches 29 distinct totals, fewer dice reach fewer; reserving
// room for them keeps the table from growing during an enumeration.
constexpr std::size_t kKapacitaTabulky = 32;
// The game's minimum for banking a turn; the strategy keeps its own copy.
constexpr int kMinimumKola = 350;
constexpr int kNejvyssiZtrata = 300;
// The triple of twos, never taken while the turn is below the minimum.
constexpr int kBodyTrojiceDvojek = 200;
constexpr int kNejmensiTrojice = 400;
constexpr int kBodyPetky = 50;
constexpr int kBodyJednicky = 100;
constexpr std::int32_t kVse = 1000;
constexpr std::int32_t kZadna = -1;

// A sort key: the value, biased so that its signed order becomes the unsigned order of the
// upper half, and the record's index before the sort in the lower half. The bubble sort never
// swaps equal values, so ordering them by that index changes none of its swaps, and every key
// is distinct, so each swap can compare whole keys.
std::uint64_t klic(std::int32_t hodnota, std::uint32_t index)
{
    const std::uint32_t posunuta = static_cast<std::uint32_t>(hodnota) ^ 0x80000000u;
    return (static_cast<std::uint64_t>(posunuta) << 32) | index;
}

std::int32_t hodnotaKlice(std::uint64_t klic)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(klic >> 32) ^ 0x80000000u);
}

// Swaps the two keys when the first is greater; the swap is a mask rather than a branch, since
// the outcomes come in no order a predictor could learn.
void prohodVetsi(std::uint64_t& a, std::uint64_t& b)
{
    const std::uint64_t rozdil = (a ^ b) & (0 - static_cast<std::uint64_t>(a > b));
    a ^= rozdil;
    b ^= rozdil;
}

} // namespace

Statistika::Statistika()
    : m_Analyzer(std::make_unique<TarvinoAnalyzer>()),
      hod{},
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
        pocet = 6;
    } else if (pocetKostek >= 2 && pocetKostek <= 5) {
        const std::size_t n = static_cast<std::size_t>(pocetKostek);
        // The outcome is a decimal counter whose digits run from 1 to 6, like an odometer:
        // cifry[0] is its most significant digit, cifry[n - 1] its units.
        std::array<std::int32_t, 5> cifry{};
        std::int32_t kombinace = 0;
        std::int32_t konec = 0;
        for (std::size_t k = 0; k < n; ++k) {
            cifry[k] = k + 1 < n ? 1 : 0;
            kombinace = kombinace * 10 + cifry[k];
            konec = konec * 10 + 6;
        }
        const std::size_t prvni = hod.size() - n;
        while (kombinace != konec) {
            // The lowest digit that is not 6 goes up by one; each 6 below it wraps to 1, which
            // takes 5 off the counter at that digit's place: 16666 becomes 21111 (adding 4445).
            std::size_t k = n - 1;
            std::int32_t rad = 1;
            while (k > 0 && cifry[k] == 6) {
                cifry[k] = 1;
                kombinace -= 5 * rad;
                rad *= 10;
                --k;
            }
            ++cifry[k];
            kombinace += rad;
            ++pocet;
            for (std::size_t j = 0; j < n; ++j) {
                hod[prvni + j].hodnota = cifry[j];
            }
            bubleSort();
            m_Analyzer->analyzujKombinace(hod.data());
            vlozZaznamDoBodyCetnost();
        }
    }

    m_pocetVsechKombinaci = pocet;
    for (sKostkaPoradi& kostka : hod) {
        kostka.hodnota = 0;
    }
}

void Statistika::vlozZaznamDoBodyCetnost()
{
    const std::vector<sKombinace>& kombinace = m_Analyzer->nalezeneKombinace();
    if (kombinace.empty()) {
        return;
    }
    // Every combination counts toward the total, five fives (1500) as much as any other.
    std::uint32_t soucetBodu = 0;
    for (const sKombinace& k : kombinace) {
        soucetBodu += static_cast<std::uint32_t>(k.body);
    }
    for (bodyCetnost& zaznam : m_bodyCetnost) {
        if (zaznam.body == soucetBodu) {
            ++zaznam.cetnost;
            return;
        }
    }
    if (soucetBodu != 0) {
        m_bodyCetnost.push_back({soucetBodu, 1});
    }
}

void Statistika::vymazBodyCetnost()
{
    m_bodyCetnost.clear();
}

void Statistika::bubleSort()
{
    std::array<std::int32_t, 6> poradi{};
    for (std::size_t i = 0; i < hod.size(); ++i) {
        poradi[i] = hod[i].poradi;
    }
    std::uint64_t k0 = klic(hod[0].hodnota, 0);
    std::uint64_t k1 = klic(hod[1].hodnota, 1);
    std::uint64_t k2 = klic(hod[2].hodnota, 2);
    std::uint64_t k3 = klic(hod[3].hodnota, 3);
    std::uint64_t k4 = klic(hod[4].hodnota, 4);
    std::uint64_t k5 = klic(hod[5].hodnota, 5);
    // Pass p leaves the p + 1 largest values in place, so the comparisons past them and the
    // sixth pass never swap and are left out.
    prohodVetsi(k0, k1);
    prohodVetsi(k1, k2);
    prohodVetsi(k2, k3);
    prohodVetsi(k3, k4);
    prohodVetsi(k4, k5);
    prohodVetsi(k0, k1);
    prohodVetsi(k1, k2);
    prohodVetsi(k2, k3);
    prohodVetsi(k3, k4);
    prohodVetsi(k0, k1);
    prohodVetsi(k1, k2);
    prohodVetsi(k2, k3);
    prohodVetsi(k0, k1);
    prohodVetsi(k1, k2);
    prohodVetsi(k0, k1);
    const std::array<std::uint64_t, 6> klice{k0, k1, k2, k3, k4, k5};
    for (std::size_t i = 0; i < hod.size(); ++i) {
        hod[i] = sKostkaPoradi{hodnotaKlice(klice[i]), poradi[klice[i] & 7u]};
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
    const std::size_t pocetKomb = kombinace.size();
    if (pocetKomb == 0) {
        return {false, kZadna};
    }

    int pocetKostekKomb = 0;
    int skoreCelkem = skoreKolo;
    for (const sKombinace& k : kombinace) {
        pocetKostekKomb += static_cast<int>(k.kostkyKombinace.size());
        skoreCelkem += k.body;
    }
    if (pocetOdlozenych + pocetKostekKomb == kPocetKostek) {
        return {true, kVse};
    }

    const auto procentoUspechu = [&](std::size_t i) {
        analyzujStat(static_cast<int>(kombinace[i].kostkyKombinace.size()), pocetOdlozenych,
                     skoreKolo);
        return zpoctiPtsUspechu() * 100.0;
    };
    const auto index = [](std::size_t i) { return static_cast<std::int32_t>(i); };

    if (skoreCelkem < kMinimumKola) {
        if (pocetKomb == 1) {
            return {true, 0};
        }
        std::size_t nejlepsi = 0;
        int nejvyssiBody = 0;
        for (std::size_t i = 0; i < pocetKomb; ++i) {
            if (kombinace[i].body != kBodyTrojiceDvojek && kombinace[i].body > nejvyssiBody) {
                nejvyssiBody = kombinace[i].body;
                nejlepsi = i;
            }
        }
        return {true, index(nejlepsi)};
    }

    if (skoreCelkem < m_vahy.horni && pocetKomb == 1) {
        const double prah = skoreCelkem >= m_vahy.stredni ? m_vahy.ptsStredni : m_vahy.ptsDolni;
        return {procentoUspechu(0) > prah, 0};
    }

    if (skoreCelkem >= m_vahy.stredni) {
        const double prah = skoreCelkem >= m_vahy.horni ? m_vahy.ptsHorni : m_vahy.ptsStredni;
        bool nalezen = false;
        std::size_t nejlepsi = 0;
        int nejvyssiBody = 0;
        for (std::size_t i = 0; i < pocetKomb; ++i) {
            const double procento = procentoUspechu(i);
            const int ztrata = skoreCelkem - (skoreKolo + kombinace[i].body);
            if (procento > prah && ztrata <= kNejvyssiZtrata && kombinace[i].body > nejvyssiBody) {
                nejvyssiBody = kombinace[i].body;
                nejlepsi = i;
                nalezen = true;
            }
        }
        return nalezen ? coHrat{true, index(nejlepsi)} : coHrat{false, kVse};
    }

    // The lower band measures the limit against the whole turn, earlier points included.
    bool nalezen = false;
    std::size_t nejlepsi = 0;
    int nejvyssiBody = 0;
    for (std::size_t i = 0; i < pocetKomb; ++i) {
        if (procentoUspechu(i) <= m_vahy.ptsDolni) {
            continue;
        }
        const int body = kombinace[i].body;
        if (kombinace[i].kostkyKombinace.size() == 3 && body >= kNejmensiTrojice) {
            return {true, index(i)};
        }
        if (skoreCelkem - body <= kNejvyssiZtrata && body >= kBodyPetky && body <= kBodyJednicky &&
            body > nejvyssiBody) {
            nejvyssiBody = body;
            nejlepsi = i;
            nalezen = true;
        }
    }
    return nalezen ? coHrat{true, index(nejlepsi)} : coHrat{false, kVse};
}

const std::vector<bodyCetnost>& Statistika::vratBodyCetnost() const
{
    return m_bodyCetnost;
}

int Statistika::vratPocetVsechKombinaci() const
{
    return m_pocetVsechKombinaci;
}
