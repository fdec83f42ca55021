/*
 * Keeps the journal of a game on disk while it is played, and resumes, closes or sets aside
 * journals left behind. zacni starts a journal with its seed in a separate file and a lock beside
 * it; pokracuj takes over one found by najdiRozehranou. The game then reports to udalost, which
 * first compares events with those already written and afterwards appends new ones. dokonci and
 * vzdej both end in uzavri, which writes the seed into the journal and moves it to the finished
 * games. After the first failed write nothing more is appended.
 */
#include "historie/ZapisDeniku.h"

#include "historie/ZaznamHry.h"
#include "pravidla/SeznamHracu.h"

#include <algorithm>
#include <iostream>
#include <string_view>
#include <utility>

namespace {

constexpr const char* kZnackaSeminka = "tarvino-seminko 1 ";
// The limit given to prectiCely; a seed's file holds one short line.
constexpr std::size_t kNejvetsiSoubor = 256;

// The journal, its seed and its lock share one name and differ only in the extension, so the other
// two paths are derived from the journal's.
std::filesystem::path sPriponou(const std::filesystem::path& denik, const char* pripona)
{
    std::filesystem::path cesta = denik;
    cesta.replace_extension(pripona);
    return cesta;
}

// 2026-12-25T13:10:00+01:00 as a file's name takes it: 2026-12-25T13-10-00.
std::string vratCasNazvu(std::time_t kdy)
{
    // The first 19 characters end with the seconds, which drops the time zone. Colons are replaced
    // because Windows doesn't allow them in file names.
    std::string cas = vratMistniCas(kdy).substr(0, 19);
    std::replace(cas.begin(), cas.end(), ':', '-');
    return cas;
}

// Moves `z` into `slozka` under `nazev` (with -2, -3, ... when that is taken); false with the reason.
bool presunDo(const std::filesystem::path& z, const std::filesystem::path& slozka, const std::string& nazev,
              const std::string& pripona, std::filesystem::path& kam, std::string& chyba)
{
    sChybaSouboru chybaSouboru;
    if (!vytvorSlozky(slozka, chybaSouboru)) {
        chyba = vratPopis(chybaSouboru);
        return false;
    }
    // Relies on presun reporting existuje for a taken name, so there is no separate check that
    // another process could overtake. Any other error ends the search at once, as another name
    // would not help. On success kam is the name really used.
    for (int poradi = 1; poradi < 1000; ++poradi) {
        kam = slozka / (nazev + (poradi > 1 ? "-" + std::to_string(poradi) : std::string()) + pripona);
        if (presun(z, kam, chybaSouboru)) {
            return true;
        }
        if (chybaSouboru.duvod != DuvodChyby::existuje) {
            chyba = vratPopis(chybaSouboru);
            return false;
        }
    }
    chyba = "v " + vratTisknutelnouCestu(slozka) + " neni volny nazev";
    return false;
}

// Gives nothing for a missing, unreadable or malformed file alike; the caller can't tell these
// apart.
std::optional<std::uint64_t> prectiSouborSeminka(const std::filesystem::path& cesta)
{
    std::string data;
    sChybaSouboru chyba;
    if (!prectiCely(cesta, kNejvetsiSoubor, data, chyba)) {
        return std::nullopt;
    }
    const std::string_view znacka = kZnackaSeminka;
    // Asks for the mark, at least one more character and the closing newline; a line cut off in
    // writing lacks the newline and is refused.
    if (data.size() < znacka.size() + 2 || data.compare(0, znacka.size(), znacka) != 0 ||
        data.back() != '\n') {
        return std::nullopt;
    }
    // The number is read by prectiTextDeniku behind a header put together here, so it follows the
    // same rules as a seed inside a journal: "tarvino-seminko 1 42" becomes "seminko 42". The
    // fingerprint in this header isn't the game's; prectiRozehranou compares the real one.
    const std::string radek = "seminko " + data.substr(znacka.size());
    const sCteniDeniku cteni =
        prectiTextDeniku("tarvino-denik 1 program=x pravidla=x souper=x otisk=" + std::string(64, '0') +
                         " zacatek=x\n" + radek);
    if (!cteni.denik || !cteni.denik->seminko) {
        return std::nullopt;
    }
    return cteni.denik->seminko;
}

// Sets `cesta` (with its seed's file) aside in the state folder's kSlozkaOdlozenych; one line on
// `chyby` tells where and why.
void odloz(const std::filesystem::path& cesta, const std::string& proc, std::ostream& chyby)
{
    const std::filesystem::path slozka = cesta.parent_path() / kSlozkaOdlozenych;
    std::filesystem::path kam;
    std::string chyba;
    const std::string nazev = cesta.stem().string();
    if (presunDo(cesta, slozka, nazev, kPriponaDeniku, kam, chyba)) {
        // The seed takes the stem the journal ended up with, including a suffix such as -2, so the
        // pair can still be matched. It is moved only once the journal has been, and a failure
        // here isn't reported, as the seed's file may not exist.
        std::filesystem::path seminkoKam;
        presunDo(sPriponou(cesta, kPriponaSeminka), slozka, kam.stem().string(), kPriponaSeminka, seminkoKam,
                 chyba);
        chyby << "tarvino: rozehrana hra " << vratTisknutelnouCestu(cesta) << " byla odlozena do "
              << vratTisknutelnouCestu(kam) << ": " << proc << std::endl;
    } else {
        chyby << "tarvino: rozehranou hru " << vratTisknutelnouCestu(cesta) << " (" << proc
              << ") nelze odlozit: " << chyba << std::endl;
    }
}

// Searches from the end, so the first match is the latest total; a side that has not finished a
// turn has 0. The default misto of -1 matches events that belong to no seat, as in a game against
// the computer.
int posledniSoucet(const std::vector<sUdalostHry>& udalosti, bool pocitac, int misto = -1)
{
    for (auto u = udalosti.rbegin(); u != udalosti.rend(); ++u) {
        if (u->druh == DruhUdalosti::konecKola && u->pocitac == pocitac && u->misto == misto) {
            return u->celkem;
        }
    }
    return 0;
}

// A game of seats as the question names it: every seat's total, and whose turn it is (the seat
// of a turn in progress, else the one after the last turn's; the first listed with none).
std::string vratStavMist(const sDenikHry& denik)
{
    const std::vector<sMistoHrace> mista = prectiSeznamHracu(denik.hlavicka.hraci).mista;
    std::string text;
    for (std::size_t i = 0; i < mista.size(); ++i) {
        text += (i == 0 ? "" : ", ") + mista[i].jmeno + " " +
                std::to_string(posledniSoucet(denik.udalosti, false, static_cast<int>(i)));
    }
    std::size_t naTahu = 0;
    for (auto u = denik.udalosti.rbegin(); u != denik.udalosti.rend(); ++u) {
        if (u->misto >= 0) {
            // A finished turn passes play to the next seat. The value may equal the number of
            // seats and is wrapped below: after seat 2 of 3 it is 3, and 3 % 3 = 0 is the first
            // seat again.
            naTahu = static_cast<std::size_t>(u->misto) + (u->druh == DruhUdalosti::konecKola ? 1 : 0);
            break;
        }
    }
    // The test for an empty list also keeps the remainder from dividing by zero.
    return text + "; na tahu je " + (mista.empty() ? std::string() : mista[naTahu % mista.size()].jmeno);
}

// The candidates of the state folder, the most recently written first.
std::vector<std::filesystem::path> vratKandidaty(const std::filesystem::path& slozka)
{
    std::vector<std::string> nazvy;
    sChybaSouboru chyba;
    if (!vypisSlozku(slozka, nazvy, chyba)) {
        return {};
    }
    std::vector<std::pair<std::int64_t, std::filesystem::path>> kandidati;
    const std::string_view pripona = kPriponaDeniku;
    for (const std::string& nazev : nazvy) {
        // The strict comparison leaves out a name that is nothing but the extension.
        if (nazev.size() > pripona.size() &&
            nazev.compare(nazev.size() - pripona.size(), pripona.size(), pripona) == 0) {
            const std::filesystem::path cesta = slozka / nazev;
            // A file whose time can't be read gets 0 and so sorts behind those written at any
            // later time.
            kandidati.emplace_back(vratCasZmeny(cesta).value_or(0), cesta);
        }
    }
    // Pairs are compared by time first and by path only when the times are equal, which makes the
    // order definite.
    std::sort(kandidati.begin(), kandidati.end(), [](const auto& a, const auto& b) { return a > b; });
    std::vector<std::filesystem::path> cesty;
    for (auto& kandidat : kandidati) {
        cesty.push_back(std::move(kandidat.second));
    }
    return cesty;
}

// The journal `cesta` as a game to resume, or nothing when it is none (and then it is dealt with).
std::optional<sRozehranaHra> prectiRozehranou(const std::filesystem::path& cesta,
                                              const std::filesystem::path& slozkaDat, std::ostream& chyby)
{
    sChybaSouboru chyba;
    // The lock comes before any reading, because the steps below may delete or move the journal.
    // When it can't be had, for instance because another process is playing the game, the journal
    // is left untouched.
    std::optional<DrzenyZamek> zamek = DrzenyZamek::ziskej(sPriponou(cesta, kPriponaZamku), chyba);
    if (!zamek) {
        return std::nullopt;
    }
    sCteniDeniku cteni = prectiDenik(cesta);
    if (!cteni.denik) {
        // Only a journal that was read but not understood is set aside. After a file error it
        // stays in place, since its content may be sound and readable next time.
        if (!cteni.chybaSouboru) {
            odloz(cesta, cteni.chyba, chyby);
        }
        return std::nullopt;
    }
    sRozehranaHra hra;
    hra.cesta = cesta;
    hra.denik = std::move(*cteni.denik);
    // A header with no events means that nothing was played, so the journal and its seed are
    // deleted without a message.
    if (hra.denik.udalosti.empty()) {
        smazSoubor(cesta, chyba);
        smazSoubor(sPriponou(cesta, kPriponaSeminka), chyba);
        return std::nullopt;
    }
    // A closed journal carries its own seed; one still being played has it in the file next to it.
    const std::optional<std::uint64_t> seminko =
        hra.denik.seminko ? hra.denik.seminko : prectiSouborSeminka(sPriponou(cesta, kPriponaSeminka));
    if (!seminko) {
        odloz(cesta, "chybi seminko jejich kostek", chyby);
        return std::nullopt;
    }
    // The seed has to produce the fingerprint written at the start of the game. With another seed
    // the dice would differ and the replay in udalost would not match.
    if (vratOtiskSeminka(*seminko) != hra.denik.hlavicka.otisk) {
        odloz(cesta, "seminko nesouhlasi s otiskem v hlavicce", chyby);
        return std::nullopt;
    }
    hra.seminko = *seminko;
    hra.zamek = std::move(zamek);
    hra.skoreHrace = posledniSoucet(hra.denik.udalosti, false);
    hra.skorePocitace = posledniSoucet(hra.denik.udalosti, true);
    // A game decided but cut short before its credits is resumed to them, where it is recorded.
    if (hra.denik.seminko || !hra.denik.hlavicka.terminal) {
        // Closed already, or fed by no terminal: nothing to resume, and nothing lost.
        const bool dohrany = hra.denik.jeDohrany();
        std::string duvod;
        // hra is moved away here, so whether the game was finished had to be read from it before
        // this.
        std::unique_ptr<ZapisDeniku> zapis = ZapisDeniku::pokracuj(std::move(hra), duvod);
        if (zapis) {
            // A decided game is closed as finished, any other as given up. If the journal already
            // has its closing lines, both calls add nothing and only move it.
            dohrany ? zapis->dokonci(slozkaDat, std::time(nullptr), duvod)
                    : zapis->vzdej(slozkaDat, std::time(nullptr), duvod);
        }
        return std::nullopt;
    }
    return hra;
}

} // namespace

