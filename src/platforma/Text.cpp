/*
 * Turns numbers into text that reads the same under any user locale, and pads, counts or cuts
 * strings. The padding functions measure in bytes, while counting and cutting work in whole UTF-8
 * characters.
 */
#include "platforma/Text.h"

#include <iomanip>
#include <locale>
#include <sstream>

std::string desetinne(double cislo, int mist)
{
    std::ostringstream text;
    // Without the classic locale a global one could bring in a decimal comma or digit grouping.
    text.imbue(std::locale::classic());
    text << std::fixed << std::setprecision(mist) << cislo;
    return text.str();
}

std::string seZnamenkem(double cislo)
{
    return (cislo >= 0.0 ? "+" : "") + desetinne(cislo, 2);
}

std::string vedecky(double cislo)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::scientific << std::setprecision(3) << cislo;
    return text.str();
}

// The width is in bytes, so a two-byte letter uses up two of it; longer text comes back uncut.
std::string doplnVpravo(std::string text, std::size_t sirka)
{
    if (text.size() < sirka) {
        text.resize(sirka, ' ');
    }
    return text;
}

std::string doplnVlevo(const std::string& text, std::size_t sirka)
{
    return text.size() < sirka ? std::string(sirka - text.size(), ' ') + text : text;
}

namespace {

// True for a byte that continues a UTF-8 character.
bool jePokracovani(char bajt)
{
    return (static_cast<unsigned char>(bajt) & 0xC0U) == 0x80U;
}

} // namespace

std::size_t vratPocetZnaku(const std::string& text)
{
    std::size_t znaku = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A stray continuation byte at the start still counts as one character.
        if (!jePokracovani(text[i]) || i == 0) {
            ++znaku;
        }
    }
    return znaku;
}

std::string zkratNaZnaky(const std::string& text, std::size_t znaku)
{
    std::size_t konec = 0;
    // Stops at the first byte of the character after the last one wanted: "čaj" cut to 2 ends at
    // byte 3 and gives "ča".
    for (std::size_t zacatych = 0; konec < text.size(); ++konec) {
        if (!jePokracovani(text[konec]) || konec == 0) {
            if (zacatych == znaku) {
                break;
            }
            ++zacatych;
        }
    }
    return text.substr(0, konec);
}
