#ifndef ZENTOKA_MATEMATICA_H
#define ZENTOKA_MATEMATICA_H

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// The program's own sine, cosine and arc tangent of floats, correctly rounded (to nearest) for
// every argument, so that they give the same bits on any machine with IEEE arithmetic whatever
// its C library. Each is evaluated in double with a bound on its error; where the double result
// lies too close to the midpoint between two floats to decide, a double-double evaluation decides.
// A NaN result is always the one quiet NaN of std::numeric_limits<float>.
namespace portatil {

float arcoTangente2(float y, float x);

namespace detalhe {

// For the checks against a reference: the fast path alone, false where it cannot decide.
bool senoOuCossenoRapido(float x, bool cosseno, float &f);
bool arcoTangente2Rapido(float y, float x, float &f);

// The rest of the work where the short path below does not decide.
float senoOuCossenoGeral(float x, bool cosseno);
void senoCossenoGeral(float x, float &s, float &c);

// sin(j pi/32), j = 0..63 (0 and 1 exact where they are).
    inline constexpr double senos32[64] = {
        0x0p+0, 0x1.917a6bc29b42cp-4, 0x1.8f8b83c69a60bp-3, 0x1.294062ed59f06p-2,
        0x1.87de2a6aea963p-2, 0x1.e2b5d3806f63bp-2, 0x1.1c73b39ae68c8p-1, 0x1.44cf325091dd6p-1,
        0x1.6a09e667f3bcdp-1, 0x1.8bc806b151741p-1, 0x1.a9b66290ea1a3p-1, 0x1.c38b2f180bdb1p-1,
        0x1.d906bcf328d46p-1, 0x1.e9f4156c62ddap-1, 0x1.f6297cff75cbp-1, 0x1.fd88da3d12526p-1,
        0x1p+0, 0x1.fd88da3d12526p-1, 0x1.f6297cff75cbp-1, 0x1.e9f4156c62ddap-1,
        0x1.d906bcf328d46p-1, 0x1.c38b2f180bdb1p-1, 0x1.a9b66290ea1a3p-1, 0x1.8bc806b151741p-1,
        0x1.6a09e667f3bcdp-1, 0x1.44cf325091dd6p-1, 0x1.1c73b39ae68c8p-1, 0x1.e2b5d3806f63bp-2,
        0x1.87de2a6aea963p-2, 0x1.294062ed59f06p-2, 0x1.8f8b83c69a60bp-3, 0x1.917a6bc29b42cp-4,
        0x0p+0, -0x1.917a6bc29b42cp-4, -0x1.8f8b83c69a60bp-3, -0x1.294062ed59f06p-2,
        -0x1.87de2a6aea963p-2, -0x1.e2b5d3806f63bp-2, -0x1.1c73b39ae68c8p-1, -0x1.44cf325091dd6p-1,
        -0x1.6a09e667f3bcdp-1, -0x1.8bc806b151741p-1, -0x1.a9b66290ea1a3p-1, -0x1.c38b2f180bdb1p-1,
        -0x1.d906bcf328d46p-1, -0x1.e9f4156c62ddap-1, -0x1.f6297cff75cbp-1, -0x1.fd88da3d12526p-1,
        -0x1p+0, -0x1.fd88da3d12526p-1, -0x1.f6297cff75cbp-1, -0x1.e9f4156c62ddap-1,
        -0x1.d906bcf328d46p-1, -0x1.c38b2f180bdb1p-1, -0x1.a9b66290ea1a3p-1, -0x1.8bc806b151741p-1,
        -0x1.6a09e667f3bcdp-1, -0x1.44cf325091dd6p-1, -0x1.1c73b39ae68c8p-1, -0x1.e2b5d3806f63bp-2,
        -0x1.87de2a6aea963p-2, -0x1.294062ed59f06p-2, -0x1.8f8b83c69a60bp-3, -0x1.917a6bc29b42cp-4,
    };

// The short path, inlined where the strokes call it, for the angles they take: 2^-25 <= |x| <
// 64. x = j pi/32 + r with |r| <= pi/64 and a little; pi/32 = c1 + c2 + less than 2^-107, c1 of
// 43 bits so that j c1 is exact and x - j c1 too (Sterbenz). Every float below 64 lies more
// than 2^-26.3 from a multiple of pi/2, so r, one rounding off x - j pi/32 and within 2^-91 of
// it, keeps a relative error below 2^-52 even where sin or cos x is r alone (where the table
// holds 0 and +-1, exact).
// sin x = sin(j pi/32) cos r + cos(j pi/32) sin r and cos x alike, the series of r to r^7 and
// r^8; what is left, the table's and the sums' roundings stay below 2^-50 of the result: the
// two terms are at most three times the result.
inline constexpr float limiteCurto = 64.0f;

inline bool curto(float x)
{
    const float a = std::fabs(x);
    return a >= 0x1p-25f && a < limiteCurto;  // false for NaN
}

inline void senoCossenoCurto(double x, double &vs, double &vc)
{
    constexpr double trintaDoisSobrePi = 0x1.45f306dc9c883p+3;
    constexpr double c1 = 0x1.921fb54442c00p-4, c2 = 0x1.18469898cc517p-48;
    constexpr double deslocar = 0x1.8p52;  // rounds to an integer, to nearest
    const double t = x * trintaDoisSobrePi + deslocar;
    const double k = t - deslocar;
    const double r = (x - k * c1) - k * c2;
    // t's last bits are k's, plus 2^51 which leaves them modulo 64.
    std::uint64_t bitsT;
    std::memcpy(&bitsT, &t, sizeof bitsT);
    const unsigned j = static_cast<unsigned>(bitsT) & 63u;
    const double z = r * r;
    const double sr = r + r * z * (-1.0 / 6 + z * (1.0 / 120 + z * (-1.0 / 5040)));
    const double cr = 1.0 + z * (-0.5 + z * (1.0 / 24 + z * (-1.0 / 720 + z * (1.0 / 40320))));
    const double sj = senos32[j], cj = senos32[(j + 16) & 63u];
    vs = sj * cr + cj * sr;
    vc = cj * cr - sj * sr;
}

// The float nearest y, y in the normal floats' range with a relative error below 2^-49, if
// every value that near rounds to it; otherwise false. On the bits alone: y has 29 bits beyond
// a float's, the midpoint is where they read 2^28, and 2^-49 |y| is below 16 units of the last.
inline bool arredondarCurto(double y, float &f)
{
    std::uint64_t b;
    std::memcpy(&b, &y, sizeof b);
    f = static_cast<float>(y);
    return (b & 0x1fffffffu) - (0x10000000u - 16u) > 32u;
}

}  // namespace detalhe

inline float seno(float x)
{
    if (detalhe::curto(x)) {
        double vs, vc;
        detalhe::senoCossenoCurto(x, vs, vc);
        float f;
        if (detalhe::arredondarCurto(vs, f))
            return f;
    }
    return detalhe::senoOuCossenoGeral(x, false);
}

inline float cosseno(float x)
{
    if (detalhe::curto(x)) {
        double vs, vc;
        detalhe::senoCossenoCurto(x, vs, vc);
        float f;
        if (detalhe::arredondarCurto(vc, f))
            return f;
    }
    return detalhe::senoOuCossenoGeral(x, true);
}

inline void senoCosseno(float x, float &s, float &c)
{
    if (detalhe::curto(x)) {
        double vs, vc;
        detalhe::senoCossenoCurto(x, vs, vc);
        // Both rounded before either is tested: one branch, for the strokes call this for
        // every limb.
        const bool decidiuSeno = detalhe::arredondarCurto(vs, s);
        const bool decidiuCosseno = detalhe::arredondarCurto(vc, c);
        if (decidiuSeno && decidiuCosseno)
            return;
    }
    detalhe::senoCossenoGeral(x, s, c);
}

}  // namespace portatil

