/*
 * Sends hand-made mouse events to a MundoQT widget and checks what each gesture picks, drags,
 * opens or throws. Each test sets up its own view through preparar, puts creatures, grains and
 * walls at known points and reads the widget's state straight after an event, since sendEvent
 * returns only once the event is handled. A press sets the selection and pressposition; the moves
 * and the release then work from them, so the order of the calls matters. Data-driven tests take
 * their points and expected results from the matching _data slot, while throwing builds its own
 * events because its results depend on their times.
 */
#include "app/info.h"
#include "view/mundoqt.h"
#include "vista_pequena.h"

#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

void enviar(MundoQT &w, QEvent::Type tipo, QPointF p, Qt::MouseButton botao,
            Qt::MouseButtons botoes)
{
    // No timestamp is set here, so gestures whose result depends on time need the sender inside
    // throwing.
    QMouseEvent e(tipo, p, w.mapToGlobal(p), botao, botoes, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}

// In a press the held buttons already include the one going down, so botao is passed twice.
void pressionar(MundoQT &w, QPointF p, Qt::MouseButton botao = Qt::LeftButton)
{
    enviar(w, QEvent::MouseButtonPress, p, botao, botao);
}

// A move has no button of its own; only the held buttons tell which kind of drag it is.
void mover(MundoQT &w, QPointF p, Qt::MouseButtons botoes)
{
    enviar(w, QEvent::MouseMove, p, Qt::NoButton, botoes);
}

// The released button is no longer among the held ones, so the last argument is empty.
void soltar(MundoQT &w, QPointF p, Qt::MouseButton botao = Qt::LeftButton)
{
    enviar(w, QEvent::MouseButtonRelease, p, botao, Qt::NoButton);
}

// The grain count is a separate field and must change together with the list; doubleClick compares
// both.
void porGrao(MundoQT &w, Vetor p)
{
    w.grains.push_back(p);
    ++w.graincount;
}

}  // namespace

// Picking, dragging, panning, throwing and the double click.
class TesteMouse : public QObject {
    Q_OBJECT

    // Centred on world (100, 50): widget pixels are world points.
    void preparar(MundoQT &w) { prepararVista(w, Vetor(100.0f, 50.0f)); }

private slots:
    // The ends reach 20 and the body 8, both limits included, and an end wins over the body: (70,
    // 50) lies on the wall itself but gives grip 0. At (70.5, 53) the first end is about 20.7
    // away, so the body 3 away is taken, with the grab point at the nearest place on the wall,
    // (70.5, 50).
    void wallPick_data()
    {
        QTest::addColumn<QPointF>("ponto");
        QTest::addColumn<bool>("pega");
        QTest::addColumn<int>("grip");
        QTest::addColumn<QPointF>("agarre");
        // The wall runs from (50, 50) to (150, 50).
        QTest::newRow("20 from the first end, on the body") << QPointF(70, 50) << true << 0
                                                            << QPointF();
        QTest::newRow("20 from the second end") << QPointF(150, 70) << true << 1 << QPointF();
        QTest::newRow("20.5 from the end, near the body")
            << QPointF(70.5, 53) << true << 2 << QPointF(70.5, 50);
        QTest::newRow("8 from the body") << QPointF(100, 58) << true << 2 << QPointF(100, 50);
        QTest::newRow("8.5 from the body") << QPointF(100, 58.5) << false << 0 << QPointF();
        // 25 past the second end: out of the ends' reach, and the body does not extend beyond
        // them.
        QTest::newRow("beyond the end, off the ends") << QPointF(175, 50) << false << 0
                                                      << QPointF();
    }

    void wallPick()
    {
        QFETCH(QPointF, ponto);
        QFETCH(bool, pega);
        QFETCH(int, grip);
        QFETCH(QPointF, agarre);
        MundoQT w;
        preparar(w);
        w.walls.push_front(Parede(Vetor(50.0f, 50.0f), Vetor(150.0f, 50.0f)));
        // A value no grip has, so that the rows expecting 0 pass only if the press itself sets it.
        w.wallgrip = -1;
        pressionar(w, ponto);
        QCOMPARE(w.selectedwall != nullptr, pega);
        if (pega) {
            QCOMPARE(w.wallgrip, grip);
            if (grip == 2) {
                // The expected points are doubles and Vetor holds floats; QCOMPARE needs both
                // sides of one type.
                QCOMPARE(w.grabpoint.x, float(agarre.x()));
                QCOMPARE(w.grabpoint.y, float(agarre.y()));
            }
        }
    }

