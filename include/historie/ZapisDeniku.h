#pragma once

#include "historie/DenikHry.h"
#include "hra/PozorovatelHry.h"
#include "platforma/SouboryPlatformy.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// The folder of finished games' journals, in the data folder beside the record.
constexpr const char* kSlozkaHer = "hry";
/// The folder of the state folder where journals that cannot be trusted are set aside.
constexpr const char* kSlozkaOdlozenych = "odlozene";
/// The ending of a journal's name, and those of the files beside a running one: its lock and its seed.
constexpr const char* kPriponaDeniku = ".denik";
constexpr const char* kPriponaZamku = ".zamek";
constexpr const char* kPriponaSeminka = ".seminko";

// A game that did not reach its end, found in the state folder, its lock held by this process.
struct sRozehranaHra {
    std::filesystem::path cesta;
    sDenikHry denik;
    std::uint64_t seminko = 0;
    std::optional<DrzenyZamek> zamek;
    /// The totals the journal's last turns reached: the human's, the computer's.
    int skoreHrace = 0;
    int skorePocitace = 0;
};

// The journal of the game being played, in the state folder: each event appended in one write
// as the game tells it, synced at the end of every turn; while it runs, its lock beside it and
// its seed in a file of its own, which goes into the journal once the game is over. A resumed
// game first compares the events its replay tells with those the journal has, and appends only
// after them.
class ZapisDeniku : public PozorovatelHry {
public:
    /// A new game's journal in `slozka` with `hlavicka` (its fingerprint that of `seminko`), the
    /// lock taken and the seed kept; nothing with one Czech line in `chyba` when it cannot be.
    static std::unique_ptr<ZapisDeniku> zacni(const std::filesystem::path& slozka, sHlavickaDeniku hlavicka,
                                              std::uint64_t seminko, std::string& chyba);
    /// Goes on with the journal of `hra`, cut to its last whole line, taking over its lock.
    static std::unique_ptr<ZapisDeniku> pokracuj(sRozehranaHra hra, std::string& chyba);
    ~ZapisDeniku() override;

    /// Appends `udalost`; while a resume replays the journal's events, compares it with the next
    /// of them instead and throws DenikNesedi when it differs. The first failure to write is kept
    /// (vratChybu) and told once on standard error; the game goes on without the journal.
    void udalost(const sUdalostHry& udalost) override;
    /// The game reached its end: the seed appended, the journal moved to kSlozkaHer in
    /// `slozkaDat`, named by `konec`, the lock and the seed's file gone. False with the reason.
    bool dokonci(const std::filesystem::path& slozkaDat, std::time_t konec, std::string& chyba);
    /// The game is given up before its end: marked so, with its seed, and moved as dokonci does.
    bool vzdej(const std::filesystem::path& slozkaDat, std::time_t konec, std::string& chyba);
    /// The journal cannot be trusted (`proc`): it is set aside as najdiRozehranou sets one aside,
    /// with one line on `chyby`, and nothing more is written.
    void odloz(const std::string& proc, std::ostream& chyby);
    /// The journal's path now.
    const std::filesystem::path& vratCestu() const;
    /// The first failure to write the journal; empty when there was none.
    const std::string& vratChybu() const;

private:
    ZapisDeniku() = default;
    bool pripoj(const std::string& text, bool synchronizovat);
    bool uzavri(const std::filesystem::path& slozkaDat, std::time_t konec, bool nedohrano,
                std::string& chyba);

    std::filesystem::path m_cesta;
    Soubor m_soubor;
    std::optional<DrzenyZamek> m_zamek;
    std::uint64_t m_seminko = 0;
    std::vector<sUdalostHry> m_zapsane;
    std::size_t m_porovnano = 0;
    std::string m_chyba;
    bool m_uzavreny = false;
};

/// The most recently written game in the state folder `slozka` that can be resumed, its lock
/// taken (a game still running holds its own and is passed over). On the way, a journal that
/// cannot be trusted (damaged, foreign, its seed missing or not the one of its fingerprint) is
/// set aside in kSlozkaOdlozenych with one line on `chyby` saying why; one whose input was no
/// terminal, or that was closed already (its seed written), is moved to kSlozkaHer in
/// `slozkaDat`; a journal with no event is removed. A game decided but cut short before its
/// credits can be resumed: it is recorded when it reaches them.
std::optional<sRozehranaHra> najdiRozehranou(const std::filesystem::path& slozka,
                                             const std::filesystem::path& slozkaDat, std::ostream& chyby);
/// Gives up `hra` (the player answered no): moved to kSlozkaHer in `slozkaDat` as unfinished.
bool vzdejRozehranou(sRozehranaHra hra, const std::filesystem::path& slozkaDat, std::string& chyba);
/// The finished games' journals in `slozkaDat`, oldest first.
std::vector<std::filesystem::path> vypisDohraneDeniky(const std::filesystem::path& slozkaDat);
/// The question of the start about `hra`: "Mate rozehranou hru z 25.12.2026 13:10 (vy 1200 :
/// pocitac 850). Pokracovat? (a/n)".
std::string vratOtazkuPokracovani(const sRozehranaHra& hra);
