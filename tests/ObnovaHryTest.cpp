#include "PtyDriver.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const std::string kVymazani = "\x1b[H\x1b[2J\x1b[3J";
const std::string kPauza = "Pokracujte stisknutim libovolne klavesy . . . ";
const std::string kVyber = "\t  Vyber: ";
const std::string kVolba = "Volba: ";
const std::string kOtazka = "Pokracovat? (a/n) ";
const std::string kSeminko = "20261225";

enum class Vyzva { pauza, vyber, volba, otazka, konec };

// One prompt the game waited at: its kind and the screen it showed (what was drawn since the
// last clear), and the keys the player answered.
struct sVyzva {
    Vyzva druh = Vyzva::konec;
    std::string obrazovka;
    std::string klavesy;
};

// A game on a terminal, driven prompt by prompt.
class HraNaTerminalu {
public:
    HraNaTerminalu(const fs::path& slozka, const std::vector<std::string>& argumenty)
        : m_pty(TARVINO_BIN, argumenty, volby(slozka))
    {
    }

    // The next prompt the game waits at after the last one, or konec when it ended.
    sVyzva cekej(std::chrono::milliseconds limit = 10s)
    {
        const auto doba = std::chrono::steady_clock::now() + limit;
        for (;;) {
            m_pty.drain();
            const std::string& text = m_pty.transcript();
            std::size_t nejblizsi = std::string::npos;
            Vyzva druh = Vyzva::konec;
            std::size_t delka = 0;
            for (const auto& [vzor, kdo] :
                 {std::pair{kPauza, Vyzva::pauza}, std::pair{kVyber, Vyzva::vyber},
                  std::pair{kVolba, Vyzva::volba}, std::pair{kOtazka, Vyzva::otazka}}) {
                const std::size_t kde = text.find(vzor, m_od);
                if (kde != std::string::npos && kde < nejblizsi) {
                    nejblizsi = kde;
                    druh = kdo;
                    delka = vzor.size();
                }
            }
            if (nejblizsi != std::string::npos) {
                m_od = nejblizsi + delka;
                const std::size_t vymazano = text.rfind(kVymazani, nejblizsi);
                const std::size_t od = vymazano == std::string::npos ? 0 : vymazano + kVymazani.size();
                return {druh, text.substr(od, m_od - od), {}};
            }
            int stav = 0;
            if (waitpid(m_pty.pid(), &stav, WNOHANG) == m_pty.pid()) {
                m_konec = stav;
                m_pty.drain();
                const std::size_t vymazano = m_pty.transcript().rfind(kVymazani);
                const std::size_t od = vymazano == std::string::npos ? 0 : vymazano + kVymazani.size();
                return {Vyzva::konec, m_pty.transcript().substr(od), {}};
            }
            if (std::chrono::steady_clock::now() > doba) {
                ADD_FAILURE() << "no prompt within the limit; the transcript ends with:\n"
                              << text.substr(text.size() > 400 ? text.size() - 400 : 0);
                return {};
            }
            // Reads what came meanwhile: a text that never comes, waited for briefly.
            m_pty.waitFor("\x01never", 5ms);
        }
    }

    // Waits until `text` is drawn after the last prompt.
    bool cekejNa(const std::string& text)
    {
        const auto doba = std::chrono::steady_clock::now() + 10s;
        while (m_pty.transcript().find(text, m_od) == std::string::npos) {
            if (std::chrono::steady_clock::now() > doba) {
                return false;
            }
            // Reads what came meanwhile: a text that never comes, waited for briefly.
            m_pty.waitFor("\x01never", 2ms);
        }
        return true;
    }
    void pis(const std::string& klavesy) { m_pty.type(klavesy); }
    // Answers `vyzva`: at a pause only once the terminal reads single keys, so that the key is
    // never echoed as one typed ahead would be.
    void odpovez(const sVyzva& vyzva)
    {
        if (vyzva.druh == Vyzva::pauza) {
            m_pty.waitForModes([](const termios& t) { return (t.c_lflag & ICANON) == 0; }, 5s);
        }
        m_pty.type(vyzva.klavesy);
    }
    void zabij(int signal)
    {
        m_pty.signal(signal);
        m_pty.waitExit(10s);
    }
    // The exit status when the game ended by itself.
    std::optional<int> vratKonec() const { return m_konec; }
    const std::string& prepis() const { return m_pty.transcript(); }

private:
    static PtyOptions volby(const fs::path& slozka)
    {
        PtyOptions volby;
        volby.columns = 120;
        volby.rows = 50;
        volby.env = {"XDG_DATA_HOME=" + (slozka / "data").string(),
                     "XDG_STATE_HOME=" + (slozka / "stav").string()};
        return volby;
    }

