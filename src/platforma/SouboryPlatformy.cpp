/*
 * Carries out the game's file work on top of the primitive calls in systemu: reading, atomic
 * replacement, appending of records, moving, deleting, listing, lock files and the choice of the
 * game's folder. A Soubor owns one system handle, and its methods fill the caller's error record
 * with operation and path before the system call adds the reason, which vratDuvod and vratPopis
 * later put into words. zapisAtomicky goes from a temporary file through sync and close to a
 * rename, and a move across disks is built from prectiCely and zapisAtomicky. DrzenyZamek keeps a
 * locked Soubor open while it lives. ChranenyZapis and zastavZapisy share one recursive mutex of
 * the process.
 */
#include "platforma/SouboryPlatformy.h"

#include "SouborSystemu.h"
#include "platforma/EntropieSystemu.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

namespace fs = std::filesystem;

namespace {

// A holder of a record's lock writes one record: two seconds is far more than it takes.
constexpr int kPokusuZamku = 200;
// 200 attempts with 10 ms after each make up the two seconds.
constexpr auto kCekaniZamku = std::chrono::milliseconds(10);
// The buffer of a read line by line.
constexpr std::size_t kBlokCteni = std::size_t{64} * 1024;
// A rename that loses to a new lock file in the way is tried this many times.
constexpr int kPokusuDrzenehoZamku = 5;

const char* const kSlozkaHry = "tarvino";
// Stands between the target's name and the rest of a temporary name: for save.dat,
// smazOpusteneDocasne looks for names that start with save.dat.tmp-.
const char* const kPriponaDocasneho = ".tmp-";

// Recursive: a guarded write may call another. The interrupt path takes it and never gives it back.
std::recursive_mutex& zamekZapisu()
{
    // Built at the first call, which the language makes thread-safe, so a guard taken during
    // static initialisation elsewhere still finds a live mutex.
    static std::recursive_mutex zamek;
    return zamek;
}

// Sets three fields; kod, zapsano and delka stay as the type's defaults leave them until the place
// that knows them fills them in.
sChybaSouboru vratChybu(OperaceSouboru operace, const fs::path& cesta, DuvodChyby duvod)
{
    sChybaSouboru chyba;
    chyba.operace = operace;
    chyba.cesta = cesta;
    chyba.duvod = duvod;
    return chyba;
}

// The reasons whose words do not depend on the operation.
const char* vratStalyDuvod(DuvodChyby duvod)
{
    // A null result sends vratDuvod on to its own switch, where the wording depends on the
    // operation or on numbers in the error.
    switch (duvod) {
    case DuvodChyby::vCesteSoubor:
        return "v ceste je soubor misto slozky";
    case DuvodChyby::plnyDisk:
        return "na disku neni misto";
    case DuvodChyby::jenProCteni:
        return "disk je jen pro cteni";
    case DuvodChyby::odkaz:
        return "je to symbolicky odkaz";
    case DuvodChyby::adresar:
        return "je to adresar";
    case DuvodChyby::roura:
        return "je to pojmenovana roura";
    case DuvodChyby::zarizeni:
        return "je to zarizeni";
    case DuvodChyby::neobycejny:
        return "neni to obycejny soubor";
    case DuvodChyby::pouzivaJinyProgram:
        return "soubor pouziva jiny program";
    case DuvodChyby::existuje:
        return "soubor uz existuje";
    case DuvodChyby::dlouhyNazev:
        return "nazev je prilis dlouhy";
    case DuvodChyby::prilisVelky:
        return "soubor je prilis velky";
    case DuvodChyby::vstupVystup:
        return "chyba cteni nebo zapisu na disku";
    case DuvodChyby::mocOtevrenych:
        return "prilis mnoho otevrenych souboru";
    case DuvodChyby::pamet:
        return "neni dost pameti";
    case DuvodChyby::nepodporovano:
        return "system souboru to neumi";
    default:
        return nullptr;
    }
}

// Listing a folder counts as reading, so a refused listing speaks of the right to read, not to
// write.
bool jeCteni(OperaceSouboru operace)
{
    return operace == OperaceSouboru::cteni || operace == OperaceSouboru::vypisSlozky;
}

// Whether the byte `bajt` continues a UTF-8 character.
bool jePokracovani(unsigned char bajt)
{
    // The top two bits must be 10, which is the range 0x80 to 0xBF.
    return (bajt & 0xC0U) == 0x80U;
}

// The length of the well-formed UTF-8 character at `od` (no overlong form, no surrogate, at
// most U+10FFFF), 0 when there is none.
std::size_t vratDelkuZnaku(std::string_view text, std::size_t od)
{
    // The caller must pass od below text.size(); an empty rest is not checked for here.
    const auto prvni = static_cast<unsigned char>(text[od]);
    std::size_t delka = 0;
    // The allowed range of the second byte. Four lead bytes narrow it: 0xE0 and 0xF0 raise the
    // lower end against overlong forms, 0xED lowers the upper end against surrogates, 0xF4 against
    // values past U+10FFFF. So ED A0 80, which would be U+D800, fails because 0xA0 is above 0x9F.
    unsigned dolni = 0x80U;
    unsigned horni = 0xBFU;
    // 0xC0 and 0xC1 are left out since they could start nothing but overlong forms; they keep
    // delka at 0, as does a stray continuation byte.
    if (prvni >= 0xC2U && prvni <= 0xDFU) {
        delka = 2;
    } else if (prvni >= 0xE0U && prvni <= 0xEFU) {
        delka = 3;
        dolni = prvni == 0xE0U ? 0xA0U : 0x80U;
        horni = prvni == 0xEDU ? 0x9FU : 0xBFU;
    } else if (prvni >= 0xF0U && prvni <= 0xF4U) {
        delka = 4;
        dolni = prvni == 0xF0U ? 0x90U : 0x80U;
        horni = prvni == 0xF4U ? 0x8FU : 0xBFU;
    }
    // Must come before the read of text[od + 1]: a character cut off by the end of the text has no
    // bytes there.
    if (delka == 0 || od + delka > text.size()) {
        return 0;
    }
    const auto druhy = static_cast<unsigned char>(text[od + 1]);
    if (druhy < dolni || druhy > horni) {
        return 0;
    }
    for (std::size_t i = 2; i < delka; ++i) {
        if (!jePokracovani(static_cast<unsigned char>(text[od + i]))) {
            return 0;
        }
    }
    // U+0080 to U+009F: the C1 controls, which a terminal obeys as escapes.
    return delka == 2 && prvni == 0xC2U && druhy < 0xA0U ? 0 : delka;
}

// Gives the lines of `blok` to `naRadek`; `rozpracovany` holds the start of a line that goes on
// into the next block, `delkaRozpracovaneho` its whole length so far.
struct sStavRadku {
    // Holds the complete start of the line as long as delkaRozpracovaneho is within the limit.
    // Past the limit nothing more is added, so a huge line does not take memory.
    std::string rozpracovany;
    // Also counts the bytes that were not stored, so it can be larger than rozpracovany.size().
    std::uint64_t delkaRozpracovaneho = 0;
    // The number of the last line given out; it is raised before use, so the first line is 1.
    std::uint64_t cislo = 0;
};

// Finishes one line: kus is its last piece, without the newline, and what came in earlier blocks
// is in stav. Afterwards stav is ready for the next line.
void dejRadek(sStavRadku& stav, std::string_view kus, bool ukonceny, const sCteniRadku& jak,
              const std::function<void(const sRadekSouboru&)>& naRadek)
{
    sRadekSouboru radek;
    radek.cislo = ++stav.cislo;
    radek.ukonceny = ukonceny;
    // The limit applies to the whole line, without its newline. With nejdelsi 10 and 6 bytes held,
    // a piece of 4 makes 10 and passes; a piece of 5 makes 11, and the line is reported as
    // prilisDlouhy with no text.
    const std::uint64_t delka = stav.delkaRozpracovaneho + kus.size();
    if (delka > jak.nejdelsi) {
        radek.prilisDlouhy = true;
    } else if (stav.delkaRozpracovaneho == 0) {
        // A line that lies whole in the block is handed on directly, without going through
        // rozpracovany.
        radek.text = kus;
    } else {
        stav.rozpracovany.append(kus.data(), kus.size());
        radek.text = stav.rozpracovany;
    }
    naRadek(radek);
    // Cleared after naRadek has returned, not before, because radek.text may have been set from
    // it.
    stav.rozpracovany.clear();
    stav.delkaRozpracovaneho = 0;
}

// Splits one block at its newlines and keeps the unfinished rest in stav. It relies on
// precteno.bajtu being the count before this block; ctiRadky adds the block's size after the call.
void projdiBlok(sStavRadku& stav, std::string_view blok, const sCteniRadku& jak,
                const std::function<void(const sRadekSouboru&)>& naRadek, sPrectenoRadku& precteno)
{
    std::size_t od = 0;
    while (od < blok.size()) {
        const void* konec = std::memchr(blok.data() + od, '\n', blok.size() - od);
        if (konec == nullptr) {
            const std::string_view zbytek = blok.substr(od);
            // The length grows even when the text is dropped, so a line once over the limit stays
            // over it and no later piece is stored behind a gap.
            if (stav.delkaRozpracovaneho + zbytek.size() <= jak.nejdelsi) {
                stav.rozpracovany.append(zbytek.data(), zbytek.size());
            }
            stav.delkaRozpracovaneho += zbytek.size();
            return;
        }
        const auto kde = static_cast<std::size_t>(static_cast<const char*>(konec) - blok.data());
        dejRadek(stav, blok.substr(od, kde - od), true, jak, naRadek);
        ++precteno.radku;
        // The offset in the file just past this newline. With 65536 bytes read before the block
        // and the newline at index 99, it is 65536 + 99 + 1 = 65636.
        precteno.bajtuCelych = precteno.bajtu + kde + 1;
        od = kde + 1;
    }
}

// All of `data` into `rukojet`, in as many writes as it takes.
bool zapisVsechno(std::intptr_t rukojet, std::string_view data, sChybaSouboru& chyba)
{
    // Counts the bytes already accepted; each further write starts behind them. Empty data
    // succeeds without a single write.
    std::size_t hotovo = 0;
    while (hotovo < data.size()) {
        std::size_t zapsano = 0;
        if (!systemu::zapis(rukojet, data.data() + hotovo, data.size() - hotovo, zapsano, chyba)) {
            return false;
        }
        // A write that succeeds with zero bytes would make this loop run forever, so it ends as an
        // incomplete write, with both counts stored for the message of vratDuvod.
        if (zapsano == 0) {
            chyba.duvod = DuvodChyby::neuplnyZapis;
            chyba.zapsano = hotovo;
            chyba.delka = data.size();
            return false;
        }
        hotovo += zapsano;
    }
    return true;
}

// Waits for the lock of `soubor` as zamkni(true) does.
bool pockejNaZamek(std::intptr_t rukojet, sChybaSouboru& chyba)
{
    for (int pokus = 0; pokus < kPokusuZamku; ++pokus) {
        if (systemu::zkusZamknout(rukojet, chyba)) {
            return true;
        }
        // Waiting helps only against another holder; for example, a file system without locks
        // would refuse every attempt alike, so such a reason ends the wait at once.
        if (chyba.duvod != DuvodChyby::pouzivaJinyProgram) {
            return false;
        }
        std::this_thread::sleep_for(kCekaniZamku);
    }
    // Here chyba still says pouzivaJinyProgram from the last attempt, which tells the caller that
    // the time ran out.
    return false;
}

// Copies `z` to `na` (which must not be there) whole and synced: a move across disks.
bool zkopirujNaJinyDisk(const fs::path& z, const fs::path& na, sChybaSouboru& chyba)
{
    std::error_code ec;
    // zapisAtomicky does not ask whether its target is free, so this is asked here. symlink_status
    // does not follow links, so a link that leads nowhere also counts as present.
    if (fs::symlink_status(na, ec).type() != fs::file_type::not_found) {
        chyba = vratChybu(OperaceSouboru::prejmenovani, na, DuvodChyby::existuje);
        return false;
    }
    std::string data;
    // In effect no limit. The whole file is held in memory during the move.
    if (!prectiCely(z, SIZE_MAX - 1, data, chyba)) {
        return false;
    }
    // The source is deleted after the copy is synced and renamed into place, so a failure up to
    // here leaves the source as it was.
    if (!zapisAtomicky(na, data, chyba)) {
        return false;
    }
    // When the deletion fails, both files exist. The error must then name the source and the
    // deletion, as zapisAtomicky left it speaking of a rename to the target; the comma expression
    // ends in false to keep the result.
    return systemu::smaz(z, chyba) || (chyba.operace = OperaceSouboru::mazani, chyba.cesta = z, false);
}

#ifndef _WIN32
// The home folder by the rule of every kind: HOME when absolute, else the user's account.
fs::path vratDomov(const sProstredi& prostredi)
{
    // The lookup functions may be empty, so each is tested before its call. A relative HOME is
    // treated like a missing one, and an empty result means that no home is known.
    fs::path domov = prostredi.promenna ? prostredi.promenna("HOME") : fs::path();
    if (!domov.is_absolute() && prostredi.domovUctu) {
        domov = prostredi.domovUctu();
    }
    return domov.is_absolute() ? domov : fs::path();
}
#endif

} // namespace

