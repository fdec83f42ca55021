/*
 * Replays the events of a journal under the rules of the game and passes the resulting turns to
 * the review of decisions. PrevodUdalosti does the conversion and checks sides, dice, points and
 * totals on the way, so events that contradict the rules are refused. nactiPartiiRozboru picks and
 * converts one journal, after which vypisRozborPartie or vypisRozborMist reviews and prints it.
 * sectiRozbory does the same for many journals of two sides and adds up the results by rule set
 * for vypisRozboryHer.
 */
#include "historie/RozborDeniku.h"

#include "historie/StatistikyHistorie.h"
#include "historie/ZapisDeniku.h"
#include "model/Mistr.h"
#include "model/Radce.h"
#include "model/RozborBodu.h"
#include "platforma/SouboryPlatformy.h"
#include "platforma/Text.h"

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <utility>

namespace {

// The combinations of `kombinace` whose dice show `steny` and whose points add up to `body`:
// the lowest such mask, 0 when there is none.
std::uint32_t najdiMasku(const std::vector<sKombinace>& kombinace, std::vector<int> steny, int body)
{
    // Both lists of faces are sorted before they are compared, so the order in which the dice were
    // set aside does not matter; `steny` is a copy for that reason.
    std::sort(steny.begin(), steny.end());
    // Bit i stands for kombinace[i], so mask 5 means the first and the third combination. Starting
    // from 1 leaves out the empty choice and keeps 0 free to mean that nothing was found.
    for (std::uint32_t maska = 1; maska < (1U << kombinace.size()); ++maska) {
        std::vector<int> maskySteny;
        int maskyBody = 0;
        for (std::size_t i = 0; i < kombinace.size(); ++i) {
            if ((maska >> i) & 1U) {
                maskyBody += kombinace[i].body;
                for (const sKostkaPoradi& kostka : kombinace[i].kostkyKombinace) {
                    maskySteny.push_back(kostka.hodnota);
                }
            }
        }
        std::sort(maskySteny.begin(), maskySteny.end());
        // The points must match as well as the faces, because equal dice can be made up of
        // different combinations.
        if (maskyBody == body && maskySteny == steny) {
            return maska;
        }
    }
    return 0;
}

// The events of a journal turned into the steps of its game, one event at a time.
class PrevodUdalosti {
public:
    // Keeps references into `partie`, which must outlive the converter and have its rules and
    // number of sides set before the first event.
    PrevodUdalosti(sPartieDeniku& partie, bool mista)
        : m_partie(partie),
          m_pravidla(partie.pravidla),
          m_mista(mista)
    {
    }

    // Takes the events in the order they were played. After a false the game is only partly built
    // and must not be used.
    bool pridej(const sUdalostHry& u, std::string& chyba)
    {
        switch (u.druh) {
        case DruhUdalosti::hod:
            return hod(u, chyba);
        case DruhUdalosti::odlozeno:
            if (!m_vTahu || vratKdo(u) != m_kdoTahu) {
                return nesedi(chyba, "odlozeni mimo tah");
            }
            // Several such events may follow one throw. They are gathered here and matched to
            // combinations together, once the throw is closed.
            m_odlozeneSteny.insert(m_odlozeneSteny.end(), u.hodnoty.begin(), u.hodnoty.end());
            m_odlozeneBody += u.body;
            return true;
        case DruhUdalosti::doPlnych:
            m_doPlnych = m_vTahu;
            return true;
        case DruhUdalosti::konecKola:
            return konecKola(u, chyba);
        case DruhUdalosti::konecHry:
            m_partie.dohrana = true;
            return true;
        // The remaining kinds change neither the dice nor the score and are passed over.
        default:
            return true;
        }
    }

