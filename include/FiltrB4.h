#pragma once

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
