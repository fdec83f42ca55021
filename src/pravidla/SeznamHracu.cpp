/*
 * Reads a comma-separated list of players into checked seats and writes seats back as such a list.
 * An item is either the exact word of a computer player or a person's name, which must pass the
 * character, length and reserved-name checks. The first problem ends the reading and leaves a
 * message in chyba with no seats. Repeated computer players are numbered only after all items are
 * accepted, and the written list drops those numbers again.
 */
#include "pravidla/SeznamHracu.h"

#include "platforma/SouboryPlatformy.h"

#include <array>
#include <cstdint>
#include <optional>

namespace {

struct sDruhPocitace {
    const char* nazev;
    DruhHrace druh;
};

// The one source for reading the words, naming the kinds and reserving the names, so a new
// computer player needs just a row here.
const std::array<sDruhPocitace, 4> kPocitace = {{
    {"pocitac", DruhHrace::pocitac},
    {"naivni", DruhHrace::naivni},
    {"optimum", DruhHrace::optimum},
    {"mistr", DruhHrace::mistr},
}};

// One character of a name: its code point and its bytes; nothing for bytes that are no
// well-formed UTF-8 character (overlong forms and surrogates included).
std::optional<char32_t> prectiZnak(const std::string& text, std::size_t& pozice)
{
    // pozice must lie inside the text; it moves on only when a character was read.
    const auto prvni = static_cast<unsigned char>(text[pozice]);
    int dalsich = 0;
    char32_t znak = prvni;
    // 0xC0 and 0xC1 could only start overlong forms, so two-byte characters need no length check
    // later. Bytes C4 8D give 4, then 4 * 64 + 13 = 0x10D.
    if (prvni >= 0xC2U && prvni <= 0xDFU) {
        dalsich = 1;
        znak = prvni & 0x1FU;
    } else if (prvni >= 0xE0U && prvni <= 0xEFU) {
        dalsich = 2;
        znak = prvni & 0x0FU;
    } else if (prvni >= 0xF0U && prvni <= 0xF4U) {
        dalsich = 3;
        znak = prvni & 0x07U;
    } else if (prvni >= 0x80U) {
        return std::nullopt;
    }
    for (int i = 1; i <= dalsich; ++i) {
        if (pozice + static_cast<std::size_t>(i) >= text.size()) {
            return std::nullopt;
        }
        const auto bajt = static_cast<unsigned char>(text[pozice + static_cast<std::size_t>(i)]);
        if ((bajt & 0xC0U) != 0x80U) {
            return std::nullopt;
        }
        znak = (znak << 6U) | (bajt & 0x3FU);
    }
    // Three bytes must encode at least 0x800 and four at least 0x10000; anything lower has a
    // shorter form.
    const bool kratsi = (dalsich == 2 && znak < 0x800U) || (dalsich == 3 && znak < 0x10000U);
    if (kratsi || znak > 0x10FFFFU || (znak >= 0xD800U && znak <= 0xDFFFU)) {
        return std::nullopt;
    }
    pozice += static_cast<std::size_t>(dalsich) + 1;
    return znak;
}

// The letters a name may hold beyond ASCII: those of the Latin, Greek and Cyrillic scripts,
// every one a single column wide.
bool jePismeno(char32_t znak)
{
    if (znak < 0x80U) {
        return (znak >= 'a' && znak <= 'z') || (znak >= 'A' && znak <= 'Z');
    }
    if (znak >= 0xC0U && znak <= 0x24FU) {
        // The multiplication and division signs lie among the Latin letters.
        return znak != 0xD7U && znak != 0xF7U;
    }
    if (znak >= 0x386U && znak <= 0x3FFU) {
        return znak != 0x387U && znak != 0x3F6U;
    }
    // The gap from 0x482 to 0x489 holds a number sign and combining marks, not letters.
    return znak >= 0x400U && znak <= 0x4FFU && (znak < 0x482U || znak > 0x489U);
}

char vratMaleAscii(char znak)
{
    return znak >= 'A' && znak <= 'Z' ? static_cast<char>(znak - 'A' + 'a') : znak;
}

// Ignores case for ASCII letters only, so "Č" and "č" count as different.
bool stejneBezVelikosti(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (vratMaleAscii(a[i]) != vratMaleAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// Removes spaces only, so a tab stays and is later reported as a control character. An item of
// spaces becomes empty.
std::string vratOrezane(const std::string& text)
{
    const std::size_t zacatek = text.find_first_not_of(' ');
    if (zacatek == std::string::npos) {
        return {};
    }
    return text.substr(zacatek, text.find_last_not_of(' ') - zacatek + 1);
}

// A character as a message names it: an ASCII one in quotes, any other by its code point, so
// that no invisible or reordering character reaches the terminal.
std::string vratOznaceniZnaku(char32_t znak, const std::string& bajty)
{
    if (znak < 0x80U) {
        return "\"" + bajty + "\"";
    }
    std::string hex;
    // Takes the lowest four bits first and puts each digit in front, padding to four: 0xD7 becomes
    // "U+00D7".
    for (char32_t zbytek = znak; zbytek != 0 || hex.size() < 4; zbytek >>= 4U) {
        hex.insert(hex.begin(), "0123456789ABCDEF"[zbytek & 0xFU]);
    }
    return "U+" + hex;
}

// True for "Mistr 2": the name a repeated computer seat is shown by, ignoring case.
bool jeCislovanyPocitac(const std::string& jmeno, const std::string& nazev)
{
    const std::size_t mezera = nazev.size();
    // The length test guards the index after it and demands at least one character behind the
    // space.
    if (jmeno.size() <= mezera + 1 || jmeno[mezera] != ' ' ||
        !stejneBezVelikosti(jmeno.substr(0, mezera), nazev)) {
        return false;
    }
    return jmeno.find_first_not_of("0123456789", mezera + 1) == std::string::npos;
}

// Why `jmeno` cannot be a person's name; empty when it can.
std::string vratChybuJmena(const std::string& jmeno, std::size_t poradi)
{
    const std::string kdo = "jmeno hrace " + std::to_string(poradi);
    if (jmeno.empty()) {
        return kdo + " je prazdne";
    }
    std::size_t znaku = 0;
    // prectiZnak moves pozice by a whole character, so znaku counts characters, not bytes.
    for (std::size_t pozice = 0; pozice < jmeno.size(); ++znaku) {
        const std::size_t zacatek = pozice;
        const std::optional<char32_t> znak = prectiZnak(jmeno, pozice);
        if (!znak) {
            return kdo + " \"" + vratTisknutelne(jmeno) + "\" neni platny text UTF-8";
        }
        // Tested ahead of the letters so that control characters get a message of their own.
        if (*znak < 0x20U || (*znak >= 0x7FU && *znak < 0xA0U)) {
            return kdo + " \"" + vratTisknutelne(jmeno) + "\" obsahuje ridici znak";
        }
        if (!jePismeno(*znak) && *znak != ' ' && *znak != '-' && (*znak < '0' || *znak > '9')) {
            return kdo + " \"" + vratTisknutelne(jmeno) + "\" obsahuje znak " +
                   vratOznaceniZnaku(*znak, jmeno.substr(zacatek, pozice - zacatek)) +
                   "; jmeno muze mit jen pismena, cislice, mezery a -";
        }
    }
    // The loop has let through only letters, digits, spaces and hyphens, so the messages from here
    // on quote the name directly.
    if (znaku > kNejdelsiJmeno) {
        return kdo + " \"" + jmeno + "\" ma " + std::to_string(znaku) + " znaku, nejvice smi mit " +
               std::to_string(kNejdelsiJmeno);
    }
    // Case is ignored here but not in prectiMisto: "Mistr" is refused as a person rather than
    // seated as the computer.
    for (const sDruhPocitace& pocitac : kPocitace) {
        if (stejneBezVelikosti(jmeno, pocitac.nazev) || jeCislovanyPocitac(jmeno, pocitac.nazev)) {
            return kdo + " \"" + jmeno + "\" je jmeno pocitacoveho hrace " + pocitac.nazev +
                   "; cloveka pojmenujte jinak";
        }
    }
    return {};
}

// The seat of one item of the list, or why it cannot be one (`chyba`).
sMistoHrace prectiMisto(const std::string& polozka, std::size_t poradi, std::string& chyba)
{
    const std::string jmeno = vratOrezane(polozka);
    for (const sDruhPocitace& pocitac : kPocitace) {
        if (jmeno == pocitac.nazev) {
            return {pocitac.druh, jmeno};
        }
    }
    // Written only for a person, so the caller has to pass in an empty message.
    chyba = vratChybuJmena(jmeno, poradi);
    return {DruhHrace::clovek, jmeno};
}

// Yields one item more than there are commas; "a,,b" has an empty middle item, which is later
// refused as an empty name.
std::vector<std::string> vratPolozky(const std::string& seznam)
{
    std::vector<std::string> polozky;
    std::size_t zacatek = 0;
    for (;;) {
        const std::size_t carka = seznam.find(',', zacatek);
        polozky.push_back(
            seznam.substr(zacatek, carka == std::string::npos ? std::string::npos : carka - zacatek));
        if (carka == std::string::npos) {
            return polozky;
        }
        zacatek = carka + 1;
    }
}

} // namespace

sSeznamHracu prectiSeznamHracu(const std::string& seznam)
{
    sSeznamHracu vysledek;
    const std::vector<std::string> polozky = vratPolozky(seznam);
    if (polozky.size() < kNejmeneHracu || polozky.size() > kNejviceHracu) {
        vysledek.chyba = "seznam hracu chce " + std::to_string(kNejmeneHracu) + " az " +
                         std::to_string(kNejviceHracu) + " hracu oddelenych carkami, ne " +
                         std::to_string(polozky.size());
        return vysledek;
    }
    for (std::size_t i = 0; i < polozky.size(); ++i) {
        const sMistoHrace misto = prectiMisto(polozky[i], i + 1, vysledek.chyba);
        if (!vysledek.chyba.empty()) {
            // Seats already read are dropped, so a message never comes with a partial list.
            vysledek.mista.clear();
            return vysledek;
        }
        for (const sMistoHrace& drive : vysledek.mista) {
            // Only people need distinct names; computer players may repeat.
            if (misto.jeClovek() && drive.jeClovek() && stejneBezVelikosti(drive.jmeno, misto.jmeno)) {
                vysledek.chyba = "jmeno hrace " + std::to_string(i + 1) + " \"" + misto.jmeno +
                                 "\" uz v seznamu je; kazdy clovek potrebuje jine jmeno";
                vysledek.mista.clear();
                return vysledek;
            }
        }
        vysledek.mista.push_back(misto);
    }
    // A computer player on several seats is told apart by number from its second seat on.
    for (std::size_t i = 0; i < vysledek.mista.size(); ++i) {
        // Counts this seat and the earlier ones of the same kind: in "mistr,naivni,mistr" the
        // third becomes "mistr 2" and the first keeps its plain name. No person can hold such a
        // name, as vratChybuJmena refuses it.
        int drive = 1;
        for (std::size_t j = 0; j < i; ++j) {
            drive +=
                !vysledek.mista[i].jeClovek() && vysledek.mista[j].druh == vysledek.mista[i].druh ? 1 : 0;
        }
        if (drive > 1) {
            vysledek.mista[i].jmeno += " " + std::to_string(drive);
        }
    }
    return vysledek;
}

const char* vratNazevDruhu(DruhHrace druh)
{
    for (const sDruhPocitace& pocitac : kPocitace) {
        if (pocitac.druh == druh) {
            return pocitac.nazev;
        }
    }
    // Any kind missing from the table is named as a person.
    return "clovek";
}

std::vector<sMistoHrace> vratDvaHrace(DruhHrace souper)
{
    return {{DruhHrace::clovek, "hrac"}, {souper, vratNazevDruhu(souper)}};
}

// Leads a shown name such as "mistr 2" back to its table word; a person's name gives an empty
// string.
std::string vratSlovoPocitace(const std::string& jmeno)
{
    for (const sDruhPocitace& pocitac : kPocitace) {
        if (jmeno == pocitac.nazev || jeCislovanyPocitac(jmeno, pocitac.nazev)) {
            return pocitac.nazev;
        }
    }
    return {};
}

std::string vratTextSeznamu(const std::vector<sMistoHrace>& mista)
{
    std::string text;
    for (const sMistoHrace& misto : mista) {
        // Computers are written by kind without their number, because "mistr 2" would be refused
        // on reading and the number is worked out anew.
        text += (text.empty() ? "" : ",") +
                (misto.jeClovek() ? misto.jmeno : std::string(vratNazevDruhu(misto.druh)));
    }
    return text;
}