std::string vratDuvod(const sChybaSouboru& chyba)
{
    // Fixed wordings come first; what remains below needs the operation, the byte counts or the
    // system's code.
    if (const char* stale = vratStalyDuvod(chyba.duvod)) {
        return stale;
    }
    switch (chyba.duvod) {
    case DuvodChyby::zadna:
        return "neznama chyba";
    case DuvodChyby::neexistuje:
        // For a read or a deletion the missing thing is the file itself. A write would create the
        // file, so there it is the folder that is missing.
        return jeCteni(chyba.operace) || chyba.operace == OperaceSouboru::mazani ? "soubor neexistuje"
                                                                                 : "slozka neexistuje";
    case DuvodChyby::pravo:
        return jeCteni(chyba.operace) ? "chybi pravo cteni" : "chybi pravo zapisu";
    case DuvodChyby::neuplnyZapis:
        // With zapsano 4096 and delka 10000 the text begins "zapsalo se jen 4096 z 10000 bajtu".
        return "zapsalo se jen " + std::to_string(chyba.zapsano) + " z " + std::to_string(chyba.delka) +
               " bajtu (plny disk nebo omezena velikost souboru)";
    default:
        break;
    }
    return "neznama chyba systemu (kod " + std::to_string(chyba.kod) + ")";
}

