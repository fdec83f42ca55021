#include "pravidla/NahodnyZdrojSeminko.h"

namespace {

std::mt19937 generatorSeminka(std::uint64_t seminko)
{
    std::seed_seq posloupnost{static_cast<std::uint32_t>(seminko & 0xFFFFFFFFu),
                              static_cast<std::uint32_t>(seminko >> 32)};
    return std::mt19937(posloupnost);
}

} // namespace

NahodnyZdrojSeminko::NahodnyZdrojSeminko(std::uint64_t seminko) : m_generator(generatorSeminka(seminko)) {}

NahodnyZdrojSeminko::~NahodnyZdrojSeminko() = default;

int NahodnyZdrojSeminko::losuj()
{
    // std::mt19937 yields exactly 32 bits on every platform; the top 31 fit any int.
    return static_cast<int>((m_generator() & 0xFFFFFFFFu) >> 1);
}

void NahodnyZdrojSeminko::zasej() {}
