#pragma once

#include "terminal/Terminal.h"

#include <ostream>
#include <string>

// A terminal for games that nobody watches: clears, pauses and colours do nothing and never
// wait, there is no window width, and its stream of screens formats nothing.
class TerminalTichy : public Terminal {
public:
    TerminalTichy();
    ~TerminalTichy() override;
    TerminalTichy(const TerminalTichy&) = delete;
    TerminalTichy& operator=(const TerminalTichy&) = delete;

    /// Does nothing.
    void vymazObrazovku() override;
    /// Does nothing and returns at once.
    void pozastav() override;
    /// Does nothing.
    void zmenBarvu(const std::string& kod) override;
    /// Does nothing: nothing was changed.
    void obnov() override;
    /// 0: there is no window.
    int sirkaOkna() override;

    /// The stream for the screens of such a game: it has no buffer and stays bad, so that every
    /// insertion returns at once without formatting anything.
    std::ostream& vratVystup();

private:
    std::ostream m_vystup;
};
