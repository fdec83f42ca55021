#include "historie/ZaznamHry.h"

#include "hra/GameEngine.h"
#include "platforma/SouboryPlatformy.h"
#include "pravidla/Player.h"
#include "pravidla/StrukturyIncl.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <string_view>

namespace {

const char* const kSloupce[kSloupcuHistorie] = {"verze=4",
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
                                                "kostky",
                                                "cil",
                                                "minimum",
                                                "vstup",
                                                "postupka",
                                                "tri_pary",
                                                "plne",
                                                "posledni_kolo",
                                                "zacina",
                                                "hraci",
                                                "skore_hracu",
                                                "kola_hracu",
                                                "zapsano_hracu",
                                                "ztracenych_hracu",
                                                "vitez_hracu"};
constexpr std::string_view kPuvodyKostek[] = {"nahodne", "seminko", "zadane"};
// The words of the columns, compared by length first and without counting their letters.
constexpr std::string_view kHrac = "hrac";
constexpr std::string_view kPocitac = "pocitac";
constexpr std::string_view kAno = "ano";
constexpr std::string_view kNe = "ne";
constexpr std::string_view kZnackaHlavicky = "verze=";
// The time a game ended: 2026-12-22T14:03:05+01:00, or 2026-12-22T13:03:05Z. The short form is
// tried first: the long one has a digit where the short one ends.
constexpr std::size_t kDelkaCasu = 25;
constexpr std::size_t kDelkaCasuUtc = 20;

// Every count of the record is at most nine digits: no sign, no overflow.
const std::size_t kNejvicCislic = 9;
const std::size_t kNejdelsiSouper = 32;

// The columns of a line read one after another, each up to its tab: one pass over the bytes,
// which for a million lines costs less than splitting them first.
class Sloupce {
public:
    explicit Sloupce(std::string_view radek) : m_radek(radek) {}

    /// The next column; false when the line has no more.
    bool dalsi(std::string_view& pole)
    {
        if (m_kde > m_radek.size()) {
            return false;
        }
        std::size_t konec = m_kde;
        while (konec < m_radek.size() && m_radek[konec] != '\t') {
            ++konec;
        }
        pole = m_radek.substr(m_kde, konec - m_kde);
        m_kde = konec + 1;
        return true;
    }

    /// The next column when it is `delka` bytes long, found without looking for its end.
    bool dalsiDelky(std::string_view& pole, std::size_t delka)
    {
        const std::size_t konec = m_kde + delka;
        if (konec > m_radek.size() || (konec < m_radek.size() && m_radek[konec] != '\t')) {
            return false;
        }
        pole = m_radek.substr(m_kde, delka);
        m_kde = konec + 1;
        return true;
    }

    /// The next column as a count: at most nine digits, no sign, so no overflow.
    bool cislo(int& hodnota)
    {
        if (m_kde > m_radek.size()) {
            return false;
        }
        const std::size_t od = m_kde;
        int vysledek = 0;
        std::size_t i = od;
        for (; i < m_radek.size() && m_radek[i] != '\t'; ++i) {
            const char znak = m_radek[i];
            if (znak < '0' || znak > '9' || i - od >= kNejvicCislic) {
                return false;
            }
            vysledek = vysledek * 10 + (znak - '0');
        }
        if (i == od) {
            return false;
        }
        hodnota = vysledek;
        m_kde = i + 1;
        return true;
    }

