/*
 * Feeds key bytes to a terminal line discipline and checks the lines, echo and events that come
 * out. Bytes go into a queue with pridej and leave it in one of three ways: as an edited line, as
 * one read's worth for a pause, or as one single key. VstupLinky puts a std::istream on top: when
 * a read has no line ready it calls back for more bytes, passes the echo on and reports an
 * interrupt. What a line read has taken off the queue is out of reach of the pause and key calls.
 */
#include "terminal/LinkaTerminalu.h"
#include "terminal/VstupLinky.h"

#include <gtest/gtest.h>

#include <deque>
#include <istream>
#include <optional>
#include <string>
#include <vector>

// The line discipline that the browser's terminal puts between the page's keys and the game,
// checked against what a Linux terminal with the defaults of `stty sane` does with the same bytes.

namespace {

using Udalost = LinkaTerminalu::Udalost;

// One row gives the bytes typed and what a single upravRadek call must return, put in the line and
// echo.
struct sPripadRadku {
    const char* nazev;
    std::string bajty;
    Udalost udalost;
    // Stays empty while the line is unfinished: the keys typed so far are held inside the
    // LinkaTerminalu.
    std::string radek;
    std::string ozvena;
};

class LinkaTerminaluRadekTest : public testing::TestWithParam<sPripadRadku> {};

TEST_P(LinkaTerminaluRadekTest, EditsAndEchoesAsCanonicalMode)
{
    const sPripadRadku& pripad = GetParam();
    LinkaTerminalu linka;
    linka.pridej(pripad.bajty);
    std::string radek;
    std::string ozvena;
    EXPECT_EQ(linka.upravRadek(radek, ozvena), pripad.udalost);
    EXPECT_EQ(radek, pripad.radek);
    EXPECT_EQ(ozvena, pripad.ozvena);
}

// Each cell rubbed out echoes as backspace, blank, backspace. An escape shows as two cells and
// takes two of these, while a two-byte letter shows as one and takes one. Word erase on "ab cd  "
// removes both trailing blanks and then "cd", four cells, and keeps the blank after "ab". Enter
// arrives as a carriage return and is delivered as a newline.
const sPripadRadku kPripady[] = {
    {"Enter", "5\r", Udalost::radek, "5\n", "5\n"},
    {"LineFeed", "5\n", Udalost::radek, "5\n", "5\n"},
    {"UnfinishedLineWaits", "12", Udalost::cekani, "", "12"},
    {"Backspace", "12\x7fx\r", Udalost::radek, "1x\n", "12\b \bx\n"},
    {"BackspaceOnEmptyLine", "\x7f\x7f\r", Udalost::radek, "\n", "\n"},
    {"BackspaceRubsOutAControlCharactersTwoCells", "\x1b\x7f\r", Udalost::radek, "\n", "^[\b \b\b \b\n"},
    {"BackspaceTakesAWholeUtf8Character", "a\xc4\x8d\x7f\r", Udalost::radek, "a\n", "a\xc4\x8d\b \b\n"},
    {"KillLine", "ab\x15z\r", Udalost::radek, "z\n", "ab\b \b\b \bz\n"},
    {"WordErase", "ab cd  \x17\r", Udalost::radek, "ab \n", "ab cd  \b \b\b \b\b \b\b \b\n"},
    {"ArrowEchoedAsControl", "\x1b[A\r", Udalost::radek, "\x1b[A\n", "^[[A\n"},
    {"TabAsItIs", "\t1\r", Udalost::radek, "\t1\n", "\t1\n"},
    {"CtrlDOnEmptyLineEndsInput", "\x04", Udalost::konec, "", ""},
    {"CtrlDAfterTextGivesTheLineWithoutNewline", "ab\x04", Udalost::radek, "ab", "ab"},
    {"CtrlCInterruptsWithItsEcho", "1\x03z\r", Udalost::preruseni, "", "1^C"},
    {"CtrlBackslashInterrupts", "\x1c", Udalost::preruseni, "", "^\\"},
    {"CtrlVQuotesTheNextByte", "\x16\x03\r", Udalost::radek, "\x03\n", "^\b^C\n"},
    {"FlowControlAndSuspendDropped", "\x13\x11\x1az\r", Udalost::radek, "z\n", "z\n"},
    {"ReprintShowsTheLine", "ab\x12\r", Udalost::radek, "ab\n", "ab^R\nab\n"},
};

INSTANTIATE_TEST_SUITE_P(Pripady, LinkaTerminaluRadekTest, testing::ValuesIn(kPripady),
                         [](const testing::TestParamInfo<sPripadRadku>& pripad) {
                             // GoogleTest builds the test's name from this, so each name must be
                             // unique and made of letters, digits and underscores only.
                             return pripad.param.nazev;
                         });

TEST(LinkaTerminaluTest, ALineIsEditedAcrossArrivalsAndTheNextLineWaitsInTheQueue)
{
    LinkaTerminalu linka;
    std::string radek;
    std::string ozvena;
    linka.pridej("1");
    EXPECT_EQ(linka.upravRadek(radek, ozvena), Udalost::cekani);
    // The 1 has left the queue for the line being edited, so maVstup tells of waiting bytes and
    // not of a half-typed line.
    EXPECT_FALSE(linka.maVstup());
    linka.pridej("2\r0\r");
    EXPECT_EQ(linka.upravRadek(radek, ozvena), Udalost::radek);
    EXPECT_EQ(radek, "12\n");
    // The second line is neither taken nor echoed until a read asks for it.
    EXPECT_EQ(ozvena, "12\n");
    EXPECT_TRUE(linka.maVstup());
    EXPECT_EQ(linka.upravRadek(radek, ozvena), Udalost::radek);
    EXPECT_EQ(radek, "0\n");
    // The echo is added to what the string already holds, whereas the line replaces the earlier
    // one.
    EXPECT_EQ(ozvena, "12\n0\n");
}

TEST(LinkaTerminaluTest, ALineHoldsAtMostATerminalsLineAndTheQueueIsBounded)
{
    LinkaTerminalu linka;
    // The x's past kNejvice are neither kept nor echoed, but the Enter after them still ends the
    // line. The queue has to hold all 5001 bytes for that Enter to arrive.
    linka.pridej(std::string(5000, 'x') + "\r");
    std::string radek;
    std::string ozvena;
    ASSERT_EQ(linka.upravRadek(radek, ozvena), Udalost::radek);
    EXPECT_EQ(radek, std::string(LinkaTerminalu::kNejvice, 'x') + "\n");
    EXPECT_EQ(ozvena, std::string(LinkaTerminalu::kNejvice, 'x') + "\n");

    linka.pridej(std::string(LinkaTerminalu::kFronta + 10, 'y'));
    bool preruseni = false;
    std::size_t vzato = 0;
    // One call takes only a limited number of bytes, so the sizes are summed until the queue is
    // empty. The ten bytes over kFronta were dropped on arrival.
    while (linka.maVstup()) {
        vzato += linka.vezmiKlavesu(preruseni).size();
    }
    EXPECT_EQ(vzato, LinkaTerminalu::kFronta);
}

TEST(LinkaTerminaluTest, APauseTakesOneReadsWorthOfBytesAndDrainsAnEscapeSequence)
{
    LinkaTerminalu linka;
    // Starts as true to show that the call clears the flag even when there is nothing to take.
    bool preruseni = true;
    EXPECT_EQ(linka.vezmiKlavesu(preruseni), "");
    EXPECT_FALSE(preruseni);

    linka.pridej(std::string(100, 'k'));
    EXPECT_EQ(linka.vezmiKlavesu(preruseni), std::string(LinkaTerminalu::kKlavesa, 'k'));
    // The rest must come out in one call, so the check relies on kKlavesa being between 50 and
    // 100.
    EXPECT_EQ(linka.vezmiKlavesu(preruseni), std::string(100 - LinkaTerminalu::kKlavesa, 'k'));
    EXPECT_FALSE(linka.maVstup());

    linka.pridej("\x1b[A");
    // With the arrow this makes 105 bytes, more than the 100 k's that took two calls. Because they
    // begin with an escape, a single call empties the queue, so no tail such as the "1" and Enter
    // is left to act as an answer.
    linka.pridej(std::string(100, '[') + "1\r");
    EXPECT_EQ(linka.vezmiKlavesu(preruseni).substr(0, 3), "\x1b[A");
    EXPECT_FALSE(linka.maVstup());

    linka.pridej("a\x03z");
    linka.vezmiKlavesu(preruseni);
    EXPECT_TRUE(preruseni);
    EXPECT_FALSE(linka.maVstup());
}

// std::cin on the line discipline, with keys that the test hands over one arrival at a time.
class VstupLinkyTest : public testing::Test {
protected:
    VstupLinkyTest()
        : m_vstup(
              m_linka,
              [this] {
                  ++m_cekani;
                  // An empty string tells the stream that no more keys will come, which ends its
                  // input.
                  if (m_prichody.empty()) {
                      return std::string();
                  }
                  std::string bajty = m_prichody.front();
                  m_prichody.pop_front();
                  return bajty;
              },
              [this](const std::string& ozvena) { m_ozvena += ozvena; }, [this] { ++m_preruseni; }),
          m_proud(&m_vstup)
    {
    }

