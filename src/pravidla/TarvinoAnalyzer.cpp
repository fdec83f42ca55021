#include "pravidla/TarvinoAnalyzer.h"

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <memory>

// The scoring rules, step by step; then the fast path, which answers a throw from a table of
// the rules' results by face counts.

namespace {

std::size_t slot(int cislo)
{
    return static_cast<std::size_t>(cislo - 1);
}

// One bit per record showing `cislo`, record 0 in bit 0.
unsigned maskaCisla(const sKostkaPoradi* poleHodu, int cislo)
{
    unsigned maska = 0;
    for (int i = 0; i < kPocetKostek; ++i) {
        maska |= static_cast<unsigned>(poleHodu[i].hodnota == cislo) << i;
    }
    return maska;
}

// The index of the lowest set bit of a six-bit mask, by table: a loop would branch on the
// dice in front of it.
constexpr std::array<std::int8_t, 64> kNejnizsiBit = [] {
    std::array<std::int8_t, 64> tabulka{};
    for (unsigned maska = 1; maska < 64; ++maska) {
        std::int8_t i = 0;
        while (((maska >> i) & 1u) == 0) {
            ++i;
        }
        tabulka[maska] = i;
    }
    return tabulka;
}();

int nejnizsiBit(unsigned maska)
{
    return kNejnizsiBit[maska & 63u];
}

// The die's 1 in the nibble of its count (see vypocitejCetnosti).
std::uint32_t nibbleKostky(std::int32_t hodnota)
{
    const std::uint32_t nibble =
        hodnota < 1 ? 0u : (hodnota > kPocetSten ? 7u : static_cast<std::uint32_t>(hodnota));
    return 1u << (4 * nibble);
}

// The face count of face f (1 to 6) in counts packed four bits per face.
std::int32_t rozbalCetnost(std::uint32_t balik, std::size_t f)
{
    return static_cast<std::int32_t>((balik >> (4 * f)) & 0xFu);
}

// The two writes of the list, kept here so that the analysis can inline them.
void zalozKombinaci(std::vector<sKombinace>& seznam, const sKostkaPoradi& kostka, int body)
{
    seznam.emplace_back();
    sKombinace& nova = seznam.back();
    nova.body = body;
    nova.kostkyKombinace.push_back(kostka);
}

void pridejKostku(std::vector<sKombinace>& seznam, const sKostkaPoradi& kostka)
{
    if (!seznam.empty()) {
        seznam.back().kostkyKombinace.push_back(kostka);
    }
}

// One combination per record showing `cislo`, in ascending order of the records. The records
// come from a bit mask rather than a scan: the dice in front of them vary from throw to throw.
void zapisSamostatne(std::vector<sKombinace>& seznam, const sKostkaPoradi* poleHodu, int cislo, int body)
{
    for (unsigned maska = maskaCisla(poleHodu, cislo); maska != 0; maska &= maska - 1) {
        zalozKombinaci(seznam, poleHodu[nejnizsiBit(maska)], body);
    }
}

// The straight or the three pairs: one combination of all six records.
void zapisCelyHod(TarvinoAnalyzer& analyzer, sKostkaPoradi* poleHodu, int body)
{
    analyzer.vlozCisloDoVektoruReseni(true, 0, poleHodu, body);
    for (int i = 1; i < kPocetKostek; ++i) {
        analyzer.vlozCisloDoVektoruReseni(false, i, poleHodu, body);
    }
}

} // namespace

TarvinoAnalyzer::TarvinoAnalyzer() : m_MaxCetnost(0), m_jeNula(false), m_soucetBodu(0)
{
    resetujCetnosti();
}

TarvinoAnalyzer::TarvinoAnalyzer(const PravidlaHry& pravidla) : TarvinoAnalyzer()
{
    m_postupka = pravidla.postupka;
    m_triPary = pravidla.triPary;
    m_vychoziHody = pravidla.maVychoziHody();
}

TarvinoAnalyzer::~TarvinoAnalyzer() = default;

void TarvinoAnalyzer::resetujCetnosti()
{
    m_posledni.vymaz();
    m_MaxCetnost = 0;
    m_jeNula = false;
}

