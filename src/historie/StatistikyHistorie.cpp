/*
 * Turns recorded games into printed statistics. Each record read from the history goes to
 * SouhrnHistorie::pridej, which adds it to running totals by opponent, rule set, player and use of
 * hints, and keeps the latest games for a chart. Once reading has succeeded, vypisStatistiky
 * prints the sections from those totals, beside exact figures calculated from the rules. Shares of
 * won games are divided by the number of games, so the full report is printed only when at least
 * one record was read. Results and complaints go to separate streams, and the run ends in a status
 * number.
 */
#include "historie/StatistikyHistorie.h"

#include "historie/FerovostKostek.h"
#include "historie/SouborHistorie.h"
#include "model/ModelTahu.h"
#include "model/OptimumTahu.h"
#include "model/VysledkyHodu.h"
#include "platforma/SouboryPlatformy.h"
#include "platforma/Text.h"
#include "pravidla/Interval.h"
#include "pravidla/SeznamHracu.h"

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <ostream>

namespace {

// The characters of each half of a bar: negative margins to the left of the axis, positive to the right.
const long long kSirkaPulky = 25;

// Takes a share from 0 to 1 and leaves the percent sign to the caller, so an interval can print it
// once behind both bounds.
std::string procenta(double podil)
{
    return desetinne(100.0 * podil, 1);
}

// "-" where there is nothing to divide.
std::string prumerKola(const sSoucetKol& kola)
{
    return kola.kol == 0 ? "-"
                         : desetinne(static_cast<double>(kola.zapsano) / static_cast<double>(kola.kol), 3);
}

// Both counts become double before the division; whole numbers would turn 3 lost turns of 8 into 0
// instead of 0.375.
std::string podilNic(const sSoucetKol& kola)
{
    return kola.kol == 0 ? "-"
                         : desetinne(static_cast<double>(kola.ztracenych) / static_cast<double>(kola.kol), 4);
}

// Sums are added, never averages, so longer games weigh more: 3000 points in 10 turns and 15000 in
// 30 give 18000 / 40 = 450 a turn, not 400, the middle of 300 and 500.
void pricti(sSoucetKol& soucet, const sStranaZaznamu& strana)
{
    soucet.kol += strana.kol;
    soucet.zapsano += strana.zapsano;
    soucet.ztracenych += strana.ztracenych;
}

// The heading and the rows share these widths. Values come as finished text, so the exact rows can
// leave the count of turns empty.
std::string radekKol(const std::string& nazev, const std::string& kol, const std::string& prumer,
                     const std::string& nic)
{
    return "  " + doplnVpravo(nazev, 20) + doplnVlevo(kol, 7) + doplnVlevo(prumer, 22) + doplnVlevo(nic, 21);
}

// Needs at least one game, as the share divides by their number. Opponents are listed only when
// there are two or more; a single one would repeat the total.
void vypisVyhry(std::ostream& vystup, const SouhrnHistorie& souhrn)
{
    const sSouhrnHer& vse = souhrn.vratVse();
    const sInterval interval = vratIntervalPodilu(vse.vyherHrace, vse.her);
    vystup << "Dohranych her: " << vse.her << '\n'
           << "  vyhral hrac:    " << vse.vyherHrace << '\n'
           << "  vyhral pocitac: " << vse.her - vse.vyherHrace << '\n';
    if (souhrn.vratSoupere().size() > 1) {
        for (const auto& [souper, jeho] : souhrn.vratSoupere()) {
            vystup << "  her proti souperi " << souper << ": " << jeho.her << '\n';
        }
    }
    vystup << "  podil vyher hrace: "
           << procenta(static_cast<double>(vse.vyherHrace) / static_cast<double>(vse.her))
           << " %, 95% interval (Wilson) " << procenta(interval.dolni) << " az " << procenta(interval.horni)
           << " %\n";
}

// `soupere` must split the same games that `vse` sums: the player's row covers them all, while the
// computer gets one measured row for each opponent.
void vypisKola(std::ostream& vystup, const sSouhrnHer& vse,
               const std::vector<std::pair<std::string, sSouhrnHer>>& soupere, const sPresnaSila& sila)
{
    vystup << "Body za kolo: prumer = vsechny zapsane body / vsechna kola (kolo bez bodu je 0)\n"
           << radekKol("", "kol", "prumer bodu za kolo", "podil kol bez bodu") << '\n'
           << radekKol("hrac", std::to_string(vse.hrac.kol), prumerKola(vse.hrac), podilNic(vse.hrac))
           << '\n';
    for (const auto& [souper, jeho] : soupere) {
        vystup << radekKol(souper + ", namereno", std::to_string(jeho.pocitac.kol), prumerKola(jeho.pocitac),
                           podilNic(jeho.pocitac))
               << '\n';
    }
    vystup << radekKol("pocitac, presne", "", desetinne(sila.prumerPocitace, 3),
                       desetinne(sila.nicPocitace, 4))
           << '\n'
           << radekKol("optimum kola, presne", "", desetinne(sila.prumerOptima, 3),
                       desetinne(sila.nicOptima, 4))
           << '\n';
}

// One bar of the chart: the date and time, the margin, and the bar on its side of the axis.
std::string radekGrafu(const sZaznamHry& zaznam, long long krok)
{
    // Subtracted in long long, so that the margin can go negative whatever type the score has.
    const long long rozdil = static_cast<long long>(zaznam.hrac.skore) - zaznam.pocitac.skore;
    const long long velikost = rozdil < 0 ? -rozdil : rozdil;
    // Rounds to the nearest step, but shows at least one mark for any margin other than 0. With a
    // step of 100, 149 points give 1 mark, 150 give 2, 20 are raised from 0 to 1, and a draw has
    // none.
    const long long znaku =
        std::min(kSirkaPulky, std::max(rozdil != 0 ? 1LL : 0LL, (velikost + krok / 2) / krok));
    const std::string sloupec(static_cast<std::size_t>(znaku), '#');
    // Takes characters 0 to 9 and 11 to 15 of the time and drops the one between; the text must
    // have at least 11 characters, or substr throws. A negative bar is padded from the left so
    // that it ends at the axis.
    return "  " + zaznam.cas.substr(0, 10) + ' ' + zaznam.cas.substr(11, 5) + "  " +
           doplnVlevo((rozdil > 0 ? "+" : "") + std::to_string(rozdil), 6) + "  " +
           doplnVlevo(rozdil < 0 ? sloupec : "", static_cast<std::size_t>(kSirkaPulky)) + '|' +
           (rozdil > 0 ? sloupec : "");
}

void vypisGraf(std::ostream& vystup, const SouhrnHistorie& souhrn)
{
    const std::vector<sZaznamHry> posledni = souhrn.vratPosledni();
    long long nejvic = 0;
    for (const sZaznamHry& zaznam : posledni) {
        const long long rozdil = static_cast<long long>(zaznam.hrac.skore) - zaznam.pocitac.skore;
        nejvic = std::max(nejvic, rozdil < 0 ? -rozdil : rozdil);
    }
    // The smallest step of 50 points that fits the widest margin into one half.
    const long long krok = std::max(1LL, (nejvic + 50 * kSirkaPulky - 1) / (50 * kSirkaPulky)) * 50;
    if (souhrn.vratVse().her > kHerGrafu) {
        vystup << "Poslednich " << kHerGrafu << " her z " << souhrn.vratVse().her;
    } else {
        vystup << "Vsechny hry";
    }
    vystup << ": rozdil skore hrac minus pocitac, nejstarsi nahore\n"
           << "  (jeden znak # = " << krok << " bodu)\n";
    for (const sZaznamHry& zaznam : posledni) {
        vystup << radekGrafu(zaznam, krok) << '\n';
    }
}

// Unlike the other sections, this row may have no games: the table appears as soon as one game had
// hints, even if none was played without them. The share and the interval then stay "-".
std::string radekNapovedy(const std::string& nazev, const sSouhrnHer& souhrn)
{
    std::string vyhry = "-";
    std::string interval = "-";
    if (souhrn.her > 0) {
        const sInterval podil = vratIntervalPodilu(souhrn.vyherHrace, souhrn.her);
        vyhry = std::to_string(souhrn.vyherHrace) + " (" +
                procenta(static_cast<double>(souhrn.vyherHrace) / static_cast<double>(souhrn.her)) + " %)";
        interval = procenta(podil.dolni) + " az " + procenta(podil.horni) + " %";
    }
    return "  " + doplnVpravo(nazev, 14) + doplnVlevo(std::to_string(souhrn.her), 5) + doplnVlevo(vyhry, 14) +
           doplnVlevo(interval, 17) + doplnVlevo(prumerKola(souhrn.hrac), 15) +
           doplnVlevo(podilNic(souhrn.hrac), 11);
}

// The widths of the heading repeat those in radekNapovedy; change them together.
void vypisNapovedu(std::ostream& vystup, const SouhrnHistorie& souhrn)
{
    vystup << "S napovedou a bez ni (vase hry, vase kola):\n"
           << "  " << doplnVpravo("", 14) << doplnVlevo("her", 5) << doplnVlevo("vyhry hrace", 14)
           << doplnVlevo("95% interval", 17) << doplnVlevo("bodu za kolo", 15) << doplnVlevo("bez bodu", 11)
           << '\n'
           << radekNapovedy("s napovedou", souhrn.vratSNapovedou()) << '\n'
           << radekNapovedy("bez napovedy", souhrn.vratBezNapovedy()) << '\n';
}

// Every breakdown is filled through this one step, so the same game counts alike in each of them.
void pridejHru(sSouhrnHer& souhrn, const sZaznamHry& zaznam)
{
    ++souhrn.her;
    souhrn.vyherHrace += zaznam.vyhralHrac ? 1 : 0;
    pricti(souhrn.hrac, zaznam.hrac);
    pricti(souhrn.pocitac, zaznam.pocitac);
}

// Each rule set on its own: its games and wins, its turns beside the exact figures of its rules.
void vypisSkupiny(std::ostream& vystup, const SouhrnHistorie& souhrn, const sPresnaSila& sila)
{
    // A group is created only when a game is about to be added to it, so the share below never
    // divides by zero.
    for (const sSkupinaPravidel& skupina : souhrn.vratSkupiny()) {
        const sSouhrnHer& vse = skupina.vse;
        vystup << "Pravidla: " << vratPopisSadyPravidel(skupina.pravidla) << '\n'
               << "  her: " << vse.her << ", vyhral hrac: " << vse.vyherHrace << " ("
               << procenta(static_cast<double>(vse.vyherHrace) / static_cast<double>(vse.her)) << " %)\n";
        // Only these three properties decide whether the ready figures in `sila` are used. A set
        // that differs from the default rules elsewhere takes them too and saves a new
        // calculation.
        const bool vychozi = skupina.pravidla.minimum == kMinimumKola && skupina.pravidla.maVychoziHody() &&
                             !skupina.pravidla.plneVolitelne;
        vypisKola(vystup, vse, skupina.soupere, vychozi ? sila : vypocitejPresnouSilu(skupina.pravidla));
        vystup << '\n';
    }
    if (souhrn.vratHerMimoSkupiny() > 0) {
        vystup << "Her s dalsimi pravidly (nad " << kNejviceSkupinPravidel
               << " ruznych): " << souhrn.vratHerMimoSkupiny() << "\n\n";
    }
}

// The map holds positions in the vector, which stay valid when the vector grows and keep the
// opponents in order of first appearance. For a known name emplace changes nothing and returns the
// old position; for a new one the position is the size before the append, so the append must
// follow.
void pridejSoupere(sSkupinaPravidel& skupina, const sZaznamHry& zaznam)
{
    const auto [kde, novy] = skupina.indexySouperu.emplace(zaznam.souper, skupina.soupere.size());
    if (novy) {
        skupina.soupere.emplace_back(zaznam.souper, sSouhrnHer());
    }
    pridejHru(skupina.soupere[kde->second].second, zaznam);
}

// The damaged lines: the first few by number, the rest counted in one line.
void vypisPoskozene(std::ostream& chyby, const std::string& nazev, const sCteniHistorie& cteni)
{
    for (std::uint64_t radek : cteni.prvniPoskozene) {
        chyby << "Radek " << radek << " historie " << nazev << " je poskozeny, vynechavam ho.\n";
    }
    // With 12 damaged lines of which 5 were named, this reports 7 more and 12 in total.
    if (cteni.poskozenych > cteni.prvniPoskozene.size()) {
        chyby << "Dalsich " << cteni.poskozenych - cteni.prvniPoskozene.size()
              << " poskozenych radku historie " << nazev << " vynechavam (celkem " << cteni.poskozenych
              << ").\n";
    }
    if (cteni.novejsich > 0) {
        chyby << "Zaznamu v novejsi verzi formatu (" << cteni.nejnovejsiVerze << "): " << cteni.novejsich
              << "; ctu z nich jen sloupce verze " << kVerzeHistorie << ".\n";
    }
    // Pushes the complaints out before the statistics are printed, so they keep their place when
    // both streams share a terminal.
    chyby.flush();
}

// Every person's name and computer player over all games, beside the exact figures.
void vypisHrace(std::ostream& vystup, const SouhrnHistorie& souhrn, const sPresnaSila& sila)
{
    vystup << "Hraci podle jmen (vsechny hry, z toho u jedne klavesnice " << souhrn.vratHerMist()
           << "; pocitac na vice mistech jednou):\n"
           << "  " << doplnVpravo("", 20) << doplnVlevo("her", 6) << doplnVlevo("vyher", 7)
           << doplnVlevo("kol", 8) << doplnVlevo("bodu za kolo", 15) << doplnVlevo("bez bodu", 10) << '\n';
    for (const sHracHistorie& hrac : souhrn.vratHrace()) {
        const std::string jmeno = vratTisknutelne(hrac.jmeno) + (hrac.pocitac ? " (pocitac)" : "");
        // Padding goes by bytes, so the width grows by the bytes beyond one per character: a name
        // of 6 bytes and 4 characters is padded to 22 bytes, which show as 20 columns.
        vystup << "  " << doplnVpravo(jmeno, 20 + jmeno.size() - vratPocetZnaku(jmeno))
               << doplnVlevo(std::to_string(hrac.her), 6) << doplnVlevo(std::to_string(hrac.vyher), 7)
               << doplnVlevo(std::to_string(hrac.kola.kol), 8) << doplnVlevo(prumerKola(hrac.kola), 15)
               << doplnVlevo(podilNic(hrac.kola), 10) << '\n';
    }
    if (souhrn.vratMistMimoHrace() > 0) {
        vystup << "  (dalsich mist nad " << kNejviceHracuHistorie << " jmen: " << souhrn.vratMistMimoHrace()
               << ")\n";
    }
    // 41 is the name, games, wins and turns columns together (20 + 6 + 7 + 8), so the exact
    // figures stand under the measured ones.
    vystup << "  " << doplnVpravo("pocitac, presne", 41) << doplnVlevo(desetinne(sila.prumerPocitace, 3), 15)
           << doplnVlevo(desetinne(sila.nicPocitace, 4), 10) << '\n'
           << "  " << doplnVpravo("optimum kola, presne", 41)
           << doplnVlevo(desetinne(sila.prumerOptima, 3), 15) << doplnVlevo(desetinne(sila.nicOptima, 4), 10)
           << '\n';
}

} // namespace

