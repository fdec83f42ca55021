// The turns side by side in the four lanes of AVX2, for the processors that have it: this
// source alone is compiled for AVX2, and only after the processor has said it runs it. The
// standard headers come before the switch, so that none of their code is compiled for AVX2 and
// shared with the rest of the program. Windows builds go without it: there the compiler cannot
// align the stack for the registers of AVX.

#include "JadroMistra.h"

#include <cstddef>

#if defined(__x86_64__) && !defined(_WIN32) && (defined(__GNUC__) || defined(__clang__))

#include <immintrin.h>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

#include "JadroPruhy.h"

namespace {

struct PruhAvx2 {
    static constexpr std::size_t kSirka = 4;
    using Maska = __m256d;
    __m256d v;

    static PruhAvx2 nacti(const double* odkud) { return {_mm256_loadu_pd(odkud)}; }
    static PruhAvx2 vsude(double hodnota) { return {_mm256_set1_pd(hodnota)}; }
    void uloz(double* kam) const { _mm256_storeu_pd(kam, v); }
    // Ordered and quiet: false where either is NaN, as the plain comparison.
    static Maska vetsi(PruhAvx2 a, PruhAvx2 b) { return _mm256_cmp_pd(a.v, b.v, _CMP_GT_OQ); }
    // VMAXPD gives its second operand unless the first is greater, as a > b ? a : b does.
    static PruhAvx2 nejvyssi(PruhAvx2 a, PruhAvx2 b) { return {_mm256_max_pd(a.v, b.v)}; }
    static PruhAvx2 vyber(Maska m, PruhAvx2 a, PruhAvx2 b) { return {_mm256_blendv_pd(b.v, a.v, m)}; }
};

// Out of the class: GCC leaves a friend defined inside it out of the switch to AVX2.
PruhAvx2 operator+(PruhAvx2 a, PruhAvx2 b)
{
    return {_mm256_add_pd(a.v, b.v)};
}

PruhAvx2 operator*(PruhAvx2 a, PruhAvx2 b)
{
    return {_mm256_mul_pd(a.v, b.v)};
}

void spocitejTahyAvx2(const jadro::sTabulkaHodu& tabulka, jadro::sTahy& tahy)
{
    jadro::spocitejTahyPruhu<PruhAvx2, jadro::kPoliReseni>(tabulka, tahy);
}

void spocitejTahyProtiAvx2(const jadro::sTabulkaHodu& tabulka, jadro::sTahy& tahy)
{
    jadro::spocitejTahyPruhu<PruhAvx2, jadro::kPoliProti>(tabulka, tahy);
}

} // namespace

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

const jadro::sCesta* jadro::vratCestuAvx2()
{
    // Asked before any constructor of the library may have run.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") == 0) {
        return nullptr;
    }
    static const sCesta cesta{SadaInstrukci::avx2, PruhAvx2::kSirka, &spocitejTahyAvx2, PruhAvx2::kSirka,
                              &spocitejTahyProtiAvx2};
    return &cesta;
}

#else

const jadro::sCesta* jadro::vratCestuAvx2()
{
    return nullptr;
}

#endif