    PtyDriver m_pty;
    std::size_t m_od = 0;
    std::optional<int> m_konec;
};

// The player of these games: any key at a pause, at the selection the first combination and
// then the end of the selection, by turns, and at the question whether to throw on: bank.
std::string odpovez(Vyzva druh, bool& vybrano)
{
    switch (druh) {
    case Vyzva::pauza:
        return "x";
    case Vyzva::vyber:
        vybrano = !vybrano;
        return vybrano ? "1\r" : "0\r";
    case Vyzva::volba:
        return "2\r";
    case Vyzva::otazka:
        return "a\r";
    case Vyzva::konec:
        break;
    }
    return "";
}

// The uninterrupted game of the seed: every prompt with its screen and the keys answered.
const std::vector<sVyzva>& vratCelouHru()
{
    static const std::vector<sVyzva> hra = [] {
        TempDir tmp;
        HraNaTerminalu pty(tmp.cesta(), {"--seed", kSeminko, "--nova"});
        std::vector<sVyzva> vyzvy;
        bool vybrano = false;
        for (;;) {
            sVyzva vyzva = pty.cekej();
            vyzva.klavesy = odpovez(vyzva.druh, vybrano);
            vyzvy.push_back(vyzva);
            if (vyzva.druh == Vyzva::konec) {
                break;
            }
            pty.odpovez(vyzva);
        }
        EXPECT_TRUE(pty.vratKonec() && WIFEXITED(*pty.vratKonec()) && WEXITSTATUS(*pty.vratKonec()) == 0);
        return vyzvy;
    }();
    return hra;
}

std::size_t pocetRadku(const fs::path& soubor)
{
    std::ifstream vstup(soubor);
    std::size_t radku = 0;
    for (std::string radek; std::getline(vstup, radek);) {
        ++radku;
    }
    return radku;
}

std::size_t pocetSouboru(const fs::path& slozka, const std::string& pripona)
{
    std::size_t pocet = 0;
    std::error_code chyba;
    for (const auto& polozka : fs::directory_iterator(slozka, chyba)) {
        pocet += polozka.path().extension() == pripona ? 1U : 0U;
    }
    return pocet;
}

// Where a game is killed: before the answer to prompt `vyzva` of the whole game, once that
// prompt is drawn, or (poHodu) as soon as the throw drawn on its screen appears.
struct sPreruseni {
    const char* popis;
    int signal;
    std::size_t vyzva;
    bool poHodu;
};

// The index of the `kolikata`-th prompt (from 0) of kind `druh` whose screen holds `text`.
std::size_t najdiVyzvu(Vyzva druh, const std::string& text, int kolikata)
{
    const std::vector<sVyzva>& hra = vratCelouHru();
    for (std::size_t i = 0; i < hra.size(); ++i) {
        if (hra[i].druh == druh && hra[i].obrazovka.find(text) != std::string::npos && kolikata-- == 0) {
            return i;
        }
    }
    ADD_FAILURE() << "the game has no such prompt";
    return 0;
}

} // namespace

