/*
 * Validates, compares, stores and describes the rules of a game. They have two stored forms, the
 * name=value text of vratText and the hyphenated word of vratSlovo. prectiSlovo rewrites its word
 * into the first form and passes it to prectiText, so field parsing and range checks happen in one
 * place. The descriptions for players are built separately and are not read back.
 */
#include "pravidla/PravidlaHry.h"

#include <charconv>
#include <map>
#include <sstream>
#include <system_error>

namespace {

// Both ends are allowed, and with od at 0 a value of 0 passes, which is how a combination is
// switched off.
bool jeNasobek(std::int32_t body, std::int32_t od, std::int32_t po)
{
    return body >= od && body <= po && body % kKrokPravidel == 0;
}

std::string cislo(std::int32_t n)
{
    return std::to_string(n);
}

std::string rozsah(const char* volba, std::int32_t od, std::int32_t po)
{
    // The step is written out as 50 here, so this text must be kept in line with kKrokPravidel.
    return std::string("volba ") + volba + " chce nasobek 50 od " + cislo(od) + " do " + cislo(po);
}

std::optional<std::int32_t> prectiCislo(const std::string& text)
{
    std::int32_t n = 0;
    const char* konec = text.data() + text.size();
    const auto [kde, chyba] = std::from_chars(text.data(), konec, n);
    // The whole text must be a number: "12a" stops short of the end, and an empty text or one
    // beyond 32 bits is refused as well.
    if (chyba != std::errc() || kde != konec || text.empty()) {
        return std::nullopt;
    }
    return n;
}

// The value of a field of the text form into the rules; false when it is not one.
bool nastavPole(PravidlaHry& p, const std::string& nazev, const std::string& hodnota)
{
    // Tried for every field, but a failure matters only for the numeric ones, tested further down.
    const std::optional<std::int32_t> n = prectiCislo(hodnota);
    if (nazev == "plne") {
        // The field is set before the word is known to be valid, so after false the rules must be
        // dropped, as prectiText does.
        p.plneVolitelne = hodnota == "volitelne";
        return p.plneVolitelne || hodnota == "povinne";
    }
    if (nazev == "posledni-kolo") {
        p.posledniKolo = hodnota == "ano";
        return p.posledniKolo || hodnota == "ne";
    }
    if (nazev == "zacina") {
        // Compares with the names that vratText writes, so both sides agree; a new Zacina value
        // has to be added to this list.
        for (Zacina z : {Zacina::hrac, Zacina::pocitac, Zacina::los}) {
            if (hodnota == vratNazevZacina(z)) {
                p.zacina = z;
                return true;
            }
        }
        return false;
    }
    // Picks the member to fill; a null pointer marks an unknown field name.
    std::int32_t* pole = nazev == "cil"        ? &p.cil
                         : nazev == "minimum"  ? &p.minimum
                         : nazev == "vstup"    ? &p.vstup
                         : nazev == "postupka" ? &p.postupka
                         : nazev == "tri-pary" ? &p.triPary
                                               : nullptr;
    if (pole == nullptr || !n) {
        return false;
    }
    *pole = *n;
    return true;
}

} // namespace

bool PravidlaHry::jsouVychozi() const
{
    return *this == PravidlaHry{};
}

bool PravidlaHry::maVychoziHody() const
{
    return postupka == kBodyPostupky && triPary == kBodyTriParu;
}

// Copying cil and zacina into the defaults makes differences in those two not count, while any
// other field compared by operator== does.
bool PravidlaHry::maVychoziReseni() const
{
    PravidlaHry vychozi;
    vychozi.cil = cil;
    vychozi.zacina = zacina;
    return *this == vychozi;
}

// A side with 0 points has entered nothing yet and must reach vstup; from then on minimum applies.
std::int32_t PravidlaHry::vratMinimum(std::int32_t celkem) const
{
    return celkem == 0 ? vstup : minimum;
}

// Reports just the first broken rule, and an empty string means the rules are valid. The ranges of
// minimum and vstup are checked before the two are compared.
std::string PravidlaHry::vratChybu() const
{
    if (!jeNasobek(cil, kNejmensiCil, kNejvetsiCil)) {
        return rozsah("--cil", kNejmensiCil, kNejvetsiCil);
    }
    if (!jeNasobek(minimum, kNejmensiMinimum, kNejvetsiMinimum)) {
        return rozsah("--minimum", kNejmensiMinimum, kNejvetsiMinimum);
    }
    if (!jeNasobek(vstup, kNejmensiMinimum, kNejvetsiVstup)) {
        return rozsah("--vstup", kNejmensiMinimum, kNejvetsiVstup);
    }
    if (vstup < minimum) {
        return "volba --vstup chce aspon minimum kola --minimum " + cislo(minimum) + ", ne " + cislo(vstup);
    }
    if (!jeNasobek(postupka, 0, kNejvetsiHodnotaHodu)) {
        return rozsah("--postupka", 0, kNejvetsiHodnotaHodu);
    }
    if (!jeNasobek(triPary, 0, kNejvetsiHodnotaHodu)) {
        return rozsah("--tri-pary", 0, kNejvetsiHodnotaHodu);
    }
    return std::string();
}

