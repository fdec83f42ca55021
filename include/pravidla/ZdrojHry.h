#pragma once

#include "pravidla/GeneratorKostek.h"
#include "pravidla/NahodnyZdroj.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The dice of one game: a seed chosen once for the game, at which every die construction
// restarts the sequence (as a die built in the same second restarted it at that second), and
// ahead of it the faces given for the game, one per six-sided throw in the order the dice are
// thrown; when they are used up the dice go on from the seed's sequence, which the given faces
// do not advance.
class ZdrojHry : public NahodnyZdroj {
public:
    /// A game on `seminko` whose first six-sided throws take the faces `zadane` (each 1 to 6).
    explicit ZdrojHry(std::uint64_t seminko, std::vector<int> zadane = {});
    ~ZdrojHry() override;

    /// The next given face for a six-sided throw while any is left, else the sequence's next face.
    int losujStenu(int pocetSten) override;
    /// Restarts the sequence at the game's seed; the given faces go on where they were.
    void zasej() override;

    /// The game's seed.
    std::uint64_t vratSeminko();
    /// True when the seed was given (by the command line, by whoever built the game), false when
    /// it was drawn from the system's entropy.
    bool jeSeminkoZadane() const;
    /// The given faces the dice have taken so far.
    std::size_t vratPouzitychZadanych() const;

    /// The faces of `text` in order: each digit 1 to 6 is one, every other character is ignored.
    static std::vector<int> prectiZadaneSteny(const std::string& text);
    /// The dice of the process's game: the faces of TARVINO_KOSTKY, and the seed given by
    /// zacniProcesni, or else drawn from the system's entropy at the first use (which throws
    /// std::runtime_error when the system has none).
    static ZdrojHry& procesni();
    /// The process's game starts again at `seminko` (`zadane`: a seed the player gave rather than
    /// one drawn from the system), with the faces of TARVINO_KOSTKY from their first.
    static void zacniProcesni(std::uint64_t seminko, bool zadane);
    /// The same with the given faces `steny` in place of TARVINO_KOSTKY's: a resumed game takes
    /// the faces it was started with.
    static void zacniProcesni(std::uint64_t seminko, bool zadane, std::vector<int> steny);
    /// The faces given for the game, the used ones included.
    const std::vector<int>& vratZadane() const;

private:
    ZdrojHry();
    void zajistiSeminko();
    void zacni(std::uint64_t seminko);

    bool m_maSeminko;
    bool m_seminkoZadane = false;
    std::uint64_t m_seminko = 0;
    GeneratorKostek m_generator;
    std::vector<int> m_zadane;
    std::size_t m_pouzitych = 0;
};