void TarvinoAnalyzer::vypocitejCetnosti(sKostkaPoradi* poleHodu)
{
    resetujCetnosti();
    // The counts are gathered four bits per face in one register: nibble 0 counts the dice not
    // in play, nibbles 1 to 6 the faces, nibble 7 takes values above 6 and is never read.
    const std::uint32_t balik = nibbleKostky(poleHodu[0].hodnota) + nibbleKostky(poleHodu[1].hodnota) +
                                nibbleKostky(poleHodu[2].hodnota) + nibbleKostky(poleHodu[3].hodnota) +
                                nibbleKostky(poleHodu[4].hodnota) + nibbleKostky(poleHodu[5].hodnota);
    m_jeNula = (balik & 0xFu) != 0;
    std::array<std::int32_t, kPocetSten>& cetnosti = m_posledni.cetnosti();
    std::int32_t maxCetnost = 0;
    for (std::size_t f = 0; f < cetnosti.size(); ++f) {
        cetnosti[f] = rozbalCetnost(balik, f + 1);
        maxCetnost = std::max(maxCetnost, cetnosti[f]);
    }
    m_MaxCetnost = maxCetnost;
}

void TarvinoAnalyzer::analyzujKombinacePoKrocich(sKostkaPoradi* poleHodu)
{
    vypocitejCetnosti(poleHodu);
    const std::array<std::int32_t, kPocetSten>& cetnosti = m_posledni.cetnosti();
    switch (m_MaxCetnost) {
    case 0:
        break;
    case 1:
        if (m_jeNula || m_postupka == 0) {
            zapisJednicky(poleHodu);
            zapisPetky(poleHodu);
        } else {
            zapisCelyHod(*this, poleHodu, m_postupka);
        }
        break;
    case 2:
        if (kolikratPadlaXtice(2) == 3 && m_triPary != 0) {
            zapisCelyHod(*this, poleHodu, m_triPary);
        } else {
            zapisJednicky(poleHodu);
            zapisPetky(poleHodu);
        }
        break;
    case 3:
        for (int f = 1; f <= kPocetSten; ++f) {
            if (cetnosti[slot(f)] != 3) {
                continue;
            }
            zapisCislaKombinace(poleHodu, f, 3);
            if (f != 1 && cetnosti[slot(1)] != 3) {
                zapisJednicky(poleHodu);
            }
            if (f != 5 && cetnosti[slot(5)] != 3) {
                zapisPetky(poleHodu);
            }
        }
        break;
    default: {
        const int f = cisloTvoriciXtici(m_MaxCetnost);
        zapisCislaKombinace(poleHodu, f, m_MaxCetnost);
        if (f != 1) {
            zapisJednicky(poleHodu);
        }
        if (f != 5) {
            zapisPetky(poleHodu);
        }
        break;
    }
    }
    m_soucetBodu = soucetBoduVsech(m_posledni.seznam());
}

void TarvinoAnalyzer::zapisJednicky(sKostkaPoradi* poleHodu)
{
    if (obsahujeCislo(1)) {
        zapisSamostatne(m_posledni.seznam(), poleHodu, 1, 100);
    }
}

void TarvinoAnalyzer::zapisPetky(sKostkaPoradi* poleHodu)
{
    if (obsahujeCislo(5)) {
        zapisSamostatne(m_posledni.seznam(), poleHodu, 5, 50);
    }
}

void TarvinoAnalyzer::zapisCislaKombinace(sKostkaPoradi* poleHodu, int cisloXtice, int Xtice)
{
    int i = 0;
    while (i < kPocetKostek && poleHodu[i].hodnota != cisloXtice) {
        ++i;
    }
    if (i == kPocetKostek) {
        return;
    }
    std::vector<sKombinace>& seznam = m_posledni.seznam();
    const int body = vratBodyXtice(cisloXtice, Xtice);
    zalozKombinaci(seznam, poleHodu[i], body);
    for (int j = i + 1; j < i + Xtice && j < kPocetKostek; ++j) {
        pridejKostku(seznam, poleHodu[j]);
    }
}

void TarvinoAnalyzer::vlozCisloDoVektoruReseni(bool novaKombinace, int indexKostky, sKostkaPoradi* poleHodu,
                                               int bodyKombinace)
{
    if (indexKostky < 0 || indexKostky >= kPocetKostek) {
        return;
    }
    if (novaKombinace) {
        zalozKombinaci(m_posledni.seznam(), poleHodu[indexKostky], bodyKombinace);
    } else {
        pridejKostku(m_posledni.seznam(), poleHodu[indexKostky]);
    }
}

