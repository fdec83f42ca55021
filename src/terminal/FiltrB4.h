#pragma once

#include "BufferNaVystupu.h"

#include <iosfwd>
#include <memory>
#include <streambuf>

// An output buffer that passes every byte on to another one, with the banner byte 0xB4 (the
// box-drawing character U+2524 on the OEM code pages) written as the output can show it, and the
// reason of the first write that did not go through kept. A 0xB4 that continues a UTF-8
// character stays as it is.
class FiltrB4 : public std::streambuf {
public:
    // What 0xB4 becomes.
    enum class Rezim {
        utf8,  // U+2524 in UTF-8
        ascii, // '|', on a terminal whose character set is not UTF-8
        bajt   // the byte itself, for a file or a pipe
    };

    /// Writes into `cil`, which must outlive the filter.
    explicit FiltrB4(std::streambuf* cil, Rezim rezim = Rezim::utf8);

    /// errno of the first write that a filter's target refused in this process; 0 while none did.
    static int prvniChyba();
    /// Keeps `chyba` (an errno; 0 counts as EIO) as the reason of a refused write when none is kept yet.
    static void zapamatujChybu(int chyba);

protected:
    int_type overflow(int_type znak) override;
    std::streamsize xsputn(const char* data, std::streamsize delka) override;
    int sync() override;

private:
    bool zapisRamecek();
    bool zapisB4();
    // Follows the UTF-8 characters written, so that a 0xB4 inside one stays itself.
    void sleduj(const char* data, std::streamsize delka);
    bool zapsano(bool uspech);

    std::streambuf* m_cil;
    Rezim m_rezim;
    // Continuation bytes still owed by the last UTF-8 character written.
    int m_pokracovani = 0;
};

// Puts a FiltrB4 in front of a stream's buffer for its own lifetime and takes it off again.
class FiltrNaVystupu {
public:
    /// Puts the filter in front of the buffer `vystup` writes to now.
    explicit FiltrNaVystupu(std::ostream& vystup, FiltrB4::Rezim rezim = FiltrB4::Rezim::utf8);

private:
    BufferNaVystupu m_vymena;
};
