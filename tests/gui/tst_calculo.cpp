#include "app/mainwindow.h"
#include "arquivo_texto.h"
#include "core/matematica.h"
#include "core/trabalhadores.h"
#include "janela_teste.h"
#include "view/mundoqt.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QSettings>
#include <QtTest>

#include <cstdlib>
#include <memory>
#include <thread>

namespace {

struct Janela : JanelaDeTeste {
    QAction *fios(unsigned n) const { return acao(QStringLiteral("fios_%1").arg(n)); }
    QAction *portatil() const { return acao(QStringLiteral("matematicaPortatilAct")); }
    unsigned fiosMarcados() const
    {
        const QList<QAction *> todas = janela->findChild<QMenu *>(QStringLiteral("menuFios"))->actions();
        unsigned marcados = 0;
        for (int i = 0; i < todas.size(); ++i)
            if (todas[i]->isChecked())
                marcados = marcados ? 100 : static_cast<unsigned>(i + 1);
        return marcados;
    }
};

QSettings configuracoes()
{
    return QSettings(QStringLiteral("zentoka"), QStringLiteral("zentoka"));
}

// The world the window makes from seed 7, run for 30 cycles by the window's timer slot, saved.
QByteArray trintaCiclos(Janela &j)
{
    j.janela->startStop();
    std::srand(7);
    j.mundo->reiniciar();
    QApplication::processEvents();
    for (int i = 0; i < 30; ++i)
        j.mundo->atualizar();
    return salvo(*j.mundo);
}

// The same world ticked 30 times by a world view of its own, of one thread and the given maths.
QByteArray trintaTicks(Matematica m)
{
    MundoQT w;
    w.definirFios(1);
    w.maths = m;
    std::srand(7);
    w.reiniciar();
    for (int i = 0; i < 30; ++i)
        w.tick();
    return salvo(w);
}

}  // namespace

// The tick's threads, the portable maths and the dots, in the speed menu and the settings.
class TesteCalculo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Q_INIT_RESOURCE(zentoka); }

    // With nothing in the settings: the runner's default threads, the C library's maths, and
    // the very results of a world of one thread.
    void defaults()
    {
        configuracoes().clear();
        Janela j;
        const unsigned maquina = std::max(1u, std::thread::hardware_concurrency());
        QCOMPARE(j.janela->findChild<QMenu *>(QStringLiteral("menuFios"))->actions().size(),
                 static_cast<qsizetype>(maquina));
        QCOMPARE(j.fiosMarcados(), Trabalhadores::fiosUteis());
        QCOMPARE(j.mundo->fios(), Trabalhadores::fiosUteis());
        QVERIFY(j.portatil()->isCheckable());
        QVERIFY(!j.portatil()->isChecked());
        QVERIFY(j.mundo->maths == Matematica::Sistema);
        QCOMPARE(trintaCiclos(j), trintaTicks(Matematica::Sistema));
        QVERIFY(!configuracoes().contains(QStringLiteral("simulation/threads")));
        QVERIFY(!configuracoes().contains(QStringLiteral("simulation/portableMaths")));
        QVERIFY(!j.acao(QStringLiteral("pontosAct"))->isChecked());
        QVERIFY(!j.mundo->aparenciaPintada().pequenasComoPontos);
    }

    // A choice reaches the world at once, is kept, and is the next window's.
    void choicesPersistAndReachTheWorld()
    {
        configuracoes().clear();
        {
            Janela j;
            j.fios(1)->trigger();
            QCOMPARE(j.mundo->fios(), 1u);
            j.portatil()->trigger();
            QVERIFY(j.mundo->maths == Matematica::Portatil);
            QCOMPARE(trintaCiclos(j), trintaTicks(Matematica::Portatil));
            QVERIFY(!j.mundo->aparenciaPintada().pequenasComoPontos);
            j.acao(QStringLiteral("pontosAct"))->trigger();
            QVERIFY(j.mundo->aparenciaPintada().pequenasComoPontos);
        }
        QCOMPARE(configuracoes().value(QStringLiteral("view/smallAsDots")).toBool(), true);
        QCOMPARE(configuracoes().value(QStringLiteral("simulation/threads")).toUInt(), 1u);
        QCOMPARE(configuracoes().value(QStringLiteral("simulation/portableMaths")).toBool(), true);
        {
            Janela j;
            QCOMPARE(j.fiosMarcados(), 1u);
            QCOMPARE(j.mundo->fios(), 1u);
            QVERIFY(j.portatil()->isChecked());
            QVERIFY(j.mundo->maths == Matematica::Portatil);
            QVERIFY(j.acao(QStringLiteral("pontosAct"))->isChecked());
            QVERIFY(j.mundo->aparenciaPintada().pequenasComoPontos);
            // Opening a world or starting afresh keeps the window's choice.
            j.mundo->reiniciar();
            QVERIFY(j.mundo->maths == Matematica::Portatil);
            j.portatil()->trigger();
            QVERIFY(j.mundo->maths == Matematica::Sistema);
        }
        QCOMPARE(configuracoes().value(QStringLiteral("simulation/portableMaths")).toBool(), false);
        // Settings made where there were more cores than here take all of these.
        configuracoes().setValue(QStringLiteral("simulation/threads"), 100000u);
        {
            Janela j;
            const unsigned maquina = std::max(1u, std::thread::hardware_concurrency());
            QCOMPARE(j.mundo->fios(), maquina);
            QCOMPARE(j.fiosMarcados(), maquina);
        }
    }
};

QTEST_MAIN(TesteCalculo)
#include "tst_calculo.moc"
