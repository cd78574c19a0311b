#include "programa.h"

#include "core/gerador.h"
#include "core/mundo.h"
#include "io/retomada.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

// Playing a run's tape again: a checkpoint continued with another seed (a fork), the series of
// checkpoints a run keeps, and a cycle reached again from them.
class TesteFita : public QObject {
    Q_OBJECT

    QTemporaryDir pasta;

    Rodada rodar(const QStringList &args) const
    {
        ComoRodar como;
        como.pasta = pasta.path();
        return ::rodar(QStringLiteral(ZENTOKA_BATCH), args, como);
    }

    QString em(const QString &nome) const { return pasta.filePath(nome); }

    QByteArray ler(const QString &nome) const
    {
        QFile f(em(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static QByteArray salvo(Mundo &w)
    {
        char *texto = nullptr;
        std::size_t n = 0;
        FILE *f = open_memstream(&texto, &n);
        w.save(f);
        std::fclose(f);
        const QByteArray s(texto, qsizetype(n));
        std::free(texto);
        return s;
    }

    // The ids in the first column of a phylogeny file, the header left out.
    QList<qulonglong> ids(const QString &nome) const
    {
        QList<qulonglong> r;
        const QList<QByteArray> linhas = ler(nome).split('\n');
        for (qsizetype i = 1; i < linhas.size(); ++i) {
            if (!linhas[i].isEmpty())
                r.append(linhas[i].split(',').first().toULongLong());
        }
        return r;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(pasta.isValid());
        // The run forks start from: 150 ticks of a small world with births and deaths.
        const Rodada r = rodar({"--seed", "21", "--size", "1600x1200", "--grain-energy", "60",
                                "--energy-ceil", "60000", "--ticks", "150", "--checkpoint",
                                "pai.ckpt", "--phylogeny", "pai.csv", "--stats", "pai-s.csv",
                                "--genomes", "pai-g.csv", "--genomes-every", "50"});
        QVERIFY2(r.status == 0, r.erros.constData());
        const Rodada p = rodar({"--seed", "21", "--size", "1600x1200", "--grain-energy", "60",
                                "--energy-ceil", "60000", "--ticks", "150", "--maths", "portable",
                                "--checkpoint", "pai-portable.ckpt"});
        QVERIFY2(p.status == 0, p.erros.constData());
    }

    // The generator restarts from the new seed as a fresh run's does, and nothing else changes:
    // the world read from the checkpoint, the seed into the generator of its maths (srand for
    // the C library's), the same ticks.
    void forkReseedsAsAFreshRun_data()
    {
        QTest::addColumn<int>("semente");
        QTest::addColumn<QString>("pai");
        QTest::newRow("seed 1") << 1 << "pai.ckpt";
        QTest::newRow("seed 4294967295") << -1 << "pai.ckpt";
        QTest::newRow("seed 1, the program's own maths") << 1 << "pai-portable.ckpt";
    }

    void forkReseedsAsAFreshRun()
    {
        QFETCH(int, semente);
        QFETCH(QString, pai);
        const QString s = QString::number(static_cast<unsigned>(semente));
        const Rodada r = rodar({"--resume", pai, "--fork", s, "--ticks", "60", "--save",
                                "f-" + s + ".xml"});
        QVERIFY2(r.status == 0, r.erros.constData());

        auto w = std::make_unique<Mundo>();
        w->filogenia.ativar(true);
        Retomada leitor;
        Retomada::Plano plano;
        QVERIFY2(leitor.lerArquivo(em(pai).toStdString(), *w, plano), leitor.erro().c_str());
        Gerador::semear(static_cast<unsigned>(semente), w->maths);
        for (int t = 0; t < 60; ++t)
            w->tick();
        QVERIFY(salvo(*w) == ler("f-" + s + ".xml"));
    }

    // The same checkpoint and seed give the same files; other seeds, and the run without a
    // fork, differ. The fork's tree goes on from the checkpoint's: the same ancestors, new ids
    // after the old ones.
    void forkIsReproducibleAndContinuesTheTree()
    {
        // Each run writes the same names, so that the checkpoints' records of them agree.
        const QStringList nomes = {"f.xml", "f.csv", "f-t.csv", "f.ckpt", "f-g.csv", "f-g-limbs.csv"};
        const auto bifurcar = [&](const QString &s) {
            const Rodada r = rodar({"--resume", "pai.ckpt", "--fork", s, "--ticks", "80",
                                    "--save", "f.xml", "--stats", "f.csv", "--phylogeny",
                                    "f-t.csv", "--checkpoint", "f.ckpt", "--meta", "f.json",
                                    "--genomes", "f-g.csv", "--genomes-every", "50"});
            QList<QByteArray> feitos;
            for (const QString &n : nomes)
                feitos.append(r.status == 0 ? ler(n) : QByteArray());
            return feitos;
        };
        const QList<QByteArray> c = bifurcar("6");
        const QList<QByteArray> a = bifurcar("5");
        QVERIFY(!a.first().isEmpty());
        QVERIFY(bifurcar("5") == a);
        const Rodada r = rodar({"--resume", "pai.ckpt", "--ticks", "80", "--save", "d.xml"});
        QVERIFY2(r.status == 0, r.erros.constData());
        QVERIFY(a.first() != c.first());
        QVERIFY(a.first() != ler("d.xml"));
        // The fork's rows start at the checkpoint's cycle.
        QVERIFY(ler("f.csv").split('\n').at(1).startsWith("150,"));

        // The checkpoint's living and the rows of its run that ended are the parent's; the
        // fork's creatures continue its ids.
        auto antes = std::make_unique<Mundo>();
        antes->filogenia.ativar(true);
        Retomada::Plano plano;
        Retomada leitor;
        QVERIFY(leitor.lerArquivo(em("pai.ckpt").toStdString(), *antes, plano));
        // The fork's file holds the parent's rows up to the checkpoint, then its own: every
        // creature once.
        const qsizetype marcados = qsizetype(leitor.marcas().filogenia.bytes);
        QVERIFY(marcados > 200);
        QVERIFY(ler("f-t.csv").startsWith(ler("pai.csv").left(marcados)));
        const Retomada::Marcas &lidas = leitor.marcas();
        QVERIFY(lidas.genomas.bytes > 0 && lidas.membros.bytes > 0);
        QVERIFY(ler("f-g.csv").startsWith(ler("pai-g.csv").left(qsizetype(lidas.genomas.bytes))));
        QVERIFY(ler("f-g-limbs.csv").startsWith(ler("pai-g-limbs.csv").left(qsizetype(lidas.membros.bytes))));
        QVERIFY(ler("f-g.csv").size() > qsizetype(lidas.genomas.bytes));
        const QList<qulonglong> fork = ids("f-t.csv");
        QCOMPARE(QSet<qulonglong>(fork.begin(), fork.end()).size(), fork.size());
        int novos = 0;
        for (qulonglong id : fork)
            novos += id >= antes->nextid;
        QVERIFY(novos > 0);
        for (const Biota &b : antes->biots)
            QVERIFY(fork.contains(b.id));
        // The fork's checkpoint holds its seed, and resumes without another fork.
        auto depois = std::make_unique<Mundo>();
        depois->filogenia.ativar(true);
        QVERIFY(Retomada().lerArquivo(em("f.ckpt").toStdString(), *depois, plano));
        QCOMPARE(plano.semente, 5u);

        const QJsonObject m = QJsonDocument::fromJson(ler("f.json")).object();
        QCOMPARE(m["seed"].toInt(), 5);
        const QJsonObject f = m["fork"].toObject();
        QCOMPARE(f["checkpoint"].toString(), QStringLiteral("pai.ckpt"));
        QCOMPARE(f["checkpoint_cycle"].toInt(), 150);
        QCOMPARE(f["cycle"].toInt(), 150);
        QCOMPARE(f["seed"].toInt(), 5);
        QCOMPARE(f["parent_seed"].toInt(), 21);
        QCOMPARE(m["options"].toObject()["fork"].toInt(), 5);
    }

    // A fork stopped and resumed from its own checkpoint goes on with its own files, as a
    // batch system's requeued task does: the same files as the fork run at once.
    void forkResumesFromItsOwnCheckpoint()
    {
        const auto fork = [this](const QString &nome, const QStringList &como) {
            const Rodada r = rodar(como + QStringList{"--stats", nome + ".csv", "--phylogeny", nome + "-t.csv",
                                                      "--checkpoint", nome + ".ckpt", "--checkpoint-every", "20",
                                                      "--every", "7"});
            QVERIFY2(r.status == 0, r.erros.constData());
        };
        fork("inteiro", {"--resume", "pai.ckpt", "--fork", "8", "--ticks", "100"});
        fork("partes", {"--resume", "pai.ckpt", "--fork", "8", "--ticks", "45"});
        fork("partes", {"--resume", "partes.ckpt", "--ticks", "55"});
        QVERIFY(ler("partes.csv") == ler("inteiro.csv"));
        QVERIFY(ler("partes-t.csv") == ler("inteiro-t.csv"));
        QVERIFY(ler("inteiro.csv").split('\n').at(2).startsWith("157,"));
    }

    // Without the parent's file as the checkpoint recorded it, the fork's starts at the fork.
    void forkWithoutTheParentsFile()
    {
        QVERIFY(QFile::copy(em("pai.csv"), em("pai-copia.csv")));
        QVERIFY(QFile::remove(em("pai.csv")));
        const Rodada r = rodar({"--resume", "pai.ckpt", "--fork", "3", "--ticks", "20", "--phylogeny", "sem.csv"});
        QVERIFY(QFile::rename(em("pai-copia.csv"), em("pai.csv")));
        QCOMPARE(r.status, 0);
        QVERIFY2(r.erros.contains("pai.csv, which the checkpoint records, is not there as it was "
                                  "then: a fork writes only what follows the checkpoint"),
                 r.erros.constData());
        QVERIFY(ler("sem.csv").startsWith("id,ancestor_list,"));
    }

    // What a fork cannot be asked, and the parent's files it will not write over; each refused
    // before anything is written.
    void forkRefuses_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("without --resume")
            << QStringList{"--fork", "3", "--ticks", "5"} << 2
            << "--fork needs --resume CKPT: it continues a checkpoint with another seed";
        QTest::newRow("a bad seed")
            << QStringList{"--resume", "pai.ckpt", "--fork", "-1", "--ticks", "5"} << 2
            << "--fork: '-1' is not a whole number from 0 to 4294967295";
        QTest::newRow("a seed too large")
            << QStringList{"--resume", "pai.ckpt", "--fork", "4294967296", "--ticks", "5"} << 2
            << "--fork: '4294967296' is not a whole number from 0 to 4294967295";
        QTest::newRow("with --seed")
            << QStringList{"--resume", "pai.ckpt", "--fork", "3", "--seed", "3", "--ticks", "5"} << 2
            << "--seed cannot be used with --resume";
        QTest::newRow("the parent's phylogeny")
            << QStringList{"--resume", "pai.ckpt", "--fork", "3", "--ticks", "5", "--phylogeny", "pai.csv"}
            << 1 << "cannot write pai.csv: it is the file the checkpoint's run continues, which a fork "
                    "leaves as it is (give --phylogeny another name)";
        QTest::newRow("the parent's rows")
            << QStringList{"--resume", "pai.ckpt", "--fork", "3", "--ticks", "5", "--stats", "pai-s.csv"}
            << 1 << "cannot write pai-s.csv: it holds rows from cycle 0, of the run the fork starts "
                    "from, which a fork leaves as they are (give it another name)";
        QTest::newRow("the parent's checkpoint")
            << QStringList{"--resume", "pai.ckpt", "--fork", "3", "--ticks", "5", "--checkpoint", "pai.ckpt"}
            << 1 << "--checkpoint would replace the checkpoint given to --resume";
    }

    void forkRefuses()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, mensagem);
        const QByteArray ckpt = ler("pai.ckpt"), tree = ler("pai.csv"), rows = ler("pai-s.csv");
        const Rodada r = rodar(args);
        QCOMPARE(r.status, status);
        QVERIFY2(QString::fromUtf8(r.erros).contains(mensagem), r.erros.constData());
        QVERIFY(ler("pai.ckpt") == ckpt && ler("pai.csv") == tree && ler("pai-s.csv") == rows);
    }

