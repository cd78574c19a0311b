// What the measures of evolution cost the tick, on the default and the crowded world of
// bench_tick.cpp (bench/cenarios.h):
//
//   off       the world keeps no tree and no measures, as a run without --evolution
//   kept      the tree and the measures kept up at births and deaths, no sample taken
//   every100  the same, a sample taken and its row formatted every 100 ticks, as
//             --evolution FILE --every 100 does (the row to /dev/null, so that no disk is timed)
//   every10   the same every 10 ticks, the runner's default
//
// Each scenario is warmed up once, its tree and measures kept from the start; each way then
// resumes its own copy of the warmed-up world from a checkpoint in memory, so all of them time
// exactly the same ticks (the measures draw nothing). The ratios are printed at the end, with
// the sizes the measures' memory follows. On a shared machine run it with
// --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true.

#include "cenarios.h"
#include "core/mundo.h"
#include "io/retomada.h"
#include "mediana.h"
#include "razoes.h"
#include "run/tabelaevolucao.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

enum Forma { Sem, Mantidas, Cada100, Cada10 };

// The checkpoint of a scenario's warmed-up world, made once.
const std::string &aquecido(Cenario c, int ticks)
{
    static std::map<Cenario, std::string> feitos;
    std::string &s = feitos[c];
    if (s.empty()) {
        Mundo w;
        w.evolucao.ativar(true);
        montar(w, c);
        for (int i = 0; i < ticks; ++i) {
            w.tick();
            if (w.cicles % 100 == 0)
                w.evolucao.amostrar(w.cicles);
        }
        char *texto = nullptr;
        std::size_t n = 0;
        FILE *f = open_memstream(&texto, &n);
        Retomada::gravar(f, w, {semente, 0, 100, 0, 0});
        std::fclose(f);
        s.assign(texto, n);
        std::free(texto);
    }
    return s;
}

void tick(benchmark::State &state, Cenario c, int aquecimento, Forma forma)
{
    const std::string &retomada = aquecido(c, aquecimento);
    Mundo w;
    w.filogenia.ativar(forma != Sem);
    w.evolucao.ativar(forma != Sem);
    FILE *f = fmemopen(const_cast<char *>(retomada.data()), retomada.size(), "rb");
    Retomada r;
    Retomada::Plano plano;
    if (!f || !r.ler(f, w, plano)) {
        state.SkipWithError("the warmed-up world did not resume");
        return;
    }
    std::fclose(f);
    const std::uint32_t cada = forma == Cada100 ? 100 : forma == Cada10 ? 10 : 0;
    FILE *nada = std::fopen("/dev/null", "w");
    double biots = 0;
    for (auto _ : state) {
        w.tick();
        if (cada != 0 && w.cicles % cada == 0)
            std::fputs(TabelaEvolucao::formatar(w.evolucao.amostrar(w.cicles)).c_str(), nada);
        biots += w.biotcount;
    }
    std::fclose(nada);
    const double n = static_cast<double>(state.iterations());
    state.counters["biots"] = biots / n;
    state.counters["tree"] = static_cast<double>(w.evolucao.nosArvore());
    state.counters["genotypes"] = static_cast<double>(w.evolucao.genotiposVivos());
    state.counters["remembered"] = static_cast<double>(w.evolucao.genotiposArquivados());
}

// Keeps the seconds per tick of every run, for the ratios.

}  // namespace

BENCHMARK_CAPTURE(tick, default_off, Padrao, 10000, Sem)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(tick, default_kept, Padrao, 10000, Mantidas)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(tick, default_every100, Padrao, 10000, Cada100)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(tick, default_every10, Padrao, 10000, Cada10)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(tick, crowded_off, Cheio, 1500, Sem)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tick, crowded_kept, Cheio, 1500, Mantidas)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tick, crowded_every100, Cheio, 1500, Cada100)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tick, crowded_every10, Cheio, 1500, Cada10)->Iterations(300)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RazoesSemCom r("with the measures / without them", {"kept", "every100", "every10"});
    benchmark::RunSpecifiedBenchmarks(&r);
    r.razoes();
    benchmark::Shutdown();
    return 0;
}