// A game killed at any moment is resumed at the next start: the same screen at the same prompt,
// and with the same keys it goes on to the same end as the game that was never interrupted,
// recorded once.
TEST(ObnovaHryTest, AGameKilledAnywhereResumesOnTheSameScreenToTheSameEnd)
{
    const std::vector<sVyzva>& cela = vratCelouHru();
    ASSERT_GT(cela.size(), 50u);
    const sPreruseni body[] = {
        {"SIGKILL at the first selection", SIGKILL, najdiVyzvu(Vyzva::vyber, "Hod:", 0), false},
        {"SIGHUP at the question whether to throw on", SIGHUP, najdiVyzvu(Vyzva::volba, "", 1), false},
        {"SIGTERM at the pause of a notice", SIGTERM, najdiVyzvu(Vyzva::pauza, "Kombinace vybrana", 2),
         false},
        {"SIGKILL in the computer's turn", SIGKILL, najdiVyzvu(Vyzva::pauza, "Hraje pocitac", 5), false},
        {"SIGINT at a late selection", SIGINT, najdiVyzvu(Vyzva::vyber, "Hod:", 12), false},
        {"SIGKILL right after a throw is drawn", SIGKILL, najdiVyzvu(Vyzva::vyber, "Hod:", 7), true},
        {"SIGKILL on the victory screen", SIGKILL, najdiVyzvu(Vyzva::pauza, "Konecne skore hrace: ", 0),
         false},
    };
    for (const sPreruseni& bod : body) {
        SCOPED_TRACE(bod.popis);
        TempDir tmp;
        {
            HraNaTerminalu prvni(tmp.cesta(), {"--seed", kSeminko});
            for (std::size_t i = 0; i < bod.vyzva; ++i) {
                ASSERT_EQ(prvni.cekej().druh, cela[i].druh) << "prompt " << i;
                prvni.odpovez(cela[i]);
            }
            if (bod.poHodu) {
                ASSERT_TRUE(prvni.cekejNa("Hod:"));
            } else {
                ASSERT_EQ(prvni.cekej().druh, cela[bod.vyzva].druh);
            }
            prvni.zabij(bod.signal);
        }
        EXPECT_EQ(pocetSouboru(tmp.cesta() / "stav" / "tarvino", ".denik"), 1u);

        HraNaTerminalu druha(tmp.cesta(), {});
        ASSERT_EQ(druha.cekej().druh, Vyzva::pauza) << "the welcome screen";
        druha.pis("x");
        const sVyzva otazka = druha.cekej();
        ASSERT_EQ(otazka.druh, Vyzva::otazka);
        EXPECT_NE(otazka.obrazovka.find("Mate rozehranou hru z "), std::string::npos);
        druha.pis("a\r");
        for (std::size_t i = bod.vyzva; i < cela.size(); ++i) {
            const sVyzva vyzva = druha.cekej();
            ASSERT_EQ(vyzva.druh, cela[i].druh) << "prompt " << i;
            if (i == bod.vyzva || vyzva.druh == Vyzva::konec) {
                EXPECT_EQ(vyzva.obrazovka, cela[i].obrazovka) << "prompt " << i;
            }
            druha.odpovez(cela[i]);
        }
        ASSERT_TRUE(druha.vratKonec().has_value());
        EXPECT_TRUE(WIFEXITED(*druha.vratKonec()) && WEXITSTATUS(*druha.vratKonec()) == 0);
        EXPECT_EQ(pocetRadku(tmp.cesta() / "data" / "tarvino" / "historie.tsv"), 2u) << "one game recorded";
        EXPECT_EQ(pocetSouboru(tmp.cesta() / "data" / "tarvino" / "hry", ".denik"), 1u);
        EXPECT_EQ(pocetSouboru(tmp.cesta() / "stav" / "tarvino", ".denik"), 0u);
    }
}

