#include "core/matematica.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// This file is compiled with -ffp-contract=off: a fused multiply-add would change the bounds
// below and the bits of the results from one processor to another.

namespace calculo {
thread_local bool portatilEscolhido = false;
}

namespace portatil {
namespace {

// ---------------------------------------------------------------- double-double arithmetic

struct DD {
    double hi, lo;
};

inline DD somaExata(double a, double b)
{
    const double s = a + b;
    const double v = s - a;
    return {s, (a - (s - v)) + (b - v)};
}

inline DD somaRapida(double a, double b)  // |a| >= |b|
{
    const double s = a + b;
    return {s, b - (s - a)};
}

inline DD produtoExato(double a, double b)
{
    constexpr double corte = 134217729.0;  // 2^27 + 1
    const double ca = corte * a, cb = corte * b;
    const double ah = ca - (ca - a), al = a - ah;
    const double bh = cb - (cb - b), bl = b - bh;
    const double p = a * b;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

inline DD soma(DD a, DD b)
{
    DD s = somaExata(a.hi, b.hi);
    const DD t = somaExata(a.lo, b.lo);
    s.lo += t.hi;
    s = somaRapida(s.hi, s.lo);
    s.lo += t.lo;
    return somaRapida(s.hi, s.lo);
}

inline DD negado(DD a) { return {-a.hi, -a.lo}; }

inline DD produto(DD a, DD b)
{
    DD p = produtoExato(a.hi, b.hi);
    p.lo += a.hi * b.lo + a.lo * b.hi;
    return somaRapida(p.hi, p.lo);
}

inline DD quociente(DD a, DD b)
{
    const double q1 = a.hi / b.hi;
    DD r = soma(a, negado(produto({q1, 0.0}, b)));
    const double q2 = r.hi / b.hi;
    r = soma(r, negado(produto({q2, 0.0}, b)));
    const double q3 = r.hi / b.hi;
    const DD q = somaRapida(q1, q2);
    return soma(q, {q3, 0.0});
}

// ---------------------------------------------------------------- constants

constexpr DD meioPi = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr DD pi = {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
constexpr double doisSobrePi = 0x1.45f306dc9c883p-1;

// pi/2 in three parts, the first two of 30 bits so that k times them is exact for |k| < 2^23.
constexpr double c1 = 0x1.921fb54p+0;
constexpr double c2 = 0x1.10b46118p-30;
constexpr double c3 = 0x1.313198a2e037p-61;

// pi/32 in three parts as c1..c3; the table of sin(j pi/32) is the header's.
constexpr double trintaDoisSobrePi = 0x1.45f306dc9c883p+3;
constexpr double d1 = 0x1.921fb54p-4;
constexpr double d2 = 0x1.10b46118p-34;
constexpr double d3 = 0x1.313198a2e037p-65;

// The bits of 2/pi after the point, 32 at a time: enough for every float.
constexpr std::uint32_t bitsDoisSobrePi[] = {
    0xA2F9836Eu, 0x4E441529u, 0xFC2757D1u, 0xF534DDC0u, 0xDB629599u, 0x3C439041u,
    0xFE5163ABu, 0xDEBBC561u, 0xB7246E3Au, 0x424DD2E0u, 0x06492EEAu, 0x09D1921Cu,
    0xFE1DEB1Cu, 0xB129A73Eu, 0xE88235F5u, 0x2EBB4484u, 0xE99C7026u, 0xB45F7E41u,
    0x3991D639u, 0x835339F4u, 0x9C845F8Bu, 0xBDF9283Bu, 0x1FF897FFu, 0xDE05980Fu,
};

// atan(i/16), i = 0..16.
constexpr DD arcos[17] = {
    {0x0p+0, 0x0p+0},
    {0x1.ff55bb72cfdeap-5, -0x1.c934d86d23f1dp-60},
    {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59},
    {0x1.7b97b4bce5b02p-3, 0x1.347b0b4f881cap-58},
    {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},
    {0x1.362773707ebccp-2, -0x1.963a544b672d8p-57},
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56},
    {0x1.a64eec3cc23fdp-2, -0x1.24dec1b50b7ffp-56},
    {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},
    {0x1.0657e94db30dp-1, -0x1.d5b495f6349e6p-56},
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58},
    {0x1.345f01cce37bbp-1, 0x1.1021137c71102p-55},
    {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},
    {0x1.5d58987169b18p-1, 0x1.0028e4bc5e7cap-57},
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56},
    {0x1.819d0b7158a4dp-1, -0x1.bf76229d3b917p-56},
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},
};

