// Reading the simulation files of big worlds: the one-pass reader against the document-tree
// reader it replaced, on the same files in the same run. Each reading runs in a child process
// of its own, so the peak memory reported (the child's maximum resident set) is that reading's
// whole process, as a user sees it. The runner used to read a file twice (once as a tree only to
// check it), the window once; both now read it once with Mundo::load.

#include "cenarios.h"
#include "leitura_dom.h"
#include "core/mundo.h"

#include <QDomDocument>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

enum Leitor { Arvore, ArvoreDuasVezes, Fluxo };

// Seconds and peak resident megabytes of one reading of the file, in a child process.
std::pair<double, double> medir(const std::string &nome, Leitor leitor)
{
    int canal[2];
    if (::pipe(canal) != 0)
        std::abort();
    const pid_t filho = ::fork();
    if (filho == 0) {
        ::close(canal[0]);
        Mundo w;
        const auto inicio = std::chrono::steady_clock::now();
        FILE *f = std::fopen(nome.c_str(), "r");
        if (leitor == ArvoreDuasVezes) {
            QDomDocument d;
            leituraDom::documento(f, d);
            std::rewind(f);
        }
        if (leitor == Fluxo)
            w.load(f);
        else
            leituraDom::carregar(w, f);
        std::fclose(f);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        if (::write(canal[1], &s, sizeof s) != ssize_t(sizeof s))
            ::_exit(1);
        ::_exit(w.biotcount + w.graincount > 0 ? 0 : 2);
    }
    ::close(canal[1]);
    double s = 0.0;
    if (::read(canal[0], &s, sizeof s) != ssize_t(sizeof s))
        std::abort();
    ::close(canal[0]);
    int estado = 0;
    struct rusage uso;
    ::wait4(filho, &estado, 0, &uso);
    return {s, double(uso.ru_maxrss) / 1024.0};
}

// Writes a file with escrita, in a child so this process stays small.
std::string escrever(const char *nome, void (*escrita)(FILE *))
{
    const std::string caminho = std::string(P_tmpdir) + "/zentoka-bench-" + nome + "-" + std::to_string(::getpid()) + ".xml";
    const pid_t filho = ::fork();
    if (filho == 0) {
        FILE *f = std::fopen(caminho.c_str(), "w");
        escrita(f);
        std::fclose(f);
        ::_exit(0);
    }
    int estado = 0;
    ::waitpid(filho, &estado, 0);
    return caminho;
}

void cemMil(FILE *f)
{
    Mundo w;
    std::srand(semente);
    padrao(w);
    w.clear();
    w.criarPopulacao(100000);
    w.save(f);
}

void cheio(FILE *f)
{
    Mundo w;
    montar(w, Cheio);
    for (int i = 0; i < 1500; ++i)
        w.tick();
    w.save(f);
}

// 20,000 short walls, then 100,000 grains, each of which the reader pushes clear of the walls
// before it (the writer puts grains first; a hand-made file need not).
void paredesAntes(FILE *f)
{
    Mundo w;
    std::srand(semente);
    padrao(w);
    w.clear();
    FILE *cabecalho = std::tmpfile();
    w.save(cabecalho);
    std::rewind(cabecalho);
    char linha[256];
    for (int i = 0; i < 5 && std::fgets(linha, sizeof linha, cabecalho); ++i)
        std::fputs(linha, f);
    std::fclose(cabecalho);
    for (int i = 0; i < 20000; ++i) {
        const int x = std::rand() % int(w.width), y = std::rand() % int(w.height);
        std::fprintf(f, "\t<wall geometry=\"%d;%d;%d;%d\"/>\n", x, y, x + std::rand() % 120 - 60, y + std::rand() % 120 - 60);
    }
    for (int i = 0; i < 100000; ++i)
        std::fprintf(f, "\t<grain position=\"%d;%d\"/>\n", std::rand() % int(w.width), std::rand() % int(w.height));
    std::fputs("</simulation>\n", f);
}

void ler(benchmark::State &state, const char *nome, void (*escrita)(FILE *), Leitor antigo)
{
    const std::string arquivo = escrever(nome, escrita);
    struct stat info;
    ::stat(arquivo.c_str(), &info);
    double antes = 0, depois = 0, memoriaAntes = 0, memoriaDepois = 0;
    for (auto _ : state) {
        const auto a = medir(arquivo, antigo);
        const auto d = medir(arquivo, Fluxo);
        antes += a.first;
        depois += d.first;
        memoriaAntes = std::max(memoriaAntes, a.second);
        memoriaDepois = std::max(memoriaDepois, d.second);
        state.SetIterationTime(d.first);
    }
    const double n = double(state.iterations());
    state.counters["file_MB"] = double(info.st_size) / 1048576.0;
    state.counters["tree_s"] = antes / n;
    state.counters["stream_s"] = depois / n;
    state.counters["faster_by"] = antes / depois;
    state.counters["tree_peak_MB"] = memoriaAntes;
    state.counters["stream_peak_MB"] = memoriaDepois;
    state.counters["peak_per_file_MB"] = memoriaDepois / (double(info.st_size) / 1048576.0);
    std::remove(arquivo.c_str());
}

}  // namespace

BENCHMARK_CAPTURE(ler, window_100k_creatures, "100k", cemMil, Arvore)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ler, runner_100k_creatures, "100k", cemMil, ArvoreDuasVezes)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ler, window_crowded, "cheio", cheio, Arvore)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ler, window_20k_walls_before_100k_grains, "paredes", paredesAntes, Arvore)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