// On success the returned object holds the lock and an open journal whose header is on disk. On
// failure it returns null with the reason in chyba.
std::unique_ptr<ZapisDeniku> ZapisDeniku::zacni(const std::filesystem::path& slozka, sHlavickaDeniku hlavicka,
                                                std::uint64_t seminko, std::string& chyba)
{
    sChybaSouboru chybaSouboru;
    if (!vytvorSlozky(slozka, chybaSouboru)) {
        chyba = vratPopis(chybaSouboru);
        return nullptr;
    }
    // The fingerprint is computed from the seed here, so whatever the caller put in hlavicka.otisk
    // is replaced.
    hlavicka.otisk = vratOtiskSeminka(seminko);
    // Start time and the first eight characters of the fingerprint, for example
    // hra-2026-12-25T13-10-00-1a2b3c4d once the colons are replaced.
    std::string nazev = "hra-" + hlavicka.zacatek.substr(0, 19) + "-" + hlavicka.otisk.substr(0, 8);
    std::replace(nazev.begin(), nazev.end(), ':', '-');
    std::unique_ptr<ZapisDeniku> zapis(new ZapisDeniku());
    zapis->m_seminko = seminko;
    // Two games of one seed started in one second: the second takes the next free name.
    for (int poradi = 1; !zapis->m_zamek && poradi < 100; ++poradi) {
        zapis->m_cesta = slozka / (nazev + (poradi > 1 ? "-" + std::to_string(poradi) : "") + kPriponaDeniku);
        // The lock is tried only for a name without a journal; if another process holds it, the
        // loop moves on to the next name.
        if (!vratCasZmeny(zapis->m_cesta)) {
            zapis->m_zamek = DrzenyZamek::ziskej(sPriponou(zapis->m_cesta, kPriponaZamku), chybaSouboru);
        }
    }
    // The file is looked for again under the lock, because another process could have created it
    // between the first look and the locking.
    if (!zapis->m_zamek || vratCasZmeny(zapis->m_cesta)) {
        chyba = vratPopis(chybaSouboru);
        return nullptr;
    }
    // The seed first: a journal is never without it, and never with it in the clear while it runs.
    if (!zapisAtomicky(sPriponou(zapis->m_cesta, kPriponaSeminka),
                       kZnackaSeminka + std::to_string(seminko) + "\n", chybaSouboru) ||
        !zapis->m_soubor.otevri(zapis->m_cesta, RezimOtevreni::pripojovani, chybaSouboru)) {
        chyba = vratPopis(chybaSouboru);
        return nullptr;
    }
    // The header is synchronised at once, so the journal can be recognised after a crash even if
    // no event followed.
    if (!zapis->pripoj(vratHlavickuDeniku(hlavicka), true)) {
        chyba = zapis->m_chyba;
        return nullptr;
    }
    return zapis;
}