// Creating a folder, renaming and listing give a full sentence with the path. Other operations
// return the bare reason, so their caller has to name the file.
std::string vratPopis(const sChybaSouboru& chyba)
{
    switch (chyba.operace) {
    case OperaceSouboru::vytvoreniSlozky:
        return "slozku " + vratTisknutelnouCestu(chyba.cesta) + " nelze vytvorit: " + vratDuvod(chyba);
    case OperaceSouboru::prejmenovani:
        return "soubor nelze prejmenovat na " + vratTisknutelnouCestu(chyba.cesta) + ": " + vratDuvod(chyba);
    case OperaceSouboru::vypisSlozky:
        return "slozku " + vratTisknutelnouCestu(chyba.cesta) + " nelze projit: " + vratDuvod(chyba);
    default:
        break;
    }
    return vratDuvod(chyba);
}

// Turns an errno value into an error record. The number is kept in kod even when a reason is
// found; an unlisted number stays DuvodChyby::jiny, and vratDuvod then prints the code.
sChybaSouboru vratChybuCisla(OperaceSouboru operace, const fs::path& cesta, int cislo)
{
    struct sCislo {
        int cislo;
        DuvodChyby duvod;
    };
    // The first match wins, and several numbers may share a reason, as EACCES and EPERM do. In a
    // table two names may also have the same value on some system, which case labels of a switch
    // would not allow.
    static const sCislo kDuvody[] = {
        {ENOENT, DuvodChyby::neexistuje},
        {ENOTDIR, DuvodChyby::vCesteSoubor},
        {EACCES, DuvodChyby::pravo},
        {EPERM, DuvodChyby::pravo},
        {ENOSPC, DuvodChyby::plnyDisk},
#ifdef EDQUOT
        {EDQUOT, DuvodChyby::plnyDisk},
#endif
        {EROFS, DuvodChyby::jenProCteni},
        {ELOOP, DuvodChyby::odkaz},
        {EISDIR, DuvodChyby::adresar},
        {EEXIST, DuvodChyby::existuje},
        {ENAMETOOLONG, DuvodChyby::dlouhyNazev},
        {EFBIG, DuvodChyby::prilisVelky},
        {EOVERFLOW, DuvodChyby::prilisVelky},
        {EIO, DuvodChyby::vstupVystup},
        {EMFILE, DuvodChyby::mocOtevrenych},
        {ENFILE, DuvodChyby::mocOtevrenych},
        {ENOMEM, DuvodChyby::pamet},
        {EBUSY, DuvodChyby::pouzivaJinyProgram},
        {ETXTBSY, DuvodChyby::pouzivaJinyProgram},
        {ENOTSUP, DuvodChyby::nepodporovano},
        {EINVAL, DuvodChyby::nepodporovano},
    };
    sChybaSouboru chyba = vratChybu(operace, cesta, DuvodChyby::jiny);
    chyba.kod = static_cast<unsigned long>(cislo);
    for (const sCislo& duvod : kDuvody) {
        if (duvod.cislo == cislo) {
            chyba.duvod = duvod.duvod;
            break;
        }
    }
    return chyba;
}

