#include "historie/StatistikyHistorie.h"

#include "historie/SouborHistorie.h"
#include "model/ModelTahu.h"
#include "model/OptimumTahu.h"
#include "model/VysledkyHodu.h"
#include "platforma/SouboryPlatformy.h"
#include "platforma/Text.h"
#include "pravidla/Interval.h"

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <ostream>

namespace {

// The games of the bar chart, the newest ones.
const std::size_t kHerGrafu = 20;
// The characters of each half of a bar: negative margins to the left of the axis, positive to the right.
const long long kSirkaPulky = 25;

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

std::string podilNic(const sSoucetKol& kola)
{
    return kola.kol == 0 ? "-"
                         : desetinne(static_cast<double>(kola.ztracenych) / static_cast<double>(kola.kol), 4);
}

void pricti(sSoucetKol& soucet, const sStranaZaznamu& strana)
{
    soucet.kol += strana.kol;
    soucet.zapsano += strana.zapsano;
    soucet.ztracenych += strana.ztracenych;
}

std::string radekKol(const std::string& nazev, const std::string& kol, const std::string& prumer,
                     const std::string& nic)
{
    return "  " + doplnVpravo(nazev, 20) + doplnVlevo(kol, 7) + doplnVlevo(prumer, 22) + doplnVlevo(nic, 21);
}

// The opponents of the record, in the order of their first game.
std::vector<std::string> vratSoupere(const std::vector<sZaznamHry>& zaznamy)
{
    std::vector<std::string> soupere;
    for (const sZaznamHry& zaznam : zaznamy) {
        if (std::find(soupere.begin(), soupere.end(), zaznam.souper) == soupere.end()) {
            soupere.push_back(zaznam.souper);
        }
    }
    return soupere;
}

void vypisVyhry(std::ostream& vystup, const std::vector<sZaznamHry>& zaznamy)
{
    const sSouhrnHer vse = sectiHry(zaznamy);
    const sInterval interval = vratIntervalPodilu(vse.vyherHrace, vse.her);
    vystup << "Dohranych her: " << vse.her << '\n'
           << "  vyhral hrac:    " << vse.vyherHrace << '\n'
           << "  vyhral pocitac: " << vse.her - vse.vyherHrace << '\n';
    const std::vector<std::string> soupere = vratSoupere(zaznamy);
    if (soupere.size() > 1) {
        for (const std::string& souper : soupere) {
            const sSouhrnHer jeho =
                sectiHry(zaznamy, [&](const sZaznamHry& z) { return z.souper == souper; });
            vystup << "  her proti souperi " << souper << ": " << jeho.her << '\n';
        }
    }
    vystup << "  podil vyher hrace: "
           << procenta(static_cast<double>(vse.vyherHrace) / static_cast<double>(vse.her))
           << " %, 95% interval (Wilson) " << procenta(interval.dolni) << " az " << procenta(interval.horni)
           << " %\n";
}

void vypisKola(std::ostream& vystup, const std::vector<sZaznamHry>& zaznamy, const sPresnaSila& sila)
{
    const sSouhrnHer vse = sectiHry(zaznamy);
    vystup << "Body za kolo: prumer = vsechny zapsane body / vsechna kola (kolo bez bodu je 0)\n"
           << radekKol("", "kol", "prumer bodu za kolo", "podil kol bez bodu") << '\n'
           << radekKol("hrac", std::to_string(vse.hrac.kol), prumerKola(vse.hrac), podilNic(vse.hrac))
           << '\n';
    for (const std::string& souper : vratSoupere(zaznamy)) {
        const sSouhrnHer jeho = sectiHry(zaznamy, [&](const sZaznamHry& z) { return z.souper == souper; });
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
    const long long rozdil = static_cast<long long>(zaznam.hrac.skore) - zaznam.pocitac.skore;
    const long long velikost = rozdil < 0 ? -rozdil : rozdil;
    const long long znaku =
        std::min(kSirkaPulky, std::max(rozdil != 0 ? 1LL : 0LL, (velikost + krok / 2) / krok));
    const std::string sloupec(static_cast<std::size_t>(znaku), '#');
    return "  " + zaznam.cas.substr(0, 10) + ' ' + zaznam.cas.substr(11, 5) + "  " +
           doplnVlevo((rozdil > 0 ? "+" : "") + std::to_string(rozdil), 6) + "  " +
           doplnVlevo(rozdil < 0 ? sloupec : "", static_cast<std::size_t>(kSirkaPulky)) + '|' +
           (rozdil > 0 ? sloupec : "");
}

void vypisGraf(std::ostream& vystup, const std::vector<sZaznamHry>& zaznamy)
{
    const std::size_t od = zaznamy.size() > kHerGrafu ? zaznamy.size() - kHerGrafu : 0;
    long long nejvic = 0;
    for (std::size_t i = od; i < zaznamy.size(); ++i) {
        const long long rozdil = static_cast<long long>(zaznamy[i].hrac.skore) - zaznamy[i].pocitac.skore;
        nejvic = std::max(nejvic, rozdil < 0 ? -rozdil : rozdil);
    }
    // The smallest step of 50 points that fits the widest margin into one half.
    const long long krok = std::max(1LL, (nejvic + 50 * kSirkaPulky - 1) / (50 * kSirkaPulky)) * 50;
    if (od > 0) {
        vystup << "Poslednich " << kHerGrafu << " her z " << zaznamy.size();
    } else {
        vystup << "Vsechny hry";
    }
    vystup << ": rozdil skore hrac minus pocitac, nejstarsi nahore\n"
           << "  (jeden znak # = " << krok << " bodu)\n";
    for (std::size_t i = od; i < zaznamy.size(); ++i) {
        vystup << radekGrafu(zaznamy[i], krok) << '\n';
    }
}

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

void vypisNapovedu(std::ostream& vystup, const std::vector<sZaznamHry>& zaznamy)
{
    vystup << "S napovedou a bez ni (vase hry, vase kola):\n"
           << "  " << doplnVpravo("", 14) << doplnVlevo("her", 5) << doplnVlevo("vyhry hrace", 14)
           << doplnVlevo("95% interval", 17) << doplnVlevo("bodu za kolo", 15) << doplnVlevo("bez bodu", 11)
           << '\n'
           << radekNapovedy("s napovedou", sectiHry(zaznamy, [](const sZaznamHry& z) { return z.napoveda; }))
           << '\n'
           << radekNapovedy("bez napovedy",
                            sectiHry(zaznamy, [](const sZaznamHry& z) { return !z.napoveda; }))
           << '\n';
}

} // namespace

sPresnaSila vypocitejPresnouSilu()
{
    const VysledkyHodu& vysledky = VysledkyHodu::vratSdilene();
    const sPravidlaTahu pravidla;
    const OptimumTahu optimum(vysledky, pravidla);
    const sRozdeleniTahu pocitac = vratRozdeleniTahu(vysledky, pravidla, vratRozhodovaniPocitace());
    const sRozdeleniTahu nejlepsi = vratRozdeleniTahu(vysledky, pravidla, optimum.vratRozhodovani());
    return {pocitac.vratPrumer(), pocitac.vratNic(), nejlepsi.vratPrumer(), nejlepsi.vratNic()};
}

sSouhrnHer sectiHry(const std::vector<sZaznamHry>& zaznamy,
                    const std::function<bool(const sZaznamHry&)>& vybrat)
{
    sSouhrnHer souhrn;
    for (const sZaznamHry& zaznam : zaznamy) {
        if (vybrat && !vybrat(zaznam)) {
            continue;
        }
        ++souhrn.her;
        souhrn.vyherHrace += zaznam.vyhralHrac ? 1 : 0;
        pricti(souhrn.hrac, zaznam.hrac);
        pricti(souhrn.pocitac, zaznam.pocitac);
    }
    return souhrn;
}

void vypisStatistiky(std::ostream& vystup, const std::string& nazev, const sNactenaHistorie& historie,
                     const sPresnaSila& sila)
{
    vystup << "Historie her: " << nazev << "\n\n";
    vypisVyhry(vystup, historie.zaznamy);
    vystup << '\n';
    vypisKola(vystup, historie.zaznamy, sila);
    vystup << '\n';
    vypisGraf(vystup, historie.zaznamy);
    const bool sNapovedou = std::any_of(historie.zaznamy.begin(), historie.zaznamy.end(),
                                        [](const sZaznamHry& z) { return z.napoveda; });
    if (sNapovedou) {
        vystup << '\n';
        vypisNapovedu(vystup, historie.zaznamy);
    }
    vystup.flush();
}

int spustStatistiky(const std::filesystem::path& slozka, std::ostream& vystup, std::ostream& chyby)
{
    const SouborHistorie soubor(slozka);
    const sNactenaHistorie historie = soubor.nacti();
    if (!historie.chyba.empty()) {
        chyby << historie.chyba << std::endl;
        return 4;
    }
    for (std::size_t radek : historie.poskozene) {
        chyby << "Radek " << radek << " historie " << soubor.vratNazev() << " je poskozeny, vynechavam ho."
              << std::endl;
    }
    if (historie.novejsich > 0) {
        chyby << "Zaznamu v novejsi verzi formatu (" << historie.nejnovejsiVerze
              << "): " << historie.novejsich << "; ctu z nich jen sloupce verze " << kVerzeHistorie << "."
              << std::endl;
    }
    if (!historie.existuje) {
        vystup << "Zatim zadna dohrana hra: historie " << soubor.vratNazev() << " neexistuje." << std::endl;
    } else if (historie.zaznamy.empty()) {
        vystup << "Zatim zadna dohrana hra: historie " << soubor.vratNazev() << " zadnou neobsahuje."
               << std::endl;
    } else {
        vypisStatistiky(vystup, soubor.vratNazev(), historie, vypocitejPresnouSilu());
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
    errno = 0;
    std::cout.flush();
    if (!std::cout.good()) {
        const int kod = errno;
        std::cerr << "Zapis na standardni vystup selhal: " << vratDuvodSystemu(kod) << std::endl;
        return 3;
    }
    return status;
}
