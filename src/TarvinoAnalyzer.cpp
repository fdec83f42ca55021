/*
 * Turns a throw of six dice records into the list of scoring combinations it holds.
 * analyzujKombinace first has vypocitejCetnosti count the faces, then picks a case by the greatest
 * count and appends combinations to m_nalezeneKombinace, each with its points and its dice. The
 * counts, their maximum and the zero flag are shared by the methods that write combinations, so
 * they have to be gathered from the same throw beforehand. Equal dice must stand side by side,
 * because a group is read as a run of neighbouring records. Each analysis discards the list of the
 * one before.
 */
#include "TarvinoAnalyzer.h"

#include <algorithm>
#include <cstddef>
#include <iostream>

namespace {

constexpr int kPocetKostek = 6;

// Face 1 is kept at index 0. The argument must be 1 to 6: a 0 would become -1 and wrap to a huge
// index.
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
    // The search starts at mask 1, because a zero mask has no set bit and the inner loop would not
    // end on one. Mask 20 (binary 010100) gets 2.
    for (unsigned maska = 1; maska < 64; ++maska) {
        std::int8_t i = 0;
        while (((maska >> i) & 1u) == 0) {
            ++i;
        }
        tabulka[maska] = i;
    }
    return tabulka;
}();

// An empty mask answers 0, the same as a mask with bit 0 set, so the caller has to test for zero
// first.
int nejnizsiBit(unsigned maska)
{
    return kNejnizsiBit[maska & 63u];
}

// The two writes of the list, kept here so that the analysis can inline them.
void zalozKombinaci(std::vector<sKombinace>& seznam, const sKostkaPoradi& kostka, int body)
{
    seznam.emplace_back();
    sKombinace& nova = seznam.back();
    nova.body = body;
    nova.kostkyKombinace.push_back(kostka);
}

// Extends the combination begun last. With an empty list the die is dropped, since back() on an
// empty vector is undefined.
void pridejKostku(std::vector<sKombinace>& seznam, const sKostkaPoradi& kostka)
{
    if (!seznam.empty()) {
        seznam.back().kostkyKombinace.push_back(kostka);
    }
}

// One combination per record showing `cislo`, in ascending order of the records. The records
// come from a bit mask rather than a scan: the dice in front of them vary from throw to throw.
void zapisSamostatne(std::vector<sKombinace>& seznam, const sKostkaPoradi* poleHodu, int cislo,
                     int body)
{
    // maska & (maska - 1) clears the lowest set bit. Ones in records 1 and 4 give 010010, then
    // 010000, then 0, so two combinations are written.
    for (unsigned maska = maskaCisla(poleHodu, cislo); maska != 0; maska &= maska - 1) {
        zalozKombinaci(seznam, poleHodu[nejnizsiBit(maska)], body);
    }
}

} // namespace

TarvinoAnalyzer::TarvinoAnalyzer() : m_cetnosti{}, m_MaxCetnost(0), m_jeNula(false)
{
    // A throw never yields more than six combinations, so the list never grows after this.
    m_nalezeneKombinace.reserve(kPocetKostek);
    resetujCetnosti();
}

TarvinoAnalyzer::~TarvinoAnalyzer() = default;

void TarvinoAnalyzer::resetujCetnosti()
{
    m_cetnosti.fill(0);
    m_MaxCetnost = 0;
    m_jeNula = false;
    // clear() keeps the capacity reserved in the constructor, so later throws reuse it.
    m_nalezeneKombinace.clear();
}

void TarvinoAnalyzer::vypocitejCetnosti(sKostkaPoradi* poleHodu)
{
    resetujCetnosti();
    // The counts are gathered four bits per face in one register: nibble 0 counts the dice not
    // in play, nibbles 1 to 6 the faces, nibble 7 takes values above 6 and is never read.
    std::uint32_t balik = 0;
    for (int i = 0; i < kPocetKostek; ++i) {
        // Clamping to 0..7 keeps the shift within 32 bits. Six dice add at most 6 to a nibble, so
        // no count carries into its neighbour. The throw 0 0 0 1 1 5 gives 0x100023: three dice
        // not in play, two ones, one five.
        const std::int32_t nibble = std::min(std::max(poleHodu[i].hodnota, 0), 7);
        balik += 1u << (4 * nibble);
    }
    m_jeNula = (balik & 0xFu) != 0;
    std::int32_t maxCetnost = 0;
    for (std::size_t f = 0; f < m_cetnosti.size(); ++f) {
        // Index f holds face f + 1, so face 6 is read from bits 24 to 27.
        const auto cetnost = static_cast<std::int32_t>((balik >> (4 * (f + 1))) & 0xFu);
        m_cetnosti[f] = cetnost;
        maxCetnost = std::max(maxCetnost, cetnost);
    }
    m_MaxCetnost = maxCetnost;
}

