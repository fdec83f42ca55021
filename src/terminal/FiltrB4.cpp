/*
 * Passes output to a target buffer while replacing each standalone 0xB4 according to the mode.
 * Single characters and blocks take the same path: ordinary bytes go through and update a UTF-8
 * count, and that count decides whether a following 0xB4 is text or the banner's. Results of
 * writes and flushes pass through one check, which keeps the first failure for the whole process.
 */
#include "FiltrB4.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <ostream>

namespace {

const char kB4 = static_cast<char>(0xB4);
const char kRamecekUtf8[3] = {static_cast<char>(0xE2), static_cast<char>(0x94), static_cast<char>(0xA4)};

// Shared by all filters; 0 means no failure yet, so a failure with errno 0 is stored as EIO.
int g_prvniChyba = 0;

// Right after the target refused a write, errno still says why.
void zaznamenejChybu()
{
    if (g_prvniChyba == 0) {
        g_prvniChyba = errno != 0 ? errno : EIO;
    }
}

} // namespace

FiltrB4::FiltrB4(std::streambuf* cil, Rezim rezim) : m_cil(cil), m_rezim(rezim) {}

bool FiltrB4::zapisRamecek()
{
    switch (m_rezim) {
    case Rezim::utf8:
        return zapsano(m_cil->sputn(kRamecekUtf8, 3) == 3);
    case Rezim::ascii:
        return zapsano(!traits_type::eq_int_type(m_cil->sputc('|'), traits_type::eof()));
    case Rezim::bajt:
        break;
    }
    return zapsano(!traits_type::eq_int_type(m_cil->sputc(kB4), traits_type::eof()));
}

bool FiltrB4::zapsano(bool uspech)
{
    if (!uspech) {
        zaznamenejChybu();
    }
    return uspech;
}

int FiltrB4::prvniChyba()
{
    return g_prvniChyba;
}

void FiltrB4::zapamatujChybu(int chyba)
{
    if (g_prvniChyba == 0) {
        g_prvniChyba = chyba != 0 ? chyba : EIO;
    }
}

void FiltrB4::sleduj(const char* data, std::streamsize delka)
{
    for (std::streamsize i = 0; i < delka; ++i) {
        const auto bajt = static_cast<unsigned char>(data[i]);
        // For E2 94 A4 the count goes 2, 1, 0. It survives between calls, so a character split
        // over two writes is still followed.
        if (m_pokracovani > 0 && (bajt & 0xC0U) == 0x80U) {
            --m_pokracovani;
        } else if (bajt >= 0xC2U && bajt <= 0xDFU) {
            m_pokracovani = 1;
        } else if (bajt >= 0xE0U && bajt <= 0xEFU) {
            m_pokracovani = 2;
        } else if (bajt >= 0xF0U && bajt <= 0xF4U) {
            m_pokracovani = 3;
        } else {
            // ASCII, a stray continuation byte or an invalid lead such as C0 or F5 ends any
            // unfinished character.
            m_pokracovani = 0;
        }
    }
}

bool FiltrB4::zapisB4()
{
    // Inside a UTF-8 character (a player's name: "д" is D0 B4) the byte is that character's.
    if (m_pokracovani > 0) {
        --m_pokracovani;
        return zapsano(!traits_type::eq_int_type(m_cil->sputc(kB4), traits_type::eof()));
    }
    // The count is 0 here and stays 0, as the replacement is a complete character.
    return zapisRamecek();
}

FiltrB4::int_type FiltrB4::overflow(int_type znak)
{
    if (traits_type::eq_int_type(znak, traits_type::eof())) {
        // There is no character to write, and returning eof would report failure.
        return traits_type::not_eof(znak);
    }
    char bajt = traits_type::to_char_type(znak);
    if (bajt == kB4) {
        return zapisB4() ? znak : traits_type::eof();
    }
    sleduj(&bajt, 1);
    return zapsano(!traits_type::eq_int_type(m_cil->sputc(bajt), traits_type::eof())) ? znak
                                                                                      : traits_type::eof();
}

std::streamsize FiltrB4::xsputn(const char* data, std::streamsize delka)
{
    // Counts source bytes, not bytes sent: a 0xB4 written as three bytes adds one.
    std::streamsize hotovo = 0;
    while (hotovo < delka) {
        const void* nalez = std::memchr(data + hotovo, 0xB4, static_cast<std::size_t>(delka - hotovo));
        std::streamsize konec = nalez != nullptr ? static_cast<const char*>(nalez) - data : delka;
        std::streamsize usek = konec - hotovo;
        if (usek > 0 && !zapsano(m_cil->sputn(data + hotovo, usek) == usek)) {
            return hotovo;
        }
        // Must come before zapisB4(), which needs the count as this run left it: after D0 it is 1
        // and the 0xB4 stays.
        sleduj(data + hotovo, usek);
        hotovo = konec;
        if (nalez != nullptr) {
            if (!zapisB4()) {
                return hotovo;
            }
            ++hotovo;
        }
    }
    return hotovo;
}

int FiltrB4::sync()
{
    // A failed flush is recorded too, since a buffering target may report a refused write only
    // now.
    return zapsano(m_cil->pubsync() == 0) ? 0 : -1;
}

FiltrNaVystupu::FiltrNaVystupu(std::ostream& vystup, FiltrB4::Rezim rezim) : m_vymena(vystup)
{
    // m_vymena already holds the original buffer, which becomes the filter's target, and it takes
    // ownership of the filter.
    m_vymena.nasad(std::make_unique<FiltrB4>(m_vymena.vratPuvodni(), rezim));
}