std::string vratTisknutelne(std::string_view text)
{
    std::string vysledek;
    vysledek.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto bajt = static_cast<unsigned char>(text[i]);
        // 0x7F is left out because DEL is a control character too.
        if (bajt >= 0x20U && bajt < 0x7FU) {
            vysledek.push_back(text[i++]);
            continue;
        }
        const std::size_t delka = bajt >= 0x80U ? vratDelkuZnaku(text, i) : 0;
        if (delka == 0) {
            vysledek.push_back('?');
            // Moves on by a single byte, so a good character right after a broken one is still
            // found.
            ++i;
            continue;
        }
        vysledek.append(text.substr(i, delka));
        i += delka;
    }
    return vysledek;
}

std::string vratTisknutelnouCestu(const fs::path& cesta)
{
    // u8string gives UTF-8 even where the system's own path encoding differs, and that is what
    // vratTisknutelne expects.
    const std::string text = cesta.u8string();
    return vratTisknutelne(std::string_view(text));
}

// Blocks while another thread is in a guarded write. A nested guard on the same thread passes at
// once, and the mutex is free again after the outermost one ends.
ChranenyZapis::ChranenyZapis()
{
    zamekZapisu().lock();
}

// Must run on the thread that built the guard, since a mutex may be unlocked by its owner alone.
ChranenyZapis::~ChranenyZapis()
{
    zamekZapisu().unlock();
}

// Waits until a guarded write in another thread has finished, then keeps other threads from
// starting one. The calling thread can still take the guard, because the mutex is recursive.
void zastavZapisy()
{
    zamekZapisu().lock();
}

// An error of the close is lost here. Code that must know about it calls zavri first, as
// pripojZaznam does.
Soubor::~Soubor()
{
    sChybaSouboru chyba;
    zavri(chyba);
}

Soubor::Soubor(Soubor&& jiny) noexcept : m_cesta(std::move(jiny.m_cesta)), m_rukojet(jiny.m_rukojet)
{
    // Without this both objects would close the same handle.
    jiny.m_rukojet = -1;
}

Soubor& Soubor::operator=(Soubor&& jiny) noexcept
{
    if (this != &jiny) {
        sChybaSouboru chyba;
        // The file held so far is closed before its handle is overwritten, otherwise the handle
        // would leak. The self-move test keeps an object from closing its own file.
        zavri(chyba);
        m_cesta = std::move(jiny.m_cesta);
        m_rukojet = jiny.m_rukojet;
        jiny.m_rukojet = -1;
    }
    return *this;
}

bool Soubor::otevri(const fs::path& cesta, RezimOtevreni rezim, sChybaSouboru& chyba)
{
    // An object can be used again: the previous file is closed first, and an error of that close
    // stays out of chyba, which belongs to the new file.
    sChybaSouboru zavreni;
    zavri(zavreni);
    m_cesta = cesta;
    // Each mode other than reading is reported as a write, so a missing name is described as a
    // missing folder.
    chyba = vratChybu(rezim == RezimOtevreni::cteni ? OperaceSouboru::cteni : OperaceSouboru::zapis, cesta,
                      DuvodChyby::zadna);
    return systemu::otevri(cesta, rezim, m_rukojet, chyba);
}

bool Soubor::jeOtevreny() const
{
    // The value -1 marks a closed object throughout the class; zavri and both moves set it.
    return m_rukojet != -1;
}

bool Soubor::vratVelikost(std::uint64_t& velikost, sChybaSouboru& chyba) const
{
    chyba = vratChybu(OperaceSouboru::cteni, m_cesta, DuvodChyby::zadna);
    return systemu::velikost(m_rukojet, velikost, chyba);
}

// Success with precteno 0 is how the reading loops of prectiCely and ctiRadky recognise the end of
// the file.
bool Soubor::cti(char* kam, std::size_t kolik, std::size_t& precteno, sChybaSouboru& chyba)
{
    chyba = vratChybu(OperaceSouboru::cteni, m_cesta, DuvodChyby::zadna);
    return systemu::cti(m_rukojet, kam, kolik, precteno, chyba);
}

bool Soubor::ctiNa(std::uint64_t kde, char* kam, std::size_t kolik, std::size_t& precteno,
                   sChybaSouboru& chyba)
{
    chyba = vratChybu(OperaceSouboru::cteni, m_cesta, DuvodChyby::zadna);
    return systemu::ctiNa(m_rukojet, kde, kam, kolik, precteno, chyba);
}

