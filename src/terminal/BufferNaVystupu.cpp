#include "BufferNaVystupu.h"

#include <ostream>
#include <utility>

BufferNaVystupu::BufferNaVystupu(std::ostream& vystup) : m_vystup(vystup), m_puvodni(vystup.rdbuf())
{
    m_vystup.flush();
}

BufferNaVystupu::~BufferNaVystupu()
{
    try {
        m_vystup.flush();
    } catch (...) {
    }
    if (m_buffer == nullptr) {
        return;
    }
    if (m_vystup.rdbuf() == m_buffer.get()) {
        m_vystup.rdbuf(m_puvodni);
    } else {
        // Someone put another buffer in front and may still write through ours or put it back
        // later: it must stay valid.
        static_cast<void>(m_buffer.release());
    }
}

std::streambuf* BufferNaVystupu::vratPuvodni() const
{
    return m_puvodni;
}

void BufferNaVystupu::nasad(std::unique_ptr<std::streambuf> buffer)
{
    m_buffer = std::move(buffer);
    m_vystup.rdbuf(m_buffer.get());
}