    // A series thinned under its bound: a run stopped and resumed from its newest file keeps
    // the same files, byte for byte, as the unbroken run.
    void seriesThinsOnAfterAResume()
    {
        const QStringList mundo = {"--seed", "7", "--size", "1000x800", "--population", "4",
                                   "--energy-ceil", "4000"};
        const QStringList serie = {"--checkpoint-every", "5000", "--checkpoint-keep", "8"};
        QVERIFY(QDir(pasta.path()).mkpath("inteira") && QDir(pasta.path()).mkpath("partida"));
        Rodada r = rodar(mundo + serie + QStringList{"--ticks", "200000", "--checkpoint", "inteira/ré-{tick}.ckpt"});
        QVERIFY2(r.status == 0, r.erros.constData());
        r = rodar(mundo + serie + QStringList{"--ticks", "70000", "--checkpoint", "partida/ré-{tick}.ckpt"});
        QVERIFY2(r.status == 0, r.erros.constData());
        r = rodar(QStringList{"--resume", "partida/ré-{tick}.ckpt", "--ticks", "130000", "--checkpoint",
                              "partida/ré-{tick}.ckpt", "--checkpoint-keep", "8"});
        QVERIFY2(r.status == 0, r.erros.constData());
        const QStringList inteira = QDir(em("inteira")).entryList(QDir::Files, QDir::Name);
        QCOMPARE(QDir(em("partida")).entryList(QDir::Files, QDir::Name), inteira);
        QCOMPARE(inteira.size(), 8);
        QVERIFY(inteira.contains("ré-0.ckpt") && inteira.contains("ré-200000.ckpt") &&
                inteira.contains("ré-195000.ckpt"));
        for (const QString &n : inteira)
            QVERIFY2(ler("inteira/" + n) == ler("partida/" + n), qPrintable(n));
    }