// May take several system writes, so after a failure a part of data can already be in the file.
bool Soubor::zapisVse(std::string_view data, sChybaSouboru& chyba)
{
    chyba = vratChybu(OperaceSouboru::zapis, m_cesta, DuvodChyby::zadna);
    return zapisVsechno(m_rukojet, data, chyba);
}

// Makes one system write and reports a short one instead of finishing it. In a file that several
// processes append to, a second write could land behind somebody else's record.
bool Soubor::zapisJednim(std::string_view data, sChybaSouboru& chyba)
{
    chyba = vratChybu(OperaceSouboru::zapis, m_cesta, DuvodChyby::zadna);
    std::size_t zapsano = 0;
    if (!systemu::zapis(m_rukojet, data.data(), data.size(), zapsano, chyba)) {
        return false;
    }
    if (zapsano != data.size()) {
        chyba.duvod = DuvodChyby::neuplnyZapis;
        chyba.zapsano = zapsano;
        chyba.delka = data.size();
        return false;
    }
    return true;
}

bool Soubor::zkrat(std::uint64_t delka, sChybaSouboru& chyba)
{
    chyba = vratChybu(OperaceSouboru::zapis, m_cesta, DuvodChyby::zadna);
    return systemu::zkrat(m_rukojet, delka, chyba);
}

bool Soubor::synchronizuj(sChybaSouboru& chyba)
{
    chyba = vratChybu(OperaceSouboru::zapis, m_cesta, DuvodChyby::zadna);
    return systemu::synchronizuj(m_rukojet, chyba);
}

bool Soubor::zamkni(bool cekat, sChybaSouboru& chyba)
{
    chyba = vratChybu(OperaceSouboru::zamceni, m_cesta, DuvodChyby::zadna);
    // Without waiting there is one attempt, and a lock held by another comes back as
    // pouzivaJinyProgram.
    return cekat ? pockejNaZamek(m_rukojet, chyba) : systemu::zkusZamknout(m_rukojet, chyba);
}

void Soubor::odemkni()
{
    if (m_rukojet != -1) {
        systemu::odemkni(m_rukojet);
    }
}

bool Soubor::zavri(sChybaSouboru& chyba)
{
    if (m_rukojet == -1) {
        return true;
    }
    const std::intptr_t rukojet = m_rukojet;
    // Forgotten before the close, so that even after a failed close nobody closes the handle
    // again; by then the system may have given the same value to another file.
    m_rukojet = -1;
    // Reported as a write because a close can bring up a delayed write error. On an object already
    // closed chyba is left untouched.
    chyba = vratChybu(OperaceSouboru::zapis, m_cesta, DuvodChyby::zadna);
    return systemu::zavri(rukojet, chyba);
}

const fs::path& Soubor::vratCestu() const
{
    return m_cesta;
}

bool Soubor::jePodNazvem() const
{
    // Compares the open file with what its path names now; the two part when the file is deleted
    // or replaced while open.
    return m_rukojet != -1 && systemu::jeTentyz(m_rukojet, m_cesta);
}

// Reads up to nejvic bytes, that number included. After a failure partway data holds the blocks
// read so far, so it is to be used only when the result is true.
bool prectiCely(const fs::path& cesta, std::size_t nejvic, std::string& data, sChybaSouboru& chyba)
{
    Soubor soubor;
    data.clear();
    if (!soubor.otevri(cesta, RezimOtevreni::cteni, chyba)) {
        return false;
    }
    std::array<char, kBlokCteni> blok{};
    for (;;) {
        std::size_t precteno = 0;
        if (!soubor.cti(blok.data(), blok.size(), precteno, chyba)) {
            return false;
        }
        if (precteno == 0) {
            return true;
        }
        // Tested before the append, so data does not grow past the limit. With nejvic 100000 a
        // block of 65536 and one of 34464 fit exactly; one more byte fails.
        if (data.size() + precteno > nejvic) {
            chyba = vratChybu(OperaceSouboru::cteni, cesta, DuvodChyby::prilisVelky);
            return false;
        }
        data.append(blok.data(), precteno);
    }
}

bool ctiRadky(const fs::path& cesta, const sCteniRadku& jak,
              const std::function<void(const sRadekSouboru&)>& naRadek, sPrectenoRadku& precteno,
              sChybaSouboru& chyba)
{
    // Reset first, so that after a failed open the caller sees zeros and not the counts of an
    // earlier read.
    precteno = sPrectenoRadku();
    Soubor soubor;
    std::uint64_t velikost = 0;
    if (!soubor.otevri(cesta, RezimOtevreni::cteni, chyba) || !soubor.vratVelikost(velikost, chyba)) {
        return false;
    }
    // Refuses a file that is too large before naRadek gets a single line.
    if (velikost > jak.nejvicBajtu) {
        chyba = vratChybu(OperaceSouboru::cteni, cesta, DuvodChyby::prilisVelky);
        return false;
    }
    std::vector<char> blok(kBlokCteni);
    sStavRadku stav;
    stav.rozpracovany.reserve(std::min<std::size_t>(jak.nejdelsi, kBlokCteni));
    for (;;) {
        std::size_t kus = 0;
        if (!soubor.cti(blok.data(), blok.size(), kus, chyba)) {
            return false;
        }
        if (kus == 0) {
            break;
        }
        // Checked again because the file may grow during the read. By now naRadek may have
        // received lines, so the caller must cope with a failure after part of the data.
        if (precteno.bajtu + kus > jak.nejvicBajtu) {
            chyba = vratChybu(OperaceSouboru::cteni, cesta, DuvodChyby::prilisVelky);
            return false;
        }
        projdiBlok(stav, std::string_view(blok.data(), kus), jak, naRadek, precteno);
        precteno.bajtu += kus;
    }
    // The rest after the last newline. For "ab", newline, "cd" the second line comes with ukonceny
    // false, radku is 2, bajtu 5 and bajtuCelych 3; with jenCele it is left out and radku is 1. A
    // file that ends in a newline gives no extra empty line.
    if (stav.delkaRozpracovaneho > 0 && !jak.jenCele) {
        dejRadek(stav, std::string_view(), false, jak, naRadek);
        ++precteno.radku;
    }
    return true;
}

