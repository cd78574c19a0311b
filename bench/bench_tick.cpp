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
// Each scenario is timed with the tick (".../fast") and with the plain tick it replaced
// (".../plain": every creature measures every wall, every later creature and every grain), each
// on its own copy of the same world, warmed up alike: the two ticks leave identical worlds, so
// both time exactly the same work. The ratios are printed at the end, and the heap the crowded
// world takes under each tick. Beside the time per tick each reports the average number of biots
// and grains over the timed ticks. Run with --benchmark_repetitions=N to see the spread.

#include "mundo.h"
#include "parede.h"
#include "tick_referencia.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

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

enum Forma { Rapido, Plano };

void tick(benchmark::State &state, Cenario c, int aquecimento, Forma forma)
{
    Mundo w;
    montar(w, c);
    // The warm-up takes the fast tick either way: it leaves the world exactly as the plain one would.
    for (int i = 0; i < aquecimento; ++i)
        w.tick();

    double biots = 0, grains = 0;
    for (auto _ : state) {
        if (forma == Rapido)
            w.tick();
        else
            tickReferencia(w);
        biots += w.biotcount;
        grains += w.graincount;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["biots"] = biots / n;
    state.counters["grains"] = grains / n;
}

// Keeps the seconds per tick of every run, for the ratios.
class Relatorio : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                segundos[r.benchmark_name()].push_back(r.real_accumulated_time /
                                                       static_cast<double>(r.iterations));
        ConsoleReporter::ReportRuns(runs);
    }

    void razoes() const
    {
        std::printf("\nplain tick / fast tick, same worlds, same run (median of the repetitions):\n");
        for (const char *c : {"default", "crowded", "walled"}) {
            const std::string base = std::string("tick/") + c;
            const auto r = segundos.find(base + "_fast/iterations:" + iteracoes(c));
            const auto p = segundos.find(base + "_plain/iterations:" + iteracoes(c));
            if (r == segundos.end() || p == segundos.end())
                continue;
            const double tr = mediana(r->second), tp = mediana(p->second);
            std::printf("  %-8s plain %10.1f us   fast %8.1f us   %6.1fx faster   %8.0f ticks/s\n", c,
                        tp * 1e6, tr * 1e6, tp / tr, 1.0 / tr);
        }
    }

private:
    static std::string iteracoes(const std::string &c)
    {
        return c == "default" ? "1000" : c == "crowded" ? "50" : "400";
    }
    static double mediana(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    std::map<std::string, std::vector<double>> segundos;
};

std::size_t heapEmUso()
{
    return mallinfo2().uordblks;
}

// A copy of w in fresh storage that no tick has touched: same creatures in the same order (their
// phases start at 0, as every copy's), grains, walls and parameters.
void copiar(const Mundo &w, Mundo &copia)
{
    copia.width = w.width;
    copia.height = w.height;
    copia.grainenergy = w.grainenergy;
    copia.energyceil = w.energyceil;
    copia.mutationprobability = w.mutationprobability;
    copia.mutationintensity = w.mutationintensity;
    std::vector<const Biota *> ordem;
    for (const Biota &b : w.biots)
        ordem.push_back(&b);
    for (auto b = ordem.rbegin(); b != ordem.rend(); ++b)
        copia.insertBiota(**b);
    for (const Vetor &g : w.grains) {
        copia.grains.push_back(g);
        ++copia.graincount;
    }
    copia.walls = w.walls;
}

// The most heap the crowded world takes, itself included, over 50 ticks of each kind: two
// fresh copies of the warmed-up world, ticked from the same generator state.
void memoria()
{
    Mundo origem;
    montar(origem, Cheio);
    for (int i = 0; i < 1500; ++i)
        origem.tick();
    double picos[2];
    for (Forma forma : {Plano, Rapido}) {
        const std::size_t antes = heapEmUso();
        std::size_t pico = antes;
        {
            Mundo w;
            copiar(origem, w);
            std::srand(semente);
            for (int i = 0; i < 50; ++i) {
                if (forma == Rapido)
                    w.tick();
                else
                    tickReferencia(w);
                pico = std::max(pico, heapEmUso());
            }
        }
        picos[forma] = static_cast<double>(pico - antes) / 1048576.0;
    }
    std::printf("crowded world, peak heap over 50 ticks: plain %.2f MB, fast %.2f MB (%.2fx)\n",
                picos[Plano], picos[Rapido], picos[Rapido] / picos[Plano]);
}

}  // namespace

BENCHMARK_CAPTURE(tick, default_fast, Padrao, 10000, Rapido)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(tick, default_plain, Padrao, 10000, Plano)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(tick, crowded_fast, Cheio, 1500, Rapido)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tick, crowded_plain, Cheio, 1500, Plano)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tick, walled_fast, Murado, 1000, Rapido)->Iterations(400)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(tick, walled_plain, Murado, 1000, Plano)->Iterations(400)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Relatorio relatorio;
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    relatorio.razoes();
    memoria();
    benchmark::Shutdown();
    return 0;
}