    // The members are built in this order, and m_vstup takes m_linka while m_proud takes the
    // address of m_vstup, so those two must follow what they use.
    LinkaTerminalu m_linka;
    std::deque<std::string> m_prichody;
    std::string m_ozvena;
    int m_cekani = 0;
    int m_preruseni = 0;
    VstupLinky m_vstup;
    std::istream m_proud;
};

TEST_F(VstupLinkyTest, ANumberTypedKeyByKeyIsReadOnceItsLineEnds)
{
    m_prichody = {"1", "2", "\x7f", "5", "\r"};
    int cislo = 0;
    ASSERT_TRUE(m_proud >> cislo);
    EXPECT_EQ(cislo, 15);
    EXPECT_EQ(m_ozvena, "12\b \b5\n");
    // One wait for each arrival: the number is not handed over before Enter, so the 2 could still
    // be rubbed out.
    EXPECT_EQ(m_cekani, 5);
}

TEST_F(VstupLinkyTest, TheRestOfALineWaitsForTheNextReadAndAPauseNeverTakesIt)
{
    // As a POSIX terminal: input `5 7`, a read of 5, a pause, then 7 at once.
    m_prichody = {"5 7\r"};
    int prvni = 0;
    ASSERT_TRUE(m_proud >> prvni);
    EXPECT_EQ(prvni, 5);
    // The whole line "5 7" has already moved from the queue into the stream's buffer, so the pause
    // finds only the x, and the 7 is read later with no further wait.
    m_linka.pridej("x");
    bool preruseni = false;
    EXPECT_EQ(m_linka.vezmiKlavesu(preruseni), "x");
    const int cekaniPredtim = m_cekani;
    int druhe = 0;
    ASSERT_TRUE(m_proud >> druhe);
    EXPECT_EQ(druhe, 7);
    EXPECT_EQ(m_cekani, cekaniPredtim);
}

TEST_F(VstupLinkyTest, CtrlDAndTheEndOfTheKeysEndInputAndCtrlCInterrupts)
{
    m_prichody = {"\x04"};
    char znak = 0;
    EXPECT_FALSE(m_proud >> znak);
    EXPECT_TRUE(m_proud.eof());

    // The end and failure bits stay set until cleared, and a stream with them set refuses to read.
    m_proud.clear();
    m_prichody = {};
    EXPECT_FALSE(m_proud >> znak);

    m_proud.clear();
    m_prichody = {"1\x03"};
    EXPECT_FALSE(m_proud >> znak);
    EXPECT_EQ(m_preruseni, 1);
    // The echo is collected over the whole test, so this also shows that the Ctrl-D and the end of
    // the keys echoed nothing.
    EXPECT_EQ(m_ozvena, "1^C");
}

} // namespace

