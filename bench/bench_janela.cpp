// How fast the window runs at Fastest with the statistics window closed and with it open, on
// the same world in the same run: each iteration runs the same seeded first-start world for the
// same number of cycles twice, first with the statistics window closed, then open. The samples
// draw no random numbers, so both runs do the very same simulation work; the counters give both
// rates and open / closed. And how a crowded world's long ticks run there (fastestCrowded).
//
// colour_family: the same for the genome's colours with the Family panel closed against the
// clades' colours with the panel open on the oldest creature and the legend shown, on the default
// world and the crowded one, the two taken in turn from one saved world; neither draws a random
// number nor changes a tick, so both do the same simulation work. It gives the medians of the
// rates and of the ratio over the repetitions, and the rate at Normal with the panel open.
//
// `evolution_windows` does the same for the tree of the living and Evolution windows, on the
// default world and on the crowded one (grain energy 1000, an energy ceiling of 10,000,000,
// 2,000 first creatures, 1,500 cycles in, some 4,400 creatures): five runs with both windows
// open and five with them closed, taken in turn, and five more without the evolution samples at
// all, the medians of each and their ratios.
//
// `normal_big`: the window at Normal with a world of 100,000 creatures open, at the crowded
// world's density (the tick benchmark's `scale` series): cycles a second at the starting zoom
// and zoomed out as far as the wheel goes (in full and with small creatures as dots), taken in
// turn, and what a cycle's tick, paint and share of a sample (one every ten cycles) cost, each
// timed alone on the same world.
//
// `timeline_speed`: the default world at Fastest with the timeline keeping a moment every 1,000
// cycles and with keeping off, taken in turn, the medians and the median of the ratios.
// `timeline_memory`: the moments kept over a long run of the default or the crowded world, run
// headless through the keeper as the window runs it after each tick: the most memory they took
// against their bound, how many were kept and the widest gap between two. `timeline_keeper`:
// the same ticks of the default world with the keeper after each or without it, for counting
// instructions under callgrind, one row a run.

#include "app/barralinhadotempo.h"
#include "app/mainwindow.h"
#include "app/momentosguardados.h"
#include "app/painelfamilia.h"
#include "cenarios.h"
#include "io/retomada.h"
#include "mediana.h"
#include "view/cores.h"
#include "view/mundoqt.h"
#include "view/zoom.h"
#include "stats/amostra.h"
#include "stats/amostraevolucao.h"
#include "stats/stat.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QDockWidget>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace {

// Cycles a second at Fastest over `ciclos` cycles of a paused window's world, paused again after.
double ritmoNaMaxima(MainWindow &janela, const MundoQT &w, std::uint32_t ciclos)
{
    auto *atualizar = janela.findChild<QTimer *>(QStringLiteral("timerAtualizar"));
    QEventLoop laco;
    const std::uint32_t inicio = w.cicles;
    QObject::connect(atualizar, &QTimer::timeout, &laco, [&] {
        if (w.cicles - inicio >= ciclos)
            laco.quit();
    });
    janela.findChild<QAction *>(QStringLiteral("maximaAct"))->trigger();
    janela.startStop();
    const auto comeco = std::chrono::steady_clock::now();
    laco.exec();
    const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - comeco).count();
    janela.startStop();
    return static_cast<double>(w.cicles - inicio) / segundos;
}

// Cycles a second at Fastest over `ciclos` cycles of the first-start world made from seed 7.
double ciclosPorSegundo(bool estatisticaAberta, std::uint32_t ciclos)
{
    const QWidgetList antes = QApplication::topLevelWidgets();
    double ritmo = 0.0;
    {
        auto janela = std::make_unique<MainWindow>();
        janela->show();
        auto *w = janela->findChild<MundoQT *>(QStringLiteral("widget"));
        auto *atualizar = janela->findChild<QTimer *>(QStringLiteral("timerAtualizar"));
        std::srand(7);
        w->reiniciar();
        if (estatisticaAberta)
            w->statdialog->show();
        QApplication::processEvents();

        QEventLoop laco;
        const std::uint32_t inicio = w->cicles;
        QObject::connect(atualizar, &QTimer::timeout, &laco, [&] {
            if (w->cicles - inicio >= ciclos)
                laco.quit();
        });
        const auto comeco = std::chrono::steady_clock::now();
        janela->findChild<QAction *>(QStringLiteral("maximaAct"))->trigger();
        laco.exec();
        const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - comeco).count();
        ritmo = static_cast<double>(w->cicles - inicio) / segundos;
        janela->startStop();
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!antes.contains(w) && !w->parentWidget())
            delete w;
    return ritmo;
}

