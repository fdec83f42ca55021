/*
 * Terminal that does nothing: pauses return at once, the width is 0, and text written to its
 * stream is dropped.
 */
#include "terminal/TerminalTichy.h"

TerminalTichy::TerminalTichy() : m_vystup(nullptr) {}

TerminalTichy::~TerminalTichy() = default;

void TerminalTichy::vymazObrazovku() {}

void TerminalTichy::pozastav() {}

void TerminalTichy::zmenBarvu(const std::string&) {}

void TerminalTichy::obnov() {}

int TerminalTichy::sirkaOkna()
{
    return 0;
}

std::ostream& TerminalTichy::vratVystup()
{
    return m_vystup;
}
