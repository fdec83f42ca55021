#include "historie/ZaznamHry.h"

#include "hra/GameEngine.h"
#include "pravidla/Player.h"
#include "pravidla/StrukturyIncl.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <string_view>

namespace {

const char* const kSloupce[kSloupcuHistorie] = {"verze=2",
                                                "cas",
                                                "vitez",
                                                "skore_hrace",
                                                "skore_pocitace",
                                                "kola_hrace",
                                                "kola_pocitace",
                                                "zapsano_hrace",
                                                "ztracenych_hrace",
                                                "zapsano_pocitace",
                                                "ztracenych_pocitace",
                                                "souper",
                                                "napoveda",
                                                "kostky"};
const char* const kPuvodyKostek[] = {"nahodne", "seminko", "zadane"};

// Every count of the record is at most nine digits: no sign, no overflow.
const std::size_t kNejvicCislic = 9;
const std::size_t kNejdelsiSouper = 32;

// The columns of `radek` this version knows into `pole`; the number of all its columns.
std::size_t rozdel(std::string_view radek, std::array<std::string_view, kSloupcuHistorie>& pole)
{
    std::size_t sloupcu = 0;
    std::size_t od = 0;
    for (;;) {
        const std::size_t tab = radek.find('\t', od);
        if (sloupcu < pole.size()) {
            pole[sloupcu] =
                radek.substr(od, tab == std::string_view::npos ? std::string_view::npos : tab - od);
        }
        ++sloupcu;
        if (tab == std::string_view::npos) {
            return sloupcu;
        }
        od = tab + 1;
    }
}

bool prectiCislo(std::string_view text, int& cislo)
{
    if (text.empty() || text.size() > kNejvicCislic) {
        return false;
    }
    int hodnota = 0;
    for (char znak : text) {
        if (znak < '0' || znak > '9') {
            return false;
        }
        hodnota = hodnota * 10 + (znak - '0');
    }
    cislo = hodnota;
    return true;
}

// Two digits at `kde` of `text` between `od` and `do_`.
bool dveCislice(std::string_view text, std::size_t kde, int od, int do_)
{
    int cislo = 0;
    return prectiCislo(text.substr(kde, 2), cislo) && cislo >= od && cislo <= do_;
}

// 2026-12-22T14:03:05+01:00, or with Z for UTC.
bool jeCas(std::string_view text)
{
    if (text.size() != 25 && text.size() != 20) {
        return false;
    }
    int rok = 0;
    const bool datum = prectiCislo(text.substr(0, 4), rok) && text[4] == '-' && dveCislice(text, 5, 1, 12) &&
                       text[7] == '-' && dveCislice(text, 8, 1, 31) && text[10] == 'T';
    const bool hodiny = dveCislice(text, 11, 0, 23) && text[13] == ':' && dveCislice(text, 14, 0, 59) &&
                        text[16] == ':' && dveCislice(text, 17, 0, 60);
    if (!datum || !hodiny) {
        return false;
    }
    if (text.size() == 20) {
        return text[19] == 'Z';
    }
    return (text[19] == '+' || text[19] == '-') && dveCislice(text, 20, 0, 23) && text[22] == ':' &&
           dveCislice(text, 23, 0, 59);
}

bool jeSouper(std::string_view text)
{
    if (text.empty() || text.size() > kNejdelsiSouper) {
        return false;
    }
    for (char znak : text) {
        const bool platny =
            (znak >= 'a' && znak <= 'z') || (znak >= '0' && znak <= '9') || znak == '-' || znak == '_';
        if (!platny) {
            return false;
        }
    }
    return true;
}

bool prectiPuvod(std::string_view text, PuvodKostek& puvod)
{
    for (std::size_t i = 0; i < sizeof kPuvodyKostek / sizeof kPuvodyKostek[0]; ++i) {
        if (text == kPuvodyKostek[i]) {
            puvod = static_cast<PuvodKostek>(i);
            return true;
        }
    }
    return false;
}

// A record of version 1 has exactly its 13 columns, one of this version exactly 14, one of a
// later version at least 14.
bool maSloupcu(int verze, std::size_t sloupcu)
{
    if (verze == 1) {
        return sloupcu == static_cast<std::size_t>(kSloupcuHistorieVerze1);
    }
    const auto tetoVerze = static_cast<std::size_t>(kSloupcuHistorie);
    return verze == kVerzeHistorie ? sloupcu == tetoVerze : sloupcu >= tetoVerze;
}

bool prectiAnoNe(std::string_view text, bool& hodnota)
{
    hodnota = text == "ano";
    return hodnota || text == "ne";
}

bool prectiStranu(const std::array<std::string_view, kSloupcuHistorie>& pole, std::size_t skore,
                  std::size_t kola, std::size_t zapsano, sStranaZaznamu& strana)
{
    return prectiCislo(pole[skore], strana.skore) && prectiCislo(pole[kola], strana.kol) &&
           prectiCislo(pole[zapsano], strana.zapsano) && prectiCislo(pole[zapsano + 1], strana.ztracenych) &&
           strana.ztracenych <= strana.kol;
}

std::string vratStranu(int skore, int kol)
{
    return std::to_string(skore) + '\t' + std::to_string(kol);
}

// Days from 1970-01-01 to the civil date (the proleptic Gregorian calendar).
long long dnyOdEpochy(long long rok, long long mesic, long long den)
{
    rok -= mesic <= 2 ? 1 : 0;
    const long long era = (rok >= 0 ? rok : rok - 399) / 400;
    const long long rokEry = rok - era * 400;
    const long long denRoku = (153 * (mesic + (mesic > 2 ? -3 : 9)) + 2) / 5 + den - 1;
    const long long denEry = rokEry * 365 + rokEry / 4 - rokEry / 100 + denRoku;
    return era * 146097 + denEry - 719468;
}

long long sekundyOdEpochy(const std::tm& cas)
{
    return dnyOdEpochy(cas.tm_year + 1900LL, cas.tm_mon + 1LL, cas.tm_mday) * 86400 + cas.tm_hour * 3600LL +
           cas.tm_min * 60LL + cas.tm_sec;
}

} // namespace

