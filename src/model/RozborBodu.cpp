/*
 * Replays a recorded game and measures luck and mistakes in the expected points of a single turn.
 * For each turn rozeber builds a PrehravacBodu on the optimum that fits the side's total and feeds
 * it the throws in order; the replayer appends throws and decisions to the shared sRozborBodu.
 * When a turn ends, its start value, luck, losses and banked points are balanced into a remainder.
 * The sums per side come last, because they read the finished lists. On failure the result keeps
 * what was replayed so far, without those sums.
 */
#include "model/RozborBodu.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

constexpr double kPresnostBodu = 1e-9;
constexpr std::size_t kNejvetsichZtrat = 5;

// The points and dice of the combinations of `maska`; false for a mask outside the list or empty.
bool sectiMasku(const std::vector<sKombinace>& kombinace, std::uint32_t maska, std::int32_t& body,
                std::int32_t& kostek)
{
    // The size is tested before the shift, since shifting a 32-bit mask by 32 or more is
    // undefined. With three combinations mask 5 takes the first and the third, while mask 8 leaves
    // 1 after the shift and is refused.
    if (maska == 0 || kombinace.size() >= 32 || (maska >> kombinace.size()) != 0) {
        return false;
    }
    body = 0;
    kostek = 0;
    for (std::size_t i = 0; i < kombinace.size(); ++i) {
        if ((maska >> i) & 1U) {
            body += kombinace[i].body;
            kostek += static_cast<std::int32_t>(kombinace[i].kostkyKombinace.size());
        }
    }
    return true;
}

std::uint32_t vratMaskuVsech(const std::vector<sKombinace>& kombinace)
{
    // Three combinations give (1 << 3) - 1 = 7. A list too long for the mask gives 0, a value that
    // sectiMasku refuses.
    return kombinace.size() >= 32 ? 0U : static_cast<std::uint32_t>((1ULL << kombinace.size()) - 1U);
}

std::int32_t vratDal(std::int32_t volnych, std::int32_t kostek)
{
    // Setting aside 2 of 5 free dice leaves 3; setting aside the last free ones brings all
    // kPocetKostek back into play.
    return volnych - kostek > 0 ? volnych - kostek : kPocetKostek;
}

// One turn replayed by the single-turn optimum, from the side's point of view.
class PrehravacBodu {
public:
    // The value starts as that of a turn with no points and all dice free, so vratHodnotu read
    // before the first throw gives the start of the turn.
    PrehravacBodu(const OptimumTahu& optimum, const PravidlaHry& pravidla, std::int32_t minimum)
        : m_optimum(optimum),
          m_pravidla(pravidla),
          m_minimum(minimum),
          m_hodnota(optimum.vratHodnotu(0, kPocetKostek))
    {
    }

    double vratHodnotu() const { return m_hodnota; }
    bool jeKonec() const { return m_konec; }
    std::int32_t vratZapsano() const { return m_zapsano; }

