#pragma once

#include "pravidla/StrukturyIncl.h"

#include <cstdint>
#include <memory>
#include <vector>

class TarvinoAnalyzer;

// A point total and how many enumerated outcomes reached it.
struct bodyCetnost {
    std::uint32_t body;
    std::uint32_t cetnost;
};

// The computer's decision: throw on, and which combination to take (an index of the list, or
// one of the two markers below).
struct coHrat {
    bool hratDal;
    std::int32_t indexKomb;
};

/// `coHrat::indexKomb`: take every combination of the throw.
constexpr std::int32_t kVsechnyKombinace = 1000;
/// `coHrat::indexKomb`: the throw has nothing to take.
constexpr std::int32_t kZadnaKombinace = -1;

// The strategy's thresholds: points of the upper and middle band, percents of the three bands.
struct Vahy {
    std::int32_t horni;
    std::int32_t stredni;
    double ptsHorni;
    double ptsStredni;
    double ptsDolni;
};

// Exact outcome statistics of the free dice, binomial figures and the computer's decision.
class Statistika {
public:
    /// Creates the own analyser and sets the thresholds 1000, 600, 90, 80 and 70.
    Statistika();
    virtual ~Statistika();
    Statistika(const Statistika&) = delete;
    Statistika& operator=(const Statistika&) = delete;

    /// Clears the table and enumerates the dice that stay free after taking `pocetPouzitychKostek`.
    void analyzujStat(int pocetPouzitychKostek, int pocetOdlozenychKostek, int docasneSkore);
    /// Adds every outcome of `pocetKostek` dice (1 to 5) to the table, from the process's remembered
    /// enumeration.
    void generujkombinace(int pocetKostek);
    /// The same as `generujkombinace`, enumerated afresh: what the remembered enumeration is held against.
    void generujkombinaceZnovu(int pocetKostek);
    /// Records the analyser's current list as one outcome.
    void vlozZaznamDoBodyCetnost();
    /// Empties the frequency table.
    void vymazBodyCetnost();
    /// Sorts the outcome buffer ascending by value.
    void bubleSort();
    /// The share of scoring outcomes of the last enumeration.
    double zpoctiPtsUspechu();
    /// The mean point total of the recorded outcomes.
    double zpoctiPrumerBodu();
    /// Always a quiet not-a-number.
    double zpoctiPtsXtice();
    /// The binomial coefficient C(n, k); 0 when n < 0 or k > n.
    double zpoctiKombCislo(int n, int k);
    /// `zaklad` to the power `exponent` by repeated multiplication.
    double mocnina(double zaklad, int exponent);
    /// The probability of exactly k successes in n trials of probability p.
    double calculateBinom(int n, int k, double p);
    /// Prints the frequency table.
    void vypisBodyCetnos();
    /// The computer's decision for a throw's combinations.
    coHrat vyberPostup(std::vector<sKombinace> m_nalezeneKombinace, int pocetOdlozenych, int skoreKolo);
    /// Addition, for house rules: the least the turns decided from now on may bank (the minimum,
    /// or the entry while the side has no points), the bands of the decision following it as
    /// they follow 350 in the game's own; with `posledni` the turn is the last of the game and
    /// `minimum` what it needs to win, and it banks as soon as it has that.
    void nastavMinimumKola(int minimum, bool posledni = false);

    /// Addition, for the tests and the benchmarks: the frequency table, in order of first
    /// appearance.
    const std::vector<bodyCetnost>& vratBodyCetnost() const;
    /// Addition, for the tests: the number of outcomes of the last enumeration.
    int vratPocetVsechKombinaci() const;

private:
    void pripoctiCetnost(std::uint32_t body, std::uint32_t cetnost);

    std::unique_ptr<TarvinoAnalyzer> m_Analyzer;
    std::vector<bodyCetnost> m_bodyCetnost;
    std::array<sKostkaPoradi, kPocetKostek> hod;
    // Beside the table: for a total of 50 * k points, 1 + its entry's index (0: no entry).
    std::array<std::uint32_t, 96> m_indexBodu;
    double m_ptsUspechu;
    std::int32_t m_pocetVsechKombinaci;
    Vahy m_vahy;
    int m_minimumKola = kMinimumKola;
    bool m_posledniKolo = false;
};
