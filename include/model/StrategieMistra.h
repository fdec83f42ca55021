#pragma once

#include "hra/StrategieHrace.h"
#include "model/Mistr.h"

#include <memory>
#include <vector>

// The game played best by both sides: each decision from the turn it is in, which is solved
// from the table at the turn's first throw and kept while the totals stay.
class StrategieMistra : public StrategieHrace {
public:
    /// Plays by `mistr`, which must outlive the strategy.
    explicit StrategieMistra(const Mistr& mistr);
    ~StrategieMistra() override;

    sRozhodnutiHrace rozhodni(const std::vector<sKombinace>& kombinace, int odlozenych, int skoreKola,
                              int moje, int souperovo) override;
    /// The turn that starts from the totals given.
    const TahMistra& vratTah(int moje, int souperovo);

private:
    const Mistr& m_mistr;
    std::unique_ptr<TahMistra> m_tah;
};