    // One throw; false with the reason when it does not fit.
    bool hod(const sTahBodu& tah, std::int32_t cislo, const sHodPartie& hod, sRozborBodu& rozbor,
             std::string& duvod)
    {
        if (m_konec) {
            duvod = "hod po konci tahu";
            return false;
        }
        // The throw must show exactly as many faces as the choices before it left dice free, so a
        // wrong choice recorded earlier may surface only here.
        if (hod.steny.size() != static_cast<std::size_t>(m_volnych) ||
            std::any_of(hod.steny.begin(), hod.steny.end(),
                        [](std::int32_t s) { return s < 1 || s > kPocetSten; })) {
            duvod = "hod nema " + std::to_string(m_volnych) + " sten od 1 do 6";
            return false;
        }
        const std::vector<sKombinace> kombinace = vratKombinaceHodu(hod.steny, m_pravidla);
        const sHodnoceniHodu hodnoceni = m_optimum.vyhodnotHod(m_skoreKola, m_volnych, kombinace);
        // Recorded before the choice is checked: the luck of a throw is the step from the value
        // before it to the value of its best continuation, whatever the player then does.
        rozbor.hody.push_back({tah.strana, tah.kolo, cislo, m_hodnota, hodnoceni.hodnota});
        m_hodnota = hodnoceni.hodnota;
        if (hodnoceni.prohra) {
            m_konec = true;
            return true;
        }
        // Going on is forced here: the whole list is set aside and all dice are thrown again. That
        // is no decision, so none is recorded and the value stays that of the throw.
        if (hodnoceni.doPlnych && !hodnoceni.lzeZapsat) {
            if (hod.zapsat) {
                duvod = "zapis pod minimem " + std::to_string(m_minimum);
                return false;
            }
            m_skoreKola += soucetBoduVsech(kombinace);
            m_volnych = kPocetKostek;
            return true;
        }
        sRozhodnutiRozboru r;
        r.strana = tah.strana;
        r.kolo = tah.kolo;
        r.hod = cislo;
        r.skoreKola = m_skoreKola;
        r.steny = hod.steny;
        std::sort(r.steny.begin(), r.steny.end());
        r.kombinace = kombinace;
        r.bodyNejlepsi = hodnoceni.hodnota;
        if (!rozhodni(hod, kombinace, hodnoceni, r, duvod)) {
            return false;
        }
        // The luck of the next throw is measured from the choice actually made, so a mistake
        // counts once as a loss and not again as bad luck.
        m_hodnota = r.body;
        // One distinct set and no right to bank make a single way on: it was checked and carried
        // out above, but it is not listed as a decision. With the right to bank the same throw has
        // two ways and is listed.
        const std::size_t cest = vratVolby(kombinace).size() + (hodnoceni.lzeZapsat ? 1U : 0U);
        if (hodnoceni.doPlnych || cest > 1) {
            rozbor.rozhodnuti.push_back(std::move(r));
        }
        return true;
    }

private:
    // The choice made, checked, carried out and weighed; the best choice beside it.
    bool rozhodni(const sHodPartie& hod, const std::vector<sKombinace>& kombinace,
                  const sHodnoceniHodu& hodnoceni, sRozhodnutiRozboru& r, std::string& duvod)
    {
        const std::int32_t celkem = m_skoreKola + soucetBoduVsech(kombinace);
        const sVolbaRozboru doPlnych{false, vratMaskuVsech(kombinace), soucetBoduVsech(kombinace),
                                     kPocetKostek};
        const sVolba& nejlepsi = hodnoceni.nejlepsiVolba;
        r.nejlepsi = hodnoceni.zapsat     ? sVolbaRozboru{true, 0, celkem, 0}
                     : hodnoceni.doPlnych ? doPlnych
                                          : sVolbaRozboru{false, nejlepsi.maska, nejlepsi.body,
                                                          vratDal(m_volnych, nejlepsi.kostek)};
        if (hod.zapsat) {
            if (!hodnoceni.lzeZapsat) {
                duvod = "zapis pod minimem " + std::to_string(m_minimum);
                return false;
            }
            r.zvolena = {true, 0, celkem, 0};
            r.body = m_optimum.vratHodnotuZapisu(celkem);
            m_konec = true;
            m_zapsano = celkem;
            return true;
        }
        // The recorded mask is not read in this case, since going on with all dice sets aside the
        // whole list.
        if (hodnoceni.doPlnych) {
            r.zvolena = doPlnych;
            m_skoreKola = celkem;
            m_volnych = kPocetKostek;
        } else {
            std::int32_t body = 0;
            std::int32_t kostek = 0;
            if (!sectiMasku(kombinace, hod.maska, body, kostek)) {
                duvod = "odlozene kombinace nejsou v seznamu hodu";
                return false;
            }
            r.zvolena = {false, hod.maska, body, vratDal(m_volnych, kostek)};
            m_skoreKola += body;
            m_volnych = r.zvolena.kostekDal;
        }
        // Read after the score and the free dice have moved on, so it is the value of the state
        // the choice leads to.
        r.body = m_optimum.vratHodnotu(m_skoreKola, m_volnych);
        return true;
    }

    const OptimumTahu& m_optimum;
    const PravidlaHry& m_pravidla;
    std::int32_t m_minimum;
    double m_hodnota;
    std::int32_t m_skoreKola = 0;
    std::int32_t m_volnych = kPocetKostek;
    bool m_konec = false;
    std::int32_t m_zapsano = 0;
};

bool chyba(sChybaPartie& kam, std::size_t tah, std::size_t hod, std::string duvod)
{
    // The replay counts turns and throws from 0, the report from 1.
    kam = {tah + 1, hod + 1, std::move(duvod)};
    return false;
}

// The sums of each side, its five largest losses and the largest remainder of a turn.
void sectiStrany(sRozborBodu& rozbor)
{
    for (std::size_t i = 0; i < rozbor.rozhodnuti.size(); ++i) {
        const sRozhodnutiRozboru& r = rozbor.rozhodnuti[i];
        sSoucetStrany& strana = rozbor.strany[static_cast<std::size_t>(r.strana)];
        const double ztrata = r.vratZtratuBodu();
        ++strana.rozhodnuti;
        strana.ztraty += ztrata;
        strana.ztratyBodu += ztrata;
        strana.nad1 += ztrata > kZtrataBodu1 ? 1 : 0;
        strana.nad5 += ztrata > kZtrataBodu5 ? 1 : 0;
        if (ztrata > 0.0) {
            strana.nejvetsi.push_back(i);
        }
    }
    for (const sHodBodu& hod : rozbor.hody) {
        rozbor.strany[static_cast<std::size_t>(hod.strana)].stesti += hod.vratStesti();
        ++rozbor.strany[static_cast<std::size_t>(hod.strana)].hodu;
    }
    for (sSoucetStrany& strana : rozbor.strany) {
        // Only positions in the list of decisions are sorted, and equal losses keep the order of
        // play.
        std::stable_sort(strana.nejvetsi.begin(), strana.nejvetsi.end(), [&](std::size_t a, std::size_t b) {
            return rozbor.rozhodnuti[a].vratZtratuBodu() > rozbor.rozhodnuti[b].vratZtratuBodu();
        });
        if (strana.nejvetsi.size() > kNejvetsichZtrat) {
            strana.nejvetsi.resize(kNejvetsichZtrat);
        }
    }
    for (const sTahBodu& tah : rozbor.tahy) {
        rozbor.kontrola = std::max(rozbor.kontrola, std::abs(tah.zbytek));
    }
}

