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
    if (gptr() != nullptr && gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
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
            return traits_type::to_int_type(*gptr());
        case LinkaTerminalu::Udalost::konec:
            setg(nullptr, nullptr, nullptr);
            return traits_type::eof();
        case LinkaTerminalu::Udalost::preruseni:
            m_preruseni();
            return traits_type::eof();
        case LinkaTerminalu::Udalost::cekani: {
            const std::string bajty = m_cekej();
            if (bajty.empty()) {
                return traits_type::eof();
            }
            m_linka.pridej(bajty);
            break;
        }
        }
    }
}
