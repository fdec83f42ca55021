/*
 * Replays a game of two sides and measures throws and decisions by the chance to win, with
 * expected points kept beside it. rozeber demands alternating turns starting with side 0 and gives
 * each turn to a new PrehravacTahu built for the current totals. That object carries the chance of
 * the side on move from throw to choice, while vratViteze moves the totals on between turns. After
 * the replay, losses and luck are summed per side, and a check ties the starting chance to the
 * final result.
 */
#include "model/RozborHry.h"

#include "pravidla/TarvinoAnalyzer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// Chances are kept as fractions from 0 to 1, while losses and luck are reported in percentage
// points: 0.60 chosen where 0.62 was possible is a loss of 2.
constexpr double kProcent = 100.0;
constexpr double kPresnostSouctu = 1e-9;
constexpr std::size_t kNejvetsichZtrat = 5;

// The state of the turn being replayed, from the point of view of the side on move.
struct sStavTahu {
    std::int32_t skoreKola = 0;
    std::int32_t volnych = kPocetKostek;
    // Set by a bank and by a lost throw alike; after a lost throw zapsano is still 0.
    bool konec = false;
    std::int32_t zapsano = 0;
    /// The side's chance to win in the state reached so far.
    double sance = 0.0;
};

// Where in the list the replay is: the turn and the throw (from 0) and the side's turn number.
struct sMisto {
    std::size_t tah = 0;
    std::size_t hod = 0;
    std::int32_t kolo = 0;
};

bool chyba(sChybaPartie& kam, const sMisto& misto, std::string duvod)
{
    kam = {misto.tah + 1, misto.hod + 1, std::move(duvod)};
    return false;
}

sVolbaRozboru vratVolbu(const sVolba& volba, std::int32_t volnych)
{
    const std::int32_t dal = volnych - volba.kostek > 0 ? volnych - volba.kostek : kPocetKostek;
    return {false, volba.maska, volba.body, dal};
}

// Every combination of the list: what "Hra do plnych!" sets aside.
std::uint32_t vratMaskuVsech(const std::vector<sKombinace>& kombinace)
{
    return kombinace.size() >= 32 ? 0U : static_cast<std::uint32_t>((1ULL << kombinace.size()) - 1U);
}

// The points and dice of the combinations of `maska`; false for a mask outside the list or empty.
bool sectiMasku(const std::vector<sKombinace>& kombinace, std::uint32_t maska, sVolba& volba)
{
    // The length test has to come before the shift, which is undefined for a 32-bit mask at 32 or
    // more. Mask 6 over three combinations takes the second and the third.
    if (maska == 0 || kombinace.size() >= 32 || (maska >> kombinace.size()) != 0) {
        return false;
    }
    volba = {0, 0, maska};
    for (std::size_t i = 0; i < kombinace.size(); ++i) {
        if ((maska >> i) & 1U) {
            volba.body += kombinace[i].body;
            volba.kostek += static_cast<std::int32_t>(kombinace[i].kostkyKombinace.size());
        }
    }
    return true;
}

// More than one way to go on: banking where allowed and each distinct set to set aside.
bool jeVolba(const sHodnoceniHodu& hodnoceni, const std::vector<sKombinace>& kombinace)
{
    // Two distinct sets and a permitted bank make 3 ways.
    const std::size_t cest = vratVolby(kombinace).size() + (hodnoceni.lzeZapsat ? 1U : 0U);
    return cest > 1;
}

void pridejZtratu(sSoucetStrany& strana, const sRozhodnutiRozboru& rozhodnuti, std::size_t index)
{
    const double ztrata = rozhodnuti.vratZtratu();
    ++strana.rozhodnuti;
    strana.ztraty += ztrata;
    strana.ztratyBodu += rozhodnuti.vratZtratuBodu();
    // Both limits are in percentage points, and a loss of 6 counts in both.
    strana.nad1 += ztrata > 1.0 ? 1 : 0;
    strana.nad5 += ztrata > 5.0 ? 1 : 0;
    if (ztrata > 0.0) {
        strana.nejvetsi.push_back(index);
    }
}

