#pragma once

#include "model/KodovaniReseni.h"
#include "model/ZavodyMistra.h"
#include "platforma/SouboryPlatformy.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Solutions of the game kept between runs: one file per end score in the user's cache folder,
// named after the solution's version, so that a change of the rules never reads an old one.
// A file is trusted only when its magic, versions, end score, length, checksum and every value
// hold and its values agree with the laws of the game (jeSoudrzne); otherwise the solution is
// computed again. Files go through the platform's file layer, written whole or not at all.
class MezipametMistra {
public:
    /// Keeps the files in `slozka`; an empty path keeps nothing, and every solution is computed.
    explicit MezipametMistra(std::filesystem::path slozka);

    /// The game's folder in the user's cache (najdiSlozkuHry): $XDG_CACHE_HOME/tarvino, else
    /// ~/.cache/tarvino; on Windows %LOCALAPPDATA%\tarvino. Empty when none is known.
    static std::filesystem::path vratVychoziSlozku();
    /// The same folder in the environment `prostredi`.
    static std::filesystem::path vratSlozku(const sProstredi& prostredi);
    /// The file name of the solution for `cil`: "mistr-v<version>-<cil>.bin".
    static std::string vratNazevSouboru(std::int32_t cil);
    /// The file name of the solution for the house rules `pravidla`: the game's own (of any end
    /// score) keep "mistr-v<version>-<cil>.bin", others "mistr-v<version>-<key of the rules>.bin".
    static std::string vratNazevSouboru(const PravidlaHry& pravidla);

    /// The folder the files are kept in.
    const std::filesystem::path& vratSlozku() const;
    /// The path of the file for `cil`.
    std::filesystem::path vratCestu(std::int32_t cil) const;
    std::filesystem::path vratCestu(const PravidlaHry& pravidla) const;
    /// The kept solution for `cil` when its file is sound; otherwise nothing, with the reason in
    /// `duvod` (empty when there is no file at all).
    std::optional<sReseniMistra> nacti(std::int32_t cil, std::string& duvod) const;
    std::optional<sReseniMistra> nacti(const PravidlaHry& pravidla, std::string& duvod) const;
    /// Keeps `reseni`, creating the folder (mode 0700) when needed; false with the reason.
    bool uloz(const sReseniMistra& reseni, std::string& duvod) const;
    /// The kept solution for `cil`, or one computed on `vlaken` threads (0: one per processor;
    /// `prubeh` gets the share done) and kept; `varovani` gets one line for a file that could
    /// not be used or kept.
    sReseniMistra vrat(std::int32_t cil, const std::function<void(double)>& prubeh,
                       std::vector<std::string>& varovani, unsigned vlaken = 0) const;
    /// The same for the house rules `pravidla`, each rule set in a file of its own.
    sReseniMistra vrat(const PravidlaHry& pravidla, const std::function<void(double)>& prubeh,
                       std::vector<std::string>& varovani, unsigned vlaken = 0) const;

private:
    std::filesystem::path m_slozka;
};

/// True when the values of `reseni` agree with the laws of the game: its table grows with the
/// mover's total and falls with the opponent's, its races are no better for the players of
/// fixed strategy than the table allows, and a few of its pairs are what a turn played on the
/// table itself gives; false with the reason otherwise.
bool jeSoudrzne(const sReseniMistra& reseni, std::string& duvod);
