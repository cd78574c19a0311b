/*
 * Exercises the statistics, picture and phylogeny exports of a live world widget and reads the
 * written files back. Most tests build a Cenario, bring its world to a known state, set the file
 * name the save dialog will answer and call one export. Rows of statistics exist only after
 * estatistica() has sampled the world, so a test samples before it saves. What goes wrong comes
 * back through the dialog hook as entries in a list. The bounded history is tested directly, on a
 * plain world without a widget.
 */
#include "arquivo_texto.h"
#include "app/exportacao.h"
#include "stats/historicoestatistico.h"
#include "view/mundoqt.h"
#include "roteiro_rand.h"
#include "stats/stat.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRecursiveMutex>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <memory>
#include <set>

namespace {

// A world widget of its own size with its statistics window, the file dialog answered with
// `nome` and every failure report recorded.
struct Cenario {
    // The world is handed pointers to the mutex and the statistics window, so both are declared
    // above it and are destroyed after it.
    QRecursiveMutex trava;
    Stat stat;
    MundoQT mundo;
    HistoricoEstatistico historico;
    // Built from the world and the history, so it has to stay declared below them.
    Exportacao exportar{mundo, historico};
    // Read when the dialog is asked, not when the scene is built, so a test can change it between
    // two exports. Empty stands for a cancelled dialog.
    QString nome;
    // One entry per report, as "title|text". It is not emptied between exports, so the expected
    // sizes in a test add up.
    QStringList falhas;

    Cenario()
    {
        // The picture test relies on this size: the centre of the view falls on pixel (160, 100).
        mundo.resize(320, 200);
        mundo.setMutex(&trava);
        mundo.statdialog = &stat;
        mundo.historico = &historico;
        mundo.running = false;
        // Opening gets an empty name, as if cancelled, unless a test puts its own answer here.
        mundo.dialogos.escolherArquivo = [this](const QString &, const QString &, bool salvar) {
            return salvar ? nome : QString();
        };
        mundo.dialogos.avisarFalha = [this](const QString &titulo, const QString &texto) {
            falhas << titulo + QStringLiteral("|") + texto;
        };
    }
};

}  // namespace

class TesteExportar : public QObject {
    Q_OBJECT

private slots:
    // Registers the resource by hand, which is needed when it is linked in from a static library,
    // where the linker may leave its initialiser out.
    void initTestCase() { Q_INIT_RESOURCE(zentoka); }

    // One row per sample with the batch runner's columns, the oldest sample first.
    void statisticsAreWrittenAsCsv()
    {
        Cenario c;
        c.mundo.limpar();
        c.mundo.addGrain(Vetor(100.0f, 100.0f));
        c.mundo.addGrain(Vetor(300.0f, 100.0f));
        c.mundo.cicles = 7;
        c.mundo.borns = 3;
        c.mundo.deaths = 2;
        // The first sample is taken with grains but no creature, to show what the columns hold
        // when there is nothing to average.
        c.mundo.estatistica();
        Biota b;
        // 1000.5 is exact in binary, so the figure in the file can be compared as text.
        b.energy = 1000.5f;
        b.reproductionthreshold = 1500;
        b.headmass = 5;
        b.age = 8;
        b.generation = 3;
        b.lineage = 4;
        c.mundo.insertBiota(b);
        c.mundo.cicles = 17;
        c.mundo.estatistica();

        QTemporaryDir pasta;
        c.nome = pasta.filePath(QStringLiteral("historia.csv"));
        c.exportar.salvarEstatisticas();
        QVERIFY2(c.falhas.isEmpty(), qPrintable(c.falhas.join(QLatin1Char('\n'))));
        const QList<QByteArray> linhas = ler(c.nome).split('\n');
        // The header, two rows and the empty piece after the last newline.
        QCOMPARE(linhas.size(), 4);
        QCOMPARE(linhas[0], QByteArray("cycle,biots,grains,births,deaths,"
                                       "avg_energy,avg_limbs,avg_head_mass,avg_reproduction_threshold,"
                                       "avg_energy_distribution,avg_generation,avg_age,avg_offsprings,"
                                       "max_energy,max_limbs,max_head_mass,max_reproduction_threshold,"
                                       "max_energy_distribution,max_generation,max_age,max_offsprings,"
                                       "lineages,largest_lineage_share,grains_per_biot"));
        // Without creatures the averages, the maxima and the lineage count are 0, but the last two
        // columns are ratios over the number of creatures and stay empty.
        QCOMPARE(linhas[1], QByteArray("7,0,2,3,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,,"));
        const Biota &dentro = c.mundo.biots.front();
        // The test sets no limb count, so the expected figure is read from the creature in the
        // world.
        const QByteArray limbs = QByteArray::number(dentro.numsegmentos());
        QVERIFY(linhas[2].startsWith("17,1,2,3,2,1000.5," + limbs + ",5,1500,"));
        QVERIFY(linhas[2].contains(",1000.5," + limbs + ",5,1500,"));
        // The tail of the maxima, then the lineages: generation 3, age 8, no offspring, one
        // lineage holding a share of 1, and two grains for one creature.
        QVERIFY(linhas[2].endsWith(",3,8,0,1,1,2"));
        QCOMPARE(linhas[3], QByteArray());
    }

