/*
 * Stands between the game and its terminal so that a journal of recorded replies can be played
 * back through the ordinary reading code. Creating the object puts its own buffer under std::cin;
 * prehraj then loads the replies and pauses, and reads and pauses take them from one shared list
 * in order. A resume holds its screen in memory and draws it when the list runs out, after which
 * the keyboard takes over. A replay draws as it goes and ends with its record. A read that meets a
 * pause, or a pause that meets a reply, marks a mismatch.
 */
#include "hra/ObnovaHry.h"

#include <chrono>
#include <iostream>
#include <streambuf>
#include <thread>

// The screens' text: held while a resume draws nothing, else passed on.
class ObnovaHry::Vystup : public std::streambuf {
public:
    explicit Vystup(ObnovaHry& obnova) : m_obnova(obnova) {}

protected:
    int_type overflow(int_type znak) override
    {
        if (traits_type::eq_int_type(znak, traits_type::eof())) {
            return traits_type::not_eof(znak);
        }
        const char c = traits_type::to_char_type(znak);
        return xsputn(&c, 1) == 1 ? znak : traits_type::eof();
    }

    std::streamsize xsputn(const char* text, std::streamsize delka) override
    {
        if (m_obnova.jeTicho()) {
            // Pieces are pairs: false with text, true with a colour code. Text joins the last
            // piece unless that is a colour, so "ab", a colour and "c" make three pieces in
            // drawing order.
            auto& obrazovka = m_obnova.m_obrazovka;
            if (obrazovka.empty() || obrazovka.back().first) {
                obrazovka.emplace_back(false, std::string());
            }
            obrazovka.back().second.append(text, static_cast<std::size_t>(delka));
            return delka;
        }
        m_obnova.m_skutecny.write(text, delka);
        // Reporting 0 written characters lets a failure of the real stream show on m_vystup as
        // well.
        return m_obnova.m_skutecny ? delka : 0;
    }

    int sync() override
    {
        if (!m_obnova.jeTicho()) {
            m_obnova.m_skutecny.flush();
            return m_obnova.m_skutecny ? 0 : -1;
        }
        return 0;
    }

private:
    ObnovaHry& m_obnova;
};

// Standard input: the journal's replies first, then the keyboard.
class ObnovaHry::Vstup : public std::streambuf {
public:
    Vstup(ObnovaHry& obnova, std::streambuf* puvodni) : m_obnova(obnova), m_puvodni(puvodni) {}

protected:
    int_type underflow() override
    {
        if (gptr() != nullptr && gptr() < egptr()) {
            return traits_type::to_int_type(*gptr());
        }
        if (!dopln()) {
            return traits_type::eof();
        }
        // Live input has no buffer of its own here: the character is only peeked at and stays in
        // the original buffer.
        if (m_zivy) {
            return m_puvodni->sgetc();
        }
        return traits_type::to_int_type(*gptr());
    }

    // The inherited version would step through this object's get area, which is empty once input
    // is live; the character must be consumed from the original buffer instead.
    int_type uflow() override
    {
        const int_type znak = underflow();
        if (traits_type::eq_int_type(znak, traits_type::eof())) {
            return znak;
        }
        if (m_zivy && (gptr() == nullptr || gptr() >= egptr())) {
            return m_puvodni->sbumpc();
        }
        gbump(1);
        return znak;
    }

    std::streamsize showmanyc() override { return m_zivy ? m_puvodni->in_avail() : 0; }

public:
    /// The journal's replies from their first again.
    void zacni()
    {
        m_zivy = false;
        setg(nullptr, nullptr, nullptr);
    }

private:
    // The next reply into the buffer, or the keyboard from now on; false for the end.
    bool dopln()
    {
        if (m_zivy) {
            return true;
        }
        switch (m_obnova.vratDalsi()) {
        case Dalsi::odpoved:
            m_text = m_obnova.vezmiOdpoved();
            // The get area points into m_text, which therefore has to be a member and may change
            // only when the previous reply is used up.
            setg(m_text.data(), m_text.data(), m_text.data() + m_text.size());
            return true;
        case Dalsi::pauza:
            m_obnova.m_nesoulad = true;
            return false;
        case Dalsi::konec:
            break;
        }
        // A replay never turns to the keyboard: the end of its record reads as the end of input.
        if (m_obnova.m_rezim == RezimObnovy::prehravani) {
            m_obnova.m_konecZaznamu = true;
            return false;
        }
        // The held screen must be drawn before the read blocks, or the player would face a prompt
        // that is not there.
        if (m_obnova.jeTicho()) {
            m_obnova.jdiZive();
        }
        m_zivy = true;
        setg(nullptr, nullptr, nullptr);
        return true;
    }

