/*
 * Turns a game into the lines of a text journal and such text back into a game. The writers each
 * return one line ended by a newline: a header, one line per event, a mark of an unfinished game
 * and a closing seed. On the way back prectiDenik loads the file and prectiTextDeniku cuts it into
 * lines, giving the first to prectiHlavicku and the others to prectiRadek, which leaves the events
 * to prectiRadekUdalosti. Writing and reading share the table kSlova and the same order of
 * numbers, so a change on one side needs its match on the other. A damaged line refuses the whole
 * journal, while an unended last line is only noted.
 */
#include "historie/DenikHry.h"

#include "platforma/Sha256.h"
#include "platforma/SouboryPlatformy.h"
#include "pravidla/SeznamHracu.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

namespace {

// The words of the events, in the order of DruhUdalosti.
struct sSlovoUdalosti {
    const char* slovo;
    DruhUdalosti druh;
    /// The event names its side (H or P).
    bool strana;
};
// Both vratRadekUdalosti and prectiRadekUdalosti look events up here. Changing a word makes the
// journals already written with it unreadable.
constexpr sSlovoUdalosti kSlova[] = {{"hod", DruhUdalosti::hod, true},
                                     {"vyber", DruhUdalosti::vyber, false},
                                     {"volba", DruhUdalosti::volba, false},
                                     {"pauza", DruhUdalosti::pauza, false},
                                     {"odlozeno", DruhUdalosti::odlozeno, true},
                                     {"doplna", DruhUdalosti::doPlnych, true},
                                     {"rozhodnuti", DruhUdalosti::rozhodnuti, true},
                                     {"kolo", DruhUdalosti::konecKola, true},
                                     {"konec", DruhUdalosti::konecHry, true}};
constexpr const char* kSlovoSeminka = "seminko";
constexpr const char* kSlovoNedohrano = "nedohrano";
// A line longer than any a journal has is no line of one.
constexpr std::size_t kNejdelsiRadek = 4096;
// Every number of an event is at most nine digits and a sign: no overflow.
constexpr std::size_t kNejvicCislic = 9;

// The words of a line split at single blanks; an empty word (two blanks) is kept and refused later.
std::vector<std::string_view> rozdelSlova(std::string_view radek)
{
    // The result has at least one word, since an empty line gives one empty word; callers may
    // therefore read slova[0] unchecked. The words are views into `radek` and must not outlive its
    // text.
    std::vector<std::string_view> slova;
    std::size_t zacatek = 0;
    for (std::size_t i = 0; i <= radek.size(); ++i) {
        // The end of the line counts as a blank, which is why the loop runs one step past the last
        // character; without it the last word would be lost.
        if (i == radek.size() || radek[i] == ' ') {
            slova.push_back(radek.substr(zacatek, i - zacatek));
            zacatek = i + 1;
        }
    }
    return slova;
}

// A whole number with an optional minus, or nothing. A lone "-" is refused, because no digit is
// left once the sign is taken off; leading zeros pass, so "007" gives 7.
std::optional<int> prectiCele(std::string_view text)
{
    bool zaporne = false;
    if (!text.empty() && text[0] == '-') {
        zaporne = true;
        text.remove_prefix(1);
    }
    // The length is checked before any arithmetic: the largest value let through is 999999999,
    // which a 32-bit int holds, so the loop needs no check of its own.
    if (text.empty() || text.size() > kNejvicCislic) {
        return std::nullopt;
    }
    int cislo = 0;
    for (char znak : text) {
        if (znak < '0' || znak > '9') {
            return std::nullopt;
        }
        cislo = cislo * 10 + (znak - '0');
    }
    return zaporne ? -cislo : cislo;
}

// Reads the seed, which may take the full range of 64 bits. Leading zeros are refused, so a seed
// has a single spelling, the one std::to_string gives when it is written.
std::optional<std::uint64_t> prectiSeminko(std::string_view text)
{
    if (text.empty() || text.size() > 20 || (text.size() > 1 && text[0] == '0')) {
        return std::nullopt;
    }
    std::uint64_t cislo = 0;
    for (char znak : text) {
        if (znak < '0' || znak > '9') {
            return std::nullopt;
        }
        const auto cislice = static_cast<std::uint64_t>(znak - '0');
        // Asks before multiplying whether cislo * 10 + cislice still fits. UINT64_MAX ends in 5:
        // after 1844674407370955161 the digit 5 passes, as the limit is that same number, but the
        // digit 6 lowers the limit by one and is refused.
        if (cislo > (UINT64_MAX - cislice) / 10) {
            return std::nullopt;
        }
        cislo = cislo * 10 + cislice;
    }
    return cislo;
}

// True for `nejmene` to six numbers, each a face from 1 to 6.
bool jsouSteny(const std::vector<int>& hodnoty, std::size_t nejmene)
{
    if (hodnoty.size() < nejmene || hodnoty.size() > 6) {
        return false;
    }
    for (int stena : hodnoty) {
        if (stena < 1 || stena > 6) {
            return false;
        }
    }
    return true;
}

// Whether the numbers of an event of kind `druh` fit it.
bool sedi(const sUdalostHry& u)
{
    switch (u.druh) {
    case DruhUdalosti::hod:
        return jsouSteny(u.hodnoty, 1);
    case DruhUdalosti::vyber:
    // These two carry one number and its value is not checked here, so a negative one passes as
    // well.
    case DruhUdalosti::volba:
        return u.hodnoty.size() == 1;
    case DruhUdalosti::pauza:
        return u.hodnoty.empty();
    case DruhUdalosti::odlozeno:
        return jsouSteny(u.hodnoty, 1) && u.body > 0;
    case DruhUdalosti::doPlnych:
        return u.hodnoty.empty() && u.body > 0;
    // Two numbers, of which the second is a yes or no written as 1 or 0.
    case DruhUdalosti::rozhodnuti:
        return u.hodnoty.size() == 2 && (u.hodnoty[1] == 0 || u.hodnoty[1] == 1);
    // Zero points are valid here, unlike for dice set aside: a lost turn ends with body 0 and an
    // unchanged total.
    case DruhUdalosti::konecKola:
    case DruhUdalosti::konecHry:
        return u.hodnoty.empty() && u.body >= 0 && u.celkem >= 0;
    }
    return false;
}

// The faces as digits with nothing between them, {1, 5, 5} as "155". This works only while a face
// is a single digit; prectiHlavicku takes the text apart again digit by digit.
std::string vratSteny(const std::vector<int>& steny)
{
    std::string text;
    for (int stena : steny) {
        text += static_cast<char>('0' + stena);
    }
    return text;
}

// The header's value of `klic` among its words, nothing when it is not there.
std::optional<std::string_view> vratHodnotu(const std::vector<std::string_view>& slova, std::string_view klic)
{
    // The first word with the key wins. The '=' has to follow the key directly, so a longer key
    // that merely starts the same does not match. A word such as "program=" gives an empty value,
    // which differs from a missing key.
    for (std::string_view slovo : slova) {
        if (slovo.size() > klic.size() && slovo.substr(0, klic.size()) == klic && slovo[klic.size()] == '=') {
            return slovo.substr(klic.size() + 1);
        }
    }
    return std::nullopt;
}

// A SHA-256 in hex is 64 digits. Capital letters are refused, as the hash is later compared as
// plain text.
bool jeOtisk(std::string_view text)
{
    if (text.size() != 64) {
        return false;
    }
    for (char znak : text) {
        if (!((znak >= '0' && znak <= '9') || (znak >= 'a' && znak <= 'f'))) {
            return false;
        }
    }
    return true;
}

// A header value of 1 to 64 characters. Blanks and '=' are not among those allowed, which keeps
// the header divisible into words at blanks.
bool jeSlovo(std::string_view text)
{
    if (text.empty() || text.size() > 64) {
        return false;
    }
    for (char znak : text) {
        const bool pismeno = (znak >= 'a' && znak <= 'z') || (znak >= 'A' && znak <= 'Z');
        if (!pismeno && !(znak >= '0' && znak <= '9') && znak != '.' && znak != '-' && znak != '_' &&
            znak != ':' && znak != '+') {
            return false;
        }
    }
    return true;
}

// The header of a journal, or the reason it is none.
std::optional<sHlavickaDeniku> prectiHlavicku(std::string_view radek, std::string& chyba)
{
    const std::vector<std::string_view> slova = rozdelSlova(radek);
    if (slova.size() < 2 || slova[0] != kZnackaDeniku) {
        chyba = "neni to denik hry Tarvino";
        return std::nullopt;
    }
    const std::optional<int> verze = prectiCele(slova[1]);
    if (!verze || *verze < 1) {
        chyba = "hlavicka deniku je poskozena";
        return std::nullopt;
    }
    // A newer format is told apart from damage before any other field is looked at, since its
    // remaining fields may follow rules unknown here.
    if (*verze > kVerzeDeniku) {
        chyba = "denik je z novejsi verze programu (format " + std::to_string(*verze) + ")";
        return std::nullopt;
    }
    sHlavickaDeniku hlavicka;
    hlavicka.verze = *verze;
    // These five keys are required. Values are found by key, so their order in the line does not
    // matter and unknown keys are passed over.
    const auto program = vratHodnotu(slova, "program");
    const auto pravidla = vratHodnotu(slova, "pravidla");
    const auto souper = vratHodnotu(slova, "souper");
    const auto otisk = vratHodnotu(slova, "otisk");
    const auto zacatek = vratHodnotu(slova, "zacatek");
    if (!program || !pravidla || !souper || !otisk || !zacatek || !jeSlovo(*program) || !jeSlovo(*pravidla) ||
        !jeSlovo(*souper) || !jeOtisk(*otisk) || !jeSlovo(*zacatek)) {
        chyba = "hlavicka deniku je poskozena";
        return std::nullopt;
    }
    hlavicka.program = std::string(*program);
    hlavicka.pravidla = std::string(*pravidla);
    hlavicka.souper = std::string(*souper);
    hlavicka.otisk = std::string(*otisk);
    hlavicka.zacatek = std::string(*zacatek);
    // The keys from here on are optional. A missing one takes the default given to value_or, and a
    // yes or no is true only for the exact word "ano".
    hlavicka.napoveda = vratHodnotu(slova, "napoveda").value_or("ne") == "ano";
    if (const auto hraci = vratHodnotu(slova, "hraci")) {
        // Blanks of the names stand as '_', which no name has.
        std::string seznam(*hraci);
        std::replace(seznam.begin(), seznam.end(), '_', ' ');
        // A list of players is accepted from format 2 on, and only when it parses; prectiRadek
        // later counts the seats from this same text.
        if (*verze < 2 || !prectiSeznamHracu(seznam).chyba.empty()) {
            chyba = "hlavicka deniku je poskozena";
            return std::nullopt;
        }
        hlavicka.hraci = seznam;
        hlavicka.poradi = vratHodnotu(slova, "poradi").value_or("ne") == "ano";
    }
    // A header without this key counts as played in the terminal.
    hlavicka.terminal = vratHodnotu(slova, "vstup").value_or("terminal") == "terminal";
    hlavicka.seminkoZadane = vratHodnotu(slova, "seminko").value_or("nahodne") == "zadane";
    if (const auto zadane = vratHodnotu(slova, "zadane")) {
        for (char znak : *zadane) {
            if (znak < '1' || znak > '6') {
                chyba = "hlavicka deniku je poskozena";
                return std::nullopt;
            }
            // "155" becomes {1, 5, 5}. An empty value leaves the vector empty, which the other
            // code takes as dice that were not given.
            hlavicka.zadane.push_back(znak - '0');
        }
    }
    return hlavicka;
}

// One line after the header into `denik`; false when it is none of a journal's lines.
bool prectiRadek(std::string_view radek, sDenikHry& denik)
{
    // The seed closes the journal, so whatever line follows it is refused.
    if (denik.seminko) {
        return false;
    }
    const std::vector<std::string_view> slova = rozdelSlova(radek);
    if (slova.size() == 2 && slova[0] == kSlovoSeminka) {
        denik.seminko = prectiSeminko(slova[1]);
        // A seed line with a bad number leaves the seed unset and makes the line a damaged one.
        return denik.seminko.has_value();
    }
    if (slova.size() == 1 && slova[0] == kSlovoNedohrano) {
        denik.nedohrano = true;
        return true;
    }
    // After the mark of an unfinished game no event may come, but the seed still may, as it is
    // handled above.
    if (denik.nedohrano) {
        return false;
    }
    const std::optional<sUdalostHry> udalost = prectiRadekUdalosti(radek);
    if (!udalost) {
        return false;
    }
    // A seat's number only in a game of seats, and only of a seat it has; H and P only in the other.
    const std::size_t mist =
        denik.hlavicka.hraci.empty() ? 0 : prectiSeznamHracu(denik.hlavicka.hraci).mista.size();
    // These three kinds are written without a side, so the rule about seats and letters does not
    // apply to them.
    const bool maStranu = udalost->druh != DruhUdalosti::vyber && udalost->druh != DruhUdalosti::volba &&
                          udalost->druh != DruhUdalosti::pauza;
    // Both comparisons must agree: "hod 2" is refused in a game of two without seats, and "hod H"
    // in a game with seats.
    if (maStranu && (mist == 0) != (udalost->misto < 0)) {
        return false;
    }
    // Seats count from 0 here: in a game of three the line "hod 4" gives misto 3, which is
    // refused.
    if (udalost->misto >= 0 && static_cast<std::size_t>(udalost->misto) >= mist) {
        return false;
    }
    denik.udalosti.push_back(*udalost);
    return true;
}

} // namespace