// Figures for the default rules. The computer's own decisions and the best possible ones are
// evaluated over the same roll results, so the two pairs can be compared directly.
sPresnaSila vypocitejPresnouSilu()
{
    const VysledkyHodu& vysledky = VysledkyHodu::vratSdilene();
    const sPravidlaTahu pravidla;
    const OptimumTahu optimum(vysledky, pravidla);
    const sRozdeleniTahu pocitac = vratRozdeleniTahu(vysledky, pravidla, vratRozhodovaniPocitace());
    const sRozdeleniTahu nejlepsi = vratRozdeleniTahu(vysledky, pravidla, optimum.vratRozhodovani());
    return {pocitac.vratPrumer(), pocitac.vratNic(), nejlepsi.vratPrumer(), nejlepsi.vratNic()};
}

// The roll results, the turn rules and the computer's decisions must all come from the same `hra`;
// mixing in a default would give figures that fit no rule set.
sPresnaSila vypocitejPresnouSilu(const PravidlaHry& hra)
{
    const VysledkyHodu& vysledky = VysledkyHodu::vratSdilene(hra);
    const sPravidlaTahu pravidla = vratPravidlaTahu(hra);
    const OptimumTahu optimum(vysledky, pravidla);
    const sRozdeleniTahu pocitac = vratRozdeleniTahu(vysledky, pravidla, vratRozhodovaniPocitace(hra));
    const sRozdeleniTahu nejlepsi = vratRozdeleniTahu(vysledky, pravidla, optimum.vratRozhodovani());
    // Filled by position: mean and share of empty turns for the computer, then the same for the
    // optimum.
    return {pocitac.vratPrumer(), pocitac.vratNic(), nejlepsi.vratPrumer(), nejlepsi.vratNic()};
}