bool TarvinoAnalyzer::obsahujeCislo(int cislo)
{
    if (cislo < 1 || cislo > kPocetSten) {
        return false;
    }
    return m_posledni.cetnosti()[slot(cislo)] > 0;
}

int TarvinoAnalyzer::kolikratPadlaXtice(int xTice)
{
    const std::array<std::int32_t, kPocetSten>& cetnosti = m_posledni.cetnosti();
    return static_cast<int>(std::count(cetnosti.begin(), cetnosti.end(), xTice));
}

int TarvinoAnalyzer::cisloTvoriciXtici(int xTice)
{
    const std::array<std::int32_t, kPocetSten>& cetnosti = m_posledni.cetnosti();
    for (int f = 1; f <= kPocetSten; ++f) {
        if (cetnosti[slot(f)] == xTice) {
            return f;
        }
    }
    return 0;
}

int TarvinoAnalyzer::vratSoucetBodu() const
{
    return m_soucetBodu;
}

std::vector<sKombinace> TarvinoAnalyzer::vratNalezeneKombinace()
{
    return m_posledni.seznam();
}

const std::vector<sKombinace>& TarvinoAnalyzer::nalezeneKombinace() const
{
    return m_posledni.seznam();
}

void TarvinoAnalyzer::vypisCetnosti()
{
    const std::array<std::int32_t, kPocetSten>& cetnosti = m_posledni.cetnosti();
    std::cout << std::endl;
    std::cout << "Cetnosti" << std::endl;
    for (int f = 1; f <= kPocetSten; ++f) {
        std::cout << f << ": " << cetnosti[slot(f)] << std::endl;
    }
    std::cout << "Max Cetnost= " << m_MaxCetnost << std::endl;
}

void TarvinoAnalyzer::vypisNalezenychKombinaci()
{
    vypisKombinace(std::cout, nalezeneKombinace(), "Celkem: ", true);
}

void TarvinoAnalyzer::vypisKombinace(std::ostream& vystup, const std::vector<sKombinace>& kombinace,
                                     const char* popisSouctu, bool mezeraPredCarou)
{
    vystup << std::endl;
    if (kombinace.empty()) {
        vystup << "Zadne kombinace nepadly" << std::endl;
        vystup << std::endl;
        return;
    }
    for (const sKombinace& komb : kombinace) {
        for (const sKostkaPoradi& kostka : komb.kostkyKombinace) {
            vystup << kostka.hodnota << " ";
        }
        vystup << "\tBody: " << komb.body << std::endl;
    }
    vystup << popisSouctu << soucetBoduVsech(kombinace) << std::endl;
    if (mezeraPredCarou) {
        vystup << std::endl;
    }
    vystup << "------------" << std::endl;
}

// The fast path.

