/*
 * Drives the batch program as a child process and judges it by what a user would see: exit status,
 * both output streams and the files left behind. Each test works in a temporary directory of its
 * own, so no test depends on another's files. A slot whose name ends in _data fills the table of
 * the slot of the same name, which then runs once for each row. Runs that end by themselves go
 * through rodar; those that need a signal use QProcess directly, and the progress line needs a
 * pseudo-terminal. Many tests compare bytes with a second run, so they hold only while a seed and
 * its options fix the result.
 */
#include "arquivo_texto.h"
#include "checkpoint_memoria.h"
#include "programa.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

// The batch runner at scale: checkpoints and resume, sweeps, provenance, and what a new user
// ran into, each through the program itself.
class TesteExperimentos : public QObject {
    Q_OBJECT

    using Resultado = Rodada;

    // The arguments can hold bare file names because the child runs inside pasta. Giving saidaPara
    // sends standard output to that path instead, which is how a test puts it on a full device.
    // The leading :: below is needed, since this member hides the free function of the same name.
    static Rodada rodar(const QStringList &args, const QString &pasta, const QString &saidaPara = QString())
    {
        ComoRodar como;
        como.pasta = pasta;
        como.saidaPara = saidaPara;
        return ::rodar(QStringLiteral(ZENTOKA_BATCH), args, como);
    }

    static QList<QByteArray> linhas(const QByteArray &csv)
    {
        // Text that ends in a newline splits into one empty piece too many: "a\nb\n" gives three.
        // Dropping it makes size() the number of lines. An empty file gives an empty list, on
        // which first() and [1] must not be used.
        QList<QByteArray> l = csv.split('\n');
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }

    // Lists dot files, the form a leftover temporary file takes. QDir::Hidden is needed for them
    // to be listed at all, and asking for files alone keeps "." and ".." out, so a directory with
    // nothing left over gives an empty list.
    static QStringList ocultos(const QString &pasta)
    {
        return QDir(pasta).entryList(QStringList{QStringLiteral(".*")},
                                     QDir::Files | QDir::Hidden);
    }

private slots:
    // N ticks at once, and K ticks then N - K more from the checkpoint, give the same saves,
    // the same snapshots and, from the split on, the same rows.
    void resumedRunMatchesTheUnbrokenOne_data()
    {
        QTest::addColumn<QStringList>("mundo");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("corte");
        const QStringList padrao = {"--seed", "11", "--size", "2400x1800"};
        // Rows come every 7 ticks, so 70 = 10 x 7 splits on a row, while 73 falls between the rows
        // of 70 and 77.
        QTest::newRow("default, split on a row") << padrao << 120 << 70;
        QTest::newRow("default, split between rows") << padrao << 120 << 73;
        QTest::newRow("crowded") << QStringList{"--seed", "4", "--size", "2048x1536",
                                                "--grain-energy", "1000", "--energy-ceil",
                                                "10000000", "--population", "300"}
                                 << 30 << 17;
        QTest::newRow("births and deaths") << QStringList{"--seed", "5", "--size", "1600x1200",
                                                          "--grain-energy", "60",
                                                          "--energy-ceil", "60000"}
                                           << 400 << 333;
        // The load gives the start cycle 500, so a cut of 41 ticks is cycle 541, just before the
        // row of 542 = 500 + 6 x 7. Code that took the cut for an absolute cycle would show here.
        QTest::newRow("loaded world") << QStringList{"--seed", "2", "--load", "start.xml"} << 90 << 41;
        // The resumed part takes the maths of the checkpoint, without being told.
        QTest::newRow("portable maths") << padrao + QStringList{"--maths", "portable"} << 120 << 73;
        QTest::newRow("portable maths, loaded world")
            << QStringList{"--seed", "2", "--load", "start.xml", "--maths", "portable"} << 90 << 41;
    }