    ObnovaHry& m_obnova;
    std::streambuf* m_puvodni;
    std::string m_text;
    bool m_zivy = false;
};

ObnovaHry::ObnovaHry(Terminal& terminal, std::ostream& vystup)
    : m_terminal(terminal),
      m_skutecny(vystup),
      m_vystupBuf(std::make_unique<Vystup>(*this)),
      m_vstupBuf(std::make_unique<Vstup>(*this, std::cin.rdbuf())),
      m_vystup(m_vystupBuf.get()),
      m_puvodniVstup(std::cin.rdbuf())
{
    // Swapped only in the body, after the initializers have taken the original buffer from
    // std::cin.
    std::cin.rdbuf(m_vstupBuf.get());
}

ObnovaHry::~ObnovaHry()
{
    // Has to come before the members are destroyed, or std::cin would keep a pointer to a freed
    // buffer.
    std::cin.rdbuf(m_puvodniVstup);
}

void ObnovaHry::prehraj(const std::vector<sUdalostHry>& udalosti, RezimObnovy rezim, int tempoMs)
{
    m_rezim = rezim;
    m_tempoMs = tempoMs;
    m_vstupBuf->zacni();
    m_vstupy.clear();
    m_dalsi = 0;
    m_dohrany = false;
    for (const sUdalostHry& udalost : udalosti) {
        // The end of the game is no input and is not queued; it only tells pozastav later whether
        // the record is complete.
        m_dohrany = m_dohrany || udalost.druh == DruhUdalosti::konecHry;
        if (udalost.druh == DruhUdalosti::vyber || udalost.druh == DruhUdalosti::volba ||
            udalost.druh == DruhUdalosti::pauza) {
            m_vstupy.push_back(udalost);
        }
    }
}

void ObnovaHry::nastavPozorovatele(PozorovatelHry* pozorovatel)
{
    m_pozorovatel = pozorovatel;
}

std::ostream& ObnovaHry::vratVystup()
{
    return m_vystup;
}

bool ObnovaHry::jeZivy() const
{
    return m_rezim == RezimObnovy::zivy;
}

bool ObnovaHry::jeTicho() const
{
    return m_rezim == RezimObnovy::obnova;
}

bool ObnovaHry::jeNesoulad() const
{
    return m_nesoulad;
}

bool ObnovaHry::jeKonecZaznamu() const
{
    return m_konecZaznamu;
}

// Looks at the next input without taking it; vezmiOdpoved and pozastav are what move m_dalsi on.
ObnovaHry::Dalsi ObnovaHry::vratDalsi() const
{
    if (m_rezim == RezimObnovy::zivy || m_dalsi >= m_vstupy.size()) {
        return Dalsi::konec;
    }
    return m_vstupy[m_dalsi].druh == DruhUdalosti::pauza ? Dalsi::pauza : Dalsi::odpoved;
}

std::string ObnovaHry::vezmiOdpoved()
{
    const sUdalostHry& udalost = m_vstupy[m_dalsi++];
    // Call only after vratDalsi gave odpoved, as the index is not checked. A vyber of 3 becomes
    // "3" and one of 49 the letter "a"; a volba of 12 becomes "12". An event without values reads
    // as 0.
    const int odpoved = udalost.hodnoty.empty() ? 0 : udalost.hodnoty[0];
    // A key at "Vyber:" is told as its character's distance from '0'; "Volba:" reads a number.
    std::string text = udalost.druh == DruhUdalosti::vyber ? std::string(1, static_cast<char>('0' + odpoved))
                                                           : std::to_string(odpoved);
    // The line end stops a number from running on into the digits of the next reply.
    text += '\n';
    if (m_rezim == RezimObnovy::prehravani) {
        // The reply as the terminal echoed it when it was typed.
        m_vystup << text << std::flush;
    }
    return text;
}

