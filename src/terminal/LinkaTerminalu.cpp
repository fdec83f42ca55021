#include "terminal/LinkaTerminalu.h"

namespace {

// The control characters of a POSIX terminal's defaults (stty sane).
constexpr char kPreruseni = '\x03'; // VINTR, Ctrl-C
constexpr char kUkonceni = '\x1c';  // VQUIT, Ctrl-backslash
constexpr char kKonec = '\x04';     // VEOF, Ctrl-D
constexpr char kMazani = '\x7f';    // VERASE, the Backspace key
constexpr char kRadekPryc = '\x15'; // VKILL, Ctrl-U
constexpr char kSlovoPryc = '\x17'; // VWERASE, Ctrl-W
constexpr char kDoslova = '\x16';   // VLNEXT, Ctrl-V
constexpr char kZnovu = '\x12';     // VREPRINT, Ctrl-R
constexpr char kEscape = '\x1b';

bool jeRidici(unsigned char znak)
{
    return znak < 0x20 || znak == 0x7f;
}

// ECHOCTL: a control character shows as ^X, except TAB and the newline.
std::string ozvenaZnaku(char znak)
{
    const auto bajt = static_cast<unsigned char>(znak);
    if (znak == '\t' || znak == '\n' || !jeRidici(bajt)) {
        return std::string(1, znak);
    }
    return std::string{'^', static_cast<char>(bajt == 0x7f ? '?' : bajt + 0x40)};
}

// Dropped at once: Ctrl-S and Ctrl-Q (flow control), Ctrl-Z (there is no job control here),
// Ctrl-O (discard).
bool jeZahozeny(char znak)
{
    return znak == '\x13' || znak == '\x11' || znak == '\x1a' || znak == '\x0f';
}

bool jeSlovni(unsigned char znak)
{
    return (znak >= '0' && znak <= '9') || (znak >= 'a' && znak <= 'z') || (znak >= 'A' && znak <= 'Z') ||
           znak == '_' || znak >= 0x80;
}

} // namespace

void LinkaTerminalu::pridej(const std::string& bajty)
{
    const std::size_t misto = m_fronta.size() < kFronta ? kFronta - m_fronta.size() : 0;
    m_fronta.append(bajty, 0, misto);
}

bool LinkaTerminalu::maVstup() const
{
    return !m_fronta.empty();
}

// ECHOE: the last character is rubbed out; IUTF8: a character is all its bytes; ECHOCTL: a
// control character took two cells. A TAB is rubbed out as one cell: a terminal counts back to
// the column the line started in, which is not known here.
void LinkaTerminalu::smazZnak(std::string& ozvena)
{
    if (m_radek.empty()) {
        return;
    }
    std::size_t zacatek = m_radek.size() - 1;
    while (zacatek > 0 && (static_cast<unsigned char>(m_radek[zacatek]) & 0xC0) == 0x80) {
        --zacatek;
    }
    const auto znak = static_cast<unsigned char>(m_radek[zacatek]);
    m_radek.erase(zacatek);
    ozvena += jeRidici(znak) && znak != '\t' ? "\b \b\b \b" : "\b \b";
}

// The blanks before the cursor, then the word before them.
void LinkaTerminalu::smazSlovo(std::string& ozvena)
{
    bool slovo = false;
    while (!m_radek.empty()) {
        const bool slovni = jeSlovni(static_cast<unsigned char>(m_radek.back()));
        if (slovo && !slovni) {
            break;
        }
        slovo = slovo || slovni;
        smazZnak(ozvena);
    }
}