void SouhrnHistorie::pridejMista(const sZaznamHry& zaznam)
{
    if (zaznam.souper == kSouperMist) {
        ++m_herMist;
    }
    // A computer player on several seats of one game has one game of it, won when any seat won.
    std::size_t videni[kNejviceMistZaznamu] = {};
    // `videni` holds positions in `m_hraci` already counted for this game; only the first
    // `pocetVidenych` entries are valid.
    std::size_t pocetVidenych = 0;
    for (std::size_t i = 0; i < zaznam.mista.size(); ++i) {
        const sMistoZaznamu& misto = zaznam.mista[i];
        const std::string slovo = vratSlovoPocitace(misto.jmeno);
        // A computer player is one on all its seats; a person's name is "#" apart from them.
        const std::string klic = slovo.empty() ? "#" + misto.jmeno : slovo;
        auto kde = m_indexyHracu.find(klic);
        if (kde == m_indexyHracu.end()) {
            // When the table is full, a new name is counted by seat, and its wins and turns are
            // left out. Names already in the table go on collecting.
            if (m_hraci.size() >= kNejviceHracuHistorie) {
                ++m_mistMimoHrace;
                continue;
            }
            // The position stored is the size before the append on the next line, so the two must
            // stay together.
            kde = m_indexyHracu.emplace(klic, m_hraci.size()).first;
            m_hraci.push_back({slovo.empty() ? misto.jmeno : slovo, !slovo.empty(), 0, 0, {}});
        }
        // Taken only after the append, which may move the elements and leave an earlier reference
        // dangling.
        sHracHistorie& hrac = m_hraci[kde->second];
        const bool novy = std::find(videni, videni + pocetVidenych, kde->second) == videni + pocetVidenych;
        if (novy && pocetVidenych < kNejviceMistZaznamu) {
            videni[pocetVidenych++] = kde->second;
            ++hrac.her;
        }
        // The winner is a seat number, so at most one seat matches and a computer player on three
        // seats gains one win at most. The turns of all three seats are still added below.
        if (i == zaznam.vitezMista) {
            ++hrac.vyher;
        }
        pricti(hrac.kola, misto.strana);
    }
}