void vyberNejvetsi(sRozborHry& rozbor)
{
    for (sSoucetStrany& strana : rozbor.strany) {
        std::stable_sort(strana.nejvetsi.begin(), strana.nejvetsi.end(), [&](std::size_t a, std::size_t b) {
            return rozbor.rozhodnuti[a].vratZtratu() > rozbor.rozhodnuti[b].vratZtratu();
        });
        if (strana.nejvetsi.size() > kNejvetsichZtrat) {
            strana.nejvetsi.resize(kNejvetsichZtrat);
        }
    }
}

// The chance after the turn and the sums, from the first side's point of view.
void sectiKontrolu(sRozborHry& rozbor)
{
    // The chance runs as one chain from the start to the result. Steps of side 1 are turned round:
    // its throw from 0.5 to 0.7 takes 0.2 from the first side. Each turn starts from a newly
    // computed value, so a disagreement between the end of one turn and the start of the next also
    // stays in the remainder.
    double soucet = rozbor.sanceStart;
    for (const sHodRozboru& hod : rozbor.hody) {
        soucet += (hod.strana == 0 ? 1.0 : -1.0) * (hod.sancePo - hod.sancePred);
    }
    for (const sRozhodnutiRozboru& r : rozbor.rozhodnuti) {
        soucet -= (r.strana == 0 ? 1.0 : -1.0) * (r.sanceNejlepsi - r.sance);
    }
    // The chain must end at 1 when the first side won and at 0 when it lost. A game without a
    // winner has no final value to compare with, so its remainder is set to 0 and passes the
    // check.
    rozbor.kontrola = rozbor.vitez < 0 ? 0.0 : soucet - (rozbor.vitez == 0 ? 1.0 : 0.0);
}

// The winner once side `s` has banked `zapsano` (0: lost its turn) at the totals `skore`, which
// are brought up to date; -1 while the game goes on. With a last round the side that reached
// the end score first waits for the other's last turn, which wins only with more points.
std::int32_t vratViteze(const PravidlaHry& pravidla, std::array<std::int32_t, 2>& skore, std::size_t s,
                        std::int32_t zapsano)
{
    // The other side has already reached cil, so this turn decides the game. A tie goes to the
    // side that got there first: against 10200 a total of 10200 loses and 10300 wins.
    const bool posledniTah = pravidla.posledniKolo && skore[1 - s] >= pravidla.cil;
    skore[s] += zapsano;
    if (posledniTah) {
        return static_cast<std::int32_t>(skore[s] > skore[1 - s] ? s : 1 - s);
    }
    // With a last round, reaching cil first yields -1 here, which lets the other side have its
    // last turn.
    if (skore[s] >= pravidla.cil && !pravidla.posledniKolo) {
        return static_cast<std::int32_t>(s);
    }
    return -1;
}

// One decision of the replay: the choice made checked, weighed against the best, and carried out.
class PrehravacTahu {
public:
    // The value of a state depends on both totals, and m_tah is built for this one pair of them,
    // so each turn needs a new object.
    PrehravacTahu(const Mistr& mistr, const OptimumTahu& optimum, std::int32_t moje, std::int32_t souperovo)
        : m_tah(mistr, moje, souperovo),
          m_optimum(optimum),
          m_pravidla(mistr.vratPravidla()),
          m_moje(moje),
          m_souperovo(souperovo)
    {
        m_stav.sance = m_tah.vratHodnotu(0, kPocetKostek);
    }

    const sStavTahu& vratStav() const { return m_stav; }