bool sDenikHry::jeDohrany() const
{
    // Looks through all events and not just at the last one, because a pause may be recorded after
    // the end of the game.
    return std::any_of(udalosti.begin(), udalosti.end(),
                       [](const sUdalostHry& u) { return u.druh == DruhUdalosti::konecHry; });
}

// Builds the header that prectiHlavicku reads. The mark and the version have to be the first two
// words; the rest is found by key. The texts are inserted unchecked, so the caller must supply
// values that jeSlovo and jeOtisk accept, or the header will not read back.
std::string vratHlavickuDeniku(const sHlavickaDeniku& h)
{
    std::string radek = std::string(kZnackaDeniku) + ' ' + std::to_string(h.verze) + " program=" + h.program +
                        " pravidla=" + h.pravidla + " souper=" + h.souper +
                        " napoveda=" + (h.napoveda ? "ano" : "ne") +
                        " vstup=" + (h.terminal ? "terminal" : "roura") +
                        " seminko=" + (h.seminkoZadane ? "zadane" : "nahodne") + " otisk=" + h.otisk +
                        " zacatek=" + h.zacatek;
    if (!h.zadane.empty()) {
        radek += " zadane=" + vratSteny(h.zadane);
    }
    // The order flag is written only together with the list of players, and it is read only with
    // it too.
    if (!h.hraci.empty()) {
        std::string seznam = h.hraci;
        std::replace(seznam.begin(), seznam.end(), ' ', '_');
        radek += " hraci=" + seznam + " poradi=" + (h.poradi ? "ano" : "ne");
    }
    return radek + '\n';
}

