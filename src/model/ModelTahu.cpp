/*
 * Works out how the points of a single turn are distributed when a given decision callback plays
 * it, and builds such callbacks. RozdeleniVpred pushes chance from state to state: each outcome of
 * a throw goes to the callback, whose answer either ends the turn in the result table or adds
 * chance to a state with more points. The forced moves are shared by the callbacks through
 * vratVynucenouAkci. The last part goes the other way and solves, for rising needs, the chance
 * that the computer's style of play earns enough in one turn.
 */
#include "model/ModelTahu.h"

#include "pravidla/Statistika.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// Turns points into a table index, so 350 points give 7. A score of -50 or less would wrap to a
// huge index in the unsigned cast, hence the clamp in zapis.
std::size_t krok(std::int32_t body)
{
    return static_cast<std::size_t>(body / kKrokBodu);
}

// The chance of each (turn points, free dice) before a throw, carried forward throw by throw.
class RozdeleniVpred {
public:
    // Keeps a reference to the rules, so they must outlive the object. m_stavy is sized with
    // m_kostek, which therefore has to stay declared before it.
    RozdeleniVpred(const sPravidlaTahu& pravidla)
        : m_pravidla(pravidla),
          m_kostek(static_cast<std::size_t>(pravidla.pocetKostek) + 1),
          m_stavy((krok(pravidla.stropKola) + 1) * m_kostek, 0.0)
    {
        // A throw adds at most 4000 points (six ones) to the turn points of a followed state.
        m_vysledek.pravdepodobnosti.assign(krok(pravidla.stropKola + 4000) + 1, 0.0);
        // The turn starts in row 0 (no points) with every die free, and that state is certain.
        m_stavy[static_cast<std::size_t>(pravidla.pocetKostek)] = 1.0;
    }

    // Turn points only grow within a turn (every combination is worth points), so one pass
    // in ascending turn points sees every state after everything that leads to it.
    sRozdeleniTahu spocitej(const VysledkyHodu& vysledky, const Rozhodovani& rozhodni)
    {
        // The cap itself is still a followed state, hence the inclusive bound and the extra row in
        // m_stavy.
        for (std::size_t t = 0; t <= krok(m_pravidla.stropKola); ++t) {
            for (std::size_t volnych = 0; volnych < m_kostek; ++volnych) {
                const double sance = m_stavy[t * m_kostek + volnych];
                // States nothing leads to are skipped, so the callback is asked only about
                // situations that can arise under its own decisions.
                if (sance > 0.0) {
                    m_skore = static_cast<std::int32_t>(t) * kKrokBodu;
                    hod(vysledky, rozhodni, static_cast<std::int32_t>(t) * kKrokBodu,
                        static_cast<std::int32_t>(volnych), sance);
                }
            }
        }
        // Drops the unused tail so the table ends at the largest bank that has a chance. Entry 0,
        // the chance of ending with nothing, stays even when it is zero.
        while (m_vysledek.pravdepodobnosti.size() > 1 && m_vysledek.pravdepodobnosti.back() == 0.0) {
            m_vysledek.pravdepodobnosti.pop_back();
        }
        // The tables are not reset, so one object serves one pass: a second call would add its
        // chances on top of the first.
        return m_vysledek;
    }

private:
    // Splits the chance of one state over the outcomes of its throw in proportion to their
    // weights, then routes each share by the callback's answer. The meaning of akce.body depends
    // on the kind: for zapis it is the total of the whole turn, for odlozeni only the points
    // added. With 300 points in the turn and 100 taken, zapis carries 400 and odlozeni carries
    // 100.
    void hod(const VysledkyHodu& vysledky, const Rozhodovani& rozhodni, std::int32_t skore,
             std::int32_t volnych, double sance)
    {
        const double naHod = sance / static_cast<double>(VysledkyHodu::vratPocetHodu(volnych));
        for (const sVysledekHodu& vysledek : vysledky.vratVysledky(volnych)) {
            const double p = naHod * static_cast<double>(vysledek.vaha);
            const sAkceHodu akce = rozhodni(skore, volnych, vysledek);
            switch (akce.druh) {
            case sAkceHodu::Druh::prohra:
                m_vysledek.pravdepodobnosti[0] += p;
                break;
            case sAkceHodu::Druh::doPlnych:
                // Uses the outcome's own points and never akce.body or akce.kostek, so callbacks
                // may leave those loosely filled for this kind.
                pridej(skore + vysledek.bodyVsech, m_pravidla.pocetKostek, p);
                break;
            case sAkceHodu::Druh::zapis:
                zapis(akce.body, p);
                break;
            case sAkceHodu::Druh::odlozeni:
                pridej(skore + akce.body, volnych - akce.kostek, p);
                break;
            }
        }
    }