// The default world after 2,000 cycles and the crowded one after 1,500, with their trees, as
// checkpoints each measurement starts from.
std::string mundoSalvo(Cenario c)
{
    static QTemporaryDir pasta;
    const std::string nome = pasta.filePath(c == Cheio ? "cheio.ckpt" : "padrao.ckpt").toStdString();
    static std::map<Cenario, bool> feitos;
    if (!feitos[c]) {
        Mundo w;
        montar(w, c);
        for (int i = 0; i < (c == Cheio ? 1500 : 2000); ++i)
            w.tick();
        FILE *f = std::fopen(nome.c_str(), "wb");
        Retomada::gravar(f, w, {semente, w.cicles, 0, 0, 0});
        std::fclose(f);
        feitos[c] = true;
    }
    return nome;
}

// Cycles a second over `ciclos` cycles of the saved world, at Fastest or Normal, with the
// genome's colours and no panel, or with the clades' colours and the panels open.
double ciclosComCores(Cenario c, bool clades, bool maxima, std::uint32_t ciclos)
{
    const QWidgetList antes = QApplication::topLevelWidgets();
    double ritmo = 0.0;
    {
        auto janela = std::make_unique<MainWindow>();
        janela->resize(1280, 900);
        janela->show();
        auto *w = janela->findChild<MundoQT *>(QStringLiteral("widget"));
        auto *atualizar = janela->findChild<QTimer *>(QStringLiteral("timerAtualizar"));
        Retomada r;
        Retomada::Plano plano;
        if (!r.lerArquivo(mundoSalvo(c), *w, plano))
            std::abort();
        janela->findChild<QAction *>(QStringLiteral("cor_") +
                                     QString::fromLatin1(ModosCor::nome(clades ? ModoCor::Clade
                                                                               : ModoCor::Genoma)))
            ->trigger();
        if (clades) {
            w->maisVelho();
            janela->findChild<QAction *>(QStringLiteral("familiaAct"))->trigger();
        }
        QApplication::processEvents();

        QEventLoop laco;
        const std::uint32_t inicio = w->cicles;
        QObject::connect(atualizar, &QTimer::timeout, &laco, [&] {
            if (w->cicles - inicio >= ciclos)
                laco.quit();
        });
        const auto comeco = std::chrono::steady_clock::now();
        if (maxima)
            janela->findChild<QAction *>(QStringLiteral("maximaAct"))->trigger();
        laco.exec();
        const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - comeco).count();
        ritmo = static_cast<double>(w->cicles - inicio) / segundos;
        janela->startStop();
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!antes.contains(w) && !w->parentWidget())
            delete w;
    return ritmo;
}

void colour_family(benchmark::State &state)
{
    const auto c = static_cast<Cenario>(state.range(0));
    const auto ciclos = static_cast<std::uint32_t>(state.range(1));
    std::vector<double> genoma, clades, razoes;
    for (auto _ : state) {
        for (int i = 0; i < 7; ++i) {
            genoma.push_back(ciclosComCores(c, false, true, ciclos));
            clades.push_back(ciclosComCores(c, true, true, ciclos));
            razoes.push_back(clades.back() / genoma.back());
        }
    }
    state.counters["genome_closed_cycles_per_s"] = mediana(genoma);
    state.counters["clade_open_cycles_per_s"] = mediana(clades);
    state.counters["open/closed"] = mediana(razoes);
    state.counters["lowest_open/closed"] = *std::min_element(razoes.begin(), razoes.end());
    // Normal, with the panel open: its timer asks for 20 cycles a second.
    state.counters["normal_open_cycles_per_s"] = ciclosComCores(c, true, false, 60);
}