// ---------------------------------------------------------------- rounding to float

float naoNumero() { return std::numeric_limits<float>::quiet_NaN(); }

// The float nearest y if every value within e*|y| of y rounds to it; otherwise false.
inline bool arredondar(double y, double e, float &f)
{
    f = static_cast<float>(y);
    const double d = y - static_cast<double>(f);
    if (d == 0.0)
        return true;
    const float vizinho = std::nextafter(f, d > 0.0 ? std::numeric_limits<float>::infinity()
                                                    : -std::numeric_limits<float>::infinity());
    const double meio = std::fabs(static_cast<double>(vizinho) - static_cast<double>(f)) * 0.5;
    return std::fabs(d) < meio - e * std::fabs(y);
}

// The same for y in the normal floats' range and e = 2^-52 u, on the bits alone: y has 29
// bits beyond a float's, the midpoint is where they read 2^28, and e|y| is below 2u ulps of y.
template <std::uint64_t u>
inline bool arredondarNormal(double y, float &f)
{
    std::uint64_t b;
    std::memcpy(&b, &y, sizeof b);
    const std::uint64_t resto = b & 0x1fffffffu;
    f = static_cast<float>(y);
    return resto - (0x10000000u - 2 * u) > 4 * u;
}

// The float nearest hi + lo, |lo| no more than half an ulp of hi.
inline float arredondarDD(DD v)
{
    const float f = static_cast<float>(v.hi);
    const double d = v.hi - static_cast<double>(f);
    if (d != 0.0 && v.lo != 0.0) {
        const float vizinho = std::nextafter(f, d > 0.0 ? std::numeric_limits<float>::infinity()
                                                        : -std::numeric_limits<float>::infinity());
        const double meio = std::fabs(static_cast<double>(vizinho) - static_cast<double>(f)) * 0.5;
        // hi is the midpoint itself: lo says which side the value is on.
        if (std::fabs(d) == meio && (v.lo > 0.0) == (d > 0.0))
            return vizinho;
    }
    return f;
}

// ---------------------------------------------------------------- sine and cosine

// The fast path's relative error bound, 2^-49 in units of 2^-52: the reduction, the polynomials
// and their last sums stay below 2^-52 (|r| <= pi/4 + 2^-20); the margin covers the rest.
constexpr std::uint64_t ulpsSenoCosseno = 8;

// x = k pi/2 + r, r in double-double with an error far below 2^-120 for every float, from the
// bits of 2/pi (x times them modulo 4, in 192-bit fixed point).
DD reduzirExato(float x, int &k)
{
    std::uint32_t b;
    std::memcpy(&b, &x, sizeof b);
    const bool negativo = (b >> 31) != 0;
    const int expoente = static_cast<int>((b >> 23) & 0xffu);
    const std::uint64_t m = expoente == 0 ? (b & 0x7fffffu) : ((b & 0x7fffffu) | 0x800000u);
    const int s = (expoente == 0 ? 1 : expoente) - 150;  // |x| = m 2^s
    // Bit i of 2/pi (i = 1 the first after the point), zero for i <= 0.
    const auto palavra = [](int inicio) {  // the 32 bits inicio .. inicio + 31
        std::uint64_t w = 0;
        for (int j = 0; j < 32; ++j) {
            const int i = inicio + j;
            unsigned bit = 0;
            if (i >= 1 && i <= 32 * static_cast<int>(sizeof bitsDoisSobrePi / 4)) {
                const int n = i - 1;
                bit = (bitsDoisSobrePi[n / 32] >> (31 - n % 32)) & 1u;
            }
            w = (w << 1) | bit;
        }
        return w;
    };
    // |x| 2/pi = m 2 W 2^-191 modulo 4, W the 192 bits from bit s - 1 on: the low 192 bits of
    // m W, with 2 bits before the point.
    std::uint64_t w[6];  // most significant first
    for (int j = 0; j < 6; ++j)
        w[j] = palavra(s - 1 + 32 * j);
    std::uint64_t p[6];
    std::uint64_t vai = 0;
    for (int j = 5; j >= 0; --j) {
        const std::uint64_t t = m * w[j] + vai;
        p[j] = t & 0xffffffffu;
        vai = t >> 32;
    }
    // p[0] holds the 2 integer bits in its top two (bits 31 and 30).
    int q = static_cast<int>(p[0] >> 30);
    p[0] &= 0x3fffffffu;
    bool menos = false;
    if (p[0] & 0x20000000u) {  // fraction >= 1/2: r = -(1 - fraction) pi/2
        q += 1;
        menos = true;
        // 2^190 - fraction: every word complemented within its width, then 1 added.
        std::uint64_t vai1 = 1;
        for (int j = 5; j >= 0; --j) {
            const std::uint64_t largura = j == 0 ? 0x3fffffffu : 0xffffffffu;
            const std::uint64_t t = (~p[j] & largura) + vai1;
            p[j] = t & largura;
            vai1 = t >> (j == 0 ? 30 : 32);
        }
    }
    // The fraction f = sum p[j] 2^(-30 - 32 j), exactly in six doubles.
    DD f = {0.0, 0.0};
    double escala = 0x1p-190;
    for (int j = 5; j >= 0; --j) {
        f = soma(f, {static_cast<double>(p[j]) * escala, 0.0});
        escala *= 0x1p32;
    }
    if (menos)
        f = negado(f);
    DD r = produto(f, meioPi);
    if (negativo) {
        r = negado(r);
        q = -q;
    }
    k = q & 3;
    return r;
}

