/*
 * Turns the rating of a throw into the action to play. rozhodni settles forced moves first, then a
 * bank that jeZapisJisty declares certain, and only then asks vyhodnot, whose rating picks between
 * banking, going on with the full set and setting a choice aside. The hooks at the end give the
 * defaults: no certain bank, forced full sets and the standard minimum.
 */
#include "model/NejlepsiTah.h"

NejlepsiTah::~NejlepsiTah() = default;

sHodnoceniHodu NejlepsiTah::vyhodnotHod(std::int32_t skoreKola, std::int32_t volnych,
                                        const std::vector<sKombinace>& kombinace) const
{
    return vyhodnot(skoreKola, volnych, vratVysledekSeznamu(volnych, kombinace));
}

sAkceHodu NejlepsiTah::rozhodni(std::int32_t skoreKola, std::int32_t volnych,
                                const sVysledekHodu& vysledek) const
{
    sAkceHodu akce{};
    if (vratVynucenouAkci(vysledek, akce, jsouPlneVolitelne(), skoreKola, vratMinimumTahu())) {
        return akce;
    }
    if (jeZapisJisty(skoreKola)) {
        return {sAkceHodu::Druh::zapis, skoreKola + vysledek.bodyVsech, 0};
    }
    const sHodnoceniHodu hodnoceni = vyhodnot(skoreKola, volnych, vysledek);
    if (hodnoceni.zapsat) {
        return {sAkceHodu::Druh::zapis, skoreKola + vysledek.bodyVsech, 0};
    }
    if (hodnoceni.doPlnych) {
        return {sAkceHodu::Druh::doPlnych, vysledek.bodyVsech, vysledek.kostekVsech};
    }
    return {sAkceHodu::Druh::odlozeni, hodnoceni.nejlepsiVolba.body, hodnoceni.nejlepsiVolba.kostek};
}

Rozhodovani NejlepsiTah::vratRozhodovani() const
{
    // The callback holds a bare pointer to this object and must not outlive it.
    return [this](std::int32_t skoreKola, std::int32_t volnych, const sVysledekHodu& vysledek) {
        return rozhodni(skoreKola, volnych, vysledek);
    };
}

bool NejlepsiTah::jeZapisJisty(std::int32_t) const
{
    return false;
}

bool NejlepsiTah::jsouPlneVolitelne() const
{
    return false;
}

std::int32_t NejlepsiTah::vratMinimumTahu() const
{
    return kMinimumKola;
}
