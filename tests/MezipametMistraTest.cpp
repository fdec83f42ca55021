#include "model/MezipametMistra.h"

#include "TempDir.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

// A small race keeps the solves of these tests short, under the sanitizers and wine alike.
constexpr std::int32_t kCil = 300;

// The whole solution, races and all, as a recomputation makes it.
const sReseniMistra& reseni()
{
    static const sReseniMistra vysledek = spocitejReseniMistra(kCil);
    return vysledek;
}

// The table alone with made-up races, for what only writes and reads.
const sReseniMistra& tabulka()
{
    static const sReseniMistra vysledek{Mistr::vyres(kCil),
                                        sZavodyMistra{{0.25, 0.5, 0.75}, {0.125, 0.375, 0.625}}};
    return vysledek;
}

// The bytes of a file whose every number is sound, but whose table says `sance` everywhere.
std::string jinyObsah(double sance)
{
    const std::size_t kroku = static_cast<std::size_t>(kCil / 50);
    const sReseniMistra jine{Mistr(kCil, std::vector<double>(kroku * kroku, sance)), tabulka().zavody};
    return zakodujReseni(jine);
}

// The FNV-1a checksum of 64 bits over everything before the last 8 bytes: by words of 64 bits,
// little-endian (the file format 2), or by bytes (the format 1).
std::uint64_t vratSoucet(const std::string& data, bool poBajtech)
{
    std::uint64_t soucet = 0xcbf29ce484222325ULL;
    const std::size_t delka = data.size() - 8;
    for (std::size_t i = 0; i < delka; i += poBajtech ? 1 : 8) {
        std::uint64_t slovo = static_cast<unsigned char>(data[i]);
        for (std::size_t j = 1; !poBajtech && j < 8; ++j) {
            slovo |= static_cast<std::uint64_t>(static_cast<unsigned char>(data[i + j])) << (8 * j);
        }
        soucet ^= slovo;
        soucet *= 0x100000001b3ULL;
    }
    return soucet;
}

// The checksum the file ends with, written again over `data` after a change.
void opravSoucet(std::string& data, bool poBajtech = false)
{
    const std::uint64_t soucet = vratSoucet(data, poBajtech);
    for (std::size_t i = 0; i < 8; ++i) {
        data[data.size() - 8 + i] = static_cast<char>((soucet >> (8 * i)) & 0xFFU);
    }
}

void zapisDouble(std::string& data, std::size_t od, double hodnota)
{
    std::uint64_t bity = 0;
    std::memcpy(&bity, &hodnota, sizeof(bity));
    for (std::size_t i = 0; i < 8; ++i) {
        data[od + i] = static_cast<char>((bity >> (8 * i)) & 0xFFU);
    }
}

std::vector<std::string> souboryVe(const fs::path& slozka)
{
    std::vector<std::string> nazvy;
    for (const fs::directory_entry& polozka : fs::directory_iterator(slozka)) {
        nazvy.push_back(polozka.path().filename().string());
    }
    return nazvy;
}

TEST(MezipametMistraTest, TheFileHoldsTheSolutionBitForBit)
{
    const std::string data = zakodujReseni(tabulka());
    const std::size_t kroku = static_cast<std::size_t>(kCil / 50);
    // The magic and six numbers, the table, six races, the checksum.
    EXPECT_EQ(data.size(), 8 + 6 * 4 + 8 * (kroku * kroku + 6) + 8);
    EXPECT_EQ(data.substr(0, 8), "TARVMIST");
    EXPECT_EQ(data.substr(8, 4), std::string("\x02\0\0\0", 4)) << "the file format";
    std::string opraveny = data;
    opravSoucet(opraveny);
    EXPECT_EQ(opraveny, data) << "the checksum is taken a word at a time";
    std::string duvod;
    const std::optional<sReseniMistra> zpet = dekodujReseni(data, kCil, duvod);
    ASSERT_TRUE(zpet.has_value()) << duvod;
    EXPECT_EQ(zpet->mistr.vratTabulku(), tabulka().mistr.vratTabulku());
    EXPECT_EQ(zpet->zavody.mistrPrvni, tabulka().zavody.mistrPrvni);
    EXPECT_EQ(zpet->zavody.mistrDruhy, tabulka().zavody.mistrDruhy);
    EXPECT_EQ(MezipametMistra::vratNazevSouboru(10000),
              "mistr-v" + std::to_string(kVerzeMistra) + "-10000.bin");
}