// Writes the word, the side, the points, the total and then the values, each part only where the
// kind has it. A turn of the human ending with 300 points and a total of 1200 gives "kolo H 300
// 1200".
std::string vratRadekUdalosti(const sUdalostHry& u)
{
    std::string radek;
    for (const sSlovoUdalosti& slovo : kSlova) {
        if (slovo.druh == u.druh) {
            radek = slovo.slovo;
            if (slovo.strana) {
                // A seat is kept from 0 but written from 1, so misto 2 becomes " 3". Without a
                // seat the letter tells the computer from the human.
                radek += u.misto >= 0 ? " " + std::to_string(u.misto + 1) : u.pocitac ? " P" : " H";
            }
        }
    }
    // This choice of kinds must stay the same as in prectiRadekUdalosti, otherwise points would be
    // read back as dice.
    const bool sBody = u.druh == DruhUdalosti::odlozeno || u.druh == DruhUdalosti::doPlnych ||
                       u.druh == DruhUdalosti::konecKola || u.druh == DruhUdalosti::konecHry;
    if (sBody) {
        radek += ' ' + std::to_string(u.body);
    }
    if (u.druh == DruhUdalosti::konecKola || u.druh == DruhUdalosti::konecHry) {
        radek += ' ' + std::to_string(u.celkem);
    }
    for (int hodnota : u.hodnoty) {
        radek += ' ' + std::to_string(hodnota);
    }
    return radek + '\n';
}