    void laterCreatureWinsAndGrainAtSixMisses()
    {
        MundoQT w;
        preparar(w);
        w.insertBiota(criaturaSemMembros(Vetor(100.0f, 50.0f)));
        w.insertBiota(criaturaSemMembros(Vetor(104.0f, 50.0f)));
        porGrao(w, Vetor(106.0f, 50.0f));  // exactly 6 from the press
        porGrao(w, Vetor(94.1f, 50.0f));   // 5.9 from it
        // One press picks a creature and a grain independently. The grain at 5.9 is the last one
        // added, hence back().
        pressionar(w, QPointF(100, 50));
        QCOMPARE(w.selectedbiot, &w.biots.front());
        QCOMPARE(w.selectedgrain, &w.grains.back());

        // Only the grain at exactly 6 is left, so the limit for grains is exclusive, unlike the
        // wall's. selectedgrain refers to the removed element until the next press picks again.
        w.grains.pop_back();
        --w.graincount;
        pressionar(w, QPointF(100, 50));
        QCOMPARE(w.selectedgrain, nullptr);
    }

    void pressOnEmptyClearsAndMiddleChangesNothing()
    {
        MundoQT w;
        preparar(w);
        // One press picks all three at once.
        w.insertBiota(criaturaSemMembros(Vetor(20.0f, 20.0f)));
        porGrao(w, Vetor(22.0f, 20.0f));
        // A wall of no length, 10 from the press: too far for the body's 8 but within the 20 of
        // its ends.
        w.walls.push_front(Parede(Vetor(30.0f, 20.0f), Vetor(30.0f, 20.0f)));
        pressionar(w, QPointF(20, 20));
        QVERIFY(w.selectedbiot && w.selectedgrain && w.selectedwall);

        // The middle button starts a pan, so it records the place of the press but leaves the
        // selection alone, even over empty world.
        pressionar(w, QPointF(150, 80), Qt::MiddleButton);
        QVERIFY(w.selectedbiot && w.selectedgrain && w.selectedwall);
        QCOMPARE(w.pressposition.x, 150.0f);

        pressionar(w, QPointF(150, 80));
        QCOMPARE(w.selectedbiot, nullptr);
        QCOMPARE(w.selectedgrain, nullptr);
        QCOMPARE(w.selectedwall, nullptr);
    }

    void contextMenuFitsThePick_data()
    {
        QTest::addColumn<QPointF>("ponto");
        QTest::addColumn<QString>("menu");
        // A creature at (20, 20) with a grain under it, a grain at (60, 20), a wall end at
        // (100, 20); the world spans 0..400 x 0..300 (the widget shows -0..200 x 0..100).
        QTest::newRow("creature over grain") << QPointF(20, 20) << "biot";
        QTest::newRow("grain") << QPointF(60, 20) << "grain";
        QTest::newRow("wall") << QPointF(100, 20) << "wall";
        QTest::newRow("empty world") << QPointF(150, 80) << "options";
        // Widget y 0 is world y 0, the edge of the world itself, where no menu opens, not even the
        // options.
        QTest::newRow("on the border line") << QPointF(150, 0) << "";
    }

    void contextMenuFitsThePick()
    {
        QFETCH(QPointF, ponto);
        QFETCH(QString, menu);
        MundoQT w;
        preparar(w);
        w.insertBiota(criaturaSemMembros(Vetor(20.0f, 20.0f)));
        porGrao(w, Vetor(21.0f, 20.0f));
        porGrao(w, Vetor(60.0f, 20.0f));
        w.walls.push_front(Parede(Vetor(100.0f, 20.0f), Vetor(100.0f, 20.0f)));
        Info info;
        w.infodialog = &info;
        QMenu biot, grain, wall, options;
        for (QMenu *m : {&biot, &grain, &wall, &options})
            m->addAction(QStringLiteral("x"));
        w.setBiotMenu(&biot);
        w.setGrainMenu(&grain);
        w.setWallMenu(&wall);
        w.setOptionsMenu(&options);
        QStringList abertos;
        const QList<QPair<QMenu *, QString>> nomes = {
            {&biot, "biot"}, {&grain, "grain"}, {&wall, "wall"}, {&options, "options"}};
        // The names are noted as each menu is about to show. The zero timer closes the menu from
        // the event loop, so a menu that waits for the user does not hold up the test.
        for (const auto &n : nomes)
            connect(n.first, &QMenu::aboutToShow, this, [&abertos, n, m = n.first] {
                abertos << n.second;
                QTimer::singleShot(0, m, &QMenu::close);
            });

        pressionar(w, ponto, Qt::RightButton);
        QCOMPARE(abertos, menu.isEmpty() ? QStringList() : QStringList{menu});
        // The grain at (21, 20) is picked too, yet the creature's menu is the one shown, and the
        // information window is placed at the click.
        if (menu == QLatin1String("biot")) {
            QVERIFY(w.selectedgrain);
            QCOMPARE(info.pos(), w.mapToGlobal(ponto).toPoint());
        }
    }

