#include "conta_pinturas.h"
#include "app/mainwindow.h"
#include "janela_teste.h"
#include "view/mundoqt.h"
#include "stats/stat.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <memory>

namespace {

// A main window with its world, its timers and the speed actions at hand.
struct Janela : JanelaDeTeste {
    QTimer *atualizar = janela->findChild<QTimer *>(QStringLiteral("timerAtualizar"));
    QTimer *repaint = janela->findChild<QTimer *>(QStringLiteral("timerRepaint"));
    QTimer *estatistica = janela->findChild<QTimer *>(QStringLiteral("timerEstatistica"));

    QAction *acao(const char *nome) const { return JanelaDeTeste::acao(QLatin1String(nome)); }
    // Pauses with the "&Pause" action, as the user does.
    void pausar() const { acao("pauseAct")->trigger(); }
};

QStringList conteudo(const QWidget *w)
{
    QStringList nomes;
    for (const QAction *a : w->actions())
        nomes << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    return nomes;
}

const char *const velocidades[] = {"normalAct", "rapidaAct", "maximaAct"};

}  // namespace

class TesteVelocidade : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Q_INIT_RESOURCE(zentoka); }

    void speedAndExportMenus()
    {
        Janela j;
        auto *velocidade = j.janela->findChild<QMenu *>(QStringLiteral("menuVelocidade"));
        QVERIFY(velocidade);
        QCOMPARE(velocidade->title(), QStringLiteral("&Speed"));
        QCOMPARE(conteudo(velocidade), (QStringList{"normalAct", "rapidaAct", "maximaAct", "|", "passoAct",
                                                    "|", "menuFiosAct", "matematicaPortatilAct", "pontosAct"}));
        auto *exportar = j.janela->findChild<QMenu *>(QStringLiteral("menuExportar"));
        QVERIFY(exportar);
        QCOMPARE(exportar->title(), QStringLiteral("&Export"));
        QCOMPARE(conteudo(exportar),
                 (QStringList{"salvarImagemAct", "salvarEstatisticasAct", "salvarFilogeniaAct", "|",
                              "exportarMomentoAct"}));

        const struct {
            const char *nome, *texto, *icone;
        } esperadas[] = {
            {"normalAct", "&Normal", "velocidade_normal"},
            {"rapidaAct", "&Fast", "velocidade_rapida"},
            {"maximaAct", "F&astest", "velocidade_maxima"},
            {"passoAct", "&Step", "passo"},
            {"salvarImagemAct", "Save &picture...", nullptr},
            {"salvarEstatisticasAct", "Save &statistics...", nullptr},
            {"salvarFilogeniaAct", "Save &phylogeny...", nullptr},
        };
        for (const auto &e : esperadas) {
            QAction *a = j.acao(e.nome);
            QVERIFY2(a, e.nome);
            QCOMPARE(a->text(), QString::fromUtf8(e.texto));
            QVERIFY(a->shortcut().isEmpty());
            if (e.icone) {
                const QImage imagem(QStringLiteral(":/buttons/buttons/%1.png").arg(QLatin1String(e.icone)));
                QVERIFY(!imagem.isNull());
                QCOMPARE(a->icon().pixmap(imagem.size()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                         imagem.convertToFormat(QImage::Format_ARGB32_Premultiplied));
            } else {
                QVERIFY(a->icon().isNull());
            }
        }

        // Three exclusive checkable speeds, Normal checked at start.
        QActionGroup *grupo = j.acao("normalAct")->actionGroup();
        QVERIFY(grupo);
        QVERIFY(grupo->isExclusive());
        for (const char *nome : velocidades) {
            QCOMPARE(j.acao(nome)->actionGroup(), grupo);
            QVERIFY(j.acao(nome)->isCheckable());
            QCOMPARE(j.acao(nome)->isChecked(), nome == velocidades[0]);
        }
        QVERIFY(!j.acao("passoAct")->isCheckable());
    }

    void speedSetsTheTimers_data()
    {
        QTest::addColumn<int>("qual");
        QTest::addColumn<int>("intervalo");
        QTest::addColumn<bool>("amostrasPorTimer");
        QTest::newRow("Normal") << 0 << 50 << true;
        QTest::newRow("Fast") << 1 << 10 << false;
        QTest::newRow("Fastest") << 2 << 0 << false;
    }

    void speedSetsTheTimers()
    {
        QFETCH(int, qual);
        QFETCH(int, intervalo);
        QFETCH(bool, amostrasPorTimer);
        Janela j;
        // Reached from another speed, so that Normal is chosen again and not only kept.
        j.acao(velocidades[(qual + 1) % 3])->trigger();
        j.acao(velocidades[qual])->trigger();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(j.acao(velocidades[i])->isChecked(), i == qual);
        QVERIFY(j.atualizar->isActive());
        QCOMPARE(j.atualizar->interval(), intervalo);
        QVERIFY(j.repaint->isActive());
        QCOMPARE(j.repaint->interval(), 50);
        QCOMPARE(j.estatistica->isActive(), amostrasPorTimer);
        QCOMPARE(j.estatistica->interval(), 500);
        QVERIFY(j.mundo->running);

        // Pause keeps the speed for when the run resumes.
        j.pausar();
        for (QTimer *t : {j.atualizar, j.repaint, j.estatistica})
            QVERIFY(!t->isActive());
        QVERIFY(j.acao(velocidades[qual])->isChecked());
        j.pausar();
        QVERIFY(j.atualizar->isActive());
        QCOMPARE(j.atualizar->interval(), intervalo);
        QVERIFY(j.repaint->isActive());
        QCOMPARE(j.estatistica->isActive(), amostrasPorTimer);
    }

    void speedChosenWhilePausedWaitsForTheResume_data()
    {
        QTest::addColumn<int>("de");
        QTest::addColumn<int>("para");
        QTest::newRow("Normal to Fastest") << 0 << 2;
        QTest::newRow("Fast to Normal") << 1 << 0;
        QTest::newRow("Fastest to Fast") << 2 << 1;
    }

    void speedChosenWhilePausedWaitsForTheResume()
    {
        QFETCH(int, de);
        QFETCH(int, para);
        Janela j;
        j.acao(velocidades[de])->trigger();
        j.pausar();
        j.acao(velocidades[para])->trigger();
        QVERIFY(!j.mundo->running);
        for (QTimer *t : {j.atualizar, j.repaint, j.estatistica})
            QVERIFY(!t->isActive());
        j.pausar();
        const int intervalos[] = {50, 10, 0};
        QCOMPARE(j.atualizar->interval(), intervalos[para]);
        QVERIFY(j.atualizar->isActive());
        QCOMPARE(j.estatistica->isActive(), para == 0);
        QCOMPARE(j.estatistica->interval(), 500);
    }

    // Fastest runs cycles back to back in slices, more than one to a turn of the update timer,
    // while the view still repaints and Pause still stops it. How many a second is a matter
    // for the benchmarks.
    void fastestRunsSlicesAndStaysResponsive()
    {
        Janela j;
        j.janela->show();
        j.mundo->limpar();
        ContaPinturas contador;
        j.mundo->installEventFilter(&contador);
        QSignalSpy voltas(j.atualizar, &QTimer::timeout);
        j.acao("maximaAct")->trigger();
        const std::uint32_t inicio = j.mundo->cicles;
        QTRY_VERIFY_WITH_TIMEOUT(voltas.count() >= 3 && contador.pinturas >= 3, 60000);
        // Each turn runs its own cycle and then a slice of at least one more.
        QVERIFY(j.mundo->cicles - inicio >= 2 * std::uint32_t(voltas.count()));

        // The user's Pause is seen between two slices of cycles.
        QTimer::singleShot(0, j.janela.get(), [&j] { j.pausar(); });
        QTRY_VERIFY_WITH_TIMEOUT(!j.mundo->running, 60000);
        const std::uint32_t parado = j.mundo->cicles;
        QTest::qWait(100);
        QCOMPARE(j.mundo->cicles, parado);
        QVERIFY(j.acao("maximaAct")->isChecked());
    }

    // A cycle that leaves more creatures than the world widget's bound pauses the simulation,
    // at every speed, with a message naming the bound; resumed, it pauses after the next cycle.
    // A creature whose threshold is 0 splits at every cycle: 64 creatures after the sixth.
    void populationBoundPausesTheWindow_data()
    {
        QTest::addColumn<QString>("velocidade");
        QTest::newRow("normal") << QStringLiteral("normalAct");
        QTest::newRow("fastest") << QStringLiteral("maximaAct");
    }

    void populationBoundPausesTheWindow()
    {
        QFETCH(QString, velocidade);
        Janela j;
        j.janela->show();
        j.mundo->limpar();
        j.mundo->maximoBiotas = 50;
        Biota b;
        b.headmass = 5;
        b.reproductionthreshold = 0;
        b.energydistribution = 0.5f;
        b.energy = 1000.0f;
        b.position = Vetor(200.0f, 200.0f);
        j.mundo->insertBiota(b);
        const std::uint32_t inicio = j.mundo->cicles;
        j.acao(qPrintable(velocidade))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!j.mundo->running, 60000);
        QCOMPARE(j.mundo->cicles - inicio, 6u);
        QCOMPARE(j.mundo->biotcount, 64u);
        for (QTimer *t : {j.atualizar, j.repaint, j.estatistica})
            QVERIFY(!t->isActive());
        const auto avisos = [&j] { return j.janela->findChildren<QMessageBox *>(); };
        QCOMPARE(avisos().size(), 1);
        QMessageBox *aviso = avisos().front();
        QVERIFY(aviso->isVisible());
        QCOMPARE(aviso->text(), QStringLiteral("The world holds 64 biots after cycle %1, more than 50: the simulation is paused.")
                                    .arg(j.mundo->cicles));

        j.pausar();  // resumes
        QTRY_VERIFY_WITH_TIMEOUT(!j.mundo->running, 60000);
        QCOMPARE(j.mundo->cicles - inicio, 7u);
        QCOMPARE(avisos().size(), 1);
        QVERIFY(aviso->text().startsWith(QLatin1String("The world holds 128 biots")));
    }

    // Pausing at Fastest, many cycles after the last timed repaint, leaves on the screen the
    // world as it now is: the picture "Save picture" takes, where a click finds what it shows.
    void pauseShowsTheWorldAsItIs()
    {
        Janela j;
        j.janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(j.janela.get()));
        struct CicloPintado : QObject {
            const MundoQT *mundo = nullptr;
            std::uint32_t ciclo = 0;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::Paint)
                    ciclo = mundo->cicles;
                return false;
            }
        } pintado;
        pintado.mundo = j.mundo;
        j.mundo->installEventFilter(&pintado);
        j.acao("maximaAct")->trigger();
        const std::uint32_t inicio = j.mundo->cicles;
        QTRY_VERIFY_WITH_TIMEOUT(j.mundo->cicles - inicio >= 100 && pintado.ciclo > inicio, 60000);
        QTimer::singleShot(0, j.janela.get(), [&j] { j.pausar(); });
        QTRY_VERIFY_WITH_TIMEOUT(!j.mundo->running, 60000);
        QCOMPARE(pintado.ciclo, j.mundo->cicles);

        // Whatever the window's layout still had to settle is drawn before the screen is read.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();

        // The window drawn afresh, each widget at its place in it as on the screen.
        const QRect vista(j.mundo->mapTo(j.janela.get(), QPoint(0, 0)), j.mundo->QWidget::size());
        const QImage tela = j.janela->screen()
                                ->grabWindow(j.janela->winId())
                                .toImage()
                                .copy(vista)
                                .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(tela, j.janela->grab().toImage().copy(vista).convertToFormat(QImage::Format_RGB32));
    }

    void fastRunsTimedCycles()
    {
        Janela j;
        j.mundo->limpar();
        j.acao("rapidaAct")->trigger();
        const std::uint32_t inicio = j.mundo->cicles;
        QTRY_VERIFY_WITH_TIMEOUT(j.mundo->cicles - inicio >= 20, 60000);
    }

    void stepRunsOneFullCycleOnlyWhilePaused()
    {
        Janela j;
        j.janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(j.janela.get()));
        QAction *passo = j.acao("passoAct");
        QVERIFY(!passo->isEnabled());
        const std::uint32_t antes = j.mundo->cicles;
        passo->trigger();
        QCOMPARE(j.mundo->cicles, antes);

        j.pausar();
        QVERIFY(passo->isEnabled());
        // Tracking follows the selected creature and the status line is refreshed, as in a
        // timed cycle; the view repaints at once.
        QVERIFY(!j.mundo->biots.empty());
        j.mundo->selectedbiot = &j.mundo->biots.front();
        j.mundo->trackselected = true;
        QSignalSpy estado(j.mundo, &MundoQT::estadoModificado);
        ContaPinturas contador;
        j.mundo->installEventFilter(&contador);
        const std::uint32_t parado = j.mundo->cicles;
        passo->trigger();
        QCOMPARE(j.mundo->cicles, parado + 1);
        QCOMPARE(estado.count(), 1);
        // The scroll bars that follow the creature repaint too, since the world is paused.
        QVERIFY(contador.pinturas >= 1);
        if (j.mundo->selectedbiot) {
            QCOMPARE(j.mundo->center.x, float(int(j.mundo->selectedbiot->position.x)));
            QCOMPARE(j.mundo->center.y, float(int(j.mundo->selectedbiot->position.y)));
        }
        QVERIFY(!j.mundo->running);
        for (QTimer *t : {j.atualizar, j.repaint, j.estatistica})
            QVERIFY(!t->isActive());

        j.pausar();
        QVERIFY(!passo->isEnabled());
    }

    void stepAutoSelectsAsATimedCycle()
    {
        Janela j;
        j.pausar();
        j.mundo->autoselect = true;
        QVERIFY(!j.mundo->biots.empty());
        // The first cycle without a selection picks the oldest creature.
        j.acao("passoAct")->trigger();
        QVERIFY(j.mundo->selectedbiot);
    }

    // One sample per 10 cycles at Fast and Fastest, Steps included; none at Normal, where the
    // 500 ms timer samples.
    void sampleCadenceOfSteps_data()
    {
        QTest::addColumn<int>("qual");
        QTest::addColumn<int>("passos");
        QTest::addColumn<int>("amostras");
        QTest::newRow("Normal, 25 steps") << 0 << 25 << 0;
        QTest::newRow("Fast, 9 steps") << 1 << 9 << 0;
        QTest::newRow("Fast, 10 steps") << 1 << 10 << 1;
        QTest::newRow("Fast, 25 steps") << 1 << 25 << 2;
        QTest::newRow("Fastest, 30 steps") << 2 << 30 << 3;
    }

    void sampleCadenceOfSteps()
    {
        QFETCH(int, qual);
        QFETCH(int, passos);
        QFETCH(int, amostras);
        Janela j;
        j.pausar();
        j.acao(velocidades[qual])->trigger();
        const std::size_t antes = j.mundo->historico->tamanho();
        for (int i = 0; i < passos; ++i)
            j.acao("passoAct")->trigger();
        QCOMPARE(j.mundo->historico->tamanho() - antes, std::size_t(amostras));
        if (amostras)
            QCOMPARE((*j.mundo->historico)[j.mundo->historico->tamanho() - 1].cycle,
                     j.mundo->cicles - std::uint32_t(passos % 10));
    }

    void sampleCadenceWhileRunning_data()
    {
        QTest::addColumn<int>("qual");
        QTest::newRow("Fast") << 1;
        QTest::newRow("Fastest") << 2;
    }

    void sampleCadenceWhileRunning()
    {
        QFETCH(int, qual);
        Janela j;
        j.mundo->limpar();
        j.mundo->statdialog->show();
        j.acao(velocidades[qual])->trigger();
        const std::uint32_t inicio = j.mundo->cicles;
        const std::size_t antes = j.mundo->historico->tamanho();
        QTRY_VERIFY_WITH_TIMEOUT(j.mundo->cicles - inicio >= 35, 60000);
        j.pausar();
        const std::uint32_t ciclos = j.mundo->cicles - inicio;
        QCOMPARE(j.mundo->historico->tamanho() - antes, std::size_t(ciclos / 10));
        // Each sample stands at a multiple of 10 cycles from the change of speed.
        for (std::size_t i = antes; i < j.mundo->historico->tamanho(); ++i)
            QCOMPARE(((*j.mundo->historico)[i].cycle - inicio) % 10, 0u);
    }

    void normalSamplesByItsTimer()
    {
        Janela j;
        const std::size_t antes = j.mundo->historico->tamanho();
        QTRY_VERIFY_WITH_TIMEOUT(j.mundo->historico->tamanho() > antes, 60000);
    }

    // The specified menus and tool bars are checked in tst_acoes; here, that the new ones come
    // after them and the specified ones keep their places.
    void newMenusAndToolBarComeAfterTheSpecifiedOnes()
    {
        Janela j;
        const QList<QAction *> menus = j.janela->menuBar()->actions();
        QCOMPARE(menus.size(), 6);
        QCOMPARE(menus[0]->menu()->objectName(), QStringLiteral("menuZentoka"));
        QCOMPARE(menus[1]->menu()->objectName(), QStringLiteral("menu_Encontrar"));
        QCOMPARE(menus[2]->menu()->objectName(), QStringLiteral("menuVelocidade"));
        QCOMPARE(menus[3]->menu()->objectName(), QStringLiteral("menuCores"));
        QCOMPARE(menus[4]->menu()->objectName(), QStringLiteral("menuEvolucao"));
        QCOMPARE(menus[5]->menu()->objectName(), QStringLiteral("menuExportar"));
        QStringList titulos;
        for (QToolBar *b : j.janela->findChildren<QToolBar *>())
            titulos << b->windowTitle();
        QCOMPARE(titulos, (QStringList{"Tool bar", "Search Biot", "Speed", "Colour", "Evolution", "Timeline"}));
    }
};

QTEST_MAIN(TesteVelocidade)
#include "tst_velocidade.moc"
