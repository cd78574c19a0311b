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
//
// Separate runs meet the machine at different moments, and a shared machine's speed drifts by
// half from one moment to the next. ".../paired" therefore takes the two ticks in turn, one tick
// of each on its own copy, and times each tick on its own: its ratio is the one to quote.
// ".../..._maths" takes the tick with the C library's maths and with the program's own in turn.

#include "cenarios.h"
#include "core/gerador.h"
#include "mediana.h"
#include "core/mundo.h"
#include "core/parametros.h"
#include "mundos_extremos.h"
#include "tick_referencia.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Paired: both in turn on two copies, see pareado(). Fios: the tick on one thread and on
// fiosPareados threads in turn, the same way.
enum Forma { Rapido, Plano, Pareado, Fios };

// The threads the tick takes in ".../fast" and in the second half of ".../threads" (--threads=N
// on the command line; 4 by default).
unsigned fiosRapido = 1, fiosPareados = 4;

const char *sufixo(Forma forma)
{
    return forma == Rapido ? "_fast" : forma == Plano ? "_plain" : forma == Pareado ? "_paired" : "_threads";
}

// The two ticks taken in turn, one tick of each on its own copy of the world, each timed on its
// own: on a shared machine whose speed drifts from second to second, both then meet the same
// machine, so their ratio holds where the times of separate runs do not. Each copy keeps its own
// state of rand(), so that both draw what one world alone would draw and stay identical.
void pareado(benchmark::State &state, const std::function<void(Mundo &)> &construir, int aquecimento,
             bool fios)
{
    using Relogio = std::chrono::steady_clock;
    Mundo rapido, plano;
    rapido.definirFios(fios ? fiosPareados : 1);
    construir(rapido);
    for (int i = 0; i < aquecimento; ++i)
        rapido.tick();
    std::vector<std::uint32_t> sorteioRapido = Gerador::estado();
    construir(plano);
    for (int i = 0; i < aquecimento; ++i)
        plano.tick();
    std::vector<std::uint32_t> sorteioPlano = Gerador::estado();

    Relogio::duration tempoRapido{}, tempoPlano{};
    for (auto _ : state) {
        Gerador::restaurar(sorteioRapido, Matematica::Sistema);
        const auto a = Relogio::now();
        rapido.tick();
        const auto b = Relogio::now();
        sorteioRapido = Gerador::estado();
        Gerador::restaurar(sorteioPlano, Matematica::Sistema);
        const auto c = Relogio::now();
        if (fios)
            plano.tick();
        else
            tickReferencia(plano);
        const auto d = Relogio::now();
        sorteioPlano = Gerador::estado();
        tempoRapido += b - a;
        tempoPlano += d - c;
    }
    if (rapido.biotcount != plano.biotcount || rapido.graincount != plano.graincount)
        state.SkipWithError("the two ticks left different worlds");
    const double n = static_cast<double>(state.iterations());
    if (fios) {
        state.counters["threads_us"] = std::chrono::duration<double, std::micro>(tempoRapido).count() / n;
        state.counters["one_us"] = std::chrono::duration<double, std::micro>(tempoPlano).count() / n;
        state.counters["one/threads"] = std::chrono::duration<double>(tempoPlano).count() /
                                        std::chrono::duration<double>(tempoRapido).count();
        state.counters["biots"] = rapido.biotcount;
        return;
    }
    state.counters["fast_us"] = std::chrono::duration<double, std::micro>(tempoRapido).count() / n;
    state.counters["plain_us"] = std::chrono::duration<double, std::micro>(tempoPlano).count() / n;
    state.counters["plain/fast"] =
        std::chrono::duration<double>(tempoPlano).count() / std::chrono::duration<double>(tempoRapido).count();
    state.counters["biots"] = rapido.biotcount;
}