    // The end of the events: a throw left without its decision is left out.
    bool dokonci(std::string& chyba)
    {
        // There is nothing to close after a finished turn, and a throw played by "do plnych" needs
        // no mask.
        if (!m_vTahu || m_partie.partie.tahy.back().hody.empty() || m_doPlnych) {
            return true;
        }
        // The throw offered combinations but none was chosen, so it holds no decision to review.
        // Removing it may leave the turn without a throw.
        if (m_odlozeneSteny.empty() && !m_kombinace.empty()) {
            m_partie.partie.tahy.back().hody.pop_back();
            return true;
        }
        return uzavriHod(chyba);
    }

private:
    // Who an event belongs to: its seat in a game of seats, else 0 the human and 1 the computer.
    static int vratKdo(const sUdalostHry& u) { return u.misto >= 0 ? u.misto : (u.pocitac ? 1 : 0); }

    // The first throw of a turn: of the side whose turn it is; the order of play from the
    // first turn's side on (in a game of seats the seats in turn from the one that started).
    bool novyTah(const sUdalostHry& u)
    {
        const std::size_t tahu = m_partie.partie.tahy.size();
        const auto stran = static_cast<std::size_t>(m_partie.stran);
        const int kdo = vratKdo(u);
        // Refuses a side without a place in the score table, seats mixed with letters, and a seat
        // beyond those of the game.
        if (kdo < 0 || static_cast<std::size_t>(kdo) >= m_skore.size() || (u.misto >= 0) != m_mista ||
            (m_mista && static_cast<std::size_t>(kdo) >= stran)) {
            return false;
        }
        if (tahu == 0) {
            m_prvni = kdo;
            m_partie.prvniMisto = kdo;
            // Sides are numbered by the order of play, not by who they are: the computer is side 0
            // if it threw first, otherwise side 1.
            m_partie.stranaPocitace = u.pocitac ? 0 : 1;
        }
        const std::size_t strana = tahu % stran;
        // With three seats and seat 2 starting, the second turn has strana 1 and belongs to seat
        // (2 + 1) % 3 = 0. In the game of two the expected value is 1 when it is the computer's
        // turn, as in vratKdo.
        const int ocekavany = m_mista ? static_cast<int>((static_cast<std::size_t>(m_prvni) + strana) % stran)
                                      : (strana == static_cast<std::size_t>(m_partie.stranaPocitace) ? 1 : 0);
        if (kdo != ocekavany) {
            return false;
        }
        // The turn stores its place in the order of play and not the seat; pojmenujMista puts the
        // names into that same order.
        m_partie.partie.tahy.push_back({static_cast<std::int32_t>(strana), {}});
        m_vTahu = true;
        m_kdoTahu = kdo;
        m_skoreKola = 0;
        return true;
    }

    // Returns false in every case, so a caller can set the message and fail in one statement.
    static bool nesedi(std::string& chyba, const std::string& proc)
    {
        chyba = "udalosti deniku nesedi s pravidly hry (" + proc + ")";
        return false;
    }

    // Starts a turn when none is open. Otherwise it closes the previous throw first, which has to
    // happen before m_kombinace is replaced, because the dice set aside belong to that older
    // throw.
    bool hod(const sUdalostHry& u, std::string& chyba)
    {
        // Checked here again, since the events may also reach prevedUdalosti without having been
        // read from a journal.
        if (u.hodnoty.empty() || u.hodnoty.size() > static_cast<std::size_t>(kPocetKostek) ||
            std::any_of(u.hodnoty.begin(), u.hodnoty.end(), [](int s) { return s < 1 || s > kPocetSten; })) {
            return nesedi(chyba, "hod bez platnych sten");
        }
        if (!m_vTahu) {
            if (!novyTah(u)) {
                return nesedi(chyba, "strany se nestridaji");
            }
        } else if (vratKdo(u) != m_kdoTahu || !uzavriHod(chyba)) {
            // An empty message means that the side was wrong, because uzavriHod fills it whenever
            // it fails. This relies on `chyba` being empty when the method is called.
            return chyba.empty() ? nesedi(chyba, "hod druhe strany uprostred tahu") : false;
        }
        sHodPartie hod;
        hod.steny.assign(u.hodnoty.begin(), u.hodnoty.end());
        m_kombinace = vratKombinaceHodu(hod.steny, m_pravidla);
        m_partie.partie.tahy.back().hody.push_back(std::move(hod));
        // What was set aside or announced belongs to a single throw, so it starts afresh with each
        // one.
        m_doPlnych = false;
        m_odlozeneSteny.clear();
        m_odlozeneBody = 0;
        return true;
    }

