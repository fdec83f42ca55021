#pragma once

#include <cstddef>
#include <string>

// What a POSIX terminal's line discipline does with typed bytes before a program reads them, for
// a back-end whose keys come as bytes from elsewhere (a web page): canonical mode with echo
// (ICANON, ECHO, ECHOE, ECHOK, ECHOCTL, ICRNL, ISIG, IUTF8) for the prompts, and one key at a
// time without echo for a pause. Bytes wait here, unread and unechoed, until a read takes them.
class LinkaTerminalu {
public:
    /// How an edit of the line ended.
    enum class Udalost {
        cekani,   // every waiting byte was used and the line is not finished yet
        radek,    // a line is finished: Enter, or Ctrl-D after some text
        konec,    // Ctrl-D on an empty line: end of input for this read
        preruseni // Ctrl-C or Ctrl-\: the program is interrupted
    };
    /// The most bytes a line holds, as in a terminal; more are dropped until the line ends.
    static constexpr std::size_t kNejvice = 4095;
    /// The most typed bytes that wait unread; more are dropped.
    static constexpr std::size_t kFronta = 65536;
    /// The most bytes one read of a key takes, as the POSIX pause reads them.
    static constexpr std::size_t kKlavesa = 64;

    /// Appends bytes as the keyboard sent them; beyond kFronta waiting bytes the rest is dropped.
    void pridej(const std::string& bajty);
    /// True while typed bytes wait to be read.
    bool maVstup() const;
    /// Edits the line with the waiting bytes as canonical mode does; what the terminal echoes is
    /// appended to `ozvena`, and a finished line (its '\n' included, none after Ctrl-D) to `radek`.
    Udalost upravRadek(std::string& radek, std::string& ozvena);
    /// The bytes of one key for a pause (up to kKlavesa; after an ESC the rest of its sequence
    /// too); true in `preruseni` when Ctrl-C or Ctrl-\ was among them. Empty when nothing waits.
    std::string vezmiKlavesu(bool& preruseni);
    /// The bytes of one key for a quick key: one byte, or a whole escape sequence or UTF-8 letter;
    /// the keys typed after it wait. Ctrl-C or Ctrl-\ sets `preruseni` and drops what waits.
    /// Empty when nothing waits.
    std::string vezmiZnak(bool& preruseni);

private:
    void smazZnak(std::string& ozvena);
    void smazSlovo(std::string& ozvena);

    std::string m_fronta;
    std::string m_radek;
};
