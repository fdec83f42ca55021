#pragma once

#include <stdexcept>

// Standard output stopped taking the program's bytes: a full disk, an I/O error, a closed pipe.
class VystupSelhal : public std::runtime_error {
public:
    /// `chyba` is the errno of the write that failed, 0 when it is not known.
    explicit VystupSelhal(int chyba);
    /// The errno of the write that failed, 0 when it is not known.
    int vratChybu() const;

private:
    int m_chyba;
};

/// Flushes standard output and throws VystupSelhal when it has failed since the start.
void zkontrolujVystup();
