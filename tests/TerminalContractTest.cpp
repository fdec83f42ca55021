#include "terminal/Terminal.h"
#include "terminal/TerminalPosix.h"

#include "TempDir.h"
#include "TerminalRecording.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>

// The game owns its back-end through a Terminal pointer.
static_assert(std::has_virtual_destructor_v<Terminal>);

// What every implementation of Terminal must do alike, run over each of them: the POSIX
// back-end in each colour mode, writing into a string as a UTF-8 terminal, and the recording
// double that the screens' tests use. Each implementation comes with what it has put out so
// far (bytes or markers) and the trace that deleting a file leaves there. They stand outside
// the unnamed namespace so that CTest names each case by its implementation.

class PosixNaRetezci {
public:
    Terminal& terminal() { return m_terminal; }
    std::string vystup() const { return m_vystup.str(); }
    static std::string stopaSmazani(const std::string&) { return ""; }

protected:
    explicit PosixNaRetezci(TerminalPosix::RezimBarev barvy) : m_terminal(m_vystup, {true, true, barvy}) {}

private:
    std::ostringstream m_vystup;
    TerminalPosix m_terminal;
};

class PosixOsc : public PosixNaRetezci {
public:
    PosixOsc() : PosixNaRetezci(TerminalPosix::RezimBarev::osc) {}
};

class PosixSgr : public PosixNaRetezci {
public:
    PosixSgr() : PosixNaRetezci(TerminalPosix::RezimBarev::sgr) {}
};

class PosixPaleta : public PosixNaRetezci {
public:
    PosixPaleta() : PosixNaRetezci(TerminalPosix::RezimBarev::paleta) {}
};

class Zaznamovy {
public:
    Terminal& terminal() { return m_terminal; }
    std::string vystup() const { return m_cout.text(); }
    static std::string stopaSmazani(const std::string& nazev) { return "[del " + nazev + "]"; }

private:
    CoutCapture m_cout;
    TerminalRecording m_terminal;
};

namespace {

template <typename Implementace>
class TerminalContractTest : public ::testing::Test {
protected:
    Terminal& terminal() { return m_implementace.terminal(); }
    std::string vystup() const { return m_implementace.vystup(); }

    Implementace m_implementace;
};

using Implementace = ::testing::Types<PosixOsc, PosixSgr, PosixPaleta, Zaznamovy>;
TYPED_TEST_SUITE(TerminalContractTest, Implementace);

// Codes that are not two hex digits, and equal digits whatever their case.
const char* const kNeplatneKody[] = {"ff", "Ff", "22", "cC", "g2", "2g", "f", "f23", "", " f2", "f 2", "-1"};

TYPED_TEST(TerminalContractTest, DeletingAMissingFileIsNoError)
{
    TempDir slozka;
    const std::string soubor = slozka.soubor("kostkaFile1.csv");
    EXPECT_NO_THROW(this->terminal().smazSoubor(soubor));
    EXPECT_FALSE(std::filesystem::exists(soubor));
    EXPECT_EQ(this->vystup(), TypeParam::stopaSmazani(soubor));
}

TYPED_TEST(TerminalContractTest, DeletesTheNamedRegularFileOnly)
{
    TempDir slozka;
    const std::string soubor = slozka.soubor("kostkaFile1.csv");
    const std::string soused = slozka.soubor("kostkaFile2.csv");
    std::ofstream(soubor) << "1\n";
    std::ofstream(soused) << "2\n";
    ASSERT_TRUE(std::filesystem::is_regular_file(soubor));
    this->terminal().smazSoubor(soubor);
    EXPECT_FALSE(std::filesystem::exists(soubor));
    EXPECT_TRUE(std::filesystem::exists(soused));
    EXPECT_EQ(this->vystup(), TypeParam::stopaSmazani(soubor));
}

TYPED_TEST(TerminalContractTest, InvalidOrEqualDigitColourCodesChangeNothing)
{
    for (const char* kod : kNeplatneKody) {
        this->terminal().zmenBarvu(kod);
        EXPECT_EQ(this->vystup(), "") << "\"" << kod << "\"";
    }
    // No colour was taken, so there is none to put back.
    this->terminal().obnov();
    EXPECT_EQ(this->vystup(), "");
}

TYPED_TEST(TerminalContractTest, InvalidCodesAfterAColourLeaveItAlone)
{
    this->terminal().zmenBarvu("f2");
    const std::string poBarve = this->vystup();
    ASSERT_NE(poBarve, "");
    for (const char* kod : kNeplatneKody) {
        this->terminal().zmenBarvu(kod);
        EXPECT_EQ(this->vystup(), poBarve) << "\"" << kod << "\"";
    }
}

TYPED_TEST(TerminalContractTest, RestoreWithoutChangesAndRestoreTwiceAreHarmless)
{
    EXPECT_NO_THROW(this->terminal().obnov());
    EXPECT_EQ(this->vystup(), "") << "nothing was changed";
    this->terminal().zmenBarvu("8b");
    this->terminal().obnov();
    const std::string poObnove = this->vystup();
    EXPECT_NO_THROW(this->terminal().obnov());
    EXPECT_EQ(this->vystup(), poObnove) << "the second restore";
}

} // namespace
