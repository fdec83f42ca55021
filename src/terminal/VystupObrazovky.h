#pragma once

#include "BufferNaVystupu.h"

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

// The process's standard output on POSIX: a screen is drawn into memory and goes out in one write
// when it is complete (at the pause, the prompt, the colour reset, a line on standard error, the
// end), not at every line end or flush of the screens. The terminal's own escape sequences (the
// clear, the colours) wait in the same buffer; they go out only while this process group owns the
// terminal and with the handled signals blocked, so that no handler's reset lands inside one.
class VystupObrazovky : public std::streambuf {
public:
    /// Bytes of text past which the buffer goes out on its own, screen complete or not.
    static constexpr std::size_t kPrah = std::size_t{64} * 1024U;

    VystupObrazovky();
    /// Sends what is still held.
    ~VystupObrazovky() override;
    VystupObrazovky(const VystupObrazovky&) = delete;
    VystupObrazovky& operator=(const VystupObrazovky&) = delete;

    /// Adds one of the terminal's escape sequences after what the screens wrote so far.
    void pridejSekvenci(const std::string& sekvence);
    /// Adds the colour sequence `sekvence`: the colours belong on the terminal once it goes out.
    void pridejBarvy(const std::string& sekvence);
    /// True while colours wait in the buffer.
    bool cekajiBarvy() const;
    /// Writes out everything held; false once a write to standard output has failed.
    bool odesli();

protected:
    int_type overflow(int_type znak) override;
    std::streamsize xsputn(const char* data, std::streamsize delka) override;
    /// A flush of the stream writes nothing: the screen goes out when it is complete.
    int sync() override;

private:
    bool odesliSeSekvencemi();
    void vynechSekvence();
    bool zapisVse();
    void poPridani();

    std::string m_data;
    std::vector<std::pair<std::size_t, std::size_t>> m_sekvence;
    std::string m_barvy;
    bool m_selhal = false;
};

// For its own lifetime std::cout writes into a VystupObrazovky, and a read from std::cin and a
// line on std::cerr or std::clog first send what it holds.
class ObrazovkaNaVystupu {
public:
    /// Points std::cout at a new VystupObrazovky; `vystup` must be std::cout.
    explicit ObrazovkaNaVystupu(std::ostream& vystup);
    /// Sends what is held and gives the streams their buffer and ties back.
    ~ObrazovkaNaVystupu();
    ObrazovkaNaVystupu(const ObrazovkaNaVystupu&) = delete;
    ObrazovkaNaVystupu& operator=(const ObrazovkaNaVystupu&) = delete;

    /// The buffer std::cout writes into.
    VystupObrazovky& vratVystup();

private:
    class Odeslani;

    VystupObrazovky* m_obrazovka;
    VystupObrazovky* m_predchozi;
    BufferNaVystupu m_vymena;
    std::unique_ptr<Odeslani> m_odeslani;
    std::unique_ptr<std::ostream> m_spoustec;
    std::ostream* m_puvodniVazby[3];
};
