#pragma once

#include "historie/SouborHistorie.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// The exact per-turn figures of the strength report beside which the record's are shown.
struct sPresnaSila {
    double prumerPocitace;
    double nicPocitace;
    double prumerOptima;
    double nicOptima;
};

// The turns of one side over a set of games.
struct sSoucetKol {
    long long kol = 0;
    long long zapsano = 0;
    long long ztracenych = 0;
};

// What a set of games adds up to.
struct sSouhrnHer {
    std::size_t her = 0;
    std::size_t vyherHrace = 0;
    sSoucetKol hrac;
    sSoucetKol pocitac;
};

// The games of one rule set.
struct sSkupinaPravidel {
    PravidlaHry pravidla;
    sSouhrnHer vse;
    /// Each opponent with its games, in the order of the opponents' first games under these rules.
    std::vector<std::pair<std::string, sSouhrnHer>> soupere;
    /// Where each opponent stands in `soupere`.
    std::unordered_map<std::string, std::size_t> indexySouperu;
};

// The games of one person's name, or of one computer player on any of its seats.
struct sHracHistorie {
    std::string jmeno;
    bool pocitac = false;
    std::size_t her = 0;
    std::size_t vyher = 0;
    sSoucetKol kola;
};

/// The names and computer players the statistics tell apart; the seats of any further ones
/// are only counted.
constexpr std::size_t kNejviceHracuHistorie = 64;

/// The rule sets the statistics tell apart; the games of any further set are counted only in
/// the totals.
constexpr std::size_t kNejviceSkupinPravidel = 32;

// The record added up as it is read, in memory that does not grow with the file: the totals,
// each opponent's (in the order of their first games), the games with and without the coach,
// and the last games for the chart.
class SouhrnHistorie {
public:
    /// Adds the finished game `zaznam`.
    void pridej(const sZaznamHry& zaznam);
    /// Every game.
    const sSouhrnHer& vratVse() const;
    /// Each opponent with its games, in the order of the opponents' first games.
    const std::vector<std::pair<std::string, sSouhrnHer>>& vratSoupere() const;
    /// The games with the coach on, and those without.
    const sSouhrnHer& vratSNapovedou() const;
    const sSouhrnHer& vratBezNapovedy() const;
    /// The last games of the chart (at most kHerGrafu), the oldest first.
    std::vector<sZaznamHry> vratPosledni() const;
    /// Each rule set with its games, in the order of their first games (at most
    /// kNejviceSkupinPravidel), and the games of the sets beyond.
    const std::vector<sSkupinaPravidel>& vratSkupiny() const;
    std::size_t vratHerMimoSkupiny() const;
    /// Each person's name and each computer player with the games of its seats, in the order
    /// of their first games (at most kNejviceHracuHistorie), the seats of the ones beyond, and
    /// the games of seats (--hraci) among them.
    const std::vector<sHracHistorie>& vratHrace() const;
    std::size_t vratMistMimoHrace() const;
    std::size_t vratHerMist() const;

private:
    void pridejMista(const sZaznamHry& zaznam);

    sSouhrnHer m_vse;
    sSouhrnHer m_sNapovedou;
    sSouhrnHer m_bezNapovedy;
    std::vector<std::pair<std::string, sSouhrnHer>> m_soupere;
    std::unordered_map<std::string, std::size_t> m_indexySouperu;
    std::size_t m_posledniSouper = 0;
    std::vector<sZaznamHry> m_posledni;
    std::size_t m_dalsi = 0;
    std::vector<sSkupinaPravidel> m_skupiny;
    std::size_t m_mimoSkupiny = 0;
    std::vector<sHracHistorie> m_hraci;
    std::unordered_map<std::string, std::size_t> m_indexyHracu;
    std::size_t m_mistMimoHrace = 0;
    std::size_t m_herMist = 0;
};

/// The games of the chart: the newest ones.
constexpr std::size_t kHerGrafu = 20;

/// The exact figures of the computer and of the single-turn optimum under the game's rules.
sPresnaSila vypocitejPresnouSilu();
/// The same under the house rules `pravidla`.
sPresnaSila vypocitejPresnouSilu(const PravidlaHry& pravidla);
/// A rule set in one line: the rules that differ from the game's own, or "pravidla hry".
std::string vratPopisSadyPravidel(const PravidlaHry& pravidla);
/// Prints the statistics of `souhrn` (at least one game), read from the file `nazev`, beside the
/// exact figures `sila`.
void vypisStatistiky(std::ostream& vystup, const std::string& nazev, const SouhrnHistorie& souhrn,
                     const sPresnaSila& sila);
/// tarvino --statistiky on the record in `slozka`: warnings of damaged lines (the first few by
/// number, the rest counted) on `chyby`, the statistics (or that there is no game yet) on
/// `vystup`; the exit status, 4 with one line on `chyby` when the record cannot be read.
int spustStatistiky(const std::filesystem::path& slozka, std::ostream& vystup, std::ostream& chyby);
/// tarvino --statistiky on the record in the user's data folder, printed to standard output; the
/// exit status as above, 4 when there is no data folder, 3 when standard output cannot be written.
int spustStatistikyUzivatele();
