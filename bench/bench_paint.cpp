// The cost of one paint of the world view, the plain way and the fast way on the same world in
// the same run: each iteration paints the plain way and then the fast way, each timed on its
// own, so that both see the same moments of a shared machine. The time reported is the fast
// paint's; the counters give both averages and plain / fast.

#include "cenarios.h"
#include "view/mundoqt.h"
#include "view/zoom.h"
#include "core/parametros.h"
#include "pintura_referencia.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace {

double segundos(QWidget &vista, QImage &imagem)
{
    const auto inicio = std::chrono::steady_clock::now();
    vista.render(&imagem);
    benchmark::DoNotOptimize(imagem.constBits());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

// A view of 1280 x 900 over a world of the default size, centred on its middle, with n grown
// creatures: spread over the whole world at the starting zoom (what a user sees), spread over
// the whole world zoomed out until all of it is in view, or all inside the view at the starting
// zoom (the worst case for one paint).
void pintar(benchmark::State &state, bool todosVisiveis, float zoom = 0.5f)
{
    MundoQT w;
    w.resize(1280, 900);
    Parametros::primeiroInicio().aplicar(w);
    w.clear();
    w.center = Vetor(4096.0f, 3072.0f);
    w.zoom = zoom;
    std::srand(1);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        Biota b(&w);
        b.age = 10;
        if (todosVisiveis)
            b.position = Vetor(4096.0f - 1280.0f + static_cast<float>(std::rand() % 2560),
                               3072.0f - 900.0f + static_cast<float>(std::rand() % 1800));
        w.insertBiota(b);
    }
    for (Biota &b : w.biots)
        for (float &fase : b.angleposition)
            fase = static_cast<float>(std::rand() % 628) / 100.0f;
    w.selectedbiot = &w.biots.front();

    VistaReferencia referencia(w);
    referencia.resize(w.size());
    referencia.zoom = w.zoom;
    referencia.center = w.center;

    QImage imagem(w.size(), QImage::Format_RGB32);
    double simples = 0.0;
    double rapida = 0.0;
    for (auto _ : state) {
        simples += segundos(referencia, imagem);
        const double s = segundos(w, imagem);
        rapida += s;
        state.SetIterationTime(s);
    }
    const double k = static_cast<double>(state.iterations());
    state.counters["creatures"] = n;
    state.counters["plain_ms"] = 1000.0 * simples / k;
    state.counters["fast_ms"] = 1000.0 * rapida / k;
    state.counters["plain/fast"] = rapida > 0.0 ? simples / rapida : 0.0;
}

void BM_PaintSpread(benchmark::State &state)
{
    pintar(state, false);
}

void BM_PaintWholeWorld(benchmark::State &state)
{
    pintar(state, false, 1280.0f / 8192.0f);
}

void BM_PaintAllInView(benchmark::State &state)
{
    pintar(state, true);
}

// One whole cycle of the window in the crowded world of the tick benchmark (about 4,400 biots):
// the tick and one paint of the 1280 x 900 view, at the starting zoom or with the whole world
// in view. One cycle has 50 ms.
void ciclo(benchmark::State &state, float zoom)
{
    MundoQT w;
    w.resize(1280, 900);
    montar(w, Cheio);
    for (int i = 0; i < 1500; ++i)
        w.tick();
    w.center = Vetor(4096.0f, 3072.0f);
    w.zoom = zoom;
    QImage imagem(w.size(), QImage::Format_RGB32);
    double tick = 0.0;
    double pintura = 0.0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        w.tick();
        const auto meio = std::chrono::steady_clock::now();
        w.render(&imagem);
        benchmark::DoNotOptimize(imagem.constBits());
        const auto fim = std::chrono::steady_clock::now();
        tick += std::chrono::duration<double>(meio - inicio).count();
        pintura += std::chrono::duration<double>(fim - meio).count();
        state.SetIterationTime(std::chrono::duration<double>(fim - inicio).count());
    }
    const double k = static_cast<double>(state.iterations());
    state.counters["biots"] = w.biotcount;
    state.counters["tick_ms"] = 1000.0 * tick / k;
    state.counters["paint_ms"] = 1000.0 * pintura / k;
}

void BM_CycleCrowded(benchmark::State &state)
{
    ciclo(state, 0.5f);
}

void BM_CycleCrowdedWholeWorld(benchmark::State &state)
{
    ciclo(state, 1280.0f / 8192.0f);
}

// One paint of the 1280 x 900 view of a world of 100,000 creatures at the crowded world's
// density (bench_janela's normal_big), centred on its middle, after ten ticks; the zoom is the
// starting one or the least the wheel reaches, with small creatures drawn in full or as dots.
void cemMil(benchmark::State &state, float zoom, bool pontos = false)
{
    static MundoQT w;
    static bool feito = false;
    if (!feito) {
        feito = true;
        w.resize(1280, 900);
        escala(w, 100000);
        for (int i = 0; i < 10; ++i)
            w.tick();
    }
    const Mundo &mundo = w;
    w.center = Vetor(static_cast<float>(mundo.width) / 2.0f, static_cast<float>(mundo.height) / 2.0f);
    w.zoom = zoom;
    w.pequenasComoPontos(pontos);
    QImage imagem(w.size(), QImage::Format_RGB32);
    w.render(&imagem);
    for (auto _ : state) {
        const double s = segundos(w, imagem);
        state.SetIterationTime(s);
    }
    w.pequenasComoPontos(false);
    state.counters["creatures"] = w.biotcount;
}

void BM_PaintHundredThousand(benchmark::State &state)
{
    cemMil(state, Zoom::inicial);
}

void BM_PaintHundredThousandLeastZoom(benchmark::State &state)
{
    cemMil(state, Zoom::menor());
}

// The same with small creatures drawn as dots.
void BM_PaintHundredThousandLeastZoomDots(benchmark::State &state)
{
    cemMil(state, Zoom::menor(), true);
}

void tamanhos(benchmark::internal::Benchmark *b)
{
    b->Arg(200)->Arg(2000)->Arg(4400)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_PaintSpread)->Apply(tamanhos);
BENCHMARK(BM_PaintWholeWorld)->Apply(tamanhos);
BENCHMARK(BM_PaintAllInView)->Apply(tamanhos);
BENCHMARK(BM_PaintHundredThousand)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintHundredThousandLeastZoom)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintHundredThousandLeastZoomDots)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CycleCrowded)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CycleCrowdedWholeWorld)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
