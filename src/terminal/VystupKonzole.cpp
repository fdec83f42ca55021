/*
 * Collects a stream's bytes in m_data and converts them to UTF-16 for the console. overflow and
 * xsputn fill the array; zapisHotove empties it when it is full, on a flush and at destruction.
 * Between writes up to three bytes may stay at the front, the start of a character whose end has
 * not come yet.
 */
#include "VystupKonzole.h"

#include <windows.h>

#include <cstring>
#include <ostream>
#include <vector>

namespace {

// Bytes a UTF-8 sequence takes, judged by its first byte; 1 for what cannot start one.
std::size_t delkaSekvence(unsigned char prvni)
{
    if ((prvni & 0xE0U) == 0xC0U) {
        return 2;
    }
    if ((prvni & 0xF0U) == 0xE0U) {
        return 3;
    }
    if ((prvni & 0xF8U) == 0xF0U) {
        return 4;
    }
    return 1;
}

// Where the complete sequences of `data` end: an unfinished one at the end stays for the next write.
std::size_t konecHotovych(const char* data, std::size_t delka)
{
    // A sequence has at most four bytes, so an unfinished one has at most three. For E2 94 the
    // loop passes 94, finds E2, which needs 3 bytes where 2 are there, and returns 0; for C3 B4 it
    // returns 2, the whole length.
    std::size_t zpet = delka < 3 ? delka : 3;
    for (std::size_t i = delka; i > delka - zpet; --i) {
        unsigned char bajt = static_cast<unsigned char>(data[i - 1]);
        if ((bajt & 0xC0U) == 0x80U) {
            continue;
        }
        return delkaSekvence(bajt) > delka - (i - 1) ? i - 1 : delka;
    }
    return delka;
}

bool zapisUtf16(HANDLE konzole, const char* data, std::size_t delka)
{
    // MultiByteToWideChar fails on a length of 0, yet a flush with nothing to write must count as
    // a success.
    if (delka == 0) {
        return true;
    }
    int vstup = static_cast<int>(delka);
    int znaku = MultiByteToWideChar(CP_UTF8, 0, data, vstup, nullptr, 0);
    if (znaku <= 0) {
        return false;
    }
    std::vector<wchar_t> text(static_cast<std::size_t>(znaku));
    if (MultiByteToWideChar(CP_UTF8, 0, data, vstup, text.data(), znaku) != znaku) {
        return false;
    }
    DWORD hotovo = 0;
    // WriteConsoleW may take only part of the text; a call that takes none ends the loop, which
    // could otherwise spin forever.
    while (hotovo < static_cast<DWORD>(znaku)) {
        DWORD zapsano = 0;
        if (!WriteConsoleW(konzole, text.data() + hotovo, static_cast<DWORD>(znaku) - hotovo, &zapsano,
                           nullptr) ||
            zapsano == 0) {
            return false;
        }
        hotovo += zapsano;
    }
    return true;
}

} // namespace

VystupKonzole::VystupKonzole(void* konzole) : m_konzole(konzole) {}

VystupKonzole::~VystupKonzole()
{
    zapisHotove(true);
}

VystupKonzole::int_type VystupKonzole::overflow(int_type znak)
{
    if (traits_type::eq_int_type(znak, traits_type::eof())) {
        return traits_type::not_eof(znak);
    }
    // No put area is set, so single characters come through here as well. After zapisHotove at
    // most three bytes remain, even when the console refused the rest, so the next character finds
    // room.
    if (m_delka == m_data.size() && !zapisHotove(false)) {
        return traits_type::eof();
    }
    m_data[m_delka++] = traits_type::to_char_type(znak);
    return znak;
}

std::streamsize VystupKonzole::xsputn(const char* data, std::streamsize delka)
{
    std::streamsize hotovo = 0;
    while (hotovo < delka) {
        if (m_delka == m_data.size() && !zapisHotove(false)) {
            return hotovo;
        }
        std::size_t volno = m_data.size() - m_delka;
        std::size_t zbyva = static_cast<std::size_t>(delka - hotovo);
        std::size_t kus = zbyva < volno ? zbyva : volno;
        std::memcpy(m_data.data() + m_delka, data + hotovo, kus);
        m_delka += kus;
        hotovo += static_cast<std::streamsize>(kus);
    }
    return hotovo;
}

int VystupKonzole::sync()
{
    return zapisHotove(false) ? 0 : -1;
}

bool VystupKonzole::zapisHotove(bool vcetneNedokonceneho)
{
    std::size_t hotove = vcetneNedokonceneho ? m_delka : konecHotovych(m_data.data(), m_delka);
    bool uspech = zapisUtf16(m_konzole, m_data.data(), hotove);
    // Written or not, the bytes are gone: a console that refuses them must not stall the game.
    std::memmove(m_data.data(), m_data.data() + hotove, m_delka - hotove);
    m_delka -= hotove;
    return uspech;
}

KonzoleNaVystupu::KonzoleNaVystupu(std::ostream& vystup, void* konzole) : m_vymena(vystup)
{
    m_vymena.nasad(std::make_unique<VystupKonzole>(konzole));
}