// Reads one event without knowing the game: whether a seat exists or letters are allowed is
// decided by prectiRadek from the header. Nothing is returned for an unknown word, a missing part
// or numbers that sedi refuses.
std::optional<sUdalostHry> prectiRadekUdalosti(std::string_view radek)
{
    const std::vector<std::string_view> slova = rozdelSlova(radek);
    const sSlovoUdalosti* druh = nullptr;
    for (const sSlovoUdalosti& slovo : kSlova) {
        if (slova[0] == slovo.slovo) {
            druh = &slovo;
        }
    }
    if (druh == nullptr) {
        return std::nullopt;
    }
    sUdalostHry u;
    u.druh = druh->druh;
    std::size_t dalsi = 1;
    if (druh->strana) {
        if (slova.size() < 2) {
            return std::nullopt;
        }
        // H and P in the game of two; a seat's number 1 to 6 in a game of seats.
        if (slova[1].size() == 1 && slova[1][0] >= '1' && slova[1][0] <= '6') {
            // '1' to '6' become the seats 0 to 5.
            u.misto = slova[1][0] - '1';
        } else if (slova[1] == "H" || slova[1] == "P") {
            u.pocitac = slova[1] == "P";
        } else {
            return std::nullopt;
        }
        dalsi = 2;
    }
    std::vector<int> cisla;
    for (std::size_t i = dalsi; i < slova.size(); ++i) {
        const std::optional<int> cislo = prectiCele(slova[i]);
        if (!cislo) {
            return std::nullopt;
        }
        cisla.push_back(*cislo);
    }
    // The leading numbers are used up in the order they were written. In "odlozeno P 150 1 5" the
    // 150 becomes the points and the rest, 1 and 5, the values.
    std::size_t kde = 0;
    const bool sBody = u.druh == DruhUdalosti::odlozeno || u.druh == DruhUdalosti::doPlnych ||
                       u.druh == DruhUdalosti::konecKola || u.druh == DruhUdalosti::konecHry;
    const bool sCelkem = u.druh == DruhUdalosti::konecKola || u.druh == DruhUdalosti::konecHry;
    if (sBody) {
        if (cisla.size() < kde + 1) {
            return std::nullopt;
        }
        u.body = cisla[kde++];
    }
    if (sCelkem) {
        if (cisla.size() < kde + 1) {
            return std::nullopt;
        }
        u.celkem = cisla[kde++];
    }
    u.hodnoty.assign(cisla.begin() + static_cast<std::ptrdiff_t>(kde), cisla.end());
    if (!sedi(u)) {
        return std::nullopt;
    }
    return u;
}

