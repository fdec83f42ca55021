#pragma once

#include "pravidla/PravidlaHry.h"
#include "pravidla/StrukturyIncl.h"

#include <array>
#include <cstdint>
#include <vector>

// One way to go on after a throw: the combinations of `maska` set aside together.
struct sVolba {
    std::int32_t body;
    std::int32_t kostek;
    /// Bit i stands for combination i of the throw's list.
    std::uint32_t maska;
};

// One outcome of the free dice as a multiset of faces, with its weight and its combinations.
struct sVysledekHodu {
    /// The throw as the engine's sorted snapshot holds it: the dice not thrown read 0 and come first.
    std::array<sKostkaPoradi, kPocetKostek> hod;
    /// How many of the ordered throws of the free dice give these faces.
    std::uint32_t vaha;
    /// The combinations as the analyser lists them for `hod`.
    std::vector<sKombinace> kombinace;
    std::int32_t bodyVsech;
    std::int32_t kostekVsech;
    /// The combinations use every free die: their points are added and every die is thrown again.
    bool doPlnych;
    /// Every distinct non-empty set of combinations to set aside (see vratVolby).
    std::vector<sVolba> volby;
};

/// The non-empty sets of `kombinace` that differ in points or dice, each with the lowest mask that gives it.
std::vector<sVolba> vratVolby(const std::vector<sKombinace>& kombinace);
/// The outcome that the analyser's list `kombinace` of a throw of `volnych` free dice stands for
/// (its snapshot left empty).
sVysledekHodu vratVysledekSeznamu(std::int32_t volnych, const std::vector<sKombinace>& kombinace);

// Every outcome of 0 to 6 free dice, analysed once by the game's own analyser.
class VysledkyHodu {
public:
    /// Enumerates and analyses the outcomes of every number of free dice.
    VysledkyHodu();
    /// The same with the straight and three pairs scored as `pravidla` score them.
    explicit VysledkyHodu(const PravidlaHry& pravidla);

    /// The outcomes of `volnych` free dice (0 to 6), faces ascending, in lexicographic order.
    const std::vector<sVysledekHodu>& vratVysledky(std::int32_t volnych) const;
    /// The number of ordered throws of `volnych` dice: the sum of the weights, 6 to the power `volnych`.
    static std::uint32_t vratPocetHodu(std::int32_t volnych);
    /// The outcomes of the process, enumerated at first use from any thread and read-only after.
    static const VysledkyHodu& vratSdilene();
    /// The outcomes of the process under the throws' rules of `pravidla`, one set for each
    /// value of the straight and three pairs, enumerated at first use from any thread.
    static const VysledkyHodu& vratSdilene(const PravidlaHry& pravidla);

private:
    std::array<std::vector<sVysledekHodu>, 7> m_vysledky;
};
