#include "pravidla/NahodnyZdroj.h"

#include <cstdlib>
#include <ctime>
#include <utility>

namespace {

std::function<int()> g_los;
std::function<void()> g_seti;

// std::rand() and std::srand(std::time(nullptr)), unless the test seam has replaced them.
class ProcesniZdroj : public NahodnyZdroj {
public:
    int losuj() override { return g_los ? g_los() : std::rand(); }

    void zasej() override
    {
        if (g_los || g_seti) {
            if (g_seti) {
                g_seti();
            }
            return;
        }
        std::srand(static_cast<unsigned>(std::time(nullptr)));
    }
};

} // namespace

NahodnyZdroj::~NahodnyZdroj() = default;

NahodnyZdroj& NahodnyZdroj::procesni()
{
    static ProcesniZdroj zdroj;
    return zdroj;
}

void NahodnyZdroj::nastavTestovaci(std::function<int()> los, std::function<void()> seti)
{
    g_los = std::move(los);
    g_seti = std::move(seti);
}

void NahodnyZdroj::obnovVychozi()
{
    g_los = nullptr;
    g_seti = nullptr;
}