// Takes hra over together with its lock. The events already written go to m_zapsane, and the game
// has to be played again from its seed, passing each of them to udalost before anything new is
// appended.
std::unique_ptr<ZapisDeniku> ZapisDeniku::pokracuj(sRozehranaHra hra, std::string& chyba)
{
    std::unique_ptr<ZapisDeniku> zapis(new ZapisDeniku());
    zapis->m_cesta = hra.cesta;
    zapis->m_seminko = hra.seminko;
    zapis->m_zamek = std::move(hra.zamek);
    zapis->m_zapsane = std::move(hra.denik.udalosti);
    sChybaSouboru chybaSouboru;
    // When the last line was torn, the file is cut back to its whole lines first; otherwise the
    // next event would be glued to the fragment. Opening comes first because zkrat works on the
    // open file.
    if (!zapis->m_soubor.otevri(zapis->m_cesta, RezimOtevreni::pripojovani, chybaSouboru) ||
        (hra.denik.roztrzeny && !zapis->m_soubor.zkrat(hra.denik.bajtuCelych, chybaSouboru))) {
        chyba = vratPopis(chybaSouboru);
        return nullptr;
    }
    if (hra.denik.nedohrano || hra.denik.seminko) {
        // Given up already, only not moved: nothing more goes into it.
        zapis->m_porovnano = zapis->m_zapsane.size();
        // Makes udalost ignore what follows and uzavri skip the closing lines, so they are not
        // written twice.
        zapis->m_uzavreny = true;
    }
    return zapis;
}

