#pragma once

#include "BufferNaVystupu.h"

#include <array>
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <streambuf>

// An output buffer that writes UTF-8 text into a Windows console as UTF-16 through
// WriteConsoleW, so that a character is one cell whatever the console's code page. A
// sequence split between two writes is held back until its last byte arrives.
class VystupKonzole : public std::streambuf {
public:
    /// Bytes held before they go to the console on their own.
    static constexpr std::size_t kVelikost = 4096;

    /// Writes into the console screen buffer `konzole` (a HANDLE), which must outlive the buffer.
    explicit VystupKonzole(void* konzole);
    /// Writes out what is held, an unfinished sequence as U+FFFD.
    ~VystupKonzole() override;
    VystupKonzole(const VystupKonzole&) = delete;
    VystupKonzole& operator=(const VystupKonzole&) = delete;

protected:
    int_type overflow(int_type znak) override;
    std::streamsize xsputn(const char* data, std::streamsize delka) override;
    int sync() override;

private:
    bool zapisHotove(bool vcetneNedokonceneho);

    void* m_konzole;
    std::array<char, kVelikost> m_data{};
    std::size_t m_delka = 0;
};

// Points a stream at a VystupKonzole for its own lifetime and gives the stream its own buffer back.
class KonzoleNaVystupu {
public:
    /// Sends what `vystup` writes from now on into the console `konzole` (a HANDLE).
    KonzoleNaVystupu(std::ostream& vystup, void* konzole);

private:
    BufferNaVystupu m_vymena;
};