// Every kind of file that is not a sound solution for the end score asked is refused, with
// its reason; nothing of it is ever read as a table.
TEST(MezipametMistraTest, ADamagedTruncatedOrForeignFileIsRefused)
{
    const std::string dobry = zakodujReseni(tabulka());
    const std::size_t tabulka = 8 + 6 * 4;
    const std::map<std::string, std::function<std::string()>> pripady = {
        {"empty", [] { return std::string(); }},
        {"truncated", [&] { return dobry.substr(0, dobry.size() - 1); }},
        {"header only", [&] { return dobry.substr(0, tabulka); }},
        {"one byte more", [&] { return dobry + '\0'; }},
        {"a byte of the table",
         [&] {
             std::string d = dobry;
             d[tabulka + 17] = static_cast<char>(d[tabulka + 17] ^ 0x01);
             return d;
         }},
        {"the checksum",
         [&] {
             std::string d = dobry;
             d.back() = static_cast<char>(d.back() ^ 0x40);
             return d;
         }},
        {"foreign magic",
         [&] {
             std::string d = dobry;
             d[0] = 'X';
             opravSoucet(d);
             return d;
         }},
        {"a later format",
         [&] {
             std::string d = dobry;
             d[8] = 3;
             opravSoucet(d);
             return d;
         }},
        {"the format before with this format's checksum",
         [&] {
             std::string d = dobry;
             d[8] = 1;
             opravSoucet(d);
             return d;
         }},
        {"another version of the solution",
         [&] {
             std::string d = dobry;
             d[12] = static_cast<char>(kVerzeMistra + 1);
             opravSoucet(d);
             return d;
         }},
        {"not a chance",
         [&] {
             std::string d = dobry;
             zapisDouble(d, tabulka + 8, 1.5);
             opravSoucet(d);
             return d;
         }},
        {"not a number",
         [&] {
             std::string d = dobry;
             zapisDouble(d, tabulka, std::nan(""));
             opravSoucet(d);
             return d;
         }},
        {"a race not a chance",
         [&] {
             std::string d = dobry;
             zapisDouble(d, d.size() - 16, -0.25);
             opravSoucet(d);
             return d;
         }},
    };
    for (const auto& [nazev, vytvor] : pripady) {
        std::string duvod;
        EXPECT_FALSE(dekodujReseni(vytvor(), kCil, duvod).has_value()) << nazev;
        EXPECT_FALSE(duvod.empty()) << nazev;
    }
    // A sound file for another end score is not one for this.
    std::string duvod;
    EXPECT_FALSE(dekodujReseni(dobry, kCil + 50, duvod).has_value());
    EXPECT_FALSE(duvod.empty());
}

// A file kept by the version before, the same but for its format and its checksum taken a byte
// at a time, is read as it was: an update computes nothing again.
TEST(MezipametMistraTest, AFileOfTheFormatBeforeIsRead)
{
    std::string stary = zakodujReseni(tabulka());
    stary[8] = 1;
    opravSoucet(stary, true);
    std::string duvod;
    const std::optional<sReseniMistra> zpet = dekodujReseni(stary, kCil, duvod);
    ASSERT_TRUE(zpet.has_value()) << duvod;
    EXPECT_EQ(zpet->mistr.vratTabulku(), tabulka().mistr.vratTabulku());
    EXPECT_EQ(zpet->zavody.mistrDruhy, tabulka().zavody.mistrDruhy);
    stary[40] = static_cast<char>(stary[40] ^ 0x08);
    EXPECT_FALSE(dekodujReseni(stary, kCil, duvod).has_value());
    EXPECT_EQ(duvod, "kontrolni soucet nesouhlasi");
}

TEST(MezipametMistraTest, KeptFilesAreWrittenWholeIntoFoldersOfTheUserAndReadBackAsTheyWere)
{
    TempDir slozka;
    const fs::path cache = slozka.cesta() / "nova" / "cache" / "tarvino";
    const MezipametMistra mezipamet(cache);
    std::string duvod;
    EXPECT_FALSE(mezipamet.nacti(kCil, duvod).has_value());
    EXPECT_EQ(duvod, "") << "no file is no damage";

    ASSERT_TRUE(mezipamet.uloz(reseni(), duvod)) << duvod;
    EXPECT_EQ(souboryVe(cache), std::vector<std::string>{MezipametMistra::vratNazevSouboru(kCil)})
        << "no temporary file stays behind";
    EXPECT_EQ(obsah(mezipamet.vratCestu(kCil)), zakodujReseni(reseni()));
    const std::optional<sReseniMistra> zpet = mezipamet.nacti(kCil, duvod);
    ASSERT_TRUE(zpet.has_value()) << duvod;
    EXPECT_EQ(zpet->mistr.vratTabulku(), reseni().mistr.vratTabulku());
#ifndef _WIN32
    for (const fs::path& vytvorena : {slozka.cesta() / "nova", slozka.cesta() / "nova" / "cache", cache}) {
        struct stat stav {};
        ASSERT_EQ(::stat(vytvorena.c_str(), &stav), 0);
        EXPECT_EQ(stav.st_mode & 0777, 0700u) << vytvorena;
    }
    struct stat stav {};
    ASSERT_EQ(::stat(mezipamet.vratCestu(kCil).c_str(), &stav), 0);
    EXPECT_EQ(stav.st_mode & 0777, 0600u);
#endif

    // Kept again over the old file: replaced whole.
    ASSERT_TRUE(mezipamet.uloz(reseni(), duvod)) << duvod;
    EXPECT_EQ(souboryVe(cache).size(), 1u);
}