    void resumedRunMatchesTheUnbrokenOne()
    {
        QFETCH(QStringList, mundo);
        QFETCH(int, total);
        QFETCH(int, corte);
        QTemporaryDir pasta;
        const QString p = pasta.path();
        // A loaded world starts at cycle 500, so the rows fall on 500 + 7k.
        QVERIFY(rodar({"--seed", "9", "--size", "1600x1200", "--ticks", "500", "--save",
                       "start.xml", "--quiet"}, p).status == 0);
        // {tick} gives each save its own file, so the saves along the way are compared as well as
        // the last one.
        const QStringList saidas = {"--stats", "whole.csv", "--every", "7", "--save",
                                    "whole-{tick}.xml", "--save-every", "20"};
        QCOMPARE(rodar(mundo + QStringList{"--ticks", QString::number(total)} + saidas, p).status, 0);

        QCOMPARE(rodar(mundo + QStringList{"--ticks", QString::number(corte), "--stats",
                                           "first.csv", "--every", "7", "--save-every", "20",
                                           "--save", "part-{tick}.xml", "--checkpoint",
                                           "run.ckpt"}, p).status, 0);
        // Neither --every nor --save-every is repeated here: the resumed run has to take both from
        // the checkpoint, or its rows and saves would fall on other cycles than the unbroken
        // run's. It also writes its new checkpoint over the one it reads.
        const Resultado r = rodar({"--resume", "run.ckpt", "--ticks", QString::number(total - corte),
                                   "--stats", "second.csv", "--save", "part-{tick}.xml",
                                   "--checkpoint", "run.ckpt"}, p);
        QCOMPARE(r.status, 0);

        // The unbroken run's names lead the comparison. The first part also saves where it stops,
        // for example at 73, and that file may have no partner, so it is not looked up.
        const QStringList inteiros = QDir(p).entryList({"whole-*.xml"}, QDir::Files);
        // Without this, a pattern that matched nothing would let the loop pass with no file
        // compared.
        QVERIFY(inteiros.size() >= 2);
        for (const QString &nome : inteiros) {
            QString parte = nome;
            parte.replace("whole-", "part-");
            QVERIFY2(ler(p + "/" + parte) == ler(p + "/" + nome), qPrintable(nome));
        }

        const QList<QByteArray> todas = linhas(ler(p + "/whole.csv"));
        const QList<QByteArray> segunda = linhas(ler(p + "/second.csv"));
        QCOMPARE(segunda.first(), todas.first());
        // The first row's cycle is the run's start, 0 for a new world and 500 for the loaded one.
        // Adding the cut turns a number of ticks into a cycle that can be compared with the rows.
        const int inicio = todas[1].split(',').first().toInt();
        QList<QByteArray> esperadas;
        for (const QByteArray &l : todas.mid(1)) {
            // The comparison includes the split itself: a cut at 70 expects the row of 70 again in
            // the second file. A cut at 73 expects 77 first, so the resumed run must not add a row
            // for its own start.
            if (l.split(',').first().toInt() >= inicio + corte)
                esperadas << l;
        }
        QCOMPARE(segunda.mid(1), esperadas);
        QVERIFY(ler(p + "/run.ckpt").startsWith("zentoka checkpoint\n"));
        QCOMPARE(ocultos(p), QStringList());
    }

