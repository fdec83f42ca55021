/*
 * Supplies the process-wide dice source, which passes draws and seeding to ZdrojHry unless test
 * functions stored in the globals take over.
 */
#include "pravidla/NahodnyZdroj.h"

#include "pravidla/ZdrojHry.h"

#include <utility>

namespace {

std::function<int()> g_los;
std::function<void()> g_seti;

// The dice of the process's game, unless the test seam has replaced them.
class ProcesniZdroj : public NahodnyZdroj {
public:
    int losujStenu(int pocetSten) override
    {
        // Checked first, so a replacement function is not called for a die without sides.
        if (pocetSten < 1) {
            return 0;
        }
        return g_los ? g_los() : ZdrojHry::procesni().losujStenu(pocetSten);
    }

    void zasej() override
    {
        // Either function alone is enough to keep the game's own source from being seeded.
        if (g_los || g_seti) {
            if (g_seti) {
                g_seti();
            }
            return;
        }
        ZdrojHry::procesni().zasej();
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
    // Dice already holding this source return to the game's draws as well, since the functions are
    // looked up at each call.
    g_los = nullptr;
    g_seti = nullptr;
}
