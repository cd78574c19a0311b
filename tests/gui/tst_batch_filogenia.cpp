#include "arquivo_texto.h"
#include "checkpoint_memoria.h"
#include "core/mundo.h"
#include "programa.h"
#include "io/retomada.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

// The runner's phylogeny and genome options at their edges: what is refused before a run,
// and checkpoints older than identities.
class TesteFilogenia : public QObject {
    Q_OBJECT

    struct Resultado {
        int status = -1;
        QByteArray saida;
        QByteArray erros;
    };

    // Every test shares this folder. The child runs in it, so a bare name in an argument list and
    // em() of that name mean the same file.
    QTemporaryDir pasta;

    Resultado rodar(const QStringList &args)
    {
        ComoRodar como;
        como.pasta = pasta.path();
        // The leading :: is needed: a plain rodar would find this member and hide the free
        // function.
        const Rodada r = ::rodar(QStringLiteral(ZENTOKA_BATCH), QStringList{"--quiet"} + args, como);
        return {r.status, r.saida, r.erros};
    }

    QString em(const QString &nome) const { return pasta.filePath(nome); }

    static QByteArray checkpoint(const Mundo &w)
    {
        // In the plan, 5 is the seed and 10 the value read back as cada.
        return QByteArray::fromStdString(checkpointDe(w, {5, w.cicles, 10, 0, 0}));
    }

    // Overwrites four bytes from offset em, lowest byte first whatever the machine's own order:
    // 0x40000000 becomes 00 00 00 40. Callers pass offsets that already lie inside the array.
    static void u32(QByteArray &s, int em, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            s[em + i] = static_cast<char>((v >> (8 * i)) & 0xFFu);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(pasta.isValid());
        QVERIFY(QDir(pasta.path()).mkdir("fechada"));
        QFile::setPermissions(em("fechada"), QFile::ReadOwner | QFile::ExeOwner);
        // Long enough for deaths, whose rows are in the file before the checkpoint.
        const Resultado r = rodar({"--seed", "3", "--size", "1600x1200", "--population", "80",
                                   "--energy-ceil", "40000", "--ticks", "500", "--phylogeny",
                                   "p.csv", "--genomes", "g.csv", "--genomes-every", "200",
                                   "--checkpoint", "r.ckpt"});
        QCOMPARE(r.status, 0);
        QVERIFY(ler(em("p.csv")).contains(",died,"));
    }

