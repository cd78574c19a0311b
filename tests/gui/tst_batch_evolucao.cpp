#include "arquivo_texto.h"
#include "checkpoint_memoria.h"
#include "core/mundo.h"
#include "programa.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdlib>

// The runner's --evolution file: its rows on the cycles of the --stats rows, the same bytes
// across checkpoints and kills, and nothing else of a run changed by it.
class TesteEvolucao : public QObject {
    Q_OBJECT

    QTemporaryDir pasta;

    Rodada rodar(const QStringList &args)
    {
        ComoRodar como;
        como.pasta = pasta.path();
        return ::rodar(QStringLiteral(ZENTOKA_BATCH), QStringList{"--quiet"} + args, como);
    }

    QByteArray em(const QString &nome) const { return ler(pasta.filePath(nome)); }

    static QList<QByteArray> linhas(const QByteArray &csv)
    {
        QList<QByteArray> l = csv.split('\n');
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }

    static QList<QByteArray> ciclos(const QByteArray &csv)
    {
        QList<QByteArray> c;
        for (const QByteArray &l : linhas(csv).mid(1))
            c.append(l.left(l.indexOf(',')));
        return c;
    }

    // The sum of a column over the rows, to see that a stretch of the run counted something.
    static long long somaDe(const QByteArray &csv, const QByteArray &coluna)
    {
        const QList<QByteArray> l = linhas(csv);
        const int k = static_cast<int>(l.value(0).split(',').indexOf(coluna));
        long long s = 0;
        for (const QByteArray &linha : l.mid(1))
            s += linha.split(',').value(k).toLongLong();
        return s;
    }

    // A crowded world of many roots, with thresholds that its first thousand ticks pass often.
    static QStringList mundo()
    {
        return {"--seed", "3", "--size", "1600x1200", "--population", "80", "--energy-ceil",
                "40000", "--persistence", "200", "--activity-threshold", "300", "--ltt-back", "150"};
    }

private slots:
    void initTestCase() { QVERIFY(pasta.isValid()); }

    // A row on each cycle a --stats row has, the start, the grid and the last tick.
    void rowsOnTheCyclesOfTheStats()
    {
        const Rodada r = rodar(mundo() + QStringList{"--ticks", "100", "--every", "7", "--stats",
                                                     "s.csv", "--evolution", "e.csv"});
        QCOMPARE(r.status, 0);
        const QByteArray e = em("e.csv");
        QVERIFY(e.startsWith("cycle,biots,roots,pd,mpd,mrca_age,mrca_depth,ltt,sackin,"));
        QCOMPARE(ciclos(e), ciclos(em("s.csv")));
        QCOMPARE(ciclos(e).last(), QByteArray("100"));
        // Standard output takes the rows as they come.
        const Rodada fluxo = rodar(mundo() + QStringList{"--ticks", "100", "--every", "7",
                                                         "--evolution", "-"});
        QCOMPARE(fluxo.status, 0);
        QCOMPARE(fluxo.saida, e);
    }

    // With the measures or without them, the same saves and the same population figures.
    void savesAndStatsUnchanged()
    {
        for (const QString &nome : {QStringLiteral("com"), QStringLiteral("sem")}) {
            QStringList args = mundo().mid(0, 8) +
                               QStringList{"--ticks", "700", "--save", nome + ".xml", "--stats",
                                           nome + ".csv", "--checkpoint", nome + ".ckpt",
                                           "--checkpoint-every", "300"};
            if (nome == "com")
                args += {"--evolution", "e-com.csv"};
            QCOMPARE(rodar(args).status, 0);
            QCOMPARE(rodar({"--resume", nome + ".ckpt", "--ticks", "50", "--save",
                            nome + "-2.xml"}).status, 0);
        }
        QCOMPARE(em("com.xml"), em("sem.xml"));
        QCOMPARE(em("com.csv"), em("sem.csv"));
        QCOMPARE(em("com-2.xml"), em("sem-2.xml"));
    }