    /// True when no column is left.
    bool jeKonec() const { return m_kde > m_radek.size(); }

private:
    std::string_view m_radek;
    std::size_t m_kde = 0;
};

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
    const char desitky = text[kde];
    const char jednotky = text[kde + 1];
    if (desitky < '0' || desitky > '9' || jednotky < '0' || jednotky > '9') {
        return false;
    }
    const int cislo = (desitky - '0') * 10 + (jednotky - '0');
    return cislo >= od && cislo <= do_;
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

bool prectiAnoNe(std::string_view text, bool& hodnota)
{
    hodnota = text == kAno;
    return hodnota || text == kNe;
}

// `text` into `cil`, in place when it has the length already (a record read after a record): the
// general assignment costs more than the bytes.
void prepis(std::string& cil, std::string_view text)
{
    if (cil.size() == text.size()) {
        std::copy(text.begin(), text.end(), cil.begin());
    } else {
        cil.assign(text.data(), text.size());
    }
}

// The totals, then the turns of both sides, then for each side its banked points and lost turns.
bool prectiStrany(Sloupce& sloupce, sStranaZaznamu& hrac, sStranaZaznamu& pocitac)
{
    return sloupce.cislo(hrac.skore) && sloupce.cislo(pocitac.skore) && sloupce.cislo(hrac.kol) &&
           sloupce.cislo(pocitac.kol) && sloupce.cislo(hrac.zapsano) && sloupce.cislo(hrac.ztracenych) &&
           sloupce.cislo(pocitac.zapsano) && sloupce.cislo(pocitac.ztracenych) &&
           hrac.ztracenych <= hrac.kol && pocitac.ztracenych <= pocitac.kol;
}

// The rules' columns of version 3: the points, the re-throw, the last round and who started,
// which together must be rules that can be played.
bool prectiPravidla(Sloupce& sloupce, PravidlaHry& pravidla)
{
    std::string_view plne;
    std::string_view posledni;
    std::string_view zacina;
    bool platne = sloupce.cislo(pravidla.cil) && sloupce.cislo(pravidla.minimum) &&
                  sloupce.cislo(pravidla.vstup) && sloupce.cislo(pravidla.postupka) &&
                  sloupce.cislo(pravidla.triPary) && sloupce.dalsi(plne) && sloupce.dalsi(posledni) &&
                  prectiAnoNe(posledni, pravidla.posledniKolo) && sloupce.dalsi(zacina);
    if (!platne || (plne != "povinne" && plne != "volitelne")) {
        return false;
    }
    pravidla.plneVolitelne = plne == "volitelne";
    platne = false;
    for (Zacina z : {Zacina::hrac, Zacina::pocitac, Zacina::los}) {
        if (zacina == vratNazevZacina(z)) {
            pravidla.zacina = z;
            platne = true;
        }
    }
    return platne && pravidla.vratChybu().empty();
}

// The name of a seat as the record keeps it: printable UTF-8 without a comma or a tab.
constexpr std::size_t kNejdelsiJmenoZaznamu = 64;

bool jeJmenoMista(std::string_view jmeno)
{
    if (jmeno.empty() || jmeno.size() > kNejdelsiJmenoZaznamu) {
        return false;
    }
    for (char znak : jmeno) {
        if (static_cast<unsigned char>(znak) < 0x20U || znak == ',' || znak == '\x7f') {
            return false;
        }
    }
    return vratTisknutelne(jmeno) == jmeno;
}

// One column of the seats: a value for each seat, separated by commas; `prvni` for the names,
// which say how many seats there are.
template <typename Hodnota>
bool prectiMista(std::string_view pole, std::vector<sMistoZaznamu>& mista, bool prvni, Hodnota hodnota)
{
    std::size_t misto = 0;
    std::size_t od = 0;
    for (;;) {
        const std::size_t carka = pole.find(',', od);
        const std::string_view kus =
            pole.substr(od, carka == std::string_view::npos ? std::string_view::npos : carka - od);
        if (prvni) {
            if (misto >= kNejviceMistZaznamu || !jeJmenoMista(kus)) {
                return false;
            }
            if (mista.size() <= misto) {
                mista.emplace_back();
            }
        }
        if (misto >= mista.size() || !hodnota(mista[misto], kus)) {
            return false;
        }
        ++misto;
        if (carka == std::string_view::npos) {
            break;
        }
        od = carka + 1;
    }
    if (prvni) {
        mista.resize(misto);
    }
    return misto == mista.size() && misto >= 2;
}

// The seats' columns of version 4: names, totals, turns, banked points, lost turns, the winner.
bool prectiMistaZaznamu(Sloupce& sloupce, std::vector<sMistoZaznamu>& mista, std::size_t& vitez)
{
    std::string_view jmena;
    std::string_view skore;
    std::string_view kol;
    std::string_view zapsano;
    std::string_view ztracenych;
    int vitezMista = 0;
    const auto cislo = [](int sStranaZaznamu::*clen) {
        return [clen](sMistoZaznamu& misto, std::string_view kus) {
            return prectiCislo(kus, misto.strana.*clen);
        };
    };
    const bool platne =
        sloupce.dalsi(jmena) &&
        prectiMista(jmena, mista, true,
                    [](sMistoZaznamu& misto, std::string_view kus) {
                        prepis(misto.jmeno, kus);
                        return true;
                    }) &&
        sloupce.dalsi(skore) && prectiMista(skore, mista, false, cislo(&sStranaZaznamu::skore)) &&
        sloupce.dalsi(kol) && prectiMista(kol, mista, false, cislo(&sStranaZaznamu::kol)) &&
        sloupce.dalsi(zapsano) && prectiMista(zapsano, mista, false, cislo(&sStranaZaznamu::zapsano)) &&
        sloupce.dalsi(ztracenych) &&
        prectiMista(ztracenych, mista, false, cislo(&sStranaZaznamu::ztracenych)) &&
        sloupce.cislo(vitezMista) && vitezMista >= 1 && static_cast<std::size_t>(vitezMista) <= mista.size();
    if (!platne) {
        return false;
    }
    for (const sMistoZaznamu& misto : mista) {
        if (misto.strana.ztracenych > misto.strana.kol) {
            return false;
        }
    }
    vitez = static_cast<std::size_t>(vitezMista) - 1;
    return true;
}

// After the coach's column: version 1 ends there; version 2 has the dice's column and ends;
// version 3 has the rules' columns after it and ends; this version has the seats' columns after
// them and ends; a later version has them and may go on.
bool prectiKonec(Sloupce& sloupce, int verze, PuvodKostek& kostky, PravidlaHry& pravidla,
                 std::vector<sMistoZaznamu>& mista, std::size_t& vitez)
{
    pravidla = PravidlaHry{};
    if (verze == 1) {
        return sloupce.jeKonec();
    }
    std::string_view puvod;
    if (!sloupce.dalsi(puvod) || !prectiPuvod(puvod, kostky)) {
        return false;
    }
    if (verze == 2) {
        return sloupce.jeKonec();
    }
    if (!prectiPravidla(sloupce, pravidla)) {
        return false;
    }
    if (verze == 3) {
        return sloupce.jeKonec();
    }
    return prectiMistaZaznamu(sloupce, mista, vitez) && (verze > kVerzeHistorie || sloupce.jeKonec());
}

// The seats of a record before version 4: the human and the computer.
void vratDveMista(sZaznamHry& zaznam)
{
    zaznam.mista.resize(2);
    prepis(zaznam.mista[0].jmeno, kHrac);
    zaznam.mista[0].strana = zaznam.hrac;
    prepis(zaznam.mista[1].jmeno, zaznam.souper);
    zaznam.mista[1].strana = zaznam.pocitac;
    zaznam.vitezMista = zaznam.vyhralHrac ? 0 : 1;
}

// One column of the seats' values, separated by commas.
template <typename Hodnota>
std::string vratSloupecMist(const std::vector<sMistoZaznamu>& mista, Hodnota hodnota)
{
    std::string text;
    for (const sMistoZaznamu& misto : mista) {
        text += (text.empty() ? "" : ",") + hodnota(misto);
    }
    return text;
}

std::string vratMista(const sZaznamHry& zaznam)
{
    std::vector<sMistoZaznamu> mista = zaznam.mista;
    std::size_t vitez = zaznam.vitezMista;
    if (mista.empty()) {
        mista = {{std::string(kHrac), zaznam.hrac}, {zaznam.souper, zaznam.pocitac}};
        vitez = zaznam.vyhralHrac ? 0 : 1;
    }
    return vratSloupecMist(mista, [](const sMistoZaznamu& m) { return m.jmeno; }) + '\t' +
           vratSloupecMist(mista, [](const sMistoZaznamu& m) { return std::to_string(m.strana.skore); }) +
           '\t' +
           vratSloupecMist(mista, [](const sMistoZaznamu& m) { return std::to_string(m.strana.kol); }) +
           '\t' +
           vratSloupecMist(mista, [](const sMistoZaznamu& m) { return std::to_string(m.strana.zapsano); }) +
           '\t' +
           vratSloupecMist(mista,
                           [](const sMistoZaznamu& m) { return std::to_string(m.strana.ztracenych); }) +
           '\t' + std::to_string(vitez + 1);
}

// The rules' columns of a record.
std::string vratPravidla(const PravidlaHry& p)
{
    return std::to_string(p.cil) + '\t' + std::to_string(p.minimum) + '\t' + std::to_string(p.vstup) + '\t' +
           std::to_string(p.postupka) + '\t' + std::to_string(p.triPary) + '\t' +
           (p.plneVolitelne ? "volitelne" : "povinne") + '\t' + (p.posledniKolo ? "ano" : "ne") + '\t' +
           vratNazevZacina(p.zacina);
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
           (zaznam.napoveda ? "ano" : "ne") + '\t' +
           std::string(kPuvodyKostek[static_cast<std::size_t>(zaznam.kostky)]) + '\t' +
           vratPravidla(zaznam.pravidla) + '\t' + vratMista(zaznam) + '\n';
}

DruhRadkuHistorie prectiRadekHistorie(std::string_view radek, sZaznamHry& zaznam)
{
    const std::string_view text =
        !radek.empty() && radek.back() == '\r' ? radek.substr(0, radek.size() - 1) : radek;
    if (text.empty()) {
        return DruhRadkuHistorie::prazdny;
    }
    if (text.substr(0, kZnackaHlavicky.size()) == kZnackaHlavicky) {
        return DruhRadkuHistorie::hlavicka;
    }
    Sloupce sloupce(text);
    int verze = 0;
    std::string_view cas;
    std::string_view vitez;
    sStranaZaznamu hrac;
    sStranaZaznamu pocitac;
    std::string_view souper;
    std::string_view napoveda;
    bool sNapovedou = false;
    PuvodKostek kostky = PuvodKostek::nahodne;
    PravidlaHry pravidla;
    std::size_t vitezMista = 0;
    const bool platny = sloupce.cislo(verze) && verze >= 1 &&
                        (sloupce.dalsiDelky(cas, kDelkaCasuUtc) || sloupce.dalsiDelky(cas, kDelkaCasu)) &&
                        jeCas(cas) && sloupce.dalsi(vitez) && (vitez == kHrac || vitez == kPocitac) &&
                        prectiStrany(sloupce, hrac, pocitac) && sloupce.dalsi(souper) && jeSouper(souper) &&
                        sloupce.dalsi(napoveda) && prectiAnoNe(napoveda, sNapovedou) &&
                        prectiKonec(sloupce, verze, kostky, pravidla, zaznam.mista, vitezMista);
    if (!platny) {
        return DruhRadkuHistorie::poskozeny;
    }
    // Assigned in place: a reader that reuses one record allocates nothing per line.
    zaznam.verze = verze;
    prepis(zaznam.cas, cas);
    zaznam.vyhralHrac = vitez == kHrac;
    zaznam.hrac = hrac;
    zaznam.pocitac = pocitac;
    prepis(zaznam.souper, souper);
    zaznam.napoveda = sNapovedou;
    zaznam.kostky = kostky;
    zaznam.pravidla = pravidla;
    if (verze < 4) {
        vratDveMista(zaznam);
    } else {
        zaznam.vitezMista = vitezMista;
    }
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

namespace {

// The record of a game of seats: each seat, and in the columns of version 3 the first person
// (else the first seat) as the human and the best of the others as the computer.
void zapisMista(GameEngine& hra, sZaznamHry& zaznam)
{
    const StulHracu& stul = hra.vratStul();
    const std::vector<sPrubehStrany>& prubeh = hra.vratPrubehMist();
    std::size_t clovek = stul.vratPocet();
    for (std::size_t i = 0; i < stul.vratPocet(); ++i) {
        const sPrubehStrany& strana = prubeh[i];
        zaznam.mista.push_back(
            {stul.vratMisto(i).jmeno,
             {stul.vratHrace(i).get_stavSkore(), strana.kol, strana.zapsano, strana.ztracenych}});
        if (clovek == stul.vratPocet() && stul.vratMisto(i).jeClovek()) {
            clovek = i;
        }
    }
    clovek = clovek == stul.vratPocet() ? 0 : clovek;
    const std::size_t druhy = stul.vratNejsilnejsihoSoupere(clovek);
    zaznam.vitezMista = hra.vratVitezneMisto();
    zaznam.hrac = zaznam.mista[clovek].strana;
    zaznam.pocitac = zaznam.mista[druhy].strana;
    zaznam.vyhralHrac = zaznam.vitezMista == clovek;
    zaznam.souper = kSouperMist;
}

} // namespace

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
    // As the victory screen decides it.
    zaznam.vyhralHrac = hra.vyhralHrac();
    zaznam.pravidla = hra.vratPravidla();
    zaznam.souper = souper;
    zaznam.napoveda = napoveda;
    zaznam.kostky = kostky;
    if (hra.vratStul().vratPocet() > 0) {
        zapisMista(hra, zaznam);
    } else {
        zaznam.mista = {{std::string(kHrac), zaznam.hrac}, {souper, zaznam.pocitac}};
        zaznam.vitezMista = zaznam.vyhralHrac ? 0 : 1;
    }
    return zaznam;
}
