/*
 * Feeds a stream from a line editor. pripravRadek asks m_linka for the next event, sends out the
 * echo and passes on the bytes the wait brings, until a line is ready or the input ends. underflow
 * then serves that line straight from m_radek through the get area; cekejNaRadek can do the same
 * work ahead of the read.
 */
#include "terminal/VstupLinky.h"

#include <utility>

VstupLinky::VstupLinky(LinkaTerminalu& linka, std::function<std::string()> cekej,
                       std::function<void(const std::string&)> ozvena, std::function<void()> preruseni)
    : m_linka(linka),
      m_cekej(std::move(cekej)),
      m_ozvena(std::move(ozvena)),
      m_preruseni(std::move(preruseni))
{
    setg(nullptr, nullptr, nullptr);
}

VstupLinky::int_type VstupLinky::underflow()
{
    pripravRadek([this]() -> std::optional<std::string> { return m_cekej(); });
    if (gptr() != nullptr && gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    // The end is reported once: with m_konec cleared, the next read waits for input again.
    m_konec = false;
    return traits_type::eof();
}

bool VstupLinky::cekejNaRadek(const Cekani& cekej)
{
    return pripravRadek(cekej);
}

bool VstupLinky::pripravRadek(const Cekani& cekej)
{
    if ((gptr() != nullptr && gptr() < egptr()) || m_konec) {
        return true;
    }
    for (;;) {
        std::string ozvena;
        const LinkaTerminalu::Udalost udalost = m_linka.upravRadek(m_radek, ozvena);
        if (!ozvena.empty()) {
            m_ozvena(ozvena);
        }
        switch (udalost) {
        case LinkaTerminalu::Udalost::radek:
            setg(m_radek.data(), m_radek.data(), m_radek.data() + m_radek.size());
            return true;
        case LinkaTerminalu::Udalost::preruseni:
            m_preruseni();
            [[fallthrough]];
        case LinkaTerminalu::Udalost::konec:
            setg(nullptr, nullptr, nullptr);
            m_konec = true;
            return true;
        case LinkaTerminalu::Udalost::cekani: {
            const std::optional<std::string> bajty = cekej();
            // No value means the wait gave up without a line, which underflow's own wait never
            // does; an empty string means the end of the input.
            if (!bajty) {
                return false;
            }
            if (bajty->empty()) {
                m_konec = true;
                return true;
            }
            m_linka.pridej(*bajty);
            break;
        }
        }
    }
}
