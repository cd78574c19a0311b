#include "mundoqt.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// A view of 1280 x 900 over a world of the default size, centred on its middle, with n grown
// creatures: spread over the whole world at the starting zoom (what a user sees), spread over
// the whole world zoomed out until all of it is in view, or all inside the view at the starting
// zoom (the worst case for one paint).
void pintar(benchmark::State &state, bool todosVisiveis, float zoom = 0.5f)
{
    MundoQT w;
    w.resize(1280, 900);
    w.Mundo::width = 8192;
    w.Mundo::height = 6144;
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

    QImage imagem(w.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        w.render(&imagem);
        benchmark::DoNotOptimize(imagem.constBits());
    }
    state.counters["creatures"] = n;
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

}  // namespace

BENCHMARK(BM_PaintSpread)->Arg(200)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintWholeWorld)->Arg(200)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintAllInView)->Arg(200)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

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