TEST_F(VstupLinkyTest, AWaitForALineCutShortKeepsWhatWasTypedAndTheReadGoesOn)
{
    // The window changes while the player types "12": the wait ends, the line keeps its keys.
    std::deque<std::optional<std::string>> prichody = {std::string("1"), std::string("2"), std::nullopt};
    // Calling this with no arrivals left would read the front of an empty deque, so each list must
    // cover all the calls its wait makes. An empty optional cuts the wait short.
    auto cekej = [&prichody]() -> std::optional<std::string> {
        std::optional<std::string> bajty = prichody.front();
        prichody.pop_front();
        return bajty;
    };
    EXPECT_FALSE(m_vstup.cekejNaRadek(cekej));
    EXPECT_EQ(m_ozvena, "12");
    prichody = {std::string("3\r")};
    EXPECT_TRUE(m_vstup.cekejNaRadek(cekej));
    EXPECT_TRUE(prichody.empty());
    // The line is ready: the read takes it without waiting, and a second wait returns at once.
    EXPECT_TRUE(m_vstup.cekejNaRadek(cekej));
    int cislo = 0;
    ASSERT_TRUE(m_proud >> cislo);
    EXPECT_EQ(cislo, 123);
    EXPECT_EQ(m_cekani, 0);
    // Takes the newline that the number's read left behind, so nothing of that line remains when
    // the next wait starts.
    m_proud.ignore();

    // Ctrl-D met by the wait is the next read's end of input, once.
    prichody = {std::string("\x04")};
    // True means that the next read has something to act on, which can be an end of input as well
    // as a line.
    EXPECT_TRUE(m_vstup.cekejNaRadek(cekej));
    char znak = 0;
    EXPECT_FALSE(m_proud >> znak);
    m_proud.clear();
    m_prichody = {"7\r"};
    ASSERT_TRUE(m_proud >> znak);
    EXPECT_EQ(znak, '7');
}

TEST(LinkaTerminaluTest, AQuickKeyIsOneKeyAndTheKeysTypedAfterItWait)
{
    LinkaTerminalu linka;
    bool preruseni = true;
    EXPECT_EQ(linka.vezmiZnak(preruseni), "");
    // Two digits tapped before the game read the first, an arrow, a letter of two bytes, Enter.
    linka.pridej("12\x1b[1;5Ab\xc5\xbe\r");
    // An arrow's six bytes and a letter's two each come out as one key. Enter stays a carriage
    // return here, unlike in an edited line.
    for (const std::string ocekavana : {"1", "2", "\x1b[1;5A", "b", "\xc5\xbe", "\r"}) {
        EXPECT_EQ(linka.vezmiZnak(preruseni), ocekavana);
        EXPECT_FALSE(preruseni);
    }
    EXPECT_FALSE(linka.maVstup());

    // Split in two because "\x035" would be read as one escape. Ctrl-C comes back as the key
    // itself, sets the flag and discards the 5 typed after it.
    linka.pridej("\x03"
                 "5");
    EXPECT_EQ(linka.vezmiZnak(preruseni), "\x03");
    EXPECT_TRUE(preruseni);
    EXPECT_FALSE(linka.maVstup());
}
