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
