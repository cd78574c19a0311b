// Checks the program's own sine and cosine against MPFR for every one of the 2^32 floats, and
// its arc tangent on a dense table of pairs, on every core. Run by hand before a release:
//
//   verificar_matematica [threads] [--all-mpfr] [--step K]
//
// Where the long double result of the C library (64 bits, within an ulp of them) lies farther
// than 2^-56 from every midpoint between two floats it decides the rounding alone; everywhere
// else MPFR does. --all-mpfr asks MPFR for every argument. The arguments where the fast path
// could not decide are listed at the end, for the tests' table.
#include "core/matematica.h"

#include <mpfr.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

bool todosMpfr = false;
std::uint64_t passo = 1;  // --step K: every K-th argument only, for a quick look

float bits(std::uint32_t b)
{
    float x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

std::uint32_t bitsDe(float x)
{
    std::uint32_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

bool iguais(float a, float b) { return (std::isnan(a) && std::isnan(b)) || bitsDe(a) == bitsDe(b); }

struct Mpfr {
    mpfr_t a, b, r;
    Mpfr()
    {
        // The exponent range of floats, subnormals included; MPFR keeps it per thread.
        mpfr_set_emin(-148);
        mpfr_set_emax(128);
        mpfr_inits2(24, a, b, r, static_cast<mpfr_ptr>(nullptr));
    }
    ~Mpfr() { mpfr_clears(a, b, r, static_cast<mpfr_ptr>(nullptr)); }
    float seno(float x, bool cosseno)
    {
        mpfr_set_flt(a, x, MPFR_RNDN);
        const int t = cosseno ? mpfr_cos(r, a, MPFR_RNDN) : mpfr_sin(r, a, MPFR_RNDN);
        mpfr_subnormalize(r, t, MPFR_RNDN);
        return mpfr_get_flt(r, MPFR_RNDN);
    }
    float arco(float y, float x)
    {
        mpfr_set_flt(a, y, MPFR_RNDN);
        mpfr_set_flt(b, x, MPFR_RNDN);
        const int t = mpfr_atan2(r, a, b, MPFR_RNDN);
        mpfr_subnormalize(r, t, MPFR_RNDN);
        return mpfr_get_flt(r, MPFR_RNDN);
    }
};

// The correctly rounded float of v if v is far enough from every midpoint, else false.
bool decidir(long double v, float &f)
{
    f = static_cast<float>(v);
    if (!std::isfinite(v) || v == 0.0L)
        return false;
    const long double d = v - static_cast<long double>(f);
    const float vizinho = std::nextafter(f, d > 0 ? 1e30f : -1e30f);
    const long double meio = std::fabs(static_cast<long double>(vizinho) - f) / 2;
    return std::fabs(d) < meio - std::fabs(v) * 0x1p-56L;
}

struct Resultado {
    std::uint64_t erradas = 0, mpfr = 0;
    std::vector<std::uint32_t> dificeis;  // arguments the fast path left to the slow one
    std::vector<std::string> exemplos;
};

void senos(std::uint64_t inicio, std::uint64_t fim, Resultado &res)
{
    Mpfr m;
    for (std::uint64_t i = (inicio + passo - 1) / passo * passo; i < fim; i += passo) {
        const float x = bits(static_cast<std::uint32_t>(i));
        float s, c;
        portatil::senoCosseno(x, s, c);
        const float so = portatil::seno(x), co = portatil::cosseno(x);
        float rs, rc;
        if (todosMpfr || !decidir(sinl(static_cast<long double>(x)), rs)) {
            rs = m.seno(x, false);
            ++res.mpfr;
        }
        if (todosMpfr || !decidir(cosl(static_cast<long double>(x)), rc)) {
            rc = m.seno(x, true);
            ++res.mpfr;
        }
        if (!iguais(s, rs) || !iguais(c, rc) || !iguais(so, rs) || !iguais(co, rc)) {
            ++res.erradas;
            if (res.exemplos.size() < 10) {
                char linha[200];
                std::snprintf(linha, sizeof linha, "x=%a sin %a (ref %a) cos %a (ref %a)", double(x),
                              double(so), double(rs), double(co), double(rc));
                res.exemplos.push_back(linha);
            }
        }
        float f;
        if (std::isfinite(x) && (!portatil::detalhe::senoOuCossenoRapido(x, false, f)
                                 || !portatil::detalhe::senoOuCossenoRapido(x, true, f)))
            res.dificeis.push_back(static_cast<std::uint32_t>(i));
    }
}

// Pairs: every 2^-8 step of the mantissas over all exponent differences, both signs.
void arcos(std::uint64_t inicio, std::uint64_t fim, Resultado &res)
{
    Mpfr m;
    for (std::uint64_t i = (inicio + passo - 1) / passo * passo; i < fim; i += passo) {
        // y from i's high part, x from its low part, over the finite floats and more.
        const std::uint32_t by = static_cast<std::uint32_t>((i >> 16) * 65537u * 1u);
        const std::uint32_t bx = static_cast<std::uint32_t>((i & 0xffffu) * 65537u);
        const float y = bits(by), x = bits(bx);
        const float a = portatil::arcoTangente2(y, x);
        float r;
        if (todosMpfr || !decidir(atan2l(static_cast<long double>(y), static_cast<long double>(x)), r)) {
            r = m.arco(y, x);
            ++res.mpfr;
        }
        if (!iguais(a, r)) {
            ++res.erradas;
            if (res.exemplos.size() < 10) {
                char linha[200];
                std::snprintf(linha, sizeof linha, "y=%a x=%a atan2 %a (ref %a)", double(y), double(x),
                              double(a), double(r));
                res.exemplos.push_back(linha);
            }
        }
        float f;
        if (!portatil::detalhe::arcoTangente2Rapido(y, x, f))
            res.dificeis.push_back(static_cast<std::uint32_t>(i));
    }
}

template <class F>
Resultado emParalelo(unsigned fios, std::uint64_t n, F f)
{
    std::vector<Resultado> partes(fios * 64);
    std::atomic<std::size_t> proxima{0};
    std::vector<std::thread> t;
    for (unsigned k = 0; k < fios; ++k)
        t.emplace_back([&] {
            for (std::size_t p; (p = proxima++) < partes.size();)
                f(n * p / partes.size(), n * (p + 1) / partes.size(), partes[p]);
        });
    for (auto &x : t)
        x.join();
    Resultado total;
    for (auto &p : partes) {
        total.erradas += p.erradas;
        total.mpfr += p.mpfr;
        total.dificeis.insert(total.dificeis.end(), p.dificeis.begin(), p.dificeis.end());
        total.exemplos.insert(total.exemplos.end(), p.exemplos.begin(), p.exemplos.end());
    }
    return total;
}

void relatar(const char *nome, const Resultado &r, double segundos, bool arco)
{
    Mpfr m;
    std::printf("%s: %llu wrong, %llu MPFR calls, %zu hard cases, %.1f s\n", nome,
                static_cast<unsigned long long>(r.erradas), static_cast<unsigned long long>(r.mpfr),
                r.dificeis.size(), segundos);
    for (const auto &e : r.exemplos)
        std::printf("  %s\n", e.c_str());
    for (const auto i : r.dificeis) {
        if (arco)
            std::printf("  hard atan2 %a %a\n", double(bits(static_cast<std::uint32_t>((i >> 16) * 65537u))),
                        double(bits(static_cast<std::uint32_t>((i & 0xffffu) * 65537u))));
        else  // as a line of the tests' table: the argument, MPFR's sine and cosine
            std::printf("  hard {0x%08xu, 0x%08xu, 0x%08xu}, %a\n", i, bitsDe(m.seno(bits(i), false)),
                        bitsDe(m.seno(bits(i), true)), double(bits(i)));
    }
}

}  // namespace

int main(int argc, char **argv)
{
    unsigned fios = std::max(1u, std::thread::hardware_concurrency());
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--all-mpfr")
            todosMpfr = true;
        else if (std::string(argv[i]) == "--step" && i + 1 < argc)
            passo = std::max<std::uint64_t>(1, std::strtoull(argv[++i], nullptr, 10));
        else
            fios = static_cast<unsigned>(std::max(1, std::atoi(argv[i])));
    }
    std::printf("%u threads%s\n", fios, todosMpfr ? ", MPFR for every argument" : "");
    using relogio = std::chrono::steady_clock;
    auto t0 = relogio::now();
    const Resultado s = emParalelo(fios, std::uint64_t(1) << 32, senos);
    relatar("sin and cos, every float", s, std::chrono::duration<double>(relogio::now() - t0).count(), false);
    t0 = relogio::now();
    const Resultado a = emParalelo(fios, std::uint64_t(1) << 32, arcos);
    relatar("atan2, 2^32 pairs", a, std::chrono::duration<double>(relogio::now() - t0).count(), true);
    return s.erradas == 0 && a.erradas == 0 ? 0 : 1;
}
