/*
 * Gives the program its current terminal, the installed one or else a default made on first use,
 * and parses two-digit hexadecimal colour codes.
 */
#include "Terminal.h"

namespace {

int hodnotaCislice(char znak)
{
    if (znak >= '0' && znak <= '9') {
        return znak - '0';
    }
    if (znak >= 'a' && znak <= 'f') {
        return znak - 'a' + 10;
    }
    if (znak >= 'A' && znak <= 'F') {
        return znak - 'A' + 10;
    }
    return -1;
}

Terminal* g_nainstalovany = nullptr;

Terminal& vychozi()
{
    static std::unique_ptr<Terminal> terminal = Terminal::vytvorVychozi();
    return *terminal;
}

} // namespace

Terminal::~Terminal() = default;

Terminal& Terminal::aktualni()
{
    return g_nainstalovany != nullptr ? *g_nainstalovany : vychozi();
}

void Terminal::nastav(Terminal* terminal)
{
    // Only the pointer is kept; passing nullptr brings the default back.
    g_nainstalovany = terminal;
}

bool Terminal::rozlozKodBarvy(const std::string& kod, int& pozadi, int& popredi)
{
    if (kod.size() != 2) {
        return false;
    }
    // Code 0A gives 0 and 10. A bad digit leaves -1 in its output.
    pozadi = hodnotaCislice(kod[0]);
    popredi = hodnotaCislice(kod[1]);
    return pozadi >= 0 && popredi >= 0 && pozadi != popredi;
}