TEST(MezipametMistraTest, ASoundFileIsReadAndNothingIsComputed)
{
    TempDir slozka;
    const MezipametMistra mezipamet(slozka.cesta());
    zapisSoubor(mezipamet.vratCestu(kCil), zakodujReseni(reseni()));
    std::vector<std::string> varovani;
    bool pocitano = false;
    const sReseniMistra nactene = mezipamet.vrat(
        kCil, [&pocitano](double) { pocitano = true; }, varovani);
    EXPECT_FALSE(pocitano) << "a solve reports its progress";
    EXPECT_TRUE(varovani.empty());
    EXPECT_EQ(nactene.mistr.vratTabulku(), reseni().mistr.vratTabulku());
    EXPECT_EQ(nactene.zavody.mistrPrvni, reseni().zavody.mistrPrvni);
}

TEST(MezipametMistraTest, ADamagedFileIsComputedAgainAndReplacedWithOneLineSayingSo)
{
    TempDir slozka;
    const MezipametMistra mezipamet(slozka.cesta());
    std::string poskozeny = jinyObsah(0.25);
    poskozeny[100] = static_cast<char>(poskozeny[100] ^ 0x10);
    zapisSoubor(mezipamet.vratCestu(kCil), poskozeny);
    std::vector<std::string> varovani;
    double posledni = 0.0;
    const sReseniMistra vysledek = mezipamet.vrat(
        kCil, [&posledni](double podil) { posledni = podil; }, varovani);
    EXPECT_EQ(vysledek.mistr.vratTabulku(), reseni().mistr.vratTabulku());
    EXPECT_DOUBLE_EQ(posledni, 1.0);
    ASSERT_EQ(varovani.size(), 1u);
    EXPECT_NE(varovani[0].find(mezipamet.vratCestu(kCil).u8string()), std::string::npos) << varovani[0];
    EXPECT_NE(varovani[0].find("kontrolni soucet"), std::string::npos) << varovani[0];
    EXPECT_EQ(obsah(mezipamet.vratCestu(kCil)), zakodujReseni(reseni()));
}

#ifdef __linux__

// The threads of this process now, as the kernel counts them.
int vratPocetVlaken()
{
    std::istringstream stav(obsah("/proc/self/status"));
    for (std::string radek; std::getline(stav, radek);) {
        if (radek.rfind("Threads:", 0) == 0) {
            return std::stoi(radek.substr(8));
        }
    }
    return -1;
}

// A solution computed for want of a kept one runs on the threads asked for, the solve and the
// races alike; the progress is told on the calling thread while the others work.
TEST(MezipametMistraTest, ASolutionComputedRunsOnTheThreadsAskedFor)
{
    for (unsigned vlaken : {1U, 3U}) {
        SCOPED_TRACE(vlaken);
        TempDir slozka;
        std::vector<std::string> varovani;
        // A sanitizer's runtime may keep a thread of its own.
        const int predtim = vratPocetVlaken();
        int nejvic = 0;
        const auto prubeh = [&nejvic](double) { nejvic = std::max(nejvic, vratPocetVlaken()); };
        const sReseniMistra vysledek = MezipametMistra(slozka.cesta()).vrat(kCil, prubeh, varovani, vlaken);
        EXPECT_EQ(nejvic - predtim, static_cast<int>(vlaken) - 1);
        EXPECT_EQ(vysledek.mistr.vratTabulku(), reseni().mistr.vratTabulku());
        EXPECT_EQ(vysledek.zavody.mistrPrvni, reseni().zavody.mistrPrvni);
    }
}

#endif

