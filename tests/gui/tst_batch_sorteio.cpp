// With the program's own maths a run takes its random numbers from the program's own generator.
// Here rand() is a script (roteiro_rand.h), so runs made in this process with the own maths must
// call it never and still write the files the runner writes in a process of its own, where rand()
// is the C library's.
#include "batch/argumentos.h"
#include "core/biota.h"
#include "run/execucao.h"
#include "programa.h"
#include "roteiro_rand.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <string>
#include <vector>

class TesteSorteio : public QObject {
    Q_OBJECT

    QTemporaryDir pasta;

    // One run of the runner in this process, in the folder aqui.
    static int rodarAqui(const QString &aqui, const QStringList &args)
    {
        std::vector<std::string> v;
        for (const QString &a : args)
            v.push_back(a.toStdString());
        Argumentos a;
        if (!a.analisar(v))
            return -1;
        const QString antes = QDir::currentPath();
        QDir::setCurrent(aqui);
        FILE *nada = std::fopen("/dev/null", "w");
        const int status = Execucao(a, true, nada, nada).executar();
        std::fclose(nada);
        QDir::setCurrent(antes);
        return status;
    }

    static QByteArray ler(const QString &nome)
    {
        QFile f(nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }

private slots:
    void initTestCase() { QVERIFY(pasta.isValid()); }

    void ownMathsDrawNoRandOfTheCLibrary_data()
    {
        QTest::addColumn<QStringList>("rodadas");  // runs in turn, each its options by spaces
        QTest::addColumn<QStringList>("saidas");
        QTest::addColumn<bool>("portatil");
        const QString padrao = QStringLiteral("--seed 42 --ticks 600 --stats s.csv --save w.xml "
                                              "--phylogeny p.csv");
        QTest::newRow("default world") << QStringList{padrao}
                                       << QStringList{"s.csv", "w.xml", "p.csv"} << true;
        QTest::newRow("crowded world")
            << QStringList{"--seed 20261220 --size 2000x1500 --population 1500 --grain-energy 1000 "
                           "--energy-ceil 10000000 --ticks 40 --stats s.csv --save w.xml"}
            << QStringList{"s.csv", "w.xml"} << true;
        QTest::newRow("checkpoint split")
            << QStringList{"--seed 42 --ticks 300 --stats s.csv --checkpoint c.ckpt",
                           "--resume c.ckpt --ticks 300 --stats s.csv --save w.xml --checkpoint d.ckpt"}
            << QStringList{"s.csv", "c.ckpt", "w.xml", "d.ckpt"} << true;
        // A fork's new seed goes into the generator the checkpoint's maths draws from.
        QTest::newRow("fork")
            << QStringList{"--seed 42 --ticks 300 --checkpoint c.ckpt",
                           "--resume c.ckpt --fork 9 --ticks 300 --stats f.csv --save w.xml"}
            << QStringList{"f.csv", "w.xml"} << true;
        // The count sees the draws: the C library's maths draws from rand().
        QTest::newRow("default world, the C library's maths") << QStringList{padrao} << QStringList{}
                                                             << false;
    }

    void ownMathsDrawNoRandOfTheCLibrary()
    {
        QFETCH(QStringList, rodadas);
        QFETCH(QStringList, saidas);
        QFETCH(bool, portatil);
        const QString nome = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_');
        const QString aqui = pasta.filePath(nome + QStringLiteral("-here"));
        const QString ali = pasta.filePath(nome + QStringLiteral("-there"));
        QVERIFY(QDir().mkpath(aqui) && QDir().mkpath(ali));
        const QStringList maths{"--maths", portatil ? "portable" : "libc"};

        roteiro::tocar({});
        Biota::definirLinhagensCriadas(0);  // as in a new process
        for (const QString &r : rodadas) {
            QStringList args = r.split(' ');
            if (!r.startsWith(QLatin1String("--resume")))
                args += maths;
            QCOMPARE(rodarAqui(aqui, args), 0);
        }
        if (!portatil) {
            QVERIFY(roteiro::chamadas() > 1000);
            return;
        }
        QCOMPARE(roteiro::chamadas(), 0);

        ComoRodar como;
        como.pasta = ali;
        for (const QString &r : rodadas) {
            QStringList args = r.split(' ');
            if (!r.startsWith(QLatin1String("--resume")))
                args += maths;
            const Rodada feita = rodar(QStringLiteral(ZENTOKA_BATCH), QStringList{"--quiet"} + args, como);
            QVERIFY2(feita.status == 0, feita.erros.constData());
        }
        for (const QString &s : saidas) {
            const QByteArray daqui = ler(QDir(aqui).filePath(s));
            QVERIFY2(daqui.size() > 100, qPrintable(s));
            QVERIFY2(daqui == ler(QDir(ali).filePath(s)), qPrintable(s));
        }
    }
};

QTEST_GUILESS_MAIN(TesteSorteio)
#include "tst_batch_sorteio.moc"
