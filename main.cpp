#include "GUI.h"
#include "GameEngine.h"
#include "KonecVstupu.h"

#include <memory>

int main()
{
    return spustChranene([] {
        GUI::zkontrolujSirkuOkna();
        auto hra = std::make_unique<GameEngine>();
        hra->play(true);
    });
}