    // The throw before the next one of the turn: "Hra do plnych!" or the combinations set aside.
    bool uzavriHod(std::string& chyba)
    {
        if (m_partie.partie.tahy.back().hody.empty()) {
            return true;
        }
        if (m_doPlnych) {
            // All combinations of the throw count and the player chose none, so the mask is left
            // as it is.
            m_skoreKola += soucetBoduVsech(m_kombinace);
            return true;
        }
        const std::uint32_t maska = najdiMasku(m_kombinace, m_odlozeneSteny, m_odlozeneBody);
        if (maska == 0) {
            return nesedi(chyba, "odlozene kostky nejsou kombinace hodu");
        }
        // The mask is the player's decision as the review sees it; the points join the turn's sum
        // only now that the choice is known to be possible.
        m_partie.partie.tahy.back().hody.back().maska = maska;
        m_skoreKola += m_odlozeneBody;
        return true;
    }

    // The last throw is never closed by uzavriHod: its combinations are added here in full. With
    // 100 points set aside before and 150 in the last throw the event has to say 250.
    bool konecKola(const sUdalostHry& u, std::string& chyba)
    {
        if (!m_vTahu || vratKdo(u) != m_kdoTahu || m_partie.partie.tahy.back().hody.empty()) {
            return nesedi(chyba, "konec kola mimo tah");
        }
        int& skore = m_skore[static_cast<std::size_t>(m_kdoTahu)];
        if (u.body > 0) {
            if (u.body != m_skoreKola + soucetBoduVsech(m_kombinace)) {
                return nesedi(chyba, "zapsane body nejsou body kola");
            }
            // The minimum is asked for with the score before this turn, so the points must not be
            // added until afterwards.
            if (u.body < m_pravidla.vratMinimum(skore)) {
                return nesedi(chyba, "zapis pod minimem");
            }
            m_partie.partie.tahy.back().hody.back().zapsat = true;
        } else if (!m_kombinace.empty()) {
            // A turn ending with zero points is accepted only if its last throw had no
            // combination.
            return nesedi(chyba, "ztraceny tah po hodu s kombinaci");
        }
        skore += u.body;
        // The recorded total must equal the sum kept here, which reveals a missing or altered
        // turn.
        if (u.celkem != skore) {
            return nesedi(chyba, "celkove skore nesedi");
        }
        m_vTahu = false;
        return true;
    }

    // Owned by the caller and filled step by step.
    sPartieDeniku& m_partie;
    const PravidlaHry& m_pravidla;
    // True from the first throw of a turn until its end event; the turn being built is then the
    // last one in `tahy`.
    bool m_vTahu = false;
    /// The events name seats (a game of --hraci).
    bool m_mista = false;
    // Whose turn is open, numbered as by vratKdo: a seat, or 0 for the human and 1 for the
    // computer.
    int m_kdoTahu = 0;
    int m_prvni = 0;
    bool m_doPlnych = false;
    // The combinations of the latest throw, replaced with every new one.
    std::vector<sKombinace> m_kombinace;
    // The dice set aside since the latest throw, and below them their points.
    std::vector<int> m_odlozeneSteny;
    int m_odlozeneBody = 0;
    // The points of the turn's closed throws; the latest throw is not in it yet.
    int m_skoreKola = 0;
    // The total of each side, indexed by vratKdo and not by the order of play.
    std::array<int, kNejviceHracu> m_skore{};
};

// The game was decided: its events hold the end of the game (a pause of the credits may follow it).
bool jeRozhodnuta(const sDenikHry& denik)
{
    return std::any_of(denik.udalosti.begin(), denik.udalosti.end(),
                       [](const sUdalostHry& u) { return u.druh == DruhUdalosti::konecHry; });
}

// Only the file name, made printable, so messages do not show the folders.
std::string vratNazev(const std::filesystem::path& cesta)
{
    return vratTisknutelnouCestu(cesta.filename());
}

// The last finished game among the journals of `slozkaDat`, newest first.
std::optional<std::filesystem::path> najdiPosledni(const std::filesystem::path& slozkaDat)
{
    const std::vector<std::filesystem::path> deniky = vypisDohraneDeniky(slozkaDat);
    for (auto it = deniky.rbegin(); it != deniky.rend(); ++it) {
        const sCteniDeniku cteni = prectiDenik(*it);
        // A journal that cannot be read or lacks the end of the game is passed over, and the
        // search goes on with the one before it.
        if (cteni.denik && jeRozhodnuta(*cteni.denik)) {
            return *it;
        }
    }
    return std::nullopt;
}

} // namespace