const std::vector<sHracHistorie>& SouhrnHistorie::vratHrace() const
{
    return m_hraci;
}

std::size_t SouhrnHistorie::vratMistMimoHrace() const
{
    return m_mistMimoHrace;
}

std::size_t SouhrnHistorie::vratHerMist() const
{
    return m_herMist;
}

// Adds one game to every total. Records must come oldest first, since the chart takes the order of
// calls for the order of time.
void SouhrnHistorie::pridej(const sZaznamHry& zaznam)
{
    pridejMista(zaznam);
    pridejHru(m_vse, zaznam);
    pridejHru(zaznam.napoveda ? m_sNapovedou : m_bezNapovedy, zaznam);
    // Records come in runs against one opponent: the last one is asked first.
    if (m_soupere.empty() || m_soupere[m_posledniSouper].first != zaznam.souper) {
        const auto [kde, novy] = m_indexySouperu.emplace(zaznam.souper, m_soupere.size());
        if (novy) {
            m_soupere.emplace_back(zaznam.souper, sSouhrnHer());
        }
        m_posledniSouper = kde->second;
    }
    pridejHru(m_soupere[m_posledniSouper].second, zaznam);
    auto skupina = std::find_if(m_skupiny.begin(), m_skupiny.end(), [&zaznam](const sSkupinaPravidel& s) {
        return s.pravidla == zaznam.pravidla;
    });
    if (skupina == m_skupiny.end() && m_skupiny.size() < kNejviceSkupinPravidel) {
        m_skupiny.push_back({zaznam.pravidla, sSouhrnHer(), {}, {}});
        // The append may have moved the vector, so the iterator from the search is replaced.
        skupina = m_skupiny.end() - 1;
    }
    if (skupina == m_skupiny.end()) {
        // Such a game is missing only from the rule groups; the overall totals above already
        // include it.
        ++m_mimoSkupiny;
    } else {
        pridejHru(skupina->vse, zaznam);
        pridejSoupere(*skupina, zaznam);
    }
    if (m_posledni.size() < kHerGrafu) {
        m_posledni.push_back(zaznam);
    } else {
        m_posledni[m_dalsi] = zaznam;
    }
    // Moves on while the buffer is still filling, so it is back at 0, the oldest game, when the
    // buffer becomes full. From then on it always points at the oldest game, the next to be
    // overwritten.
    m_dalsi = (m_dalsi + 1) % kHerGrafu;
}

