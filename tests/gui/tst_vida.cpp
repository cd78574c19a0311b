/*
 * Drives a MundoQT widget that is not shown and checks what its ticks, its five finders and
 * updateStatus leave behind. The tests empty a fresh widget, fill it with known numbers, call a
 * slot, then compare public fields such as selectedbiot and center, and the signals caught by
 * QSignalSpy and Barras. The recorders are attached after the set-up, so that their counts cover
 * the calls under test. selectedbiot and selectedgrain are plain pointers into the world's lists,
 * so they are taken after inserting.
 */
#include "view/mundoqt.h"
#include "core/parametros.h"

#include <QRecursiveMutex>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>

// The world widget's update slot, its five finders and its status line.
class TesteVida : public QObject {
    Q_OBJECT

private:
    // A limbless creature that neither starves nor breeds for a long while.
    static Biota criatura(int marca, Vetor p, std::uint32_t idade = 0)
    {
        // marca goes into the first head colour component, so a test can tell which creature a
        // slot chose.
        Biota b;
        b.headmass = 6;
        b.position = p;
        b.energy = 500;
        b.reproductionthreshold = 100000;
        b.age = idade;
        b.headcolor[0] = marca;
        return b;
    }

    // An empty world of the default configuration, whatever the configuration file held.
    static void esvaziar(MundoQT &w)
    {
        w.clear();
        Parametros::primeiroInicio().aplicar(w);
    }

    // Records the scroll signals in the order they come.
    struct Barras {
        // Both signals share one list, tagged 'h' or 'v', because two separate spies would lose
        // the order between them.
        QList<QPair<char, int>> valores;
        explicit Barras(MundoQT &w)
        {
            // The lambdas keep a pointer to this recorder, so a Barras must not be copied or
            // moved, and w must emit nothing after it is gone.
            QObject::connect(&w, &MundoQT::changeHorizontalBar, &w,
                             [this](int v) { valores.append({'h', v}); });
            QObject::connect(&w, &MundoQT::changeVerticalBar, &w,
                             [this](int v) { valores.append({'v', v}); });
        }
    };

private slots:
    void freshWorldStatus()
    {
        MundoQT w;
        esvaziar(w);
        w.criarPopulacao();
        // Two totals are accepted, so the expected text below takes its number from the world.
        QVERIFY(w.biotcount == 201 || w.biotcount == 202);
        QSignalSpy estado(&w, &MundoQT::estadoModificado);
        w.updateStatus();
        QCOMPARE(estado.count(), 1);
        QCOMPARE(estado[0][0].toString(),
                 QStringLiteral("0 Cicles, %1 Biots, 0 Grains.").arg(w.biotcount));
    }

    void statusTexts_data()
    {
        QTest::addColumn<bool>("biota");
        QTest::addColumn<bool>("grao");
        QTest::addColumn<float>("energia");
        QTest::addColumn<QString>("texto");
        const QString biota = QStringLiteral("Age: 120, Generation: 5, Energy: %1, Offsprings: 2");
        QTest::newRow("biot") << true << false << 873.9f << biota.arg(873);
        // With both pointers set, the creature's text wins and the grain is not mentioned.
        QTest::newRow("biot before grain") << true << true << 873.9f << biota.arg(873);
        QTest::newRow("grain") << false << true << 0.0f << QStringLiteral(", Grain energy: 200");
        QTest::newRow("nothing") << false << false << 0.0f
                                 << QStringLiteral("7 Cicles, 1 Biots, 1 Grains.");
        // The fraction is cut toward zero: -0.5 shows as 0 without a minus sign, and -3.7 as -3,
        // not -4.
        QTest::newRow("small negative") << true << false << -0.5f << biota.arg(0);
        QTest::newRow("negative") << true << false << -3.7f << biota.arg(-3);
        // The full digits of the float nearest to 1e30, a value too large for a 64-bit integer, so
        // a cast to one could not give this text.
        QTest::newRow("huge") << true << false << 1e30f
                              << biota.arg(QStringLiteral("1000000015047466219876688855040"));
        QTest::newRow("not a number") << true << false << float(NAN)
                                      << biota.arg(QStringLiteral("nan"));
    }

