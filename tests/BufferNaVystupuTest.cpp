/*
 * Checks BufferNaVystupu with a FiltrB4 put in front of a string buffer: which buffer the stream
 * has during and after the scope, who frees the filter once another buffer has taken its place,
 * and that the byte B4 is translated only where it is not part of a UTF-8 character.
 */
#include "BufferNaVystupu.h"
#include "FiltrB4.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>

TEST(BufferNaVystupuTest, TheBufferStandsInFrontForItsLifetimeAndTheStreamGetsItsOwnBack)
{
    std::stringbuf cil;
    std::ostream vystup(&cil);
    vystup << "a";
    {
        BufferNaVystupu vymena(vystup);
        EXPECT_EQ(vymena.vratPuvodni(), &cil);
        vymena.nasad(std::make_unique<FiltrB4>(vymena.vratPuvodni(), FiltrB4::Rezim::ascii));
        EXPECT_NE(vystup.rdbuf(), &cil);
        vystup << "b\xB4";
    }
    // Past the scope the filter is out of the way, so this B4 reaches cil unchanged, while the one
    // written inside became '|'.
    vystup << "\xB4";
    EXPECT_EQ(vystup.rdbuf(), &cil);
    EXPECT_EQ(cil.str(), "ab|\xB4");
}

TEST(BufferNaVystupuTest, ABufferPutInFrontOfOursStaysAndOursStaysValid)
{
    std::stringbuf cil;
    std::stringbuf jiny;
    std::ostream vystup(&cil);
    std::unique_ptr<std::streambuf> nas;
    {
        BufferNaVystupu vymena(vystup);
        vymena.nasad(std::make_unique<FiltrB4>(vymena.vratPuvodni(), FiltrB4::Rezim::ascii));
        // The stream holds jiny when vymena ends, so vymena leaves the filter alone; nas takes it
        // over here to free it at the test's end.
        nas.reset(vystup.rdbuf());
        vystup.rdbuf(&jiny);
    }
    EXPECT_EQ(vystup.rdbuf(), &jiny);
    // Whoever put theirs in front may still write through ours, which is theirs to free now.
    vystup.rdbuf(nas.get());
    vystup << "c\xB4" << std::flush;
    vystup.rdbuf(&cil);
    EXPECT_EQ(cil.str(), "c|");
    EXPECT_EQ(jiny.str(), "");
}

TEST(BufferNaVystupuTest, TheBannerByteInsideAUtf8CharacterStaysThatCharacter)
{
    struct sPripad {
        const char* jmeno;
        bool poZnaku;
    };
    // "д" is D0 B4, "ô" C3 B4, "Ĵ" C4 B4; a banner byte after them is a frame again.
    const std::string text = "\xB4 \xD0\xB4\xC3\xB4\xC4\xB4\xB4 a\xB4";
    const std::string utf8 = "\xE2\x94\xA4 \xD0\xB4\xC3\xB4\xC4\xB4\xE2\x94\xA4 a\xE2\x94\xA4";
    for (const sPripad pripad : {sPripad{"whole", false}, sPripad{"byte by byte", true}}) {
        std::stringbuf cil;
        std::ostream vystup(&cil);
        {
            BufferNaVystupu vymena(vystup);
            vymena.nasad(std::make_unique<FiltrB4>(vymena.vratPuvodni(), FiltrB4::Rezim::utf8));
            if (pripad.poZnaku) {
                // Each put brings a single byte, so the filter has to remember D0 from one call to
                // judge the B4 in the next.
                for (const char znak : text) {
                    vystup.put(znak);
                }
            } else {
                vystup << text;
            }
            vystup.flush();
        }
        EXPECT_EQ(cil.str(), utf8) << pripad.jmeno;
    }
}