// Two games at once keep their own journals (of one seed, started in one second, too): the second
// start is not offered the first one's game while it runs; every game's first throw is the seed's
// plain one, which asks for a selection. Once both are gone, --nova asks nothing, and the next
// start offers the most recent one; answered no, that goes among the finished games as
// unfinished, with its seed, and the others wait their turn.
TEST(ObnovaHryTest, TwoGamesAtOnceKeepTheirOwnJournalsAndAGameGivenUpIsKeptUnfinished)
{
    TempDir tmp;
    const fs::path stav = tmp.cesta() / "stav" / "tarvino";
    auto doPrvnihoVyberu = [](HraNaTerminalu& hra, bool otazka) {
        EXPECT_EQ(hra.cekej().druh, Vyzva::pauza) << "the welcome screen";
        hra.pis("x");
        if (otazka) {
            EXPECT_EQ(hra.cekej().druh, Vyzva::otazka);
            return;
        }
        const sVyzva vyzva = hra.cekej();
        EXPECT_EQ(vyzva.druh, Vyzva::vyber) << "no question, but:\n" << vyzva.obrazovka;
    };
    {
        HraNaTerminalu prvni(tmp.cesta(), {"--seed", kSeminko});
        doPrvnihoVyberu(prvni, false);
        HraNaTerminalu druha(tmp.cesta(), {"--seed", kSeminko});
        doPrvnihoVyberu(druha, false);
        EXPECT_EQ(pocetSouboru(stav, ".denik"), 2u);
        prvni.zabij(SIGKILL);
        druha.zabij(SIGHUP);
    }
    {
        HraNaTerminalu nova(tmp.cesta(), {"--nova", "--seed", kSeminko});
        doPrvnihoVyberu(nova, false);
        nova.zabij(SIGKILL);
    }
    EXPECT_EQ(pocetSouboru(stav, ".denik"), 3u);
    {
        HraNaTerminalu dalsi(tmp.cesta(), {"--seed", kSeminko});
        doPrvnihoVyberu(dalsi, true);
        dalsi.pis("n\r");
        EXPECT_EQ(dalsi.cekej().druh, Vyzva::vyber) << "a new game";
        dalsi.zabij(SIGKILL);
    }
    const fs::path hry = tmp.cesta() / "data" / "tarvino" / "hry";
    ASSERT_EQ(pocetSouboru(hry, ".denik"), 1u);
    for (const auto& polozka : fs::directory_iterator(hry)) {
        std::ifstream vstup(polozka.path());
        std::vector<std::string> radky;
        for (std::string radek; std::getline(vstup, radek);) {
            radky.push_back(radek);
        }
        ASSERT_GE(radky.size(), 3u);
        EXPECT_EQ(radky[radky.size() - 2], "nedohrano");
        EXPECT_EQ(radky.back().rfind("seminko ", 0), 0u);
    }
    EXPECT_EQ(pocetSouboru(stav, ".denik"), 3u) << "two waiting, one new";
    HraNaTerminalu posledni(tmp.cesta(), {});
    doPrvnihoVyberu(posledni, true);
}

// A game of house rules keeps them in its journal: killed and started again without any option,
// it resumes by its own rules on the same screen and goes on to the same end, recorded with them.
TEST(ObnovaHryTest, AGameOfHouseRulesResumesByItsOwnRules)
{
    const std::vector<std::string> pravidla = {"--cil", "1000", "--minimum", "100", "--zacina", "pocitac"};
    std::vector<std::string> argumenty = {"--seed", kSeminko, "--nova"};
    argumenty.insert(argumenty.end(), pravidla.begin(), pravidla.end());
    std::vector<sVyzva> cela;
    {
        TempDir tmp;
        HraNaTerminalu pty(tmp.cesta(), argumenty);
        bool vybrano = false;
        for (;;) {
            sVyzva vyzva = pty.cekej();
            vyzva.klavesy = odpovez(vyzva.druh, vybrano);
            cela.push_back(vyzva);
            if (vyzva.druh == Vyzva::konec) {
                break;
            }
            pty.odpovez(vyzva);
        }
    }
    std::size_t kde = 0;
    while (kde < cela.size() && cela[kde].druh != Vyzva::vyber) {
        ++kde;
    }
    ASSERT_LT(kde, cela.size()) << "the game has no selection";
    TempDir tmp;
    {
        HraNaTerminalu prvni(tmp.cesta(), argumenty);
        for (std::size_t i = 0; i < kde; ++i) {
            ASSERT_EQ(prvni.cekej().druh, cela[i].druh) << "prompt " << i;
            prvni.odpovez(cela[i]);
        }
        ASSERT_EQ(prvni.cekej().druh, Vyzva::vyber);
        prvni.zabij(SIGKILL);
    }
    HraNaTerminalu druha(tmp.cesta(), {});
    ASSERT_EQ(druha.cekej().druh, Vyzva::pauza) << "the welcome screen";
    druha.pis("x");
    ASSERT_EQ(druha.cekej().druh, Vyzva::otazka);
    druha.pis("a\r");
    for (std::size_t i = kde; i < cela.size(); ++i) {
        const sVyzva vyzva = druha.cekej();
        ASSERT_EQ(vyzva.druh, cela[i].druh) << "prompt " << i;
        if (i == kde || vyzva.druh == Vyzva::konec) {
            EXPECT_EQ(vyzva.obrazovka, cela[i].obrazovka) << "prompt " << i;
        }
        druha.odpovez(cela[i]);
    }
    std::ifstream historie(tmp.cesta() / "data" / "tarvino" / "historie.tsv");
    std::string hlavicka;
    std::string zaznam;
    ASSERT_TRUE(std::getline(historie, hlavicka) && std::getline(historie, zaznam));
    // The rules' columns, then the seats'.
    const std::string konec = "\t1000\t100\t100\t2000\t500\tpovinne\tne\tpocitac\thrac,pocitac\t";
    EXPECT_NE(zaznam.find(konec), std::string::npos) << zaznam;
}

