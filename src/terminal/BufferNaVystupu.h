#pragma once

#include <iosfwd>
#include <memory>
#include <streambuf>

// Points a stream at a buffer of ours for its own lifetime and gives the stream its own buffer
// back: what the banner byte's filter and the console's UTF-16 output share.
class BufferNaVystupu {
public:
    /// Flushes `vystup` and keeps the buffer it writes to now.
    explicit BufferNaVystupu(std::ostream& vystup);
    /// Flushes and puts the stream's own buffer back.
    ~BufferNaVystupu();
    BufferNaVystupu(const BufferNaVystupu&) = delete;
    BufferNaVystupu& operator=(const BufferNaVystupu&) = delete;

    /// The buffer the stream wrote to before.
    std::streambuf* vratPuvodni() const;
    /// Sends what the stream writes from now on into `buffer`.
    void nasad(std::unique_ptr<std::streambuf> buffer);

private:
    std::ostream& m_vystup;
    std::streambuf* m_puvodni;
    std::unique_ptr<std::streambuf> m_buffer;
};
