/*
 * Keeps one player's dice, their put-aside flags and the score. A turn alternates hodKostkama,
 * which throws the dice still in play, with odlozKostku, which takes one out until the flags are
 * cleared. Values are read back from each die's own history, and these histories must grow in
 * step.
 */
#include "pravidla/Player.h"

#include "pravidla/NahodnyZdroj.h"

#include <iostream>

Player::Player() : Player(NahodnyZdroj::procesni()) {}

Player::Player(NahodnyZdroj& zdroj) : m_kostky{}, m_stavSkore(0), m_polePoslednichHodu{}
{
    for (sKost& kostka : m_kostky) {
        kostka.odloz = false;
        // All the dice draw from one source, so the order of throwing decides which die gets which
        // value.
        kostka.ko = std::make_unique<Kostka_full>(zdroj);
    }
}

Player::~Player() = default;

// Total and table change together, which keeps the total equal to the sum of the entries.
void Player::pripisSkore(int prirustek)
{
    m_stavSkore += prirustek;
    m_tabulkaBodu.push_back(prirustek);
}

int Player::get_stavSkore()
{
    return m_stavSkore;
}

void Player::nulujOdlozeni()
{
    for (sKost& kostka : m_kostky) {
        kostka.odloz = false;
    }
}

void Player::hodKostkama(bool newLap)
{
    if (newLap) {
        // Must come before the throws: a die still put aside would get prazdnyHod, which opens no
        // round, and its history would fall one round behind.
        nulujOdlozeni();
    }
    for (sKost& kostka : m_kostky) {
        if (kostka.odloz) {
            kostka.ko->prazdnyHod();
        } else {
            kostka.ko->hodKostkou(newLap);
        }
    }
}

// True only when the die changes state; a bad index or a die already put aside gives false.
bool Player::odlozKostku(int kolikatou)
{
    if (kolikatou < 0 || kolikatou >= kPocetKostek) {
        return false;
    }
    sKost& kostka = m_kostky[static_cast<std::size_t>(kolikatou)];
    if (kostka.odloz) {
        return false;
    }
    kostka.odloz = true;
    return true;
}

// 0 stands for a bad index, a die that sat out the last throw, or one with nothing in its open
// round.
int Player::vratPosledniHodKostky(int poradi)
{
    if (poradi < 0 || poradi >= kPocetKostek) {
        return 0;
    }
    return m_kostky[static_cast<std::size_t>(poradi)].ko->vratPosledniHodVect();
}

std::tuple<int, int, int, int, int, int> Player::vratPosledniHodVsechnyKostky()
{
    return {vratPosledniHodKostky(0), vratPosledniHodKostky(1), vratPosledniHodKostky(2),
            vratPosledniHodKostky(3), vratPosledniHodKostky(4), vratPosledniHodKostky(5)};
}

Player::sSestHodnot Player::test()
{
    return {vratPosledniHodKostky(0), vratPosledniHodKostky(1), vratPosledniHodKostky(2),
            vratPosledniHodKostky(3), vratPosledniHodKostky(4), vratPosledniHodKostky(5)};
}

// The pointer leads into the player's own buffer: the next call overwrites it, and it must not
// outlive the player.
int* Player::testX()
{
    for (int i = 0; i < kPocetKostek; ++i) {
        m_polePoslednichHodu[static_cast<std::size_t>(i)] = vratPosledniHodKostky(i);
    }
    return m_polePoslednichHodu.data();
}

void Player::vypisTabulkuSkore()
{
    for (int castka : m_tabulkaBodu) {
        std::cout << castka << std::endl;
    }
    std::cout << "---------" << std::endl;
    std::cout << m_stavSkore << std::endl;
}

void Player::vypisHodyVse()
{
    // The first die sets the number of rounds and throws for all, which works because their
    // histories have the same shape.
    Kostka_full& prvni = *m_kostky[0].ko;
    int pocetKol = prvni.vratPocetKolVect();
    for (int i = 0; i < pocetKol; ++i) {
        std::cout << "Kolo: " << i + 1 << std::endl;
        for (int j = 0; j < prvni.vratPocetHoduVect(i); ++j) {
            for (sKost& kostka : m_kostky) {
                int hodnota = kostka.ko->vratKonkretniHod(i, j);
                if (hodnota > 0) {
                    std::cout << hodnota << " ";
                } else {
                    // Two blanks match a digit and its space, so the columns stay aligned.
                    std::cout << "  ";
                }
            }
            std::cout << std::endl;
        }
    }
}