namespace {

// The sides of a game of seats in the order of play, from the seat that started: their names,
// who of them are people; with two seats the names of the review's two sides too.
void pojmenujMista(sPartieDeniku& partie, const std::vector<sMistoHrace>& mista)
{
    const std::size_t stran = mista.size();
    for (std::size_t k = 0; k < stran; ++k) {
        // With three seats and seat 2 starting, the order is 2, 0, 1. The starting seat is known
        // only from the first throw, so this has to run after the events.
        const sMistoHrace& misto = mista[(static_cast<std::size_t>(partie.prvniMisto) + k) % stran];
        partie.jmena.push_back(misto.jmeno);
        partie.lide.push_back(misto.jeClovek());
    }
    if (stran == 2) {
        partie.popis.jmena = {partie.jmena[0], partie.jmena[1]};
        // With two seats the first side that is not a person is taken as the computer's. If both
        // are people the value is 1, so `lide` has to be asked who really is one.
        partie.stranaPocitace = partie.lide[0] ? 1 : 0;
    }
}

} // namespace

// Converts events from any source. An empty `mista` means the game of two with the letters H and
// P, otherwise there are as many sides as seats. On failure `chyba` says why and `partie` stays
// half filled.
bool prevedUdalosti(const std::vector<sUdalostHry>& udalosti, const std::string& souper,
                    sPartieDeniku& partie, std::string& chyba, const PravidlaHry& pravidla,
                    const std::vector<sMistoHrace>& mista)
{
    partie = sPartieDeniku{};
    // Set before the converter is made, because it refers to the rules inside `partie`.
    partie.pravidla = pravidla;
    partie.stran = mista.empty() ? 2 : static_cast<int>(mista.size());
    PrevodUdalosti prevod(partie, !mista.empty());
    for (const sUdalostHry& udalost : udalosti) {
        if (!prevod.pridej(udalost, chyba)) {
            return false;
        }
    }
    if (!mista.empty()) {
        pojmenujMista(partie, mista);
        return prevod.dokonci(chyba);
    }
    // Only these three names of opponents are shown as they are; any other becomes "pocitac".
    const bool znamy = souper == "mistr" || souper == "optimum" || souper == "naivni";
    const auto pocitac = static_cast<std::size_t>(partie.stranaPocitace);
    partie.popis.jmena[pocitac] = znamy ? souper : "pocitac";
    partie.popis.jmena[1 - pocitac] = "hrac";
    partie.jmena = {partie.popis.jmena[0], partie.popis.jmena[1]};
    // Exactly one of the two is false, the computer's side.
    partie.lide = {pocitac != 0, pocitac != 1};
    return prevod.dokonci(chyba);
}

// Takes the rules and seats from the header and leaves the rest to prevedUdalosti. Rules unknown
// to the program end the conversion, since the points could not be checked without them.
bool prevedDenik(const sDenikHry& denik, sPartieDeniku& partie, std::string& chyba)
{
    const std::optional<PravidlaHry> pravidla = PravidlaHry::prectiSlovo(denik.hlavicka.pravidla);
    if (!pravidla) {
        chyba = "denik je hran podle pravidel, ktera tento program nezna";
        return false;
    }
    std::vector<sMistoHrace> mista;
    if (!denik.hlavicka.hraci.empty()) {
        sSeznamHracu seznam = prectiSeznamHracu(denik.hlavicka.hraci);
        if (!seznam.chyba.empty()) {
            chyba = "hraci v hlavicce deniku nejsou platny seznam";
            return false;
        }
        mista = std::move(seznam.mista);
    }
    return prevedUdalosti(denik.udalosti, denik.hlavicka.souper, partie, chyba, *pravidla, mista);
}

