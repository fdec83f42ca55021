#include "terminal/TerminalWeb.h"

#include "terminal/StavVystupu.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>

#include <emscripten.h>
#include <unistd.h>

// The page's side (the worker that runs the game) provides these on the module object.
// tarvinoCekejNaVstup(druh, nejvic, sledovatOkno) resolves with at most `nejvic` typed bytes
// once there are any (none: input has ended); `druh` is 0 for a prompt's line, 1 for a pause's
// key. With `sledovatOkno` it resolves with null (here -1) when the emulator's size changed.
EM_ASYNC_JS(int, cekejNaVstupStranky, (int druh, char* cil, int nejvic, int sledovatOkno), {
    const bajty = await Module["tarvinoCekejNaVstup"](druh, nejvic, Boolean(sledovatOkno));
    if (!bajty) {
        return -1;
    }
    HEAPU8.set(bajty, cil);
    return bajty.length;
});

// tarvinoVelikost() gives the emulator's {sloupce, radky} as the page last told them.
EM_JS(int, sloupceStranky, (), { return Module["tarvinoVelikost"]().sloupce | 0; });

EM_JS(int, radkyStranky, (), { return Module["tarvinoVelikost"]().radky | 0; });

namespace {

TerminalWeb* g_terminal = nullptr;

const TerminalPosix::Schopnosti kSchopnosti = {true, true, TerminalPosix::RezimBarev::osc};

// Echo goes past the stream's character filter, as a terminal's own echo does.
void zapisOzvenu(const std::string& ozvena)
{
    std::cout.flush();
    std::size_t zapsano = 0;
    while (zapsano < ozvena.size()) {
        const ssize_t kus = write(STDOUT_FILENO, ozvena.data() + zapsano, ozvena.size() - zapsano);
        if (kus <= 0) {
            return;
        }
        zapsano += static_cast<std::size_t>(kus);
    }
}

void obnovPriKonciProgramu()
{
    if (g_terminal != nullptr) {
        g_terminal->obnov();
    }
}

[[noreturn]] void skonciPoPreruseni()
{
    std::exit(TerminalWeb::kKonecPreruseni);
}

} // namespace

TerminalWeb::TerminalWeb()
    : m_bajty(std::cout, kSchopnosti),
      m_vstup(
          m_linka, [this] { return cekejNaBajty(0, false).value_or(std::string()); }, zapisOzvenu,
          skonciPoPreruseni),
      m_puvodniVstup(std::cin.rdbuf(&m_vstup))
{
    g_terminal = this;
    obnovPriKonci(obnovPriKonciProgramu);
}

TerminalWeb::~TerminalWeb()
{
    std::cin.rdbuf(m_puvodniVstup);
    g_terminal = nullptr;
}

std::optional<std::string> TerminalWeb::cekejNaBajty(int druh, bool sledovatOkno)
{
    std::cout.flush();
    std::string bajty(LinkaTerminalu::kNejvice + 1, '\0');
    const int precteno =
        cekejNaVstupStranky(druh, bajty.data(), static_cast<int>(bajty.size()), sledovatOkno ? 1 : 0);
    if (precteno < 0) {
        return std::nullopt;
    }
    bajty.resize(static_cast<std::size_t>(precteno));
    return bajty;
}

bool TerminalWeb::cekejNaKlavesu(bool sledovatOkno)
{
    while (!m_linka.maVstup()) {
        const std::optional<std::string> bajty = cekejNaBajty(1, sledovatOkno);
        if (!bajty) {
            return false;
        }
        if (bajty->empty()) {
            break;
        }
        m_linka.pridej(*bajty);
    }
    return true;
}

void TerminalWeb::vymazObrazovku()
{
    m_bajty.vymazObrazovku();
}

void TerminalWeb::pozastav()
{
    std::cout << kZpravaPauzy;
    zkontrolujVystup();
    cekejNaKlavesu(false);
    bool preruseni = false;
    m_linka.vezmiKlavesu(preruseni);
    if (preruseni) {
        skonciPoPreruseni();
    }
    std::cout << '\n';
    std::cout.flush();
}

void TerminalWeb::zmenBarvu(const std::string& kod)
{
    m_bajty.zmenBarvu(kod);
}

void TerminalWeb::obnov()
{
    m_bajty.obnov();
}

int TerminalWeb::sirkaOkna()
{
    return sloupceStranky();
}

sVelikostOkna TerminalWeb::velikostOkna()
{
    return {sloupceStranky(), radkyStranky()};
}

int TerminalWeb::ctiKlavesu()
{
    zkontrolujVystup();
    if (!cekejNaKlavesu(true)) {
        return kZmenaOkna;
    }
    bool preruseni = false;
    const std::string klavesa = m_linka.vezmiZnak(preruseni);
    if (preruseni) {
        skonciPoPreruseni();
    }
    if (klavesa.empty()) {
        return kZadnaKlavesa;
    }
    const auto prvni = static_cast<unsigned char>(klavesa[0]);
    if (prvni == '\r') {
        return '\n';
    }
    // A sequence (an arrow, a function key) or a letter of several bytes: no key of the game.
    return klavesa.size() > 1 || prvni >= 0x80 ? 0x1B : prvni;
}

bool TerminalWeb::cekejNaVstup()
{
    std::cout.flush();
    return m_vstup.cekejNaRadek([this] { return cekejNaBajty(0, true); });
}

bool TerminalWeb::pozastavDoZmeny()
{
    std::cout << kZpravaPauzy;
    zkontrolujVystup();
    const bool klavesa = cekejNaKlavesu(true);
    if (klavesa) {
        bool preruseni = false;
        m_linka.vezmiKlavesu(preruseni);
        if (preruseni) {
            skonciPoPreruseni();
        }
    }
    std::cout << '\n';
    std::cout.flush();
    return klavesa;
}

int TerminalWeb::vyskaOkna()
{
    return radkyStranky();
}

std::unique_ptr<Terminal> Terminal::vytvorVychozi()
{
    return std::make_unique<TerminalWeb>();
}

// The page has its title, and a program ends only by its own exit.
void Terminal::pripravKonzoli() {}

bool Terminal::ukazujeUtf8()
{
    return true;
}