TEST(MezipametMistraTest, AFolderThatCannotBeMadeLeavesTheSolutionComputedWithOneLine)
{
    TempDir slozka;
    zapisSoubor(slozka.cesta() / "soubor", "neni slozka");
    const MezipametMistra mezipamet(slozka.cesta() / "soubor" / "tarvino");
    std::vector<std::string> varovani;
    const sReseniMistra vysledek = mezipamet.vrat(kCil, {}, varovani);
    EXPECT_EQ(vysledek.mistr.vratTabulku(), reseni().mistr.vratTabulku());
    ASSERT_EQ(varovani.size(), 1u);
    EXPECT_NE(varovani[0].find("nelze ulozit"), std::string::npos) << varovani[0];

    // Nothing known to keep in: computed, said once.
    const MezipametMistra nikde{fs::path()};
    varovani.clear();
    nikde.vrat(kCil, {}, varovani);
    EXPECT_EQ(varovani.size(), 1u);
}

// A file whose every byte is sound, checksum and all, but whose values are no solution of the
// game is not trusted: it is solved again and replaced, with one line saying why.
TEST(MezipametMistraTest, SoundBytesOfAbsurdValuesAreSolvedAgain)
{
    const std::size_t kroku = static_cast<std::size_t>(kCil / 50);
    struct sPripad {
        const char* proc;
        std::function<sReseniMistra()> vytvor;
        const char* duvod;
    };
    const sPripad pripady[] = {
        {"every chance 0.5, the races kept",
         [&] {
             return sReseniMistra{Mistr(kCil, std::vector<double>(kroku * kroku, 0.5)), reseni().zavody};
         },
         "zavody v souboru neodpovidaji tabulce"},
        {"every chance 0.5, the races too",
         [&] {
             sZavodyMistra zavody;
             zavody.mistrPrvni.fill(0.5);
             zavody.mistrDruhy.fill(0.5);
             return sReseniMistra{Mistr(kCil, std::vector<double>(kroku * kroku, 0.5)), zavody};
         },
         "tabulka v souboru neni resenim hry"},
        {"a chance that falls with the mover's total",
         [&] {
             std::vector<double> t = reseni().mistr.vratTabulku();
             t[1 * kroku + 2] = t[0 * kroku + 2] - 0.01;
             return sReseniMistra{Mistr(kCil, t), reseni().zavody};
         },
         "sance v souboru nerostou s vlastnimi body"},
        {"a race better for best play's opponent than the table allows",
         [&] {
             sReseniMistra r = reseni();
             r.zavody.mistrDruhy[1] = r.mistr.vratTabulku()[0] + 0.01;
             return r;
         },
         "zavody v souboru neodpovidaji tabulce"},
    };
    for (const sPripad& pripad : pripady) {
        SCOPED_TRACE(pripad.proc);
        TempDir slozka;
        const MezipametMistra mezipamet(slozka.cesta());
        zapisSoubor(mezipamet.vratCestu(kCil), zakodujReseni(pripad.vytvor()));
        std::string duvod;
        EXPECT_FALSE(mezipamet.nacti(kCil, duvod).has_value());
        EXPECT_EQ(duvod, pripad.duvod);
        std::vector<std::string> varovani;
        const sReseniMistra vysledek = mezipamet.vrat(kCil, {}, varovani);
        EXPECT_EQ(vysledek.mistr.vratTabulku(), reseni().mistr.vratTabulku());
        ASSERT_EQ(varovani.size(), 1u);
        EXPECT_NE(varovani[0].find(pripad.duvod), std::string::npos) << varovani[0];
        EXPECT_EQ(obsah(mezipamet.vratCestu(kCil)), zakodujReseni(reseni()));
    }
}

// A killed save left its temporary under the name the same process id would give again (pid 1 in
// a container): later saves still work, and the old temporary goes.
TEST(MezipametMistraTest, ATemporaryLeftByAKilledSaveBlocksNoLaterSave)
{
    TempDir slozka;
    const MezipametMistra mezipamet(slozka.cesta());
    const std::string nazev = MezipametMistra::vratNazevSouboru(kCil);
    for (const std::string& pid : {std::string("1"), std::to_string(::getpid())}) {
        const fs::path zbytek = slozka.cesta() / (nazev + ".tmp-" + pid + "-1");
        zapisSoubor(zbytek, "pul souboru");
        fs::last_write_time(zbytek, fs::last_write_time(zbytek) - std::chrono::hours(1));
    }
    std::string duvod;
    ASSERT_TRUE(mezipamet.uloz(reseni(), duvod)) << duvod;
    ASSERT_TRUE(mezipamet.uloz(reseni(), duvod)) << duvod;
    EXPECT_EQ(souboryVe(slozka.cesta()), std::vector<std::string>{nazev});
    EXPECT_TRUE(mezipamet.nacti(kCil, duvod).has_value()) << duvod;
}

