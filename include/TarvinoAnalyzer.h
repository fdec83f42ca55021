#pragma once

#include "StrukturyIncl.h"

#include <array>
#include <cstdint>
#include <vector>

// The scoring rules: turns a sorted throw of six dice into its scoring combinations.
class TarvinoAnalyzer {
public:
    /// An analyser with an empty list and cleared counts.
    TarvinoAnalyzer();
    virtual ~TarvinoAnalyzer();
    TarvinoAnalyzer(const TarvinoAnalyzer&) = delete;
    TarvinoAnalyzer& operator=(const TarvinoAnalyzer&) = delete;

    /// Analyses the six records (sorted ascending by value) and replaces the list.
    void analyzujKombinace(sKostkaPoradi* poleHodu);
    /// A copy of the list of the last analysis.
    std::vector<sKombinace> vratNalezeneKombinace();
    /// The list of the last analysis, without a copy; valid until the next analysis.
    const std::vector<sKombinace>& nalezeneKombinace() const;
    /// True when `cislo` is above 0 and some die in play shows it.
    bool obsahujeCislo(int cislo);
    /// How many faces occur exactly `xTice` times among the dice in play.
    int kolikratPadlaXtice(int xTice);
    /// The lowest face that occurs exactly `xTice` times.
    int cisloTvoriciXtici(int xTice);
    /// Appends one combination per die showing 1.
    void zapisJednicky(sKostkaPoradi* poleHodu);
    /// Appends one combination per die showing 5.
    void zapisPetky(sKostkaPoradi* poleHodu);
    /// Appends the combination of `Xtice` dice of face `cisloXtice`.
    void zapisCislaKombinace(sKostkaPoradi* poleHodu, int cisloXtice, int Xtice);
    /// Starts a new combination with record `indexKostky`, or adds the record to the last one.
    void vlozCisloDoVektoruReseni(bool novaKombinace, int indexKostky, sKostkaPoradi* poleHodu,
                                  int bodyKombinace);
    /// Prints the face counts and the largest count.
    void vypisCetnosti();
    /// Prints the list of the last analysis with its total.
    void vypisNalezenychKombinaci();

private:
    void vypocitejCetnosti(sKostkaPoradi* poleHodu);
    void resetujCetnosti();

    std::array<std::int32_t, 6> m_cetnosti;
    std::int32_t m_MaxCetnost;
    bool m_jeNula;
    std::vector<sKombinace> m_nalezeneKombinace;
};