const sSouhrnHer& SouhrnHistorie::vratVse() const
{
    return m_vse;
}

const std::vector<std::pair<std::string, sSouhrnHer>>& SouhrnHistorie::vratSoupere() const
{
    return m_soupere;
}

const std::vector<sSkupinaPravidel>& SouhrnHistorie::vratSkupiny() const
{
    return m_skupiny;
}

std::size_t SouhrnHistorie::vratHerMimoSkupiny() const
{
    return m_mimoSkupiny;
}

const sSouhrnHer& SouhrnHistorie::vratSNapovedou() const
{
    return m_sNapovedou;
}

const sSouhrnHer& SouhrnHistorie::vratBezNapovedy() const
{
    return m_bezNapovedy;
}

// Returns a copy, oldest first. Before the buffer is full, its own order is already right. With
// room for 3, after a fourth game the slots hold 4, 2, 3 and `m_dalsi` is 1: the part from slot 1
// gives 2, 3 and the part before it adds 4.
std::vector<sZaznamHry> SouhrnHistorie::vratPosledni() const
{
    if (m_posledni.size() < kHerGrafu) {
        return m_posledni;
    }
    std::vector<sZaznamHry> poradi(m_posledni.begin() + static_cast<std::ptrdiff_t>(m_dalsi),
                                   m_posledni.end());
    poradi.insert(poradi.end(), m_posledni.begin(),
                  m_posledni.begin() + static_cast<std::ptrdiff_t>(m_dalsi));
    return poradi;
}