    // N ticks at once, and K then N - K more from the checkpoint with the same file, give the
    // same file; a new name after the resume gets the unbroken run's rows from the split on.
    void splitRunIsTheUnbrokenOne_data()
    {
        QTest::addColumn<int>("corte");
        QTest::addColumn<int>("cada");
        QTest::newRow("on a row") << 500 << 50;
        QTest::newRow("between rows") << 537 << 50;
        QTest::newRow("every tick") << 301 << 1;
    }

    void splitRunIsTheUnbrokenOne()
    {
        QFETCH(int, corte);
        QFETCH(int, cada);
        const int total = 1100;
        const QString k = QString::number(cada);
        for (const char *nome : {"u.csv", "p.csv", "n.csv"})
            QFile::remove(pasta.filePath(nome));
        QCOMPARE(rodar(mundo() + QStringList{"--ticks", QString::number(total), "--every", k,
                                             "--evolution", "u.csv"}).status, 0);
        QCOMPARE(rodar(mundo() + QStringList{"--ticks", QString::number(corte), "--every", k,
                                             "--evolution", "p.csv", "--checkpoint", "p.ckpt"})
                     .status,
                 0);
        const QByteArray antes = em("p.csv");
        QCOMPARE(rodar({"--resume", "p.ckpt", "--ticks", QString::number(total - corte),
                        "--evolution", "p.csv"}).status, 0);
        QCOMPARE(rodar({"--resume", "p.ckpt", "--ticks", QString::number(total - corte),
                        "--evolution", "n.csv"}).status, 0);
        const QByteArray inteiro = em("u.csv");
        QCOMPARE(em("p.csv"), inteiro);
        // The history the checkpoint carried shows after the split.
        const QList<QByteArray> depois = linhas(em("n.csv"));
        QVERIFY(linhas(inteiro).size() > depois.size());
        QCOMPARE(depois.mid(1), linhas(inteiro).mid(linhas(inteiro).size() - depois.size() + 1));
        QVERIFY(somaDe(em("n.csv"), "change") > 0);
        QVERIFY(somaDe(em("n.csv"), "activity_new") > 0);
        QVERIFY(antes != inteiro);
    }

    // A run with checkpoints killed outright: the file holds its rows up to the last checkpoint,
    // and one resume with the same name makes it the unbroken run's.
    void killedRunIsContinued()
    {
        QProcess p;
        p.setWorkingDirectory(pasta.path());
        p.start(QStringLiteral(ZENTOKA_BATCH),
                QStringList{"--quiet"} + mundo() +
                    QStringList{"--ticks", "4000000000", "--every", "10", "--evolution", "k.csv",
                                "--stats", "ks.csv", "--checkpoint", "k.ckpt",
                                "--checkpoint-every", "45"});
        QVERIFY(p.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pasta.filePath("k.ckpt")) &&
                                     linhas(em("k.csv")).size() > 30,
                                 60000);
        ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
        QVERIFY(p.waitForFinished(60000));

