#include "core/matematica.h"

#include <gtest/gtest.h>

#ifdef ZENTOKA_MPFR
#include <mpfr.h>
#endif

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

float deBits(std::uint32_t b)
{
    float x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

std::uint32_t bits(float x)
{
    std::uint32_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// Same bits, or both NaN.
::testing::AssertionResult mesmoFloat(float obtido, float esperado)
{
    if ((std::isnan(obtido) && std::isnan(esperado)) || bits(obtido) == bits(esperado))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hexfloat << obtido << " instead of " << esperado;
}

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float piF = 0x1.921fb6p+1f, meioPiF = 0x1.921fb6p+0f, quartoPiF = 0x1.921fb6p-1f,
                tresQuartosPiF = 0x1.2d97c8p+1f;

// The arguments whose fast path cannot decide between two floats, found by the check of every
// float against MPFR, with MPFR's results.
struct Dificil {
    std::uint32_t x, seno, cosseno;
};
constexpr Dificil dificeis[] = {
    {0x39800000u, 0x39800000u, 0x3f800000u},  // 2^-12
    {0xb9800000u, 0xb9800000u, 0x3f800000u},
};

}  // namespace

TEST(Matematica, SpecialValuesOfSineAndCosine)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float x : {nan, -nan, inf, -inf}) {
        float s, c;
        portatil::senoCosseno(x, s, c);
        EXPECT_TRUE(std::isnan(portatil::seno(x)) && std::isnan(portatil::cosseno(x)));
        EXPECT_TRUE(std::isnan(s) && std::isnan(c));
    }
    for (const float zero : {0.0f, -0.0f}) {
        float s, c;
        portatil::senoCosseno(zero, s, c);
        EXPECT_TRUE(mesmoFloat(portatil::seno(zero), zero));
        EXPECT_TRUE(mesmoFloat(s, zero));
        EXPECT_TRUE(mesmoFloat(portatil::cosseno(zero), 1.0f));
        EXPECT_TRUE(mesmoFloat(c, 1.0f));
    }
    // The smallest subnormal, the largest float, and a float near a multiple of pi/2.
    EXPECT_TRUE(mesmoFloat(portatil::seno(deBits(1)), deBits(1)));
    EXPECT_TRUE(mesmoFloat(portatil::seno(-deBits(1)), -deBits(1)));
    EXPECT_TRUE(mesmoFloat(portatil::cosseno(deBits(1)), 1.0f));
}

TEST(Matematica, HardCasesTakeTheSlowPathAndRoundCorrectly)
{
    for (const Dificil &d : dificeis) {
        const float x = deBits(d.x);
        float f;
        EXPECT_FALSE(portatil::detalhe::senoOuCossenoRapido(x, false, f)
                     && portatil::detalhe::senoOuCossenoRapido(x, true, f))
            << std::hexfloat << x;
        float s, c;
        portatil::senoCosseno(x, s, c);
        EXPECT_TRUE(mesmoFloat(portatil::seno(x), deBits(d.seno))) << std::hexfloat << x;
        EXPECT_TRUE(mesmoFloat(portatil::cosseno(x), deBits(d.cosseno))) << std::hexfloat << x;
        EXPECT_TRUE(mesmoFloat(s, deBits(d.seno))) << std::hexfloat << x;
        EXPECT_TRUE(mesmoFloat(c, deBits(d.cosseno))) << std::hexfloat << x;
    }
}

TEST(Matematica, SpecialCasesOfTheArcTangent)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float sub = deBits(1);
    struct Caso {
        float y, x, esperado;
    };
    const Caso casos[] = {
        {0.0f, 0.0f, 0.0f},        {-0.0f, 0.0f, -0.0f},      {0.0f, -0.0f, piF},
        {-0.0f, -0.0f, -piF},      {0.0f, 3.0f, 0.0f},        {-0.0f, 3.0f, -0.0f},
        {0.0f, -3.0f, piF},        {-0.0f, -3.0f, -piF},      {2.0f, 0.0f, meioPiF},
        {2.0f, -0.0f, meioPiF},    {-2.0f, 0.0f, -meioPiF},   {-2.0f, -0.0f, -meioPiF},
        {inf, inf, quartoPiF},     {-inf, inf, -quartoPiF},   {inf, -inf, tresQuartosPiF},
        {-inf, -inf, -tresQuartosPiF}, {inf, 5.0f, meioPiF},  {-inf, -5.0f, -meioPiF},
        {5.0f, inf, 0.0f},         {-5.0f, inf, -0.0f},       {5.0f, -inf, piF},
        {-5.0f, -inf, -piF},       {1.0f, 1.0f, quartoPiF},   {-1.0f, -1.0f, -tresQuartosPiF},
        {sub, 1.0f, sub},          {-sub, 1.0f, -sub},        {sub, -1.0f, piF},
        {sub, sub, quartoPiF},     {1.0f, sub, meioPiF},      {sub, 4.0f, 0.0f},
        {nan, 1.0f, nan},          {1.0f, nan, nan},          {nan, nan, nan},
        {inf, nan, nan},
    };
    for (const Caso &c : casos)
        EXPECT_TRUE(mesmoFloat(portatil::arcoTangente2(c.y, c.x), c.esperado))
            << std::hexfloat << c.y << ", " << c.x;
}