void fastest(benchmark::State &state)
{
    const auto ciclos = static_cast<std::uint32_t>(state.range(0));
    double fechada = 0.0;
    double aberta = 0.0;
    for (auto _ : state) {
        fechada += ciclosPorSegundo(false, ciclos);
        aberta += ciclosPorSegundo(true, ciclos);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["closed_cycles_per_s"] = fechada / n;
    state.counters["open_cycles_per_s"] = aberta / n;
    state.counters["open/closed"] = aberta / fechada;
}

enum class Evolucao { SemAmostras, Fechadas, Abertas };

// Cycles a second at Fastest over `ciclos` cycles of the default world from seed 7, or of the
// crowded world after 1,500 cycles.
double ciclosPorSegundo(Evolucao e, bool cheio, std::uint32_t ciclos)
{
    const QWidgetList antes = QApplication::topLevelWidgets();
    double ritmo = 0.0;
    {
        auto janela = std::make_unique<MainWindow>();
        janela->show();
        auto *w = janela->findChild<MundoQT *>(QStringLiteral("widget"));
        janela->startStop();
        std::srand(7);
        if (cheio) {
            w->limpar();
            w->grainenergy = 1000;
            w->energyceil = 10000000;
            for (int i = 0; i < 2000; ++i)
                w->insertBiota(Biota(w));
            for (int i = 0; i < 1500; ++i)
                w->tick();
        } else {
            w->reiniciar();
        }
        if (e == Evolucao::SemAmostras)
            w->historicoEvolucao = nullptr;
        if (e == Evolucao::Abertas) {
            for (QWidget *t : QApplication::topLevelWidgets())
                if (t->objectName() == QLatin1String("JanelaArvore") ||
                    t->objectName() == QLatin1String("JanelaEvolucao"))
                    t->show();
        }
        QApplication::processEvents();

        ritmo = ritmoNaMaxima(*janela, *w, ciclos);
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!antes.contains(w) && !w->parentWidget())
            delete w;
    return ritmo;
}

void evolution_windows(benchmark::State &state)
{
    const bool cheio = state.range(0) != 0;
    const auto ciclos = static_cast<std::uint32_t>(state.range(1));
    std::vector<double> sem, fechadas, abertas;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            fechadas.push_back(ciclosPorSegundo(Evolucao::Fechadas, cheio, ciclos));
            abertas.push_back(ciclosPorSegundo(Evolucao::Abertas, cheio, ciclos));
            sem.push_back(ciclosPorSegundo(Evolucao::SemAmostras, cheio, ciclos));
        }
    }
    std::vector<double> razoes;
    for (std::size_t i = 0; i < abertas.size(); ++i)
        razoes.push_back(abertas[i] / fechadas[i]);
    state.counters["no_samples_cycles_per_s"] = mediana(sem);
    state.counters["closed_cycles_per_s"] = mediana(fechadas);
    state.counters["open_cycles_per_s"] = mediana(abertas);
    state.counters["open/closed"] = mediana(abertas) / mediana(fechadas);
    state.counters["open/closed_in_turn"] = mediana(razoes);
    state.counters["closed/no_samples"] = mediana(fechadas) / mediana(sem);
}

// The world of `normal_big`, made once and copied into each window's world.
void cemMil(Mundo &w)
{
    static Mundo modelo;
    if (modelo.biotcount == 0) {
        escala(modelo, 100000);
        for (int i = 0; i < 10; ++i)
            modelo.tick();
    }
    w.clear();
    copiar(modelo, w);
}

struct Normal {
    double ciclosPorSegundo = 0.0;
    double tick = 0.0;     // ms
    double pintura = 0.0;  // ms
    double amostra = 0.0;  // ms
    double figuras = 0.0;   // ms, the sample's figures alone
    double evolucao = 0.0;  // ms, its clades and genes alone
};