namespace {

// A count of one in the nibble of value v, for v from 0 to 7.
constexpr std::array<std::uint32_t, 8> kJednaVNibblu = {1u,       1u << 4,  1u << 8,  1u << 12,
                                                        1u << 16, 1u << 20, 1u << 24, 1u << 28};

// The combinations of a sorted throw follow from its face counts alone: every combination is
// a run of neighbouring records (an X of a kind, a single die, or all six). So the step-by-step
// analysis is run once for each of the 924 ways to count six records over the faces 0 to 6,
// and a throw is then analysed by its counts: its runs are copied from the throw itself.
struct Predpis {
    std::uint32_t klic;
    std::uint8_t pocet;
    std::int32_t maxCetnost;
    std::int32_t soucet;
    std::array<std::uint8_t, kPocetKostek> zacatek;
    std::array<std::uint8_t, kPocetKostek> delka;
    std::array<std::int32_t, kPocetKostek> body;
};

constexpr std::size_t kVelikostTabulky = 4096;
constexpr std::uint32_t kPrazdny = 0xFFFFFFFFu;

std::size_t rozptyl(std::uint32_t klic)
{
    // The counts differ in few bits; mixing them spreads the 924 keys over the whole table.
    std::uint32_t x = klic;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return static_cast<std::size_t>(x) & (kVelikostTabulky - 1);
}

using TabulkaPredpisu = std::array<Predpis, kVelikostTabulky>;

// Every way to spread six records over the values 0 to 6, as nibble-packed counts.
void projdiPocty(int hodnota, int zbyva, std::uint32_t klic, std::vector<std::uint32_t>& klice)
{
    if (hodnota == kPocetSten) {
        klice.push_back(klic + (static_cast<std::uint32_t>(zbyva) << (4 * kPocetSten)));
        return;
    }
    for (int pocet = 0; pocet <= zbyva; ++pocet) {
        projdiPocty(hodnota + 1, zbyva - pocet, klic + (static_cast<std::uint32_t>(pocet) << (4 * hodnota)),
                    klice);
    }
}

// The sorted throw whose counts are `klic`, each record at its own index as position.
std::array<sKostkaPoradi, kPocetKostek> hodPoctu(std::uint32_t klic)
{
    std::array<sKostkaPoradi, kPocetKostek> hod{};
    std::size_t i = 0;
    for (std::int32_t hodnota = 0; hodnota <= kPocetSten; ++hodnota) {
        for (std::uint32_t n = (klic >> (4 * hodnota)) & 0xFu; n > 0; --n, ++i) {
            hod[i] = {hodnota, static_cast<std::int32_t>(i)};
        }
    }
    return hod;
}

// The rule of the counts `klic` from the step-by-step analysis of their throw; false when a
// combination is not one run, which the table cannot hold: such throws keep the step-by-step
// analysis.
bool sestavPredpis(TarvinoAnalyzer& analyzer, std::uint32_t klic, Predpis& predpis)
{
    std::array<sKostkaPoradi, kPocetKostek> hod = hodPoctu(klic);
    analyzer.analyzujKombinacePoKrocich(hod.data());
    predpis = Predpis{};
    predpis.klic = klic;
    predpis.soucet = analyzer.vratSoucetBodu();
    for (std::size_t f = 1; f <= kPocetSten; ++f) {
        predpis.maxCetnost = std::max(predpis.maxCetnost, rozbalCetnost(klic, f));
    }
    const std::vector<sKombinace>& seznam = analyzer.nalezeneKombinace();
    if (seznam.size() > kPocetKostek) {
        return false;
    }
    for (std::size_t k = 0; k < seznam.size(); ++k) {
        const KostkyKombinace& kostky = seznam[k].kostkyKombinace;
        for (std::size_t j = 0; j < kostky.size(); ++j) {
            if (kostky[j].poradi != kostky[0].poradi + static_cast<std::int32_t>(j)) {
                return false;
            }
        }
        predpis.zacatek[k] = static_cast<std::uint8_t>(kostky.empty() ? 0 : kostky[0].poradi);
        predpis.delka[k] = static_cast<std::uint8_t>(kostky.size());
        predpis.body[k] = seznam[k].body;
    }
    predpis.pocet = static_cast<std::uint8_t>(seznam.size());
    return true;
}

std::unique_ptr<TabulkaPredpisu> sestavTabulku()
{
    auto tabulka = std::make_unique<TabulkaPredpisu>();
    for (Predpis& predpis : *tabulka) {
        predpis.klic = kPrazdny;
    }
    std::vector<std::uint32_t> klice;
    projdiPocty(0, kPocetKostek, 0, klice);
    TarvinoAnalyzer analyzer;
    for (std::uint32_t klic : klice) {
        Predpis predpis{};
        if (!sestavPredpis(analyzer, klic, predpis)) {
            continue;
        }
        std::size_t misto = rozptyl(klic);
        while ((*tabulka)[misto].klic != kPrazdny) {
            misto = (misto + 1) & (kVelikostTabulky - 1);
        }
        (*tabulka)[misto] = predpis;
    }
    return tabulka;
}

const TabulkaPredpisu& tabulkaPredpisu()
{
    static const std::unique_ptr<TabulkaPredpisu> tabulka = sestavTabulku();
    return *tabulka;
}

// The place of the counts `klic` in the rule table, or -1.
std::int32_t najdiPredpis(std::uint32_t klic)
{
    const TabulkaPredpisu& tabulka = tabulkaPredpisu();
    for (std::size_t misto = rozptyl(klic);; misto = (misto + 1) & (kVelikostTabulky - 1)) {
        if (tabulka[misto].klic == klic) {
            return static_cast<std::int32_t>(misto);
        }
        if (tabulka[misto].klic == kPrazdny) {
            return -1;
        }
    }
}

} // namespace