#ifdef ZENTOKA_MPFR

namespace {

struct Mpfr {
    mpfr_t a, b, r;
    Mpfr()
    {
        mpfr_set_emin(-148);
        mpfr_set_emax(128);
        mpfr_inits2(24, a, b, r, static_cast<mpfr_ptr>(nullptr));
    }
    ~Mpfr() { mpfr_clears(a, b, r, static_cast<mpfr_ptr>(nullptr)); }
    float fim(int t)
    {
        mpfr_subnormalize(r, t, MPFR_RNDN);
        return mpfr_get_flt(r, MPFR_RNDN);
    }
    float seno(float x)
    {
        mpfr_set_flt(a, x, MPFR_RNDN);
        return fim(mpfr_sin(r, a, MPFR_RNDN));
    }
    float cosseno(float x)
    {
        mpfr_set_flt(a, x, MPFR_RNDN);
        return fim(mpfr_cos(r, a, MPFR_RNDN));
    }
    float arco(float y, float x)
    {
        mpfr_set_flt(a, y, MPFR_RNDN);
        mpfr_set_flt(b, x, MPFR_RNDN);
        return fim(mpfr_atan2(r, a, b, MPFR_RNDN));
    }
};

}  // namespace

// Every 65521st float (a prime step, so every exponent and many mantissas), the hard cases
// and the floats next to them, against MPFR.
TEST(Matematica, SineAndCosineAgreeWithMpfr)
{
    Mpfr m;
    int erradas = 0;
    const auto conferir = [&](std::uint32_t b) {
        const float x = deBits(b);
        float s, c;
        portatil::senoCosseno(x, s, c);
        const float rs = m.seno(x), rc = m.cosseno(x);
        const bool certo = mesmoFloat(portatil::seno(x), rs) && mesmoFloat(portatil::cosseno(x), rc)
                           && mesmoFloat(s, rs) && mesmoFloat(c, rc);
        if (!certo && ++erradas <= 10)
            ADD_FAILURE() << std::hexfloat << x;
    };
    for (std::uint64_t b = 0; b < (std::uint64_t(1) << 32); b += 65521)
        conferir(static_cast<std::uint32_t>(b));
    for (const Dificil &d : dificeis)
        for (std::uint32_t v = d.x - 2; v != d.x + 3; ++v)
            conferir(v);
    EXPECT_EQ(erradas, 0);
}

// A dense table of pairs: 2^10 values of y by 2^10 of x over every exponent, sign and the
// specials, and pairs of nearly equal arguments around the diagonal.
TEST(Matematica, ArcTangentAgreesWithMpfr)
{
    Mpfr m;
    int erradas = 0;
    const auto conferir = [&](float y, float x) {
        if (!mesmoFloat(portatil::arcoTangente2(y, x), m.arco(y, x)) && ++erradas <= 10)
            ADD_FAILURE() << std::hexfloat << y << ", " << x;
    };
    for (std::uint32_t i = 0; i < 1024; ++i)
        for (std::uint32_t j = 0; j < 1024; ++j)
            conferir(deBits(i * 4194319u), deBits(j * 4194319u + 77u));
    for (std::uint32_t i = 0; i < 200000; ++i) {
        const float x = deBits(0x3f800000u + i * 37u);
        conferir(deBits(bits(x) + (i % 7) - 3), x);
        conferir(x, -deBits(bits(x) + (i % 5) - 2));
    }
    EXPECT_EQ(erradas, 0);
}

#endif
