#include "arquivo_texto.h"
#include "conta_pinturas.h"
#include "app/mainwindow.h"
#include "view/mundoqt.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

// This program's rand(): a generator of its own, whose draws can be held. While held, a draw
// waits until it is let go or its time is up, so that a tick that draws lasts as long as a test
// needs, on whichever thread it runs.
namespace sorteios {

std::mutex m;
std::condition_variable mudou;
bool segurar = false;
std::chrono::milliseconds prazo{5000};
int esperando = 0;   // draws waiting now
int seguradas = 0;   // draws that have waited, in all
int naInterface = 0; // draws made on the test's own thread while held
std::uint32_t estado = 1;
const std::thread::id principal = std::this_thread::get_id();

void reiniciar(std::uint32_t semente)
{
    const std::lock_guard<std::mutex> l(m);
    estado = semente;
}

void prender(std::chrono::milliseconds ate)
{
    const std::lock_guard<std::mutex> l(m);
    segurar = true;
    prazo = ate;
    seguradas = 0;
    naInterface = 0;
}

void soltar()
{
    {
        const std::lock_guard<std::mutex> l(m);
        segurar = false;
    }
    mudou.notify_all();
}

int agora(int &contador)
{
    const std::lock_guard<std::mutex> l(m);
    return contador;
}

}  // namespace sorteios

extern "C" int rand() noexcept
{
    using namespace sorteios;
    std::unique_lock<std::mutex> l(m);
    if (segurar) {
        if (std::this_thread::get_id() == principal)
            ++naInterface;
        if (seguradas++ == 0)
            std::fputs("held\n", stderr);
        ++esperando;
        mudou.notify_all();
        // Held no longer than its time, after which nothing is held.
        if (!mudou.wait_for(l, prazo, [] { return !segurar; }))
            segurar = false;
        --esperando;
    }
    estado = estado * 1103515245u + 12345u;
    return static_cast<int>((estado >> 1) & 0x7fffffffu);
}

extern "C" void srand(unsigned) noexcept {}

namespace {

// More creatures and grains than the window ticks in its own thread; the tick is short, and
// long only for as long as its draws are held. The grain supply aims so high that each tick
// adds a grain, drawing its place at the tick's end, after every creature has moved.
void povoar(Mundo &w)
{
    sorteios::reiniciar(12345);
    w.clear();
    w.width = 8192;
    w.height = 6144;
    w.energyceil = 100000000;
    w.grainenergy = 200;
    w.mutationprobability = 60;
    w.mutationintensity = 1;
    w.criarPopulacao(20);
    for (int i = 0; i < 10000; ++i)
        w.addGrain(Vetor(float(100 + (i * 37) % 8000), float(100 + (i * 53) % 6000)));
}

// The world of povoar after one plain tick, as its save.
QByteArray depoisDeUmTick()
{
    Mundo w;
    povoar(w);
    w.tick();
    return salvo(w);
}

struct Janela {
    std::unique_ptr<MainWindow> janela = std::make_unique<MainWindow>();
    MundoQT *mundo = janela->findChild<MundoQT *>(QStringLiteral("widget"));
    QTimer *atualizar = janela->findChild<QTimer *>(QStringLiteral("timerAtualizar"));

    QAction *acao(const char *nome) const { return janela->findChild<QAction *>(QLatin1String(nome)); }
    void mostrar() const
    {
        janela->resize(800, 600);
        janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
    }
};

// Long enough for the slowest build; a hold that outlasts it lets go by itself.
constexpr std::chrono::milliseconds espera{60000};

bool presa()
{
    return sorteios::agora(sorteios::esperando) == 1;
}

// Shows the window with a crowded world and starts it; returns once its tick is held.
int fecharDuranteTick()
{
    auto *janela = new MainWindow();
    janela->resize(800, 600);
    janela->show();
    janela->startStop();
    povoar(*janela->findChild<MundoQT *>(QStringLiteral("widget")));
    sorteios::prender(std::chrono::milliseconds(600000));
    janela->startStop();
    // The user closes the window while the tick runs.
    auto *vigia = new QTimer(janela);
    QObject::connect(vigia, &QTimer::timeout, janela, [janela] {
        if (presa())
            janela->close();
    });
    vigia->start(10);
    return executarJanela(janela);
}

}  // namespace