void ObnovaHry::jdiZive()
{
    // Leaving the silent mode first lets anything written to m_vystup from here on reach the real
    // stream.
    m_rezim = RezimObnovy::zivy;
    if (!m_barvaNaZacatku.empty()) {
        m_terminal.zmenBarvu(m_barvaNaZacatku);
    }
    m_skutecny.flush();
    m_terminal.vymazObrazovku();
    for (const auto& [barva, text] : m_obrazovka) {
        if (barva) {
            // Text written so far must leave the stream before the terminal changes the colour, or
            // it could appear in the wrong one.
            m_skutecny.flush();
            m_terminal.zmenBarvu(text);
        } else {
            m_skutecny << text;
        }
    }
    m_skutecny.flush();
    m_obrazovka.clear();
    // A screen held until it is complete goes out before a read: it is complete, and the read
    // that waits for the key has begun already.
    if (std::ostream* vazba = std::cin.tie()) {
        vazba->flush();
    }
}

void ObnovaHry::oznamPauzu()
{
    if (m_pozorovatel != nullptr) {
        sUdalostHry udalost;
        udalost.druh = DruhUdalosti::pauza;
        m_pozorovatel->udalost(udalost);
    }
}

void ObnovaHry::vymazObrazovku()
{
    if (jeTicho()) {
        // Only what follows the last clearing needs drawing. The colour then in force is kept,
        // since the codes that set it are thrown away with the old pieces.
        m_obrazovka.clear();
        m_barvaNaZacatku = m_barva;
        return;
    }
    m_terminal.vymazObrazovku();
}

void ObnovaHry::pozastav()
{
    switch (vratDalsi()) {
    case Dalsi::odpoved:
        // The game waits at a pause where the journal has a reply: it went another way.
        m_nesoulad = true;
        throw DenikNesedi();
    case Dalsi::pauza:
        ++m_dalsi;
        // A resume does not wait but keeps the message as part of the held screen; a replay sleeps
        // for its tempo, or waits at the terminal when the tempo is not positive.
        if (jeTicho()) {
            m_vystup << kZpravaPauzy << '\n';
        } else if (m_tempoMs > 0) {
            m_vystup << kZpravaPauzy << std::flush;
            std::this_thread::sleep_for(std::chrono::milliseconds(m_tempoMs));
            m_vystup << '\n' << std::flush;
        } else {
            m_terminal.pozastav();
        }
        oznamPauzu();
        return;
    case Dalsi::konec:
        break;
    }
    // The record stops before its game ended. The exception is the same as for a mismatch, and
    // m_konecZaznamu tells the two apart.
    if (m_rezim == RezimObnovy::prehravani && !m_dohrany) {
        m_konecZaznamu = true;
        throw DenikNesedi();
    }
    if (m_rezim == RezimObnovy::prehravani && m_tempoMs > 0) {
        m_vystup << kZpravaPauzy << std::flush;
        std::this_thread::sleep_for(std::chrono::milliseconds(m_tempoMs));
        m_vystup << '\n' << std::flush;
        return;
    }
    if (jeTicho()) {
        jdiZive();
    }
    m_terminal.pozastav();
    oznamPauzu();
}

void ObnovaHry::zmenBarvu(const std::string& kod)
{
    // Remembered in every mode, so that a later silent clearing knows which colour the screen
    // starts with.
    m_barva = kod;
    if (jeTicho()) {
        m_obrazovka.emplace_back(true, kod);
        return;
    }
    m_terminal.zmenBarvu(kod);
}

void ObnovaHry::smazSoubor(const std::string& nazev)
{
    m_terminal.smazSoubor(nazev);
}

void ObnovaHry::obnov()
{
    m_terminal.obnov();
}

int ObnovaHry::sirkaOkna()
{
    return m_terminal.sirkaOkna();
}

sVelikostOkna ObnovaHry::velikostOkna()
{
    return jeZivy() ? m_terminal.velikostOkna() : sVelikostOkna{};
}

int ObnovaHry::ctiKlavesu()
{
    return m_terminal.ctiKlavesu();
}

bool ObnovaHry::cekejNaVstup()
{
    // A resume that has reached its last reply draws its screen, which waits there live.
    if (jeTicho() && vratDalsi() == Dalsi::konec) {
        jdiZive();
        return true;
    }
    // While recorded input is being played there is nothing to wait for, so the answer is true at
    // once.
    return !jeZivy() || m_terminal.cekejNaVstup();
}

bool ObnovaHry::pozastavDoZmeny()
{
    if (jeTicho() && vratDalsi() == Dalsi::konec) {
        jdiZive();
    }
    if (!jeZivy()) {
        // pozastav tells the observer itself where it should know, so this branch must not tell it
        // again.
        pozastav();
        return true;
    }
    if (!m_terminal.pozastavDoZmeny()) {
        return false;
    }
    oznamPauzu();
    return true;
}

bool ObnovaHry::prehrava()
{
    return !jeZivy();
}
