#include "platforma/Text.h"

#include <iomanip>
#include <locale>
#include <sstream>

std::string desetinne(double cislo, int mist)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::fixed << std::setprecision(mist) << cislo;
    return text.str();
}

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
