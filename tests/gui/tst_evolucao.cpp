// The tree of the living window and the Evolution window against the runner's files of the same
// run: the tree drawn is the runner's `--phylogeny living` with its chains of single children
// folded, and the Evolution window's export agrees with what pandas computes from the runner's
// `--genomes` and `--phylogeny living` (tests/tools/evolucao_pandas.py).

#include "batch/argumentos.h"
#include "core/arvoredobrada.h"
#include "io/tabelagenomas.h"
#include "run/partida.h"
#include "stats/historicoevolucao.h"
#include "view/cores.h"
#include "view/janelaarvore.h"
#include "view/janelaevolucao.h"
#include "view/mundoqt.h"
#include "view/vistaarvore.h"

#include "arquivo_texto.h"
#include "programa.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <set>

namespace {

struct NoLido {
    std::uint64_t pai;
    std::uint32_t origem;
};

// The runner's tree of the living as read from its CSV, folded here: roots, living creatures
// and ancestors of two children or more stay; each hangs at the nearest of them above it.
std::map<std::uint64_t, NoLido> dobrarCsv(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> linhas = f.readAll().split('\n');
    const QList<QByteArray> cabecalho = linhas[0].split(',');
    const int colId = cabecalho.indexOf("id");
    const int colAncestral = cabecalho.indexOf("ancestor_id");
    const int colOrigem = cabecalho.indexOf("origin_time");
    const int colFim = cabecalho.indexOf("fate");
    struct Lido {
        std::uint64_t pai;
        std::uint32_t origem;
        bool vivo;
        int filhos = 0;
    };
    std::map<std::uint64_t, Lido> nos;
    for (int i = 1; i < linhas.size(); ++i) {
        if (linhas[i].isEmpty())
            continue;
        const QList<QByteArray> c = linhas[i].split(',');
        nos[c[colId].toULongLong()] = {c[colAncestral].toULongLong(), c[colOrigem].toUInt(),
                                       c[colFim] == "alive"};
    }
    for (auto &[id, n] : nos) {
        if (n.pai != id)
            ++nos[n.pai].filhos;
    }
    const auto fica = [&nos](std::uint64_t id) {
        const Lido &n = nos[id];
        return n.pai == id || n.vivo || n.filhos >= 2;
    };
    std::map<std::uint64_t, NoLido> dobrada;
    for (const auto &[id, n] : nos) {
        if (!fica(id))
            continue;
        std::uint64_t p = n.pai;
        if (p != id) {
            while (!fica(p))
                p = nos[p].pai;
        }
        dobrada[id] = {p, n.origem};
    }
    return dobrada;
}

std::map<std::uint64_t, NoLido> desenhada(const ArvoreDobrada &a)
{
    std::map<std::uint64_t, NoLido> m;
    for (const ArvoreDobrada::No &n : a.todos())
        m[n.id] = {n.pai == ArvoreDobrada::nenhum ? n.id : a.no(n.pai).id, n.origem};
    return m;
}

QString escrito(const std::function<void(FILE *)> &escrever)
{
    char *texto = nullptr;
    std::size_t tamanho = 0;
    FILE *f = open_memstream(&texto, &tamanho);
    escrever(f);
    std::fclose(f);
    const QString s = QString::fromUtf8(texto, static_cast<qsizetype>(tamanho));
    std::free(texto);
    return s;
}

// The rows of one cycle of a genome snapshot, header left out, without the lineage numbers,
// which count every creature the process made afresh (the window's world made its own first).
QString linhasDoCiclo(const QString &csv, std::uint32_t ciclo)
{
    QString s;
    const QString prefixo = QString::number(ciclo) + ',';
    for (const QString &l : csv.split('\n')) {
        if (!l.startsWith(prefixo))
            continue;
        QStringList c = l.split(',');
        c[2].clear();
        s += c.join(',') + '\n';
    }
    return s;
}

}  // namespace

