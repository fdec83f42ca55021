#include "VystupObrazovky.h"

#include "FiltrB4.h"
#include "OdeslaniVystupu.h"
#include "ProcesPosix.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <ostream>

#include <unistd.h>

namespace {

VystupObrazovky* g_obrazovka = nullptr;

bool odesliObrazovkuProcesu()
{
    return g_obrazovka == nullptr || g_obrazovka->odesli();
}

// The screen an earlier ObrazovkaNaVystupu holds goes out before std::cout writes into the next.
VystupObrazovky* odesliPredchozi()
{
    odesliVystup();
    return g_obrazovka;
}

} // namespace

// What std::cin, std::cerr and std::clog are tied to: their flush sends the held screen, so that
// a prompt is on the terminal before its read and a line on standard error comes after the screen
// bytes before it, as ever.
class ObrazovkaNaVystupu::Odeslani : public std::streambuf {
public:
    explicit Odeslani(VystupObrazovky& obrazovka) : m_obrazovka(obrazovka) {}

protected:
    int sync() override { return m_obrazovka.odesli() ? 0 : -1; }

private:
    VystupObrazovky& m_obrazovka;
};

VystupObrazovky::VystupObrazovky() = default;

VystupObrazovky::~VystupObrazovky()
{
    odesli();
}

void VystupObrazovky::pridejSekvenci(const std::string& sekvence)
{
    m_sekvence.emplace_back(m_data.size(), sekvence.size());
    m_data += sekvence;
}

void VystupObrazovky::pridejBarvy(const std::string& sekvence)
{
    pridejSekvenci(sekvence);
    m_barvy = sekvence;
}

bool VystupObrazovky::cekajiBarvy() const
{
    return !m_barvy.empty();
}

bool VystupObrazovky::odesli()
{
    if (m_data.empty()) {
        return !m_selhal;
    }
    return m_sekvence.empty() ? zapisVse() : odesliSeSekvencemi();
}

// Only the foreground's terminal takes the escape sequences, with the handled signals held back
// for the write that carries them: a reset from a handler lands before or after it, never inside.
bool VystupObrazovky::odesliSeSekvencemi()
{
    for (;;) {
        BlokSignalu blok;
        if (vlastniTerminal(STDOUT_FILENO)) {
            if (!m_barvy.empty()) {
                zapamatujBarvy(m_barvy, true);
            }
            return zapisVse();
        }
        // In the background, or stopped there since the last look: wait for fg, then look again.
        blok.uvolni();
        if (!cekejNaPopredi(STDOUT_FILENO)) {
            // The shell's screen is not ours to erase nor to recolour: the text alone goes out.
            vynechSekvence();
            return zapisVse();
        }
    }
}

void VystupObrazovky::vynechSekvence()
{
    if (!m_barvy.empty()) {
        BlokSignalu blok;
        zapamatujBarvy(m_barvy, false);
    }
    std::string text;
    text.reserve(m_data.size());
    std::size_t od = 0;
    for (const auto& [zacatek, delka] : m_sekvence) {
        text.append(m_data, od, zacatek - od);
        od = zacatek + delka;
    }
    text.append(m_data, od, std::string::npos);
    m_data.swap(text);
    m_sekvence.clear();
    m_barvy.clear();
}

// One write for the whole buffer as a rule; the loop only for what a terminal or a pipe takes in
// parts. The bytes are gone either way: a failed output keeps only its reason.
bool VystupObrazovky::zapisVse()
{
    const char* data = m_data.data();
    std::size_t zbyva = m_data.size();
    while (zbyva > 0 && !m_selhal) {
        const ssize_t zapsano = write(STDOUT_FILENO, data, zbyva);
        if (zapsano < 0 && errno == EINTR) {
            continue;
        }
        if (zapsano <= 0) {
            FiltrB4::zapamatujChybu(zapsano < 0 ? errno : EIO);
            m_selhal = true;
            break;
        }
        data += zapsano;
        zbyva -= static_cast<std::size_t>(zapsano);
    }
    m_data.clear();
    m_sekvence.clear();
    m_barvy.clear();
    return !m_selhal;
}

void VystupObrazovky::poPridani()
{
    if (m_data.size() >= kPrah) {
        odesli();
    }
}

VystupObrazovky::int_type VystupObrazovky::overflow(int_type znak)
{
    if (traits_type::eq_int_type(znak, traits_type::eof())) {
        return traits_type::not_eof(znak);
    }
    if (m_selhal) {
        return traits_type::eof();
    }
    m_data += traits_type::to_char_type(znak);
    poPridani();
    return znak;
}

std::streamsize VystupObrazovky::xsputn(const char* data, std::streamsize delka)
{
    if (m_selhal) {
        return 0;
    }
    m_data.append(data, static_cast<std::size_t>(delka));
    poPridani();
    return delka;
}

int VystupObrazovky::sync()
{
    return m_selhal ? -1 : 0;
}

ObrazovkaNaVystupu::ObrazovkaNaVystupu(std::ostream& vystup)
    : m_obrazovka(nullptr),
      m_predchozi(odesliPredchozi()),
      m_vymena(vystup),
      m_puvodniVazby{std::cin.tie(), std::cerr.tie(), std::clog.tie()}
{
    auto obrazovka = std::make_unique<VystupObrazovky>();
    m_obrazovka = obrazovka.get();
    m_vymena.nasad(std::move(obrazovka));
    m_odeslani = std::make_unique<Odeslani>(*m_obrazovka);
    m_spoustec = std::make_unique<std::ostream>(m_odeslani.get());
    std::cin.tie(m_spoustec.get());
    std::cerr.tie(m_spoustec.get());
    std::clog.tie(m_spoustec.get());
    g_obrazovka = m_obrazovka;
    nastavOdeslaniVystupu(odesliObrazovkuProcesu);
}

ObrazovkaNaVystupu::~ObrazovkaNaVystupu()
{
    m_obrazovka->odesli();
    if (g_obrazovka == m_obrazovka) {
        g_obrazovka = m_predchozi;
        if (g_obrazovka == nullptr) {
            nastavOdeslaniVystupu(nullptr);
        }
    }
    std::cin.tie(m_puvodniVazby[0]);
    std::cerr.tie(m_puvodniVazby[1]);
    std::clog.tie(m_puvodniVazby[2]);
}

VystupObrazovky& ObrazovkaNaVystupu::vratVystup()
{
    return *m_obrazovka;
}