// Destroying the object writes no closing lines and moves nothing, so an interrupted game keeps
// its journal in place for najdiRozehranou.
ZapisDeniku::~ZapisDeniku() = default;

// Works in two phases. While written events remain, each reported event must equal the next of
// them and nothing is written; a difference throws DenikNesedi and doesn't move the position.
// After the last one, new events are appended unless the journal is closed.
void ZapisDeniku::udalost(const sUdalostHry& udalost)
{
    if (m_porovnano < m_zapsane.size()) {
        if (udalost != m_zapsane[m_porovnano]) {
            throw DenikNesedi();
        }
        ++m_porovnano;
        return;
    }
    if (m_uzavreny) {
        return;
    }
    // Only the end of a turn or of the game waits for the disk. A power failure may therefore cost
    // the events of the turn in progress, while finished turns are kept.
    const bool konec = udalost.druh == DruhUdalosti::konecKola || udalost.druh == DruhUdalosti::konecHry;
    pripoj(vratRadekUdalosti(udalost), konec);
}

// The first error is remembered and refuses all later writes, so the journal can't get a gap in
// the middle. It is printed once, and udalost doesn't pass it on, so the game goes on without its
// journal.
bool ZapisDeniku::pripoj(const std::string& text, bool synchronizovat)
{
    if (!m_chyba.empty()) {
        return false;
    }
    sChybaSouboru chyba;
    if (m_soubor.zapisJednim(text, chyba) && (!synchronizovat || m_soubor.synchronizuj(chyba))) {
        return true;
    }
    m_chyba = "denik hry " + vratTisknutelnouCestu(m_cesta) + " nelze zapsat: " + vratPopis(chyba);
    std::cerr << "tarvino: " << m_chyba << std::endl;
    return false;
}

