// The cost of one call of the program's own sine, cosine and arc tangent against the C
// library's, each pair in turn on the same arguments so that both meet the same machine:
//
//   limbs   angles spread over [0, 2 pi) and [pi, 5 pi), as the strokes' phases and
//           directions are
//   wide    angles spread over (-1000, 1000)
//   atan2   the differences of two points of the default world
//
// Each pass stores its results, as the tick does, and the ratio libc/portable is printed.
#include "core/matematica.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr std::size_t quantos = 4096;

// Arguments of their own generator, so that rand() is left as it was.
struct Sorteio {
    std::uint64_t s = 0x9e3779b97f4a7c15u;
    float uniforme(float a, float b)
    {
        s = s * 6364136223846793005u + 1442695040888963407u;
        return a + (b - a) * static_cast<float>(s >> 40) * 0x1p-24f;
    }
};

std::vector<float> angulos(bool largos)
{
    Sorteio g;
    std::vector<float> v(quantos);
    for (std::size_t i = 0; i < quantos; ++i)
        v[i] = largos ? g.uniforme(-1000.0f, 1000.0f)
                      : (i % 2 ? g.uniforme(0.0f, 6.2831853f) : g.uniforme(3.1415927f, 15.707964f));
    return v;
}

template <class Sistema, class Portatil>
void emTurnos(benchmark::State &state, Sistema sistema, Portatil portatil)
{
    using Relogio = std::chrono::steady_clock;
    Relogio::duration ts{}, tp{};
    for (auto _ : state) {
        const auto a = Relogio::now();
        sistema();
        const auto b = Relogio::now();
        portatil();
        const auto c = Relogio::now();
        ts += b - a;
        tp += c - b;
    }
    const double n = static_cast<double>(state.iterations()) * quantos;
    state.counters["libc_ns"] = std::chrono::duration<double, std::nano>(ts).count() / n;
    state.counters["portable_ns"] = std::chrono::duration<double, std::nano>(tp).count() / n;
    state.counters["libc/portable"] =
        std::chrono::duration<double>(ts).count() / std::chrono::duration<double>(tp).count();
}

void senoCosseno(benchmark::State &state, bool largos)
{
    const std::vector<float> x = angulos(largos);
    std::vector<float> s(quantos), c(quantos);
    emTurnos(
        state,
        [&] {
            for (std::size_t i = 0; i < quantos; ++i)
                ::sincosf(x[i], &s[i], &c[i]);
            benchmark::DoNotOptimize(s.data());
            benchmark::DoNotOptimize(c.data());
        },
        [&] {
            for (std::size_t i = 0; i < quantos; ++i)
                portatil::senoCosseno(x[i], s[i], c[i]);
            benchmark::DoNotOptimize(s.data());
            benchmark::DoNotOptimize(c.data());
        });
}

void seno(benchmark::State &state, bool cosseno)
{
    const std::vector<float> x = angulos(false);
    std::vector<float> s(quantos);
    emTurnos(
        state,
        [&] {
            for (std::size_t i = 0; i < quantos; ++i)
                s[i] = cosseno ? std::cos(x[i]) : std::sin(x[i]);
            benchmark::DoNotOptimize(s.data());
        },
        [&] {
            for (std::size_t i = 0; i < quantos; ++i)
                s[i] = cosseno ? portatil::cosseno(x[i]) : portatil::seno(x[i]);
            benchmark::DoNotOptimize(s.data());
        });
}

void arco(benchmark::State &state)
{
    Sorteio g;
    std::vector<float> y(quantos), x(quantos), a(quantos);
    for (std::size_t i = 0; i < quantos; ++i) {
        y[i] = g.uniforme(0.0f, 6144.0f) - g.uniforme(0.0f, 6144.0f);
        x[i] = g.uniforme(0.0f, 8192.0f) - g.uniforme(0.0f, 8192.0f);
    }
    emTurnos(
        state,
        [&] {
            for (std::size_t i = 0; i < quantos; ++i)
                a[i] = std::atan2(y[i], x[i]);
            benchmark::DoNotOptimize(a.data());
        },
        [&] {
            for (std::size_t i = 0; i < quantos; ++i)
                a[i] = portatil::arcoTangente2(y[i], x[i]);
            benchmark::DoNotOptimize(a.data());
        });
}

}  // namespace

BENCHMARK_CAPTURE(senoCosseno, sincos_limbs, false)->Iterations(2000);
BENCHMARK_CAPTURE(senoCosseno, sincos_wide, true)->Iterations(2000);
BENCHMARK_CAPTURE(seno, sin_limbs, false)->Iterations(2000);
BENCHMARK_CAPTURE(seno, cos_limbs, true)->Iterations(2000);
BENCHMARK(arco)->Name("atan2")->Iterations(2000);

BENCHMARK_MAIN();
