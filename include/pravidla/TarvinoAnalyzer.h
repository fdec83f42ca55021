#pragma once

#include "pravidla/PravidlaHry.h"
#include "pravidla/StrukturyIncl.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <vector>

// The scoring rules: turns a sorted throw of six dice into its scoring combinations.
class TarvinoAnalyzer {
public:
    /// An analyser with an empty list and cleared counts.
    TarvinoAnalyzer();
    /// Addition, for house rules: an analyser that scores the straight and three pairs as
    /// `pravidla` do (0: their dice are read one by one, as in any other throw).
    explicit TarvinoAnalyzer(const PravidlaHry& pravidla);
    virtual ~TarvinoAnalyzer();
    TarvinoAnalyzer(const TarvinoAnalyzer&) = delete;
    TarvinoAnalyzer& operator=(const TarvinoAnalyzer&) = delete;

    /// Analyses the six records (sorted ascending by value) and replaces the list.
    void analyzujKombinace(sKostkaPoradi* poleHodu);
    /// Addition, the reference of the fast path: the same analysis step by step through the
    /// rules; the rule table is built from it, and it serves the throws the table does not hold.
    void analyzujKombinacePoKrocich(sKostkaPoradi* poleHodu);
    /// Addition, for the outcome counts that need only the total: the points of all combinations
    /// of the last analysis together, read without building the list.
    int vratSoucetBodu() const;
    /// A copy of the list of the last analysis.
    std::vector<sKombinace> vratNalezeneKombinace();
    /// Addition, for the readers that need no copy: the list of the last analysis, valid until
    /// the next analysis.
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
    // The list and the face counts of the last analysis. The fast path of analyzujKombinace
    // leaves both to be built when first read; they are reached only through seznam() and
    // cetnosti(), which build what is pending first, so no method can read those of an earlier
    // throw.
    class PosledniAnalyza {
    public:
        /// An empty list with room for the most combinations of a throw.
        PosledniAnalyza();
        /// Forgets the last analysis: an empty list, all counts 0, nothing pending.
        void vymaz();
        /// The fast path's result: the throw, its place in the rule table and its counts packed
        /// four bits per face (face f in bits 4f to 4f+3), all kept until read.
        void odloz(const sKostkaPoradi* poleHodu, std::int32_t mistoPredpisu, std::uint32_t baleneCetnosti);
        /// The list, built from the rule table first when it is pending.
        std::vector<sKombinace>& seznam();
        /// The counts of faces 1 to 6, unpacked first when they are pending.
        std::array<std::int32_t, kPocetSten>& cetnosti();

    private:
        // The fast path's state while the list or the counts are pending. Six empty records
        // follow the throw, so that every combination of it can copy six records at once.
        struct sOdlozene {
            std::array<sKostkaPoradi, 2 * std::size_t{kPocetKostek}> hod{};
            std::int32_t mistoPredpisu = -1;
            std::uint32_t baleneCetnosti = 0;
            bool cetnostiBalene = false;
        };

        std::vector<sKombinace> m_nalezeneKombinace;
        std::array<std::int32_t, kPocetSten> m_cetnosti{};
        sOdlozene m_odlozene;
    };

    void vypocitejCetnosti(sKostkaPoradi* poleHodu);
    void resetujCetnosti();

    std::int32_t m_postupka = kBodyPostupky;
    std::int32_t m_triPary = kBodyTriParu;
    bool m_vychoziHody = true;
    std::int32_t m_MaxCetnost;
    bool m_jeNula;
    std::int32_t m_soucetBodu;
    mutable PosledniAnalyza m_posledni;
};