std::string vratHlavickuHistorie()
{
    std::string hlavicka;
    for (const char* sloupec : kSloupce) {
        hlavicka += hlavicka.empty() ? "" : "\t";
        hlavicka += sloupec;
    }
    return hlavicka + '\n';
}

std::string vratRadekHistorie(const sZaznamHry& zaznam)
{
    return std::to_string(kVerzeHistorie) + '\t' + zaznam.cas + '\t' +
           (zaznam.vyhralHrac ? "hrac" : "pocitac") + '\t' + std::to_string(zaznam.hrac.skore) + '\t' +
           std::to_string(zaznam.pocitac.skore) + '\t' + std::to_string(zaznam.hrac.kol) + '\t' +
           std::to_string(zaznam.pocitac.kol) + '\t' +
           vratStranu(zaznam.hrac.zapsano, zaznam.hrac.ztracenych) + '\t' +
           vratStranu(zaznam.pocitac.zapsano, zaznam.pocitac.ztracenych) + '\t' + zaznam.souper + '\t' +
           (zaznam.napoveda ? "ano" : "ne") + '\t' + kPuvodyKostek[static_cast<std::size_t>(zaznam.kostky)] +
           '\n';
}

DruhRadkuHistorie prectiRadekHistorie(std::string_view radek, sZaznamHry& zaznam)
{
    const std::string_view text =
        !radek.empty() && radek.back() == '\r' ? radek.substr(0, radek.size() - 1) : radek;
    if (text.empty()) {
        return DruhRadkuHistorie::prazdny;
    }
    if (text.compare(0, 6, "verze=") == 0) {
        return DruhRadkuHistorie::hlavicka;
    }
    std::array<std::string_view, kSloupcuHistorie> pole;
    const std::size_t sloupcu = rozdel(text, pole);
    int verze = 0;
    if (!prectiCislo(pole[0], verze) || verze < 1 || !maSloupcu(verze, sloupcu)) {
        return DruhRadkuHistorie::poskozeny;
    }
    sStranaZaznamu hrac;
    sStranaZaznamu pocitac;
    bool napoveda = false;
    PuvodKostek kostky = PuvodKostek::nahodne;
    const bool platny = jeCas(pole[1]) && (pole[2] == "hrac" || pole[2] == "pocitac") &&
                        prectiStranu(pole, 3, 5, 7, hrac) && prectiStranu(pole, 4, 6, 9, pocitac) &&
                        jeSouper(pole[11]) && prectiAnoNe(pole[12], napoveda) &&
                        (verze == 1 || prectiPuvod(pole[13], kostky));
    if (!platny) {
        return DruhRadkuHistorie::poskozeny;
    }
    // Assigned in place: a reader that reuses one record allocates nothing per line.
    zaznam.verze = verze;
    zaznam.cas.assign(pole[1].data(), pole[1].size());
    zaznam.vyhralHrac = pole[2] == "hrac";
    zaznam.hrac = hrac;
    zaznam.pocitac = pocitac;
    zaznam.souper.assign(pole[11].data(), pole[11].size());
    zaznam.napoveda = napoveda;
    zaznam.kostky = kostky;
    return DruhRadkuHistorie::zaznam;
}

std::string vratMistniCas(std::time_t kdy)
{
    std::tm mistni{};
    std::tm utc{};
#if defined(_WIN32)
    localtime_s(&mistni, &kdy);
    gmtime_s(&utc, &kdy);
#else
    localtime_r(&kdy, &mistni);
    gmtime_r(&kdy, &utc);
#endif
    const long long posun = (sekundyOdEpochy(mistni) - sekundyOdEpochy(utc)) / 60;
    const long long minut = posun < 0 ? -posun : posun;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02lld:%02lld", mistni.tm_year + 1900,
                  mistni.tm_mon + 1, mistni.tm_mday, mistni.tm_hour, mistni.tm_min, mistni.tm_sec,
                  posun < 0 ? '-' : '+', minut / 60, minut % 60);
    return text;
}

sZaznamHry vratZaznamHry(GameEngine& hra, const std::string& souper, bool napoveda, PuvodKostek kostky,
                         std::time_t kdy)
{
    const sPrubehHry& prubeh = hra.vratPrubeh();
    sZaznamHry zaznam;
    zaznam.cas = vratMistniCas(kdy);
    zaznam.hrac = {hra.vratHrace()->get_stavSkore(), prubeh.hrac.kol, prubeh.hrac.zapsano,
                   prubeh.hrac.ztracenych};
    zaznam.pocitac = {hra.vratPocitac()->get_stavSkore(), prubeh.pocitac.kol, prubeh.pocitac.zapsano,
                      prubeh.pocitac.ztracenych};
    // As the victory screen decides it: the human has won exactly when its total reaches the end score.
    zaznam.vyhralHrac = zaznam.hrac.skore >= kKonecneSkore;
    zaznam.souper = souper;
    zaznam.napoveda = napoveda;
    zaznam.kostky = kostky;
    return zaznam;
}
