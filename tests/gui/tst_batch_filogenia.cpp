#include "arquivo_texto.h"
#include "checkpoint_memoria.h"
#include "core/mundo.h"
#include "programa.h"
#include "io/retomada.h"

#include <QDir>
#include <QFile>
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

    QTemporaryDir pasta;

    Resultado rodar(const QStringList &args)
    {
        ComoRodar como;
        como.pasta = pasta.path();
        const Rodada r = ::rodar(QStringLiteral(ZENTOKA_BATCH), QStringList{"--quiet"} + args, como);
        return {r.status, r.saida, r.erros};
    }

    QString em(const QString &nome) const { return pasta.filePath(nome); }

    static QByteArray checkpoint(const Mundo &w)
    {
        return QByteArray::fromStdString(checkpointDe(w, {5, w.cicles, 10, 0, 0}));
    }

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
                                   "p.csv", "--checkpoint", "r.ckpt"});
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
            << "only one of --stats, --phylogeny, --newick, --genomes and --meta can be '-' (see --help)";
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
        QFile::remove(em("s.xml"));
        const Resultado r = rodar(args);
        QCOMPARE(r.status, status);
        QVERIFY2(r.erros.startsWith("zentoka-batch: " + mensagem.toLocal8Bit()), r.erros.constData());
        QVERIFY(!QFile::exists(em("s.xml")));
    }

    // The phylogeny file is continued only when it still holds what the checkpoint saw.
    void continuesOnlyAnUnchangedFile_data()
    {
        QTest::addColumn<int>("dano");
        QTest::newRow("a row less") << 0;
        QTest::newRow("a byte changed") << 1;
        QTest::newRow("gone") << 2;
        QTest::newRow("the checkpoint claims far more") << 3;
    }

    void continuesOnlyAnUnchangedFile()
    {
        QFETCH(int, dano);
        const QByteArray original = ler(em("p.csv"));
        QVERIFY(original.count('\n') > 10);
        QByteArray d = original;
        if (dano == 0)
            d.truncate(d.indexOf('\n', d.indexOf('\n') + 1) + 1);
        else if (dano == 1)
            d[d.indexOf('\n') + 1] = d[d.indexOf('\n') + 1] == '1' ? '2' : '1';
        const QByteArray checkpointOriginal = ler(em("r.ckpt"));
        if (dano == 3) {
            // The body ends with the file's length in bytes (u64) and their CRC-32; the
            // checksum after the body covers all before it.
            QByteArray c = checkpointOriginal;
            u32(c, c.size() - 4 - 12, 0);
            u32(c, c.size() - 4 - 8, 0x40000000u);
            selar(c);
            escrever(em("r.ckpt"), c);
        }
        if (dano == 2)
            QFile::remove(em("p.csv"));
        else
            escrever(em("p.csv"), d);
        const Resultado r = rodar({"--resume", "r.ckpt", "--ticks", "5", "--phylogeny", "p.csv"});
        escrever(em("p.csv"), original);
        escrever(em("r.ckpt"), checkpointOriginal);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.erros.startsWith("zentoka-batch: cannot continue p.csv: it does not hold the "
                                    "rows the checkpoint was written with"),
                 r.erros.constData());
    }

    // A run with checkpoints killed outright: the phylogeny file holds every row up to its last
    // checkpoint, and one resume with the same name makes it the unbroken run's.
    void killedRunContinuesItsFile()
    {
        const QStringList mundo{"--seed", "3", "--size", "1600x1200", "--population", "80",
                                "--energy-ceil", "40000"};
        const int total = 200000;
        QProcess p;
        p.setWorkingDirectory(pasta.path());
        p.start(QStringLiteral(ZENTOKA_BATCH),
                QStringList{"--quiet"} + mundo +
                    QStringList{"--ticks", QString::number(total), "--phylogeny", "k.csv",
                                "--checkpoint", "k-{tick}.ckpt", "--checkpoint-every", "300"});
        QVERIFY(p.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QDir(pasta.path()).entryList({"k-*.ckpt"}).size() >= 3, 60000);
        ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
        QVERIFY(p.waitForFinished());
        int corte = 0;
        for (const QString &f : QDir(pasta.path()).entryList({"k-*.ckpt"}))
            corte = std::max(corte, f.mid(2, f.size() - 7).toInt());
        QVERIFY(corte >= 900 && corte < total);
        QVERIFY(ler(em("k.csv")).contains(",died,"));

        // Both runs end a fixed stretch past the cut, wherever the kill found the first.
        const int resto = 2000;
        Resultado r = rodar({"--resume", QStringLiteral("k-%1.ckpt").arg(corte), "--ticks",
                             QString::number(resto), "--phylogeny", "k.csv"});
        QCOMPARE(r.status, 0);
        r = rodar(mundo + QStringList{"--ticks", QString::number(corte + resto), "--phylogeny",
                                      "u.csv"});
        QCOMPARE(r.status, 0);
        QCOMPARE(ler(em("k.csv")), ler(em("u.csv")));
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
        // Without the tree, identities take the body's last 28 bytes and 8 per creature.
        const int cabecalho = 19 + 12;
        const int corpo = v1.size() - cabecalho - 4 - 28 - 8 * static_cast<int>(w.biotcount);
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