// Collects the events of a running game and hands each on to `dalsi`, which may be null.
SberUdalosti::SberUdalosti(PozorovatelHry* dalsi) : m_dalsi(dalsi) {}

SberUdalosti::~SberUdalosti() = default;

void SberUdalosti::udalost(const sUdalostHry& udalost)
{
    // Stored before it is passed on, so the event is kept even if the next observer throws an
    // exception.
    m_udalosti.push_back(udalost);
    if (m_dalsi != nullptr) {
        m_dalsi->udalost(udalost);
    }
}

// A reference to the collector's own list, which grows with further events and ends with the
// collector.
const std::vector<sUdalostHry>& SberUdalosti::vratUdalosti() const
{
    return m_udalosti;
}

// Loads the game to review. On failure it prints the reason and sets `status` to 2; on success
// `status` is not touched.
std::optional<sPartieDeniku> nactiPartiiRozboru(const sZadaniRozboru& zadani, std::ostream& chyby,
                                                int& status)
{
    const char* const program = "tarvino --rozbor";
    std::filesystem::path cesta = zadani.soubor;
    // Without a named file the latest finished game is taken. A named journal may be of an
    // unfinished game, as only the search asks for the end.
    if (cesta.empty()) {
        const std::optional<std::filesystem::path> posledni = najdiPosledni(zadani.slozkaDat);
        if (!posledni) {
            chyby << program << ": zadna dohrana hra s denikem k rozboru" << std::endl;
            status = 2;
            return std::nullopt;
        }
        cesta = *posledni;
    }
    const sCteniDeniku cteni = prectiDenik(cesta);
    sPartieDeniku partie;
    std::string chyba = cteni.chyba;
    // `chyba` holds the reading error if there was one, otherwise prevedDenik fills it.
    if (cteni.denik && prevedDenik(*cteni.denik, partie, chyba)) {
        return partie;
    }
    chyby << program << ": " << vratNazev(cesta) << ": " << (chyba.empty() ? "neni to denik hry" : chyba)
          << std::endl;
    status = 2;
    return std::nullopt;
}

RozborHry vytvorRozbor(const Mistr& mistr)
{
    const PravidlaHry& pravidla = mistr.vratPravidla();
    PravidlaHry vstup = pravidla;
    // The second solution is for the same rules with the minimum replaced by their `vstup` value;
    // the review receives both.
    vstup.minimum = pravidla.vstup;
    return {mistr, Radce::vratSdileneOptimum(pravidla), Radce::vratSdileneOptimum(vstup)};
}

// Reviews a game of two sides with the solution `mistr`. Returns 0 when everything asked for was
// written, otherwise 1.
int vypisRozborPartie(const sPartieDeniku& partie, const Mistr& mistr, const sZadaniRozboru& zadani,
                      std::ostream& vystup, std::ostream& chyby)
{
    sRozborHry rozbor;
    sChybaPartie chyba;
    // A solution computed for other rules would judge the decisions by wrong chances, so the keys
    // are compared before the review starts.
    if (mistr.vratPravidla().vratKlic() != partie.pravidla.vratKlic()) {
        chyby << "tarvino --rozbor: reseni hry je pro jina pravidla, nez podle kterych se hra hrala"
              << std::endl;
        return 1;
    }
    if (!vytvorRozbor(mistr).rozeber(partie.partie, rozbor, chyba)) {
        chyby << "tarvino --rozbor: tah " << chyba.tah << ", hod " << chyba.hod << ": " << chyba.duvod
              << std::endl;
        return 1;
    }
    if (zadani.tsv) {
        vypisRozborTsv(vystup, rozbor);
    } else {
        vypisRozbor(vystup, rozbor, partie.popis, zadani.utf8);
    }
    // The text is sent out before the picture is tried, so it remains even if the picture cannot
    // be written and the result is 1.
    vystup.flush();
    if (!zadani.svg.empty()) {
        sChybaSouboru chybaSouboru;
        if (!zapisSvgRozboru(zadani.svg, rozbor, partie.popis, chybaSouboru)) {
            chyby << "tarvino --rozbor: obrazek " << vratTisknutelnouCestu(zadani.svg)
                  << " nelze zapsat: " << vratPopis(chybaSouboru) << std::endl;
            return 1;
        }
    }
    return 0;
}