bool pripojZaznam(const fs::path& cesta, const std::function<std::string(std::uint64_t, char)>& text,
                  sChybaSouboru& chyba)
{
    Soubor soubor;
    if (!soubor.otevri(cesta, RezimOtevreni::pripojovani, chyba)) {
        return false;
    }
    // Without the lock (none on this file system, or held too long) the record goes in all the same.
    sChybaSouboru zamek;
    // The lock is taken before the size and the last byte are read, so that they still hold when
    // the record is written. The result is ignored on purpose.
    soubor.zamkni(true, zamek);
    std::uint64_t velikost = 0;
    if (!soubor.vratVelikost(velikost, chyba)) {
        return false;
    }
    // An empty file looks like one whose last line is finished, so text need not treat it apart.
    char posledni = '\n';
    std::size_t precteno = 0;
    if (velikost > 0 && !soubor.ctiNa(velikost - 1, &posledni, 1, precteno, chyba)) {
        return false;
    }
    // The record is composed here, from the size and the last byte just read; text can thus tell
    // whether the previous record lacks its newline.
    if (!soubor.zapisJednim(text(velikost, precteno == 1 ? posledni : '\n'), chyba)) {
        return false;
    }
    // Synced while still open, and closed explicitly so that an error of the close reaches the
    // caller. On an earlier return the destructor closes the file.
    return soubor.synchronizuj(chyba) && soubor.zavri(chyba);
}

void smazOpusteneDocasne(const fs::path& cesta)
{
    const std::string predpona = cesta.filename().u8string() + kPriponaDocasneho;
    std::vector<std::string> nazvy;
    sChybaSouboru chyba;
    // This is only tidying up, so a folder that cannot be listed is passed over and the write that
    // follows goes on.
    if (!vypisSlozku(cesta.parent_path(), nazvy, chyba)) {
        return;
    }
    for (const std::string& nazev : nazvy) {
        const fs::path docasny = cesta.parent_path() / fs::u8path(nazev);
        // The name is compared first, so jeOpusteny is asked just about temporaries of this very
        // target; its answer keeps files that another process is still writing.
        if (nazev.compare(0, predpona.size(), predpona) == 0 && systemu::jeOpusteny(docasny)) {
            systemu::smaz(docasny, chyba);
        }
    }
}

bool zapisAtomicky(const fs::path& cesta, std::string_view data, sChybaSouboru& chyba)
{
    // The temporary is made in the target's own folder, because a rename works within one file
    // system. A bare file name has an empty parent, which stands for the current folder.
    const fs::path slozka = cesta.parent_path().empty() ? fs::path(".") : cesta.parent_path();
    smazOpusteneDocasne(cesta);
    chyba = vratChybu(OperaceSouboru::zapis, cesta, DuvodChyby::zadna);
    fs::path nazev;
    std::intptr_t rukojet = -1;
    bool bezJmena = false;
    if (!systemu::vytvorDocasny(slozka, cesta.filename().u8string(), rukojet, nazev, bezJmena, chyba)) {
        return false;
    }
    // Tells whether there is a name to delete after a failure; a nameless temporary disappears
    // with its handle.
    bool pojmenovany = !bezJmena;
    // The sync must precede the rename: otherwise, after a power failure, the final name could
    // lead to a file whose data never reached the disk.
    bool uspech = zapisVsechno(rukojet, data, chyba) && systemu::synchronizuj(rukojet, chyba);
    if (uspech && bezJmena) {
        // A nameless temporary gets its name once its data are complete and synced, so an
        // interruption before this leaves nothing in the folder.
        uspech = pojmenovany = systemu::pojmenujDocasny(rukojet, nazev, true, chyba);
    }
    // The close gets its own copy of the error, so it cannot overwrite the reason of a failed
    // write.
    sChybaSouboru zavreni = chyba;
    // The close stands on the left of the && so that it runs after a failed write as well.
    uspech = systemu::zavri(rukojet, zavreni) && uspech;
    if (uspech) {
        bool jinyDisk = false;
        chyba = vratChybu(OperaceSouboru::prejmenovani, cesta, DuvodChyby::zadna);
        uspech = systemu::prejmenuj(nazev, cesta, true, jinyDisk, chyba);
    } else if (chyba.duvod == DuvodChyby::zadna) {
        // No reason so far means that the close was the step that failed.
        chyba = zavreni;
    }
    if (!uspech) {
        sChybaSouboru ignorovat;
        if (pojmenovany) {
            systemu::smaz(nazev, ignorovat);
        }
        return false;
    }
    // Makes the rename itself last through a power failure. No result is checked; the target
    // already has its new content.
    systemu::synchronizujSlozku(slozka);
    return true;
}