// sin and cos of r, |r| <= pi/4 + a little, to about 2^-104, by their series.
void senoCossenoDD(DD r, DD &s, DD &c)
{
    const DD r2 = produto(r, r);
    DD termo = r;
    s = r;
    for (int n = 1; n <= 14; ++n) {
        termo = produto(termo, r2);
        termo = quociente(termo, {-static_cast<double>((2 * n) * (2 * n + 1)), 0.0});
        s = soma(s, termo);
    }
    termo = {1.0, 0.0};
    c = {1.0, 0.0};
    for (int n = 1; n <= 14; ++n) {
        termo = produto(termo, r2);
        termo = quociente(termo, {-static_cast<double>((2 * n - 1) * (2 * n)), 0.0});
        c = soma(c, termo);
    }
}

// The fast path: x = k pi/2 + (rh + rl), in double.
inline void reduzir(float x, int &k, double &rh, double &rl)
{
    const double xd = x;
    if (std::fabs(xd) < 0x1p22) {
        constexpr double deslocar = 0x1.8p52;  // rounds to an integer, to nearest
        const double kd = (xd * doisSobrePi + deslocar) - deslocar;
        const double r1 = xd - kd * c1;  // exact
        const DD r2 = somaExata(r1, -kd * c2);
        const DD r3 = somaExata(r2.hi, -kd * c3);
        rh = r3.hi;
        rl = r3.lo + r2.lo;
        const DD n = somaRapida(rh, rl);
        rh = n.hi;
        rl = n.lo;
        k = static_cast<int>(static_cast<std::int64_t>(kd) & 3);
        return;
    }
    const DD r = reduzirExato(x, k);
    rh = r.hi;
    rl = r.lo;
}

// Their Taylor series, to r^15 and r^16 (what is left is below 2^-54 of them for |r| <= pi/4
// and a little), in Estrin's order, whose sums of small terms keep the rounding error of Horner's.
inline double senoPolinomio(double r, double rl)
{
    const double z = r * r, z2 = z * z, z4 = z2 * z2;
    const double a = -1.0 / 6 + z * (1.0 / 120), b = -1.0 / 5040 + z * (1.0 / 362880);
    const double c = -1.0 / 39916800 + z * (1.0 / 6227020800.0), d = -1.0 / 1307674368000.0;
    const double p = (a + z2 * b) + z4 * (c + z2 * d);
    return r + (rl + r * z * p);
}

inline double cossenoPolinomio(double r, double rl)
{
    const double z = r * r, z2 = z * z, z4 = z2 * z2;
    const double a = 1.0 / 24 + z * (-1.0 / 720), b = 1.0 / 40320 + z * (-1.0 / 3628800);
    const double c = 1.0 / 479001600 + z * (-1.0 / 87178291200.0), d = 1.0 / 20922789888000.0;
    const double q = (a + z2 * b) + z4 * (c + z2 * d);
    return 1.0 + (z * (-0.5 + z * q) - r * rl);
}