template <class F>
double milissegundos(F f)
{
    const auto inicio = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio)
        .count();
}

Normal aoNormal(float zoom, std::uint32_t ciclos, bool pontos = false)
{
    const QWidgetList antes = QApplication::topLevelWidgets();
    Normal r;
    {
        auto janela = std::make_unique<MainWindow>();
        janela->resize(1280, 900);
        janela->show();
        auto *w = janela->findChild<MundoQT *>(QStringLiteral("widget"));
        auto *atualizar = janela->findChild<QTimer *>(QStringLiteral("timerAtualizar"));
        janela->startStop();
        cemMil(*w);
        const Mundo &mundo = *w;
        w->center = Vetor(static_cast<float>(mundo.width) / 2.0f, static_cast<float>(mundo.height) / 2.0f);
        w->zoom = zoom;
        // Not through the menu, which would keep the choice in the settings of whoever runs this.
        w->pequenasComoPontos(pontos);
        // The first tick of a world just opened runs on its own thread; the rest here.
        janela->startStop();
        QEventLoop laco;
        std::uint32_t inicio = 0;
        bool contando = false;
        auto comeco = std::chrono::steady_clock::now();
        QObject::connect(atualizar, &QTimer::timeout, &laco, [&] {
            if (!contando && w->cicles >= 3 && !w->tickEmCurso()) {
                contando = true;
                inicio = w->cicles;
                comeco = std::chrono::steady_clock::now();
            }
            if (contando && w->cicles - inicio >= ciclos)
                laco.quit();
        });
        laco.exec();
        const double segundos =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - comeco).count();
        r.ciclosPorSegundo = static_cast<double>(w->cicles - inicio) / segundos;
        // A pause given during a tick waits for its end; the ticks timed below run here.
        janela->startStop();
        while (w->running || w->tickEmCurso())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        QApplication::processEvents();

        std::vector<double> ticks, pinturas, amostras, figuras, evolucao;
        for (int i = 0; i < 5; ++i) {
            ticks.push_back(milissegundos([&] { w->tick(); }));
            pinturas.push_back(milissegundos([&] { w->repaint(); }));
            amostras.push_back(milissegundos([&] { w->estatistica(); }));
            figuras.push_back(milissegundos([&] { benchmark::DoNotOptimize(Amostra(*w).soma); }));
            evolucao.push_back(milissegundos([&] { benchmark::DoNotOptimize(AmostraEvolucao(*w, 8).resto); }));
        }
        r.tick = mediana(ticks);
        r.pintura = mediana(pinturas);
        r.amostra = mediana(amostras);
        r.figuras = mediana(figuras);
        r.evolucao = mediana(evolucao);
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!antes.contains(w) && !w->parentWidget())
            delete w;
    return r;
}

void normal_big(benchmark::State &state)
{
    const auto ciclos = static_cast<std::uint32_t>(state.range(0));
    std::vector<double> perto, longe, pontos, tick, pintura, pinturaLonge, amostra, figuras, evolucao;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            const Normal a = aoNormal(Zoom::inicial, ciclos);
            const Normal b = aoNormal(Zoom::menor(), ciclos);
            pontos.push_back(aoNormal(Zoom::menor(), ciclos, true).ciclosPorSegundo);
            perto.push_back(a.ciclosPorSegundo);
            longe.push_back(b.ciclosPorSegundo);
            tick.push_back(a.tick);
            tick.push_back(b.tick);
            pintura.push_back(a.pintura);
            pinturaLonge.push_back(b.pintura);
            amostra.push_back(a.amostra);
            amostra.push_back(b.amostra);
            figuras.push_back(a.figuras);
            evolucao.push_back(a.evolucao);
        }
    }
    state.counters["start_zoom_cycles_per_s"] = mediana(perto);
    state.counters["least_zoom_cycles_per_s"] = mediana(longe);
    state.counters["least_zoom_dots_cycles_per_s"] = mediana(pontos);
    state.counters["tick_ms"] = mediana(tick);
    state.counters["paint_start_zoom_ms"] = mediana(pintura);
    state.counters["paint_least_zoom_ms"] = mediana(pinturaLonge);
    state.counters["sample_ms"] = mediana(amostra);
    state.counters["sample_per_cycle_ms"] = mediana(amostra) / 10.0;
    state.counters["sample_figures_ms"] = mediana(figuras);
    state.counters["sample_evolution_ms"] = mediana(evolucao);
}

