#include "terminal/VystupProgramu.h"

#if defined(_WIN32)

#include "VystupKonzole.h"

#include <windows.h>

#include <iostream>
#include <memory>

namespace {

// The stream `proud` into the console behind the standard handle `ktery`, when it is one.
std::unique_ptr<KonzoleNaVystupu> presmeruj(std::ostream& proud, DWORD ktery)
{
    HANDLE konzole = GetStdHandle(ktery);
    DWORD rezim = 0;
    if (konzole == INVALID_HANDLE_VALUE || konzole == nullptr || GetConsoleMode(konzole, &rezim) == 0) {
        return nullptr;
    }
    return std::make_unique<KonzoleNaVystupu>(proud, konzole);
}

} // namespace

void pripravVystupyProgramu()
{
    // Static: the streams keep the console output until the process's end, which flushes them.
    static const std::unique_ptr<KonzoleNaVystupu> vystup = presmeruj(std::cout, STD_OUTPUT_HANDLE);
    static const std::unique_ptr<KonzoleNaVystupu> chyby = presmeruj(std::cerr, STD_ERROR_HANDLE);
}

#else

void pripravVystupyProgramu() {}

#endif