// Names only the differences from the default rules; a set without any gets a fixed text, so the
// heading is never blank.
std::string vratPopisSadyPravidel(const PravidlaHry& pravidla)
{
    std::string popis;
    for (const std::string& rozdil : vratRozdilyPravidel(pravidla)) {
        popis += (popis.empty() ? "" : ", ") + rozdil;
    }
    return popis.empty() ? std::string("pravidla hry") : popis;
}

// Needs at least one game in `souhrn`, and `sila` must hold the figures of the default rules.
void vypisStatistiky(std::ostream& vystup, const std::string& nazev, const SouhrnHistorie& souhrn,
                     const sPresnaSila& sila)
{
    vystup << "Historie her: " << nazev << "\n\n";
    vypisVyhry(vystup, souhrn);
    vystup << '\n';
    const std::vector<sSkupinaPravidel>& skupiny = souhrn.vratSkupiny();
    // One common table is right only if every game used the default rules. Otherwise the averages
    // would mix rule sets and stand beside exact figures that don't apply to them.
    if (skupiny.size() == 1 && souhrn.vratHerMimoSkupiny() == 0 && skupiny.front().pravidla.jsouVychozi()) {
        vypisKola(vystup, souhrn.vratVse(), souhrn.vratSoupere(), sila);
        vystup << '\n';
    } else {
        // Each game beside the exact figures of its own rules.
        vypisSkupiny(vystup, souhrn, sila);
    }
    if (souhrn.vratHerMist() > 0) {
        vypisHrace(vystup, souhrn, sila);
        vystup << '\n';
    }
    vypisGraf(vystup, souhrn);
    if (souhrn.vratSNapovedou().her > 0) {
        vystup << '\n';
        vypisNapovedu(vystup, souhrn);
    }
    vystup.flush();
}

