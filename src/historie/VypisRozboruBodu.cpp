/*
 * Prints a game's analysis in expected points of a round, for any number of sides, as a text
 * report or as tab-separated lines. Both functions go through the sides by index and use vypsat to
 * choose whose decisions, throws and totals appear; the control sum is printed regardless of that
 * choice. Descriptions of throws and choices come from popisHodu and popisVolby, shared with the
 * two-sided report. Here the luck and losses in sSoucetStrany are points, not percentage points of
 * a chance.
 */
#include "historie/VypisRozboru.h"

#include "platforma/Text.h"

#include <ostream>

namespace {

// A side beyond the end of vypsat counts as not chosen, so a short or empty vector hides sides
// instead of being read out of range. A negative side cast to size_t becomes huge and is refused
// the same way.
bool vypisujeSe(const std::vector<bool>& vypsat, std::size_t strana)
{
    return strana < vypsat.size() && vypsat[strana];
}

std::string radek(const std::string& nazev, const std::string& hodnota)
{
    return "  " + doplnVpravo(nazev, 40) + doplnVlevo(hodnota, 14) + '\n';
}

void vypisSouhrnStrany(std::ostream& vystup, const sSoucetStrany& strana)
{
    vystup << radek("Stesti hodu (body)", seZnamenkem(strana.stesti))
           << radek("Ztraty rozhodnuti (body)", desetinne(strana.ztraty, 2))
           << radek("Rozhodnuti", std::to_string(strana.rozhodnuti))
           << radek("Prumerna ztrata (body)", desetinne(strana.vratPrumernouZtratu(), 3))
           << radek("Ztraty nad " + desetinne(kZtrataBodu1, 0) + " bodu", std::to_string(strana.nad1))
           << radek("Ztraty nad " + desetinne(kZtrataBodu5, 0) + " bodu", std::to_string(strana.nad5));
}

// Unlike the two-sided report, this shows no opponent's score and compares the choices by expected
// points, with the loss from vratZtratuBodu instead of vratZtratu.
void vypisZtratu(std::ostream& vystup, std::size_t poradi, const sRozhodnutiRozboru& r)
{
    vystup << doplnVlevo(std::to_string(poradi), 3) << ". kolo " << r.kolo << ", hod " << r.hod << ", skore "
           << r.moje << ", body kola " << r.skoreKola << '\n'
           << "     " << popisHodu(r) << '\n'
           << "     zvoleno:  " << doplnVpravo(popisVolby(r.zvolena), 40) << " ocekavane body "
           << desetinne(r.body, 1) << '\n'
           << "     nejlepsi: " << doplnVpravo(popisVolby(r.nejlepsi), 40) << " ocekavane body "
           << desetinne(r.bodyNejlepsi, 1) << '\n'
           << "     ztrata " << desetinne(r.vratZtratuBodu(), 2) << " ocekavanych bodu kola\n";
}

// Unlike the two-sided check, this one is also made for an unfinished game, since it balances turn
// by turn and needs no winner. The remainder is in points already and isn't scaled by 100.
void vypisKontroluBodu(std::ostream& vystup, const sRozborBodu& rozbor)
{
    vystup << "Kontrola souctu po tazich (ocekavane body na zacatku tahu + stesti - ztraty\n"
              "= zapsane body): ";
    if (rozbor.jeSoucetVPoradku()) {
        vystup << "v poradku (nejvetsi zbytek " << vedecky(rozbor.kontrola) << " bodu)\n";
    } else {
        vystup << "NESEDI, zbytek az " << vedecky(rozbor.kontrola)
               << " bodu; rozbor neodpovida pravidlum hry\n";
    }
}

} // namespace

// jmena, vypsat, rozbor.skore and rozbor.strany are all matched by the side's index. dohrana
// changes only the heading of the scores.
void vypisRozborBodu(std::ostream& vystup, const sRozborBodu& rozbor, const std::vector<std::string>& jmena,
                     const std::vector<bool>& vypsat, bool dohrana)
{
    vystup << "Rozbor hry " << rozbor.stran << " hracu v ocekavanych bodech kola\n"
           << "S vice nez dvema hraci neni presna sance na vyhru: kazde rozhodnuti a kazdy hod\n"
           << "se meri ocekavanymi body tahu proti nejlepsi hre na jeden tah.\n\n"
           << (dohrana ? "Skore na konci hry:\n" : "Skore, hra nedohrana:\n");
    // Scores are listed for all sides that have a name, whether or not vypsat chooses them. The
    // loop stops at the shorter list, so a missing name ends the listing without an access out of
    // range.
    for (std::size_t s = 0; s < rozbor.skore.size() && s < jmena.size(); ++s) {
        vystup << "  " << s + 1 << ". " << doplnVpravo(jmena[s], 20)
               << doplnVlevo(std::to_string(rozbor.skore[s]), 6) << '\n';
    }
    for (std::size_t s = 0; s < rozbor.strany.size() && s < jmena.size(); ++s) {
        // Skipping leaves s as it is, so a chosen side keeps its own number: with only the third
        // side chosen, the heading still says 3.
        if (!vypisujeSe(vypsat, s)) {
            continue;
        }
        const sSoucetStrany& strana = rozbor.strany[s];
        vystup << '\n' << jmena[s] << " (" << s + 1 << ". na tahu):\n";
        vypisSouhrnStrany(vystup, strana);
        vystup << "Nejvetsi ztraty - " << jmena[s] << ":\n";
        if (strana.nejvetsi.empty()) {
            vystup << "  zadne: kazde rozhodnuti bylo nejlepsi\n";
        }
        for (std::size_t i = 0; i < strana.nejvetsi.size(); ++i) {
            vypisZtratu(vystup, i + 1, rozbor.rozhodnuti[strana.nejvetsi[i]]);
        }
    }
    vystup << '\n';
    vypisKontroluBodu(vystup, rozbor);
}

// Uses the record kinds of vypisRozborTsv, but the luck and loss values are in points.
void vypisRozborBoduTsv(std::ostream& vystup, const sRozborBodu& rozbor, const std::vector<bool>& vypsat)
{
    for (const sRozhodnutiRozboru& r : rozbor.rozhodnuti) {
        if (vypisujeSe(vypsat, static_cast<std::size_t>(r.strana))) {
            // The dash fills the field where the two-sided output has the loss of chance, so the
            // loss in points stays in the fifth field in both.
            vystup << "rozhodnuti\t" << r.strana + 1 << '\t' << r.kolo << "\t-\t"
                   << desetinne(r.vratZtratuBodu(), 6) << '\n';
        }
    }
    for (const sHodBodu& h : rozbor.hody) {
        if (vypisujeSe(vypsat, static_cast<std::size_t>(h.strana))) {
            vystup << "hod\t" << h.strana + 1 << '\t' << h.kolo << '\t' << desetinne(h.vratStesti(), 6)
                   << '\n';
        }
    }
    for (std::size_t s = 0; s < rozbor.strany.size(); ++s) {
        if (vypisujeSe(vypsat, s)) {
            const sSoucetStrany& strana = rozbor.strany[s];
            vystup << "souhrn\t" << s + 1 << '\t' << desetinne(strana.stesti, 6) << '\t'
                   << desetinne(strana.ztraty, 6) << '\t' << strana.rozhodnuti << '\n';
        }
    }
    vystup << "kontrola\t" << vedecky(rozbor.kontrola) << '\n';
}
