/*
 * Runs the sweep script and the Slurm batch script as child processes in temporary folders and
 * judges them by exit status, messages and the files they leave. The usual measure is a direct run
 * of the runner with the same seed and options: a sweep's output has to equal it byte for byte.
 * varrer and batch both go through rodar, which fixes the folder, the environment and the time
 * limit of a child. The tests of Ctrl-C, ssh and Slurm handle their own long-lived processes as
 * well, and have to stop them before the temporary folder goes.
 */
#include "arquivo_texto.h"
#include "programa.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/ioctl.h>
#include <unistd.h>

// scripts/zentoka-sweep and the Slurm example, run as a user runs them: what they refuse
// before starting, where runs find their inputs and which runner they use, how a sweep ends,
// and jobs sent over ssh to a server started here on 127.0.0.1.
class TesteVarredura : public QObject {
    Q_OBJECT

    struct Resultado {
        // rodar fills this by position, so the order of the fields matters: erros and saida have
        // the same type, and swapping them would still compile.
        int status = -1;
        QByteArray erros;
        QByteArray saida;
    };

    // The environment of this process with its PATH replaced. Only system folders are searched by
    // default, and initTestCase makes sure they hold no runner, so a runner that gets used was
    // named by the test or found by the script.
    static QProcessEnvironment ambiente(const QString &path = QStringLiteral("/usr/bin:/bin"))
    {
        QProcessEnvironment a = QProcessEnvironment::systemEnvironment();
        a.insert(QStringLiteral("PATH"), path);
        return a;
    }

    // Runs a program to its end in the folder pasta. The call inside needs its leading :: because
    // this member hides the global function of the same name.
    static Resultado rodar(const QString &programa, const QStringList &args, const QString &pasta,
                           const QProcessEnvironment &amb = ambiente())
    {
        ComoRodar como;
        como.pasta = pasta;
        como.ambiente = amb.toStringList();
        como.prazo = 240000;
        const Rodada r = ::rodar(programa, args, como);
        return {r.status, r.erros, r.saida};
    }

    // Runs the script from the source tree. Tests that get as far as starting runs with it pass
    // --batch, while those about finding the runner use the copy that arvore makes.
    static Resultado varrer(const QStringList &args, const QString &pasta,
                            const QProcessEnvironment &amb = ambiente())
    {
        return rodar(QStringLiteral(ZENTOKA_SOURCE "/scripts/zentoka-sweep"), args, pasta, amb);
    }

    // Runs the runner directly, to prepare inputs and to produce the files a sweep is compared
    // with.
    static Resultado batch(const QStringList &args, const QString &pasta)
    {
        return rodar(QStringLiteral(ZENTOKA_BATCH), args, pasta);
    }

    // A checkout with a build, as `make build` leaves it: the script beside build/src.
    static QString arvore(const QString &pasta)
    {
        // The script is copied and the runner linked, so the script's own location is inside this
        // checkout and build/src lies where a real build would put it. Returns the path of the
        // copied script.
        QDir().mkpath(pasta + "/scripts");
        QDir().mkpath(pasta + "/build/src");
        QFile::copy(QStringLiteral(ZENTOKA_SOURCE "/scripts/zentoka-sweep"),
                    pasta + "/scripts/zentoka-sweep");
        QFile::link(QStringLiteral(ZENTOKA_BATCH), pasta + "/build/src/zentoka-batch");
        return pasta + "/scripts/zentoka-sweep";
    }

    // One small configuration shared by the tests that pass --config, built on the first call and
    // returned by reference.
    static const QByteArray &configuracao()
    {
        static const QByteArray c("900\n700\n150\n30000\n40\n1\n");
        return c;
    }

    // A one-node Slurm cluster of tests/support/slurm-local, in a folder of its own, for as
    // long as the object lives: its daemons go when the object goes, even on a failed check,
    // and when this process ends anyhow, since the script stops them at the end of its input.
    struct Aglomerado {
        QProcess script;
        QStringList ambiente;  // SLURM_CONF and the marker of the cluster's processes
        QByteArray erros;
        // pronto and pulado tell three outcomes apart: ready to use, not possible on this machine,
        // or, when both are false, failed, with erros holding what the script said.
        bool pronto = false;
        bool pulado = false;

        QString pasta;

        // Starts the script and returns when it has said it is ready, has ended or has used up the
        // three minutes. If it cannot be started at all, both flags stay false.
        explicit Aglomerado(const QString &p) : pasta(p)
        {
            QDir().mkpath(pasta);
            script.start(QStringLiteral(ZENTOKA_SOURCE "/tests/support/slurm-local"), {pasta});
            if (!script.waitForStarted())
                return;
            QByteArray saida;
            const QDeadlineTimer limite(180000);
            // Waiting in slices of 200 ms lets the loop notice a script that ends early as well as
            // the deadline. The text looked for starts with a newline, so it matches ready on a
            // line of its own after earlier output.
            while (!saida.contains("\nready\n") && !limite.hasExpired() &&
                   script.state() == QProcess::Running) {
                script.waitForReadyRead(200);
                saida += script.readAllStandardOutput();
            }
            // A wait of zero lets QProcess take note of an exit that has already happened, so that
            // the state and exit code read next are current.
            script.waitForFinished(0);
            erros = script.readAllStandardError();
            // Exit status 77 is the usual way for a test script to say that it was skipped.
            pulado = script.state() == QProcess::NotRunning && script.exitCode() == 77;
            pronto = saida.contains("\nready\n");
            // Of the script's output, the lines with an equals sign are settings in the form
            // NAME=value; the rest is talk.
            for (const QByteArray &l : saida.split('\n')) {
                if (l.contains('='))
                    ambiente << QString::fromLocal8Bit(l);
            }
        }

        // Stops the cluster; true when its script ended well and no daemon it started is left.
        bool parar()
        {
            // The destructor calls this again after an explicit stop, and then it ends here.
            if (script.state() == QProcess::NotRunning)
                return false;
            // The process ids are collected before the shutdown, since a daemon that ends well may
            // take its pid file along.
            QList<pid_t> daemons;
            for (const QString &f : QDir(pasta + "/run").entryList({"*.pid"}, QDir::Files))
                daemons << ler(pasta + "/run/" + f).trimmed().toInt();
            // The end of its input is the script's signal to stop the cluster. terminate is kept
            // for a script that has not finished two minutes later, and that counts as a failure.
            script.closeWriteChannel();
            if (!script.waitForFinished(120000)) {
                script.terminate();
                script.waitForFinished(30000);
                return false;
            }
            for (pid_t d : daemons) {
                // Signal 0 sends nothing and only asks whether the process exists. An unreadable
                // pid file gives 0, which has to be caught first, because kill with 0 addresses
                // the caller's whole process group.
                if (d <= 0 || ::kill(d, 0) == 0)
                    return false;
            }
            return script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
        }