// Returns 4 when the history can't be read and 0 otherwise, also when there is no game yet.
int spustStatistiky(const std::filesystem::path& slozka, std::ostream& vystup, std::ostream& chyby)
{
    const SouborHistorie soubor(slozka);
    SouhrnHistorie souhrn;
    const sCteniHistorie cteni = soubor.nacti([&souhrn](const sZaznamHry& zaznam) { souhrn.pridej(zaznam); });
    if (!cteni.chyba.empty()) {
        // Records read before the failure are already in `souhrn`, but it is dropped here, so
        // totals of half a history are never printed.
        chyby << cteni.chyba << std::endl;
        return 4;
    }
    vypisPoskozene(chyby, soubor.vratNazev(), cteni);
    if (!cteni.existuje) {
        vystup << "Zatim zadna dohrana hra: historie " << soubor.vratNazev() << " neexistuje." << std::endl;
    } else if (cteni.zaznamu == 0) {
        vystup << "Zatim zadna dohrana hra: historie " << soubor.vratNazev() << " zadnou neobsahuje."
               << std::endl;
    } else {
        vypisStatistiky(vystup, soubor.vratNazev(), souhrn, vypocitejPresnouSilu());
    }
    FerovostKostek ferovost;
    // Reads the folder separately from the history, so the fairness section can appear even when
    // no finished game was found.
    ferovost.pridejSlozku(slozka);
    if (ferovost.vratHer() > 0) {
        vystup << '\n';
        vypisFerovost(vystup, ferovost);
    }
    return 0;
}

int spustStatistikyUzivatele()
{
    std::filesystem::path slozka;
    std::string chyba;
    if (!SouborHistorie::najdiSlozku(slozka, chyba)) {
        std::cerr << "Historii her nelze najit: " << chyba << std::endl;
        return 4;
    }
    const int status = spustStatistiky(slozka, std::cout, std::cerr);
    // Cleared so that a value left by an earlier call isn't taken for the reason the flush failed.
    errno = 0;
    std::cout.flush();
    // The stream remembers failures, so this also catches a write that failed earlier. Status 3
    // then replaces whatever spustStatistiky returned.
    if (!std::cout.good()) {
        // Copied before anything is written to the error stream, which could change errno.
        const int kod = errno;
        std::cerr << "Zapis na standardni vystup selhal: "
                  << vratDuvod(vratChybuCisla(OperaceSouboru::zapis, {}, kod)) << std::endl;
        return 3;
    }
    return status;
}
