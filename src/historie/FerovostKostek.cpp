/*
 * Compares how often throws without any points fell in finished games with their exact
 * probability. pridej sorts the throws of a journal by side and number of dice into two tables,
 * one of all throws and one of those without points. vypisFerovost prints the shares with their
 * intervals beside the exact value, which is found by trying every possible throw. Both the
 * counting and the exact value use jeHodBezBodu, so they share one idea of a worthless throw.
 */
#include "historie/FerovostKostek.h"

#include "historie/ZapisDeniku.h"
#include "platforma/Text.h"
#include "pravidla/Interval.h"
#include "pravidla/SeznamHracu.h"
#include "pravidla/StrukturyIncl.h"
#include "pravidla/TarvinoAnalyzer.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace {

// Both branches give a text padded to 34 characters, 20 and 14 in the second, so the columns stay
// aligned. The first branch also keeps a zero count out of the division.
std::string vratPodil(std::uint64_t uspechu, std::uint64_t pokusu)
{
    if (pokusu == 0) {
        return doplnVpravo("-", 34);
    }
    const sInterval interval = vratIntervalPodilu(uspechu, pokusu);
    const std::string podil = desetinne(static_cast<double>(uspechu) / static_cast<double>(pokusu), 4) +
                              " (" + std::to_string(uspechu) + " z " + std::to_string(pokusu) + ")";
    return doplnVpravo(podil, 20) +
           doplnVpravo(desetinne(interval.dolni, 4) + "-" + desetinne(interval.horni, 4), 14);
}

} // namespace

bool jeHodBezBodu(const std::vector<int>& steny)
{
    std::array<sKostkaPoradi, kPocetKostek> pole{};
    std::vector<int> serazene = steny;
    std::sort(serazene.begin(), serazene.end());
    // As the engine's snapshot: the dice not thrown first, as 0, then the faces ascending.
    const std::size_t volnych = std::min<std::size_t>(serazene.size(), kPocetKostek);
    for (std::size_t i = 0; i < pole.size(); ++i) {
        const std::size_t odlozenych = pole.size() - volnych;
        // With six dice in the game a throw of 5 and 2 becomes 0, 0, 0, 0, 2, 5.
        pole[i].hodnota = i < odlozenych ? 0 : serazene[i - odlozenych];
        pole[i].poradi = static_cast<int>(i);
    }
    TarvinoAnalyzer analyzer;
    analyzer.analyzujKombinace(pole.data());
    return analyzer.vratNalezeneKombinace().empty();
}

// Goes through all throws like a counter whose first die turns fastest: with six faces {6, 1} is
// followed by {1, 2}, and after {6, 6} no die is left to raise. Each added die multiplies the work
// by the number of faces.
std::uint64_t vratPocetHoduBezBodu(int kostek)
{
    std::uint64_t pocet = 0;
    std::vector<int> steny(static_cast<std::size_t>(kostek), 1);
    for (;;) {
        pocet += jeHodBezBodu(steny) ? 1U : 0U;
        std::size_t i = 0;
        while (i < steny.size() && steny[i] == kPocetSten) {
            steny[i++] = 1;
        }
        if (i == steny.size()) {
            return pocet;
        }
        ++steny[i];
    }
}

bool FerovostKostek::pridej(const sDenikHry& denik)
{
    // Given dice say nothing about chance, and an unfinished game is left out whole. The return
    // value tells whether the journal was counted.
    if (!denik.jeDohrany() || !denik.hlavicka.zadane.empty()) {
        return false;
    }
    // In a game of seats a person's seat counts as the human side, a computer player's as the
    // computer's.
    const std::vector<sMistoHrace> mista = prectiSeznamHracu(denik.hlavicka.hraci).mista;
    for (const sUdalostHry& udalost : denik.udalosti) {
        if (udalost.druh != DruhUdalosti::hod) {
            continue;
        }
        bool pocitac = udalost.pocitac;
        if (udalost.misto >= 0) {
            const auto misto = static_cast<std::size_t>(udalost.misto);
            // The event's own computer flag is not used in a game of seats; the list of players in
            // the header decides.
            pocitac = misto < mista.size() && !mista[misto].jeClovek();
        }
        const std::size_t strana = pocitac ? 1 : 0;
        const std::size_t kostek = udalost.hodnoty.size();
        // The number of dice is the index itself; in a journal read from text it is 1 to 6, as
        // sedi refuses other throws.
        ++m_hodu[strana][kostek];
        m_bezBodu[strana][kostek] += jeHodBezBodu(udalost.hodnoty) ? 1U : 0U;
    }
    ++m_her;
    return true;
}

void FerovostKostek::pridejSlozku(const std::filesystem::path& slozkaDat)
{
    for (const std::filesystem::path& cesta : vypisDohraneDeniky(slozkaDat)) {
        const sCteniDeniku cteni = prectiDenik(cesta);
        // A journal that cannot be read is skipped without a message, so one damaged file does not
        // spoil the statistics.
        if (cteni.denik) {
            pridej(*cteni.denik);
        }
    }
}

std::size_t FerovostKostek::vratHer() const
{
    return m_her;
}

std::uint64_t FerovostKostek::vratHodu(bool pocitac, int kostek) const
{
    return m_hodu[pocitac ? 1 : 0][static_cast<std::size_t>(kostek)];
}

std::uint64_t FerovostKostek::vratBezBodu(bool pocitac, int kostek) const
{
    return m_bezBodu[pocitac ? 1 : 0][static_cast<std::size_t>(kostek)];
}

void vypisFerovost(std::ostream& vystup, const FerovostKostek& ferovost)
{
    if (ferovost.vratHer() == 0) {
        return;
    }
    vystup << "Hody bez bodu podle poctu volnych kostek, s 95% intervalem (z deniku " << ferovost.vratHer()
           << " dohranych her; hry s danymi kostkami vynechany):\n";
    vystup << "  kostek  presne                   " << doplnVpravo("hrac", 34) << "pocitac\n";
    for (int kostek = 1; kostek <= kPocetKostek; ++kostek) {
        // The number of all possible throws, for two dice of six faces 36.
        std::uint64_t vsech = 1;
        for (int i = 0; i < kostek; ++i) {
            vsech *= kPocetSten;
        }
        const std::uint64_t bezBodu = vratPocetHoduBezBodu(kostek);
        const std::string presne = desetinne(static_cast<double>(bezBodu) / static_cast<double>(vsech), 4) +
                                   " (" + std::to_string(bezBodu) + "/" + std::to_string(vsech) + ")";
        std::string radek = "  " + doplnVpravo(std::to_string(kostek), 8) + doplnVpravo(presne, 25) +
                            vratPodil(ferovost.vratBezBodu(false, kostek), ferovost.vratHodu(false, kostek)) +
                            vratPodil(ferovost.vratBezBodu(true, kostek), ferovost.vratHodu(true, kostek));
        // The last column is padded as well; its trailing blanks are cut off here.
        radek.erase(radek.find_last_not_of(' ') + 1);
        vystup << radek << '\n';
    }
    vystup.flush();
}
