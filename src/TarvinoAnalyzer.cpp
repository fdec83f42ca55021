#include "TarvinoAnalyzer.h"

#include <cstddef>
#include <iostream>

namespace {

constexpr int kPocetKostek = 6;

std::size_t slot(int cislo)
{
    return static_cast<std::size_t>(cislo - 1);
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
    m_nalezeneKombinace.clear();
}

void TarvinoAnalyzer::vypocitejCetnosti(sKostkaPoradi* poleHodu)
{
    resetujCetnosti();
    for (int i = 0; i < kPocetKostek; ++i) {
        const std::int32_t hodnota = poleHodu[i].hodnota;
        if (hodnota > 0) {
            ++m_cetnosti[slot(hodnota)];
        } else {
            m_jeNula = true;
        }
    }
    m_MaxCetnost = m_cetnosti[0];
    for (std::size_t f = 1; f < m_cetnosti.size(); ++f) {
        if (m_cetnosti[f] > m_MaxCetnost) {
            m_MaxCetnost = m_cetnosti[f];
        }
    }
}

void TarvinoAnalyzer::analyzujKombinace(sKostkaPoradi* poleHodu)
{
    vypocitejCetnosti(poleHodu);
    switch (m_MaxCetnost) {
    case 0:
        break;
    case 1:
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
    int i = 0;
    for (std::int32_t n = 0; n < m_cetnosti[slot(1)]; ++n) {
        while (i < kPocetKostek && poleHodu[i].hodnota != 1) {
            ++i;
        }
        if (i == kPocetKostek) {
            return;
        }
        vlozCisloDoVektoruReseni(true, i, poleHodu, 100);
        ++i;
    }
}

void TarvinoAnalyzer::zapisPetky(sKostkaPoradi* poleHodu)
{
    if (!obsahujeCislo(5)) {
        return;
    }
    int i = 0;
    for (std::int32_t n = 0; n < m_cetnosti[slot(5)]; ++n) {
        while (i < kPocetKostek && poleHodu[i].hodnota != 5) {
            ++i;
        }
        if (i == kPocetKostek) {
            return;
        }
        vlozCisloDoVektoruReseni(true, i, poleHodu, 50);
        ++i;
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
    const int body = cisloXtice == 1 ? (Xtice - 2) * 1000 : (Xtice - 2) * cisloXtice * 100;
    vlozCisloDoVektoruReseni(true, i, poleHodu, body);
    for (int j = i + 1; j < i + Xtice && j < kPocetKostek; ++j) {
        vlozCisloDoVektoruReseni(false, j, poleHodu, body);
    }
}

void TarvinoAnalyzer::vlozCisloDoVektoruReseni(bool novaKombinace, int indexKostky,
                                               sKostkaPoradi* poleHodu, int bodyKombinace)
{
    if (indexKostky < 0 || indexKostky >= kPocetKostek) {
        return;
    }
    const sKostkaPoradi kostka = poleHodu[indexKostky];
    if (novaKombinace) {
        m_nalezeneKombinace.emplace_back();
        sKombinace& nova = m_nalezeneKombinace.back();
        nova.body = bodyKombinace;
        nova.kostkyKombinace.push_back(kostka);
    } else if (!m_nalezeneKombinace.empty()) {
        m_nalezeneKombinace.back().kostkyKombinace.push_back(kostka);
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