std::string vratRadekSeminka(std::uint64_t seminko)
{
    return std::string(kSlovoSeminka) + ' ' + std::to_string(seminko) + '\n';
}

std::string vratRadekNedohrano()
{
    return std::string(kSlovoNedohrano) + '\n';
}

// Hashes the decimal text of the seed, not its bytes in memory, so the result does not depend on
// the machine's byte order: the seed 42 is hashed as "42".
std::string vratOtiskSeminka(std::uint64_t seminko)
{
    return vratSha256Hex(std::to_string(seminko));
}

// On failure `chyba` is set and `denik` stays empty; the journal is moved into the result only
// after its last whole line was accepted.
sCteniDeniku prectiTextDeniku(std::string_view text)
{
    sCteniDeniku cteni;
    sDenikHry denik;
    std::size_t kde = 0;
    std::uint64_t cislo = 0;
    while (kde < text.size()) {
        const std::size_t konec = text.find('\n', kde);
        if (konec == std::string_view::npos) {
            // A write cut short: the journal ends at its last whole line.
            denik.roztrzeny = true;
            break;
        }
        std::string_view radek = text.substr(kde, konec - kde);
        ++cislo;
        // A carriage return before the newline is dropped, so text with Windows line ends reads
        // the same.
        if (!radek.empty() && radek.back() == '\r') {
            radek.remove_suffix(1);
        }
        if (cislo == 1) {
            std::optional<sHlavickaDeniku> hlavicka = prectiHlavicku(radek, cteni.chyba);
            if (!hlavicka) {
                return cteni;
            }
            denik.hlavicka = std::move(*hlavicka);
        } else if (radek.size() > kNejdelsiRadek || !prectiRadek(radek, denik)) {
            cteni.chyba = "radek " + std::to_string(cislo) + " deniku je poskozeny";
            return cteni;
        }
        kde = konec + 1;
        // Counts the bytes up to and including the newline of the last accepted line; an unended
        // rest is not part of it.
        denik.bajtuCelych = kde;
    }
    // Without a single newline there was no header to read: empty text and text of another kind
    // get different messages.
    if (cislo == 0) {
        cteni.chyba = text.empty() ? "denik je prazdny" : "neni to denik hry Tarvino";
        return cteni;
    }
    cteni.denik = std::move(denik);
    return cteni;
}

sCteniDeniku prectiDenik(const std::filesystem::path& cesta)
{
    std::string data;
    sChybaSouboru chyba;
    if (!prectiCely(cesta, kNejvetsiDenik, data, chyba)) {
        sCteniDeniku cteni;
        // An oversized file is reported as bad content, while other failures to read are marked as
        // errors of the file itself.
        cteni.chyba = chyba.duvod == DuvodChyby::prilisVelky ? "denik je prilis velky" : vratPopis(chyba);
        cteni.chybaSouboru = chyba.duvod != DuvodChyby::prilisVelky;
        return cteni;
    }
    return prectiTextDeniku(data);
}
