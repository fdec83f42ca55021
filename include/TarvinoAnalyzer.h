#pragma once

#include "StrukturyIncl.h"

#include <array>
#include <cstdint>
#include <iosfwd>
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
    /// The same analysis step by step through the scoring rules, without the rule table.
    void analyzujKombinacePoKrocich(sKostkaPoradi* poleHodu);
    /// The points of all combinations of the last analysis together.
    int vratSoucetBodu() const;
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
    /// Addition, so that the engine's printout shares this one: prints `kombinace` one line each,
    /// then `popisSouctu` with their sum (a blank line first with `mezeraPredCarou`) and a rule.
    static void vypisKombinace(std::ostream& vystup, const std::vector<sKombinace>& kombinace,
                               const char* popisSouctu, bool mezeraPredCarou);

private:
    void vypocitejCetnosti(sKostkaPoradi* poleHodu);
    void resetujCetnosti();
    void rozbalCetnosti();
    void sestavSeznam() const;

    std::array<std::int32_t, 6> m_cetnosti;
    std::int32_t m_MaxCetnost;
    bool m_jeNula;
    // Built from the rule table only when someone reads it (see sestavSeznam).
    mutable std::vector<sKombinace> m_nalezeneKombinace;
    std::int32_t m_soucetBodu;
    // The counts of the last analysis packed four bits per face (face f in bits 4f to 4f+3),
    // unpacked into m_cetnosti only when a question needs them.
    std::uint32_t m_baleneCetnosti;
    bool m_cetnostiRozbalene;
    // The throw of the last analysis and its place in the rule table while its list is not
    // built yet; -1 once the list stands. Six empty records follow the throw, so that every
    // combination of it can copy six records at once.
    std::array<sKostkaPoradi, 12> m_hodSeznamu;
    mutable std::int32_t m_mistoPredpisu;
};