LinkaTerminalu::Udalost LinkaTerminalu::upravRadek(std::string& radek, std::string& ozvena)
{
    std::size_t pouzito = 0;
    while (pouzito < m_fronta.size()) {
        char znak = m_fronta[pouzito++];
        if (znak == kPreruseni || znak == kUkonceni) {
            // ISIG: the signal's character is echoed and everything typed is flushed.
            ozvena += ozvenaZnaku(znak);
            m_fronta.clear();
            m_radek.clear();
            return Udalost::preruseni;
        }
        if (znak == kDoslova) {
            if (pouzito == m_fronta.size()) {
                // The character it quotes has not come yet.
                --pouzito;
                break;
            }
            znak = m_fronta[pouzito++];
            // ECHOCTL shows a caret while the quoted character is awaited.
            ozvena += "^\b";
            if (m_radek.size() < kNejvice) {
                m_radek += znak;
                ozvena += ozvenaZnaku(znak);
            }
            continue;
        }
        if (znak == '\r') {
            znak = '\n'; // ICRNL
        }
        if (znak == '\n' || znak == kKonec) {
            const bool prazdny = m_radek.empty();
            radek = m_radek;
            m_radek.clear();
            m_fronta.erase(0, pouzito);
            if (znak == '\n') {
                radek += '\n';
                ozvena += '\n';
                return Udalost::radek;
            }
            return prazdny ? Udalost::konec : Udalost::radek;
        }
        if (znak == kMazani) {
            smazZnak(ozvena);
        } else if (znak == kRadekPryc) {
            while (!m_radek.empty()) {
                smazZnak(ozvena);
            }
        } else if (znak == kSlovoPryc) {
            smazSlovo(ozvena);
        } else if (znak == kZnovu) {
            ozvena += "^R\n";
            for (char puvodni : m_radek) {
                ozvena += ozvenaZnaku(puvodni);
            }
        } else if (!jeZahozeny(znak) && m_radek.size() < kNejvice) {
            m_radek += znak;
            ozvena += ozvenaZnaku(znak);
        }
    }
    m_fronta.erase(0, pouzito);
    return Udalost::cekani;
}

std::string LinkaTerminalu::vezmiKlavesu(bool& preruseni)
{
    std::string klavesa = m_fronta.substr(0, kKlavesa);
    m_fronta.erase(0, klavesa.size());
    if (klavesa.find(kEscape) != std::string::npos) {
        // The pause drains what follows an ESC: up to four more reads of a key.
        m_fronta.erase(0, 4 * kKlavesa);
    }
    preruseni = klavesa.find(kPreruseni) != std::string::npos || klavesa.find(kUkonceni) != std::string::npos;
    if (preruseni) {
        m_fronta.clear();
    }
    return klavesa;
}

std::string LinkaTerminalu::vezmiZnak(bool& preruseni)
{
    preruseni = false;
    if (m_fronta.empty()) {
        return {};
    }
    const char znak = m_fronta.front();
    const auto bajt = static_cast<unsigned char>(znak);
    if (znak == kPreruseni || znak == kUkonceni) {
        preruseni = true;
        m_fronta.clear();
        return std::string(1, znak);
    }
    // An escape sequence or a letter of several bytes is no key of the game: it is taken whole,
    // as the rest of it follows at once; the keys typed after it stay.
    std::size_t delka = 1;
    if (znak == kEscape) {
        // ESC [ or ESC O, parameters, then the final byte (0x40 to 0x7E).
        if (m_fronta.size() > 1 && (m_fronta[1] == '[' || m_fronta[1] == 'O')) {
            delka = 2;
            while (delka < m_fronta.size() &&
                   (static_cast<unsigned char>(m_fronta[delka]) < 0x40 || m_fronta[delka] == 0x7f)) {
                ++delka;
            }
            delka = delka < m_fronta.size() ? delka + 1 : delka;
        }
    } else if (bajt >= 0x80) {
        while (delka < m_fronta.size() && (static_cast<unsigned char>(m_fronta[delka]) & 0xC0) == 0x80) {
            ++delka;
        }
    }
    std::string klavesa = m_fronta.substr(0, delka);
    m_fronta.erase(0, delka);
    return klavesa;
}