// Cycles a second at Fastest over `ciclos` cycles of the default world from seed 7, with the
// timeline keeping moments or not.
double ciclosComMomentos(bool guardar, std::uint32_t ciclos)
{
    const QWidgetList antes = QApplication::topLevelWidgets();
    double ritmo = 0.0;
    {
        auto janela = std::make_unique<MainWindow>();
        janela->show();
        auto *w = janela->findChild<MundoQT *>(QStringLiteral("widget"));
        janela->startStop();
        janela->findChild<QAction *>(QStringLiteral("guardarMomentosAct"))->setChecked(guardar);
        std::srand(7);
        w->reiniciar();
        QApplication::processEvents();

        ritmo = ritmoNaMaxima(*janela, *w, ciclos);
        if (guardar != janela->findChild<BarraLinhaDoTempo *>()->guardando())
            std::abort();
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!antes.contains(w) && !w->parentWidget())
            delete w;
    return ritmo;
}

void timeline_speed(benchmark::State &state)
{
    const auto ciclos = static_cast<std::uint32_t>(state.range(0));
    std::vector<double> sem, com, razoes;
    for (auto _ : state) {
        for (int i = 0; i < 7; ++i) {
            sem.push_back(ciclosComMomentos(false, ciclos));
            com.push_back(ciclosComMomentos(true, ciclos));
            razoes.push_back(com.back() / sem.back());
        }
    }
    state.counters["off_cycles_per_s"] = mediana(sem);
    state.counters["keeping_cycles_per_s"] = mediana(com);
    state.counters["keeping/off"] = mediana(razoes);
    state.counters["lowest_keeping/off"] = *std::min_element(razoes.begin(), razoes.end());
}

void timeline_memory(benchmark::State &state)
{
    const auto c = static_cast<Cenario>(state.range(0));
    const auto ciclos = static_cast<std::uint32_t>(state.range(1));
    const auto limite = static_cast<std::uint64_t>(state.range(2)) * 1024 * 1024;
    const auto fios = static_cast<unsigned>(state.range(3));
    for (auto _ : state) {
        Mundo w;
        montar(w, c);
        w.definirFios(fios);
        MomentosGuardados m(1000, limite);
        m.recomecar(w);
        std::uint64_t acima = 0;
        for (std::uint32_t i = 0; i < ciclos; ++i) {
            w.tick();
            m.aposTick(w);
            acima += m.memoria() > limite;
        }
        std::uint32_t lacuna = 0;
        const auto &lista = m.momentos();
        for (std::size_t k = 1; k < lista.size(); ++k)
            lacuna = std::max(lacuna, lista[k].ciclo - lista[k - 1].ciclo);
        state.counters["bound_MB"] = static_cast<double>(limite) / (1024.0 * 1024.0);
        state.counters["most_kept_MB"] = static_cast<double>(m.maiorMemoria()) / (1024.0 * 1024.0);
        state.counters["cycles_over_bound"] = static_cast<double>(acima);
        state.counters["moments"] = static_cast<double>(lista.size());
        state.counters["first_moment"] = lista.empty() ? -1.0 : lista.front().ciclo;
        state.counters["widest_gap"] = lacuna;
        state.counters["biots_at_end"] = w.biotcount;
        state.counters["moment_kB_at_end"] =
            lista.empty() ? 0.0 : static_cast<double>(lista.back().checkpoint.size()) / 1024.0;
    }
}