    // A cycle of a run of a million ticks reached again from the checkpoints it kept: at most
    // the gap between two kept moments is run (one interval, 10,000 cycles, until the thinning
    // starts), and the world there is the unbroken run's, byte for byte. The small world of 40
    // creatures runs the million ticks in about ten seconds.
    void atReachesAnyCycleOfALongRun_data()
    {
        QTest::addColumn<int>("ciclo");
        // Multiples of 7,919, the unbroken run's saves, and its last cycle.
        for (int k : {1, 2, 15, 64, 100, 126})
            QTest::addRow("cycle %d", 7919 * k) << 7919 * k;
        QTest::newRow("the last cycle") << 1000000;
    }

    void atReachesAnyCycleOfALongRun()
    {
        QFETCH(int, ciclo);
        static bool feita = false;
        if (!feita) {
            QVERIFY(QDir(pasta.path()).mkpath("longa"));
            const Rodada r = rodar({"--seed", "7", "--size", "1000x800", "--population", "4",
                                    "--energy-ceil", "4000", "--ticks", "1000000", "--checkpoint",
                                    "longa/run-{tick}.ckpt", "--checkpoint-every", "10000",
                                    "--checkpoint-keep", "20", "--save", "longa/u-{tick}.xml",
                                    "--save-every", "7919"});
            QVERIFY2(r.status == 0, r.erros.constData());
            feita = true;
        }
        QList<int> guardados;
        for (const QString &n : QDir(em("longa")).entryList({"run-*.ckpt"}, QDir::Files))
            guardados.append(n.mid(4, n.size() - 9).toInt());
        std::sort(guardados.begin(), guardados.end());
        QVERIFY(guardados.size() <= 20);
        QCOMPARE(guardados.first(), 0);
        QCOMPARE(guardados.last(), 1000000);

        const QString nome = QStringLiteral("a-%1").arg(ciclo);
        const Rodada r = rodar({"--resume", "longa/run-{tick}.ckpt", "--at", QString::number(ciclo),
                                "--ticks", "0", "--save", nome + ".xml", "--meta", nome + ".json"});
        QVERIFY2(r.status == 0, r.erros.constData());
        QVERIFY(ler(nome + ".xml") == ler(QStringLiteral("longa/u-%1.xml").arg(ciclo)));
        const QJsonObject m = QJsonDocument::fromJson(ler(nome + ".json")).object();
        const int de = m["resumed_from"].toObject()["cycle"].toInt();
        QCOMPARE(m["first_cycle"].toInt(), ciclo);
        QCOMPARE(m["resumed_from"].toObject()["checkpoint"].toString(),
                 QStringLiteral("longa/run-%1.ckpt").arg(de));
        // From the newest kept at or before the cycle, within the gap to the next kept one.
        const auto depois = std::upper_bound(guardados.begin(), guardados.end(), ciclo);
        QCOMPARE(de, *std::prev(depois));
        if (depois != guardados.end())
            QVERIFY(ciclo - de < *depois - de);
        // The thinned gaps are whole intervals, the newest ones one interval.
        for (int k = 1; k < guardados.size(); ++k)
            QCOMPARE((guardados[k] - guardados[k - 1]) % 10000, 0);
        QCOMPARE(guardados.last() - guardados[guardados.size() - 2], 10000);
    }