    void resumeRefuses_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("mensagem");
        // An option that --resume does not allow ends with status 2, as a usage error. The rows
        // that turn on a file or on what the checkpoint holds end with 1.
        QTest::newRow("world option") << QStringList{"--resume", "run.ckpt", "--size", "900x900"} << 2
            << "--size cannot be used with --resume: the checkpoint holds the world, its "
               "parameters and its random generator (see --help)";
        QTest::newRow("seed") << QStringList{"--resume", "run.ckpt", "--seed", "3"} << 2
            << "--seed cannot be used with --resume: the checkpoint holds the world, its "
               "parameters and its random generator (see --help)";
        QTest::newRow("truncated") << QStringList{"--resume", "cut.ckpt"} << 1
                                   << "cut.ckpt: the checkpoint is truncated";
        QTest::newRow("corrupted") << QStringList{"--resume", "bad.ckpt"} << 1
            << "bad.ckpt: the checkpoint is corrupted (its checksum does not match)";
        QTest::newRow("foreign") << QStringList{"--resume", "w.xml"} << 1
                                 << "w.xml: not a checkpoint file";
        QTest::newRow("newer") << QStringList{"--resume", "new.ckpt"} << 1
            << "new.ckpt: a checkpoint of version 9, newer than this program reads (3)";
        // This file has no end, so it can be refused only if the reader looks at the beginning
        // before trying to take in the whole.
        QTest::newRow("endless zeros") << QStringList{"--resume", "/dev/zero"} << 1
                                       << "/dev/zero: not a checkpoint file";
        QTest::newRow("stats onto it") << QStringList{"--resume", "run.ckpt", "--stats", "run.ckpt"}
            << 1 << "--stats would replace the checkpoint given to --resume";
        QTest::newRow("other maths") << QStringList{"--resume", "run.ckpt", "--maths", "portable"} << 1
            << "--maths portable: the checkpoint was made with --maths libc, and resumes with it";
    }

    void resumeRefuses()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, mensagem);
        QTemporaryDir pasta;
        const QString p = pasta.path();
        QCOMPARE(rodar({"--seed", "1", "--ticks", "5", "--size", "900x700", "--checkpoint",
                        "run.ckpt", "--save", "w.xml", "--quiet"}, p).status, 0);
        // Kept unchanged in c to make the damaged copies from, and to check at the end that the
        // refused run left the checkpoint as it was.
        QByteArray c = ler(p + "/run.ckpt");
        escrever(p + "/cut.ckpt", c.left(c.size() - 9));
        QByteArray b = c;
        // Flipping one bit is sure to change the byte, whatever it was, while the length stays the
        // same. Only the checksum can tell.
        b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 1);
        escrever(p + "/bad.ckpt", b);
        QByteArray n = c;
        // The first line, "zentoka checkpoint\n", takes bytes 0 to 18, so byte 19 is the low byte
        // of the version. The copy is sealed again after the change; otherwise the checksum would
        // be refused and the version message never reached.
        n[19] = 9;
        selar(n);
        escrever(p + "/new.ckpt", n);
        const QStringList antes = QDir(p).entryList(QDir::AllEntries | QDir::Hidden);

        // The added ticks and save would leave an out.xml if the run went ahead, which the listing
        // taken before would then show.
        const Resultado r = rodar(args + QStringList{"--ticks", "10", "--save", "out.xml"}, p);
        QCOMPARE(r.status, status);
        // The whole of standard error is compared, so a refusal must be this one line with nothing
        // before or after it.
        QCOMPARE(QString::fromLocal8Bit(r.erros), "zentoka-batch: " + mensagem + "\n");
        QCOMPARE(QDir(p).entryList(QDir::AllEntries | QDir::Hidden), antes);
        QCOMPARE(ler(p + "/run.ckpt"), c);
    }

    // An interrupted run writes its checkpoint too, and continuing from it ends where the
    // unbroken run ends.
    void interruptedRunCanBeResumed()
    {
        QTemporaryDir pasta;
        const QString p = pasta.path();
        const QStringList mundo = {"--seed", "8", "--size", "1600x1200"};
        QProcess corrida;
        corrida.setWorkingDirectory(p);
        // The tick count is far more than the test could wait for, so only the signal can end the
        // run.
        corrida.start(QStringLiteral(ZENTOKA_BATCH),
                      mundo + QStringList{"--ticks", "4000000000", "--checkpoint", "c.ckpt",
                                          "--checkpoint-every", "50"});
        QVERIFY(corrida.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(p + "/c.ckpt"), 60000);
        ::kill(static_cast<pid_t>(corrida.processId()), SIGTERM);
        QVERIFY(corrida.waitForFinished(60000));
        // The program handles the signal and exits by itself with the number a shell would report,
        // 143 for SIGTERM.
        QCOMPARE(corrida.exitCode(), 128 + SIGTERM);
        const QByteArray resumo = corrida.readAllStandardOutput();
        const QRegularExpressionMatch m =
            QRegularExpression("interrupted after (\\d+) of").match(QString::fromLatin1(resumo));
        QVERIFY2(m.hasMatch(), resumo.constData());
        // The number of ticks done is known only from the summary. If it says 130, the resumed run
        // must end at 155. A checkpoint left at 100, the last multiple of 50, would end at 125 and
        // the saves would differ.
        const int feitos = m.captured(1).toInt();

        QCOMPARE(rodar({"--resume", "c.ckpt", "--ticks", "25", "--save", "a.xml"}, p).status, 0);
        QCOMPARE(rodar(mundo + QStringList{"--ticks", QString::number(feitos + 25), "--save",
                                           "b.xml"}, p).status, 0);
        QVERIFY(ler(p + "/a.xml") == ler(p + "/b.xml"));
    }

    // A run with checkpoints killed outright keeps its rows on disk up to its last
    // checkpoint, and one resume with the same CSV makes it the unbroken run's file.
    void killedRunsCsvIsContinued()
    {
        QTemporaryDir pasta;
        const QString p = pasta.path();
        const QStringList mundo = {"--seed", "8", "--size", "1600x1200"};
        QProcess corrida;
        corrida.setWorkingDirectory(p);
        // 45 is not a multiple of the 10 ticks between rows, so checkpoints fall both between
        // rows, as at 45, and on them, as at 90.
        corrida.start(QStringLiteral(ZENTOKA_BATCH),
                      mundo + QStringList{"--ticks", "4000000000", "--stats", "run.csv", "--every",
                                          "10", "--checkpoint", "c.ckpt", "--checkpoint-every", "45"});
        QVERIFY(corrida.waitForStarted());
        // SIGKILL cannot be caught, so nothing is written at the end. The test needs a checkpoint
        // on disk before it sends the signal.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(p + "/c.ckpt"), 60000);
        ::kill(static_cast<pid_t>(corrida.processId()), SIGKILL);
        QVERIFY(corrida.waitForFinished(60000));
        QVERIFY(ler(p + "/run.csv").startsWith("cycle,biots,"));

        // The checkpoint's cycle, from the record of a run of no ticks.
        QCOMPARE(rodar({"--resume", "c.ckpt", "--ticks", "0", "--meta", "m.json", "--quiet"}, p).status, 0);
        const int ciclo = QJsonDocument::fromJson(ler(p + "/m.json")).object()["first_cycle"].toInt();
        // A missing first_cycle would read as 0, which is also a multiple of 45; the lower bound
        // catches that. The cycle may be any later multiple, as the run goes on between the wait
        // and the kill.
        QVERIFY(ciclo >= 45 && ciclo % 45 == 0);

        // The same CSV name asks for the file to be continued instead of started again. From a
        // checkpoint at 45 the run ends at 82, so the file must close with the row of 80 and the
        // last tick's row, as the whole run's does.
        const Resultado r = rodar({"--resume", "c.ckpt", "--ticks", "37", "--stats", "run.csv",
                                   "--quiet"}, p);
        QVERIFY2(r.status == 0, r.erros.constData());
        QCOMPARE(rodar(mundo + QStringList{"--ticks", QString::number(ciclo + 37), "--stats",
                                           "whole.csv", "--every", "10", "--quiet"}, p).status, 0);
        QVERIFY(ler(p + "/run.csv") == ler(p + "/whole.csv"));
    }

    // A CSV that is not the one of the checkpoint's run is refused and left as it is.
    void resumeRefusesAnotherCsv_data()
    {
        // Each row replaces the first "de" in a good CSV with "para". The run has rows at 0, 10,
        // 20, 30, 40 and 50, and the newline in front ties the match to the start of a line, so
        // that a figure further along cannot match.
        QTest::addColumn<QByteArray>("de");
        QTest::addColumn<QByteArray>("para");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("header") << QByteArray("cycle,") << QByteArray("tick,")
                                << "its first line is not the CSV header";
        QTest::newRow("a row missing") << QByteArray("\n20,") << QByteArray("\n#20,")
                                       << "line 4 is not a row after the one before it";
        QTest::newRow("off the grid") << QByteArray("\n20,") << QByteArray("\n21,")
                                      << "its row of cycle 21 is not one of the run's (one every 10 cycles from 0)";
        // The 9 goes in front of the population figure, so 7 would become 97. The cycle is still
        // right, and only a comparison with the world in the checkpoint finds the difference.
        QTest::newRow("the checkpoint's row") << QByteArray("\n50,") << QByteArray("\n50,9")
                                              << "its row of cycle 50 is not that of the checkpoint's world";
        // An empty replacement means cut the file here. Rows 0, 10, 20 and 30 remain, four of the
        // five that come before cycle 50.
        QTest::newRow("cut short") << QByteArray("\n40,") << QByteArray("")
                                   << "it holds 4 of the run's 5 rows before the checkpoint's cycle 50";
    }

    void resumeRefusesAnotherCsv()
    {
        QFETCH(QByteArray, de);
        QFETCH(QByteArray, para);
        QFETCH(QString, mensagem);
        QTemporaryDir pasta;
        const QString p = pasta.path();
        QCOMPARE(rodar({"--seed", "2", "--size", "900x700", "--ticks", "50", "--stats", "a.csv",
                        "--checkpoint", "c.ckpt", "--quiet"}, p).status, 0);
        QByteArray csv = ler(p + "/a.csv");
        const int onde = csv.indexOf(de);
        QVERIFY(onde >= 0);
        // One byte past the match start keeps the newline that ends the row before, so the file is
        // short by whole rows and not broken inside one.
        if (para.isEmpty())
            csv.truncate(onde + 1);
        else
            csv.replace(onde, de.size(), para);
        escrever(p + "/a.csv", csv);
        const Resultado r = rodar({"--resume", "c.ckpt", "--ticks", "5", "--stats", "a.csv"}, p);
        QCOMPARE(r.status, 1);
        QCOMPARE(QString::fromLocal8Bit(r.erros), "zentoka-batch: cannot continue a.csv: " + mensagem + "\n");
        QVERIFY(ler(p + "/a.csv") == csv);
    }

    // A sweep of 2 seeds x 2 values through GNU Parallel, merged with the seed and the value
    // in front of each run's rows.
    void sweepThroughGnuParallel()
    {
        QTemporaryDir pasta;
        const QString p = pasta.path();
        QProcess s;
        s.setWorkingDirectory(p);
        // What follows "--" is passed on to each run; what comes before it belongs to the sweep
        // script.
        s.start(QStringLiteral(ZENTOKA_SOURCE "/scripts/zentoka-sweep"),
                {"--seeds", "3,5", "--param", "grain-energy=150,250", "--out", "sw", "--jobs",
                 "2", "--batch", QStringLiteral(ZENTOKA_BATCH), "--", "--ticks", "30",
                 "--size", "900x700", "--every", "15"});
        QVERIFY(s.waitForFinished(300000));
        QVERIFY2(s.exitCode() == 0, s.readAllStandardError().constData());

        const QList<QByteArray> todas = linhas(ler(p + "/sw/sweep.csv"));
        // One header, then four runs of three rows each, at cycles 0, 15 and 30.
        QCOMPARE(todas.size(), 1 + 4 * 3);
        QVERIFY(todas[0].startsWith("seed,grain_energy,cycle,biots,"));
        // Counts on through all four runs, so the merged file must have the seeds as the outer
        // order and the values as the inner one, whichever of the two parallel jobs ends first.
        int i = 1;
        for (const char *seed : {"3", "5"}) {
            for (const char *energia : {"150", "250"}) {
                // Each run alone gives the rows merged for it.
                QTemporaryDir sozinho;
                QCOMPARE(rodar({"--seed", seed, "--grain-energy", energia, "--ticks", "30",
                                "--size", "900x700", "--every", "15", "--stats", "s.csv"},
                               sozinho.path()).status, 0);
                const QList<QByteArray> proprias = linhas(ler(sozinho.filePath("s.csv")));
                // Starts at 1 to pass over each run's own header; the merged file has a single
                // one.
                for (int k = 1; k < proprias.size(); ++k)
                    QCOMPARE(todas[i++], QByteArray(seed) + ',' + energia + ',' + proprias[k]);
                const QString run = p + "/sw/seed-" + seed + "_grain-energy-" + energia;
                const QJsonObject meta = QJsonDocument::fromJson(ler(run + "/meta.json")).object();
                QCOMPARE(meta["seed"].toInt(), QString(seed).toInt());
            }
        }
    }

    // Fault: runs started in the same second drew the same seed from the clock.
    void seedsDrawnInParallelDiffer()
    {
        QTemporaryDir pasta;
        QList<QProcess *> corridas;
        // All four are started before any is waited for, so that their start times lie close
        // together. The parent object deletes those left over if a check below returns early.
        for (int i = 0; i < 4; ++i) {
            auto *c = new QProcess(this);
            c->setWorkingDirectory(pasta.path());
            c->start(QStringLiteral(ZENTOKA_BATCH), {"--ticks", "1", "--size", "900x700"});
            corridas << c;
        }
        QSet<QByteArray> sementes;
        for (QProcess *c : corridas) {
            QVERIFY(c->waitForFinished(60000));
            // With no --seed given, the first line of standard output names the seed drawn. The
            // lines differ in that number alone, so four different lines mean four different
            // seeds.
            const QByteArray linha = c->readAllStandardOutput().split('\n').first();
            QVERIFY2(linha.startsWith("zentoka-batch: seed "), linha.constData());
            sementes.insert(linha);
            delete c;
        }
        QCOMPARE(sementes.size(), 4);
    }

    // Fault: a hang-up killed the run and a second Ctrl-C left a hidden temporary file.
    void everyEndingSignalLeavesNoTemporaryFile_data()
    {
        QTest::addColumn<int>("sinal");
        QTest::addColumn<bool>("duasVezes");
        QTest::newRow("hang-up") << int(SIGHUP) << false;
        QTest::newRow("polite kill") << int(SIGTERM) << false;
        QTest::newRow("second Ctrl-C") << int(SIGINT) << true;
    }

    void everyEndingSignalLeavesNoTemporaryFile()
    {
        QFETCH(int, sinal);
        QFETCH(bool, duasVezes);
        QTemporaryDir pasta;
        const QString p = pasta.path();
        QProcess c;
        c.setWorkingDirectory(p);
        // A large crowd, a row at every tick and a save every 20 ticks keep the program writing
        // much of the time, which makes it likely that the signal arrives with a file half done.
        c.start(QStringLiteral(ZENTOKA_BATCH),
                {"--seed", "2", "--ticks", "4000000000", "--size", "2048x1536", "--population",
                 "1500", "--stats", "s.csv", "--every", "1", "--save", "w.xml", "--save-every",
                 "20", "--meta", "m.json"});
        QVERIFY(c.waitForStarted());
        // The first save shows that the run is past its start and that there is a whole w.xml for
        // later saves to replace.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(p + "/w.xml"), 120000);
        const auto pid = static_cast<pid_t>(c.processId());
        ::kill(pid, sinal);
        if (duasVezes)
            ::kill(pid, sinal);
        QVERIFY(c.waitForFinished(60000));
        QCOMPARE(ocultos(p), QStringList());
        if (duasVezes) {
            // Two equal signals sent so close together can merge into one while pending. The run
            // may then end in order with 130, or be ended by the second signal, and both are
            // accepted.
            QVERIFY(c.exitStatus() == QProcess::CrashExit || c.exitCode() == 128 + sinal);
            // A second signal may cut the last writes short, so only the absence of hidden files
            // is asked of that case.
            return;
        }
        QCOMPARE(c.exitStatus(), QProcess::NormalExit);
        QCOMPARE(c.exitCode(), 128 + sinal);
        const QList<QByteArray> l = linhas(ler(p + "/s.csv"));
        const QByteArray ciclo = l.last().split(',').first();
        // The save and the last row must be of the same cycle: a signal ends the run on one tick
        // for all outputs.
        QVERIFY(ler(p + "/w.xml").contains("<simulation cicles=\"" + ciclo + "\""));
        const QJsonObject meta = QJsonDocument::fromJson(ler(p + "/m.json")).object();
        QCOMPARE(meta["end_reason"].toString(), sinal == SIGHUP ? "SIGHUP" : "SIGTERM");
    }

    // A reader that stops reading the streamed rows ends the run as a signal does.
    void closedPipeEndsTheRunWithCompleteFiles()
    {
        QTemporaryDir pasta;
        const QString p = pasta.path();
        QProcess sh;
        sh.setWorkingDirectory(p);
        // PIPESTATUS exists in bash and not in a plain sh. Its first entry is the status of the
        // batch program, where $? would give that of head.
        sh.start(QStringLiteral("bash"),
                 {"-c", QStringLiteral("'%1' --seed 3 --ticks 4000000000 --size 900x700 --every 1 "
                                       "--stats - --save w.xml | head -n 5 >/dev/null; "
                                       "echo ${PIPESTATUS[0]}")
                            .arg(QStringLiteral(ZENTOKA_BATCH))});
        QVERIFY(sh.waitForFinished(120000));
        QCOMPARE(sh.readAllStandardOutput().trimmed(), QByteArray::number(128 + SIGPIPE));
        // A process killed by SIGPIPE would give the same status of 141, so the complete save is
        // what shows that the run closed its files before ending.
        QVERIFY(ler(p + "/w.xml").endsWith("</simulation>\n"));
        QCOMPARE(ocultos(p), QStringList());
    }

    // Fault: the progress line was 85 to 94 characters and scrolled in an 80-column terminal.
    void progressLineFitsTheTerminal_data()
    {
        QTest::addColumn<int>("colunas");
        QTest::newRow("80") << 80;
        QTest::newRow("50") << 50;
    }

    void progressLineFitsTheTerminal()
    {
        QFETCH(int, colunas);
        QTemporaryDir pasta;
        const QByteArray programa = ZENTOKA_BATCH;
        struct winsize tamanho = {};
        tamanho.ws_col = static_cast<unsigned short>(colunas);
        tamanho.ws_row = 24;
        int mestre = -1;
        // The child gets a terminal of the given width as its standard streams, which the pipes of
        // QProcess would not be. The call returns twice, with 0 in the child.
        const pid_t filho = forkpty(&mestre, nullptr, nullptr, &tamanho);
        QVERIFY(filho >= 0);
        if (filho == 0) {
            // The child is a copy of the test process until execl succeeds. It must leave through
            // _exit on failure, since returning would go on with the tests and remove the
            // temporary directory that the parent still uses.
            if (::chdir(pasta.path().toLocal8Bit().constData()) != 0)
                ::_exit(127);
            ::execl(programa.constData(), programa.constData(), "--seed", "1", "--ticks",
                    "4000000000", "--size", "1600x1200", static_cast<char *>(nullptr));
            ::_exit(127);
        }
        QByteArray texto;
        char bloco[4096];
        // Each drawing of the line brings a carriage return, so four of them give several full
        // drawings. A read of 0 or less means that the child has gone, and the check further down
        // reports it.
        while (texto.count('\r') < 4) {
            const ssize_t n = ::read(mestre, bloco, sizeof bloco);
            if (n <= 0)
                break;
            texto.append(bloco, static_cast<int>(n));
        }
        ::kill(filho, SIGINT);
        // The rest is read before waiting for the child. If the terminal's buffer filled up with
        // nobody reading, the child could block on a write and waitpid would never return.
        for (ssize_t n; (n = ::read(mestre, bloco, sizeof bloco)) > 0;)
            texto.append(bloco, static_cast<int>(n));
        int estado = 0;
        ::waitpid(filho, &estado, 0);
        ::close(mestre);
        QVERIFY2(texto.count('\r') >= 4, texto.constData());
        int desenhadas = 0;
        for (QByteArray l : texto.split('\r')) {
            // The summary of the interrupted run also gives ticks/s but is not redrawn in place,
            // so the width rule does not apply to it.
            if (!l.contains("ticks/s") || l.contains("interrupted"))
                continue;
            // The erase sequence takes bytes but no columns, so it is removed before measuring.
            l.replace("\033[K", "");
            // Strictly less, so at most 79 characters in 80 columns: the last column stays free
            // and the cursor does not wrap.
            QVERIFY2(l.size() < colunas, l.constData());
            ++desenhadas;
        }
        // Makes sure that the filter above did not skip every line and pass with nothing measured.
        QVERIFY(desenhadas >= 2);
    }

    // Fault: any file was taken for a configuration, and what it lacked silently came from
    // values that --help does not show.
    void configurationFileIsReported_data()
    {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("mensagem");
        const QString nada = "zentoka-batch: c.cfg: not a configuration file (it holds no number; "
                             "it should hold six, one per line: width, height, grainenergy, "
                             "energyceil, mutationprobability, mutationintensity)\n";
        QTest::newRow("empty") << QByteArray() << 1 << nada;
        // The file holds bare numbers, one per line, and their place tells what they are. A name
        // in front of the number makes the line count as none.
        QTest::newRow("text") << QByteArray("width=1600\n") << 1 << nada;
        QTest::newRow("a CSV") << QByteArray("cycle,biots\n0,3\n") << 1 << nada;
        // The two numbers are taken as width and height by their order. The other four keep the
        // world's own values, and the message has to show each of them.
        QTest::newRow("two numbers") << QByteArray("1600\n1200\n") << 0
            << "zentoka-batch: c.cfg: read width 1600, height 1200; missing grainenergy 200, "
               "energyceil 30000, mutationprobability 10, mutationintensity 1 (these are the "
               "world's built-in values; options given override them)\n";
        QTest::newRow("complete") << QByteArray("1600\n1200\n150\n40000\n50\n2\n") << 0
            << "zentoka-batch: c.cfg: read width 1600, height 1200, grainenergy 150, "
               "energyceil 40000, mutationprobability 50, mutationintensity 2\n";
    }

    void configurationFileIsReported()
    {
        QFETCH(QByteArray, texto);
        QFETCH(int, status);
        QFETCH(QString, mensagem);
        QTemporaryDir pasta;
        escrever(pasta.filePath("c.cfg"), texto);
        const Resultado r = rodar({"--seed", "1", "--ticks", "2", "--config", "c.cfg", "--stats",
                                   "s.csv"}, pasta.path());
        QCOMPARE(r.status, status);
        QVERIFY2(QString::fromLocal8Bit(r.erros).startsWith(mensagem), r.erros.constData());
        // A refused configuration must stop the run before it makes any output.
        QCOMPARE(QFile::exists(pasta.filePath("s.csv")), status == 0);
    }

    // Fault: --stats could name the --config file and overwrite it.
    void outputsNeverReplaceTheConfiguration_data()
    {
        QTest::addColumn<QString>("opcao");
        for (const char *o : {"--stats", "--save", "--meta", "--checkpoint"})
            QTest::newRow(o) << QString::fromLatin1(o);
    }

    void outputsNeverReplaceTheConfiguration()
    {
        QFETCH(QString, opcao);
        QTemporaryDir pasta;
        escrever(pasta.filePath("c.cfg"), "1600\n1200\n200\n55924\n60\n1\n");
        // The leading "./" makes the two names differ as text while they mean the same file, so
        // comparing the strings would not be enough.
        const Resultado r = rodar({"--ticks", "2", "--config", "c.cfg", opcao, "./c.cfg"},
                                  pasta.path());
        QCOMPARE(r.status, 1);
        // Only the end is compared, because the report on the configuration that was read may come
        // first.
        QVERIFY2(r.erros.endsWith(opcao.toLatin1() +
                                  " would replace the configuration file given to --config\n"),
                 r.erros.constData());
        QCOMPARE(ler(pasta.filePath("c.cfg")), QByteArray("1600\n1200\n200\n55924\n60\n1\n"));
    }

    // Fault: "--" was an unknown option; a full disk said "write error" or nothing of why; the
    // summary changed streams between a normal and an interrupted end and went to standard
    // output on failure.
    void doubleDashEndsTheOptions()
    {
        QTemporaryDir pasta;
        const Resultado r = rodar({"--seed", "1", "--ticks", "3", "--size", "900x700", "--"},
                                  pasta.path());
        QCOMPARE(r.status, 0);
        // After "--" even a word with dashes is a plain argument, and the program takes none, so
        // --quiet must be refused and not obeyed.
        const Resultado s = rodar({"--ticks", "3", "--", "--quiet"}, pasta.path());
        QCOMPARE(s.status, 2);
        QCOMPARE(s.erros, QByteArray("zentoka-batch: unexpected argument '--quiet' (see --help)\n"));
    }

    void fullDiskIsNamedForEveryOutput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("nome");
        QTest::newRow("save") << QStringList{"--save", "/dev/full"} << "/dev/full";
        QTest::newRow("stats") << QStringList{"--stats", "/dev/full"} << "/dev/full";
        QTest::newRow("meta") << QStringList{"--meta", "/dev/full"} << "/dev/full";
        QTest::newRow("checkpoint") << QStringList{"--checkpoint", "/dev/full"} << "/dev/full";
        // Here the write already fails at tick 2 of 5, in the middle of the run and not at its
        // end.
        QTest::newRow("save every") << QStringList{"--save", "/dev/full", "--save-every", "2"}
                                    << "/dev/full";
        QTest::newRow("streamed rows") << QStringList{"--stats", "-"} << "standard output";
    }

    void fullDiskIsNamedForEveryOutput()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, nome);
        QTemporaryDir pasta;
        const QString saida = pasta.filePath("stdout");
        const bool naSaida = nome == "standard output";
        // Writing to /dev/full fails with "No space left on device". For streamed rows standard
        // output itself has to be that device; in the other cases it goes to a file, so that the
        // test can see it stayed empty.
        const Resultado r = rodar(QStringList{"--seed", "1", "--ticks", "5", "--size", "900x700"} + args,
                                  pasta.path(), naSaida ? QStringLiteral("/dev/full") : saida);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.erros.contains("zentoka-batch: cannot write " + nome.toLatin1() +
                                  ": No space left on device\n"),
                 r.erros.constData());
        // The summary of a failed run is not taken for a result.
        QVERIFY(r.erros.contains("ticks in "));
        if (!naSaida)
            QCOMPARE(ler(saida), QByteArray());
    }

    void streamedRowsAreTheFileRows()
    {
        QTemporaryDir pasta;
        const QStringList args = {"--ticks", "40", "--size", "900x700", "--every", "4"};
        const Resultado r = rodar(args + QStringList{"--stats", "-"}, pasta.path());
        QCOMPARE(r.status, 0);
        // The rows take up standard output, so the seed line moves to standard error. The second
        // run uses the seed read from it, which also proves that the printed seed is enough to
        // repeat the run.
        const QRegularExpressionMatch m =
            QRegularExpression("^zentoka-batch: seed (\\d+)\n").match(QString::fromLatin1(r.erros));
        QVERIFY2(m.hasMatch(), r.erros.constData());
        QVERIFY(r.erros.contains("zentoka-batch: 40 ticks in "));
        QCOMPARE(rodar(args + QStringList{"--seed", m.captured(1), "--stats", "s.csv"},
                       pasta.path()).status, 0);
        QCOMPARE(r.saida, ler(pasta.filePath("s.csv")));
    }

    void populationAndExtinction()
    {
        QTemporaryDir pasta;
        const QString p = pasta.path();
        // 1600x1200 makes 7 or 8 first creatures; asking for the number drawn changes nothing.
        QCOMPARE(rodar({"--seed", "6", "--ticks", "20", "--size", "1600x1200", "--stats",
                        "a.csv"}, p).status, 0);
        const QByteArray a = ler(p + "/a.csv");
        const QByteArray n = linhas(a)[1].split(',')[1];
        // Asking for the number that would be drawn anyway must leave the random sequence as it
        // was, or the rows after the start would differ.
        QCOMPARE(rodar({"--seed", "6", "--ticks", "20", "--size", "1600x1200", "--stats",
                        "b.csv", "--population", QString::fromLatin1(n)}, p).status, 0);
        QCOMPARE(ler(p + "/b.csv"), a);
        QCOMPARE(rodar({"--seed", "6", "--ticks", "0", "--size", "1600x1200", "--stats",
                        "c.csv", "--population", "2000"}, p).status, 0);
        QCOMPARE(linhas(ler(p + "/c.csv"))[1].split(',')[1], QByteArray("2000"));

        // Without food every biot starves within a few dozen ticks.
        const Resultado r = rodar({"--seed", "1", "--ticks", "1000000", "--size", "900x700",
                                   "--grain-energy", "1", "--energy-ceil", "0", "--every",
                                   "1000", "--stop-when-extinct", "--stats", "e.csv", "--save",
                                   "e-{seed}-{tick}.xml", "--meta", "e.json"}, p);
        QCOMPARE(r.status, 0);
        const QList<QByteArray> e = linhas(ler(p + "/e.csv"));
        const QList<QByteArray> ultima = e.last().split(',');
        QCOMPARE(ultima[1], QByteArray("0"));
        // The row before the last still has living biots, so the end is recorded once and at once,
        // without further empty rows.
        QVERIFY(linhas(ler(p + "/e.csv"))[e.size() - 2].split(',')[1] != "0");
        // Rows are due every 1000 cycles, so a last row below 1000 shows that extinction writes a
        // row of its own, off the grid.
        QVERIFY(ultima[0].toInt() < 1000);
        QVERIFY2(r.saida.startsWith("zentoka-batch: extinct at cycle " + ultima[0] + ": "),
                 r.saida.constData());
        QVERIFY(QFile::exists(p + "/e-1-" + QString::fromLatin1(ultima[0]) + ".xml"));
        const QJsonObject meta = QJsonDocument::fromJson(ler(p + "/e.json")).object();
        QCOMPARE(meta["end_reason"].toString(), QStringLiteral("extinct"));
        QCOMPARE(meta["final"].toObject()["biots"].toInt(), 0);
        QCOMPARE(meta["ticks"].toInt(), ultima[0].toInt());
    }

    void metaRecordsTheRun()
    {
        QTemporaryDir pasta;
        const Resultado r = rodar({"--ticks", "12", "--size", "900x700", "--mutation-probability",
                                   "30", "--meta", "run-{seed}.json", "--quiet"}, pasta.path());
        QCOMPARE(r.status, 0);
        const QStringList metas = QDir(pasta.path()).entryList({"run-*.json"});
        QCOMPARE(metas.size(), 1);
        const QJsonObject m =
            QJsonDocument::fromJson(ler(pasta.filePath(metas.first()))).object();
        // The seed is read as a double because toInt gives 0 for a number beyond the range of int.
        // The 'f' format with no decimals keeps it from being printed with an exponent.
        QCOMPARE(metas.first(), "run-" + QString::number(m["seed"].toDouble(), 'f', 0) + ".json");
        QCOMPARE(m["program"].toString(), QStringLiteral("zentoka-batch"));
        QVERIFY(!m["version"].toString().isEmpty());
        QVERIFY(m.contains("revision"));
        QCOMPARE(m["seed_drawn"].toBool(), true);
        QCOMPARE(m["ticks"].toInt(), 12);
        QCOMPARE(m["world"].toObject()["mutation_probability"].toInt(), 30);
        QCOMPARE(m["world"].toObject()["width"].toInt(), 900);
        // Not given on the command line, so the record must hold the value in force and not just
        // the options typed.
        QCOMPARE(m["options"].toObject()["every"].toInt(), 10);
        QCOMPARE(m["final"].toObject()["cycle"].toInt(), 12);
        QCOMPARE(m["options"].toObject()["maths"].toString(), QStringLiteral("libc"));
        QVERIFY2(m["c_library"].toString().startsWith("glibc 2."), qPrintable(m["c_library"].toString()));
        QVERIFY(m["ticks_per_second"].toDouble() > 0);
        QVERIFY(QDateTime::fromString(m["start"].toString(), Qt::ISODateWithMs).isValid());
        // ISO dates of the same form sort as text in order of time. Equal is allowed, since so
        // short a run may start and end within one millisecond.
        QVERIFY(m["end"].toString() >= m["start"].toString());

        const Resultado v = rodar({"--version"}, pasta.path());
        QCOMPARE(v.status, 0);
        QVERIFY2(v.saida.startsWith("zentoka-batch " + m["version"].toString().toLatin1()),
                 v.saida.constData());
    }

    // Fault: --meta - wrote a file named "-". It goes to standard output as the streams' "-"
    // does, the messages to standard error, and it is one of the outputs that may be "-".
    void metaToStandardOutput()
    {
        QTemporaryDir pasta;
        const Resultado r = rodar({"--seed", "4", "--ticks", "12", "--size", "900x700", "--meta", "-"},
                                  pasta.path());
        QVERIFY2(r.status == 0, r.erros.constData());
        QJsonParseError erro;
        const QJsonObject m = QJsonDocument::fromJson(r.saida, &erro).object();
        // The parser also reports an error for text after the document, so this proves that
        // nothing but the JSON went to standard output.
        QVERIFY2(erro.error == QJsonParseError::NoError, r.saida.constData());
        QCOMPARE(m["final"].toObject()["cycle"].toInt(), 12);
        QCOMPARE(m["options"].toObject()["meta"].toString(), QStringLiteral("-"));
        QVERIFY2(r.erros.startsWith("zentoka-batch: 12 ticks in "), r.erros.constData());
        QCOMPARE(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());

        // Two outputs on one stream would mix their bytes, so this is refused as a usage error
        // with status 2.
        const Resultado dois = rodar({"--ticks", "1", "--stats", "-", "--meta", "-"}, pasta.path());
        QCOMPARE(dois.status, 2);
        QVERIFY2(dois.erros.startsWith("zentoka-batch: only one of --stats, --phylogeny, --newick, "
                                       "--genomes, --meta and --evolution can be '-'"),
                 dois.erros.constData());
    }
};

QTEST_MAIN(TesteExperimentos)
#include "tst_batch_experimentos.moc"
