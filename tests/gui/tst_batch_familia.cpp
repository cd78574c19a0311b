#include "app/painelfamilia.h"
#include "arquivo_texto.h"
#include "core/mundo.h"
#include "io/retomada.h"
#include "programa.h"
#include "view/mundoqt.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

// The runner's living phylogeny, as a reader of the file sees it: each row's fields by
// column name.
struct Tabela {
    QStringList colunas;
    std::map<std::uint64_t, QStringList> linhas;

    QString campo(std::uint64_t id, const QString &coluna) const
    {
        return linhas.at(id).at(colunas.indexOf(coluna));
    }
    std::uint64_t ancestral(std::uint64_t id) const { return campo(id, "ancestor_id").toULongLong(); }
    bool vivo(std::uint64_t id) const { return campo(id, "fate") == "alive"; }

    std::set<std::uint64_t> vivos() const
    {
        std::set<std::uint64_t> v;
        for (const auto &[id, l] : linhas)
            if (vivo(id))
                v.insert(id);
        return v;
    }

    // The living whose line up to the root passes id, id itself left out.
    std::set<std::uint64_t> descendentesVivos(std::uint64_t id) const
    {
        std::set<std::uint64_t> d;
        for (const std::uint64_t v : vivos()) {
            for (std::uint64_t k = v; ancestral(k) != k;) {
                k = ancestral(k);
                if (k == id) {
                    d.insert(v);
                    break;
                }
            }
        }
        return d;
    }

    // id, its parent, and so on to its root.
    std::vector<std::uint64_t> cadeia(std::uint64_t id) const
    {
        std::vector<std::uint64_t> c{id};
        while (ancestral(c.back()) != c.back())
            c.push_back(ancestral(c.back()));
        return c;
    }
};

Tabela lerTabela(const QString &nome)
{
    Tabela t;
    const QList<QByteArray> linhas = ler(nome).split('\n');
    t.colunas = QString::fromUtf8(linhas.value(0)).split(',');
    for (int i = 1; i < linhas.size(); ++i) {
        if (linhas[i].isEmpty())
            continue;
        const QStringList campos = QString::fromUtf8(linhas[i]).split(',');
        t.linhas[campos.at(0).toULongLong()] = campos;
    }
    return t;
}

// The panel's columns and the file's that hold the same.
const std::vector<std::pair<int, QString>> colunasDoPainel = {
    {ModeloCadeia::Id, "id"},
    {ModeloCadeia::Nascimento, "origin_time"},
    {ModeloCadeia::Geracao, "generation"},
    {ModeloCadeia::Vivo, "fate"},
    {ModeloCadeia::CorCabeca, "head_color"},
    {ModeloCadeia::MassaCabeca, "head_mass"},
    {ModeloCadeia::Membros, "limbs"},
    {ModeloCadeia::Limiar, "reproduction_threshold"},
    {ModeloCadeia::AnguloReproducao, "reproduction_angle"},
    {ModeloCadeia::Distribuicao, "energy_distribution"},
    {ModeloCadeia::AnguloColisao, "collision_turn_angle"},
};

const QStringList mundoPequeno{"--size", "1600x1200", "--population", "80", "--energy-ceil", "40000"};

bool carregarRetomada(const QString &nome, Mundo &w)
{
    Retomada r;
    Retomada::Plano plano;
    const bool lida = r.lerArquivo(nome.toStdString(), w, plano);
    if (!lida)
        qWarning("%s", r.erro().c_str());
    return lida;
}

Biota *comId(Mundo &w, std::uint64_t id)
{
    for (Biota &b : w.biots)
        if (b.id == id)
            return &b;
    return nullptr;
}

// Whether the living creature v descends from id, by its line in the world's tree.
bool descende(const Mundo &w, std::uint64_t v, std::uint64_t id)
{
    for (const Filogenia::No *n = w.filogenia.no(v); n && !n->raiz();) {
        if (n->ancestral == id)
            return true;
        n = w.filogenia.no(n->ancestral);
    }
    return false;
}

