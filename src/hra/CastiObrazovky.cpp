#include "CastiObrazovky.h"

#include "pravidla/Statistika.h"

#include <cmath>
#include <ostream>

namespace obrazovka {

void radek(std::ostream& vystup, const std::string& text)
{
    vystup << text << std::endl;
}

void vypisHodnotyHodu(std::ostream& vystup, const sKostkaPoradi* pole, const char* odlozena)
{
    for (int i = 0; i < kPocetKostek; ++i) {
        if (pole[i].hodnota != 0) {
            vystup << pole[i].hodnota << " ";
        } else {
            vystup << odlozena;
        }
    }
}

void vypisOdlozene(std::ostream& vystup, const std::vector<int>& odlozene)
{
    for (int hodnota : odlozene) {
        vystup << hodnota << " ";
    }
}

double podilUspechu(Statistika& statistika, int volnychKostek)
{
    statistika.generujkombinace(volnychKostek);
    const double podil = statistika.zpoctiPtsUspechu();
    statistika.vymazBodyCetnost();
    return podil;
}

void vypisPodil(std::ostream& vystup, double podil, const char* nahradaNaN)
{
    // The dash is padded by the list to the width of a six-digit figure, so that its box line
    // keeps the closing column.
    if (std::isnan(podil)) {
        vystup << nahradaNaN;
    } else {
        vystup << podil;
    }
}

std::string radekRamecku(const std::string& obsah)
{
    const std::size_t zaver = 88;
    std::string text = "\t|" + obsah;
    std::size_t sloupec = 9;
    for (char znak : obsah) {
        // A byte that continues a UTF-8 character (a player's name) takes no column of its own.
        if ((static_cast<unsigned char>(znak) & 0xC0U) != 0x80U) {
            sloupec = znak == '\t' ? (sloupec / 8 + 1) * 8 : sloupec + 1;
        }
    }
    do {
        text += '\t';
        sloupec = (sloupec / 8 + 1) * 8;
    } while (sloupec < zaver);
    return text + "|";
}

} // namespace obrazovka