        // The checkpoint's cycle, from the record of a run of no ticks.
        QCOMPARE(rodar({"--resume", "k.ckpt", "--ticks", "0", "--meta", "k.json"}).status, 0);
        const int ciclo = QJsonDocument::fromJson(em("k.json")).object()["first_cycle"].toInt();
        QVERIFY(ciclo >= 45 && ciclo % 45 == 0);
        const Rodada r = rodar({"--resume", "k.ckpt", "--ticks", "233", "--evolution", "k.csv",
                                "--stats", "ks.csv"});
        QVERIFY2(r.status == 0, r.erros.constData());
        QCOMPARE(rodar(mundo() + QStringList{"--ticks", QString::number(ciclo + 233), "--every",
                                             "10", "--evolution", "ku.csv", "--stats", "kus.csv"})
                     .status,
                 0);
        QCOMPARE(em("k.csv"), em("ku.csv"));
        QCOMPARE(em("ks.csv"), em("kus.csv"));
    }

    // A checkpoint without the measures' history starts them afresh, with a note, and does not
    // continue a file of them; an older checkpoint, from before them, resumes so too.
    void checkpointWithoutTheMeasures()
    {
        QCOMPARE(rodar(mundo().mid(0, 8) + QStringList{"--ticks", "200", "--checkpoint", "s.ckpt"})
                     .status,
                 0);
        Rodada r = rodar({"--resume", "s.ckpt", "--ticks", "100", "--evolution", "s1.csv"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.erros, QByteArray("zentoka-batch: s.ckpt: the checkpoint holds no measures of "
                                     "evolution; they start at cycle 200\n"));
        const QByteArray primeira = em("s1.csv");
        QCOMPARE(ciclos(primeira).first(), QByteArray("200"));

        escrever(pasta.filePath("s2.csv"), primeira);
        r = rodar({"--resume", "s.ckpt", "--ticks", "100", "--evolution", "s2.csv"});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.erros.endsWith("zentoka-batch: cannot continue s2.csv: the checkpoint holds no "
                                  "measures of evolution\n"),
                 r.erros.constData());
        QCOMPARE(em("s2.csv"), primeira);

        // The first checkpoints of version 3 ended before the measures' mark.
        QByteArray v3 = em("s.ckpt");
        v3.remove(v3.size() - 4 - 4, 4);
        const int corpo3 = v3.size() - 19 - 12 - 4;
        for (int i = 0; i < 4; ++i)
            v3[23 + i] = static_cast<char>((corpo3 >> (8 * i)) & 0xFF);
        selar(v3);
        escrever(pasta.filePath("v3.ckpt"), v3);
        r = rodar({"--resume", "v3.ckpt", "--ticks", "100", "--evolution", "v3.csv"});
        QVERIFY2(r.status == 0, r.erros.constData());
        QCOMPARE(em("v3.csv"), primeira);

        // Version 2 ended where version 3 puts the genome files' marks, a flag and the measures'
        // mark.
        QByteArray v2 = em("s.ckpt");
        const int corpo = v2.size() - 19 - 12 - 4 - 40;
        QCOMPARE(v2.mid(19 + 12 + corpo, 40), QByteArray(40, '\0'));
        v2.remove(19 + 12 + corpo, 40);
        for (int i = 0; i < 4; ++i) {
            v2[19 + i] = static_cast<char>(i == 0 ? 2 : 0);
            v2[23 + i] = static_cast<char>((corpo >> (8 * i)) & 0xFF);
        }
        selar(v2);
        escrever(pasta.filePath("v2.ckpt"), v2);
        r = rodar({"--resume", "v2.ckpt", "--ticks", "100", "--evolution", "v2.csv"});
        QVERIFY2(r.status == 0, r.erros.constData());
        QCOMPARE(em("v2.csv"), primeira);
    }

    // A history that does not fit the creatures is refused as damage.
    void refusesMeasuresThatDoNotFit()
    {
        Mundo w;
        w.width = 1600;
        w.height = 1200;
        w.evolucao.ativar(true);
        std::srand(9);
        w.criarPopulacao(40);
        for (int i = 0; i < 30; ++i)
            w.tick();
        QByteArray d = QByteArray::fromStdString(checkpointDe(w, {5, 0, 10, 0, 0}));
        escrever(pasta.filePath("m.ckpt"), d);
        QCOMPARE(rodar({"--resume", "m.ckpt", "--ticks", "5", "--evolution", "m.csv"}).status, 0);
        // The last living genotype's creature, before the (empty) list of those that died out.
        const int fim = d.size() - 4 - 4;
        QCOMPARE(d.mid(fim, 4), QByteArray(4, '\0'));
        d.replace(fim - 28, 8, QByteArray(8, '\xff'));
        selar(d);
        escrever(pasta.filePath("m.ckpt"), d);
        const Rodada r = rodar({"--resume", "m.ckpt", "--ticks", "5", "--evolution", "m2.csv"});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.erros, QByteArray("zentoka-batch: m.ckpt: the checkpoint is corrupted (its "
                                     "measures of evolution do not add up)\n"));
        QVERIFY(!QFile::exists(pasta.filePath("m2.csv")));
    }
};

QTEST_GUILESS_MAIN(TesteEvolucao)
#include "tst_batch_evolucao.moc"