// Reviews by points instead of the chance to win, so it works for any number of sides and needs no
// Mistr.
int vypisRozborMist(const sPartieDeniku& partie, const sZadaniRozboru& zadani, std::ostream& vystup,
                    std::ostream& chyby)
{
    PravidlaHry vstup = partie.pravidla;
    vstup.minimum = partie.pravidla.vstup;
    const RozborBodu rozbor(partie.pravidla, Radce::vratSdileneOptimum(partie.pravidla),
                            Radce::vratSdileneOptimum(vstup));
    sRozborBodu vysledek;
    sChybaPartie chyba;
    if (!rozbor.rozeber(partie.partie, partie.stran, vysledek, chyba)) {
        chyby << "tarvino --rozbor: tah " << chyba.tah << ", hod " << chyba.hod << ": " << chyba.duvod
              << std::endl;
        return 1;
    }
    if (zadani.tsv) {
        vypisRozborBoduTsv(vystup, vysledek, partie.lide);
    } else {
        vypisRozborBodu(vystup, vysledek, partie.jmena, partie.lide, partie.dohrana);
    }
    vystup.flush();
    // There is no picture for this review. The text is already printed, but the unmet request
    // still gives 1.
    if (!zadani.svg.empty()) {
        chyby << "tarvino --rozbor: hra vice nez dvou hracu nema graf sance na vyhru, obrazek "
              << vratTisknutelnouCestu(zadani.svg) << " se nezapsal" << std::endl;
        return 1;
    }
    return 0;
}

namespace {

// The sums of one reviewed game into those of its rule set.
void pridejRozbor(sRozboryHer& rozbory, const sPartieDeniku& partie, const sRozborHry& vysledek)
{
    // The game counts once, though both its sides are added below; if both are people, both go to
    // index 0.
    ++rozbory.her;
    for (std::size_t s = 0; s < 2; ++s) {
        // [0] the people, [1] the computer players, whichever moved first.
        const std::size_t kdo = s < partie.lide.size() && partie.lide[s] ? 0 : 1;
        const sSoucetStrany& strana = vysledek.strany[s];
        rozbory.rozhodnuti[kdo] += strana.rozhodnuti;
        rozbory.ztraty[kdo] += strana.ztraty;
        rozbory.stesti[kdo] += strana.stesti;
    }
}

// The set of `pravidla` among `skupiny`, added when new and there is room; nullptr otherwise.
sSkupinaRozboru* najdiSkupinu(std::vector<sSkupinaRozboru>& skupiny, const PravidlaHry& pravidla)
{
    const auto skupina = std::find_if(skupiny.begin(), skupiny.end(), [&pravidla](const sSkupinaRozboru& s) {
        return s.pravidla == pravidla;
    });
    if (skupina != skupiny.end()) {
        // The pointer leads into the vector and holds only until the next group is added, so
        // sectiRozbory asks for it again with every journal.
        return &*skupina;
    }
    if (skupiny.size() >= kNejviceSkupinRozboru) {
        return nullptr;
    }
    skupiny.push_back({pravidla, {}});
    return &skupiny.back();
}

} // namespace