bool ZapisDeniku::dokonci(const std::filesystem::path& slozkaDat, std::time_t konec, std::string& chyba)
{
    return uzavri(slozkaDat, konec, false, chyba);
}

bool ZapisDeniku::vzdej(const std::filesystem::path& slozkaDat, std::time_t konec, std::string& chyba)
{
    return uzavri(slozkaDat, konec, true, chyba);
}

// May be called again after a failed move: m_uzavreny is set by then, so only the move is
// repeated. Until the move succeeds the seed's file stays and the lock remains held.
bool ZapisDeniku::uzavri(const std::filesystem::path& slozkaDat, std::time_t konec, bool nedohrano,
                         std::string& chyba)
{
    if (!m_uzavreny) {
        // Both lines go out in a single append and are synchronised before the journal is moved or
        // the seed's file deleted.
        const std::string konecDeniku =
            (nedohrano ? vratRadekNedohrano() : std::string()) + vratRadekSeminka(m_seminko);
        if (!pripoj(konecDeniku, true)) {
            chyba = m_chyba;
            return false;
        }
        m_uzavreny = true;
    }
    sChybaSouboru chybaSouboru;
    m_soubor.zavri(chybaSouboru);
    // Derived before m_cesta changes below; from the new path it would name a file in the folder
    // of finished games.
    const std::filesystem::path souborSeminka = sPriponou(m_cesta, kPriponaSeminka);
    std::filesystem::path kam;
    if (!presunDo(m_cesta, slozkaDat / kSlozkaHer, vratCasNazvu(konec), kPriponaDeniku, kam, chyba)) {
        return false;
    }
    m_cesta = kam;
    // The seed now stands in the journal itself, so its own file can go. The lock is released
    // last, when there is nothing left for another process to pick up.
    smazSoubor(souborSeminka, chybaSouboru);
    if (m_zamek) {
        m_zamek->uvolni();
        m_zamek.reset();
    }
    return true;
}