// A game of seats killed in the middle of the second person's turn is offered by whose turn it
// is, resumes at the same screen and goes on to the same end, its record naming every seat.
TEST(ObnovaHryTest, AGameOfSeatsKilledMidTurnResumesAtTheSameSeat)
{
    const std::vector<std::string> argumenty = {
        "--seed", kSeminko, "--nova", "--hraci", "Ana,Bara,pocitac", "--cil", "1000", "--minimum", "100"};
    std::vector<sVyzva> cela;
    {
        TempDir tmp;
        HraNaTerminalu pty(tmp.cesta(), argumenty);
        bool vybrano = false;
        for (;;) {
            sVyzva vyzva = pty.cekej();
            vyzva.klavesy = odpovez(vyzva.druh, vybrano);
            cela.push_back(vyzva);
            if (vyzva.druh == Vyzva::konec) {
                break;
            }
            pty.odpovez(vyzva);
        }
    }
    // Bara's first selection: her seat marked on move on its score panel.
    std::size_t kde = 0;
    while (kde < cela.size() && (cela[kde].druh != Vyzva::vyber ||
                                 cela[kde].obrazovka.find("> Skore Bara:") == std::string::npos)) {
        ++kde;
    }
    ASSERT_LT(kde, cela.size()) << "Bara has no selection";
    EXPECT_TRUE(std::any_of(cela.begin(), cela.end(), [](const sVyzva& v) {
        return v.obrazovka.find("    \t\t\t\tKonecne skore Bara: ") != std::string::npos;
    })) << "the victory screen";
    TempDir tmp;
    {
        HraNaTerminalu prvni(tmp.cesta(), argumenty);
        for (std::size_t i = 0; i < kde; ++i) {
            ASSERT_EQ(prvni.cekej().druh, cela[i].druh) << "prompt " << i;
            prvni.odpovez(cela[i]);
        }
        ASSERT_EQ(prvni.cekej().druh, Vyzva::vyber);
        prvni.zabij(SIGKILL);
    }
    HraNaTerminalu druha(tmp.cesta(), {});
    ASSERT_EQ(druha.cekej().druh, Vyzva::pauza) << "the welcome screen";
    druha.pis("x");
    const sVyzva otazka = druha.cekej();
    ASSERT_EQ(otazka.druh, Vyzva::otazka);
    EXPECT_NE(otazka.obrazovka.find("; na tahu je Bara). Pokracovat? (a/n) "), std::string::npos)
        << otazka.obrazovka;
    EXPECT_NE(otazka.obrazovka.find("(Ana "), std::string::npos) << otazka.obrazovka;
    druha.pis("a\r");
    for (std::size_t i = kde; i < cela.size(); ++i) {
        const sVyzva vyzva = druha.cekej();
        ASSERT_EQ(vyzva.druh, cela[i].druh) << "prompt " << i;
        if (i == kde || vyzva.druh == Vyzva::konec) {
            EXPECT_EQ(vyzva.obrazovka, cela[i].obrazovka) << "prompt " << i;
        }
        druha.odpovez(cela[i]);
    }
    std::ifstream historie(tmp.cesta() / "data" / "tarvino" / "historie.tsv");
    std::string hlavicka;
    std::string zaznam;
    ASSERT_TRUE(std::getline(historie, hlavicka) && std::getline(historie, zaznam));
    EXPECT_NE(zaznam.find("\thraci\t"), std::string::npos) << zaznam;
    EXPECT_NE(zaznam.find("\tAna,Bara,pocitac\t"), std::string::npos) << zaznam;
    EXPECT_FALSE(std::getline(historie, zaznam)) << "recorded once";
}
