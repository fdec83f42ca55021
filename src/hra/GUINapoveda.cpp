/*
 * Puts the adviser's result for a throw into words and shows it in the design's frame. vratRadu
 * gets the advice, if there is an adviser, radkyRady turns it into plain rows, and vypisRadu
 * frames them. The compact selection screen takes the same rows unframed, so a change of their
 * number or width affects both layouts.
 */
#include "hra/GUI.h"

#include "CastiObrazovky.h"
#include "hra/StulHracu.h"
#include "hra/ZdrojRady.h"
#include "platforma/Text.h"
#include "pravidla/Player.h"

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace obrazovka;

namespace {

// Expected points with one decimal in seven columns, whatever the process's locale.
std::string hodnotaRady(double hodnota)
{
    return doplnVlevo(desetinne(hodnota, 1), 7);
}

// "1)", "1) a 3)", "1), 2) a 4)".
std::string seznamCisel(const std::vector<int>& cisla)
{
    // The last of several numbers is joined by " a ", the earlier ones by commas; an empty list
    // gives an empty text.
    std::string text;
    for (std::size_t i = 0; i < cisla.size(); ++i) {
        if (i > 0) {
            text += i + 1 == cisla.size() ? " a " : ", ";
        }
        text += std::to_string(cisla[i]) + ")";
    }
    return text;
}

// A chance to win in percent with one decimal, whatever the process's locale: "  54.3 %".
std::string sanceRady(double sance)
{
    return doplnVlevo(desetinne(sance * 100.0, 1), 7) + " %";
}

// For banking, the list and the dice count of `volba` aren't read. Otherwise {1, 3} with two dice
// left gives "odlozit 1) a 3), hodit 2 kostkami".
std::string popisVolby(const sVolbaRady& volba, int bodyZapisu)
{
    if (volba.zapsat) {
        return "ukoncit kolo a zapsat " + std::to_string(bodyZapisu) + " bodu";
    }
    return "odlozit " + seznamCisel(volba.odlozit) + ", hodit " + std::to_string(volba.kostekDal) +
           (volba.kostekDal == 1 ? " kostkou" : " kostkami");
}

} // namespace

// Without an adviser the result is empty and the players aren't touched; with one, both must be
// non-null. The score of `p1` goes first, so the order of the two matters.
std::optional<sRadaHodu> GUI::vratRadu(const std::vector<sKombinace>& kombinace,
                                       const std::vector<int>& odlozene, int docasne, Player* p1, Player* p2)
{
    if (m_radce == nullptr) {
        return std::nullopt;
    }
    return m_radce->poradit(kombinace, static_cast<int>(odlozene.size()), docasne, p1->get_stavSkore(),
                            p2->get_stavSkore());
}

namespace obrazovka {

// Gives four rows, and four or five more when `rada` carries the chances to win. `stul` may be
// null, which means the game of two sides.
std::vector<std::string> radkyRady(const sRadaHodu& rada, int minimumKola, const StulHracu* stul)
{
    // Shown in place of a figure when the turn can't be banked yet; the value of banking isn't
    // read then.
    const std::string nelze = "nelze, kolo by melo jen " + std::to_string(rada.bodyZapisu) +
                              " bodu (minimum " + std::to_string(minimumKola) + ")";
    std::vector<std::string> radky = {"  Nejlepsi hra: " + hodnotaRady(rada.optimum.hodnota) + "  " +
                                          popisVolby(rada.optimum, rada.bodyZapisu),
                                      "  Zapsat ted:   " +
                                          (rada.lzeZapsat ? hodnotaRady(rada.zapisTed.hodnota) + "  " +
                                                                popisVolby(rada.zapisTed, rada.bodyZapisu)
                                                          : "      -  " + nelze),
                                      "  Pocitac by:   " + hodnotaRady(rada.pocitac.hodnota) + "  " +
                                          popisVolby(rada.pocitac, rada.bodyZapisu),
                                      "  (cisla: ocekavane body kola, kdyz pak hrajete nejlepe)"};
    if (rada.mistr) {
        const sRadaMistra& mistr = *rada.mistr;
        // A table of two seats is worded like the game of two sides. From three seats the rows
        // name the strongest opponent of the seat on move, and the count picks the Czech form: 4
        // hrace, 5 hracu.
        if (stul != nullptr && stul->vratPocet() > 2) {
            // For more than two there is no exact solution: the chance against the leader alone.
            radky.push_back("  Pro " + std::to_string(stul->vratPocet()) +
                            (stul->vratPocet() < 5 ? " hrace" : " hracu") +
                            " neni presna sance na vyhru; jen odhad proti vedoucimu");
            radky.push_back("  souperi " +
                            stul->vratMisto(stul->vratNejsilnejsihoSoupere(stul->vratNaTahu())).jmeno +
                            ", jako by hral jen on, oba nejlepe o vyhru:");
        } else {
            radky.emplace_back("  Sance na vyhru ve hre, kdyz od ted oba hrajete nejlepe o vyhru:");
        }
        radky.push_back("  Nejlepsi hra: " + sanceRady(mistr.nejlepsi.hodnota) + "  " +
                        popisVolby(mistr.nejlepsi, rada.bodyZapisu));
        // This is a bare chance between 0 and 1, not a choice with a description like the row
        // above.
        radky.push_back("  Zapsat ted:   " +
                        (rada.lzeZapsat ? sanceRady(mistr.zapisTed) : std::string("      -    nelze")));
        radky.emplace_back(mistr.shoda ? "  Nejlepsi hra o vyhru je tataz jako nejlepsi hra kola."
                                       : "  Pozor: o vyhru je lepsi jina hra nez nejlepsi hra kola!");
    }
    return radky;
}

} // namespace obrazovka

// Each row gets its frame from radekRamecku, so radkyRady must return rows without borders or tabs
// of their own.
void GUI::vypisRadu(const sRadaHodu& rada)
{
    radek(m_vystup, kPrazdnyRadek);
    radek(m_vystup, "\t|\t\t\t\t-=Napoveda=-\t\t\t\t\t|");
    for (const std::string& obsah : radkyRady(rada, m_minimumKola, m_stul)) {
        radek(m_vystup, radekRamecku(obsah));
    }
    radek(m_vystup, kPrazdnyRadek);
}