    void panningIsClampedToTheWorld_data()
    {
        QTest::addColumn<QPointF>("destino");
        QTest::addColumn<Qt::MouseButtons>("botoes");
        QTest::addColumn<QPointF>("centro");
        // The centre moves against the cursor: from (100, 50) to (90, 30) is -10, -20, so the
        // centre goes from (100, 50) to (110, 70).
        QTest::newRow("inside") << QPointF(90, 30) << Qt::MouseButtons(Qt::MiddleButton)
                                << QPointF(110, 70);
        // The cursor goes +200, +150, which would put the centre at (-100, -100); it stops at (0,
        // 0).
        QTest::newRow("past the left and top") << QPointF(300, 200)
                                               << Qt::MouseButtons(Qt::MiddleButton)
                                               << QPointF(0, 0);
        // Unclamped, the centre would be (700, 600); it stops at the world's far corner, (400,
        // 300).
        QTest::newRow("past the right and bottom")
            << QPointF(-500, -500) << Qt::MouseButtons(Qt::MiddleButton) << QPointF(400, 300);
        QTest::newRow("middle wins over left")
            << QPointF(90, 30) << (Qt::MiddleButton | Qt::LeftButton) << QPointF(110, 70);
    }

    void panningIsClampedToTheWorld()
    {
        QFETCH(QPointF, destino);
        QFETCH(Qt::MouseButtons, botoes);
        QFETCH(QPointF, centro);
        MundoQT w;
        preparar(w);
        w.insertBiota(criaturaSemMembros(Vetor(100.0f, 50.0f)));
        // Selected by hand, as a middle press picks nothing. The creature must stay at x 100 even
        // in the row that also holds the left button.
        w.selectedbiot = &w.biots.front();
        QSignalSpy horizontal(&w, &MundoQT::changeHorizontalBar);
        QSignalSpy vertical(&w, &MundoQT::changeVerticalBar);
        pressionar(w, QPointF(100, 50), Qt::MiddleButton);
        mover(w, destino, botoes);
        QCOMPARE(w.center.x, float(centro.x()));
        QCOMPARE(w.center.y, float(centro.y()));
        QCOMPARE(horizontal.size(), 1);
        QCOMPARE(horizontal.at(0).at(0).toInt(), int(centro.x()));
        QCOMPARE(vertical.at(0).at(0).toInt(), int(centro.y()));
        QCOMPARE(w.biots.front().position.x, 100.0f);
        // pressposition follows the cursor, so the next move is measured from here and not from
        // the press.
        QCOMPARE(w.pressposition.x, float(destino.x()));
    }