// The tick with the C library's maths and with the program's own, in turn as pareado() does, on
// two copies warmed up alike with the C library's: from there the two worlds part, slowly but
// enough for the default world's counts to differ by a few per cent, so "per_biot" gives the
// ratio of the times per creature-step too. The second draws from the program's own generator,
// continuing the state it was left with.
void pareadoMatematica(benchmark::State &state, const std::function<void(Mundo &)> &construir,
                       int aquecimento)
{
    using Relogio = std::chrono::steady_clock;
    Mundo sistema, portatil;
    construir(sistema);
    for (int i = 0; i < aquecimento; ++i)
        sistema.tick();
    std::vector<std::uint32_t> sorteioSistema = Gerador::estado();
    construir(portatil);
    for (int i = 0; i < aquecimento; ++i)
        portatil.tick();
    std::vector<std::uint32_t> sorteioPortatil = Gerador::estado();
    portatil.maths = Matematica::Portatil;

    Relogio::duration tempoSistema{}, tempoPortatil{};
    double passosSistema = 0.0, passosPortatil = 0.0;
    for (auto _ : state) {
        passosSistema += sistema.biotcount;
        passosPortatil += portatil.biotcount;
        Gerador::restaurar(sorteioSistema, Matematica::Sistema);
        const auto a = Relogio::now();
        sistema.tick();
        const auto b = Relogio::now();
        sorteioSistema = Gerador::estado();
        Gerador::restaurar(sorteioPortatil, Matematica::Portatil);
        const auto c = Relogio::now();
        portatil.tick();
        const auto d = Relogio::now();
        sorteioPortatil = Gerador::estado();
        tempoSistema += b - a;
        tempoPortatil += d - c;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["libc_us"] = std::chrono::duration<double, std::micro>(tempoSistema).count() / n;
    state.counters["portable_us"] = std::chrono::duration<double, std::micro>(tempoPortatil).count() / n;
    state.counters["libc/portable"] =
        std::chrono::duration<double>(tempoSistema).count() / std::chrono::duration<double>(tempoPortatil).count();
    state.counters["per_biot"] = std::chrono::duration<double>(tempoSistema).count() / passosSistema /
                                 (std::chrono::duration<double>(tempoPortatil).count() / passosPortatil);
    state.counters["biots"] = sistema.biotcount;
    state.counters["biots_portable"] = portatil.biotcount;
}

// The tick with the program's own maths drawing from rand() and from the program's own generator,
// in turn as pareado() does: the two generators give the same numbers, so the two copies stay
// identical and their times differ by the draws alone.
void geradores(benchmark::State &state, Cenario c, int aquecimento)
{
    using Relogio = std::chrono::steady_clock;
    Mundo deRand, proprio;
    deRand.maths = proprio.maths = Matematica::Portatil;
    montar(deRand, c);
    for (int i = 0; i < aquecimento; ++i)
        deRand.tick();
    std::vector<std::uint32_t> sorteioRand = Gerador::estado();
    montar(proprio, c);
    for (int i = 0; i < aquecimento; ++i)
        proprio.tick();
    std::vector<std::uint32_t> sorteioProprio = Gerador::estado();

    // Which goes first changes each time: the second of a pair runs a few percent apart.
    const auto vez = [](Mundo &w, std::vector<std::uint32_t> &e, Matematica m, Relogio::duration &t) {
        Gerador::restaurar(e, m);
        const auto a = Relogio::now();
        w.tick();
        t += Relogio::now() - a;
        e = Gerador::estado();
    };
    Relogio::duration tempoRand{}, tempoProprio{};
    bool randPrimeiro = true;
    for (auto _ : state) {
        if (randPrimeiro)
            vez(deRand, sorteioRand, Matematica::Sistema, tempoRand);
        vez(proprio, sorteioProprio, Matematica::Portatil, tempoProprio);
        if (!randPrimeiro)
            vez(deRand, sorteioRand, Matematica::Sistema, tempoRand);
        randPrimeiro = !randPrimeiro;
    }
    if (sorteioRand != sorteioProprio || deRand.biotcount != proprio.biotcount ||
        deRand.graincount != proprio.graincount)
        state.SkipWithError("the two generators left different worlds");
    const double n = static_cast<double>(state.iterations());
    state.counters["rand_us"] = std::chrono::duration<double, std::micro>(tempoRand).count() / n;
    state.counters["own_us"] = std::chrono::duration<double, std::micro>(tempoProprio).count() / n;
    state.counters["rand/own"] =
        std::chrono::duration<double>(tempoRand).count() / std::chrono::duration<double>(tempoProprio).count();
    state.counters["biots"] = proprio.biotcount;
}

void matematica(benchmark::State &state, Cenario c, int aquecimento)
{
    pareadoMatematica(state, [c](Mundo &w) { montar(w, c); }, aquecimento);
}

void tickEm(benchmark::State &state, const std::function<void(Mundo &)> &construir, int aquecimento,
            Forma forma)
{
    if (forma == Pareado || forma == Fios) {
        pareado(state, construir, aquecimento, forma == Fios);
        return;
    }
    Mundo w;
    construir(w);
    w.definirFios(fiosRapido);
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

void tick(benchmark::State &state, Cenario c, int aquecimento, Forma forma)
{
    tickEm(state, [c](Mundo &w) { montar(w, c); }, aquecimento, forma);
}

// Worlds where an index is easily slower than examining everything (tests/support/mundos_extremos.h).
void extremo(benchmark::State &state, void (*construir)(Mundo &), Forma forma)
{
    tickEm(state, [construir](Mundo &w) {
        std::srand(semente);
        w.clear();
        construir(w);
    }, 2, forma);
}

// The default world from other seeds: how much the tick gains there varies with the population
// each seed settles to.
void padraoDe(benchmark::State &state, unsigned s, Forma forma)
{
    tickEm(state, [s](Mundo &w) {
        std::srand(s);
        padrao(w);
        w.clear();
        w.criarPopulacao();
    }, 10000, forma);
}

// A world long run has its creatures and their limbs scattered over memory, in no relation to
// the list's order: here the list is put in an order of no relation to where its creatures and
// limbs lie (after five ticks, which give every creature all its storage), as a long run leaves it.
void espalhar(Mundo &w)
{
    for (int i = 0; i < 5; ++i)
        w.tick();
    w.biots.sort([](const Biota &a, const Biota &b) {
        const auto misturar = [](std::uint64_t x) {
            x *= 0x9E3779B97F4A7C15ull;
            return x ^ (x >> 29);
        };
        return misturar(a.id) < misturar(b.id);
    });
}

// Worlds of rising population at the crowded world's density and parameters, the sides growing
// with the population: with the index the time per creature-step should stay about flat.
// Espalhada: the same world scattered as a long run leaves it (espalhar).
void tickEscala(benchmark::State &state, int n, Forma forma, bool espalhada)
{
    tickEm(state, [&](Mundo &w) {
        escala(w, n);
        if (espalhada)
            espalhar(w);
    }, 5, forma);
}

void escondidos(Mundo &w) { extremos::escondidos(w, 10000, 200, 2000); }
void cabecasEnormes(Mundo &w) { extremos::cabecasEnormes(w, 50, 100000); }
void paredesDeLadoALado(Mundo &w) { extremos::paredesDeLadoALado(w, 2000, 200); }
void labirintoDenso(Mundo &w) { extremos::labirintoDenso(w, 60, 300); }
void graosNumPonto(Mundo &w) { extremos::graosNumPonto(w, 50000, 200); }
void empacotadas(Mundo &w) { extremos::empacotadas(w, 2000); }
void numPonto(Mundo &w) { extremos::numPonto(w, 2000); }
void membrosIndefinidos(Mundo &w) { extremos::membrosIndefinidos(w, 200, 2); }
void cabecasDe65(Mundo &w) { extremos::cabecasDe65(w, 2000); }
void massasADerivar(Mundo &w) { extremos::massasADerivar(w, 2000); }
void mundoMinusculo(Mundo &w) { extremos::mundoMinusculo(w, 29, 2000); }
void cabecasEnormesPoucosGraos(Mundo &w) { extremos::cabecasEnormes(w, 50, 1000); }
void cabecasEnormesRarosGraos(Mundo &w) { extremos::cabecasEnormes(w, 50, 200); }
void numaCelula(Mundo &w) { extremos::numaCelula(w, 2000); }
void faixa(Mundo &w) { extremos::faixa(w, 200000, 20, 2000); }
void muitasParedes(Mundo &w) { extremos::muitasParedes(w, 5000, 400, 1000); }

struct Extremo {
    const char *nome;
    void (*construir)(Mundo &);
    int ticks;
};
const Extremo mundosExtremos[] = {
    {"hidden_grains", escondidos, 10}, {"huge_heads", cabecasEnormes, 50},
    {"walls_across", paredesDeLadoALado, 20}, {"dense_maze", labirintoDenso, 50},
    {"grain_pile", graosNumPonto, 20}, {"packed", empacotadas, 10}, {"one_point", numPonto, 10},
    {"undefined_limbs", membrosIndefinidos, 9},
    {"heads_of_65", cabecasDe65, 40}, {"drifting_heads", massasADerivar, 40},
    {"tiny_world", mundoMinusculo, 20}, {"huge_heads_few_grains", cabecasEnormesPoucosGraos, 50},
    {"huge_heads_rare_grains", cabecasEnormesRarosGraos, 50},
    {"one_cell", numaCelula, 10}, {"long_strip", faixa, 40}, {"many_walls", muitasParedes, 40},
};

const int populacoes[] = {1000, 2000, 4000, 8000, 16000, 32000, 64000, 100000, 128000, 256000};
// Ticks in each run of a rising-population world; a run's name carries its count.
constexpr int ticksEscalaRapido = 20, ticksEscalaPlano = 3;

// Keeps the seconds per tick of every run, for the ratios.
class Relatorio : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                segundos[r.benchmark_name()].push_back(r.real_accumulated_time /
                                                       static_cast<double>(r.iterations));
                const auto b = r.counters.find("biots");
                if (b != r.counters.end())
                    biots[r.benchmark_name()] = b->second.value;
                const auto t = r.counters.find("one/threads");
                if (t != r.counters.end()) {
                    fios[r.benchmark_name()].push_back(t->second.value);
                    fiosUm[r.benchmark_name()].push_back(r.counters.at("one_us").value);
                    fiosVarios[r.benchmark_name()].push_back(r.counters.at("threads_us").value);
                }
                const auto q = r.counters.find("plain/fast");
                if (q != r.counters.end()) {
                    pares[r.benchmark_name()].push_back(q->second.value);
                    paresRapido[r.benchmark_name()].push_back(r.counters.at("fast_us").value);
                    paresPlano[r.benchmark_name()].push_back(r.counters.at("plain_us").value);
                }
            }
        ConsoleReporter::ReportRuns(runs);
    }

    void razoes() const
    {
        std::printf("\nplain tick / fast tick, same worlds, each in runs of its own (median of the repetitions;\n"
                    "the machine's drift between runs shows here, the ratios of the two in turn below hold):\n");
        for (const auto &[nome, tempos] : segundos) {
            const std::size_t f = nome.find("_fast");
            if (f == std::string::npos)
                continue;
            std::string plano = nome;
            plano.replace(f, 5, "_plain");
            const auto p = segundos.find(plano);
            if (p == segundos.end())
                continue;
            const double tr = mediana(tempos), tp = mediana(p->second);
            std::printf("  %-20s plain %12.1f us   fast %10.1f us   %7.2fx   %9.0f ticks/s\n",
                        nome.substr(5, f - 5).c_str(), tp * 1e6, tr * 1e6, tp / tr, 1.0 / tr);
        }
        if (!pares.empty()) {
            std::printf("\nplain tick / fast tick taken in turn, tick by tick (median of the repetitions):\n");
            for (const auto &[nome, razoes] : pares) {
                const std::size_t f = nome.find("_paired");
                std::printf("  %-20s plain %12.1f us   fast %10.1f us   %7.2fx   (%.2fx to %.2fx)\n",
                            nome.substr(5, f - 5).c_str(), mediana(paresPlano.at(nome)),
                            mediana(paresRapido.at(nome)), mediana(razoes),
                            *std::min_element(razoes.begin(), razoes.end()),
                            *std::max_element(razoes.begin(), razoes.end()));
            }
        }
        if (!fios.empty()) {
            std::printf("\none thread / %u threads taken in turn, tick by tick (median of the repetitions):\n",
                        fiosPareados);
            for (const auto &[nome, razoes] : fios) {
                const std::size_t f = nome.find("_threads");
                const double varios = mediana(fiosVarios.at(nome));
                std::printf("  %-20s 1 thread %9.1f us   %u threads %9.1f us   %6.2fx   (%.2fx to %.2fx)"
                            "   %7.1f ticks/s\n",
                            nome.substr(5, f - 5).c_str(), mediana(fiosUm.at(nome)), fiosPareados, varios,
                            mediana(razoes), *std::min_element(razoes.begin(), razoes.end()),
                            *std::max_element(razoes.begin(), razoes.end()), 1e6 / varios);
            }
        }
        std::printf("\ntime per creature-step at constant density, the tick on %u thread(s) (median of the "
                    "repetitions):\n", fiosRapido);
        for (int n : populacoes) {
            const std::string base = "tick/scale" + std::to_string(n);
            const auto r = segundos.find(base + "_fast/iterations:" + std::to_string(ticksEscalaRapido));
            if (r == segundos.end())
                continue;
            const auto p = segundos.find(base + "_plain/iterations:" + std::to_string(ticksEscalaPlano));
            std::printf("  %7d biots   fast %8.1f ns", n, mediana(r->second) / biots.at(r->first) * 1e9);
            if (p != segundos.end())
                std::printf("   plain %8.1f ns", mediana(p->second) / biots.at(p->first) * 1e9);
            std::printf("\n");
        }
    }

