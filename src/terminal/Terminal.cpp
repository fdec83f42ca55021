/*
 * Routes screen, colour and key calls to one current terminal: the one set by nastav(), or else
 * the platform's default, built on first use. Holders of procesni() go through a forwarder that
 * looks the target up on each call, so a later swap reaches them too. The base class supplies
 * plain fallbacks that read keys from std::cin. At exit, pending output is sent before the
 * registered restore runs.
 */
#include "terminal/Terminal.h"

#include "OdeslaniVystupu.h"
#include "platforma/SouborLogu.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

int hodnotaCislice(char znak)
{
    if (znak >= '0' && znak <= '9') {
        return znak - '0';
    }
    if (znak >= 'a' && znak <= 'f') {
        return znak - 'a' + 10;
    }
    if (znak >= 'A' && znak <= 'F') {
        return znak - 'A' + 10;
    }
    return -1;
}

Terminal* g_nainstalovany = nullptr;
void (*g_obnovaPriKonci)() = nullptr;

Terminal& vychozi()
{
    static std::unique_ptr<Terminal> terminal = Terminal::vytvorVychozi();
    return *terminal;
}

class PresmerovanyTerminal : public Terminal {
public:
    void vymazObrazovku() override { aktualni().vymazObrazovku(); }
    void pozastav() override { aktualni().pozastav(); }
    void zmenBarvu(const std::string& kod) override { aktualni().zmenBarvu(kod); }
    void smazSoubor(const std::string& nazev) override { aktualni().smazSoubor(nazev); }
    void obnov() override { aktualni().obnov(); }
    int sirkaOkna() override { return aktualni().sirkaOkna(); }
    sVelikostOkna velikostOkna() override { return aktualni().velikostOkna(); }
    int ctiKlavesu() override { return aktualni().ctiKlavesu(); }
    bool cekejNaVstup() override { return aktualni().cekejNaVstup(); }
    bool pozastavDoZmeny() override { return aktualni().pozastavDoZmeny(); }
    bool prehrava() override { return aktualni().prehrava(); }
};

void priKonciProcesu()
{
    std::cout.flush();
    odesliVystup();
    if (g_obnovaPriKonci != nullptr) {
        g_obnovaPriKonci();
    }
}

} // namespace

Terminal::~Terminal() = default;

void Terminal::smazSoubor(const std::string& nazev)
{
    SouborLogu::smazObycejny(nazev);
}

sVelikostOkna Terminal::velikostOkna()
{
    return {sirkaOkna(), 0};
}

int Terminal::ctiKlavesu()
{
    std::cout.flush();
    for (;;) {
        const int znak = std::cin.get();
        if (znak == std::char_traits<char>::eof()) {
            // Clears the end-of-input state so that a later call tries the stream again.
            std::cin.clear();
            return kZadnaKlavesa;
        }
        // Blanks are skipped, so a line ending in CR LF gives just '\n'.
        if (znak == '\n' || (znak != ' ' && znak != '\t' && znak != '\r')) {
            return znak;
        }
    }
}

bool Terminal::cekejNaVstup()
{
    return true;
}

bool Terminal::pozastavDoZmeny()
{
    pozastav();
    return true;
}

bool Terminal::prehrava()
{
    return false;
}

void Terminal::vymazPo(std::ostream& text)
{
    text.flush();
    vymazObrazovku();
}

void Terminal::pozastavPo(std::ostream& text)
{
    text.flush();
    pozastav();
}

Terminal& Terminal::aktualni()
{
    return g_nainstalovany != nullptr ? *g_nainstalovany : vychozi();
}

Terminal& Terminal::procesni()
{
    static PresmerovanyTerminal terminal;
    return terminal;
}

void Terminal::nastav(Terminal* terminal)
{
    // Not owned: the object must outlive its use here, and null brings the default back.
    g_nainstalovany = terminal;
}

// Both hex digits must differ: "0a" gives 0 and 10, while "77" and "0g" fail. A failed call may
// still have written the outputs, -1 for a bad digit.
bool Terminal::rozlozKodBarvy(const std::string& kod, int& pozadi, int& popredi)
{
    if (kod.size() != 2) {
        return false;
    }
    pozadi = hodnotaCislice(kod[0]);
    popredi = hodnotaCislice(kod[1]);
    return pozadi >= 0 && popredi >= 0 && pozadi != popredi;
}

void Terminal::obnovPriKonci(void (*obnova)())
{
    if (g_obnovaPriKonci != nullptr) {
        return;
    }
    g_obnovaPriKonci = obnova;
    // Called from the default terminal's constructor, this registers ahead of its destructor, so
    // at exit the hook runs after that object is gone.
    std::atexit(priKonciProcesu);
}