// The fast path of moderate arguments, |x| < 2^19: x = j pi/32 + r, |r| <= pi/64 and a little,
// in double-double as above (j pi/32 is within 2^22.4 of them, so j times d1 and d2 is
// exact); sin x = sin(j pi/32) cos r + cos(j pi/32) sin r and cos x alike, the short series of
// r to r^7 and r^8 (what is left is below 2^-60), the table's roundings and the sums' staying
// below 2^-50 of the result: the two terms are at most three times the result.
inline void senoCossenoTabela(double xd, double &vs, double &vc)
{
    constexpr double deslocar = 0x1.8p52;
    const double kd = (xd * trintaDoisSobrePi + deslocar) - deslocar;
    const double r1 = xd - kd * d1;  // exact
    const DD r2 = somaExata(r1, -kd * d2);
    const DD r3 = somaExata(r2.hi, -kd * d3);
    const DD rr = somaRapida(r3.hi, r3.lo + r2.lo);
    const double r = rr.hi, rl = rr.lo;
    const int j = static_cast<int>(static_cast<std::int64_t>(kd) & 63);
    const double z = r * r;
    const double sr = r + (rl + r * z * (-1.0 / 6 + z * (1.0 / 120 + z * (-1.0 / 5040))));
    const double cr = 1.0 + (z * (-0.5 + z * (1.0 / 24 + z * (-1.0 / 720 + z * (1.0 / 40320)))) - r * rl);
    const double sj = detalhe::senos32[j], cj = detalhe::senos32[(j + 16) & 63];
    vs = sj * cr + cj * sr;
    vc = cj * cr - sj * sr;
}

// Quadrant k: sin x = sin r, cos r, -sin r, -cos r; cos x = cos r, -sin r, -cos r, sin r.
float senoLento(float x, bool cosseno)
{
    int k = 0;
    DD r = {static_cast<double>(x), 0.0};
    if (std::fabs(x) > 0.78f)
        r = reduzirExato(x, k);
    DD s, c;
    senoCossenoDD(r, s, c);
    if (cosseno)
        k = (k + 1) & 3;
    DD v = (k & 1) ? c : s;
    if (k & 2)
        v = negado(v);
    return arredondarDD(v);
}

inline bool senoOuCossenoRapido(float x, bool cosseno, float &f)
{
    if (detalhe::curto(x)) {
        double vs, vc;
        detalhe::senoCossenoCurto(x, vs, vc);
        return detalhe::arredondarCurto(cosseno ? vc : vs, f);
    }
    if (std::fabs(x) < 0x1p-25f) {  // sin x rounds to x, cos x to 1 (and -0 keeps its sign)
        f = cosseno ? 1.0f : x;
        return true;
    }
    if (std::fabs(x) < 0x1p19f) {
        double vs, vc;
        senoCossenoTabela(x, vs, vc);
        return arredondarNormal<ulpsSenoCosseno>(cosseno ? vc : vs, f);
    }
    int k;
    double rh, rl;
    reduzir(x, k, rh, rl);
    if (cosseno)
        k = (k + 1) & 3;
    const double sr = senoPolinomio(rh, rl), cr = cossenoPolinomio(rh, rl);
    const double quadrantes[4] = {sr, cr, -sr, -cr};
    const double v = quadrantes[k];
    return arredondarNormal<ulpsSenoCosseno>(v, f);
}

inline float senoOuCosseno(float x, bool cosseno)
{
    if (!std::isfinite(x))
        return naoNumero();
    float f;
    if (senoOuCossenoRapido(x, cosseno, f))
        return f;
    return senoLento(x, cosseno);
}

// ---------------------------------------------------------------- arc tangent

constexpr double erroArco = 0x1p-46;
constexpr std::uint64_t ulpsArco = 128;  // twice erroArco in units of 2^-52

// atan(t), 0 <= t <= 1, in double-double.
DD arcoDD(DD t)
{
    const int i = static_cast<int>(t.hi * 16.0 + 0.5);
    const double ci = i / 16.0;
    const DD u = quociente(soma(t, {-ci, 0.0}), soma({1.0, 0.0}, produto(t, {ci, 0.0})));
    const DD u2 = produto(u, u);
    DD potencia = u;
    DD a = u;
    for (int n = 1; n <= 12; ++n) {
        potencia = produto(potencia, negado(u2));
        a = soma(a, quociente(potencia, {static_cast<double>(2 * n + 1), 0.0}));
    }
    return soma(arcos[i], a);
}

float arcoLento(float y, float x)
{
    const double ay = std::fabs(static_cast<double>(y)), ax = std::fabs(static_cast<double>(x));
    const bool troca = ay > ax;
    const double num = troca ? ax : ay, den = troca ? ay : ax;
    const double q1 = num / den;
    const DD resto = soma({num, 0.0}, negado(produtoExato(q1, den)));
    const DD t = somaRapida(q1, resto.hi / den);
    DD a = arcoDD(t);
    if (troca)
        a = soma(meioPi, negado(a));
    if (x < 0.0f || (x == 0.0f && std::signbit(x)))
        a = soma(pi, negado(a));
    if (std::signbit(y))
        a = negado(a);
    return arredondarDD(a);
}