    // Adds to a later state instead of assigning, since different throws can lead to the same
    // points and dice. With six dice a row has 7 entries, so 350 points and 4 free dice land at 7
    // * 7 + 4 = 53. Chance that climbs over the cap is gathered in ztraceno, which shows how much
    // the result leaves out.
    void pridej(std::int32_t skore, std::int32_t volnych, double p)
    {
        // A state at or below the current turn points would be passed already: none is, as every
        // combination is worth points, but such a chance would be lost rather than dropped.
        if (skore > m_pravidla.stropKola || skore <= m_skore || volnych < 0) {
            m_vysledek.ztraceno += p;
            return;
        }
        m_stavy[krok(skore) * m_kostek + static_cast<std::size_t>(volnych)] += p;
    }

    // A negative total counts as nothing, and the table grows when a callback banks more than the
    // constructor allowed for.
    void zapis(std::int32_t body, double p)
    {
        const std::size_t k = krok(std::max(body, 0));
        if (k >= m_vysledek.pravdepodobnosti.size()) {
            m_vysledek.pravdepodobnosti.resize(k + 1, 0.0);
        }
        m_vysledek.pravdepodobnosti[k] += p;
    }

    const sPravidlaTahu& m_pravidla;
    std::size_t m_kostek;
    // Index: turn points / 50 times (dice + 1), plus the free dice.
    std::vector<double> m_stavy;
    // Turn points of the state being thrown, set by spocitej before each hod so that pridej can
    // tell a state already passed.
    std::int32_t m_skore = 0;
    sRozdeleniTahu m_vysledek;
};

} // namespace

// Chance in ztraceno is not part of the sum and so weighs as zero points. Half at index 0 and half
// at index 6 gives 0.5 * 6 * 50 = 150.
double sRozdeleniTahu::vratPrumer() const
{
    double prumer = 0.0;
    for (std::size_t k = 0; k < pravdepodobnosti.size(); ++k) {
        prumer += pravdepodobnosti[k] * static_cast<double>(k) * kKrokBodu;
    }
    return prumer;
}

double sRozdeleniTahu::vratNic() const
{
    return pravdepodobnosti.empty() ? 0.0 : pravdepodobnosti[0];
}

// Lists only the banks with a chance, as pairs of index and chance. Index 0 is no bank and is left
// out, and kroku is an exclusive bound: chances {0.4, 0, 0.6} with kroku 5 give the single entry
// {2, 0.6}, with kroku 2 none.
std::vector<sBankTahu> vratBanky(const sRozdeleniTahu& rozdeleni, std::size_t kroku)
{
    std::vector<sBankTahu> banky;
    for (std::size_t k = 1; k < rozdeleni.pravdepodobnosti.size() && k < kroku; ++k) {
        if (rozdeleni.pravdepodobnosti[k] != 0.0) {
            banky.push_back({k, rozdeleni.pravdepodobnosti[k]});
        }
    }
    return banky;
}

sRozdeleniTahu vratRozdeleniTahu(const VysledkyHodu& vysledky, const sPravidlaTahu& pravidla,
                                 const Rozhodovani& rozhodni)
{
    // A fresh object for each call, as its tables accumulate.
    RozdeleniVpred vpred(pravidla);
    return vpred.spocitej(vysledky, rozhodni);
}

sPravidlaTahu vratPravidlaTahu(const PravidlaHry& pravidla)
{
    // Fields not set here, such as pocetKostek and stropKola, keep the defaults of sPravidlaTahu.
    sPravidlaTahu tah;
    tah.minimum = pravidla.minimum;
    tah.plneVolitelne = pravidla.plneVolitelne;
    return tah;
}

// Returns false, with akce untouched, when the player is free to choose. With a minimum of 350, a
// full set worth 300 is forced on from 0 points, but from 100 points the total of 400 may be
// banked, so nothing is forced.
bool vratVynucenouAkci(const sVysledekHodu& vysledek, sAkceHodu& akce, bool volitelne, std::int32_t skoreKola,
                       std::int32_t minimum)
{
    if (volitelne && vysledek.doPlnych && skoreKola + vysledek.bodyVsech >= minimum) {
        return false;
    }
    return vratVynucenouAkci(vysledek, akce);
}