// The rule of following, written out plainly: after a tick in which the followed creature
// died, the oldest of its living descendants, ties to the first in the list.
std::optional<std::uint64_t> proximoSeguido(Mundo &w, std::uint64_t seguido)
{
    if (comId(w, seguido))
        return seguido;
    const Biota *melhor = nullptr;
    for (const Biota &b : w.biots)
        if (descende(w, b.id, seguido) && (!melhor || b.age > melhor->age))
            melhor = &b;
    if (!melhor)
        return std::nullopt;
    return melhor->id;
}

}  // namespace

// The family the window shows against the runner's phylogeny of the same run: the relatives
// lit up, the chain of ancestors and the genes changed at each birth, and the lineage
// followed.
class TesteBatchFamilia : public QObject {
    Q_OBJECT

    QTemporaryDir pasta;

    // Runs the runner to the cycle, with the living phylogeny and a checkpoint of the end.
    bool rodarAte(const QString &semente, const QString &ciclos, const QStringList &mundo)
    {
        ComoRodar como;
        como.pasta = pasta.path();
        const Rodada r = rodar(QStringLiteral(ZENTOKA_BATCH),
                               QStringList{"--quiet", "--seed", semente, "--ticks", ciclos} + mundo +
                                   QStringList{"--phylogeny", "p.csv", "--phylogeny-extent",
                                               "living", "--checkpoint", "c.ckpt"},
                               como);
        if (r.status != 0)
            qWarning("%s", r.erros.constData());
        return r.status == 0;
    }

private slots:
    void initTestCase() { QVERIFY(pasta.isValid()); }

    void runs_data()
    {
        QTest::addColumn<QString>("semente");
        QTest::addColumn<QString>("ciclos");
        QTest::addColumn<QStringList>("mundo");
        QTest::newRow("seed 3, start") << "3" << "0" << mundoPequeno;
        QTest::newRow("seed 3, 600 cycles") << "3" << "600" << mundoPequeno;
        QTest::newRow("seed 7, 2000 cycles") << "7" << "2000" << mundoPequeno;
        QTest::newRow("seed 11, 4000 cycles") << "11" << "4000" << mundoPequeno;
        QTest::newRow("default world, 1500 cycles") << "5" << "1500" << QStringList();
        QTest::newRow("extinct") << "2" << "400"
                                 << QStringList{"--size", "800x600", "--population", "20",
                                                "--energy-ceil", "0"};
    }

    // Lit up, the living descendants of an ancestor are those the file gives it: for roots,
    // for the ancestors with the most living below them, for living ancestors, for a creature
    // the tree no longer holds and for one never born.
    void litUpAreTheFilesDescendants_data() { runs_data(); }

    void litUpAreTheFilesDescendants()
    {
        QFETCH(QString, semente);
        QFETCH(QString, ciclos);
        QFETCH(QStringList, mundo);
        QVERIFY(rodarAte(semente, ciclos, mundo));
        const Tabela t = lerTabela(pasta.filePath("p.csv"));
        MundoQT w;
        w.resize(400, 300);
        QVERIFY(carregarRetomada(pasta.filePath("c.ckpt"), w));
        QCOMPARE(w.filogenia.tamanho(), t.linhas.size());

        std::vector<std::pair<std::size_t, std::uint64_t>> porTamanho;
        std::vector<std::uint64_t> escolhidos;
        for (const auto &[id, l] : t.linhas) {
            const std::size_t n = t.descendentesVivos(id).size();
            porTamanho.push_back({n, id});
            if (t.ancestral(id) == id && escolhidos.size() < 6)
                escolhidos.push_back(id);  // roots
            if (t.vivo(id) && n > 0 && escolhidos.size() < 12)
                escolhidos.push_back(id);  // living ancestors
        }
        std::sort(porTamanho.rbegin(), porTamanho.rend());
        for (std::size_t i = 0; i < std::min<std::size_t>(porTamanho.size(), 10); ++i)
            escolhidos.push_back(porTamanho[i].second);
        escolhidos.push_back(w.nextid + 5);  // never born
        // Ended without descendants: gone from the tree.
        for (std::uint64_t id = 0; id < w.nextid; ++id) {
            if (!t.linhas.count(id)) {
                escolhidos.push_back(id);
                break;
            }
        }

        for (const std::uint64_t a : escolhidos) {
            const std::set<std::uint64_t> esperados = a < w.nextid && t.linhas.count(a)
                                                          ? t.descendentesVivos(a)
                                                          : std::set<std::uint64_t>();
            w.acenderParentes(a);
            const std::vector<std::uint64_t> acesos = w.acesos();
            QCOMPARE(std::set<std::uint64_t>(acesos.begin(), acesos.end()), esperados);
            // The paint outlines exactly those.
            w.grab();
            const auto &pintados = w.aparenciaPintada().acesos();
            QCOMPARE(std::set<std::uint64_t>(pintados.begin(), pintados.end()), esperados);
        }
        w.apagarParentes();
        w.grab();
        QVERIFY(w.aparenciaPintada().acesos().empty());
    }