    // One throw of the turn; false with the reason when it does not fit.
    bool hod(std::int32_t strana, const sMisto& misto, const sHodPartie& hod, sRozborHry& rozbor,
             std::string& duvod)
    {
        if (m_stav.konec) {
            duvod = "hod po konci tahu";
            return false;
        }
        if (hod.steny.size() != static_cast<std::size_t>(m_stav.volnych) ||
            std::any_of(hod.steny.begin(), hod.steny.end(),
                        [](std::int32_t s) { return s < 1 || s > kPocetSten; })) {
            duvod = "hod nema " + std::to_string(m_stav.volnych) + " sten od 1 do 6";
            return false;
        }
        const std::vector<sKombinace> kombinace = vratKombinaceHodu(hod.steny, m_pravidla);
        const sHodnoceniHodu hodnoceni = m_tah.vyhodnotHod(m_stav.skoreKola, m_stav.volnych, kombinace);
        sHodRozboru h{strana,
                      misto.kolo,
                      static_cast<std::int32_t>(misto.hod) + 1,
                      m_stav.sance,
                      hodnoceni.hodnota,
                      hodnoceni.prohra,
                      hodnoceni.doPlnych};
        rozbor.hody.push_back(h);
        m_stav.sance = hodnoceni.hodnota;
        if (hodnoceni.prohra) {
            m_stav.konec = true;
            return true;
        }
        // Going on is forced, so there is nothing to weigh: the chance stays that of the throw and
        // no decision is recorded.
        if (hodnoceni.doPlnych && !hodnoceni.lzeZapsat) {
            if (hod.zapsat) {
                // With plneVolitelne it is the minimum that forbids the bank; without it the rules
                // allow no bank after such a throw at all, so the reason given differs.
                duvod = m_pravidla.plneVolitelne ? "zapis pod minimem " + std::to_string(vratMinimum())
                                                 : std::string("zapis po hre do plnych");
                return false;
            }
            m_stav.skoreKola += soucetBoduVsech(kombinace);
            m_stav.volnych = kPocetKostek;
            return true;
        }
        return rozhodni(h, hod, kombinace, hodnoceni, rozbor, duvod);
    }

private:
    bool rozhodni(const sHodRozboru& h, const sHodPartie& hod, const std::vector<sKombinace>& kombinace,
                  const sHodnoceniHodu& hodnoceni, sRozborHry& rozbor, std::string& duvod)
    {
        const std::int32_t celkem = m_stav.skoreKola + soucetBoduVsech(kombinace);
        sRozhodnutiRozboru r;
        r.strana = h.strana;
        r.kolo = h.kolo;
        r.hod = h.hod;
        r.moje = m_moje;
        r.souperovo = m_souperovo;
        r.skoreKola = m_stav.skoreKola;
        r.steny = hod.steny;
        std::sort(r.steny.begin(), r.steny.end());
        r.kombinace = kombinace;
        r.sanceNejlepsi = hodnoceni.hodnota;
        const sVolbaRozboru doPlnych{false, vratMaskuVsech(kombinace), soucetBoduVsech(kombinace),
                                     kPocetKostek};
        r.nejlepsi = hodnoceni.zapsat     ? sVolbaRozboru{true, 0, celkem, 0}
                     : hodnoceni.doPlnych ? doPlnych
                                          : vratVolbu(hodnoceni.nejlepsiVolba, m_stav.volnych);
        // The same throw is weighed a second time by points alone, while r.nejlepsi is chosen by
        // the chance to win. A choice that is best for winning can therefore still show a loss in
        // points.
        r.bodyNejlepsi = m_optimum.vyhodnotHod(m_stav.skoreKola, m_stav.volnych, kombinace).hodnota;
        if (hod.zapsat) {
            if (!hodnoceni.lzeZapsat) {
                duvod = "zapis pod minimem " + std::to_string(vratMinimum());
                return false;
            }
            r.zvolena = {true, 0, celkem, 0};
            r.sance = m_tah.vratHodnotuZapisu(celkem);
            r.body = m_optimum.vratHodnotuZapisu(celkem);
            m_stav.konec = true;
            m_stav.zapsano = celkem;
        } else if (hodnoceni.doPlnych) {
            // "Hra do plnych!" where the rules let the side bank instead: it throws six dice again.
            r.zvolena = doPlnych;
            r.sance = m_tah.vratHodnotu(celkem, kPocetKostek);
            r.body = m_optimum.vratHodnotu(celkem, kPocetKostek);
            m_stav.skoreKola = celkem;
            m_stav.volnych = kPocetKostek;
        } else {
            sVolba volba{};
            if (!sectiMasku(kombinace, hod.maska, volba)) {
                duvod = "odlozene kombinace nejsou v seznamu hodu";
                return false;
            }
            r.zvolena = vratVolbu(volba, m_stav.volnych);
            // The round score moves on only after both measures are read; moving it earlier would
            // count volba.body twice.
            r.sance = m_tah.vratHodnotu(m_stav.skoreKola + volba.body, r.zvolena.kostekDal);
            r.body = m_optimum.vratHodnotu(m_stav.skoreKola + volba.body, r.zvolena.kostekDal);
            m_stav.skoreKola += volba.body;
            m_stav.volnych = r.zvolena.kostekDal;
        }
        // The next throw's luck starts from the choice made, so what was lost by it is not also
        // booked as bad luck.
        m_stav.sance = r.sance;
        // A single way on is carried out but not listed. A throw that uses all dice and may be
        // banked is listed, since going on and banking are both open.
        if (hodnoceni.doPlnych || jeVolba(hodnoceni, kombinace)) {
            rozbor.rozhodnuti.push_back(std::move(r));
        }
        return true;
    }

