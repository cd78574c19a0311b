// The cost of one Mundo::tick() on three worlds, the figures that work on the speed of the
// simulation is measured against.
//
// Every scenario is rebuilt from the same seed for each run, warmed up outside the timing, and
// then timed over a fixed number of ticks, so that every run times exactly the same ticks of
// exactly the same worlds (on one machine and build: the draws of rand() are the C library's):
//
//   default  the window's first-start world (8192x6144, grain energy 200, energy ceiling
//            55924, mutation 60 % of intensity 1) after 10,000 ticks, timed over 1,000: the
//            first population has settled to the 200-odd biots the energy ceiling feeds.
//   crowded  the default size with grain energy 1000, energy ceiling 10,000,000 and 2,000
//            first creatures, after 1,500 ticks, timed over 50: food arrives at one grain per
//            tick and the population has climbed past 4,000 (a grain energy below about 100
//            would starve them all instead). The warm-up alone takes about a minute.
//   walled   the default world with a maze of 50 walls put in before its first creatures,
//            after 1,000 ticks, timed over 400, while it holds about as many biots as the
//            default world; later the maze starves it down to a few dozen.
//
// Beside the time per tick each reports the average number of biots and grains over the timed
// ticks. Run with --benchmark_repetitions=N to see the spread.

#include "mundo.h"
#include "parede.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr unsigned semente = 20261220;

void padrao(Mundo &w)
{
    w.width = 8192;
    w.height = 6144;
    w.grainenergy = 200;
    w.energyceil = 55924;
    w.mutationprobability = 60;
    w.mutationintensity = 1;
}

// Ten columns by five rows of cells, each holding one baffle across 60 % of the cell, lying
// and standing in turn like the squares of a chessboard: every way through bends.
void labirinto(Mundo &w)
{
    const float lx = static_cast<float>(w.width) / 10.0f;
    const float ly = static_cast<float>(w.height) / 5.0f;
    for (int linha = 0; linha < 5; ++linha) {
        for (int coluna = 0; coluna < 10; ++coluna) {
            const float cx = lx * (static_cast<float>(coluna) + 0.5f);
            const float cy = ly * (static_cast<float>(linha) + 0.5f);
            if ((linha + coluna) % 2 == 0)
                w.walls.push_front(Parede(Vetor(cx - 0.3f * lx, cy), Vetor(cx + 0.3f * lx, cy)));
            else
                w.walls.push_front(Parede(Vetor(cx, cy - 0.3f * ly), Vetor(cx, cy + 0.3f * ly)));
        }
    }
}

enum Cenario { Padrao, Cheio, Murado };

void montar(Mundo &w, Cenario c)
{
    std::srand(semente);
    padrao(w);
    w.clear();
    if (c == Cheio) {
        w.grainenergy = 1000;
        w.energyceil = 10000000;
        for (int i = 0; i < 2000; ++i)
            w.insertBiota(Biota(&w));
        return;
    }
    if (c == Murado)
        labirinto(w);
    w.criarPopulacao();
}

void tick(benchmark::State &state, Cenario c, int aquecimento)
{
    Mundo w;
    montar(w, c);
    for (int i = 0; i < aquecimento; ++i)
        w.tick();

    double biots = 0, grains = 0;
    for (auto _ : state) {
        w.tick();
        biots += w.biotcount;
        grains += w.graincount;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["biots"] = biots / n;
    state.counters["grains"] = grains / n;
}

}  // namespace

BENCHMARK_CAPTURE(tick, default, Padrao, 10000)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(tick, crowded, Cheio, 1500)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tick, walled, Murado, 1000)->Iterations(400)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
