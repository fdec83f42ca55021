#pragma once

#include "hra/PozorovatelHry.h"
#include "terminal/Terminal.h"

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// How the replies and pauses of a journal are played again.
enum class RezimObnovy {
    /// Nothing to play again: the screens and the keyboard as ever.
    zivy,
    /// Resuming: the journal's replies and pauses go through the game with nothing drawn; at the
    /// first reply or pause the journal does not have, the screen the game stands at is drawn
    /// and the game goes on live.
    obnova,
    /// Replaying: the screens are drawn, the journal's replies typed at the prompts, each pause
    /// waits for a key or the pace; the game stops where the journal's replies end, unless the
    /// journal reached the game's end, whose last pauses then wait as the others.
    prehravani
};

// The terminal and the keyboard of a game that a journal plays again: the engine draws on
// vratVystup() and runs its console commands here, and while the object lives standard input
// (std::cin) reads through it. Every pause ended is told to the observer, as the engine tells
// the rest of the game's events.
class ObnovaHry : public Terminal {
public:
    /// The game's screens go to `vystup` and its console commands to `terminal`, both of which
    /// must outlive the object.
    ObnovaHry(Terminal& terminal, std::ostream& vystup);
    ~ObnovaHry() override;
    ObnovaHry(const ObnovaHry&) = delete;
    ObnovaHry& operator=(const ObnovaHry&) = delete;

    /// The replies and pauses among `udalosti` are played again in the way of `rezim`; with
    /// `tempoMs` above 0 a replay's pause waits that long and no key.
    void prehraj(const std::vector<sUdalostHry>& udalosti, RezimObnovy rezim, int tempoMs = 0);
    /// Who is told each pause ended (nullptr: nobody).
    void nastavPozorovatele(PozorovatelHry* pozorovatel);
    /// The stream the game draws its screens on.
    std::ostream& vratVystup();
    /// True while the game is played live (always, after a resume's last reply).
    bool jeZivy() const;
    /// True when the game asked a reply where the journal had a pause (standard input then
    /// reads as ended).
    bool jeNesoulad() const;
    /// True when a replay ran out of the journal's replies (standard input then reads as ended).
    bool jeKonecZaznamu() const;

    void vymazObrazovku() override;
    void pozastav() override;
    void zmenBarvu(const std::string& kod) override;
    void smazSoubor(const std::string& nazev) override;
    void obnov() override;
    int sirkaOkna() override;
    /// The terminal's size while the game is played live; 0 x 0 while the journal's replies are
    /// played, which the design's screens answer.
    sVelikostOkna velikostOkna() override;
    /// A key of the terminal: the compact screens are drawn only live.
    int ctiKlavesu() override;
    /// Live, the terminal's waits, which a resize ends (false); at the end of a resume's replies
    /// the screen it reached is drawn first, and the game waits there live.
    bool cekejNaVstup() override;
    bool pozastavDoZmeny() override;
    /// True while the journal's replies are played.
    bool prehrava() override;

private:
    class Vystup;
    class Vstup;
    // The text of the next reply to read, when the journal has one next; the reason otherwise.
    enum class Dalsi { odpoved, pauza, konec };
    bool jeTicho() const;
    Dalsi vratDalsi() const;
    std::string vezmiOdpoved();
    // Draws the screen a resume has reached and goes on live.
    void jdiZive();
    void oznamPauzu();

    Terminal& m_terminal;
    std::ostream& m_skutecny;
    std::unique_ptr<Vystup> m_vystupBuf;
    std::unique_ptr<Vstup> m_vstupBuf;
    std::ostream m_vystup;
    std::streambuf* m_puvodniVstup;
    RezimObnovy m_rezim = RezimObnovy::zivy;
    int m_tempoMs = 0;
    std::vector<sUdalostHry> m_vstupy;
    std::size_t m_dalsi = 0;
    bool m_nesoulad = false;
    bool m_konecZaznamu = false;
    // The journal reaches the game's end: a replay's pauses after it (the credits') are real.
    bool m_dohrany = false;
    PozorovatelHry* m_pozorovatel = nullptr;
    // What a resume has drawn since the last clear: text, or a colour (true) set in between;
    // and the colour set before that clear.
    std::vector<std::pair<bool, std::string>> m_obrazovka;
    std::string m_barva;
    std::string m_barvaNaZacatku;
};
