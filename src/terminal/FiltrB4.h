#pragma once

#include <iosfwd>
#include <memory>
#include <streambuf>

// An output buffer that passes every byte on to another one, with the banner byte 0xB4
// written as U+2524 in UTF-8 (the box-drawing character that 0xB4 is on the OEM code pages).
class FiltrB4 : public std::streambuf {
public:
    /// Writes into `cil`, which must outlive the filter.
    explicit FiltrB4(std::streambuf* cil);

protected:
    int_type overflow(int_type znak) override;
    std::streamsize xsputn(const char* data, std::streamsize delka) override;
    int sync() override;

private:
    std::streambuf* m_cil;
};

// Puts a FiltrB4 in front of a stream's buffer for its own lifetime and takes it off again.
class FiltrNaVystupu {
public:
    /// Puts the filter in front of the buffer `vystup` writes to now.
    explicit FiltrNaVystupu(std::ostream& vystup);
    /// Flushes and puts the stream's own buffer back.
    ~FiltrNaVystupu();
    FiltrNaVystupu(const FiltrNaVystupu&) = delete;
    FiltrNaVystupu& operator=(const FiltrNaVystupu&) = delete;

private:
    std::ostream& m_vystup;
    std::streambuf* m_puvodni;
    std::unique_ptr<FiltrB4> m_filtr;
};