// A tick that takes long: the window keeps answering, the view keeps its picture, what touches
// the world waits for the tick's end, and closing does not wait for it.
class TesteCicloLongo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Q_INIT_RESOURCE(zentoka); }
    void cleanup()
    {
        sorteios::soltar();
        qDeleteAll(QApplication::topLevelWidgets());
    }

    void theWindowAnswersDuringALongTick_data()
    {
        QTest::addColumn<QString>("velocidade");
        QTest::newRow("Normal") << "normalAct";
        QTest::newRow("Fast") << "rapidaAct";
        QTest::newRow("Fastest") << "maximaAct";
    }

    void theWindowAnswersDuringALongTick()
    {
        QFETCH(QString, velocidade);
        Janela j;
        j.mostrar();
        j.janela->startStop();
        j.acao(qPrintable(velocidade))->trigger();
        povoar(*j.mundo);
        const std::uint32_t antes = j.mundo->cicles;
        sorteios::prender(espera);
        j.janela->startStop();
        QTRY_VERIFY_WITH_TIMEOUT(sorteios::agora(sorteios::seguradas) > 0, 30000);
        QVERIFY(presa());
        // The update timer does not spin meanwhile at Fastest's interval of nothing.
        QSignalSpy voltas(j.atualizar, &QTimer::timeout);

        // Timers fire, a menu opens, and after a second the status line says why nothing moves.
        bool disparou = false;
        QTimer::singleShot(10, j.janela.get(), [&disparou] { disparou = true; });
        QTRY_VERIFY(disparou);
        QMenu *menu = j.janela->menuBar()->actions().first()->menu();
        menu->popup(j.janela->mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(menu->isVisible());
        menu->hide();
        QTRY_COMPARE(j.janela->statusBar()->currentMessage(),
                     QStringLiteral("Computing cycle %1...").arg(antes + 1));
        QVERIFY(presa());

        if (velocidade == QLatin1String("maximaAct"))
            QVERIFY(voltas.count() < 100);

        // Pause waits for the tick's end, so that exactly this tick has run.
        j.acao("pauseAct")->trigger();
        QVERIFY(j.mundo->running);
        QVERIFY(presa());
        QCOMPARE(sorteios::agora(sorteios::naInterface), 0);

        sorteios::soltar();
        QTRY_VERIFY_WITH_TIMEOUT(!j.mundo->running, 30000);
        QCOMPARE(j.mundo->cicles, antes + 1);
        for (QTimer *t : j.janela->findChildren<QTimer *>(QRegularExpression(QStringLiteral("^timer"))))
            QVERIFY2(!t->isActive(), qPrintable(t->objectName()));
        QVERIFY(j.janela->statusBar()->currentMessage().startsWith(QString::number(antes + 1)));
        // Whatever the tick's end left queued runs now; with every timer stopped none may tick.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(j.mundo->cicles, antes + 1);
        // The same world a plain tick makes, from the same draws.
        QCOMPARE(salvo(*j.mundo), depoisDeUmTick());
    }

    void theRunGoesOnAfterALongTick_data() { theWindowAnswersDuringALongTick_data(); }

    void theRunGoesOnAfterALongTick()
    {
        QFETCH(QString, velocidade);
        Janela j;
        j.janela->startStop();
        j.acao(qPrintable(velocidade))->trigger();
        povoar(*j.mundo);
        const std::uint32_t antes = j.mundo->cicles;
        sorteios::prender(espera);
        j.janela->startStop();
        QTRY_VERIFY_WITH_TIMEOUT(sorteios::agora(sorteios::seguradas) > 0, 30000);
        QVERIFY(presa());
        sorteios::soltar();
        QTRY_VERIFY_WITH_TIMEOUT(!j.janela->tickEmCurso() && j.mundo->cicles >= antes + 3, 30000);
        QVERIFY(j.mundo->running);
    }

    // A long tick that leaves more creatures than the bound pauses the run as any tick does.
    void theBoundPausesAfterALongTick_data() { theWindowAnswersDuringALongTick_data(); }

    void theBoundPausesAfterALongTick()
    {
        QFETCH(QString, velocidade);
        Janela j;
        j.janela->startStop();
        j.acao(qPrintable(velocidade))->trigger();
        povoar(*j.mundo);
        j.mundo->maximoBiotas = 5;
        sorteios::prender(espera);
        j.janela->startStop();
        QTRY_VERIFY_WITH_TIMEOUT(sorteios::agora(sorteios::seguradas) > 0, 30000);
        QVERIFY(presa());
        sorteios::soltar();
        QTRY_VERIFY_WITH_TIMEOUT(!j.mundo->running, 30000);
        QCOMPARE(j.mundo->cicles, 1u);
        for (QTimer *t : j.janela->findChildren<QTimer *>(QRegularExpression(QStringLiteral("^timer"))))
            QVERIFY2(!t->isActive(), qPrintable(t->objectName()));
    }

    // No paint draws the world while the tick has it, and a command given meanwhile runs
    // after the tick, on the world the tick left.
    void theViewAndTheCommandsWaitForTheTick()
    {
        Janela j;
        j.mostrar();
        j.janela->startStop();
        povoar(*j.mundo);
        // A grain beyond the edge, which a paint of the world would put back at random.
        j.mundo->addGrain(Vetor(9000.0f, 100.0f));
        j.mundo->zoom = 0.1f;
        j.mundo->center = Vetor(4096.0f, 3072.0f);
        const QImage antes = j.mundo->retrato();

        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("outro.xml"));
        {
            Mundo outro;
            outro.cicles = 777;
            escrever(arquivo, salvo(outro));
        }
        j.mundo->dialogos.escolherArquivo = [&arquivo](const QString &, const QString &, bool) {
            return arquivo;
        };

        sorteios::prender(espera);
        j.acao("passoAct")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(sorteios::agora(sorteios::seguradas) > 0, 30000);
        QVERIFY(presa());

        ContaPinturas contador;
        j.mundo->installEventFilter(&contador);
        j.mundo->repaint();
        QVERIFY(contador.pinturas >= 1);
        QCOMPARE(j.mundo->grab().toImage(), antes);
        // In the order given: the second Step's cycle, then the file opened.
        j.acao("passoAct")->trigger();
        j.acao("abrirSimulacaoAct")->trigger();
        QVERIFY(presa());
        QCOMPARE(sorteios::agora(sorteios::naInterface), 0);

        sorteios::soltar();
        QTRY_VERIFY_WITH_TIMEOUT(!j.janela->tickEmCurso() && j.mundo->cicles == 777u, 30000);
        QVERIFY(!j.mundo->running);
    }

    // A world opened from a file may cost far more than the one it replaces, though it holds
    // no more: its first tick is taken for a long one.
    void theFirstTickOfAWorldOpenedIsTakenForLong()
    {
        Janela j;
        j.janela->startStop();
        povoar(*j.mundo);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("cheio.xml"));
        escrever(arquivo, salvo(*j.mundo));
        j.mundo->dialogos.escolherArquivo = [&arquivo](const QString &, const QString &, bool) {
            return arquivo;
        };
        // Its ticks are short: once the first has run on its own thread, they run here.
        for (int i = 0; i < 3; ++i)
            j.acao("passoAct")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!j.janela->tickEmCurso() && j.mundo->cicles == 3u, 30000);

        j.acao("abrirSimulacaoAct")->trigger();
        QCOMPARE(j.mundo->cicles, 0u);
        sorteios::prender(espera);
        j.acao("passoAct")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(sorteios::agora(sorteios::seguradas) > 0, 30000);
        QVERIFY(presa());
        sorteios::soltar();
        QTRY_VERIFY_WITH_TIMEOUT(!j.janela->tickEmCurso() && j.mundo->cicles == 1u, 30000);
    }

    // The process ends when its window is closed during a tick that would never end.
    void closingDuringALongTickEndsTheProgram()
    {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--fechar-durante-tick")});
        QVERIFY(p.waitForStarted());
        const bool terminou = p.waitForFinished(60000);
        if (!terminou) {
            p.kill();
            p.waitForFinished();
        }
        const QByteArray erros = p.readAllStandardError();
        QVERIFY2(terminou, erros.constData());
        QVERIFY2(erros.contains("held"), erros.constData());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(zentoka);
    if (app.arguments().contains(QStringLiteral("--fechar-durante-tick")))
        return fecharDuranteTick();
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TesteCicloLongo teste;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_ciclolongo.moc"