// Tries the deepest folder first and climbs only while a parent is missing. With only a present,
// a/b/c fails, the recursion creates a/b, and the last call creates a/b/c.
bool vytvorSlozky(const fs::path& slozka, sChybaSouboru& chyba)
{
    chyba = vratChybu(OperaceSouboru::vytvoreniSlozky, slozka, DuvodChyby::zadna);
    bool chybiRodic = false;
    if (systemu::vytvorSlozku(slozka, chybiRodic, chyba)) {
        std::error_code ec;
        // The call can also succeed for a name that was already there, so it is checked that the
        // name is a folder.
        if (fs::is_directory(slozka, ec)) {
            return true;
        }
        chyba = vratChybu(OperaceSouboru::vytvoreniSlozky, slozka, DuvodChyby::vCesteSoubor);
        return false;
    }
    const fs::path rodic = slozka.parent_path();
    // Ends the climb: a single name has an empty parent, and a root is its own parent, which would
    // recurse without end.
    if (!chybiRodic || rodic.empty() || rodic == slozka) {
        return false;
    }
    if (!vytvorSlozky(rodic, chyba)) {
        return false;
    }
    // The recursion left the parent's path in chyba, so it is set again for this folder.
    chyba = vratChybu(OperaceSouboru::vytvoreniSlozky, slozka, DuvodChyby::zadna);
    return systemu::vytvorSlozku(slozka, chybiRodic, chyba);
}

bool presun(const fs::path& z, const fs::path& na, sChybaSouboru& chyba)
{
    // Links, folders and devices are refused before anything is touched. A missing source passes
    // this test, and the rename reports it.
    const DuvodChyby druh = vratDruhNeobycejneho(z);
    if (druh != DuvodChyby::zadna) {
        chyba = vratChybu(OperaceSouboru::prejmenovani, z, druh);
        return false;
    }
    chyba = vratChybu(OperaceSouboru::prejmenovani, na, DuvodChyby::zadna);
    bool jinyDisk = false;
    if (systemu::prejmenuj(z, na, false, jinyDisk, chyba)) {
        systemu::synchronizujSlozku(na.parent_path().empty() ? fs::path(".") : na.parent_path());
        return true;
    }
    // Copying is tried just when the rename failed because of different disks; otherwise chyba
    // keeps the rename's reason.
    return jinyDisk && zkopirujNaJinyDisk(z, na, chyba);
}

bool smazSoubor(const fs::path& cesta, sChybaSouboru& chyba)
{
    chyba = vratChybu(OperaceSouboru::mazani, cesta, DuvodChyby::zadna);
    std::error_code ec;
    // A file that is already gone counts as deleted.
    if (fs::symlink_status(cesta, ec).type() == fs::file_type::not_found) {
        return true;
    }
    const DuvodChyby druh = vratDruhNeobycejneho(cesta);
    if (druh != DuvodChyby::zadna) {
        chyba.duvod = druh;
        return false;
    }
    // Another process may delete the file after the test above, so this reason also counts as
    // success; chyba then still carries it, and the return value decides.
    return systemu::smaz(cesta, chyba) || chyba.duvod == DuvodChyby::neexistuje;
}

// Gives the sorted UTF-8 names of regular files directly in the folder. After a failure nazvy may
// hold a part of them.
bool vypisSlozku(const fs::path& slozka, std::vector<std::string>& nazvy, sChybaSouboru& chyba)
{
    nazvy.clear();
    std::error_code ec;
    fs::directory_iterator polozka(slozka, ec);
    // increment with an error code is used because the plain ++ would throw on a failed read.
    for (; !ec && polozka != fs::directory_iterator(); polozka.increment(ec)) {
        std::error_code typ;
        // An entry whose type cannot be read is skipped without ending the walk. Links are not
        // followed, so a link to a regular file is left out.
        if (polozka->symlink_status(typ).type() == fs::file_type::regular) {
            nazvy.push_back(polozka->path().filename().u8string());
        }
    }
    if (ec) {
        // The library's codes are the system's own: errno, or GetLastError on Windows.
        const auto kod = static_cast<unsigned long>(ec.value());
        chyba = vratChybu(OperaceSouboru::vypisSlozky, slozka, systemu::vratDuvodKodu(kod));
        chyba.kod = kod;
        return false;
    }
    // The system gives entries in no particular order; sorting makes the result repeatable.
    std::sort(nazvy.begin(), nazvy.end());
    return true;
}

DuvodChyby vratDruhNeobycejneho(const fs::path& cesta)
{
    std::error_code ec;
    switch (fs::symlink_status(cesta, ec).type()) {
    case fs::file_type::not_found:
    case fs::file_type::regular:
    // A status that cannot be read is no reason to refuse here; the operation that follows meets
    // the trouble itself and reports it.
    case fs::file_type::none:
        return DuvodChyby::zadna;
    case fs::file_type::symlink:
        return DuvodChyby::odkaz;
    case fs::file_type::directory:
        return DuvodChyby::adresar;
    case fs::file_type::fifo:
        return DuvodChyby::roura;
    case fs::file_type::character:
    case fs::file_type::block:
        return DuvodChyby::zarizeni;
    default:
        break;
    }
    return DuvodChyby::neobycejny;
}

std::optional<DrzenyZamek> DrzenyZamek::ziskej(const fs::path& cesta, sChybaSouboru& chyba)
{
    for (int pokus = 0; pokus < kPokusuDrzenehoZamku; ++pokus) {
        Soubor soubor;
        // The lock is tried once: if another holds it, the caller learns this at once instead of
        // waiting.
        if (!soubor.otevri(cesta, RezimOtevreni::pripojovani, chyba) || !soubor.zamkni(false, chyba)) {
            return std::nullopt;
        }
        // Its holder may have removed the file between our open and our lock: a lock on a file
        // no longer under this name holds nothing.
        if (soubor.jePodNazvem()) {
            DrzenyZamek zamek;
            // The lock belongs to the open handle, so the handle moves into the result and stays
            // open there. A file that failed the name test is closed at the end of its round,
            // before the next attempt.
            zamek.m_soubor = std::move(soubor);
            return zamek;
        }
    }
    chyba = vratChybu(OperaceSouboru::zamceni, cesta, DuvodChyby::pouzivaJinyProgram);
    return std::nullopt;
}