    // The events of a real drag, the release at the place of the last move, each at its time
    // in milliseconds: the push is the way from where the mouse was a tenth of a second before
    // the release (the press, for a shorter drag) to the release.
    void throwing_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<QList<QPointF>>("caminho");  // the press, then the moves
        // One entry longer than caminho: the last time is the release's.
        QTest::addColumn<QList<int>>("tempos");
        QTest::addColumn<QPointF>("velocidade");
        const QList<QPointF> reta = {{100, 50}, {105, 53}, {115, 57}, {130, 60}};
        QTest::newRow("quick flick") << true << reta << QList<int>{1000, 1020, 1040, 1060, 1070}
                                     << QPointF(30, 10);
        // A tenth before the release is 880, when the mouse was still at (110, 50), reached at
        // 500; from there to (150, 60) is (40, 10).
        QTest::newRow("slow drag, quick end")
            << true << QList<QPointF>{{100, 50}, {110, 50}, {120, 50}, {150, 60}}
            << QList<int>{0, 500, 900, 950, 980} << QPointF(40, 10);
        // At 300 the mouse already rested at (130, 60), so the way is zero however fast the drag
        // was.
        QTest::newRow("held still before the release")
            << true << reta << QList<int>{0, 20, 40, 60, 400} << QPointF(0, 0);
        // The move at 40 is exactly a tenth before 140 and counts: from (115, 57) to (130, 60) is
        // (15, 3). Leaving it out would start at (105, 53) and give (25, 7).
        QTest::newRow("a tenth of a second exactly")
            << true << reta << QList<int>{0, 20, 40, 60, 140} << QPointF(15, 3);
        QTest::newRow("clicked, not dragged") << true << QList<QPointF>{{100, 50}}
                                              << QList<int>{0, 30} << QPointF(0, 0);
        // While paused the creature still follows the drag, as the position checks require, but
        // gets no push.
        QTest::newRow("paused") << false << reta << QList<int>{1000, 1020, 1040, 1060, 1070}
                                << QPointF(0, 0);
    }

    void throwing()
    {
        QFETCH(bool, running);
        QFETCH(QList<QPointF>, caminho);
        QFETCH(QList<int>, tempos);
        QFETCH(QPointF, velocidade);
        MundoQT w;
        preparar(w);
        w.running = running;
        w.insertBiota(criaturaSemMembros(Vetor(100.0f, 50.0f)));
        Biota &b = w.biots.front();
        auto enviarEm = [&](QEvent::Type tipo, QPointF p, Qt::MouseButton botao, Qt::MouseButtons botoes,
                            int quando) {
            QMouseEvent e(tipo, p, w.mapToGlobal(p), botao, botoes, Qt::NoModifier);
            // Set by hand so that the drag's timing does not depend on how fast the test runs.
            e.setTimestamp(ulong(quando));
            QCoreApplication::sendEvent(&w, &e);
        };
        enviarEm(QEvent::MouseButtonPress, caminho.first(), Qt::LeftButton, Qt::LeftButton, tempos.at(0));
        for (qsizetype i = 1; i < caminho.size(); ++i)
            enviarEm(QEvent::MouseMove, caminho.at(i), Qt::NoButton, Qt::LeftButton, tempos.at(i));
        QCOMPARE(b.position.x, float(caminho.last().x()));
        QCOMPARE(b.position.y, float(caminho.last().y()));
        enviarEm(QEvent::MouseButtonRelease, caminho.last(), Qt::LeftButton, Qt::NoButton, tempos.last());
        // The velocity is the way itself, not divided by the time it took.
        QCOMPARE(b.velocity.x, float(velocidade.x()));
        QCOMPARE(b.velocity.y, float(velocidade.y()));

        // Releasing with nothing selected pushes nothing.
        pressionar(w, QPointF(180, 90));
        soltar(w, QPointF(10, 10));
        QCOMPARE(b.velocity.x, float(velocidade.x()));
    }

    // Near the bottom right corner of the screen the information window opens up and left
    // of the click, whole on the screen; elsewhere at the click.
    void informationStaysOnTheScreen()
    {
        MundoQT w;
        preparar(w);
        Info info;
        info.resize(300, 200);
        w.infodialog = &info;
        QMenu biot;
        biot.addAction(QStringLiteral("x"));
        w.setBiotMenu(&biot);
        connect(&biot, &QMenu::aboutToShow, &biot, [&biot] { QTimer::singleShot(0, &biot, &QMenu::close); });
        const QRect tela = w.screen()->availableGeometry();
        // bottomRight() is the last pixel inside the rectangle, so the offsets are size minus one
        // and the widget ends flush with the screen's corner.
        w.move(tela.bottomRight() - QPoint(w.QWidget::width() - 1, w.QWidget::height() - 1));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QPointF canto(w.QWidget::width() - 5, w.QWidget::height() - 5);
        // The creature goes to whatever world point lies under that pixel, so the right press is
        // sure to hit it.
        const Vetor mundo = w.screenToWorld(Vetor(float(canto.x()), float(canto.y())));
        w.insertBiota(criaturaSemMembros(mundo));
        pressionar(w, canto, Qt::RightButton);
        soltar(w, canto, Qt::RightButton);
        QCOMPARE(w.selectedbiot, &w.biots.front());
        // The layout may need more than the 300 x 200 asked for, so the larger of the two sizes
        // decides the expected place.
        const QSize tamanho = info.size().expandedTo(info.minimumSizeHint());
        QCOMPARE(info.pos(), tela.bottomRight() - QPoint(tamanho.width() - 1, tamanho.height() - 1));
        QVERIFY(w.mapToGlobal(canto).toPoint().x() > info.pos().x());
    }

    void dragsGrainsAndWalls()
    {
        MundoQT w;
        preparar(w);
        porGrao(w, Vetor(20.0f, 20.0f));
        // The grain jumps to the cursor: the press's offset of (1, 1) is not kept in the drag.
        pressionar(w, QPointF(21, 21));
        mover(w, QPointF(30, 40), Qt::LeftButton);
        QCOMPARE(w.grains.front().x, 30.0f);
        QCOMPARE(w.grains.front().y, 40.0f);

        w.walls.push_front(Parede(Vetor(50.0f, 50.0f), Vetor(150.0f, 50.0f)));
        // About 7 from the second end, so only p2 follows the cursor, again without the offset.
        pressionar(w, QPointF(145, 55));
        mover(w, QPointF(160, 80), Qt::LeftButton);
        QCOMPARE(w.walls.front().p2.x, 160.0f);
        QCOMPARE(w.walls.front().p2.y, 80.0f);

        // The whole wall: the first move also takes up the press's offset from the wall.
        w.walls.front().p2 = Vetor(150.0f, 50.0f);
        // The grab point is (100, 50), 6 above the press. Moving to (110, 56) shifts the wall by
        // (10, 6), taking p1 from (50, 50) to (60, 56); the next move shifts it by just (1, 1).
        pressionar(w, QPointF(100, 56));
        mover(w, QPointF(110, 56), Qt::LeftButton);
        QCOMPARE(w.walls.front().p1.x, 60.0f);
        QCOMPARE(w.walls.front().p1.y, 56.0f);
        QCOMPARE(w.walls.front().p2.x, 160.0f);
        mover(w, QPointF(111, 57), Qt::LeftButton);
        QCOMPARE(w.walls.front().p1.x, 61.0f);
        QCOMPARE(w.walls.front().p1.y, 57.0f);

        // The right button only follows the cursor.
        mover(w, QPointF(10, 10), Qt::RightButton);
        QCOMPARE(w.walls.front().p1.x, 61.0f);
        QCOMPARE(w.pressposition.x, 10.0f);
    }

    void doubleClick_data()
    {
        QTest::addColumn<QPointF>("ponto");
        QTest::addColumn<Qt::MouseButton>("botao");
        QTest::addColumn<int>("graos");
        // A grain at (20, 20), a creature at (100, 50).
        QTest::newRow("on a grain removes it") << QPointF(22, 20) << Qt::LeftButton << 0;
        QTest::newRow("on empty space adds one") << QPointF(150, 80) << Qt::LeftButton << 2;
        QTest::newRow("on a creature adds one") << QPointF(100, 50) << Qt::LeftButton << 2;
        QTest::newRow("right button does nothing") << QPointF(150, 80) << Qt::RightButton << 1;
    }

    void doubleClick()
    {
        QFETCH(QPointF, ponto);
        QFETCH(Qt::MouseButton, botao);
        QFETCH(int, graos);
        MundoQT w;
        preparar(w);
        porGrao(w, Vetor(20.0f, 20.0f));
        w.insertBiota(criaturaSemMembros(Vetor(100.0f, 50.0f)));
        // Sent alone, without the press and release that come before a real double click, so the
        // result is the double click's own.
        enviar(w, QEvent::MouseButtonDblClick, ponto, botao, botao);
        QCOMPARE(w.graincount, std::uint32_t(graos));
        QCOMPARE(int(w.grains.size()), graos);
        // Holds for the right button too: the place is recorded even when no grain changes.
        QCOMPARE(w.pressposition.x, float(ponto.x()));
        if (graos == 2) {
            QCOMPARE(w.grains.back().x, float(ponto.x()));
            QCOMPARE(w.grains.back().y, float(ponto.y()));
        }
        // Neither the removed grain nor the new one may stay selected; after a removal the pointer
        // would refer to an element that is gone.
        QCOMPARE(w.selectedgrain, nullptr);
    }
};

// Supplies main with the application object that widgets need. The class is declared in a .cpp, so
// its moc output has to be included after it.
QTEST_MAIN(TesteMouse)
#include "tst_mouse.moc"
