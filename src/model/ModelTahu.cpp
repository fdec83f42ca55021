#include "model/ModelTahu.h"

#include "pravidla/Statistika.h"

#include <algorithm>
#include <cstddef>
#include <memory>

namespace {

std::size_t krok(std::int32_t body)
{
    return static_cast<std::size_t>(body / kKrokBodu);
}

// The chance of each (turn points, free dice) before a throw, carried forward throw by throw.
class RozdeleniVpred {
public:
    RozdeleniVpred(const sPravidlaTahu& pravidla)
        : m_pravidla(pravidla),
          m_kostek(static_cast<std::size_t>(pravidla.pocetKostek) + 1),
          m_stavy((krok(pravidla.stropKola) + 1) * m_kostek, 0.0)
    {
        // A throw adds at most 4000 points (six ones) to the turn points of a followed state.
        m_vysledek.pravdepodobnosti.assign(krok(pravidla.stropKola + 4000) + 1, 0.0);
        m_stavy[static_cast<std::size_t>(pravidla.pocetKostek)] = 1.0;
    }

    // Turn points only grow within a turn (every combination is worth points), so one pass
    // in ascending turn points sees every state after everything that leads to it.
    sRozdeleniTahu spocitej(const VysledkyHodu& vysledky, const Rozhodovani& rozhodni)
    {
        for (std::size_t t = 0; t <= krok(m_pravidla.stropKola); ++t) {
            for (std::size_t volnych = 0; volnych < m_kostek; ++volnych) {
                const double sance = m_stavy[t * m_kostek + volnych];
                if (sance > 0.0) {
                    m_skore = static_cast<std::int32_t>(t) * kKrokBodu;
                    hod(vysledky, rozhodni, static_cast<std::int32_t>(t) * kKrokBodu,
                        static_cast<std::int32_t>(volnych), sance);
                }
            }
        }
        while (m_vysledek.pravdepodobnosti.size() > 1 && m_vysledek.pravdepodobnosti.back() == 0.0) {
            m_vysledek.pravdepodobnosti.pop_back();
        }
        return m_vysledek;
    }

private:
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
    std::int32_t m_skore = 0;
    sRozdeleniTahu m_vysledek;
};

} // namespace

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
    RozdeleniVpred vpred(pravidla);
    return vpred.spocitej(vysledky, rozhodni);
}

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
    auto statistika = std::make_shared<Statistika>();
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

Rozhodovani vratRozhodovaniNaivni(const sPravidlaTahu& pravidla)
{
    const std::int32_t minimum = pravidla.minimum;
    return [minimum](std::int32_t skoreKola, std::int32_t, const sVysledekHodu& vysledek) {
        sAkceHodu akce{};
        if (vratVynucenouAkci(vysledek, akce)) {
            return akce;
        }
        if (skoreKola + vysledek.bodyVsech >= minimum) {
            return sAkceHodu{sAkceHodu::Druh::zapis, skoreKola + vysledek.bodyVsech, 0};
        }
        return sAkceHodu{sAkceHodu::Druh::odlozeni, vysledek.bodyVsech, vysledek.kostekVsech};
    };
}