StavZamku DrzenyZamek::zjisti(const fs::path& cesta)
{
    Soubor soubor;
    sChybaSouboru chyba;
    if (!soubor.otevri(cesta, RezimOtevreni::cteni, chyba)) {
        // A file that exists but cannot be opened counts as held, the more cautious answer.
        return chyba.duvod == DuvodChyby::neexistuje ? StavZamku::zadny : StavZamku::drzeny;
    }
    if (soubor.zamkni(false, chyba)) {
        // Getting the lock proves that nobody held it; the trial lock goes when soubor is closed
        // on return.
        return StavZamku::opusteny;
    }
    return chyba.duvod == DuvodChyby::pouzivaJinyProgram ? StavZamku::drzeny : StavZamku::opusteny;
}

void DrzenyZamek::uvolni()
{
    // Needed for repeated calls and moved-from objects: the path stays stored after the close, and
    // a second deletion could remove a lock file that somebody else has created since.
    if (!m_soubor.jeOtevreny()) {
        return;
    }
    sChybaSouboru chyba;
    // Removed while still locked: who opens the name afterwards finds nothing or a new file.
    systemu::smaz(m_soubor.vratCestu(), chyba);
    m_soubor.zavri(chyba);
}

DrzenyZamek::~DrzenyZamek()
{
    uvolni();
}

std::string systemu::vratNahodnouPriponu()
{
    std::uint64_t los = 0;
    try {
        los = vratSeminkoSystemu();
    } catch (const std::runtime_error&) {
        // No entropy at all: the time, the thread and a count still make a name unlikely to meet.
        static std::atomic<std::uint64_t> pocet{0};
        // Two calls on one thread within the same clock tick still differ, because the count
        // differs and an odd multiplier gives different products modulo 2^64.
        los = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
              (std::uint64_t{std::hash<std::thread::id>()(std::this_thread::get_id())} << 17) ^
              (++pocet * 0x9E3779B97F4A7C15ULL);
    }
    const char* const cislice = "0123456789abcdef";
    std::string text(16, '0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Takes four bits at a time and fills from the right, which keeps leading zeros: 0x2F
        // gives fourteen zeros and then 2f.
        text[text.size() - 1 - i] = cislice[(los >> (4 * i)) & 0xFU];
    }
    return text;
}

sProstredi sProstredi::procesni()
{
    // The real environment of the process; the longer najdiSlozkuHry accepts other functions in
    // its place.
    return {systemu::vratPromennou, systemu::vratDomovUctu};
}

bool najdiSlozkuHry(DruhSlozky druh, const sProstredi& prostredi, fs::path& slozka, std::string& chyba)
{
#ifdef _WIN32
    // On Windows the kind makes no difference: each one leads to the same folder.
    static_cast<void>(druh);
    fs::path zaklad = prostredi.promenna ? prostredi.promenna("LOCALAPPDATA") : fs::path();
    if (!zaklad.is_absolute()) {
        const fs::path profil = prostredi.promenna ? prostredi.promenna("USERPROFILE") : fs::path();
        zaklad = profil.is_absolute() ? profil / "AppData" / "Local" : fs::path();
    }
    if (zaklad.empty()) {
        chyba = "neni nastavena promenna LOCALAPPDATA ani USERPROFILE";
        return false;
    }
#else
    // Both tables are indexed by the numeric value of druh, so the order of DruhSlozky must match
    // them: data, cache, state.
    const char* const promenne[] = {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"};
    const char* const podslozky[][2] = {{".local", "share"}, {".cache", nullptr}, {".local", "state"}};
    const auto index = static_cast<std::size_t>(druh);
    // The XDG rule: a path that is not absolute counts as not set.
    fs::path zaklad = prostredi.promenna ? prostredi.promenna(promenne[index]) : fs::path();
    if (!zaklad.is_absolute()) {
        const fs::path domov = vratDomov(prostredi);
        if (domov.empty()) {
            chyba = std::string("neni znam domovsky adresar (HOME) ani ") + promenne[index];
            return false;
        }
        // With HOME=/home/hrac and no XDG variables, index 0 gives /home/hrac/.local/share/tarvino
        // and index 1 /home/hrac/.cache/tarvino, where the null second part is skipped.
        zaklad = domov / podslozky[index][0];
        if (podslozky[index][1] != nullptr) {
            zaklad /= podslozky[index][1];
        }
    }
#endif
    // The path is only put together; nothing is created on the disk.
    slozka = zaklad / kSlozkaHry;
    return true;
}

bool najdiSlozkuHry(DruhSlozky druh, fs::path& slozka, std::string& chyba)
{
    return najdiSlozkuHry(druh, sProstredi::procesni(), slozka, chyba);
}

// Whole seconds, so two changes within one second may compare as equal. No value means that the
// time could not be read, for instance because the file is missing.
std::optional<std::int64_t> vratCasZmeny(const std::filesystem::path& cesta)
{
    std::error_code chyba;
    const std::filesystem::file_time_type cas = std::filesystem::last_write_time(cesta, chyba);
    if (chyba) {
        return std::nullopt;
    }
    // Only the order of two times matters to the callers, so the clock's own epoch will do.
    return std::chrono::duration_cast<std::chrono::seconds>(cas.time_since_epoch()).count();
}