        // Runs on each way out of the test, including the early return of a failed check or a
        // skip.
        ~Aglomerado() { parar(); }
    };

private slots:
    void initTestCase()
    {
        // A runner in these folders would let a sweep succeed through the PATH where the tests
        // expect it to find the build's own. When initTestCase fails, Qt runs none of the tests.
        QVERIFY2(QStandardPaths::findExecutable("zentoka-batch", {"/usr/bin", "/bin"}).isEmpty(),
                 "the tests need a PATH without a zentoka-batch");
    }

    void refusedBeforeAnythingStarts_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("mensagem");
        // A valid start that the rows extend, so that the one thing added is what gets refused.
        const QStringList s = {"--seeds", "1", "--out", "sw"};
        QTest::newRow("seed twice") << QStringList{"--seeds", "1,1"}
                                    << "--seeds: seed 1 is given more than once";
        // The range stands for 1, 2 and 3, so the single 2 after it is a repeat.
        QTest::newRow("seed in a range and alone") << QStringList{"--seeds", "1-3,2"}
                                                   << "--seeds: seed 2 is given more than once";
        QTest::newRow("range backwards") << QStringList{"--seeds", "5-1"}
                                         << "--seeds: the range 5-1 runs backwards (write 1-5)";
        QTest::newRow("empty seed") << QStringList{"--seeds", "1,,2"} << "--seeds: '' is not a seed";
        // 4294967296 is 2 to the power of 32, one more than the largest 32-bit seed.
        QTest::newRow("seed beyond 32 bits") << QStringList{"--seeds", "4294967296"}
                                             << "--seeds: '4294967296' is not a seed";
        QTest::newRow("value twice") << s + QStringList{"--param", "grain-energy=150,150"}
                                     << "--param grain-energy: the value 150 is given more than once";
        QTest::newRow("parameter twice")
            << s + QStringList{"--param", "grain-energy=150", "--param", "grain-energy=200"}
            << "--param grain-energy is given more than once";
        QTest::newRow("seed swept") << s + QStringList{"--param", "seed=1,2"}
                                    << "--param seed: the sweep sets --seed for every run itself";
        // Fault: newer GNU Parallel takes any --jobs as Perl code, a word as one run at a time.
        QTest::newRow("jobs not a number") << s + QStringList{"--jobs", "many"}
            << "--jobs: 'many' is not a number of runs at a time (N, +N, -N or N%)";
        for (const QStringList &o : {QStringList{"--quiet"}, QStringList{"--stats", "s.csv"},
                                     QStringList{"--meta=m.json"}, QStringList{"--seed", "4"}}) {
            // The message names the option without its value, so --meta=m.json is cut to --meta at
            // the equals sign; the other options have none and stay whole.
            const QString nome = o.first().section('=', 0, 0);
            QTest::newRow(qPrintable(nome + " after --"))
                << s + QStringList{"--", "--ticks", "5"} + o
                << nome + " after --: the sweep sets it for every run itself (see --help)";
        }
        QTest::newRow("--resume after --")
            << s + QStringList{"--", "--resume", "run.ckpt", "--ticks", "5"}
            << "--resume after --: every run of a sweep starts from its own seed";
        // none.ckpt does not exist. The first row expects that to be reported, while the rows that
        // add a world option expect the option to be named instead, so options have to be checked
        // before the checkpoint is looked for.
        const QStringList f = {"--seeds", "1", "--out", "sw", "--fork-from", "none.ckpt"};
        QTest::newRow("fork of a missing checkpoint") << f
                                                      << "--fork-from none.ckpt: no such file";
        QTest::newRow("fork of a series")
            << QStringList{"--seeds", "1", "--fork-from", "run-{tick}.ckpt"}
            << "--fork-from run-{tick}.ckpt: one checkpoint, not a series (zentoka-batch --resume "
               "'run-{tick}.ckpt' --at CYCLE --ticks 0 --checkpoint moment.ckpt writes the moment "
               "of CYCLE)";
        QTest::newRow("fork with a world option swept")
            << f + QStringList{"--param", "mutation-probability=10,60"}
            << "--param mutation-probability: a fork continues the world in its checkpoint, "
               "which --mutation-probability cannot change";
        QTest::newRow("fork with a world option after --")
            << f + QStringList{"--", "--ticks", "5", "--config=c.cfg"}
            << "--config after --: a fork continues the world in its checkpoint, which --config "
               "cannot change";
        QTest::newRow("--fork after --") << s + QStringList{"--", "--ticks", "5", "--fork", "3"}
            << "--fork after --: a sweep forks a checkpoint with --fork-from CKPT --seeds LIST";
        // The option is valid before the -- and is refused because it appears again behind it.
        QTest::newRow("--evolution given twice")
            << s + QStringList{"--evolution", "--", "--ticks", "5", "--evolution", "e.csv"}
            << "--evolution after --: the sweep sets it for every run itself (see --help)";
        QTest::newRow("swept and after --")
            << s + QStringList{"--param", "grain-energy=150", "--", "--ticks", "5",
                               "--grain-energy", "9"}
            << "--grain-energy is given both by --param and after --";
    }

    // The error text is compared whole, so one line and nothing else may be printed. The folder
    // must stay empty too: even the output folder given by --out may not be made before the
    // arguments are accepted.
    void refusedBeforeAnythingStarts()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, mensagem);
        QTemporaryDir pasta;
        const Resultado r = varrer(args, pasta.path());
        QCOMPARE(r.status, 2);
        QCOMPARE(QString::fromLocal8Bit(r.erros), "zentoka-sweep: " + mensagem + "\n");
        QCOMPARE(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // Fault: --help went to standard error with the status of bad arguments.
    void helpNamesWhatTheSweepSets()
    {
        QTemporaryDir pasta;
        const Resultado r = varrer({"--help"}, pasta.path());
        QCOMPARE(r.status, 0);
        // simplified turns each run of spaces and line breaks into one space, so the check does
        // not depend on where the help text wraps.
        QVERIFY2(r.saida.simplified().contains(
                     "The sweep gives every run --seed, --stats stats.csv, --meta meta.json and "
                     "--quiet itself"),
                 r.saida.constData());
        QCOMPARE(r.erros, QByteArray());
    }

    void forkFromRefusesWhatIsNoCheckpoint_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("mensagem");
        // The part in brackets is the runner's own message, so for this row the sweep has to ask
        // the runner about the file. The folder row is turned down with a message of the sweep's
        // own.
        QTest::newRow("a text") << "text.ckpt"
            << "--fork-from text.ckpt: not a checkpoint the runner takes (text.ckpt: not a "
               "checkpoint file)";
        QTest::newRow("a folder") << "folder" << "--fork-from folder: not a file this user can read";
    }

    void forkFromRefusesWhatIsNoCheckpoint()
    {
        QFETCH(QString, nome);
        QFETCH(QString, mensagem);
        QTemporaryDir pasta;
        // Both inputs are made for each row, and the row's name picks the one that is passed.
        escrever(pasta.filePath("text.ckpt"), "900\n700\n");
        QDir(pasta.path()).mkdir(QStringLiteral("folder"));
        const Resultado r = varrer({"--seeds", "1-2", "--out", "sw", "--batch", ZENTOKA_BATCH,
                                    "--fork-from", nome, "--", "--ticks", "5"}, pasta.path());
        QCOMPARE(r.status, 2);
        QCOMPARE(QString::fromLocal8Bit(r.erros), "zentoka-sweep: " + mensagem + "\n");
        // The refusal has to come before the output folder is made.
        QVERIFY(!QFile::exists(pasta.filePath("sw")));
    }

    // One moment played again with three seeds, twice: each fork is the runner's own fork of
    // the checkpoint, the same seed gives the same files, different seeds different runs, and
    // forks.csv holds each fork's start, end and measures of evolution.
    void forksOfOneMomentAreReproducible()
    {
        QTemporaryDir pasta;
        const QString p = pasta.path();
        // The moment all the forks start from: the world of seed 4 at cycle 1000.
        QCOMPARE(batch({"--seed", "4", "--ticks", "1000", "--checkpoint", "moment.ckpt", "--quiet"},
                       p).status, 0);
        // From cycle 1000, 300 ticks with a row every 100 give rows at 1000, 1100, 1200 and 1300.
        // That is where the 1 + 4 lines below come from, the one being the header.
        const QStringList corrida = {"--ticks", "300", "--every", "100"};
        // The same sweep into two folders, so their files can be compared with each other.
        for (const QString &saida : {QStringLiteral("a"), QStringLiteral("b")}) {
            const Resultado r = varrer(QStringList{"--fork-from", "moment.ckpt", "--seeds", "1-3",
                                                   "--evolution", "--out", saida, "--batch",
                                                   ZENTOKA_BATCH, "--"} + corrida, p);
            QVERIFY2(r.status == 0, r.erros.constData());
        }
        for (const char *f : {"sweep.csv", "forks.csv", "seed-1/stats.csv", "seed-2/evolution.csv",
                                 "seed-3/stats.csv", "seed-3/evolution.csv"})
            QVERIFY2(ler(p + "/a/" + f) == ler(p + "/b/" + f), qPrintable(f));

        QList<QByteArray> corpos;
        for (int seed = 1; seed <= 3; ++seed) {
            const QString run = p + "/a/seed-" + QString::number(seed);
            const QString s = QString::number(seed);
            // The same fork made by the runner alone. direct.csv and direct-evolution.csv are
            // written anew for each seed, so they have to be compared before the next round.
            QCOMPARE(batch(QStringList{"--resume", "moment.ckpt", "--fork", s, "--stats",
                                       "direct.csv", "--evolution", "direct-evolution.csv"} +
                               corrida, p).status, 0);
            QVERIFY(ler(run + "/stats.csv") == ler(p + "/direct.csv"));
            QVERIFY(ler(run + "/evolution.csv") == ler(p + "/direct-evolution.csv"));
            const QJsonObject fork =
                QJsonDocument::fromJson(ler(run + "/meta.json")).object()["fork"].toObject();
            QCOMPARE(fork["seed"].toInt(), seed);
            QCOMPARE(fork["checkpoint_cycle"].toInt(), 1000);
            const QList<QByteArray> linhas = ler(run + "/stats.csv").trimmed().split('\n');
            QCOMPARE(linhas.size(), 1 + 4);
            QVERIFY(linhas[1].startsWith("1000,"));
            // The header and the row of cycle 1000 are dropped, because the forks share that
            // moment. What follows has to differ between any two seeds.
            corpos << linhas.mid(2).join('\n');
        }
        QVERIFY(corpos[0] != corpos[1] && corpos[1] != corpos[2] && corpos[0] != corpos[2]);

        const QList<QByteArray> resumo = ler(p + "/a/forks.csv").trimmed().split('\n');
        QCOMPARE(resumo.size(), 1 + 3);
        // forks.csv carries the columns of evolution.csv from the third on, so the expected header
        // is built from a real file and follows it when columns are added.
        const QByteArray cabecalhoEvolucao =
            ler(p + "/a/seed-1/evolution.csv").split('\n').first().split(',').mid(2).join(',');
        QCOMPARE(resumo[0], "seed,fork_cycle,cycle,biots," + cabecalhoEvolucao);
        for (int seed = 1; seed <= 3; ++seed) {
            const QString run = p + "/a/seed-" + QString::number(seed);
            const QByteArray ultima = ler(run + "/stats.csv").trimmed().split('\n').last();
            const QByteArray evolucao = ler(run + "/evolution.csv").trimmed().split('\n').last();
            // Put together from the run's own last rows: the seed, the cycle forked at, the last
            // cycle 1000 + 300 = 1300, the number of creatures from the second column of
            // stats.csv, then the measures of evolution.
            QCOMPARE(resumo[seed], QByteArray::number(seed) + ",1000,1300," +
                                       ultima.split(',')[1] + "," +
                                       evolucao.split(',').mid(2).join(','));
        }
    }

    // Each run works in a folder of its own, yet reads the files named from where the sweep
    // was started, as a run started there would.
    void relativeInputsComeFromTheStartFolder_data()
    {
        QTest::addColumn<QStringList>("entrada");
        QTest::newRow("config") << QStringList{"--config", "c.cfg"};
        QTest::newRow("config=") << QStringList{"--config=c.cfg"};
        QTest::newRow("load from a subfolder") << QStringList{"--load", "in/start.xml"};
    }

    void relativeInputsComeFromTheStartFolder()
    {
        QFETCH(QStringList, entrada);
        QTemporaryDir pasta;
        const QString p = pasta.path();
        // The configuration and the saved world are both made for each row, and entrada names the
        // one that is used.
        escrever(p + "/c.cfg", configuracao());
        QDir().mkpath(p + "/in");
        QCOMPARE(batch({"--seed", "9", "--size", "900x700", "--ticks", "30", "--save",
                        "in/start.xml", "--quiet"}, p).status, 0);
        const QStringList corrida = QStringList{"--ticks", "20", "--every", "5"} + entrada;

        const Resultado r = varrer(QStringList{"--seeds", "3", "--out", "sw", "--batch",
                                               ZENTOKA_BATCH, "--"} + corrida, p);
        QVERIFY2(r.status == 0, r.erros.constData());
        // Run from the start folder, where the relative name is right as it stands. The sweep's
        // run works in sw/seed-3, where no such file exists, so equal rows mean that the name was
        // resolved from the start folder.
        QCOMPARE(batch(QStringList{"--seed", "3", "--stats", "direct.csv"} + corrida, p).status, 0);
        QCOMPARE(ler(p + "/sw/seed-3/stats.csv"), ler(p + "/direct.csv"));
    }

    // Fault: a swept --load took its relative name from each run's folder, a value with '/'
    // made folders of its own and one with '&' lost it in the merged CSV. Each value has one
    // folder, its input is read from where the sweep started, and the merge holds it as given.
    void sweptValuesKeepTheirPathAndFolder()
    {
        QTemporaryDir pasta;
        const QString p = pasta.path();
        QDir().mkpath(p + "/in");
        // Two worlds of different size, seed and age, so that a run given the wrong one would not
        // produce the expected rows.
        QCOMPARE(batch({"--seed", "9", "--size", "900x700", "--ticks", "30", "--save", "in/a.xml",
                        "--quiet"}, p).status, 0);
        QCOMPARE(batch({"--seed", "8", "--size", "1000x800", "--ticks", "40", "--save",
                        "in/b&c d.xml", "--quiet"}, p).status, 0);
        const QStringList corrida = {"--ticks", "20", "--every", "5"};
        const Resultado r = varrer(QStringList{"--seeds", "3", "--param", "load=in/a.xml,in/b&c d.xml",
                                               "--out", "sw", "--batch", ZENTOKA_BATCH, "--"} + corrida,
                                   p);
        QVERIFY2(r.status == 0, r.erros.constData());
        // The characters that trouble a folder name are written as percent codes: / becomes %2F, &
        // becomes %26 and a space becomes %20. Each value therefore makes one folder directly
        // under sw, with none nested.
        QCOMPARE(QDir(p + "/sw").entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList({"seed-3_load-in%2Fa.xml", "seed-3_load-in%2Fb%26c%20d.xml"}));
        QByteArray esperado;
        for (const QString &v : {QStringLiteral("in/a.xml"), QStringLiteral("in/b&c d.xml")}) {
            QCOMPARE(batch(QStringList{"--seed", "3", "--load", v, "--stats", "direct.csv"} + corrida,
                           p).status, 0);
            const QList<QByteArray> linhas = ler(p + "/direct.csv").split('\n');
            // Splitting leaves an empty piece after the last newline, so more than 3 pieces means
            // a header and at least two rows.
            QVERIFY(linhas.size() > 3);
            // The header goes in once, from the first value, with the columns seed and load put in
            // front.
            if (esperado.isEmpty())
                esperado = "seed,load," + linhas.first() + "\n";
            // Each row gets the seed and the value exactly as given on the command line, not in
            // the coded form of the folder name.
            for (const QByteArray &l : linhas.mid(1)) {
                if (!l.isEmpty())
                    esperado += "3," + v.toLocal8Bit() + "," + l + "\n";
            }
        }
        QCOMPARE(ler(p + "/sw/sweep.csv"), esperado);
    }

    // Fault: on Ctrl-C GNU Parallel sent each run a second TERM 200 ms after the first, which
    // stops a run at once, before it has written its outputs. Here the save goes to a pipe
    // whose reader takes it only a second after the Ctrl-C: an output that takes that long.
    void ctrlCLeavesRunsTimeToWriteTheirOutputs()
    {
        QTemporaryDir pasta;
        const QString fila = pasta.filePath("lenta.xml");
        QVERIFY(::mkfifo(QFile::encodeName(fila).constData(), 0600) == 0);
        // Open before the run, which checks that the pipe has a reader; read from only later,
        // so that the run's save fills the pipe and waits.
        const int fd = ::open(QFile::encodeName(fila).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(fd >= 0);
        // Kept apart because the direct run at the end has to use the same world.
        const QStringList mundo = {"--size", "900x700", "--population", "200"};
        QProcess s;
        s.setWorkingDirectory(pasta.path());
        s.setProcessEnvironment(ambiente());
        // Runs in the child between fork and exec. A process group of its own lets the test signal
        // the sweep and what it started without hitting itself, and the default action is restored
        // because an ignored SIGINT would be inherited through exec. Only calls allowed after a
        // fork belong here.
        s.setChildProcessModifier([] {
            ::setpgid(0, 0);
            ::signal(SIGINT, SIG_DFL);
        });
        // So many ticks cannot finish within the test, so the run ends by the signal.
        s.start(QStringLiteral(ZENTOKA_SOURCE "/scripts/zentoka-sweep"),
                QStringList{"--seeds", "1", "--jobs", "1", "--out", "sw", "--batch", ZENTOKA_BATCH,
                            "--"} + mundo + QStringList{"--ticks", "4000000000", "--save", fila});
        QVERIFY(s.waitForStarted());
        // The run is in its ticks once its CSV is being written.
        const QString run = pasta.filePath("sw/seed-1");
        QTRY_VERIFY_WITH_TIMEOUT(
            !QDir(run).entryList({".stats.csv.saving-*"}, QDir::Files | QDir::Hidden).isEmpty(), 60000);
        ::kill(-static_cast<pid_t>(s.processId()), SIGINT);
        // The run took the Ctrl-C and is held in its save once the pipe is full.
        const auto guardado = [fd] {
            // FIONREAD tells how many bytes wait in the pipe. A Linux pipe holds 65536 by default,
            // so at that count the writer is blocked.
            int n = 0;
            return ::ioctl(fd, FIONREAD, &n) == 0 && n >= 65536;
        };
        QTRY_VERIFY_WITH_TIMEOUT(guardado(), 60000);
        // The fault is GNU Parallel's own fixed 200 ms between two TERMs, which no event marks:
        // the save is held well past it.
        QTest::qWait(1000);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        // The pipe is set back to blocking just before this. Otherwise read would return -1
        // whenever the pipe was empty for a moment, and the loop would end with half the file; now
        // it ends when the writer closes.
        QByteArray salvo;
        char bloco[65536];
        for (ssize_t n; (n = ::read(fd, bloco, sizeof bloco)) > 0;)
            salvo.append(bloco, static_cast<int>(n));
        ::close(fd);
        QTRY_VERIFY_WITH_TIMEOUT(s.state() == QProcess::NotRunning, 60000);
        // 128 plus the signal's number, here 130, is the shell's way of reporting an end by
        // SIGINT.
        QCOMPARE(s.exitCode(), 128 + SIGINT);
        // More than the pipe can hold, so part of the save was written after the reader began, and
        // the run was still alive by then.
        QVERIFY(salvo.size() > 65536);

        QVERIFY(ler(run + "/stats.csv").startsWith("cycle,biots,"));
        const QJsonObject meta = QJsonDocument::fromJson(ler(run + "/meta.json")).object();
        // The reason is SIGTERM although the user pressed Ctrl-C, because GNU Parallel stops its
        // runs with a TERM.
        QCOMPARE(meta["end_reason"].toString(), QStringLiteral("SIGTERM"));
        // The cycle reached depends on the machine's speed, so it is read from the run's own
        // metadata. A direct run of exactly that many ticks then has to save the same bytes, which
        // shows that the interrupted save is complete.
        const int ciclo = meta["final"].toObject()["cycle"].toInt();
        QVERIFY(ciclo > 0);
        QCOMPARE(batch(QStringList{"--seed", "1", "--ticks", QString::number(ciclo), "--save",
                                   "direto.xml", "--quiet"} + mundo, pasta.path()).status, 0);
        QVERIFY(salvo == ler(pasta.filePath("direto.xml")));
    }

    // Fault: with --sshlogin the jobs of this machine looked for zentoka-batch on the PATH,
    // and a relative --batch was looked for in each run's folder.
    void localJobsUseTheBuildsRunner_data()
    {
        QTest::addColumn<QStringList>("hosts");
        QTest::newRow("no --sshlogin") << QStringList();
        QTest::newRow("this machine") << QStringList{"--sshlogin", ":"};
        QTest::newRow("this machine, two at a time") << QStringList{"--sshlogin", "2/:"};
        // The path is relative to the folder work, where the sweep is started, and does not lead
        // to the runner from a run's own folder deeper down.
        QTest::newRow("relative --batch")
            << QStringList{"--sshlogin", ":", "--batch", "../checkout/build/src/zentoka-batch"};
    }

    void localJobsUseTheBuildsRunner()
    {
        QFETCH(QStringList, hosts);
        QTemporaryDir pasta;
        // The first three rows pass no --batch, so the script has to find the runner in the build
        // beside it.
        const QString script = arvore(pasta.filePath("checkout"));
        QDir().mkpath(pasta.filePath("work"));
        const Resultado r = rodar(script, QStringList{"--seeds", "1,2", "--out", "sw"} + hosts +
                                              QStringList{"--", "--ticks", "5", "--size", "900x700"},
                                  pasta.filePath("work"));
        QVERIFY2(r.status == 0, r.erros.constData());
        // One header line and two rows for each of the two seeds, 5 lines in all.
        QCOMPARE(ler(pasta.filePath("work/sw/sweep.csv")).count('\n'), 1 + 2 * 2);
    }

    // Fault: a failed run, an error of GNU Parallel itself and Ctrl-C all read "255 run(s)
    // failed" with status 1.
    void endsSayWhy_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("ocupado");  // a folder made first where the sweep writes
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("mensagem");
        const QStringList corrida = {"--", "--ticks", "3", "--size", "900x700"};
        // The first value gives a good run and the second is no number, so one of two runs fails.
        // The mistake is the runner's to find, not the sweep's, which is why runs are counted here
        // and not arguments refused.
        QTest::newRow("a run fails")
            << QStringList{"--seeds", "1", "--param", "grain-energy=150,lots"} + corrida << QString()
            << 1 << "1 of 2 runs failed; see sw/jobs.log and the runs' run.log";
        // GNU Parallel cannot write its job log: the same error in every version.
        QTest::newRow("GNU Parallel fails") << QStringList{"--seeds", "1"} + corrida << "sw/jobs.log"
            << 3 << "GNU Parallel failed (status 255; its message is above) with 0 of 1 runs finished";
    }

    void endsSayWhy()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, ocupado);
        QFETCH(int, status);
        QFETCH(QString, mensagem);
        QTemporaryDir pasta;
        // A folder in the place of the job log makes it impossible to open for writing, for root
        // as well, where taking away permissions would not.
        if (!ocupado.isEmpty())
            QVERIFY(QDir(pasta.path()).mkpath(ocupado));
        const Resultado r = varrer(QStringList{"--out", "sw", "--batch", ZENTOKA_BATCH} + args,
                                   pasta.path());
        QCOMPARE(r.status, status);
        // Only the end is compared, since GNU Parallel may print its own message first.
        QVERIFY2(r.erros.endsWith("zentoka-sweep: " + mensagem.toLocal8Bit() + "\n"),
                 r.erros.constData());
        // A sweep that did not complete may not leave a merged CSV that looks whole.
        QVERIFY(!QFile::exists(pasta.filePath("sw/sweep.csv")));
    }

    void ctrlCReportsAnInterruptedSweep()
    {
        QTemporaryDir pasta;
        QProcess s;
        s.setWorkingDirectory(pasta.path());
        s.setProcessEnvironment(ambiente());
        // A terminal's Ctrl-C goes to the whole foreground process group.
        s.setChildProcessModifier([] {
            ::setpgid(0, 0);
            ::signal(SIGINT, SIG_DFL);
        });
        // With one job at a time the run of 2 ticks ends before the endless one begins. Once the
        // second run's log exists, exactly 1 of 2 runs has finished, which is the count the
        // message must give.
        s.start(QStringLiteral(ZENTOKA_SOURCE "/scripts/zentoka-sweep"),
                {"--seeds", "1", "--param", "ticks=2,4000000000", "--jobs", "1", "--out", "sw",
                 "--batch", ZENTOKA_BATCH, "--", "--size", "900x700"});
        QVERIFY(s.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(
            QFile::exists(pasta.filePath("sw/seed-1_ticks-4000000000/run.log")), 60000);
        ::kill(-static_cast<pid_t>(s.processId()), SIGINT);
        QVERIFY(s.waitForFinished(60000));
        QCOMPARE(s.exitCode(), 128 + SIGINT);
        const QByteArray erros = s.readAllStandardError();
        QVERIFY2(erros.endsWith("zentoka-sweep: interrupted (SIGINT) with 1 of 2 runs finished; "
                                "see sw/jobs.log\n"),
                 erros.constData());
        QVERIFY(!QFile::exists(pasta.filePath("sw/sweep.csv")));
    }

    // Jobs on this machine and on another host, reached through an ssh server of the test's
    // own on 127.0.0.1 whose logins work in a folder of their own: that host runs the
    // zentoka-batch on its PATH, gets the sweep's input (a configuration, or the checkpoint
    // the runs fork) and sends each run's folder back.
    void sshLoginRunsJobsOnAnotherHost_data()
    {
        QTest::addColumn<bool>("bifurcar");
        QTest::newRow("fresh worlds") << false;
        QTest::newRow("forks of a checkpoint") << true;
    }

    void sshLoginRunsJobsOnAnotherHost()
    {
        QFETCH(bool, bifurcar);
        if (!QFile::exists(QStringLiteral("/usr/sbin/sshd")))
            QSKIP("needs Debian's openssh-server (scripts/install-deps test)");
        // Run by root, sshd wants the folder the system's ssh service makes when it starts.
        if (::geteuid() == 0)
            QDir().mkpath(QStringLiteral("/run/sshd"));
        QTemporaryDir pasta;
        const QString t = pasta.path();
        // One key for the server to show and one for the user to log in with, both made for this
        // test and gone with its folder.
        for (const char *chave : {"host_key", "user_key"}) {
            QCOMPARE(rodar(QStringLiteral("ssh-keygen"),
                           {"-q", "-t", "ed25519", "-N", "", "-f", t + "/" + chave}, t).status, 0);
        }
        QVERIFY(QFile::copy(t + "/user_key.pub", t + "/authorized_keys"));
        // The runner that logins find is a small wrapper. It leaves a marker in the folder of the
        // run and then becomes the real runner, so a run that comes back with the marker was run
        // through ssh.
        QDir().mkpath(t + "/remote/bin");
        escrever(t + "/remote/bin/zentoka-batch",
                 "#!/bin/sh\n: >ran-on-the-other-host\nexec '" ZENTOKA_BATCH "' \"$@\"\n");
        QFile::setPermissions(t + "/remote/bin/zentoka-batch",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The start folder lies in the HOME that the sweep is given below, while logins get remote
        // as theirs, so the two sides share no home although they are one machine.
        const QString local = t + "/home/start";
        QDir().mkpath(local);
        escrever(local + "/c.cfg", configuracao());
        // Made for both rows, though only the fork row passes it on.
        QCOMPARE(batch({"--seed", "6", "--ticks", "20", "--config", "c.cfg", "--checkpoint",
                        "moment.ckpt", "--quiet"}, local).status, 0);
        const QString script = arvore(t + "/checkout");

        QProcess sshd;
        int porta = 0;
        // The port is a guess from 20000 to 59999 and may be taken. The server then ends by itself
        // or never says that it listens, and another port is tried, up to five in all. porta stays
        // 0 until one works.
        for (int tentativa = 0; tentativa < 5 && porta == 0; ++tentativa) {
            const int p = QRandomGenerator::global()->bounded(20000, 60000);
            // ForceCommand replaces whatever a login asks for: it enters remote, sets HOME and
            // PATH there and only then runs the requested command, which sshd hands over in
            // SSH_ORIGINAL_COMMAND.
            escrever(t + "/sshd_config",
                     QStringLiteral("ListenAddress 127.0.0.1\nPort %1\nHostKey %2/host_key\n"
                                    "AuthorizedKeysFile %2/authorized_keys\nPidFile none\n"
                                    "UsePAM no\nStrictModes no\nPasswordAuthentication no\n"
                                    "KbdInteractiveAuthentication no\n"
                                    "PermitRootLogin prohibit-password\n"
                                    "ForceCommand cd %2/remote && HOME=%2/remote "
                                    "PATH=%2/remote/bin:/usr/bin:/bin exec /bin/sh -c "
                                    "\"$SSH_ORIGINAL_COMMAND\"\n")
                         .arg(p)
                         .arg(t)
                         .toLocal8Bit());
            // -D keeps the server in the foreground, so it stays a child that can be killed, and
            // -e sends its log to standard error, where the loop below reads it.
            sshd.start(QStringLiteral("/usr/sbin/sshd"), {"-D", "-e", "-f", t + "/sshd_config"});
            QVERIFY(sshd.waitForStarted());
            QByteArray log;
            // Up to 100 waits of 100 ms, about ten seconds, cut short when the server ends.
            for (int i = 0; i < 100 && sshd.state() == QProcess::Running; ++i) {
                sshd.waitForReadyRead(100);
                log += sshd.readAllStandardError();
                if (log.contains("Server listening on 127.0.0.1")) {
                    porta = p;
                    break;
                }
            }
            // The failed server has to be gone before the next attempt, since a QProcess cannot be
            // started while it is running.
            if (porta == 0) {
                sshd.kill();
                sshd.waitForFinished();
                qWarning("sshd on port %d: %s", p, log.constData());
            }
        }
        QVERIFY2(porta != 0, "no ssh server could be started");

        const QString usuario = QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name);
        // The options keep the user's own ssh configuration, keys and known hosts out of the test,
        // and BatchMode makes ssh fail instead of asking. The list ends in a comma and a colon,
        // which adds this machine as the second host.
        const QString login =
            QStringLiteral("ssh -F /dev/null -p %1 -i %2/user_key -o BatchMode=yes "
                           "-o IdentitiesOnly=yes -o StrictHostKeyChecking=no "
                           "-o UserKnownHostsFile=/dev/null -o LogLevel=ERROR %3@127.0.0.1,:")
                .arg(porta)
                .arg(t, usuario);
        QProcessEnvironment amb = ambiente();
        amb.insert(QStringLiteral("HOME"), t + "/home");
        // A fork takes its world from the checkpoint and is refused a --config, so that option
        // goes only to the fresh worlds.
        const QStringList corrida = QStringList{"--ticks", "10", "--every", "5"} +
                                    (bifurcar ? QStringList() : QStringList{"--config", "c.cfg"});
        const QStringList forma =
            bifurcar ? QStringList{"--fork-from", "moment.ckpt"} : QStringList();
        // One job at a time on each host, with four seeds to share out, so that both hosts get
        // work.
        const Resultado r = rodar(script, QStringList{"--seeds", "1-4", "--jobs", "1", "--out",
                                                      "sw", "--sshlogin", login} + forma +
                                              QStringList{"--"} + corrida,
                                  local, amb);
        // The server is stopped before the result is judged, so a failed sweep does not leave it
        // running.
        sshd.kill();
        sshd.waitForFinished();
        QVERIFY2(r.status == 0, r.erros.constData());

        QMap<int, bool> remoto;
        // In GNU Parallel's job log the second tab-separated column is the host, with a colon for
        // this machine. The expression takes the host and the seed in the folder's name; the
        // heading line does not begin with a number and falls through.
        const QRegularExpression linha("^\\d+\\t([^\\t]+)\\t.*\\ssw/seed-(\\d+)\\s");
        for (const QByteArray &l : ler(local + "/sw/jobs.log").split('\n')) {
            const QRegularExpressionMatch m = linha.match(QString::fromLocal8Bit(l));
            if (m.hasMatch())
                remoto[m.captured(2).toInt()] = m.captured(1) != ":";
        }
        // A QMap keeps its keys sorted, so this holds whatever order the jobs ended in, and it
        // shows that each seed was logged.
        QCOMPARE(remoto.keys(), QList<int>({1, 2, 3, 4}));
        QVERIFY(remoto.values().contains(true));
        QVERIFY(remoto.values().contains(false));
        for (int seed = 1; seed <= 4; ++seed) {
            const QString run = local + "/sw/seed-" + QString::number(seed);
            // The marker and the log have to agree on where the run took place.
            QCOMPARE(QFile::exists(run + "/ran-on-the-other-host"), remoto[seed]);
            const QString s = QString::number(seed);
            const QStringList inicio = bifurcar ? QStringList{"--resume", "moment.ckpt", "--fork", s}
                                                : QStringList{"--seed", s};
            // Made again here for each seed, so a run has to give the same rows on either host as
            // directly in the start folder.
            QCOMPARE(batch(inicio + QStringList{"--stats", "direct.csv"} + corrida, local).status, 0);
            QVERIFY2(ler(run + "/stats.csv") == ler(local + "/direct.csv"), qPrintable(run));
        }
    }

    // The Slurm example's job array on a real cluster of one node on 127.0.0.1: a task
    // requeued (scontrol requeue) while it runs starts again from its checkpoint, and the
    // merged sweep is byte for byte that of a sweep run here unbroken; so is its fork form's.
    void slurmJobArrayOnAClusterOfOneNode()
    {
        QTemporaryDir pasta;
        const QString p = pasta.path();
        // munged's socket must be reachable by every user.
        QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                     QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                     QFile::ExeOther);
        // Declared after the temporary folder, so it is destroyed first and the daemons stop while
        // their folder still exists.
        Aglomerado aglomerado(p + "/cluster");
        if (aglomerado.pulado)
            QSKIP(aglomerado.erros.trimmed().constData());
        QVERIFY2(aglomerado.pronto, aglomerado.erros.constData());

        QProcessEnvironment amb = ambiente();
        // The second part takes everything after the first equals sign, so a value that contains
        // one stays whole.
        for (const QString &v : aglomerado.ambiente)
            amb.insert(v.section('=', 0, 0), v.section('=', 1));
        const QString ticks = QStringLiteral("20000");
        const QStringList corrida = {"--every", "500", "--threads", "1"};
        amb.insert(QStringLiteral("SWEEP_SEEDS"), QStringLiteral("1 2"));
        amb.insert(QStringLiteral("SWEEP_VALUES"), QStringLiteral("10 60"));
        amb.insert(QStringLiteral("SWEEP_TICKS"), ticks);
        amb.insert(QStringLiteral("SWEEP_EVERY"), QStringLiteral("1000"));
        amb.insert(QStringLiteral("SWEEP_ARGS"), corrida.join(' '));
        amb.insert(QStringLiteral("SWEEP_BATCH"), QStringLiteral(ZENTOKA_BATCH));
        // The environment is captured by reference, so the changes made further down for the fork
        // form reach later commands too.
        const auto slurm = [&](const QString &comando, const QStringList &args) {
            return rodar(comando, args, p, amb);
        };
        // Two seeds with two values each make four tasks, numbered 0 to 3.
        const Resultado envio = slurm(QStringLiteral("sbatch"),
                                      {"--parsable", "--array=0-3",
                                       ZENTOKA_SOURCE "/scripts/sweep.sbatch"});
        QVERIFY2(envio.status == 0, envio.erros.constData());
        // With --parsable, sbatch prints the job number alone or followed by a semicolon and the
        // cluster's name.
        const QString job = QString::fromLocal8Bit(envio.saida).trimmed().section(';', 0, 0);
        // Gathers the output of the tasks and the cluster's messages for a failed wait, as neither
        // would otherwise be seen once the folder is gone.
        const auto logs = [&] {
            QByteArray t;
            for (const QString &f : QDir(p).entryList({"slurm-*.out"}))
                t += f.toLocal8Bit() + ":\n" + ler(p + "/" + f);
            return t + "\n" + aglomerado.erros;
        };

        // Task 3 is seed 2 with a mutation probability of 60; it is requeued once it has
        // written a checkpoint, and started again at once instead of after Slurm's delay.
        const QString tarefa = job + "_3";
        const QString dir = p + "/sweep/seed-2_mutation-probability-60";
        QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(dir + "/run.ckpt"), logs().constData(), 120000);
        const Resultado requeue = slurm(QStringLiteral("scontrol"), {"requeue", tarefa});
        QVERIFY2(requeue.status == 0, requeue.erros.constData());
        const auto estado = [&] {
            return slurm(QStringLiteral("scontrol"), {"show", "job", tarefa}).saida;
        };
        // The start time is set again on each try, because the update has no effect until the task
        // is back in the queue; its result is therefore not looked at. COMPLETED is accepted
        // beside RUNNING, since a short second start may be over between two looks.
        const auto deNovo = [&] {
            slurm(QStringLiteral("scontrol"), {"update", "jobid=" + tarefa, "StartTime=now"});
            const QByteArray e = estado();
            return e.contains("Restarts=1") &&
                   (e.contains("JobState=RUNNING") || e.contains("JobState=COMPLETED"));
        };
        QTRY_VERIFY2_WITH_TIMEOUT(deNovo(), estado().constData(), 60000);
        QTRY_VERIFY2_WITH_TIMEOUT(
            slurm(QStringLiteral("squeue"), {"-h", "-j", job}).saida.trimmed().isEmpty(),
            logs().constData(), 400000);
        const QByteArray fim = slurm(QStringLiteral("scontrol"), {"show", "job", job}).saida;
        // One for each of the four tasks, the requeued one included.
        QCOMPARE(fim.count("JobState=COMPLETED"), 4);
        QCOMPARE(fim.count("ExitCode=0:0"), 4);
        QVERIFY2(estado().contains("Restarts=1"), estado().constData());

        // The second start went on from the checkpoint the first wrote on its way out.
        const QJsonObject meta = QJsonDocument::fromJson(ler(dir + "/meta.json")).object();
        // A first cycle of 0 would mean that the task began again from nothing, and 20000 that the
        // first start had already finished and the requeue interrupted nothing.
        QVERIFY2(meta["first_cycle"].toInt() > 0 && meta["first_cycle"].toInt() < ticks.toInt(),
                 ler(dir + "/meta.json").constData());

        // The same seeds and values as the array's, so that --merge-only looks for the folders the
        // tasks wrote. It starts no runs.
        const QStringList varredura = {"--seeds", "1-2", "--param", "mutation-probability=10,60"};
        const Resultado juncao = varrer(varredura + QStringList{"--out", "sweep", "--merge-only"}, p);
        QVERIFY2(juncao.status == 0, juncao.erros.constData());
        const Resultado local =
            varrer(varredura + QStringList{"--out", "local", "--batch", ZENTOKA_BATCH, "--",
                                           "--ticks", ticks} + corrida, p);
        QVERIFY2(local.status == 0, local.erros.constData());
        QVERIFY(ler(p + "/sweep/sweep.csv") == ler(p + "/local/sweep.csv"));
        // The requeued task's run without a break. The checkpoint spacing is that of SWEEP_EVERY,
        // because a checkpoint stores the plan it was written under and would differ with another.
        // whole.ckpt is also what the fork form below starts from.
        QCOMPARE(batch(QStringList{"--seed", "2", "--mutation-probability", "60", "--ticks", ticks,
                                   "--stats", "whole.csv", "--checkpoint", "whole.ckpt",
                                   "--checkpoint-every", "1000", "--quiet"} + corrida,
                       p).status, 0);
        QVERIFY(ler(dir + "/run.ckpt") == ler(p + "/whole.ckpt"));

        // The job array's form of a fork sweep: that task's last moment played again with two
        // seeds, summed up as a fork sweep here sums it up.
        amb.insert(QStringLiteral("SWEEP_FORK_FROM"), QStringLiteral("whole.ckpt"));
        // A separate output folder, so that the forks do not mix with the first sweep's runs.
        amb.insert(QStringLiteral("SWEEP_OUT"), QStringLiteral("forks"));
        amb.insert(QStringLiteral("SWEEP_TICKS"), QStringLiteral("2000"));
        amb.insert(QStringLiteral("SWEEP_ARGS"), QStringLiteral("--every 500 --evolution evolution.csv"));
        // The values are mutation probabilities, which a fork cannot change.
        amb.remove(QStringLiteral("SWEEP_VALUES"));
        const Resultado forks = slurm(QStringLiteral("sbatch"),
                                      {"--parsable", "--array=0-1",
                                       ZENTOKA_SOURCE "/scripts/sweep.sbatch"});
        QVERIFY2(forks.status == 0, forks.erros.constData());
        const QString job2 = QString::fromLocal8Bit(forks.saida).trimmed().section(';', 0, 0);
        QTRY_VERIFY2_WITH_TIMEOUT(
            slurm(QStringLiteral("squeue"), {"-h", "-j", job2}).saida.trimmed().isEmpty(),
            logs().constData(), 400000);
        const QStringList bifurcacao = {"--fork-from", "whole.ckpt", "--seeds", "1-2",
                                        "--evolution"};
        const Resultado juncao2 =
            varrer(bifurcacao + QStringList{"--out", "forks", "--merge-only"}, p);
        QVERIFY2(juncao2.status == 0, juncao2.erros.constData());
        const Resultado local2 = varrer(bifurcacao + QStringList{"--out", "local-forks", "--batch",
                                                                 ZENTOKA_BATCH, "--", "--ticks",
                                                                 "2000", "--every", "500"},
                                        p);
        QVERIFY2(local2.status == 0, local2.erros.constData());
        // A header and one row for each of the two forks.
        QVERIFY(ler(p + "/forks/forks.csv").count('\n') == 3);
        QVERIFY(ler(p + "/forks/forks.csv") == ler(p + "/local-forks/forks.csv"));
        QVERIFY(ler(p + "/forks/sweep.csv") == ler(p + "/local-forks/sweep.csv"));
        // Stopped by hand to check the result; the destructor would stop the cluster too but drop
        // the answer.
        QVERIFY2(aglomerado.parar(), aglomerado.script.readAllStandardError().constData());
    }

    // A task of the Slurm example started afresh, requeued after a checkpoint, and requeued
    // after it had ended, always ends where the unbroken run ends, with all its rows.
    void slurmTaskContinuesFromItsCheckpoint_data()
    {
        // corte is the tick at which an earlier start of the task ended: -1 for no earlier start,
        // 25 for one cut short between two checkpoints spaced 20 apart, 60 for one that had
        // already done everything.
        QTest::addColumn<int>("corte");
        QTest::addColumn<bool>("bifurcar");
        for (bool b : {false, true}) {
            const char *forma = b ? "fork, " : "";
            QTest::addRow("%sfirst start", forma) << -1 << b;
            QTest::addRow("%srequeued", forma) << 25 << b;
            QTest::addRow("%srequeued after its end", forma) << 60 << b;
        }
    }

    void slurmTaskContinuesFromItsCheckpoint()
    {
        QFETCH(int, corte);
        QFETCH(bool, bifurcar);
        QTemporaryDir pasta;
        const QString p = pasta.path();
        // Task 3 is seed 2 with a mutation probability of 60, or the fourth seed's fork of a
        // checkpoint of cycle 30.
        QStringList mundo = {"--seed", "2", "--mutation-probability", "60"};
        // The folder where the script will look for the task's earlier files, so its name must be
        // the one the script makes for task 3.
        QString dir = p + "/sweep/seed-2_mutation-probability-60";
        int inicio = 0;
        if (bifurcar) {
            QCOMPARE(batch({"--seed", "9", "--ticks", "30", "--checkpoint", "moment.ckpt", "--quiet"},
                           p).status, 0);
            // The checkpoint is given by its full path because the same options are used both in
            // the task's folder and in the one above it.
            mundo = QStringList{"--resume", p + "/moment.ckpt", "--fork", "4"};
            dir = p + "/sweep/seed-4";
            inicio = 30;
        }
        QDir().mkpath(dir);
        // Stands in for the earlier start: the same run stopped at corte, which leaves its
        // checkpoint, rows and metadata for the script to find.
        if (corte >= 0) {
            QCOMPARE(batch(mundo + QStringList{"--ticks", QString::number(corte), "--stats",
                                               "stats.csv", "--meta", "meta.json", "--checkpoint",
                                               "run.ckpt", "--checkpoint-every", "20", "--quiet"},
                           dir).status, 0);
        }
        // The unbroken run that the task is measured against, with the same checkpoint spacing so
        // that the checkpoints can be equal byte for byte.
        QCOMPARE(batch(mundo + QStringList{"--ticks", "60", "--stats", "whole.csv", "--meta",
                                           "whole.json", "--checkpoint", "whole.ckpt",
                                           "--checkpoint-every", "20", "--quiet"}, p).status, 0);

        // SWEEP_BATCH is not set here, so the runner's folder is put on the PATH. The script runs
        // under plain bash with the task number set by hand, and no Slurm is needed.
        QProcessEnvironment amb =
            ambiente(QFileInfo(QStringLiteral(ZENTOKA_BATCH)).absolutePath() + ":/usr/bin:/bin");
        amb.insert(QStringLiteral("SLURM_ARRAY_TASK_ID"), QStringLiteral("3"));
        amb.insert(QStringLiteral("SWEEP_TICKS"), QStringLiteral("60"));
        amb.insert(QStringLiteral("SWEEP_EVERY"), QStringLiteral("20"));
        if (bifurcar)
            amb.insert(QStringLiteral("SWEEP_FORK_FROM"), QStringLiteral("moment.ckpt"));
        const Resultado r =
            rodar(QStringLiteral("bash"), {ZENTOKA_SOURCE "/scripts/sweep.sbatch"}, p, amb);
        QVERIFY2(r.status == 0, r.erros.constData());

        const QJsonObject meta = QJsonDocument::fromJson(ler(dir + "/meta.json")).object();
        const QJsonObject inteira = QJsonDocument::fromJson(ler(p + "/whole.json")).object();
        // A fork starts again from the checkpoint it forks: the runner continues a CSV only
        // from its run's first cycle.
        const int feitos = bifurcar ? 0 : qMax(corte, 0);
        // With a cut at 25 a fresh world goes on at cycle 25 and has 35 ticks left, and after 60
        // it has none. A fork begins at 30 whatever the cut and does its 60 ticks again, ending at
        // cycle 90.
        QCOMPARE(meta["first_cycle"].toInt(), inicio + feitos);
        QCOMPARE(meta["ticks"].toInt(), 60 - feitos);
        QCOMPARE(meta["final"].toObject(), inteira["final"].toObject());
        QVERIFY(ler(dir + "/run.ckpt") == ler(p + "/whole.ckpt"));
        // The rows from before the cut have to be there as well, once each, since the whole file
        // is compared.
        QVERIFY(ler(dir + "/stats.csv") == ler(p + "/whole.csv"));
        // No half-written or helper file may be left beside the three outputs.
        QCOMPARE(QDir(dir).entryList(QDir::Files),
                 QStringList({"meta.json", "run.ckpt", "stats.csv"}));
    }
};

QTEST_MAIN(TesteVarredura)
#include "tst_batch_varredura.moc"
