#pragma once

#include "model/ZavodyMistra.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Solutions of the game kept between runs: one file per end score in the user's cache folder,
// named after the solution's version, so that a change of the rules never reads an old one.
// A file is trusted only when its magic, versions, end score, length, checksum and every value
// hold; a symbolic link in its place is never followed, and a new file replaces the old one
// only whole (written beside it, then renamed over it).
class MezipametMistra {
public:
    /// Keeps the files in `slozka`; an empty path keeps nothing, and every solution is computed.
    explicit MezipametMistra(std::filesystem::path slozka);

    /// The game's folder in the user's cache: $XDG_CACHE_HOME/tarvino (an absolute path only),
    /// else $HOME/.cache/tarvino; on Windows %LOCALAPPDATA%\tarvino. Empty when none is known.
    static std::filesystem::path vratVychoziSlozku();
    /// The same folder from the environment as `promenna` reads it (empty: not set).
    static std::filesystem::path vratSlozku(const std::function<std::string(const char*)>& promenna);
    /// The file name of the solution for `cil`: "mistr-v<version>-<cil>.bin".
    static std::string vratNazevSouboru(std::int32_t cil);

    /// The folder the files are kept in.
    const std::filesystem::path& vratSlozku() const;
    /// The path of the file for `cil`.
    std::filesystem::path vratCestu(std::int32_t cil) const;
    /// The kept solution for `cil` when its file is sound; otherwise nothing, with the reason in
    /// `duvod` (empty when there is no file at all).
    std::optional<sReseniMistra> nacti(std::int32_t cil, std::string& duvod) const;
    /// Keeps `reseni`, creating the folder (mode 0700) when needed; false with the reason.
    bool uloz(const sReseniMistra& reseni, std::string& duvod) const;
    /// The kept solution for `cil`, or one computed on `vlaken` threads (0: one per processor;
    /// `prubeh` gets the share done) and kept; `varovani` gets one line for a file that could
    /// not be used or kept.
    sReseniMistra vrat(std::int32_t cil, const std::function<void(double)>& prubeh,
                       std::vector<std::string>& varovani, unsigned vlaken = 0) const;

private:
    std::filesystem::path m_slozka;
};

/// The solution as the bytes of its file.
std::string zakodujReseni(const sReseniMistra& reseni);
/// The solution from the bytes of a file for `cil`; nothing, with the reason, when they are not one.
std::optional<sReseniMistra> dekodujReseni(const std::string& data, std::int32_t cil, std::string& duvod);