// The target is not checked here; vratChybu does that.
PravidlaHry PravidlaHry::sCilem(std::int32_t cil)
{
    PravidlaHry pravidla;
    pravidla.cil = cil;
    return pravidla;
}

// Leaves out zacina, so rules that differ only in who starts share a key. Target 5000, minimum
// 300, entry 500, straight 1500 and pairs 750 with both flags off give
// "c5000-m300-v500-s1500-p750-povinne-bez".
std::string PravidlaHry::vratKlic() const
{
    return "c" + cislo(cil) + "-m" + cislo(minimum) + "-v" + cislo(vstup) + "-s" + cislo(postupka) + "-p" +
           cislo(triPary) + (plneVolitelne ? "-volitelne" : "-povinne") +
           (posledniKolo ? "-posledni" : "-bez");
}

// The names must match those in nastavPole, and no value may contain a space, because prectiText
// splits on whitespace.
std::string PravidlaHry::vratText() const
{
    return "cil=" + cislo(cil) + " minimum=" + cislo(minimum) + " vstup=" + cislo(vstup) +
           " postupka=" + cislo(postupka) + " tri-pary=" + cislo(triPary) +
           " plne=" + (plneVolitelne ? "volitelne" : "povinne") +
           " posledni-kolo=" + (posledniKolo ? "ano" : "ne") + " zacina=" + vratNazevZacina(zacina);
}

std::string PravidlaHry::vratSlovo() const
{
    return jsouVychozi() ? std::string("vychozi") : vratKlic() + "-" + vratNazevZacina(zacina);
}

std::optional<PravidlaHry> PravidlaHry::prectiSlovo(const std::string& slovo)
{
    if (slovo == "vychozi") {
        return PravidlaHry{};
    }
    std::vector<std::string> casti;
    std::size_t od = 0;
    // Runs one step past the end so that the last part is stored too. Empty parts are kept, so a
    // doubled hyphen or a minus sign raises the count and fails the test for 8.
    for (std::size_t i = 0; i <= slovo.size(); ++i) {
        if (i == slovo.size() || slovo[i] == '-') {
            casti.push_back(slovo.substr(od, i - od));
            od = i + 1;
        }
    }
    // Letters in the order vratKlic writes them, matched by index with nazvy below.
    const char* const znacky = "cmvsp";
    if (casti.size() != 8) {
        return std::nullopt;
    }
    std::string text;
    const char* const nazvy[] = {"cil", "minimum", "vstup", "postupka", "tri-pary"};
    for (std::size_t i = 0; i < 5; ++i) {
        // A part needs its letter and at least one character after it.
        if (casti[i].size() < 2 || casti[i][0] != znacky[i]) {
            return std::nullopt;
        }
        text += std::string(nazvy[i]) + "=" + casti[i].substr(1) + " ";
    }
    // The word form says "posledni" or "bez" where the text form says "ano" or "ne"; an empty
    // result marks any other word.
    const std::string posledni = casti[6] == "posledni" ? "ano" : casti[6] == "bez" ? "ne" : "";
    if (posledni.empty()) {
        return std::nullopt;
    }
    // Parts 5 and 7 go in unchecked, since prectiText refuses words it does not know.
    text += "plne=" + casti[5] + " posledni-kolo=" + posledni + " zacina=" + casti[7];
    return prectiText(text);
}

std::optional<PravidlaHry> PravidlaHry::prectiText(const std::string& text)
{
    PravidlaHry pravidla;
    std::map<std::string, std::string> pole;
    std::istringstream cteni(text);
    std::string slovo;
    while (cteni >> slovo) {
        const std::size_t rovnase = slovo.find('=');
        // A word without "=" or a name given twice fails the whole text; a repeated name does not
        // override the first.
        if (rovnase == std::string::npos ||
            !pole.emplace(slovo.substr(0, rovnase), slovo.substr(rovnase + 1)).second) {
            return std::nullopt;
        }
    }
    // Eight different names, with unknown ones refused below, mean that every field was given, so
    // no default slips in unnoticed.
    if (pole.size() != 8) {
        return std::nullopt;
    }
    for (const auto& [nazev, hodnota] : pole) {
        if (!nastavPole(pravidla, nazev, hodnota)) {
            return std::nullopt;
        }
    }
    // Has to wait until all fields are set: the map yields them by name, and the entry threshold
    // is compared with the minimum.
    if (!pravidla.vratChybu().empty()) {
        return std::nullopt;
    }
    return pravidla;
}

