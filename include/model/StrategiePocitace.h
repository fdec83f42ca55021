#pragma once

#include "hra/StrategieHrace.h"
#include "pravidla/PravidlaHry.h"

#include <memory>
#include <vector>

class Statistika;

// The design's computer as a player of the engine under house rules: `Statistika::vyberPostup`
// decides, its bands following the minimum in force (the entry while it has no points); in the
// last turn of a last round it throws on until it has more than the opponent.
class StrategiePocitace : public StrategieHrace {
public:
    explicit StrategiePocitace(const PravidlaHry& pravidla);
    ~StrategiePocitace() override;

    sRozhodnutiHrace rozhodni(const std::vector<sKombinace>& kombinace, int odlozenych, int skoreKola,
                              int moje, int souperovo) override;

private:
    PravidlaHry m_pravidla;
    std::unique_ptr<Statistika> m_statistika;
};
