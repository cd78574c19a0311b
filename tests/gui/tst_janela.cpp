#include "app/mainwindow.h"
#include "stats/grafico.h"
#include "stats/stat.h"
#include "view/mundoqt.h"

#include "biota_medida.h"

#include <QFile>
#include <QTemporaryDir>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

// The main window's start state and the pause switch.
class TesteJanela : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Q_INIT_RESOURCE(zentoka); }
    // A main window's auxiliary windows outlive it, as they outlive it in the program; each
    // test's go with it, so that the leak checker sees none left.
    void cleanup() { qDeleteAll(QApplication::topLevelWidgets()); }

    void startState()
    {
        MainWindow janela;
        // The global pointer must refer to the window just constructed.
        QCOMPARE(mainWindow, &janela);
        QCOMPARE(janela.windowTitle(), QStringLiteral("Zentoka"));

        MundoQT *w = janela.findChild<MundoQT *>(QStringLiteral("widget"));
        QVERIFY(w);
        QCOMPARE(w->zoom, 0.5f);
        QVERIFY(w->running);
        QVERIFY(!w->trackselected);
        QVERIFY(!w->autoselect);
        QVERIFY(w->mutex);
        QCOMPARE(w->selectedbiot, nullptr);
        QCOMPARE(w->selectedgrain, nullptr);
        QCOMPARE(w->selectedwall, nullptr);
        QCOMPARE(w->cursor().shape(), Qt::PointingHandCursor);
        // One biot per 250000 units of world area, remainder dropped: a world of 4000 by 3000
        // would give 48, and 48 or 49 is accepted. The Mundo:: prefix picks the world's size,
        // since the widget has width and height members of its own.
        const std::uint32_t esperado = w->Mundo::width * w->Mundo::height / 250000u;
        QVERIFY(w->biotcount == esperado || w->biotcount == esperado + 1);

        auto *h = janela.findChild<QScrollBar *>(QStringLiteral("horizontalScrollBar"));
        auto *v = janela.findChild<QScrollBar *>(QStringLiteral("verticalScrollBar"));
        QVERIFY(h && v);
        QCOMPARE(h->minimum(), 0);
        QCOMPARE(h->maximum(), static_cast<int>(w->Mundo::width));
        // Bar and view must agree from the start: a world 3000 wide needs a bar from 0 to 3000 at
        // 1500 and a center.x of 1500.
        QCOMPARE(h->value(), static_cast<int>(w->Mundo::width / 2));
        QCOMPARE(v->maximum(), static_cast<int>(w->Mundo::height));
        QCOMPARE(v->value(), static_cast<int>(w->Mundo::height / 2));
        QCOMPARE(w->center.x, static_cast<float>(w->Mundo::width / 2));
        QCOMPARE(w->center.y, static_cast<float>(w->Mundo::height / 2));
        QVERIFY(janela.statusBar());
    }

    void timersRunAtTheirIntervals()
    {
        MainWindow janela;
        const struct {
            const char *nome;
            int intervalo;
        } esperados[] = {{"timerAtualizar", 50}, {"timerRepaint", 50}, {"timerEstatistica", 500}};
        for (const auto &e : esperados) {
            QTimer *t = janela.findChild<QTimer *>(QLatin1String(e.nome));
            QVERIFY2(t, e.nome);
            QVERIFY(t->isActive());
            QCOMPARE(t->interval(), e.intervalo);
            QVERIFY(!t->isSingleShot());
        }
    }

    // Two calls must bring back the running state in full: the flag, all three timers and the
    // statistics interval.
    void startStopTwiceRunsAgain()
    {
        MainWindow janela;
        MundoQT *w = janela.findChild<MundoQT *>(QStringLiteral("widget"));
        const auto timers = janela.findChildren<QTimer *>(QRegularExpression(QStringLiteral("^timer")));
        // The count keeps the loops below from passing on an empty list, and a new timer whose
        // name starts the same way will fail here until it is considered.
        QCOMPARE(timers.size(), 3);

        janela.startStop();
        QVERIFY(!w->running);
        for (QTimer *t : timers)
            QVERIFY(!t->isActive());

        janela.startStop();
        QVERIFY(w->running);
        for (QTimer *t : timers)
            QVERIFY(t->isActive());
        QCOMPARE(janela.findChild<QTimer *>(QStringLiteral("timerEstatistica"))->interval(), 500);
    }

    // While paused no cycle refreshes the status line, so once the pointer has passed over a
    // menu, whose entries show their hints there, the world's status text must come back.
    void statusLineComesBackAfterAMenuHint()
    {
        MainWindow janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        MundoQT *w = janela.findChild<MundoQT *>(QStringLiteral("widget"));
        janela.startStop();
        w->updateStatus();
        const QString estado = janela.statusBar()->currentMessage();
        QVERIFY(estado.contains(QString::number(w->cicles)));

        QMenu *menu = janela.menuBar()->actions().first()->menu();
        menu->popup(janela.mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QAction *entrada = menu->actions().first();
        entrada->setStatusTip(QStringLiteral("a hint"));
        // A menu just opened lets the pointer's first moves pass (Qt 6.8 hovers nothing until
        // the pointer has moved several times): it crosses the entry as a hand would.
        const QRect faixa = menu->actionGeometry(entrada);
        for (int x = faixa.left() + 1; x < faixa.right() && menu->activeAction() != entrada; x += 4)
            QTest::mouseMove(menu, QPoint(x, faixa.center().y()));
        QCOMPARE(menu->activeAction(), entrada);
        QTRY_COMPARE(janela.statusBar()->currentMessage(), QStringLiteral("a hint"));
        menu->hide();
        QTRY_COMPARE(janela.statusBar()->currentMessage(), estado);
    }

    // Opened while paused, a world shows its own figures at once: the statistics window's
    // labels and the status line, with no column added to the graphs; cleaning it too. Hidden,
    // the window takes them only once it has shown figures; before that it keeps its form's texts.
    void replacedWorldShowsAtOnceWhilePaused_data()
    {
        QTest::addColumn<bool>("abrir");     // Open Simulation, else Clean
        QTest::addColumn<bool>("mostrada");  // the window showed a sample before
        QTest::addColumn<bool>("visivel");   // and is open when the world is replaced
        QTest::addColumn<QString>("idade");
        QTest::addColumn<QString>("geracao");
        QTest::addColumn<QString>("estado");
        const QString aberto = QStringLiteral("382 Cicles, 2 Biots, 1 Grains.");
        QTest::newRow("opened, window open") << true << true << true << "2673" << "1.5" << aberto;
        QTest::newRow("opened, window closed after showing figures")
            << true << true << false << "2673" << "1.5" << aberto;
        QTest::newRow("opened, window never shown")
            << true << false << false << "TextLabel" << "TextLabel" << aberto;
        QTest::newRow("cleaned, window open") << false << true << true << "0" << "0"
                                              << "0 Cicles, 0 Biots, 0 Grains.";
    }

    void replacedWorldShowsAtOnceWhilePaused()
    {
        QFETCH(bool, abrir);
        QFETCH(bool, mostrada);
        QFETCH(bool, visivel);
        QFETCH(QString, idade);
        QFETCH(QString, geracao);
        QFETCH(QString, estado);
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QString nome = pasta.filePath(QStringLiteral("outro.xml"));
        {
            Mundo outro;
            outro.clear();
            outro.cicles = 382;
            outro.insertBiota(biotaMedida(2, 8, 300, 0.5f, 2673, 10.0f, 1, 0));
            outro.insertBiota(biotaMedida(2, 8, 300, 0.5f, 7, 10.0f, 2, 0));
            outro.addGrain(Vetor(5.0f, 5.0f));
            FILE *f = std::fopen(QFile::encodeName(nome).constData(), "w");
            QVERIFY(f);
            outro.save(f);
            std::fclose(f);
        }
        MainWindow janela;
        MundoQT *w = janela.findChild<MundoQT *>(QStringLiteral("widget"));
        Stat *s = w->statdialog;
        QVERIFY(s);
        for (int i = 0; i < 3; ++i)
            w->tick();
        if (mostrada) {
            s->show();
            QVERIFY(QTest::qWaitForWindowExposed(s));
            w->estatistica();
            QCOMPARE(s->labelIdade_2->text(), QStringLiteral("3"));
        }
        s->setVisible(visivel);
        janela.startStop();
        const QImage biotasGraos = s->imgBiotasGraos->image;
        const QImage especies = s->imgEspecies->image;
        w->dialogos.escolherArquivo = [&](const QString &, const QString &, bool) { return nome; };
        if (abrir)
            w->abrirSimulacao();
        else
            w->limpar();
        QCOMPARE(janela.statusBar()->currentMessage(), estado);
        QCOMPARE(s->labelIdade_2->text(), idade);
        QCOMPARE(s->labelGeracao->text(), geracao);
        QCOMPARE(s->imgBiotasGraos->image, biotasGraos);
        QCOMPARE(s->imgEspecies->image, especies);
    }

    void scrollBarsMoveTheView()
    {
        MainWindow janela;
        MundoQT *w = janela.findChild<MundoQT *>(QStringLiteral("widget"));
        auto *h = janela.findChild<QScrollBar *>(QStringLiteral("horizontalScrollBar"));
        // A scroll bar limits the value to its range, so this relies on a world at least 123 wide.
        h->setValue(123);
        QCOMPARE(w->center.x, 123.0f);
        // Emitting the widget's own signal changes nothing by itself; center.y moves only if the
        // window's connections carry the value back to the view.
        emit w->changeVerticalBar(77);
        QCOMPARE(w->center.y, 77.0f);
    }
};

// Supplies a main() that creates the QApplication the widgets need. The .moc include follows
// because a Q_OBJECT class defined in a source file needs its generated code compiled in the same
// unit.
QTEST_MAIN(TesteJanela)
#include "tst_janela.moc"
