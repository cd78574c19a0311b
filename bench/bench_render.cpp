// The cost of a frame of zentoka-render beside the window's paint of the same view: each
// iteration paints the world widget (as its repaint timer does) and then draws the renderer's
// frame of the same world, size, zoom and center, each timed on its own, so that both see the
// same moments of a shared machine. The time reported is the frame's; the counters give both
// averages and window / frame. PNG encoding and the tick are timed apart. The video benchmark
// feeds ffmpeg as the renderer does and counts frames a second, encoding included.

#include "cenarios.h"
#include "view/mundoqt.h"
#include "render/quadro.h"
#include "render/video.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Relogio = std::chrono::steady_clock;

double desde(Relogio::time_point inicio)
{
    return std::chrono::duration<double>(Relogio::now() - inicio).count();
}

// The default world after 300 ticks, or the crowded one after 1500 (about 4,400 biots).
void preparar(MundoQT &w, Cenario c)
{
    montar(w, c);
    for (int i = 0, n = c == Cheio ? 1500 : 300; i < n; ++i)
        w.tick();
}

Quadro::Vista vista(float zoom)
{
    Quadro::Vista v;
    v.tamanho = QSize(1280, 900);
    if (zoom > 0.0f)
        v.zoom = zoom;
    return v;
}

// zoom 0: the fitting one, as the renderer's default.
void quadros(benchmark::State &state, Cenario c, float zoom)
{
    MundoQT w;
    preparar(w, c);
    Quadro quadro(vista(zoom));
    w.resize(1280, 900);
    w.zoom = quadro.zoomPara(w);
    w.center = quadro.centerPara(w);
    QImage janela(w.size(), QImage::Format_RGB32);
    quadro.desenhar(w);  // the table of small circles is measured once per process

    double pintura = 0.0, desenho = 0.0, png = 0.0, tick = 0.0;
    for (auto _ : state) {
        auto inicio = Relogio::now();
        w.render(&janela);
        benchmark::DoNotOptimize(janela.constBits());
        pintura += desde(inicio);

        inicio = Relogio::now();
        const QImage &imagem = quadro.desenhar(w);
        benchmark::DoNotOptimize(imagem.constBits());
        const double s = desde(inicio);
        desenho += s;
        state.SetIterationTime(s);

        inicio = Relogio::now();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        imagem.save(&buffer, "PNG");
        benchmark::DoNotOptimize(bytes.constData());
        png += desde(inicio);

        inicio = Relogio::now();
        w.tick();
        tick += desde(inicio);
    }
    const double k = static_cast<double>(state.iterations());
    state.counters["biots"] = w.biotcount;
    state.counters["zoom"] = w.zoom;
    state.counters["window_ms"] = 1000.0 * pintura / k;
    state.counters["frame_ms"] = 1000.0 * desenho / k;
    state.counters["window/frame"] = desenho > 0.0 ? pintura / desenho : 0.0;
    state.counters["png_ms"] = 1000.0 * png / k;
    state.counters["tick_ms"] = 1000.0 * tick / k;
    state.counters["png_frames/s"] = k / (desenho + png);
}

void BM_FrameDefault(benchmark::State &state) { quadros(state, Padrao, 0.0f); }
void BM_FrameDefaultZoom05(benchmark::State &state) { quadros(state, Padrao, 0.5f); }
void BM_FrameCrowded(benchmark::State &state) { quadros(state, Cheio, 0.0f); }
void BM_FrameCrowdedZoom05(benchmark::State &state) { quadros(state, Cheio, 0.5f); }

// Frames fed to ffmpeg making an H.264 video, as the renderer feeds it: the frames a second
// of drawing and encoding together, the tick apart.
void video(benchmark::State &state, Cenario c)
{
    Video v;
    const std::string ffmpeg = v.procurar(std::string());
    if (ffmpeg.empty()) {
        state.SkipWithError("ffmpeg is not installed");
        return;
    }
    MundoQT w;
    preparar(w, c);
    Quadro quadro(vista(0.0f));
    quadro.desenhar(w);
    QTemporaryDir pasta;
    const int n = 300;
    double tick = 0.0, total = 0.0;
    for (auto _ : state) {
        const auto inicio = Relogio::now();
        if (!v.abrir(ffmpeg, pasta.filePath("v.mp4").toStdString(), 1280, 900, 30, Video::Codificacao{})) {
            state.SkipWithError(v.erro().c_str());
            return;
        }
        for (int i = 0; i < n; ++i) {
            v.escrever(quadro.desenhar(w));
            const auto t = Relogio::now();
            w.tick();
            tick += desde(t);
        }
        v.concluir();
        const double s = desde(inicio);
        total += s;
        state.SetIterationTime(s);
    }
    const double quadrosFeitos = static_cast<double>(state.iterations()) * n;
    state.counters["biots"] = w.biotcount;
    state.counters["video_frames/s"] = quadrosFeitos / (total - tick);
    state.counters["tick_ms"] = 1000.0 * tick / quadrosFeitos;
}

void BM_VideoDefault(benchmark::State &state) { video(state, Padrao); }
void BM_VideoCrowded(benchmark::State &state) { video(state, Cheio); }

}  // namespace

BENCHMARK(BM_FrameDefault)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameDefaultZoom05)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameCrowded)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameCrowdedZoom05)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VideoDefault)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VideoCrowded)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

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