    // The panel's chain of a creature is its line in the file, each row the file's row, and
    // the genes marked are those in which the row differs from its parent's.
    void familyChainIsTheFilesLine_data() { runs_data(); }

    void familyChainIsTheFilesLine()
    {
        QFETCH(QString, semente);
        QFETCH(QString, ciclos);
        QFETCH(QStringList, mundo);
        QVERIFY(rodarAte(semente, ciclos, mundo));
        const Tabela t = lerTabela(pasta.filePath("p.csv"));
        MundoQT w;
        QVERIFY(carregarRetomada(pasta.filePath("c.ckpt"), w));
        PainelFamilia painel(&w);

        // The youngest generation first, then every tenth of the living.
        const std::set<std::uint64_t> conjunto = t.vivos();
        std::vector<std::uint64_t> vivos(conjunto.begin(), conjunto.end());
        std::stable_sort(vivos.begin(), vivos.end(), [&](std::uint64_t a, std::uint64_t b) {
            return t.campo(a, "generation").toUInt() > t.campo(b, "generation").toUInt();
        });
        std::vector<std::uint64_t> escolhidos;
        for (std::size_t i = 0; i < vivos.size(); i += std::max<std::size_t>(1, vivos.size() / 10))
            escolhidos.push_back(vivos[i]);
        if (vivos.empty()) {
            painel.atualizar();
            QCOMPARE(painel.modelo().rowCount(), 0);
            QVERIFY(!painel.mostrado());
            return;
        }

        int marcados = 0;
        for (const std::uint64_t x : escolhidos) {
            QVERIFY(w.selecionarPorId(x, false));
            painel.atualizar();
            QCOMPARE(painel.mostrado(), std::optional<std::uint64_t>(x));
            const std::vector<std::uint64_t> linha = t.cadeia(x);
            const ModeloCadeia &m = painel.modelo();
            QCOMPARE(m.rowCount(), int(linha.size()));
            for (int r = 0; r < m.rowCount(); ++r) {
                const std::uint64_t id = linha[std::size_t(r)];
                for (const auto &[coluna, nome] : colunasDoPainel) {
                    QCOMPARE(m.data(m.index(r, coluna)).toString(), t.campo(id, nome));
                    const unsigned gene = ModeloCadeia::gene(coluna);
                    if (!gene)
                        continue;
                    const bool raiz = r + 1 == m.rowCount();
                    const bool difere =
                        !raiz && t.campo(id, nome) != t.campo(linha[std::size_t(r) + 1], nome);
                    const bool marcado = m.data(m.index(r, coluna), Qt::FontRole).isValid();
                    QCOMPARE(marcado, difere);
                    marcados += marcado;
                }
            }
            // Its counts, as the file gives them.
            QCOMPARE(std::size_t(painel.familia().descendentesVivos), t.descendentesVivos(x).size());
            QCOMPARE(QString::number(painel.familia().filhos), t.campo(x, "offsprings"));
        }
        if (ciclos.toInt() >= 2000)
            QVERIFY(marcados > 0);
    }