void timeline_keeper(benchmark::State &state)
{
    const bool guardar = state.range(0) != 0;
    const auto ciclos = static_cast<std::uint32_t>(state.range(1));
    for (auto _ : state) {
        Mundo w;
        montar(w, Padrao);
        MomentosGuardados m(1000, 256 * 1024 * 1024);
        if (guardar)
            m.recomecar(w);
        for (std::uint32_t i = 0; i < ciclos; ++i) {
            w.tick();
            if (guardar)
                m.aposTick(w);
        }
        benchmark::DoNotOptimize(w.biotcount);
        state.counters["moments"] = static_cast<double>(m.momentos().size());
    }
}

}  // namespace

// A crowded world at Fastest: 12,000 creatures on one point, every pair touching, so that a
// tick takes a good part of a second. The counters give the cycles a second and the longest
// time the event loop stood still, as the longest gap between two turns of a 10 ms timer.
void fastestCrowded(benchmark::State &state)
{
    const auto ciclos = static_cast<std::uint32_t>(state.range(0));
    double ritmo = 0.0;
    double parado = 0.0;
    double pintadas = 0.0;
    for (auto _ : state) {
        const QWidgetList antes = QApplication::topLevelWidgets();
        {
            auto janela = std::make_unique<MainWindow>();
            janela->show();
            auto *w = janela->findChild<MundoQT *>(QStringLiteral("widget"));
            janela->startStop();
            std::srand(7);
            w->clear();
            for (int i = 0; i < 12000; ++i) {
                Biota b(w);
                b.position = Vetor(4000.0f, 3000.0f);
                w->insertBiota(b);
            }
            w->center = Vetor(4000.0f, 3000.0f);
            QApplication::processEvents();

            struct ContaPinturas : QObject {
                int n = 0;
                bool eventFilter(QObject *, QEvent *e) override
                {
                    n += e->type() == QEvent::Paint;
                    return false;
                }
            } pinturas;
            w->installEventFilter(&pinturas);

            QEventLoop laco;
            const std::uint32_t inicio = w->cicles;
            QElapsedTimer volta;
            qint64 maior = 0;
            QTimer relogio;
            QObject::connect(&relogio, &QTimer::timeout, &laco, [&] {
                maior = std::max(maior, volta.restart());
                if (w->cicles - inicio >= ciclos)
                    laco.quit();
            });
            const auto comeco = std::chrono::steady_clock::now();
            janela->findChild<QAction *>(QStringLiteral("maximaAct"))->trigger();
            janela->startStop();
            volta.start();
            relogio.start(10);
            laco.exec();
            const double segundos =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - comeco).count();
            ritmo += static_cast<double>(w->cicles - inicio) / segundos;
            pintadas += static_cast<double>(pinturas.n) / static_cast<double>(w->cicles - inicio);
            parado = std::max(parado, static_cast<double>(maior));
            janela->startStop();
        }
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!antes.contains(w) && !w->parentWidget())
                delete w;
    }
    state.counters["cycles_per_s"] = ritmo / static_cast<double>(state.iterations());
    state.counters["longest_stall_ms"] = parado;
    state.counters["paints_per_cycle"] = pintadas / static_cast<double>(state.iterations());
}

BENCHMARK(evolution_windows)->ArgNames({"crowded", "cycles"})->Args({0, 10000})->Args({1, 300})
    ->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(normal_big)->Arg(40)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(fastest)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(fastestCrowded)->Arg(6)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(timeline_speed)->Arg(20000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(timeline_memory)
    ->ArgNames({"world", "cycles", "bound_MB", "threads"})
    ->Args({Padrao, 1000000, 256, 1})
    ->Args({Padrao, 1000000, 16, 1})
    ->Args({Cheio, 1000000, 256, 4})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(timeline_keeper)
    ->ArgNames({"keeping", "cycles"})
    ->Args({0, 20000})
    ->Args({1, 20000})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(colour_family)
    ->ArgNames({"world", "cycles"})
    ->Args({Padrao, 30000})
    ->Args({Cheio, 600})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(zentoka);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