// The strict form: a throw without combinations loses and a full set must go on. For any other
// throw akce stays as it was, so callers may read it only after true.
bool vratVynucenouAkci(const sVysledekHodu& vysledek, sAkceHodu& akce)
{
    if (vysledek.kombinace.empty()) {
        akce = {sAkceHodu::Druh::prohra, 0, 0};
        return true;
    }
    if (vysledek.doPlnych) {
        akce = {sAkceHodu::Druh::doPlnych, vysledek.bodyVsech, vysledek.kostekVsech};
        return true;
    }
    return false;
}

Rozhodovani vratRozhodovaniPocitace()
{
    return vratRozhodovaniPocitace(PravidlaHry{});
}

Rozhodovani vratRozhodovaniPocitace(const PravidlaHry& pravidla)
{
    // Shared ownership keeps the object alive as long as any copy of the returned callback; all
    // copies use the same one.
    auto statistika = std::make_shared<Statistika>();
    statistika->nastavMinimumKola(pravidla.minimum);
    return [statistika](std::int32_t skoreKola, std::int32_t volnych, const sVysledekHodu& vysledek) {
        const coHrat rozhodnuti =
            statistika->vyberPostup(vysledek.kombinace, kPocetKostek - volnych, skoreKola);
        // Carried out as the computer's turn does: 1000 takes every combination, -1 ends the turn.
        if (rozhodnuti.indexKomb == kZadnaKombinace) {
            return sAkceHodu{sAkceHodu::Druh::prohra, 0, 0};
        }
        if (rozhodnuti.indexKomb == kVsechnyKombinace) {
            return rozhodnuti.hratDal ? sAkceHodu{sAkceHodu::Druh::doPlnych, vysledek.bodyVsech, 0}
                                      : sAkceHodu{sAkceHodu::Druh::zapis, skoreKola + vysledek.bodyVsech, 0};
        }
        const sKombinace& vybrana = vysledek.kombinace[static_cast<std::size_t>(rozhodnuti.indexKomb)];
        if (!rozhodnuti.hratDal) {
            return sAkceHodu{sAkceHodu::Druh::zapis, skoreKola + vybrana.body, 0};
        }
        return sAkceHodu{sAkceHodu::Druh::odlozeni, vybrana.body,
                         static_cast<std::int32_t>(vybrana.kostkyKombinace.size())};
    };
}

// Takes every combination each time and banks as soon as the minimum is reached. With a minimum of
// 350, 200 points plus a throw of 100 go on with 300, and a further 50 then banks. The two rules
// are copied, so the callback does not depend on the lifetime of pravidla.
Rozhodovani vratRozhodovaniNaivni(const sPravidlaTahu& pravidla)
{
    const std::int32_t minimum = pravidla.minimum;
    const bool volitelne = pravidla.plneVolitelne;
    return [minimum, volitelne](std::int32_t skoreKola, std::int32_t, const sVysledekHodu& vysledek) {
        sAkceHodu akce{};
        if (vratVynucenouAkci(vysledek, akce, volitelne, skoreKola, minimum)) {
            return akce;
        }
        if (skoreKola + vysledek.bodyVsech >= minimum) {
            return sAkceHodu{sAkceHodu::Druh::zapis, skoreKola + vysledek.bodyVsech, 0};
        }
        return sAkceHodu{sAkceHodu::Druh::odlozeni, vysledek.bodyVsech, vysledek.kostekVsech};
    };
}