// Ends the writing without closing lines and sets the journal aside together with its seed. From
// here on udalost neither compares nor writes. m_cesta keeps the former path.
void ZapisDeniku::odloz(const std::string& proc, std::ostream& chyby)
{
    sChybaSouboru chyba;
    m_soubor.zavri(chyba);
    m_uzavreny = true;
    m_porovnano = m_zapsane.size();
    ::odloz(m_cesta, proc, chyby);
    if (m_zamek) {
        m_zamek->uvolni();
        m_zamek.reset();
    }
}

const std::filesystem::path& ZapisDeniku::vratCestu() const
{
    return m_cesta;
}

const std::string& ZapisDeniku::vratChybu() const
{
    return m_chyba;
}

// Returns the newest game that can be resumed, with its lock held. Looking has effects: unusable
// journals met on the way are deleted, closed or set aside, while those older than the returned
// one are not examined.
std::optional<sRozehranaHra> najdiRozehranou(const std::filesystem::path& slozka,
                                             const std::filesystem::path& slozkaDat, std::ostream& chyby)
{
    for (const std::filesystem::path& cesta : vratKandidaty(slozka)) {
        if (std::optional<sRozehranaHra> hra = prectiRozehranou(cesta, slozkaDat, chyby)) {
            return hra;
        }
    }
    return std::nullopt;
}

bool vzdejRozehranou(sRozehranaHra hra, const std::filesystem::path& slozkaDat, std::string& chyba)
{
    std::unique_ptr<ZapisDeniku> zapis = ZapisDeniku::pokracuj(std::move(hra), chyba);
    // When pokracuj fails, chyba already holds its reason and vzdej isn't called.
    return zapis && zapis->vzdej(slozkaDat, std::time(nullptr), chyba);
}

// A folder that can't be listed gives an empty result and no error. The order is that of
// vypisSlozku; nothing is sorted or read here.
std::vector<std::filesystem::path> vypisDohraneDeniky(const std::filesystem::path& slozkaDat)
{
    std::vector<std::string> nazvy;
    sChybaSouboru chyba;
    std::vector<std::filesystem::path> cesty;
    if (!vypisSlozku(slozkaDat / kSlozkaHer, nazvy, chyba)) {
        return cesty;
    }
    const std::string_view pripona = kPriponaDeniku;
    for (const std::string& nazev : nazvy) {
        if (nazev.size() > pripona.size() &&
            nazev.compare(nazev.size() - pripona.size(), pripona.size(), pripona) == 0) {
            cesty.push_back(slozkaDat / kSlozkaHer / nazev);
        }
    }
    return cesty;
}

std::string vratOtazkuPokracovani(const sRozehranaHra& hra)
{
    const std::string& z = hra.denik.hlavicka.zacatek;
    std::string datum = z;
    // Picks the parts by position: 2026-12-25T13:10:00+01:00 becomes 25.12.2026 13:10. A shorter
    // text is shown as it is, since substr throws when it starts beyond the end.
    if (z.size() >= 16) {
        datum = z.substr(8, 2) + "." + z.substr(5, 2) + "." + z.substr(0, 4) + " " + z.substr(11, 5);
    }
    // A list of players in the header means a game of seats, where each has a total; otherwise the
    // two totals kept in hra are enough.
    if (!hra.denik.hlavicka.hraci.empty()) {
        return "Mate rozehranou hru z " + datum + " (" + vratStavMist(hra.denik) + "). Pokracovat? (a/n)";
    }
    return "Mate rozehranou hru z " + datum + " (vy " + std::to_string(hra.skoreHrace) + " : pocitac " +
           std::to_string(hra.skorePocitace) + "). Pokracovat? (a/n)";
}
