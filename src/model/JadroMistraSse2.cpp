// The turns side by side in the two lanes of SSE2, which every x86-64 processor has.

#include "JadroMistra.h"

#if defined(__x86_64__) && !defined(_WIN32) && (defined(__GNUC__) || defined(__clang__))

#include <emmintrin.h>

#include "JadroPruhy.h"

namespace {

struct PruhSse2 {
    static constexpr std::size_t kSirka = 2;
    using Maska = __m128d;
    __m128d v;

    static PruhSse2 nacti(const double* odkud) { return {_mm_loadu_pd(odkud)}; }
    static PruhSse2 vsude(double hodnota) { return {_mm_set1_pd(hodnota)}; }
    void uloz(double* kam) const { _mm_storeu_pd(kam, v); }
    friend PruhSse2 operator+(PruhSse2 a, PruhSse2 b) { return {_mm_add_pd(a.v, b.v)}; }
    friend PruhSse2 operator*(PruhSse2 a, PruhSse2 b) { return {_mm_mul_pd(a.v, b.v)}; }
    static Maska vetsi(PruhSse2 a, PruhSse2 b) { return _mm_cmpgt_pd(a.v, b.v); }
    // MAXPD gives its second operand unless the first is greater, as a > b ? a : b does.
    static PruhSse2 nejvyssi(PruhSse2 a, PruhSse2 b) { return {_mm_max_pd(a.v, b.v)}; }
    // SSE2 has no blend: the bits of a where the mask is set, those of b elsewhere.
    static PruhSse2 vyber(Maska m, PruhSse2 a, PruhSse2 b)
    {
        return {_mm_or_pd(_mm_and_pd(m, a.v), _mm_andnot_pd(m, b.v))};
    }
};

} // namespace

const jadro::sCesta* jadro::vratCestuSse2()
{
    // The races carry five fields through every choice: three logical operations for each blend
    // of SSE2 cost more than the portable code's branch on one lane.
    static const sCesta cesta{SadaInstrukci::sse2, PruhSse2::kSirka,
                              &spocitejTahyPruhu<PruhSse2, kPoliReseni>, 1, &spocitejTahyProtiPoJednom};
    return &cesta;
}

#else

const jadro::sCesta* jadro::vratCestuSse2()
{
    return nullptr;
}

#endif
