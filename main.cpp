#include "GUI.h"
#include "GameEngine.h"
#include "KonecVstupu.h"
#include "terminal/Deskriptory.h"
#include "terminal/Terminal.h"

#include <memory>

int main()
{
    // Before anything opens a file: a closed standard stream must not hand its number on.
    if (!zajistiStandardniDeskriptory()) {
        return 1;
    }
    // The platform's terminal first: its restore on exit and on signals stands before any
    // screen changes the terminal.
    const std::unique_ptr<Terminal> terminal = Terminal::vytvorVychozi();
    Terminal::nastav(terminal.get());
    const int status = spustChranene([] {
        GUI::zkontrolujSirkuOkna();
        auto hra = std::make_unique<GameEngine>();
        hra->play(true);
    });
    Terminal::nastav(nullptr);
    return status;
}
