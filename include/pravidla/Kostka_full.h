#pragma once

#include "pravidla/Kostka.h"

#include <vector>

// The players' die: keeps every value it produced, grouped by turn.
class Kostka_full : public Kostka {
public:
    /// A die whose history holds one empty turn, on the process-wide random source.
    Kostka_full();
    /// Addition, so that a game can have dice of its own: the same on `zdroj`.
    explicit Kostka_full(NahodnyZdroj& zdroj);
    ~Kostka_full() override;

    /// Six-sided throw; `noveKolo` true opens a new turn with it.
    int hodKostkou(bool noveKolo);
    /// The same with `pocetHran` sides; below 1 side nothing is thrown and 0 is answered.
    int hodKostkou(bool noveKolo, int pocetHran);
    /// A repeated throw: recorded in the last turn but not counted.
    int opakujHod();
    /// An empty throw (value 0) for a die that is set aside; draws nothing.
    void prazdnyHod();
    /// The last value of the last turn; 0 when that turn holds none.
    int vratPosledniHodVect();
    /// Number of turns in the history (at least 1).
    int vratPocetKolVect();
    /// Number of values of turn `kolo` (0-based); 0 outside the history.
    int vratPocetHoduVect(int kolo);
    /// Value `hod` of turn `kolo` (both 0-based); 0 outside the history.
    int vratKonkretniHod(int kolo, int hod);
    /// Prints the whole history by turns.
    void vypisHodyVse();
    /// Prints turn `kolo` (1-based), or "spatny pocet kol".
    void vypisHodyPodleKola(int kolo);

protected:
    std::vector<std::vector<int>> m_vectHodu;
};
