#include "terminal/TerminalTichy.h"

TerminalTichy::TerminalTichy() = default;

TerminalTichy::~TerminalTichy() = default;

void TerminalTichy::vymazObrazovku() {}

void TerminalTichy::pozastav() {}

void TerminalTichy::zmenBarvu(const std::string&) {}

void TerminalTichy::obnov() {}

int TerminalTichy::sirkaOkna()
{
    return 0;
}