    // A world that replaces the one sampled starts a history of its own, so that a saved file
    // never runs on from one world into another; a cancelled opening replaces nothing.
    void replacingTheWorldStartsANewHistory_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QList<int>>("ciclos");  // the cycles of the rows saved afterwards
        QTest::newRow("cleared") << "clear" << QList<int>{0};
        QTest::newRow("restarted") << "restart" << QList<int>{0};
        QTest::newRow("opened") << "open" << QList<int>{1501};
        // Nothing was replaced, so both old samples stay, and the sample taken after the command
        // repeats cycle 327687.
        QTest::newRow("opening cancelled") << "cancel" << QList<int>{327677, 327687, 327687};
    }

    void replacingTheWorldStartsANewHistory()
    {
        QFETCH(QString, comando);
        QFETCH(QList<int>, ciclos);
        Cenario c;
        QTemporaryDir pasta;
        const QString outro = pasta.filePath(QStringLiteral("outro.xml"));
        {
            Mundo w;
            w.clear();
            w.cicles = 1501;
            escrever(outro, salvo(w));
        }
        // "open" and "cancel" run the same command and differ only in this answer: the other
        // world's file or an empty name. The save name is read later, once it has been set.
        c.mundo.dialogos.escolherArquivo = [&](const QString &, const QString &, bool salvar) {
            return salvar ? c.nome : comando == QLatin1String("open") ? outro : QString();
        };
        // Two samples of the old world, which must both be gone from the file if the world is
        // replaced.
        c.mundo.cicles = 327677;
        c.mundo.estatistica();
        c.mundo.cicles = 327687;
        c.mundo.estatistica();

        if (comando == QLatin1String("clear"))
            c.mundo.limpar();
        else if (comando == QLatin1String("restart"))
            c.mundo.reiniciar();
        else
            c.mundo.abrirSimulacao();
        // A single sample after the command, so a replaced world must give exactly one row.
        c.mundo.estatistica();

        c.nome = pasta.filePath(QStringLiteral("historia.csv"));
        c.exportar.salvarEstatisticas();
        QList<QByteArray> linhas = ler(c.nome).split('\n');
        QCOMPARE(linhas.takeFirst().left(6), QByteArray("cycle,"));
        // The file ends in a newline; dropping the empty piece after it leaves only rows to parse.
        QCOMPARE(linhas.takeLast(), QByteArray());
        QList<int> salvos;
        for (const QByteArray &l : linhas)
            salvos << l.left(l.indexOf(',')).toInt();
        QCOMPARE(salvos, ciclos);
    }

    void statisticsExportFailures()
    {
        Cenario c;
        c.mundo.estatistica();
        QTemporaryDir pasta;

        // Cancelled: nothing written, nothing reported.
        c.nome = QString();
        c.exportar.salvarEstatisticas();
        QVERIFY(c.falhas.isEmpty());

        // A folder that does not exist: reported as the file commands report, no file left.
        c.nome = pasta.filePath(QStringLiteral("falta/historia.csv"));
        c.exportar.salvarEstatisticas();
        QCOMPARE(c.falhas.size(), 1);
        // The path is compared in the platform's own separators. The reason that follows the line
        // break depends on the system and is not compared.
        QVERIFY(c.falhas[0].startsWith(QStringLiteral("Save Statistics|Could not save ") +
                                       QDir::toNativeSeparators(c.nome) + QStringLiteral(":\n")));
        QVERIFY(!QFile::exists(c.nome));

        // A folder in the way of the file: the folder stays, and nothing is left beside it.
        c.nome = pasta.filePath(QStringLiteral("pasta"));
        QVERIFY(QDir().mkpath(c.nome));
        c.exportar.salvarEstatisticas();
        QCOMPARE(c.falhas.size(), 2);
        QVERIFY(QFileInfo(c.nome).isDir());
        QCOMPARE(QDir(pasta.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{QStringLiteral("pasta")});
    }

    // The picture is the view as the widget draws it, and taking it neither draws random
    // numbers nor moves a grain that lies outside the world.
    void pictureIsTheViewAndLeavesTheWorldAlone()
    {
        Cenario c;
        c.mundo.limpar();
        // Added first, so it is the front grain that the checks below look at. The width is
        // qualified because a widget has a width() of its own.
        c.mundo.addGrain(Vetor(float(c.mundo.Mundo::width) + 50.0f, 10.0f));
        c.mundo.addGrain(Vetor(c.mundo.center.x, c.mundo.center.y));
        QTemporaryDir pasta;
        c.nome = pasta.filePath(QStringLiteral("vista.png"));

        // Set just before the export, so that the draws counted afterwards are those of the
        // export.
        roteiro::tocar({});
        c.exportar.salvarImagem();
        QCOMPARE(roteiro::chamadas(), 0);
        QVERIFY2(c.falhas.isEmpty(), qPrintable(c.falhas.join(QLatin1Char('\n'))));
        QCOMPARE(c.mundo.grains.front().x, float(c.mundo.Mundo::width) + 50.0f);

        QImage salva;
        // Naming the format makes the load fail unless the content really is PNG, whatever the
        // file is called.
        QVERIFY(salva.load(c.nome, "PNG"));
        QCOMPARE(salva.size(), QSize(320, 200));
        const QImage vista = c.mundo.retrato();
        // Images of different formats never compare equal, and loading may choose another format
        // than drawing, so both are brought to one first.
        QCOMPARE(salva.convertToFormat(QImage::Format_RGB32), vista.convertToFormat(QImage::Format_RGB32));
        // The grain in the middle of the view is drawn in cyan.
        bool ciano = false;
        // Searches twenty pixels of the middle row around x = 160. One cyan pixel is enough, so
        // the exact shape of the grain does not matter.
        for (int x = 150; x < 170; ++x)
            ciano = ciano || salva.pixelColor(x, 100) == QColor(0, 255, 255);
        QVERIFY(ciano);

        // An ordinary paint still puts the stray grain back, with its two draws.
        roteiro::tocar({});
        // grab() goes through the ordinary paint, which moves the grain, so it has to come after
        // the checks on the picture.
        c.mundo.grab();
        QCOMPARE(roteiro::chamadas(), 2);
        QVERIFY(c.mundo.grains.front().x <= float(c.mundo.Mundo::width));
    }

    void pictureExportFailures()
    {
        Cenario c;
        QTemporaryDir pasta;
        c.nome = pasta.filePath(QStringLiteral("falta/vista.png"));
        c.exportar.salvarImagem();
        QCOMPARE(c.falhas.size(), 1);
        QVERIFY(c.falhas[0].startsWith(QStringLiteral("Save Picture|Could not save ")));
        QVERIFY(!QFile::exists(c.nome));
        c.nome = QString();
        c.exportar.salvarImagem();
        // The empty name is a cancelled dialog, so the one report from the missing folder remains
        // the only one.
        QCOMPARE(c.falhas.size(), 1);
    }

    // Past its capacity the history drops the oldest rows; the file then starts at the oldest kept.
    void historyIsBounded()
    {
        QVERIFY(HistoricoEstatistico::capacidadePadrao >= 100000);
        QCOMPARE(HistoricoEstatistico().capacidade(), HistoricoEstatistico::capacidadePadrao);
        Mundo w;
        w.clear();
        // Room for three: of the samples at cycles 10 to 50, those at 10 and 20 are dropped, and
        // index 0 is then cycle 30.
        HistoricoEstatistico h(3);
        for (std::uint32_t i = 1; i <= 5; ++i) {
            w.cicles = i * 10;
            h.acrescentar(LinhaEstatistica(w, Amostra(w)));
        }
        QCOMPARE(h.tamanho(), std::size_t(3));
        QCOMPARE(h.descartadas(), 2ull);
        QCOMPARE(h[0].cycle, 30u);
        QCOMPARE(h[2].cycle, 50u);

        QTemporaryDir pasta;
        const QString nome = pasta.filePath(QStringLiteral("h.csv"));
        FILE *f = std::fopen(QFile::encodeName(nome).constData(), "w");
        QVERIFY(f);
        h.gravar(f);
        // Closed before reading, since rows may still sit in the stream's buffer.
        std::fclose(f);
        const QList<QByteArray> linhas = ler(nome).split('\n');
        QCOMPARE(linhas.size(), 5);
        QVERIFY(linhas[0].startsWith("cycle,"));
        QVERIFY(linhas[1].startsWith("30,"));
        QVERIFY(linhas[3].startsWith("50,"));

        // Emptied, the ring starts again from its first place.
        h.esvaziar();
        QCOMPARE(h.tamanho(), std::size_t(0));
        // Emptying clears the count of dropped rows too, so the count below starts from 0.
        QCOMPARE(h.descartadas(), 0ull);
        // Four samples for three places: cycle 60 is dropped and 70 becomes the oldest.
        for (std::uint32_t i = 6; i <= 9; ++i) {
            w.cicles = i * 10;
            h.acrescentar(LinhaEstatistica(w, Amostra(w)));
        }
        QCOMPARE(h.descartadas(), 1ull);
        QCOMPARE(h[0].cycle, 70u);
        QCOMPARE(h[2].cycle, 90u);
    }

    // The living and their ancestors since the world was made; a removed creature stays only as
    // the ancestor of a living one; a restart begins a new tree, numbered from 0 again.
    void phylogenyIsTheLivingTreeOfThisWorld()
    {
        Cenario c;
        c.mundo.limpar();
        c.mundo.grainenergy = 1000;
        c.mundo.energyceil = 100000;
        std::srand(5);
        c.mundo.criarPopulacao(30);
        // The cycle limit ends the loop if births stay rare; the check below then fails instead of
        // the test hanging.
        while (c.mundo.borns < 20 && c.mundo.cicles < 5000)
            c.mundo.tick();
        QVERIFY(c.mundo.borns >= 20);
        // A parent of a living creature and a creature without descendants, both removed.
        std::map<std::uint64_t, int> filhos;
        // Counts living children by the parent's id. The parent may itself be dead; such an entry
        // matches no creature in the search below.
        for (const Biota &b : c.mundo.biots) {
            const Filogenia::No *n = c.mundo.filogenia.no(b.id);
            if (!n->raiz())
                ++filhos[n->ancestral];
        }
        const Biota *pai = nullptr, *folha = nullptr;
        // Takes the first creature with a living child and the first root without one.
        for (Biota &b : c.mundo.biots) {
            if (!pai && filhos.count(b.id))
                pai = &b;
            else if (!folha && !filhos.count(b.id) && c.mundo.filogenia.no(b.id)->raiz())
                folha = &b;
        }
        QVERIFY(pai && folha);
        // The ids are copied as text now, because the pointers must not be used once the creatures
        // are removed.
        const QByteArray idPai = QByteArray::number(qulonglong(pai->id));
        const QByteArray idFolha = QByteArray::number(qulonglong(folha->id));
        // removerBiota() acts on the selected creature. Both pointers were taken beforehand, so
        // removing the first must leave the second where it is.
        for (const Biota *b : {pai, folha}) {
            c.mundo.selectedbiot = const_cast<Biota *>(b);
            c.mundo.removerBiota();
        }

        QTemporaryDir pasta;
        c.nome = pasta.filePath(QStringLiteral("arvore.csv"));
        c.exportar.salvarFilogenia();
        QVERIFY2(c.falhas.isEmpty(), qPrintable(c.falhas.join(QLatin1Char('\n'))));
        QList<QByteArray> linhas = ler(c.nome).trimmed().split('\n');
        QVERIFY(linhas.takeFirst().startsWith("id,ancestor_list,origin_time,destruction_time,"));
        QCOMPARE(std::size_t(linhas.size()), c.mundo.filogenia.tamanho());
        std::set<QByteArray> vivos;
        qulonglong anterior = 0;
        bool paiVisto = false;
        for (const QByteArray &l : linhas) {
            const QList<QByteArray> campos = l.split(',');
            // Rows come in ascending order of id. The comparison admits equality because the first
            // id may be 0, the starting value.
            QVERIFY(campos[0].toULongLong() >= anterior);
            anterior = campos[0].toULongLong();
            if (campos[8] == "alive")
                vivos.insert(campos[0]);
            QVERIFY2(campos[0] != idFolha, l.constData());
            if (campos[0] == idPai) {
                paiVisto = true;
                QCOMPARE(campos[8], QByteArray("removed"));
            }
        }
        QVERIFY(paiVisto);
        // A set, so an id written twice would not make up for a missing creature.
        QCOMPARE(vivos.size(), std::size_t(c.mundo.biotcount));

        c.mundo.reiniciar();
        c.exportar.salvarFilogenia();
        linhas = ler(c.nome).trimmed().split('\n');
        // Just restarted, every creature is a living root: one row each, plus the header.
        QCOMPARE(qsizetype(linhas.size()), qsizetype(c.mundo.biotcount) + 1);
        // Id 0, no ancestors, origin at time 0 and an empty destruction time.
        QVERIFY(linhas[1].startsWith("0,[],0,,0,"));
    }
};

QTEST_MAIN(TesteExportar)
#include "tst_exportar.moc"