namespace {

constexpr std::size_t kKostekSady = static_cast<std::size_t>(kPocetKostek);

// The computer's choice below the minimum for every outcome of every number of free dice (its
// index in the outcome's list, or -1 for "Hra do plnych!" and a lost throw).
std::vector<std::vector<std::int32_t>> vratVolbyPodMinimem(const VysledkyHodu& vysledky)
{
    Statistika statistika;
    // A minimum out of reach of any turn makes every choice one of a player who cannot bank yet,
    // which is why 0 turn points can stand for all scores below.
    statistika.nastavMinimumKola(1 << 30, true);
    std::vector<std::vector<std::int32_t>> volby(kKostekSady + 1);
    for (std::int32_t n = 1; n <= kPocetKostek; ++n) {
        for (const sVysledekHodu& vysledek : vysledky.vratVysledky(n)) {
            // Outcomes without a choice still get an entry, so that position i here matches
            // position i in vratVysledky(n).
            const coHrat tah = vysledek.kombinace.empty() || vysledek.doPlnych
                                   ? coHrat{false, kZadnaKombinace}
                                   : statistika.vyberPostup(vysledek.kombinace, kPocetKostek - n, 0);
            // The marker for all combinations is no list index, and the reader uses the stored
            // value as a subscript.
            volby[static_cast<std::size_t>(n)].push_back(tah.indexKomb == kVsechnyKombinace ? 0
                                                                                            : tah.indexKomb);
        }
    }
    return volby;
}

} // namespace

// Element j of the result is the chance that a turn begun with the whole set earns at least j
// steps, banking as soon as it has them. Rows are solved by rising j, because taking points leads
// to a smaller need already solved.
std::vector<double> vratPosledniTahPocitace(const VysledkyHodu& vysledky, std::size_t kroku)
{
    const std::vector<std::vector<std::int32_t>> volby = vratVolbyPodMinimem(vysledky);
    // [j * 7 + n]: the chance with j steps still needed before a throw of n dice (j 0: enough).
    std::vector<double> sance((kroku + 1) * (kKostekSady + 1), 0.0);
    // A need overshot below zero reads row 0, where there is enough already.
    const auto cti = [&sance, kroku](std::int64_t j, std::int32_t n) {
        const auto k =
            static_cast<std::size_t>(std::clamp<std::int64_t>(j, 0, static_cast<std::int64_t>(kroku)));
        return sance[k * (kKostekSady + 1) + static_cast<std::size_t>(n)];
    };
    for (std::size_t j = 0; j <= kroku; ++j) {
        // With enough a throw with a combination banks; "Hra do plnych!" throws the set again,
        // which for j 0 is the state itself: its fixed point first.
        for (std::int32_t n = kPocetKostek; n >= 1; --n) {
            const auto vsech = static_cast<double>(VysledkyHodu::vratPocetHodu(n));
            double soucet = 0.0;
            double plne = 0.0;
            const std::vector<sVysledekHodu>& seznam = vysledky.vratVysledky(n);
            for (std::size_t i = 0; i < seznam.size(); ++i) {
                const sVysledekHodu& vysledek = seznam[i];
                const double p = static_cast<double>(vysledek.vaha) / vsech;
                // The need left if the whole throw counted: 7 steps (350 points) minus a throw
                // worth 200 leaves 3.
                const auto zbyva = static_cast<std::int64_t>(j) - vysledek.bodyVsech / kKrokBodu;
                if (vysledek.kombinace.empty()) {
                    continue;
                }
                if (vysledek.doPlnych) {
                    if (j == 0 || zbyva <= 0) {
                        // Kept apart from soucet, since its value is that of the whole set with
                        // nothing more needed, which for j 0 is not known until this loop ends.
                        plne += p;
                    } else {
                        soucet += p * cti(zbyva, kPocetKostek);
                    }
                } else if (j == 0 || zbyva <= 0) {
                    soucet += p;
                } else {
                    // The -1 entries stored for empty and full outcomes are kept out by the
                    // branches above. When going on, only the chosen combination reduces the need
                    // and the dice, not the whole throw.
                    const sKombinace& vybrana =
                        vysledek.kombinace[static_cast<std::size_t>(volby[static_cast<std::size_t>(n)][i])];
                    soucet += p * cti(static_cast<std::int64_t>(j) - vybrana.body / kKrokBodu,
                                      n - static_cast<std::int32_t>(vybrana.kostkyKombinace.size()));
                }
            }
            double& stav = sance[j * (kKostekSady + 1) + static_cast<std::size_t>(n)];
            if (n == kPocetKostek && j == 0) {
                // "Hra do plnych!" with the need met throws this very state again.
                stav = soucet / (1.0 - plne);
            } else {
                // Reads row 0 for the whole set, which is why n runs downward from it.
                stav = soucet + plne * sance[kKostekSady];
            }
        }
    }
    std::vector<double> tahu(kroku + 1);
    for (std::size_t j = 0; j <= kroku; ++j) {
        tahu[j] = sance[j * (kKostekSady + 1) + kKostekSady];
    }
    return tahu;
}