    // Followed, a creature that dies hands the selection to its oldest living descendant,
    // tick after tick, as the plain rule gives on the same run.
    void followingHandsOnToTheOldestDescendant_data()
    {
        QTest::addColumn<QString>("semente");
        QTest::newRow("seed 3") << "3";
        QTest::newRow("seed 7") << "7";
        QTest::newRow("seed 12") << "12";
    }

    void followingHandsOnToTheOldestDescendant()
    {
        QFETCH(QString, semente);
        QVERIFY(rodarAte(semente, "0", mundoPequeno));
        const QString inicio = pasta.filePath("c.ckpt");
        constexpr int ciclos = 2500;

        // The plain rule, from every creature of the start, to find one whose lineage changes
        // hands at least twice; then what it gives tick by tick.
        std::vector<std::optional<std::uint64_t>> esperado;
        std::uint64_t primeiro = 0;
        {
            Mundo w;
            QVERIFY(carregarRetomada(inicio, w));
            std::map<std::uint64_t, std::optional<std::uint64_t>> seguidos;
            std::map<std::uint64_t, int> trocas;
            for (const Biota &b : w.biots)
                seguidos[b.id] = b.id;
            for (int i = 0; i < ciclos; ++i) {
                w.tick();
                for (auto &[origem, s] : seguidos) {
                    if (!s)
                        continue;
                    const auto p = proximoSeguido(w, *s);
                    trocas[origem] += p != s;
                    s = p;
                }
            }
            const auto melhor = std::max_element(trocas.begin(), trocas.end(), [](auto a, auto b) {
                return a.second < b.second;
            });
            QVERIFY(melhor != trocas.end());
            QVERIFY2(melhor->second >= 2, qPrintable(QString::number(melhor->second)));
            primeiro = melhor->first;
        }
        {
            Mundo w;
            QVERIFY(carregarRetomada(inicio, w));
            std::optional<std::uint64_t> s = primeiro;
            for (int i = 0; i < ciclos; ++i) {
                w.tick();
                if (s)
                    s = proximoSeguido(w, *s);
                esperado.push_back(s);
            }
        }

        MundoQT w;
        QVERIFY(carregarRetomada(inicio, w));
        w.trackselected = false;
        w.autoselect = false;
        QVERIFY(w.selecionarPorId(primeiro, false));
        w.seguirLinhagem();
        QCOMPARE(w.linhagemSeguida(), std::optional<std::uint64_t>(primeiro));
        for (int i = 0; i < ciclos; ++i) {
            w.atualizar();
            const std::optional<std::uint64_t> selecionado =
                w.selectedbiot ? std::optional<std::uint64_t>(w.selectedbiot->id) : std::nullopt;
            QCOMPARE(selecionado, esperado[std::size_t(i)]);
            QCOMPARE(w.linhagemSeguida(), esperado[std::size_t(i)]);
        }
        // Neither tracking nor automatic selection was touched.
        QVERIFY(!w.trackselected);
        QVERIFY(!w.autoselect);
    }

    // Selecting another creature, or none, ends the following: its death then moves nothing.
    void anotherSelectionEndsTheFollowing()
    {
        QVERIFY(rodarAte("3", "0", mundoPequeno));
        MundoQT w;
        QVERIFY(carregarRetomada(pasta.filePath("c.ckpt"), w));
        auto b = w.biots.begin();
        const std::uint64_t a = b->id;
        const std::uint64_t outro = (++b)->id;
        QVERIFY(w.selecionarPorId(a, false));
        w.seguirLinhagem();
        QVERIFY(w.linhagemSeguida());
        QVERIFY(w.selecionarPorId(outro, false));
        QVERIFY(!w.linhagemSeguida());
        // Its own death would move the selection; the other's does nothing either.
        comId(w, outro)->energy = -1000.0f;
        w.atualizar();
        QVERIFY(!w.selectedbiot);
        QVERIFY(!w.linhagemSeguida());
        QVERIFY(w.selecionarPorId(a, false));
        QVERIFY(!w.linhagemSeguida());
    }
};

QTEST_MAIN(TesteBatchFamilia)
#include "tst_batch_familia.moc"