    void statusTexts()
    {
        QFETCH(bool, biota);
        QFETCH(bool, grao);
        QFETCH(float, energia);
        QFETCH(QString, texto);
        MundoQT w;
        esvaziar(w);
        Biota b = criatura(1, Vetor(50, 50), 120);
        b.generation = 5;
        b.offsprings = 2;
        b.energy = energia;
        w.insertBiota(b);
        w.addGrain(Vetor(300, 300));
        w.cicles = 7;
        w.selectedbiot = biota ? &w.biots.front() : nullptr;
        w.selectedgrain = grao ? &w.grains.front() : nullptr;
        QSignalSpy estado(&w, &MundoQT::estadoModificado);
        w.updateStatus();
        QCOMPARE(estado.count(), 1);
        QCOMPARE(estado[0][0].toString(), texto);
    }

    void finders_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<int>("marca");
        // Creatures 0 to 3 are inserted in that order; ties go to the later one.
        QTest::newRow("oldest") << QStringLiteral("maisVelho") << 2;
        QTest::newRow("most energy") << QStringLiteral("maisEnergia") << 3;
        // The youngest generation is the highest number: creatures 2 and 3 share 7 and the later
        // wins. The oldest is the lowest, the 1 of creature 1.
        QTest::newRow("youngest generation") << QStringLiteral("geracaoMaisNova") << 3;
        QTest::newRow("oldest generation") << QStringLiteral("geracaoMaisAntiga") << 1;
        QTest::newRow("most offspring") << QStringLiteral("maisFilhos") << 2;
    }

    void finders()
    {
        QFETCH(QString, slot);
        QFETCH(int, marca);
        MundoQT w;
        QRecursiveMutex mutex;
        w.setMutex(&mutex);
        esvaziar(w);
        // Index i of the four arrays belongs to creature i. Ages tie at 9 between 1 and 2,
        // offsprings at 4 between 0 and 2, which puts the tie rule to use.
        const std::uint32_t idades[] = {5, 9, 9, 2};
        const float energias[] = {1, 50, 3, 50.5f};
        const std::uint32_t geracoes[] = {3, 1, 7, 7};
        const std::uint32_t filhos[] = {4, 0, 4, 1};
        for (int i = 0; i < 4; ++i) {
            // The fractions tell the exact centre from the whole-numbered bars: creature 2 stands
            // at (120.7, 22.2), and the bars get 120 and 22.
            Biota b = criatura(i, Vetor(100.7f + 10 * i, 20.2f + i), idades[i]);
            b.energy = energias[i];
            b.generation = geracoes[i];
            b.offsprings = filhos[i];
            w.insertBiota(b);
        }
        Barras barras(w);
        QSignalSpy estado(&w, &MundoQT::estadoModificado);
        // invokeMethod returns false when no slot has that name, so a renamed finder fails here.
        QVERIFY(QMetaObject::invokeMethod(&w, slot.toLatin1().constData()));
        QVERIFY(w.selectedbiot);
        QCOMPARE(w.selectedbiot->headcolor[0], marca);
        QCOMPARE(w.center.x, w.selectedbiot->position.x);
        QCOMPARE(w.center.y, w.selectedbiot->position.y);
        const QList<QPair<char, int>> esperado = {{'h', 100 + 10 * marca}, {'v', 20 + marca}};
        QCOMPARE(barras.valores, esperado);
        QCOMPARE(estado.count(), 1);
        QVERIFY(estado[0][0].toString().startsWith(QStringLiteral("Age: ")));
        QVERIFY(mutex.tryLock());
        mutex.unlock();
    }

    void findersInAnEmptyWorld()
    {
        MundoQT w;
        esvaziar(w);
        w.center = Vetor(5, 6);
        Barras barras(w);
        QSignalSpy estado(&w, &MundoQT::estadoModificado);
        for (const char *slot : {"maisVelho", "maisEnergia", "geracaoMaisNova",
                                 "geracaoMaisAntiga", "maisFilhos"})
            QVERIFY(QMetaObject::invokeMethod(&w, slot));
        QVERIFY(barras.valores.isEmpty());
        QCOMPARE(w.center.x, 5.0f);
        QCOMPARE(w.center.y, 6.0f);
        QCOMPARE(w.selectedbiot, nullptr);
        // Five calls give five status signals, even though nothing was found.
        QCOMPARE(estado.count(), 5);
    }

    void trackingFollowsTheSelection()
    {
        MundoQT w;
        QRecursiveMutex mutex;
        w.setMutex(&mutex);
        esvaziar(w);
        w.trackselected = true;
        w.center = Vetor(1, 2);
        Barras barras(w);
        QSignalSpy estado(&w, &MundoQT::estadoModificado);

        w.atualizar();  // nothing selected: the view stays
        QVERIFY(barras.valores.isEmpty());
        QCOMPARE(w.center.x, 1.0f);
        QCOMPARE(estado.count(), 1);
        // The tick counted one cycle and left one grain in a world that had none.
        QCOMPARE(estado[0][0].toString(), QStringLiteral("1 Cicles, 0 Biots, 1 Grains."));

        w.insertBiota(criatura(1, Vetor(100.7f, 20.2f)));
        w.selectedbiot = &w.biots.front();
        w.atualizar();
        // The limbless creature has not moved during the tick, so the expected centre is the
        // position it was given.
        QCOMPARE(w.center.x, 100.7f);
        QCOMPARE(w.center.y, 20.2f);
        const QList<QPair<char, int>> esperado = {{'h', 100}, {'v', 20}};
        QCOMPARE(barras.valores, esperado);
        QCOMPARE(estado.count(), 2);
        QVERIFY(mutex.tryLock());
        mutex.unlock();
    }

    void deathClearsTheSelection()
    {
        MundoQT w;
        esvaziar(w);
        Biota b = criatura(1, Vetor(400, 400));
        // Without energy the creature dies within the tick below. The pointer must be cleared
        // then, as its list entry is gone, and tracking must not scroll to it.
        b.energy = 0;
        w.insertBiota(b);
        w.selectedbiot = &w.biots.front();
        w.trackselected = true;
        Barras barras(w);
        w.atualizar();
        QCOMPARE(w.selectedbiot, nullptr);
        QCOMPARE(w.biotcount, 0u);
        QCOMPARE(w.deaths, 1u);
        QVERIFY(barras.valores.isEmpty());
    }

    // The counter is shared by the whole process and starts at 50; no other test turns
    // automatic selection on.
    void autoSelectionCounter()
    {
        MundoQT w;
        QRecursiveMutex mutex;
        w.setMutex(&mutex);
        esvaziar(w);
        // The oldest is neither the first nor the last inserted, so picking either end of the list
        // would not pass.
        w.insertBiota(criatura(1, Vetor(400, 400), 5));
        w.insertBiota(criatura(2, Vetor(800, 800), 9));
        w.insertBiota(criatura(3, Vetor(1200, 1200), 1));

        w.atualizar();  // automatic selection off: nothing counts
        QCOMPARE(w.selectedbiot, nullptr);

        w.autoselect = true;
        Barras barras(w);
        w.atualizar();  // the counter stood at 50: the oldest is chosen at once
        QVERIFY(w.selectedbiot);
        QCOMPARE(w.selectedbiot->headcolor[0], 2);
        QCOMPARE(barras.valores.size(), 2);

        // Ticks with a selection, and ticks with automatic selection off, do not count.
        w.atualizar();
        w.selectedbiot = nullptr;
        w.autoselect = false;
        // Had these ten ticks counted, the loop below would meet a selection at its 41st tick.
        for (int i = 0; i < 10; ++i)
            w.atualizar();
        w.autoselect = true;
        // The earlier choice set the counter back, so fifty ticks without a selection must pass
        // before it stands at 50 again. A failure prints the tick's number.
        for (int i = 1; i <= 50; ++i) {
            w.atualizar();
            QVERIFY2(!w.selectedbiot, qPrintable(QString::number(i)));
        }
        w.atualizar();  // the 51st tick without a selection
        QVERIFY(w.selectedbiot);
        QCOMPARE(w.selectedbiot->headcolor[0], 2);
        QVERIFY(mutex.tryLock());
        mutex.unlock();
    }
};

// The widget needs a QApplication, which this macro's main creates before it runs the private
// slots.
QTEST_MAIN(TesteVida)
#include "tst_vida.moc"