private:
    std::map<std::string, std::vector<double>> segundos;
    std::map<std::string, double> biots;
    std::map<std::string, std::vector<double>> pares, paresRapido, paresPlano;
    std::map<std::string, std::vector<double>> fios, fiosUm, fiosVarios;
};

std::size_t heapEmUso()
{
    return mallinfo2().uordblks;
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
BENCHMARK_CAPTURE(tick, crowded_paired, Cheio, 1500, Pareado)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tick, default_paired, Padrao, 10000, Pareado)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(tick, walled_paired, Murado, 1000, Pareado)->Iterations(400)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(tick, crowded_threads, Cheio, 1500, Fios)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tick, default_threads, Padrao, 10000, Fios)->Iterations(1000)->Unit(benchmark::kMicrosecond);
// The C library's maths against the program's own, in turn.
BENCHMARK_CAPTURE(matematica, default_maths, Padrao, 10000)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(matematica, crowded_maths, Cheio, 1500)->Iterations(50)->Unit(benchmark::kMillisecond);
// The program's own maths with rand() against the program's own generator, in turn.
BENCHMARK_CAPTURE(geradores, default_generators, Padrao, 10000)->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(geradores, crowded_generators, Cheio, 1500)->Iterations(100)->Unit(benchmark::kMillisecond);


