// What keeping the phylogeny costs the tick, on the default and the crowded world of
// bench_tick.cpp (bench/cenarios.h):
//
//   off     the world keeps no tree, as a run without a phylogeny output or a checkpoint
//   living  the tree of the living and their ancestors, as --phylogeny-extent living, --newick,
//           a checkpoint or the window keep it
//   all     the same tree, and a CSV row formatted and written for every creature that ends,
//           as --phylogeny FILE does (to /dev/null here, so that no disk is timed)
//
// Each scenario is warmed up once; each way then ticks its own copy of the warmed-up world
// from the same generator state, so all three time exactly the same ticks (the tree draws
// nothing). The ratios are printed at the end. On a shared machine run it with
// --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true, so that the three ways
// take turns and a slow minute does not fall on one of them.

#include "cenarios.h"
#include "core/gerador.h"
#include "mediana.h"
#include "razoes.h"
#include "core/mundo.h"
#include "io/tabelafilogenia.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

enum Forma { Sem, Viva, Toda };
const char *const nomes[] = {"off", "living", "all"};

struct Aquecido {
    std::unique_ptr<Mundo> w;
    std::vector<std::uint32_t> gerador;
};

// The warmed-up world of a scenario, made once.
const Aquecido &aquecido(Cenario c, int ticks)
{
    static std::map<Cenario, Aquecido> feitos;
    Aquecido &a = feitos[c];
    if (!a.w) {
        a.w = std::make_unique<Mundo>();
        montar(*a.w, c);
        for (int i = 0; i < ticks; ++i)
            a.w->tick();
        a.gerador = Gerador::estado();
    }
    return a;
}

void tick(benchmark::State &state, Cenario c, int aquecimento, Forma forma)
{
    const Aquecido &a = aquecido(c, aquecimento);
    Mundo w;
    w.filogenia.ativar(forma != Sem);
    w.filogenia.guardarTerminados(forma == Toda);
    copiar(*a.w, w);
    Gerador::restaurar(a.gerador, Matematica::Sistema);
    FILE *nada = std::fopen("/dev/null", "w");
    double biots = 0, fins = 0;
    for (auto _ : state) {
        w.tick();
        std::vector<Filogenia::No> &fila = w.filogenia.terminados();
        for (const Filogenia::No &n : fila)
            std::fputs(TabelaFilogenia::linha(n).c_str(), nada);
        fins += static_cast<double>(fila.size());
        fila.clear();
        biots += w.biotcount;
    }
    std::fclose(nada);
    const double n = static_cast<double>(state.iterations());
    state.counters["biots"] = biots / n;
    state.counters["tree"] = static_cast<double>(w.filogenia.tamanho());
    state.counters["rows"] = fins / n;
}

// Keeps the seconds per tick of every run, for the ratios.

}  // namespace

BENCHMARK_CAPTURE(tick, default_off, Padrao, 10000, Sem)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(tick, default_living, Padrao, 10000, Viva)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(tick, default_all, Padrao, 10000, Toda)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(tick, crowded_off, Cheio, 1500, Sem)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tick, crowded_living, Cheio, 1500, Viva)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tick, crowded_all, Cheio, 1500, Toda)->Iterations(50)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RazoesSemCom r("with the tree / without it", {"living", "all"});
    benchmark::RunSpecifiedBenchmarks(&r);
    r.razoes();
    benchmark::Shutdown();
    return 0;
}