// A new field must be added here, or the checks for default rules will overlook it.
bool operator==(const PravidlaHry& a, const PravidlaHry& b)
{
    return a.cil == b.cil && a.minimum == b.minimum && a.vstup == b.vstup && a.postupka == b.postupka &&
           a.triPary == b.triPary && a.plneVolitelne == b.plneVolitelne && a.posledniKolo == b.posledniKolo &&
           a.zacina == b.zacina;
}

bool operator!=(const PravidlaHry& a, const PravidlaHry& b)
{
    return !(a == b);
}

// Each die beyond the second adds one base value, 1000 for ones and 100 times the face otherwise:
// three fives give 500, four fives 1000, four ones 2000.
std::int32_t vratBodyXtice(std::int32_t cislo, std::int32_t xTice)
{
    return cislo == 1 ? (xTice - 2) * 1000 : (xTice - 2) * cislo * 100;
}

// These words are stored and parsed again, so changing one makes older texts unreadable.
const char* vratNazevZacina(Zacina zacina)
{
    switch (zacina) {
    case Zacina::pocitac:
        return "pocitac";
    case Zacina::los:
        return "los";
    case Zacina::hrac:
        break;
    }
    return "hrac";
}

namespace {

// 0 means that the combination does not score as a whole.
std::string hodnotaHodu(std::int32_t body)
{
    return body == 0 ? std::string("neboduje (kostky se ctou samostatne)") : cislo(body) + " bodu";
}

// Wording for people, kept apart from the stored words of vratNazevZacina.
std::string textZacina(Zacina zacina)
{
    switch (zacina) {
    case Zacina::pocitac:
        return "pocitac";
    case Zacina::los:
        return "los kostkou";
    case Zacina::hrac:
        break;
    }
    return "hrac";
}

} // namespace

std::vector<std::string> vratPopisPravidel(const PravidlaHry& p)
{
    std::vector<std::string> radky;
    radky.push_back("Bodovani (kombinace se nepocitaji dvakrat):");
    radky.push_back("  postupka 1-6 (vsech 6 kostek): " + hodnotaHodu(p.postupka));
    radky.push_back("  tri pary (vsech 6 kostek):     " + hodnotaHodu(p.triPary));
    radky.push_back("  trojice az sestice:    3x   4x   5x   6x");
    for (std::int32_t f = 1; f <= kPocetSten; ++f) {
        std::string radek = "    cislo " + cislo(f) + ":          ";
        for (std::int32_t x = 3; x <= kPocetKostek; ++x) {
            const std::string body = cislo(vratBodyXtice(f, x));
            // Right-aligns to 5 columns. The subtraction is unsigned and would wrap for a longer
            // number; the largest here, six ones, is 4000.
            radek += std::string(5 - body.size(), ' ') + body;
        }
        radky.push_back(radek);
    }
    radky.push_back("  samostatna jednicka 100, samostatna petka 50 bodu");
    radky.push_back("Minimum pro zapis kola: " + cislo(p.minimum) + " bodu");
    radky.push_back("Vstup do hry (prvni zapis strany): " + cislo(p.vstup) + " bodu");
    radky.push_back("Konecne skore: " + cislo(p.cil) + " bodu");
    radky.push_back(p.plneVolitelne ? "Hra do plnych: volitelna (lze zapsat misto hodu sesti kostkami)"
                                    : "Hra do plnych: povinna (hazi se znovu sesti kostkami)");
    radky.push_back(p.posledniKolo
                        ? "Posledni kolo: ano, souper ma jeste jedno kolo a vyhraje jen s vice body"
                        : "Posledni kolo: ne, kdo prvni dosahne konecneho skore, vyhrava");
    radky.push_back("Zacina: " + textZacina(p.zacina));
    return radky;
}

std::vector<std::string> vratRozdilyPravidel(const PravidlaHry& p)
{
    const PravidlaHry v;
    std::vector<std::string> radky;
    if (p.cil != v.cil) {
        radky.push_back("konecne skore " + cislo(p.cil) + " bodu");
    }
    if (p.minimum != v.minimum) {
        radky.push_back("minimum pro zapis kola " + cislo(p.minimum) + " bodu");
    }
    // Compared with these rules' own minimum, not with the default: an entry threshold equal to
    // the minimum adds no hurdle worth listing.
    if (p.vstup != p.minimum) {
        radky.push_back("vstup do hry " + cislo(p.vstup) + " bodu");
    }
    if (p.postupka != v.postupka) {
        radky.push_back("postupka " + hodnotaHodu(p.postupka));
    }
    if (p.triPary != v.triPary) {
        radky.push_back("tri pary " + hodnotaHodu(p.triPary));
    }
    if (p.plneVolitelne) {
        radky.push_back("po hre do plnych lze zapsat");
    }
    if (p.posledniKolo) {
        radky.push_back("posledni kolo pro druhou stranu");
    }
    if (p.zacina != v.zacina) {
        radky.push_back("zacina " + textZacina(p.zacina));
    }
    return radky;
}