class TesteEvolucao : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qputenv("LC_ALL", "C.UTF-8"); }

    void theRunnersTreeAndFiguresOfTheSameRun_data()
    {
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<int>("ciclos");
        QTest::addColumn<int>("raizes");  // -1: several, whatever their number
        // The default world early (a forest of dozens of roots) and later (a few).
        QTest::newRow("default, 600 cycles") << QStringList{"--seed", "42"} << 600 << -1;
        QTest::newRow("default, 3000 cycles") << QStringList{"--seed", "42"} << 3000 << -1;
        QTest::newRow("one root") << QStringList{"--seed", "4", "--size", "1600x1200", "--population", "2",
                                                 "--grain-energy", "200", "--energy-ceil", "40000"}
                                  << 2000 << 1;
        QTest::newRow("crowded forest")
            << QStringList{"--seed", "3", "--size", "1600x1200", "--population", "80", "--grain-energy", "200",
                           "--energy-ceil", "40000", "--mutation-probability", "50"}
            << 1500 << -1;
        // Starved: every creature dies within a hundred cycles, leaving no tree.
        QTest::newRow("extinct") << QStringList{"--seed", "5", "--size", "800x600", "--population", "6",
                                                "--grain-energy", "1"}
                                 << 200 << 0;
    }

    void theRunnersTreeAndFiguresOfTheSameRun()
    {
        QFETCH(QStringList, opcoes);
        QFETCH(int, ciclos);
        QFETCH(int, raizes);
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QString filogenia = pasta.filePath(QStringLiteral("living.csv"));
        const QString genomas = pasta.filePath(QStringLiteral("genomes.csv"));
        const QString evolucao = pasta.filePath(QStringLiteral("evolution.csv"));
        const QString medidas = pasta.filePath(QStringLiteral("measures.csv"));
        QStringList args = opcoes;
        args << "--quiet" << "--ticks" << QString::number(ciclos) << "--phylogeny-extent" << "living"
             << "--phylogeny" << filogenia << "--genomes" << genomas << "--evolution" << medidas
             << "--stats" << pasta.filePath(QStringLiteral("stats.csv"));
        const Rodada r = rodar(QStringLiteral(ZENTOKA_BATCH), args);
        QVERIFY2(r.status == 0, r.erros.constData());

        // The same run in the window's world, cycle by cycle as the window runs it.
        std::vector<std::string> lista{"--ticks", std::to_string(ciclos)};
        for (const QString &o : opcoes)
            lista.push_back(o.toStdString());
        Argumentos a;
        QVERIFY2(a.analisar(lista), a.erro().c_str());
        MundoQT w;
        w.running = false;
        HistoricoEvolucao historico(CoresClade::quantas);
        w.historicoEvolucao = &historico;
        // As the main window keeps them.
        w.evolucao.ativar(true);
        unsigned semente = 0;
        Partida partida;
        QVERIFY(partida.criar(a, true, w, semente, [](const std::string &) {}));
        for (int i = 0; i < ciclos; ++i)
            w.atualizar();
        QCOMPARE(int(w.cicles), ciclos);
        w.estatistica();
        QCOMPARE(historico.ultima().cycle, w.cicles);
        // It is the runner's run: the creatures are the same, byte for byte.
        QCOMPARE(linhasDoCiclo(escrito([&w](FILE *f) { TabelaGenomas::escrever(f, w); }), w.cicles),
                 linhasDoCiclo(QString::fromUtf8(ler(genomas)), w.cicles));

        JanelaArvore arvore(w);
        arvore.renovar();
        const ArvoreDobrada &d = arvore.vista()->arvore();
        const std::map<std::uint64_t, NoLido> esperada = dobrarCsv(filogenia);
        const std::map<std::uint64_t, NoLido> vista = desenhada(d);
        QCOMPARE(vista.size(), esperada.size());
        for (const auto &[id, n] : esperada) {
            const auto it = vista.find(id);
            QVERIFY2(it != vista.end(), qPrintable(QString::number(id)));
            QCOMPARE(it->second.pai, n.pai);
            QCOMPARE(it->second.origem, n.origem);
        }
        QCOMPARE(d.linhas(), w.biotcount);
        if (raizes >= 0)
            QCOMPARE(int(d.raizes().size()), raizes);
        else
            QVERIFY(d.raizes().size() > 1);

        JanelaEvolucao janela(w, historico);
        w.dialogos.escolherArquivo = [&evolucao](const QString &, const QString &, bool) { return evolucao; };
        janela.salvarCsv();
        const Rodada p = rodar(QStringLiteral("/usr/bin/python3"),
                               {QStringLiteral(ZENTOKA_SOURCE "/tests/tools/evolucao_pandas.py"), filogenia,
                                genomas, evolucao, QString::number(ciclos), QString::number(CoresClade::quantas),
                                medidas});
        QVERIFY2(p.status == 0, (p.saida + p.erros).constData());
    }
};

QTEST_MAIN(TesteEvolucao)
#include "tst_evolucao.moc"