    // The least this side may bank: the entry while its total is 0.
    std::int32_t vratMinimum() const { return m_pravidla.vratMinimum(m_moje); }

    TahMistra m_tah;
    // The optimum and the rules are held by reference, so both must outlive the replayer.
    const OptimumTahu& m_optimum;
    const PravidlaHry& m_pravidla;
    std::int32_t m_moje;
    std::int32_t m_souperovo;
    sStavTahu m_stav;
};

} // namespace

double sRozhodnutiRozboru::vratZtratu() const
{
    return (sanceNejlepsi - sance) * kProcent;
}

double sRozhodnutiRozboru::vratZtratuBodu() const
{
    // The cut at 0 keeps a small rounding difference from showing up as a negative loss.
    return std::max(0.0, bodyNejlepsi - body);
}

double sHodRozboru::vratStesti() const
{
    return (sancePo - sancePred) * kProcent;
}

double sSoucetStrany::vratPrumernouZtratu() const
{
    // A side without decisions would otherwise divide by 0.
    return rozhodnuti == 0 ? 0.0 : ztraty / rozhodnuti;
}

bool sRozborHry::jeSoucetVPoradku() const
{
    return std::abs(kontrola) <= kPresnostSouctu;
}

std::vector<sKombinace> vratKombinaceHodu(const std::vector<std::int32_t>& steny)
{
    return vratKombinaceHodu(steny, PravidlaHry{});
}

std::vector<sKombinace> vratKombinaceHodu(const std::vector<std::int32_t>& steny, const PravidlaHry& pravidla)
{
    // Sorting a copy makes the list of combinations independent of the order in which the faces
    // were recorded. The bits of a recorded mask count positions in that list, so its order must
    // not change.
    std::vector<std::int32_t> serazene = steny;
    std::sort(serazene.begin(), serazene.end());
    std::array<sKostkaPoradi, kPocetKostek> pole{};
    // The thrown faces go to the end and the dice set aside become zeros: with six dice, faces 5,
    // 1, 3 give 0, 0, 0, 1, 3, 5. The std::min keeps the unsigned difference from wrapping when
    // there are too many faces; then only the lowest ones are read.
    const std::size_t odlozenych = pole.size() - std::min(serazene.size(), pole.size());
    for (std::size_t i = 0; i < pole.size(); ++i) {
        pole[i].poradi = static_cast<std::int32_t>(i);
        pole[i].hodnota = i < odlozenych ? 0 : serazene[i - odlozenych];
    }
    TarvinoAnalyzer analyzer(pravidla);
    analyzer.analyzujKombinace(pole.data());
    return analyzer.vratNalezeneKombinace();
}