    // Each refusal comes before the first tick: no other output appears.
    void refusedBeforeTheRun_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("mensagem");
        const QStringList mundo{"--seed", "1", "--size", "800x600", "--ticks", "5", "--save", "s.xml"};
        // Root may write anywhere: the closed folder is then no refusal to test.
        const bool raiz = ::geteuid() == 0;
        if (!raiz) {
            QTest::newRow("phylogeny in a closed folder")
                << mundo + QStringList{"--phylogeny", "fechada/p.csv"} << 1
                << "cannot write fechada/p.csv:";
            QTest::newRow("limbs in a closed folder")
                << mundo + QStringList{"--genomes", "fechada/g.csv"} << 1
                << "cannot write fechada/g";
        }
        QTest::newRow("phylogeny in a missing folder")
            << mundo + QStringList{"--phylogeny", "nada/p.csv"} << 1 << "cannot write nada/p.csv:";
        QTest::newRow("newick onto a folder")
            << mundo + QStringList{"--newick", "fechada"} << 1 << "cannot write fechada: it is a folder";
        QTest::newRow("phylogeny and stats")
            << mundo + QStringList{"--phylogeny", "x.csv", "--stats", "x.csv"} << 1
            << "--stats and --phylogeny name the same file";
        QTest::newRow("newick and phylogeny")
            << mundo + QStringList{"--phylogeny", "x.csv", "--newick", "./x.csv"} << 1
            << "--phylogeny and --newick name the same file";
        QTest::newRow("save onto the limbs file")
            << QStringList{"--ticks", "5", "--genomes", "g.csv", "--save", "g-limbs.csv"} << 1
            << "--save and --genomes (its limbs file) name the same file";
        QTest::newRow("a snapshot of a later tick onto the save")
            << QStringList{"--ticks", "5", "--genomes", "g-{tick}.csv", "--genomes-every", "5",
                           "--stats", "g-5-limbs.csv", "--save", "s.xml"}
            << 1 << "--stats and --genomes (its limbs file) name the same file at tick 5";
        QTest::newRow("phylogeny onto the checkpoint read")
            << QStringList{"--resume", "r.ckpt", "--ticks", "5", "--phylogeny", "r.ckpt", "--save", "s.xml"}
            << 1 << "--phylogeny would replace the checkpoint given to --resume";
        QTest::newRow("two streams")
            << mundo + QStringList{"--stats", "-", "--newick", "-"} << 2
            << "only one of --stats, --phylogeny, --newick, --genomes, --meta and --evolution can "
               "be '-' (see --help)";
        QTest::newRow("extent without a file")
            << mundo + QStringList{"--phylogeny-extent", "living"} << 2
            << "--phylogeny-extent needs --phylogeny FILE (see --help)";
        QTest::newRow("unknown extent")
            << mundo + QStringList{"--phylogeny", "p2.csv", "--phylogeny-extent", "some"} << 2
            << "--phylogeny-extent: 'some' is neither all nor living (see --help)";
        QTest::newRow("newick form without a file")
            << mundo + QStringList{"--newick-form", "nodes"} << 2
            << "--newick-form needs --newick FILE (see --help)";
        QTest::newRow("unknown newick form")
            << mundo + QStringList{"--newick", "t.nwk", "--newick-form", "leaves"} << 2
            << "--newick-form: 'leaves' is neither tips nor nodes (see --help)";
        QTest::newRow("genomes-every without a file")
            << mundo + QStringList{"--genomes-every", "3"} << 2
            << "--genomes-every needs --genomes FILE (see --help)";
    }

    void refusedBeforeTheRun()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, mensagem);
        // An earlier run may have left this file; once it is removed, its absence at the end
        // speaks for this run alone.
        QFile::remove(em("s.xml"));
        const Resultado r = rodar(args);
        QCOMPARE(r.status, status);
        QVERIFY2(r.erros.startsWith("zentoka-batch: " + mensagem.toLocal8Bit()), r.erros.constData());
        QVERIFY(!QFile::exists(em("s.xml")));
    }

    // A file is continued only when it still holds what the checkpoint saw; refused, no file
    // of the run is cut.
    void continuesOnlyAnUnchangedFile_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<int>("dano");
        QTest::addColumn<QString>("opcao");
        QTest::newRow("a row less") << "p.csv" << 0 << "--phylogeny";
        QTest::newRow("a byte changed") << "p.csv" << 1 << "--phylogeny";
        QTest::newRow("gone") << "p.csv" << 2 << "--phylogeny";
        QTest::newRow("the checkpoint claims far more") << "p.csv" << 3 << "--phylogeny";
        QTest::newRow("genomes, a byte changed") << "g.csv" << 1 << "--genomes";
        QTest::newRow("genomes gone") << "g.csv" << 2 << "--genomes";
        QTest::newRow("limbs, a row less") << "g-limbs.csv" << 0 << "--genomes";
        QTest::newRow("limbs gone") << "g-limbs.csv" << 2 << "--genomes";
    }

    void continuesOnlyAnUnchangedFile()
    {
        QFETCH(QString, arquivo);
        QFETCH(int, dano);
        QFETCH(QString, opcao);
        const QStringList todos{"p.csv", "g.csv", "g-limbs.csv"};
        QMap<QString, QByteArray> originais;
        for (const QString &a : todos)
            originais[a] = ler(em(a));
        const QByteArray original = originais[arquivo];
        QVERIFY(original.count('\n') > 10);
        QByteArray d = original;
        if (dano == 0)
            d.truncate(d.indexOf('\n', d.indexOf('\n') + 1) + 1);
        else if (dano == 1)
            d[d.indexOf('\n') + 1] = d[d.indexOf('\n') + 1] == '1' ? '2' : '1';
        const QByteArray checkpointOriginal = ler(em("r.ckpt"));
        if (dano == 3) {
            // The file's length in bytes (u64) and their CRC-32 come before the marks of the
            // two genome files (each a u32 length, the name, a u64 and a u32) and their flag, at
            // the body's end; the checksum after the body covers all before it.
            QByteArray c = checkpointOriginal;
            const int genomas = (4 + 5 + 12) + (4 + 11 + 12) + 4;
            u32(c, c.size() - 4 - genomas - 12, 0);
            u32(c, c.size() - 4 - genomas - 8, 0x40000000u);
            selar(c);
            escrever(em("r.ckpt"), c);
        }
        if (dano == 2)
            QFile::remove(em(arquivo));
        else
            escrever(em(arquivo), d);
        QMap<QString, QByteArray> antes;
        for (const QString &a : todos)
            antes[a] = ler(em(a));
        const Resultado r = rodar({"--resume", "r.ckpt", "--ticks", "5", "--phylogeny", "p.csv",
                                   "--genomes", "g.csv", "--genomes-every", "200"});
        QMap<QString, QByteArray> depois;
        for (const QString &a : todos)
            depois[a] = ler(em(a));
        for (const QString &a : todos)
            escrever(em(a), originais[a]);
        escrever(em("r.ckpt"), checkpointOriginal);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.erros.startsWith("zentoka-batch: cannot continue " + arquivo.toLocal8Bit() +
                                    ": it does not hold the rows the checkpoint was written with "
                                    "(give " + opcao.toLocal8Bit() + " a new name to start a new file)"),
                 r.erros.constData());
        QCOMPARE(depois, antes);
    }

    // Fault: the genome file of a run with checkpoints was in place only at the run's end, and
    // a resume given its name replaced it. A run split into parts resumed with the same names
    // writes the unbroken run's files, wherever the parts end.
    void resumedRunContinuesItsFiles_data()
    {
        QTest::addColumn<QList<int>>("partes");
        QTest::addColumn<QString>("cada");
        QTest::newRow("split on a snapshot") << QList<int>{200, 300} << "50";
        QTest::newRow("split between snapshots") << QList<int>{230, 270} << "50";
        QTest::newRow("start and end only") << QList<int>{230, 270} << "";
        QTest::newRow("a part of no ticks between snapshots") << QList<int>{230, 0, 270} << "50";
        QTest::newRow("a part of no ticks on a snapshot") << QList<int>{200, 0, 0, 300} << "50";
        QTest::newRow("a first part of no ticks") << QList<int>{0, 500} << "";
    }

    void resumedRunContinuesItsFiles()
    {
        QFETCH(QList<int>, partes);
        QFETCH(QString, cada);
        QTemporaryDir t;
        ComoRodar como;
        como.pasta = t.path();
        const QStringList mundo{"--seed", "3", "--size", "1600x1200", "--population", "80",
                                "--energy-ceil", "40000"};
        const auto saidas = [&](const QString &nome) {
            QStringList s{"--phylogeny", nome + "-p.csv", "--genomes", nome + ".csv"};
            if (!cada.isEmpty())
                s << "--genomes-every" << cada;
            return s;
        };
        int total = 0;
        for (int i = 0; i < partes.size(); ++i) {
            const QStringList inicio =
                i == 0 ? mundo : QStringList{"--resume", "c.ckpt"};
            const Rodada r = ::rodar(QStringLiteral(ZENTOKA_BATCH),
                                     QStringList{"--quiet"} + inicio +
                                         QStringList{"--ticks", QString::number(partes[i]),
                                                     "--checkpoint", "c.ckpt"} + saidas("g"),
                                     como);
            QVERIFY2(r.status == 0, r.erros.constData());
            total += partes[i];
        }
        const Rodada r = ::rodar(QStringLiteral(ZENTOKA_BATCH),
                                 QStringList{"--quiet"} + mundo +
                                     QStringList{"--ticks", QString::number(total)} + saidas("u"),
                                 como);
        QVERIFY2(r.status == 0, r.erros.constData());
        const QByteArray unica = ler(t.filePath("u.csv"));
        QVERIFY(unica.count("\n0,") > 10 && unica.count("\n500,") > 10);
        for (const QString f : {"%1.csv", "%1-limbs.csv", "%1-p.csv"})
            QVERIFY2(ler(t.filePath(f.arg("g"))) == ler(t.filePath(f.arg("u"))), qPrintable(f.arg("g")));
    }

    // Fault: a checkpoint knew its phylogeny file by its absolute name, so a run moved to
    // another folder (or machine) started that file anew from the split. The name as given,
    // or else a file that holds what the checkpoint counted, is continued.
    void movedRunContinuesItsFiles_data()
    {
        QTest::addColumn<bool>("absolutos");
        QTest::newRow("names as given") << false;
        QTest::newRow("absolute names") << true;
    }

    void movedRunContinuesItsFiles()
    {
        QFETCH(bool, absolutos);
        QTemporaryDir t;
        QVERIFY(QDir(t.path()).mkdir("antes"));
        const QStringList mundo{"--seed", "3", "--size", "1600x1200", "--population", "80",
                                "--energy-ceil", "40000"};
        const auto saidas = [&](const QString &pasta) {
            const QString d = absolutos ? pasta + "/" : QString();
            return QStringList{"--phylogeny", d + "p.csv", "--genomes", d + "g.csv",
                               "--genomes-every", "50"};
        };
        const auto rodarEm = [&](const QString &pasta, const QStringList &args) {
            ComoRodar como;
            como.pasta = pasta;
            return ::rodar(QStringLiteral(ZENTOKA_BATCH), QStringList{"--quiet"} + args, como);
        };
        Rodada r = rodarEm(t.filePath("antes"), mundo + QStringList{"--ticks", "230", "--checkpoint",
                                                                    "c.ckpt"} + saidas(t.filePath("antes")));
        QVERIFY2(r.status == 0, r.erros.constData());
        QVERIFY(QDir(t.path()).rename("antes", "depois"));
        r = rodarEm(t.filePath("depois"),
                    QStringList{"--resume", "c.ckpt", "--ticks", "270"} + saidas(t.filePath("depois")));
        QVERIFY2(r.status == 0, r.erros.constData());
        r = rodarEm(t.path(), mundo + QStringList{"--ticks", "500"} + saidas(t.path()));
        QVERIFY2(r.status == 0, r.erros.constData());
        for (const char *f : {"p.csv", "g.csv", "g-limbs.csv"})
            QVERIFY2(ler(t.filePath(QStringLiteral("depois/") + f)) == ler(t.filePath(f)), f);
    }

    // A run with checkpoints killed outright: the phylogeny and genome files hold every row up
    // to its last checkpoint, and one resume with the same names makes them the unbroken run's.
    // Fault: the genome rows sat in the safe writer's temporary files, which the resume removed.
    void killedRunContinuesItsFile_data()
    {
        QTest::addColumn<QStringList>("saidas");
        QTest::addColumn<QStringList>("arquivos");
        QTest::newRow("phylogeny") << QStringList{"--phylogeny", "%1.csv"} << QStringList{"%1.csv"};
        QTest::newRow("genomes") << QStringList{"--genomes", "%1.csv", "--genomes-every", "250"}
                                 << QStringList{"%1.csv", "%1-limbs.csv"};
    }

    void killedRunContinuesItsFile()
    {
        QFETCH(QStringList, saidas);
        QFETCH(QStringList, arquivos);
        const auto com = [](QStringList l, const QString &nome) {
            for (QString &s : l)
                s.replace("%1", nome);
            return l;
        };
        for (const QString &f : QDir(pasta.path()).entryList({"k-*.ckpt", "k*.csv", "u*.csv"}))
            QFile::remove(em(f));
        const QStringList mundo{"--seed", "3", "--size", "1600x1200", "--population", "80",
                                "--energy-ceil", "40000"};
        const int total = 200000;
        QProcess p;
        p.setWorkingDirectory(pasta.path());
        p.start(QStringLiteral(ZENTOKA_BATCH),
                QStringList{"--quiet"} + mundo +
                    QStringList{"--ticks", QString::number(total), "--checkpoint", "k-{tick}.ckpt",
                                "--checkpoint-every", "300"} + com(saidas, "k"));
        QVERIFY(p.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QDir(pasta.path()).entryList({"k-*.ckpt"}).size() >= 3, 60000);
        ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
        QVERIFY(p.waitForFinished());
        int corte = 0;
        for (const QString &f : QDir(pasta.path()).entryList({"k-*.ckpt"}))
            corte = std::max(corte, f.mid(2, f.size() - 7).toInt());
        QVERIFY(corte >= 900 && corte < total);
        QVERIFY(ler(em("k.csv")).count('\n') > 10);

        // Both runs end a fixed stretch past the cut, wherever the kill found the first.
        const int resto = 2000;
        Resultado r = rodar(QStringList{"--resume", QStringLiteral("k-%1.ckpt").arg(corte), "--ticks",
                                        QString::number(resto)} + com(saidas, "k"));
        QCOMPARE(r.status, 0);
        r = rodar(mundo + QStringList{"--ticks", QString::number(corte + resto)} + com(saidas, "u"));
        QCOMPARE(r.status, 0);
        for (const QString &f : arquivos)
            QVERIFY2(ler(em(f.arg("k"))) == ler(em(f.arg("u"))), qPrintable(f.arg("k")));
    }

    // A checkpoint of the version before the genome files' marks still resumes, its phylogeny
    // file continued.
    void previousVersionStillResumes()
    {
        QTemporaryDir t;
        ComoRodar como;
        como.pasta = t.path();
        const QStringList mundo{"--seed", "3", "--size", "1600x1200", "--population", "80",
                                "--energy-ceil", "40000"};
        const auto batch = [&](const QStringList &args) {
            return ::rodar(QStringLiteral(ZENTOKA_BATCH), QStringList{"--quiet"} + args, como).status;
        };
        QCOMPARE(batch(mundo + QStringList{"--ticks", "230", "--phylogeny", "p.csv", "--checkpoint",
                                           "c.ckpt"}), 0);
        // Version 3 added the marks of the two genome files (16 bytes each without a name), a
        // flag and the measures of evolution's mark at the body's end.
        QByteArray c = ler(t.filePath("c.ckpt"));
        const int cabecalho = 19 + 12;
        QCOMPARE(c.mid(c.size() - 4 - 40, 40), QByteArray(40, '\0'));
        c.remove(c.size() - 4 - 40, 40);
        u32(c, 19, 2);
        u32(c, 23, static_cast<std::uint32_t>(c.size() - cabecalho - 4));
        u32(c, 27, 0);
        selar(c);
        escrever(t.filePath("v2.ckpt"), c);
        QCOMPARE(batch({"--resume", "v2.ckpt", "--ticks", "270", "--phylogeny", "p.csv", "--save",
                        "a.xml"}), 0);
        QCOMPARE(batch(mundo + QStringList{"--ticks", "500", "--phylogeny", "u.csv", "--save", "b.xml"}), 0);
        QVERIFY(ler(t.filePath("p.csv")).contains(",died,"));
        QVERIFY(ler(t.filePath("p.csv")) == ler(t.filePath("u.csv")));
        QVERIFY(ler(t.filePath("a.xml")) == ler(t.filePath("b.xml")));
    }

    // A checkpoint from before identities resumes the same world, its creatures roots numbered
    // from 0 in its order, with a note.
    void olderCheckpointResumesWithRoots()
    {
        Mundo w;
        w.width = 1600;
        w.height = 1200;
        std::srand(9);
        w.criarPopulacao(40);
        for (int i = 0; i < 30; ++i)
            w.tick();
        escrever(em("v2.ckpt"), checkpoint(w));
        w.filogenia.ativar(false);
        QByteArray v1 = checkpoint(w);
        // Without the tree, identities, the files' marks and the measures of evolution (off)
        // take the body's last 68 bytes and 8 per creature.
        const int cabecalho = 19 + 12;
        const int corpo = v1.size() - cabecalho - 4 - 68 - 8 * static_cast<int>(w.biotcount);
        v1.truncate(cabecalho + corpo);
        u32(v1, 19, 1);
        u32(v1, 23, static_cast<std::uint32_t>(corpo));
        u32(v1, 27, 0);
        v1.append(4, '\0');
        selar(v1);
        escrever(em("v1.ckpt"), v1);

        const Resultado antigo = rodar({"--resume", "v1.ckpt", "--ticks", "40", "--save", "v1.xml",
                                        "--phylogeny", "v1.csv", "--phylogeny-extent", "living"});
        QCOMPARE(antigo.status, 0);
        QCOMPARE(antigo.erros, "zentoka-batch: v1.ckpt: the checkpoint holds no ancestry; its " +
                                   QByteArray::number(w.biotcount) +
                                   " biots become roots, numbered as it lists them\n");
        const Resultado novo = rodar({"--resume", "v2.ckpt", "--ticks", "40", "--save", "v2.xml"});
        QCOMPARE(novo.status, 0);
        QVERIFY(!ler(em("v1.xml")).isEmpty());
        QCOMPARE(ler(em("v1.xml")), ler(em("v2.xml")));

        const QList<QByteArray> linhas = ler(em("v1.csv")).trimmed().split('\n');
        QVERIFY(linhas.size() > 1);
        for (const QByteArray &l : linhas.mid(1)) {
            const QList<QByteArray> c = l.split(',');
            const std::uint64_t id = c[0].toULongLong();
            if (c[1] == "[]") {
                QVERIFY(id < w.biotcount);
                QCOMPARE(c[2].toUInt(), w.cicles);
            } else {
                QVERIFY(id >= w.biotcount);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TesteFilogenia)
#include "tst_batch_filogenia.moc"
