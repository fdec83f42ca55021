#pragma once

#include "terminal/LinkaTerminalu.h"

#include <functional>
#include <optional>
#include <streambuf>
#include <string>

// A stream buffer that reads lines through a terminal line discipline, for std::cin where no
// terminal device stands behind standard input: each read that finds the buffer empty edits one
// line, asking for more bytes while the line is unfinished. What is left of a line stays here
// for the next extraction, as in a POSIX program's std::cin, and a pause's key never comes out of it.
class VstupLinky : public std::streambuf {
public:
    /// `cekej` blocks until the keyboard has sent bytes and gives them (none: input has ended),
    /// `ozvena` shows what the terminal echoes, `preruseni` ends the program on Ctrl-C.
    VstupLinky(LinkaTerminalu& linka, std::function<std::string()> cekej,
               std::function<void(const std::string&)> ozvena, std::function<void()> preruseni);

    /// Bytes typed at the keyboard, or nothing when the wait was cut short (the window changed).
    using Cekani = std::function<std::optional<std::string>()>;

    /// Edits the next line as a read would, asking `cekej` for more bytes, until a line (or the
    /// end of input) is ready for the next read, as a POSIX terminal in canonical mode becomes
    /// readable; false when `cekej` cut the wait short. What is typed so far stays in the line.
    bool cekejNaRadek(const Cekani& cekej);

protected:
    int_type underflow() override;

private:
    bool pripravRadek(const Cekani& cekej);

    LinkaTerminalu& m_linka;
    std::function<std::string()> m_cekej;
    std::function<void(const std::string&)> m_ozvena;
    std::function<void()> m_preruseni;
    std::string m_radek;
    // The end of input (Ctrl-D on an empty line, or no more keys) met by a wait, for the next read.
    bool m_konec = false;
};