RozborHry::RozborHry(const Mistr& mistr, const OptimumTahu& optimum) : RozborHry(mistr, optimum, optimum) {}

RozborHry::RozborHry(const Mistr& mistr, const OptimumTahu& optimum, const OptimumTahu& optimumVstupu)
    : m_mistr(mistr),
      m_optimum(optimum),
      m_optimumVstupu(optimumVstupu)
{
}

bool RozborHry::rozeber(const sPartie& partie, sRozborHry& rozbor, sChybaPartie& chybaPartie) const
{
    rozbor = sRozborHry{};
    rozbor.cil = m_mistr.vratCil();
    std::array<std::int32_t, 2> kol{};
    sMisto misto;
    for (misto.tah = 0; misto.tah < partie.tahy.size(); ++misto.tah) {
        const sTahPartie& tah = partie.tahy[misto.tah];
        const std::size_t s = misto.tah % 2;
        misto.hod = 0;
        if (tah.strana != static_cast<std::int32_t>(s)) {
            return chyba(chybaPartie, misto, "strany se nestridaji");
        }
        if (rozbor.vitez >= 0) {
            return chyba(chybaPartie, misto, "tah po konci hry");
        }
        misto.kolo = ++kol[s];
        // A total of 0 means the side has not banked yet, so its points are measured by the entry
        // optimum.
        PrehravacTahu prehravac(m_mistr, rozbor.skore[s] == 0 ? m_optimumVstupu : m_optimum, rozbor.skore[s],
                                rozbor.skore[1 - s]);
        if (misto.tah == 0) {
            rozbor.sanceStart = prehravac.vratStav().sance;
        }
        // The error report reads misto too. After the loop misto.hod equals the number of throws,
        // so an unfinished turn of 3 throws is reported at throw 4.
        for (misto.hod = 0; misto.hod < tah.hody.size(); ++misto.hod) {
            std::string duvod;
            if (!prehravac.hod(tah.strana, misto, tah.hody[misto.hod], rozbor, duvod)) {
                return chyba(chybaPartie, misto, duvod);
            }
        }
        const sStavTahu& stav = prehravac.vratStav();
        if (!stav.konec) {
            // Only the last turn of a game broken off may stop before its end.
            if (misto.tah + 1 < partie.tahy.size()) {
                return chyba(chybaPartie, misto, "tah nekonci zapisem ani ztratou");
            }
            break;
        }
        // This also brings rozbor.skore up to date, so it must run before the totals are copied
        // into poTazich.
        rozbor.vitez = vratViteze(m_mistr.vratPravidla(), rozbor.skore, s, stav.zapsano);
        // The stored chance is that of the first side: 0.3 for side 1 becomes 0.7.
        rozbor.poTazich.push_back({tah.strana, rozbor.skore, s == 0 ? stav.sance : 1.0 - stav.sance});
    }
    for (std::size_t i = 0; i < rozbor.rozhodnuti.size(); ++i) {
        const sRozhodnutiRozboru& r = rozbor.rozhodnuti[i];
        pridejZtratu(rozbor.strany[static_cast<std::size_t>(r.strana)], r, i);
    }
    for (const sHodRozboru& hod : rozbor.hody) {
        rozbor.strany[static_cast<std::size_t>(hod.strana)].stesti += hod.vratStesti();
        ++rozbor.strany[static_cast<std::size_t>(hod.strana)].hodu;
    }
    vyberNejvetsi(rozbor);
    sectiKontrolu(rozbor);
    return true;
}
