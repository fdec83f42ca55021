/*
 * Parses a command line against a table of options and turns the result into a seed and game
 * rules. The Volby constructor walks the arguments once, puts options into m_zadane and the rest
 * into m_pozicni, and stops at the first error, which it keeps in m_chyba. vyridBezneVolby answers
 * an error, help or version with an exit status, or returns nothing when the program should go on.
 * vratSeminkoProgramu and prectiPravidla read the stored options and report bad values in their
 * own results. Text from the arguments goes through vratTisknutelne before it enters a message.
 */
#include "cli/Volby.h"

#include "platforma/EntropieSystemu.h"

#include <algorithm>
#include <charconv>
#include <ostream>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace {

const sVolbaPrikazu kNapoveda{"--help", "-h", nullptr, "vypise tuto napovedu"};
const sVolbaPrikazu kVerze{"--version", nullptr, nullptr, "vypise nazev programu a jeho verzi"};

bool stejne(const char* a, const std::string& b)
{
    // The null test has to come first: an option without a short form holds nullptr there, and
    // comparing a std::string with that is undefined.
    return a != nullptr && b == a;
}

// "-5": a negative number is a value of its own, never an option.
bool jeZaporneCislo(const std::string& text)
{
    // Without the size test a lone "-" would count as a number, since all_of is true for an empty
    // range.
    return text.size() > 1 && text[0] == '-' &&
           std::all_of(text.begin() + 1, text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Builds the left column of the help, such as "-h, --help" or "--cil N".
std::string levyRadek(const sVolbaPrikazu& volba)
{
    std::string text = volba.kratka != nullptr ? std::string(volba.kratka) + ", " : std::string();
    text += volba.dlouha;
    if (volba.hodnota != nullptr) {
        text += std::string(" ") + volba.hodnota;
    }
    return text;
}

} // namespace

Volby::Volby(const std::vector<sVolbaPrikazu>& tabulka, const std::vector<std::string>& argumenty,
             std::size_t pozicnich)
    : m_tabulka(tabulka)
{
    // A table may bring its own help or version entry; then it keeps its place and text, and the
    // help does not list the option twice.
    const auto chybi = [this](const sVolbaPrikazu& volba) { return najdi(volba.dlouha) == nullptr; };
    if (chybi(kNapoveda)) {
        m_tabulka.push_back(kNapoveda);
    }
    if (chybi(kVerze)) {
        m_tabulka.push_back(kVerze);
    }
    // Set by the first "--"; from then on even text that begins with a dash is positional.
    bool jenPozicni = false;
    for (std::size_t i = 0; i < argumenty.size() && m_chyba.empty(); ++i) {
        const std::string& argument = argumenty[i];
        if (!jenPozicni && argument == "--") {
            jenPozicni = true;
        } else if (!jenPozicni && argument.size() > 1 && argument[0] == '-' && !jeZaporneCislo(argument)) {
            // prectiVolbu moves i forward when the value of the option is the next argument. A
            // lone "-" and negative numbers do not come here and count as positional.
            prectiVolbu(argumenty, i);
        } else if (m_pozicni.size() < pozicnich) {
            m_pozicni.push_back(argument);
        } else {
            nastavChybu("nadbytecny argument " + argument);
        }
    }
}

Volby::Vysledek Volby::vratVysledek() const
{
    // An error outranks help and version, and help outranks version when both are given.
    if (!m_chyba.empty()) {
        return Vysledek::chyba;
    }
    if (ma(kNapoveda.dlouha)) {
        return Vysledek::napoveda;
    }
    return ma(kVerze.dlouha) ? Vysledek::verze : Vysledek::spust;
}

bool Volby::ma(const std::string& dlouha) const
{
    // m_zadane holds the long names, so an option typed in its short form is also found by the
    // long one.
    return std::any_of(m_zadane.begin(), m_zadane.end(),
                       [&dlouha](const std::pair<std::string, std::string>& z) { return z.first == dlouha; });
}

std::string Volby::vratHodnotu(const std::string& dlouha) const
{
    // Searching from the end makes the last occurrence win: "--cil 500 --cil 1000" gives 1000. An
    // option that was not given and one that takes no value both return an empty string.
    for (auto it = m_zadane.rbegin(); it != m_zadane.rend(); ++it) {
        if (it->first == dlouha) {
            return it->second;
        }
    }
    return std::string();
}

sCisloVolby Volby::vratCislo(const std::string& dlouha, std::uint64_t od, std::uint64_t po) const
{
    const std::string text = vratHodnotu(dlouha);
    const char* konec = text.data() + text.size();
    std::uint64_t cislo = 0;
    const auto [kde, vysledek] = std::from_chars(text.data(), konec, cislo);
    // The whole text has to be a number within the range. "12x" stops before the end, "-5" and an
    // empty text do not parse as unsigned, and a number too large for 64 bits sets the error code.
    if (vysledek != std::errc() || kde != konec || cislo < od || cislo > po) {
        return {std::nullopt, "volba " + dlouha + " chce cele cislo od " + std::to_string(od) + " do " +
                                  std::to_string(po) + ", ne \"" + vratTisknutelne(text) + "\""};
    }
    return {cislo, std::string()};
}

const std::vector<std::string>& Volby::vratPozicni() const
{
    return m_pozicni;
}

const std::string& Volby::vratChybu() const
{
    return m_chyba;
}

void Volby::vypisNapovedu(std::ostream& vystup, const std::string& uvod) const
{
    vystup << uvod << '\n' << '\n' << "Volby:" << '\n';
    std::size_t sirka = 0;
    for (const sVolbaPrikazu& volba : m_tabulka) {
        // The widest left column is measured first, so that the descriptions line up two spaces
        // after it.
        sirka = std::max(sirka, levyRadek(volba).size());
    }
    for (const sVolbaPrikazu& volba : m_tabulka) {
        std::string levy = levyRadek(volba);
        levy.resize(sirka + 2, ' ');
        vystup << "  " << levy << volba.popis << '\n';
    }
    vystup.flush();
}

std::vector<std::string> Volby::vratArgumenty(int argc, char* argv[])
{
    std::vector<std::string> argumenty;
    // argv[0] is the program's name, so the arguments start at 1.
    for (int i = 1; i < argc; ++i) {
        argumenty.emplace_back(argv[i]);
    }
    return argumenty;
}

// The result points into m_tabulka and would dangle if the table grew; the constructor therefore
// adds its entries before it parses any argument.
const sVolbaPrikazu* Volby::najdi(const std::string& text) const
{
    for (const sVolbaPrikazu& volba : m_tabulka) {
        if (stejne(volba.dlouha, text) || stejne(volba.kratka, text)) {
            return &volba;
        }
    }
    return nullptr;
}

void Volby::prectiVolbu(const std::vector<std::string>& argumenty, std::size_t& i)
{
    const std::string& argument = argumenty[i];
    // Only a long option is split at "=": "--cil=500" gives the name "--cil" and the value "500".
    // Otherwise rovnase is npos and substr returns the whole argument as the name.
    const std::size_t rovnase = argument.rfind("--", 0) == 0 ? argument.find('=') : std::string::npos;
    const std::string nazev = argument.substr(0, rovnase);
    const sVolbaPrikazu* volba = najdi(nazev);
    if (volba == nullptr) {
        nastavChybu("neznama volba " + nazev);
        return;
    }
    std::string hodnota;
    if (volba->hodnota == nullptr) {
        if (rovnase != std::string::npos) {
            nastavChybu(std::string("volba ") + volba->dlouha + " nebere hodnotu");
            return;
        }
    } else if (rovnase != std::string::npos) {
        hodnota = argument.substr(rovnase + 1);
    } else if (i + 1 < argumenty.size()) {
        // The next argument is taken as it stands, even if it begins with a dash, and the caller's
        // index moves on so that it is not read twice.
        hodnota = argumenty[++i];
    }
    // Covers "--cil=", an option at the very end of the line and an empty argument after it.
    if (volba->hodnota != nullptr && hodnota.empty()) {
        nastavChybu(std::string("volba ") + volba->dlouha + " potrebuje hodnotu " + volba->hodnota);
        return;
    }
    m_zadane.emplace_back(volba->dlouha, std::move(hodnota));
}

void Volby::nastavChybu(const std::string& chyba)
{
    // A non-empty m_chyba is what ends the constructor's loop and makes vratVysledek report an
    // error.
    m_chyba = vratTisknutelne(chyba);
}

// The status is 2 for a bad command line and 0 after help or version; nullopt means that none of
// these applied. Errors go to `chyby`, the rest to `vystup`.
std::optional<int> vyridBezneVolby(const Volby& volby, const char* program, const std::string& uvod,
                                   std::ostream& vystup, std::ostream& chyby)
{
    switch (volby.vratVysledek()) {
    case Volby::Vysledek::chyba:
        chyby << program << ": " << volby.vratChybu() << " (napoveda: " << program << " --help)" << std::endl;
        return 2;
    case Volby::Vysledek::napoveda:
        volby.vypisNapovedu(vystup, uvod);
        return 0;
    case Volby::Vysledek::verze:
        vystup << program << ' ' << vratVerziProgramu() << std::endl;
        return 0;
    case Volby::Vysledek::spust:
        break;
    }
    return std::nullopt;
}

// The status tells the outcomes apart: 0 with a seed, 2 when the given value is not acceptable, 1
// when the system could not supply one. In the last two cases chyba holds the reason.
sSeminkoProgramu vratSeminkoProgramu(const Volby& volby)
{
    sSeminkoProgramu vysledek;
    if (volby.ma(kVolbaSeminka)) {
        sCisloVolby cislo = volby.vratCislo(kVolbaSeminka, 0, kNejvetsiSeminko);
        vysledek.seminko = cislo.cislo;
        vysledek.zadane = true;
        vysledek.chyba = std::move(cislo.chyba);
        vysledek.status = cislo.cislo ? 0 : 2;
        return vysledek;
    }
    try {
        vysledek.seminko = vratSeminkoSystemu();
    } catch (const std::runtime_error& e) {
        vysledek.chyba = e.what();
        vysledek.status = 1;
    }
    return vysledek;
}

const char* vratVerziProgramu()
{
    return TARVINO_VERZE;
}

namespace {

const char* const kVolbaCil = "--cil";
const char* const kVolbaMinimum = "--minimum";
const char* const kVolbaVstup = "--vstup";
const char* const kVolbaPostupka = "--postupka";
const char* const kVolbaTriPary = "--tri-pary";
const char* const kVolbaPlne = "--plne";
const char* const kVolbaPosledniKolo = "--posledni-kolo";
const char* const kVolbaZacina = "--zacina";

// Points of an option: a multiple of 50 from `od` to `po`; the reason otherwise.
bool prectiBody(const Volby& volby, const char* volba, std::int32_t od, std::int32_t po, std::int32_t& body,
                std::string& chyba)
{
    // An option that was not given is no error and leaves `body` as it was, so the default of the
    // rules stays.
    if (!volby.ma(volba)) {
        return true;
    }
    const sCisloVolby cislo =
        volby.vratCislo(volba, static_cast<std::uint64_t>(od), static_cast<std::uint64_t>(po));
    // The range alone is not enough: 10025 lies within the limits of --cil but is not a multiple
    // of 50. The message replaces the one from vratCislo in order to name the step as well.
    if (!cislo.cislo || *cislo.cislo % kKrokPravidel != 0) {
        chyba = std::string("volba ") + volba + " chce nasobek 50 od " + std::to_string(od) + " do " +
                std::to_string(po) + ", ne \"" + vratTisknutelne(volby.vratHodnotu(volba)) + "\"";
        return false;
    }
    body = static_cast<std::int32_t>(*cislo.cislo);
    return true;
}

// The word of an option among `slova`: its index, or the reason it is none of them.
bool prectiSlovo(const Volby& volby, const char* volba, const std::vector<const char*>& slova,
                 std::size_t& index, std::string& chyba)
{
    // `index` stays untouched when the option is missing, so the caller's starting value acts as
    // the default.
    if (!volby.ma(volba)) {
        return true;
    }
    const std::string hodnota = volby.vratHodnotu(volba);
    std::string seznam;
    for (std::size_t i = 0; i < slova.size(); ++i) {
        if (hodnota == slova[i]) {
            index = i;
            return true;
        }
        // Collects the words for the message while searching: the last is joined by " nebo ",
        // those between by a comma, as in "hrac, pocitac nebo los".
        seznam += (i == 0 ? "" : i + 1 == slova.size() ? " nebo " : ", ") + std::string(slova[i]);
    }
    chyba = std::string("volba ") + volba + " chce " + seznam + ", ne \"" + vratTisknutelne(hodnota) + "\"";
    return false;
}

} // namespace

std::vector<sVolbaPrikazu> vratVolbyPravidel(bool sZacatkem)
{
    std::vector<sVolbaPrikazu> volby = {
        {kVolbaCil, nullptr, "N", "konecne skore: nasobek 50 od 50 do 20000 (vychozi 10000)"},
        {kVolbaMinimum, nullptr, "N", "nejmene bodu k zapsani kola: 50 az 2000 (vychozi 350)"},
        {kVolbaVstup, nullptr, "N", "nejmene bodu prvniho zapsaneho kola strany: od minima do 2000"},
        {kVolbaPostupka, nullptr, "N", "body za postupku 1-6: 0 az 5000, 0 neboduje (vychozi 2000)"},
        {kVolbaTriPary, nullptr, "N", "body za tri pary: 0 az 5000, 0 neboduje (vychozi 500)"},
        {kVolbaPlne, nullptr, "X", "po hre do plnych: povinne (vychozi) nebo volitelne, lze zapsat"},
        {kVolbaPosledniKolo, nullptr, nullptr, "kdo dosahne konecneho skore, da souperi jeste jedno kolo"},
    };
    // Only programs that ask for it offer the choice of who starts. For the others prectiPravidla
    // finds no such option and keeps index 0.
    if (sZacatkem) {
        volby.push_back({kVolbaZacina, nullptr, "X", "kdo zacina: hrac (vychozi), pocitac nebo los kostkou"});
    }
    return volby;
}

sPravidlaVoleb prectiPravidla(const Volby& volby)
{
    PravidlaHry p;
    std::string chyba;
    std::size_t plne = 0;
    std::size_t zacina = 0;
    // The chain stops at the first option that fails, so chyba holds the reason for that one.
    const bool cisla =
        prectiBody(volby, kVolbaCil, kNejmensiCil, kNejvetsiCil, p.cil, chyba) &&
        prectiBody(volby, kVolbaMinimum, kNejmensiMinimum, kNejvetsiMinimum, p.minimum, chyba) &&
        prectiBody(volby, kVolbaVstup, kNejmensiMinimum, kNejvetsiVstup, p.vstup, chyba) &&
        prectiBody(volby, kVolbaPostupka, 0, kNejvetsiHodnotaHodu, p.postupka, chyba) &&
        prectiBody(volby, kVolbaTriPary, 0, kNejvetsiHodnotaHodu, p.triPary, chyba) &&
        prectiSlovo(volby, kVolbaPlne, {"povinne", "volitelne"}, plne, chyba) &&
        prectiSlovo(volby, kVolbaZacina, {"hrac", "pocitac", "los"}, zacina, chyba);
    if (!cisla) {
        return {std::nullopt, chyba};
    }
    // Without its own option the entry limit follows the minimum, so "--minimum 500" alone also
    // sets it to 500. This has to come after the minimum has been read.
    if (!volby.ma(kVolbaVstup)) {
        p.vstup = p.minimum;
    }
    p.plneVolitelne = plne == 1;
    p.posledniKolo = volby.ma(kVolbaPosledniKolo);
    // The index of the word is cast directly, so the order of the words in the list above must
    // match the values of Zacina.
    p.zacina = static_cast<Zacina>(zacina);
    // "--cil 400 --minimum 500" passes both range checks and is refused here, with both options
    // named. A minimum left at its default skips this test and is judged by vratChybu alone.
    if (volby.ma(kVolbaMinimum) && p.minimum > p.cil) {
        return {std::nullopt, std::string("volba ") + kVolbaMinimum + " chce nejvyse konecne skore " +
                                  kVolbaCil + " " + std::to_string(p.cil) + ", ne " +
                                  std::to_string(p.minimum)};
    }
    // The rules check themselves last, when each value is in place and combinations of them can be
    // judged.
    chyba = p.vratChybu();
    if (!chyba.empty()) {
        return {std::nullopt, chyba};
    }
    return {p, std::string()};
}
