/*
 * Keeps the seats of a game in playing order, finds opponents and the leader by score, and formats
 * the scores as text. Each seat pairs its description with a plain pointer to a player owned
 * elsewhere, so the players must outlive the table or be replaced together with it. Scores are
 * read from the players at each call, never copied, so the results follow the game as it goes.
 */
#include "hra/StulHracu.h"

#include "platforma/Text.h"
#include "pravidla/Player.h"

#include <algorithm>

namespace {

// The text of the frame's box between "\t|\t" and its closing "|": 72 columns.
constexpr std::size_t kSirkaBoxu = 72;
// Two cells of 36 columns fill one row of the box.
constexpr std::size_t kSirkaBunky = kSirkaBoxu / 2;

// Width is measured by vratPocetZnaku and not by the string's size. Text already as wide as asked
// is returned whole, which also keeps the unsigned subtraction from wrapping.
std::string doplnZnaky(const std::string& text, std::size_t sirka)
{
    const std::size_t znaku = vratPocetZnaku(text);
    return znaku < sirka ? text + std::string(sirka - znaku, ' ') : text;
}

} // namespace

void StulHracu::pridej(const sMistoHrace& misto, Player* hrac)
{
    m_mista.push_back({misto, hrac});
}

std::size_t StulHracu::vratPocet() const
{
    return m_mista.size();
}

const sMistoHrace& StulHracu::vratMisto(std::size_t misto) const
{
    return m_mista.at(misto).misto;
}

Player& StulHracu::vratHrace(std::size_t misto) const
{
    return *m_mista.at(misto).hrac;
}

void StulHracu::nastavNaTahu(std::size_t misto)
{
    m_naTahu = misto;
}

std::size_t StulHracu::vratNaTahu() const
{
    return m_naTahu;
}

std::size_t StulHracu::najdi(const Player* hrac) const
{
    for (std::size_t i = 0; i < m_mista.size(); ++i) {
        if (m_mista[i].hrac == hrac) {
            return i;
        }
    }
    // The seat count stands for "not found", so callers must compare before using it as an index.
    return m_mista.size();
}

std::size_t StulHracu::vratNejsilnejsihoSoupere(std::size_t misto) const
{
    // The seat count marks that no opponent was seen yet, and is returned if there is none. With
    // scores 500, 900 and 900, seat 0 gets seat 1, as a tie keeps the lower seat.
    std::size_t nejlepsi = m_mista.size();
    for (std::size_t i = 0; i < m_mista.size(); ++i) {
        if (i != misto && (nejlepsi == m_mista.size() ||
                           m_mista[i].hrac->get_stavSkore() > m_mista[nejlepsi].hrac->get_stavSkore())) {
            nejlepsi = i;
        }
    }
    return nejlepsi;
}

std::size_t StulHracu::vratVedouciho() const
{
    std::size_t nejlepsi = 0;
    for (std::size_t i = 1; i < m_mista.size(); ++i) {
        if (m_mista[i].hrac->get_stavSkore() > m_mista[nejlepsi].hrac->get_stavSkore()) {
            nejlepsi = i;
        }
    }
    // An empty table also gives 0; ties keep the lower seat.
    return nejlepsi;
}

bool StulHracu::jeJedinyClovek(std::size_t misto) const
{
    for (std::size_t i = 0; i < m_mista.size(); ++i) {
        // Each seat must be a person exactly when it is the one asked about, so a second person or
        // a computer at that seat both fail.
        if (m_mista[i].misto.jeClovek() != (i == misto)) {
            return false;
        }
    }
    return true;
}

std::vector<std::string> StulHracu::vratRadkySkore() const
{
    std::vector<std::string> radky;
    for (std::size_t i = 0; i < m_mista.size(); i += 2) {
        std::string text;
        // The bound matters for an odd count: five seats give three rows, the last with one cell
        // padded to the full box.
        for (std::size_t j = i; j < std::min(i + 2, m_mista.size()); ++j) {
            text += doplnZnaky(std::string(j == m_naTahu ? "> " : "  ") + "Skore " + m_mista[j].misto.jmeno +
                                   ": " + std::to_string(m_mista[j].hrac->get_stavSkore()),
                               kSirkaBunky);
        }
        radky.push_back("\t|\t" + doplnZnaky(text, kSirkaBoxu) + "|");
    }
    return radky;
}

std::string StulHracu::vratRadekSkore(const std::string& nadpis, std::size_t sirka) const
{
    const std::string zacatek = nadpis.empty() ? std::string() : nadpis + "  ";
    // Names are cut one character shorter per pass until the line fits. At length 1 the line is
    // returned even if it is wider than asked, which also ends the loop.
    for (std::size_t delka = kNejdelsiJmeno;; --delka) {
        std::string skore;
        for (std::size_t i = 0; i < m_mista.size(); ++i) {
            const std::string misto = zkratNaZnaky(m_mista[i].misto.jmeno, delka) + " " +
                                      std::to_string(m_mista[i].hrac->get_stavSkore());
            skore += (i == 0 ? "" : "  ") + (i == m_naTahu ? "[" + misto + "]" : misto);
        }
        const std::size_t znaku = vratPocetZnaku(zacatek) + vratPocetZnaku(skore);
        if (znaku <= sirka || delka == 1) {
            // The gap pushes the scores to the right edge: a heading part of 10 and scores of 25
            // in a width of 40 leave 5 spaces.
            return zacatek + std::string(znaku < sirka ? sirka - znaku : 0, ' ') + skore;
        }
    }
}

std::string StulHracu::vratNadpisVyhry(std::size_t vitez, std::size_t sirka) const
{
    const sMistoHrace& misto = m_mista.at(vitez).misto;
    const std::string text =
        misto.jeClovek() ? "***Gratulujeme! Vitez: " + misto.jmeno + "***" : "Vyhral " + misto.jmeno;
    const std::size_t znaku = vratPocetZnaku(text);
    // An odd remainder goes to the right: 15 characters in 40 get 12 spaces before and 13 after.
    const std::size_t vlevo = znaku < sirka ? (sirka - znaku) / 2 : 0;
    return doplnZnaky(std::string(vlevo, ' ') + text, sirka);
}

std::vector<std::string> StulHracu::vratKonecneSkore(std::size_t vitez) const
{
    std::vector<std::string> radky;
    for (std::size_t i = 0; i < m_mista.size(); ++i) {
        radky.push_back(m_mista[i].misto.jmeno + ": " + std::to_string(m_mista[i].hrac->get_stavSkore()) +
                        (i == vitez ? " (vitez)" : ""));
    }
    return radky;
}