// The fast path for finite, nonzero y and x.
inline bool arcoRapido(float y, float x, float &f)
{
    const bool xNegativo = std::signbit(x);
    const double ay = std::fabs(static_cast<double>(y)), ax = std::fabs(static_cast<double>(x));
    const bool troca = ay > ax;
    const double t = troca ? ax / ay : ay / ax;
    const int i = static_cast<int>(t * 16.0 + 0.5);
    const double ci = i / 16.0;
    const double u = (t - ci) / (1.0 + t * ci);
    const double u2 = u * u;
    const double p = u2 * (-1.0 / 3 + u2 * (1.0 / 5 + u2 * (-1.0 / 7 + u2 * (1.0 / 9 + u2 * (-1.0 / 11 + u2 * (1.0 / 13))))));
    double a = arcos[i].hi + (u + (u * p + arcos[i].lo));
    if (troca)
        a = (meioPi.hi - a) + meioPi.lo;
    if (xNegativo)
        a = (pi.hi - a) + pi.lo;
    if (std::signbit(y))
        a = -a;
    if (std::fabs(a) < 0x1p-126)
        return arredondar(a, erroArco, f);
    return arredondarNormal<ulpsArco>(a, f);
}

}  // namespace

namespace detalhe {

float senoOuCossenoGeral(float x, bool cosseno) { return senoOuCosseno(x, cosseno); }

void senoCossenoGeral(float x, float &s, float &c)
{
    if (!std::isfinite(x)) {
        s = c = naoNumero();
        return;
    }
    if (std::fabs(x) < 0x1p-25f) {
        s = x;
        c = 1.0f;
        return;
    }
    double vs, vc;
    if (curto(x)) {
        senoCossenoCurto(x, vs, vc);
        if (!arredondarCurto(vs, s))
            s = senoLento(x, false);
        if (!arredondarCurto(vc, c))
            c = senoLento(x, true);
        return;
    }
    if (std::fabs(x) < 0x1p19f) {
        senoCossenoTabela(x, vs, vc);
        if (!arredondarNormal<ulpsSenoCosseno>(vs, s))
            s = senoLento(x, false);
        if (!arredondarNormal<ulpsSenoCosseno>(vc, c))
            c = senoLento(x, true);
        return;
    }
    int k;
    double rh, rl;
    reduzir(x, k, rh, rl);
    const double sr = senoPolinomio(rh, rl), cr = cossenoPolinomio(rh, rl);
    // Picked from a table: a branch on the quadrant would be guessed wrong half the time.
    const double quadrantes[4] = {sr, cr, -sr, -cr};
    vs = quadrantes[k];
    vc = quadrantes[(k + 1) & 3];
    if (!arredondarNormal<ulpsSenoCosseno>(vs, s))
        s = senoLento(x, false);
    if (!arredondarNormal<ulpsSenoCosseno>(vc, c))
        c = senoLento(x, true);
}

}  // namespace detalhe

float arcoTangente2(float y, float x)
{
    if (std::isnan(x) || std::isnan(y))
        return naoNumero();
    const bool xNegativo = std::signbit(x);
    const float sinal = std::signbit(y) ? -1.0f : 1.0f;
    if (std::isinf(y)) {
        if (std::isinf(x))
            return sinal * static_cast<float>(xNegativo ? 3.0 * 0.7853981633974483 : 0.7853981633974483);
        return sinal * static_cast<float>(meioPi.hi);
    }
    if (std::isinf(x))
        return xNegativo ? sinal * static_cast<float>(pi.hi) : sinal * 0.0f;
    if (y == 0.0f)
        return xNegativo ? sinal * static_cast<float>(pi.hi) : sinal * 0.0f;
    if (x == 0.0f)
        return sinal * static_cast<float>(meioPi.hi);

    float f;
    if (arcoRapido(y, x, f))
        return f;
    return arcoLento(y, x);
}

namespace detalhe {

bool senoOuCossenoRapido(float x, bool cosseno, float &f)
{
    return std::isfinite(x) && portatil::senoOuCossenoRapido(x, cosseno, f);
}

bool arcoTangente2Rapido(float y, float x, float &f)
{
    if (!std::isfinite(x) || !std::isfinite(y) || x == 0.0f || y == 0.0f) {
        f = arcoTangente2(y, x);
        return true;
    }
    return arcoRapido(y, x, f);
}

}  // namespace detalhe

}  // namespace portatil