#ifndef _WIN32

// A link planted where the file belongs is never read through: the solution is computed, and
// the new file replaces the link itself, not what it points to.
TEST(MezipametMistraTest, ALinkInPlaceOfTheFileIsNeverFollowed)
{
    TempDir slozka;
    const fs::path cache = slozka.cesta() / "tarvino";
    fs::create_directories(cache);
    const fs::path cizi = slozka.cesta() / "cizi.bin";
    const std::string ciziObsah = jinyObsah(0.25);
    zapisSoubor(cizi, ciziObsah);
    const MezipametMistra mezipamet(cache);
    fs::create_symlink(cizi, mezipamet.vratCestu(kCil));

    std::string duvod;
    EXPECT_FALSE(mezipamet.nacti(kCil, duvod).has_value());
    EXPECT_NE(duvod.find("symbolicky odkaz"), std::string::npos) << duvod;
    std::vector<std::string> varovani;
    const sReseniMistra vysledek = mezipamet.vrat(kCil, {}, varovani);
    EXPECT_EQ(vysledek.mistr.vratTabulku(), reseni().mistr.vratTabulku());
    EXPECT_EQ(varovani.size(), 1u);
    EXPECT_FALSE(fs::is_symlink(mezipamet.vratCestu(kCil)));
    EXPECT_EQ(obsah(mezipamet.vratCestu(kCil)), zakodujReseni(reseni()));
    EXPECT_EQ(obsah(cizi), ciziObsah) << "the link's target is untouched";
}

// A file the user may not read is told as such, not as a missing right to write. Root reads
// everything: the read is made as the user nobody then.
TEST(MezipametMistraTest, AnUnreadableFileSaysTheRightToReadIsMissing)
{
    TempDir slozka;
    const MezipametMistra mezipamet(slozka.cesta());
    zapisSoubor(mezipamet.vratCestu(kCil), zakodujReseni(reseni()));
    ASSERT_EQ(::chmod(mezipamet.vratCestu(kCil).c_str(), 0), 0);
    int roura[2];
    ASSERT_EQ(::pipe(roura), 0);
    const pid_t dite = ::fork();
    if (dite == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(2);
        }
        std::string duvod;
        mezipamet.nacti(kCil, duvod);
        static_cast<void>(::write(roura[1], duvod.data(), duvod.size()));
        ::_exit(0);
    }
    ASSERT_GT(dite, 0);
    ::close(roura[1]);
    std::string duvod;
    char blok[256];
    for (ssize_t n; (n = ::read(roura[0], blok, sizeof blok)) > 0;) {
        duvod.append(blok, static_cast<std::size_t>(n));
    }
    ::close(roura[0]);
    int stav = 0;
    ASSERT_EQ(::waitpid(dite, &stav, 0), dite);
    ASSERT_TRUE(WIFEXITED(stav) && WEXITSTATUS(stav) == 0) << "the child could not become nobody";
    EXPECT_EQ(duvod, "chybi pravo cteni");
}

TEST(MezipametMistraTest, AFifoInPlaceOfTheFileIsRefusedWithoutWaiting)
{
    TempDir slozka;
    const MezipametMistra mezipamet(slozka.cesta());
    ASSERT_EQ(::mkfifo(mezipamet.vratCestu(kCil).c_str(), 0600), 0);
    std::string duvod;
    EXPECT_FALSE(mezipamet.nacti(kCil, duvod).has_value());
    EXPECT_EQ(duvod, "je to pojmenovana roura");
}

#else

// A user's name with letters outside the ANSI code page: the folder is the one the variable names.
TEST(MezipametMistraTest, TheUsersFolderKeepsEveryLetterOfItsName)
{
    const wchar_t* const puvodni = _wgetenv(L"LOCALAPPDATA");
    const std::wstring zaloha = puvodni != nullptr ? puvodni : L"";
    const std::wstring slozka = L"C:\\Users\\Ji\u0159\u00ED \u0141\u00F3d\u017A\\AppData\\Local";
    ASSERT_EQ(_wputenv_s(L"LOCALAPPDATA", slozka.c_str()), 0);
    const fs::path vysledek = MezipametMistra::vratVychoziSlozku();
    _wputenv_s(L"LOCALAPPDATA", zaloha.c_str());
    EXPECT_EQ(vysledek.wstring(), slozka + L"\\tarvino");
}

#endif

} // namespace
