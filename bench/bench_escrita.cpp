// Saving worlds: the buffered writer against the one-fprintf-a-line writer it replaced, and
// against opening the file it writes, in turn in the same run (each round changes which writer
// goes first), to a plain file (old_s, new_s) and as the window and the runner save, flushed
// to the disk (safe_*). Each figure is the median of the rounds; the two files must be the
// same bytes.

#include "cenarios.h"
#include "escrita_referencia.h"
#include "mediana.h"
#include "core/mundo.h"
#include "io/arquivoseguro.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Relogio = std::chrono::steady_clock;

double segundos(Relogio::time_point inicio)
{
    return std::chrono::duration<double>(Relogio::now() - inicio).count();
}

std::string caminho(const char *nome)
{
    return std::string(P_tmpdir) + "/zentoka-bench-escrita-" + nome + "-" + std::to_string(::getpid()) + ".xml";
}

// Seconds to write the whole file, closing included; seguro as the window and the runner
// save, through a temporary file flushed to the disk and renamed.
double gravar(Mundo &w, const std::string &nome, bool antigo, bool seguro)
{
    const auto escrever = [&](FILE *f) {
        if (antigo)
            referencia::salvar(w, f);
        else
            w.save(f);
    };
    const auto inicio = Relogio::now();
    if (seguro) {
        if (!ArquivoSeguro::gravar(QString::fromStdString(nome), escrever).isEmpty())
            std::abort();
        return segundos(inicio);
    }
    FILE *f = std::fopen(nome.c_str(), "w");
    if (!f)
        std::abort();
    escrever(f);
    std::fclose(f);
    return segundos(inicio);
}

double abrir(const std::string &nome)
{
    auto w = std::make_unique<Mundo>();
    const auto inicio = Relogio::now();
    FILE *f = std::fopen(nome.c_str(), "r");
    w->load(f);
    std::fclose(f);
    const double s = segundos(inicio);
    if (w->biotcount == 0)
        std::abort();
    return s;
}

std::string bytes(const std::string &nome)
{
    std::string texto;
    FILE *f = std::fopen(nome.c_str(), "r");
    char pedaco[1 << 16];
    std::size_t n;
    while ((n = std::fread(pedaco, 1, sizeof pedaco, f)) > 0)
        texto.append(pedaco, n);
    std::fclose(f);
    return texto;
}

void cemMil(Mundo &w)
{
    std::srand(semente);
    padrao(w);
    w.clear();
    w.criarPopulacao(100000);
}

void padraoCorrido(Mundo &w)
{
    montar(w, Padrao);
    for (int i = 0; i < 500; ++i)
        w.tick();
}

void cheio(Mundo &w)
{
    montar(w, Cheio);
    for (int i = 0; i < 300; ++i)
        w.tick();
}

void salvar(benchmark::State &state, const char *nome, void (*fazer)(Mundo &))
{
    Mundo w;
    fazer(w);
    const std::string antigoNome = caminho((std::string(nome) + "-old").c_str());
    const std::string novoNome = caminho((std::string(nome) + "-new").c_str());
    std::vector<double> antes, depois, aberto, razao, seguroAntes, seguroDepois;
    bool primeiroAntigo = true;
    for (auto _ : state) {
        double a, d, sa, sd;
        if (primeiroAntigo) {
            a = gravar(w, antigoNome, true, false);
            d = gravar(w, novoNome, false, false);
            sa = gravar(w, antigoNome, true, true);
            sd = gravar(w, novoNome, false, true);
        } else {
            d = gravar(w, novoNome, false, false);
            a = gravar(w, antigoNome, true, false);
            sd = gravar(w, novoNome, false, true);
            sa = gravar(w, antigoNome, true, true);
        }
        primeiroAntigo = !primeiroAntigo;
        antes.push_back(a);
        depois.push_back(d);
        razao.push_back(a / d);
        seguroAntes.push_back(sa);
        seguroDepois.push_back(sd);
        aberto.push_back(abrir(novoNome));
        state.SetIterationTime(d);
    }
    if (bytes(antigoNome) != bytes(novoNome))
        state.SkipWithError("the two writers wrote different files");
    std::FILE *f = std::fopen(novoNome.c_str(), "r");
    std::fseek(f, 0, SEEK_END);
    state.counters["file_MB"] = double(std::ftell(f)) / 1048576.0;
    std::fclose(f);
    state.counters["creatures"] = double(w.biotcount);
    state.counters["old_s"] = mediana(antes);
    state.counters["new_s"] = mediana(depois);
    state.counters["faster_by"] = mediana(razao);
    state.counters["open_s"] = mediana(aberto);
    state.counters["save_over_open"] = mediana(depois) / mediana(aberto);
    state.counters["safe_old_s"] = mediana(seguroAntes);
    state.counters["safe_new_s"] = mediana(seguroDepois);
    state.counters["safe_save_over_open"] = mediana(seguroDepois) / mediana(aberto);
    std::remove(antigoNome.c_str());
    std::remove(novoNome.c_str());
}

}  // namespace

BENCHMARK_CAPTURE(salvar, creatures_100k, "100k", cemMil)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(salvar, default_world, "padrao", padraoCorrido)->UseManualTime()->Iterations(41)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(salvar, crowded, "cheio", cheio)->UseManualTime()->Iterations(11)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