// The remainder of the turn just replayed: the start, its luck, its losses and its bank.
double vratZbytek(const sRozborBodu& rozbor, std::size_t hodu, std::size_t rozhodnuti, const sTahBodu& tah)
{
    // The steps form a chain from the start to the bank: a start of 400, luck of +100, a loss of
    // 50 and a bank of 450 leave 0.
    double soucet = tah.start;
    for (std::size_t i = hodu; i < rozbor.hody.size(); ++i) {
        soucet += rozbor.hody[i].vratStesti();
    }
    for (std::size_t i = rozhodnuti; i < rozbor.rozhodnuti.size(); ++i) {
        // The plain difference is used rather than vratZtratuBodu, whose cut at 0 could leave a
        // gap in the chain.
        soucet -= rozbor.rozhodnuti[i].bodyNejlepsi - rozbor.rozhodnuti[i].body;
    }
    return soucet - tah.zapsano;
}

} // namespace

bool sRozborBodu::jeSoucetVPoradku() const
{
    return kontrola <= kPresnostBodu;
}

RozborBodu::RozborBodu(const PravidlaHry& pravidla, const OptimumTahu& optimum,
                       const OptimumTahu& optimumVstupu)
    : m_pravidla(pravidla),
      m_optimum(optimum),
      m_optimumVstupu(optimumVstupu)
{
}

bool RozborBodu::rozeber(const sPartie& partie, std::int32_t stran, sRozborBodu& rozbor,
                         sChybaPartie& chybaPartie) const
{
    rozbor = sRozborBodu{};
    rozbor.stran = stran;
    rozbor.skore.assign(static_cast<std::size_t>(std::max(stran, 0)), 0);
    rozbor.strany.assign(rozbor.skore.size(), sSoucetStrany{});
    std::vector<std::int32_t> kol(rozbor.skore.size(), 0);
    for (std::size_t t = 0; t < partie.tahy.size(); ++t) {
        const sTahPartie& tahPartie = partie.tahy[t];
        if (tahPartie.strana < 0 || tahPartie.strana >= stran) {
            return chyba(chybaPartie, t, 0, "tah strany mimo hru");
        }
        const auto s = static_cast<std::size_t>(tahPartie.strana);
        // A side stays under the entry rules until its first bank, since a lost turn adds 0 to its
        // total.
        const bool vstup = rozbor.skore[s] == 0;
        PrehravacBodu prehravac(vstup ? m_optimumVstupu : m_optimum, m_pravidla,
                                m_pravidla.vratMinimum(rozbor.skore[s]));
        sTahBodu tah{tahPartie.strana, ++kol[s], prehravac.vratHodnotu(), 0, 0.0};
        const std::size_t hodu = rozbor.hody.size();
        const std::size_t rozhodnuti = rozbor.rozhodnuti.size();
        for (std::size_t h = 0; h < tahPartie.hody.size(); ++h) {
            std::string duvod;
            if (!prehravac.hod(tah, static_cast<std::int32_t>(h) + 1, tahPartie.hody[h], rozbor, duvod)) {
                return chyba(chybaPartie, t, h, duvod);
            }
        }
        // The replayer does not know the side's total, so it is filled in here, before the bank of
        // this turn is added to it.
        for (std::size_t i = rozhodnuti; i < rozbor.rozhodnuti.size(); ++i) {
            rozbor.rozhodnuti[i].moje = rozbor.skore[s];
        }
        if (!prehravac.jeKonec()) {
            // Only the last turn of a game broken off may stop before its end.
            if (t + 1 < partie.tahy.size()) {
                return chyba(chybaPartie, t, tahPartie.hody.size(), "tah nekonci zapisem ani ztratou");
            }
            // The throws and decisions of the broken-off turn still enter the sums, but it gets no
            // entry in tahy and so no remainder.
            break;
        }
        tah.zapsano = prehravac.vratZapsano();
        tah.zbytek = vratZbytek(rozbor, hodu, rozhodnuti, tah);
        rozbor.skore[s] += tah.zapsano;
        rozbor.tahy.push_back(tah);
    }
    sectiStrany(rozbor);
    return true;
}