void TarvinoAnalyzer::analyzujKombinace(sKostkaPoradi* poleHodu)
{
    vypocitejCetnosti(poleHodu);
    switch (m_MaxCetnost) {
    case 0:
        break;
    case 1:
        // With no face repeated, a zero record means fewer than six dice are in play, so only
        // single ones and fives can score. Without a zero, six different faces make the straight.
        if (m_jeNula) {
            zapisJednicky(poleHodu);
            zapisPetky(poleHodu);
        } else {
            vlozCisloDoVektoruReseni(true, 0, poleHodu, 2000);
            for (int i = 1; i < kPocetKostek; ++i) {
                vlozCisloDoVektoruReseni(false, i, poleHodu, 2000);
            }
        }
        break;
    case 2:
        // Three pairs use up all six dice and score as one combination. With fewer pairs, a pair
        // of ones is written as two separate combinations of 100.
        if (kolikratPadlaXtice(2) == 3) {
            vlozCisloDoVektoruReseni(true, 0, poleHodu, 500);
            for (int i = 1; i < kPocetKostek; ++i) {
                vlozCisloDoVektoruReseni(false, i, poleHodu, 500);
            }
        } else {
            zapisJednicky(poleHodu);
            zapisPetky(poleHodu);
        }
        break;
    case 3:
        // Two triples are possible, so the loop goes on after the first. For 1 1 1 5 5 5 it writes
        // 1000 and 500, and the tests against 3 keep those dice from being written again as
        // singles. Two triples leave no other dice, so singles are written at most once.
        for (int f = 1; f <= kPocetKostek; ++f) {
            if (m_cetnosti[slot(f)] != 3) {
                continue;
            }
            zapisCislaKombinace(poleHodu, f, 3);
            if (f != 1 && m_cetnosti[slot(1)] != 3) {
                zapisJednicky(poleHodu);
            }
            if (f != 5 && m_cetnosti[slot(5)] != 3) {
                zapisPetky(poleHodu);
            }
        }
        break;
    default: {
        // Four or more equal dice leave room for no second group of that size, so the first face
        // found is the only one.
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
}

std::vector<sKombinace> TarvinoAnalyzer::vratNalezeneKombinace()
{
    return m_nalezeneKombinace;
}

// Gives access without copying the list; the contents change with the next analysis.
const std::vector<sKombinace>& TarvinoAnalyzer::nalezeneKombinace() const
{
    return m_nalezeneKombinace;
}

bool TarvinoAnalyzer::obsahujeCislo(int cislo)
{
    if (cislo < 1 || cislo > kPocetKostek) {
        return false;
    }
    return m_cetnosti[slot(cislo)] > 0;
}

int TarvinoAnalyzer::kolikratPadlaXtice(int xTice)
{
    int pocet = 0;
    for (std::int32_t cetnost : m_cetnosti) {
        if (cetnost == xTice) {
            ++pocet;
        }
    }
    return pocet;
}

// Returns the lowest face that occurs exactly xTice times, or 0 when there is none.
int TarvinoAnalyzer::cisloTvoriciXtici(int xTice)
{
    for (int f = 1; f <= kPocetKostek; ++f) {
        if (m_cetnosti[slot(f)] == xTice) {
            return f;
        }
    }
    return 0;
}

void TarvinoAnalyzer::zapisJednicky(sKostkaPoradi* poleHodu)
{
    if (!obsahujeCislo(1)) {
        return;
    }
    zapisSamostatne(m_nalezeneKombinace, poleHodu, 1, 100);
}

void TarvinoAnalyzer::zapisPetky(sKostkaPoradi* poleHodu)
{
    if (!obsahujeCislo(5)) {
        return;
    }
    zapisSamostatne(m_nalezeneKombinace, poleHodu, 5, 50);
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
    // Three of a kind is worth the face times 100, or 1000 for ones, and each further die adds
    // that amount again: four ones give 2000, five fives 1500.
    const int body = cisloXtice == 1 ? (Xtice - 2) * 1000 : (Xtice - 2) * cisloXtice * 100;
    zalozKombinaci(m_nalezeneKombinace, poleHodu[i], body);
    // Record i is already in the combination, so Xtice - 1 neighbours follow. A triple found at
    // record 1 takes records 2 and 3 as well.
    for (int j = i + 1; j < i + Xtice && j < kPocetKostek; ++j) {
        pridejKostku(m_nalezeneKombinace, poleHodu[j]);
    }
}

// With novaKombinace set the die opens a combination, otherwise it joins the last one. An index
// outside 0 to 5 is ignored.
void TarvinoAnalyzer::vlozCisloDoVektoruReseni(bool novaKombinace, int indexKostky,
                                               sKostkaPoradi* poleHodu, int bodyKombinace)
{
    if (indexKostky < 0 || indexKostky >= kPocetKostek) {
        return;
    }
    if (novaKombinace) {
        zalozKombinaci(m_nalezeneKombinace, poleHodu[indexKostky], bodyKombinace);
    } else {
        pridejKostku(m_nalezeneKombinace, poleHodu[indexKostky]);
    }
}

void TarvinoAnalyzer::vypisCetnosti()
{
    std::cout << std::endl;
    std::cout << "Cetnosti" << std::endl;
    for (int f = 1; f <= kPocetKostek; ++f) {
        std::cout << f << ": " << m_cetnosti[slot(f)] << std::endl;
    }
    std::cout << "Max Cetnost= " << m_MaxCetnost << std::endl;
}

void TarvinoAnalyzer::vypisNalezenychKombinaci()
{
    if (m_nalezeneKombinace.empty()) {
        std::cout << std::endl;
        std::cout << "Zadne kombinace nepadly" << std::endl;
        std::cout << std::endl;
        return;
    }
    std::cout << std::endl;
    int celkem = 0;
    for (const sKombinace& kombinace : m_nalezeneKombinace) {
        for (const sKostkaPoradi& kostka : kombinace.kostkyKombinace) {
            std::cout << kostka.hodnota << " ";
        }
        std::cout << "\tBody: " << kombinace.body << std::endl;
        celkem += kombinace.body;
    }
    std::cout << "Celkem: " << celkem << std::endl;
    std::cout << std::endl;
    std::cout << "------------" << std::endl;
}