// Journals that cannot be read, converted or reviewed are left out without a message. `reseni`
// supplies the solution for a rule set and may return nullptr, which leaves out the games of that
// set.
std::vector<sSkupinaRozboru> sectiRozbory(const std::vector<std::filesystem::path>& deniky,
                                          const std::function<const Mistr*(const PravidlaHry&)>& reseni)
{
    std::vector<sSkupinaRozboru> skupiny;
    for (const std::filesystem::path& cesta : deniky) {
        const sCteniDeniku cteni = prectiDenik(cesta);
        sPartieDeniku partie;
        std::string chyba;
        // A game of more than two seats has no chance to win to weigh it by.
        if (!cteni.denik || !jeRozhodnuta(*cteni.denik) || !prevedDenik(*cteni.denik, partie, chyba) ||
            partie.stran != 2) {
            continue;
        }
        sSkupinaRozboru* skupina = najdiSkupinu(skupiny, partie.pravidla);
        // The solution is asked for only when the rule set has a group, so none is requested for
        // sets beyond the limit.
        const Mistr* mistr = skupina != nullptr ? reseni(partie.pravidla) : nullptr;
        sRozborHry vysledek;
        sChybaPartie chybaPartie;
        if (mistr == nullptr || mistr->vratPravidla().vratKlic() != partie.pravidla.vratKlic() ||
            !vytvorRozbor(*mistr).rozeber(partie.partie, vysledek, chybaPartie) || vysledek.vitez < 0) {
            continue;
        }
        pridejRozbor(skupina->rozbory, partie, vysledek);
    }
    // A group is made before its game is reviewed, so one whose games all failed stays empty and
    // is removed here.
    skupiny.erase(std::remove_if(skupiny.begin(), skupiny.end(),
                                 [](const sSkupinaRozboru& s) { return s.rozbory.her == 0; }),
                  skupiny.end());
    return skupiny;
}

namespace {

// Czech has three forms: 1 hra, 2 to 4 hry, and her for 0 and from 5 up.
std::string vratPocetHer(int her)
{
    const char* slovo = her == 1 ? " hra" : her >= 2 && her <= 4 ? " hry" : " her";
    return std::to_string(her) + slovo;
}

// The human's mean loss per decision and luck per game beside the computer's.
void vypisTabulku(std::ostream& vystup, const sRozboryHer& rozbory)
{
    // Gives zero when there is nothing to divide by, for instance when a side made no decision.
    const auto prumer = [](double soucet, double pocet) { return pocet > 0.0 ? soucet / pocet : 0.0; };
    const auto radek = [&vystup](const std::string& nazev, const std::string& hrac,
                                 const std::string& pocitac) {
        vystup << "  " << doplnVpravo(nazev, 40) << doplnVlevo(hrac, 10) << doplnVlevo(pocitac, 10) << '\n';
    };
    radek("", "hrac", "pocitac");
    radek("prumerna ztrata na rozhodnuti",
          desetinne(prumer(rozbory.ztraty[0], static_cast<double>(rozbory.rozhodnuti[0])), 3),
          desetinne(prumer(rozbory.ztraty[1], static_cast<double>(rozbory.rozhodnuti[1])), 3));
    const auto stesti = [&](std::size_t kdo) {
        const double hodnota = prumer(rozbory.stesti[kdo], rozbory.her);
        // The plus is added by hand; a negative number brings its own sign.
        return (hodnota >= 0.0 ? "+" : "") + desetinne(hodnota, 2);
    };
    radek("stesti na hru", stesti(0), stesti(1));
    radek("rozhodnuti", std::to_string(rozbory.rozhodnuti[0]), std::to_string(rozbory.rozhodnuti[1]));
}

} // namespace

void vypisRozboryHer(std::ostream& vystup, const std::vector<sSkupinaRozboru>& skupiny)
{
    int her = 0;
    for (const sSkupinaRozboru& skupina : skupiny) {
        her += skupina.rozbory.her;
    }
    vystup << "\nRozbor her s denikem (" << vratPocetHer(her) << "), v procentnich bodech sance na vyhru:\n";
    if (her == 0) {
        vystup << "  zadna dohrana hra s denikem\n";
        return;
    }
    // A single group with the default rules is printed without a heading; other rules are named
    // even when they are the only ones.
    if (skupiny.size() == 1 && skupiny.front().pravidla.jsouVychozi()) {
        vypisTabulku(vystup, skupiny.front().rozbory);
        return;
    }
    // Each rule set on its own, as the record's statistics show them.
    for (const sSkupinaRozboru& skupina : skupiny) {
        vystup << "Pravidla: " << vratPopisSadyPravidel(skupina.pravidla) << " ("
               << vratPocetHer(skupina.rozbory.her) << ")\n";
        vypisTabulku(vystup, skupina.rozbory);
    }
}
