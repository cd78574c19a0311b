// How fast the window runs at Fastest with the statistics window closed and with it open, on
// the same world in the same run: each iteration runs the same seeded first-start world for the
// same number of cycles twice, first with the statistics window closed, then open. The samples
// draw no random numbers, so both runs do the very same simulation work; the counters give both
// rates and open / closed.

#include "app/mainwindow.h"
#include "view/mundoqt.h"
#include "stats/stat.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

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

}  // namespace

BENCHMARK(fastest)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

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