// Which maths the world's tick takes: the C library's (the default, today's results on each
// machine) or the program's own (the same results on every machine).
enum class Matematica { Sistema, Portatil };

// The tick's calls, routed by the choice of the world being ticked in this thread: one
// predictable branch each on the default path.
namespace calculo {

extern thread_local bool portatilEscolhido;

inline float seno(float x) { return portatilEscolhido ? portatil::seno(x) : std::sin(x); }
inline float cosseno(float x) { return portatilEscolhido ? portatil::cosseno(x) : std::cos(x); }
inline float arcoTangente2(float y, float x)
{
    return portatilEscolhido ? portatil::arcoTangente2(y, x) : std::atan2(y, x);
}
inline void senoCosseno(float x, float &s, float &c)
{
    if (portatilEscolhido)
        portatil::senoCosseno(x, s, c);
    else
        ::sincosf(x, &s, &c);
}
// The sine and cosine of a float angle held in a double, to float: in double by the C library,
// or of the float by the program's own.
inline float senoDe(double x)
{
    return portatilEscolhido ? portatil::seno(static_cast<float>(x)) : static_cast<float>(std::sin(x));
}
inline float cossenoDe(double x)
{
    return portatilEscolhido ? portatil::cosseno(static_cast<float>(x)) : static_cast<float>(std::cos(x));
}

// The sine and cosine of a double angle in double, as the paint takes them: the C library's,
// or the program's own of the nearest float (of infinity beyond the floats' range: NaN).
inline float versFloat(double x)
{
    if (std::fabs(x) <= static_cast<double>(std::numeric_limits<float>::max()))
        return static_cast<float>(x);
    return std::isnan(x) ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity();
}
inline double senoDuplo(double x)
{
    return portatilEscolhido ? static_cast<double>(portatil::seno(versFloat(x))) : std::sin(x);
}
inline double cossenoDuplo(double x)
{
    return portatilEscolhido ? static_cast<double>(portatil::cosseno(versFloat(x))) : std::cos(x);
}

// The choice for the life of the object, then the one before it again.
class Escolha {
public:
    explicit Escolha(Matematica m) : anterior(portatilEscolhido) { portatilEscolhido = m == Matematica::Portatil; }
    ~Escolha() { portatilEscolhido = anterior; }
    Escolha(const Escolha &) = delete;
    Escolha &operator=(const Escolha &) = delete;

private:
    bool anterior;
};

}  // namespace calculo

#endif