int main(int argc, char **argv)
{
    // The heap figure takes a minute of its own; a run narrowed to some benchmarks skips it.
    bool todos = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--benchmark_filter", 0) == 0)
            todos = false;
        // --threads=N: the fast tick on N threads; --paired-threads=N: the second of ".../threads".
        for (const auto &[nome, alvo] : {std::pair<const char *, unsigned *>{"--threads=", &fiosRapido},
                                         std::pair<const char *, unsigned *>{"--paired-threads=", &fiosPareados}})
            if (a.rfind(nome, 0) == 0) {
                *alvo = static_cast<unsigned>(std::max(1, std::atoi(a.c_str() + std::string(nome).size())));
                for (int j = i; j + 1 < argc; ++j)
                    argv[j] = argv[j + 1];
                --argc;
                --i;
            }
    }
    for (unsigned s : {42u, 7u, 1u, 2u, 3u})
        for (Forma forma : {Rapido, Plano, Pareado})
            benchmark::RegisterBenchmark(("tick/default_seed" + std::to_string(s) + sufixo(forma)).c_str(),
                                         padraoDe, s, forma)
                ->Iterations(1000)
                ->Unit(benchmark::kMicrosecond);
    for (int n : populacoes)
        for (Forma forma : {Rapido, Plano, Fios})
            if (forma == Rapido || (forma == Plano && n <= 8000) || (forma == Fios && n >= 16000))
                benchmark::RegisterBenchmark(
                    ("tick/scale" + std::to_string(n) + sufixo(forma)).c_str(),
                    tickEscala, n, forma, false)
                    ->Iterations(forma == Plano ? ticksEscalaPlano : ticksEscalaRapido)
                    ->Unit(benchmark::kMillisecond);
    for (int n : {64000, 100000})
        for (Forma forma : {Rapido, Fios})
            benchmark::RegisterBenchmark(("tick/scale" + std::to_string(n) + "_scattered" + sufixo(forma)).c_str(),
                                         tickEscala, n, forma, true)
                ->Iterations(ticksEscalaRapido)
                ->Unit(benchmark::kMillisecond);
    for (const Extremo &e : mundosExtremos)
        for (Forma forma : {Rapido, Plano, Pareado})
            benchmark::RegisterBenchmark((std::string("tick/") + e.nome + sufixo(forma)).c_str(), extremo,
                                         e.construir, forma)
                ->Iterations(e.ticks)
                ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Relatorio relatorio;
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    relatorio.razoes();
    if (todos)
        memoria();
    benchmark::Shutdown();
    return 0;
}
