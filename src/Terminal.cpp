#include "Terminal.h"

namespace {

Terminal* g_nainstalovany = nullptr;

Terminal& vychozi()
{
    static std::unique_ptr<Terminal> terminal = Terminal::vytvorVychozi();
    return *terminal;
}

} // namespace

Terminal::~Terminal() = default;

Terminal& Terminal::aktualni()
{
    return g_nainstalovany != nullptr ? *g_nainstalovany : vychozi();
}

void Terminal::nastav(Terminal* terminal)
{
    g_nainstalovany = terminal;
}