    // --at a kept cycle is the plain resume of that file, its phylogeny file continued; past it,
    // the run's files are left as they are.
    void atAKeptCycleResumesIt()
    {
        QVERIFY(QDir(pasta.path()).mkpath("k"));
        const QStringList mundo = {"--seed", "7", "--size", "1000x800", "--population", "4",
                                   "--energy-ceil", "4000", "--phylogeny", "k/t.csv"};
        Rodada r = rodar(mundo + QStringList{"--ticks", "3000", "--checkpoint", "k/s-{tick}.ckpt",
                                             "--checkpoint-every", "1000", "--checkpoint-keep", "4"});
        QVERIFY2(r.status == 0, r.erros.constData());
        const QByteArray inteira = ler("k/t.csv");
        r = rodar({"--resume", "k/s-{tick}.ckpt", "--at", "2500", "--ticks", "10", "--phylogeny", "k/t.csv"});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.erros.contains("cannot write k/t.csv: it is the file the checkpoint's run continues, "
                                  "which a run started at --at leaves as it is"), r.erros.constData());
        QVERIFY(ler("k/t.csv") == inteira);
        r = rodar({"--resume", "k/s-{tick}.ckpt", "--at", "2000", "--ticks", "1000", "--phylogeny", "k/t.csv"});
        QVERIFY2(r.status == 0, r.erros.constData());
        QVERIFY(ler("k/t.csv") == inteira);
    }

    void seriesRefuses_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("--at without --resume")
            << QStringList{"--at", "3", "--ticks", "5"} << 2
            << "--at needs --resume CKPT: it starts from the checkpoints a run kept";
        QTest::newRow("--at before the first kept")
            << QStringList{"--resume", "s/f-{tick}.ckpt", "--at", "149", "--ticks", "0"} << 1
            << "--at 149: the series s/f-{tick}.ckpt keeps no checkpoint at or before that cycle "
               "(its first is of cycle 150)";
        QTest::newRow("--at before the checkpoint")
            << QStringList{"--resume", "pai.ckpt", "--at", "149", "--ticks", "0"} << 1
            << "--at 149: the checkpoint pai.ckpt is of cycle 150, after it";
        QTest::newRow("no series there")
            << QStringList{"--resume", "s/g-{tick}.ckpt", "--ticks", "0"} << 1
            << "--resume s/g-{tick}.ckpt: no checkpoint of this series is there";
        QTest::newRow("{seed} in a series read")
            << QStringList{"--resume", "s/f-{seed}-{tick}.ckpt", "--ticks", "0"} << 1
            << "{seed} cannot stand in a series read back";
        QTest::newRow("keep without {tick}")
            << QStringList{"--ticks", "5", "--checkpoint", "k.ckpt", "--checkpoint-every", "2",
                           "--checkpoint-keep", "4"} << 2
            << "--checkpoint-keep needs --checkpoint FILE with {tick} in its name";
        QTest::newRow("keep with {tick} in the folder")
            << QStringList{"--ticks", "5", "--checkpoint", "k-{tick}/k.ckpt", "--checkpoint-every", "2",
                           "--checkpoint-keep", "4"} << 2
            << "--checkpoint-keep: {tick} can stand in the --checkpoint file's name only, not in its folder";
        QTest::newRow("keep without an interval")
            << QStringList{"--ticks", "5", "--checkpoint", "k-{tick}.ckpt", "--checkpoint-keep", "4"} << 2
            << "--checkpoint-keep needs --checkpoint-every K";
        QTest::newRow("keep of one")
            << QStringList{"--ticks", "5", "--checkpoint", "k-{tick}.ckpt", "--checkpoint-every", "2",
                           "--checkpoint-keep", "1"} << 2
            << "--checkpoint-keep: '1' is not a whole number from 2 to 4294967295";
    }

    void seriesRefuses()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, mensagem);
        QVERIFY(QDir(pasta.path()).mkpath("s"));
        // A fork's series, which starts at the fork's cycle.
        const Rodada f = rodar({"--resume", "pai.ckpt", "--fork", "2", "--ticks", "20", "--checkpoint",
                                "s/f-{tick}.ckpt", "--checkpoint-every", "10", "--checkpoint-keep", "3"});
        QVERIFY2(f.status == 0, f.erros.constData());
        QCOMPARE(QDir(em("s")).entryList(QDir::Files, QDir::Name),
                 QStringList({"f-150.ckpt", "f-160.ckpt", "f-170.ckpt"}));
        const Rodada r = rodar(args);
        QCOMPARE(r.status, status);
        QVERIFY2(QString::fromUtf8(r.erros).contains(mensagem), r.erros.constData());
    }
};

QTEST_MAIN(TesteFita)
#include "tst_batch_fita.moc"