void TarvinoAnalyzer::analyzujKombinace(sKostkaPoradi* poleHodu)
{
    std::uint32_t balik = 0;
    std::uint32_t vsechny = 0;
    for (int i = 0; i < kPocetKostek; ++i) {
        const auto hodnota = static_cast<std::uint32_t>(poleHodu[i].hodnota);
        vsechny |= hodnota;
        balik += kJednaVNibblu[hodnota & 7u];
    }
    // A value below 0 or above 7 sets a bit above the lowest three, and a 7 counts in nibble 7,
    // which no key of the table has: either way the throw takes the step-by-step analysis.
    const std::int32_t misto = (vsechny & ~7u) != 0 ? -1 : najdiPredpis(balik);
    // The table holds the game's own straight and three pairs: six dice in play, none more than
    // twice, take the rules' way under other values.
    const bool jinyCelyHod = misto >= 0 && !m_vychoziHody && (balik & 0xFu) == 0 &&
                             tabulkaPredpisu()[static_cast<std::size_t>(misto)].maxCetnost <= 2;
    if (misto < 0 || jinyCelyHod) {
        analyzujKombinacePoKrocich(poleHodu);
        return;
    }
    const Predpis& predpis = tabulkaPredpisu()[static_cast<std::size_t>(misto)];
    m_jeNula = (balik & 0xFu) != 0;
    m_MaxCetnost = predpis.maxCetnost;
    m_soucetBodu = predpis.soucet;
    // The list and the counts wait until someone reads them: counting the outcomes of free dice
    // needs only the total.
    m_posledni.odloz(poleHodu, misto, balik);
}

TarvinoAnalyzer::PosledniAnalyza::PosledniAnalyza()
{
    // A throw never yields more than six combinations, so the list never grows after this.
    m_nalezeneKombinace.reserve(kPocetKostek);
}

void TarvinoAnalyzer::PosledniAnalyza::vymaz()
{
    m_nalezeneKombinace.clear();
    m_cetnosti.fill(0);
    m_odlozene.mistoPredpisu = -1;
    m_odlozene.cetnostiBalene = false;
}

void TarvinoAnalyzer::PosledniAnalyza::odloz(const sKostkaPoradi* poleHodu, std::int32_t mistoPredpisu,
                                             std::uint32_t baleneCetnosti)
{
    for (std::size_t i = 0; i < kPocetKostek; ++i) {
        m_odlozene.hod[i] = poleHodu[i];
    }
    m_odlozene.mistoPredpisu = mistoPredpisu;
    m_odlozene.baleneCetnosti = baleneCetnosti;
    m_odlozene.cetnostiBalene = true;
}

std::vector<sKombinace>& TarvinoAnalyzer::PosledniAnalyza::seznam()
{
    if (m_odlozene.mistoPredpisu < 0) {
        return m_nalezeneKombinace;
    }
    const Predpis& predpis = tabulkaPredpisu()[static_cast<std::size_t>(m_odlozene.mistoPredpisu)];
    m_odlozene.mistoPredpisu = -1;
    // The list keeps the capacity of six that it was given, so resizing it allocates nothing.
    m_nalezeneKombinace.resize(predpis.pocet);
    for (std::size_t k = 0; k < predpis.pocet; ++k) {
        sKombinace& nova = m_nalezeneKombinace[k];
        nova.body = predpis.body[k];
        nova.kostkyKombinace = KostkyKombinace(&m_odlozene.hod[predpis.zacatek[k]], predpis.delka[k]);
    }
    return m_nalezeneKombinace;
}

std::array<std::int32_t, kPocetSten>& TarvinoAnalyzer::PosledniAnalyza::cetnosti()
{
    if (m_odlozene.cetnostiBalene) {
        for (std::size_t f = 0; f < m_cetnosti.size(); ++f) {
            m_cetnosti[f] = rozbalCetnost(m_odlozene.baleneCetnosti, f + 1);
        }
        m_odlozene.cetnostiBalene = false;
    }
    return m_cetnosti;
}
