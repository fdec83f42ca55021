#include "PtyDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

const std::string kPauza = "Pokracujte stisknutim libovolne klavesy . . . ";
const std::string kRovnitka = std::string(70, '=');

// Escape bytes and line ends are visible in a failure message this way.
std::string viditelne(const std::string& bajty)
{
    std::string text;
    for (char c : bajty) {
        if (c == '\x1b') {
            text += "ESC";
        } else if (c == '\r') {
            text += "\\r";
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            const char* cislice = "0123456789ABCDEF";
            text += std::string("\\x") + cislice[(static_cast<unsigned char>(c) >> 4) & 15] +
                    cislice[static_cast<unsigned char>(c) & 15];
        } else {
            text += c;
        }
    }
    return text;
}

PtyDriver::Options sirokeOkno(const std::vector<std::string>& env = {})
{
    PtyDriver::Options volby;
    volby.columns = 120;
    volby.rows = 40;
    volby.env = env;
    return volby;
}

// The welcome banner's frame: the box byte as the terminal can show it, and the byte itself in a
// transcript.
TEST(BoxByteTest, WelcomeBannerFrameFitsTheTerminalsCharacterSet)
{
    struct Pripad {
        const char* jmeno;
        std::vector<std::string> env;
        std::string ramecek;
    };
    const std::vector<Pripad> pripady = {
        {"UTF-8 locale", {"LANG=C.UTF-8"}, "\xE2\x94\xA4"},
        {"C locale", {"LANG=C"}, "|"},
        {"POSIX locale via LC_ALL", {"LANG=C.UTF-8", "LC_ALL=POSIX"}, "|"},
        {"locale that is not installed", {"LANG=cs_CZ.ISO-8859-2"}, "|"},
    };
    for (const Pripad& p : pripady) {
        PtyDriver pty(TARVINO_BIN, {}, sirokeOkno(p.env));
        ASSERT_TRUE(pty.started()) << p.jmeno;
        EXPECT_TRUE(pty.waitFor("\r\n    \t" + p.ramecek + kRovnitka + p.ramecek + "\r\n"))
            << p.jmeno << ": " << viditelne(pty.transcript());
        EXPECT_TRUE(pty.waitFor(kPauza)) << p.jmeno;
        EXPECT_EQ(pty.transcript().find('\xB4'), std::string::npos) << p.jmeno;
        pty.signal(SIGTERM);
        EXPECT_TRUE(pty.waitExit().has_value()) << p.jmeno;
    }

    CapturedRun presmerovano = runCaptured(
        [] {
            ::execl(TARVINO_BIN, TARVINO_BIN, static_cast<char*>(nullptr));
            return 127;
        },
        "", 10s, {"LANG=C"});
    ASSERT_TRUE(presmerovano.finished);
    EXPECT_NE(presmerovano.out.find("\n    \t\xB4" + kRovnitka + "\xB4\n"), std::string::npos)
        << viditelne(presmerovano.out.substr(0, 400));
}

} // namespace
