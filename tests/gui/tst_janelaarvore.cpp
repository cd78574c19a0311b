// The tree of the living and Evolution windows as a user drives them: clicking and hovering the
// tree, its marks and exports, the graphs' nesting of clades, the history kept for a whole run,
// and that neither window changes what the world computes.

#include "core/arvoredobrada.h"
#include "io/tabelafilogenia.h"
#include "stats/historicoevolucao.h"
#include "view/cores.h"
#include "view/janelaarvore.h"
#include "view/janelaevolucao.h"
#include "view/mundoqt.h"
#include "view/pinturaevolucao.h"
#include "view/vistaarvore.h"

#include "arquivo_texto.h"

#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

Biota &comId(Mundo &w, std::uint64_t id)
{
    for (Biota &b : w.biots) {
        if (b.id == id)
            return b;
    }
    throw std::logic_error("no such creature");
}

// Roots 0 and 1; at cycle 100, 0 begets 2 and 3; at 200, 2 begets 4 and 5 and is then removed.
void familia(MundoQT &w)
{
    std::srand(11);
    w.clear();
    w.insertBiota(Biota(&w));
    w.insertBiota(Biota(&w));
    w.cicles = 99;
    w.nascer(Biota(comId(w, 0)), comId(w, 0));
    w.nascer(Biota(comId(w, 0)), comId(w, 0));
    w.cicles = 199;
    w.nascer(Biota(comId(w, 2)), comId(w, 2));
    w.nascer(Biota(comId(w, 2)), comId(w, 2));
    w.removeBiota(&comId(w, 2));
    w.cicles = 400;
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

QPoint pontoDe(const VistaArvore &v, std::uint64_t id)
{
    const ArvoreDobrada &a = v.arvore();
    const ArvoreDobrada::No &n = a.no(a.indice(id));
    const EscalaArvore e = v.escala();
    return QPointF(e.x(n.origem), e.y(n.linha)).toPoint();
}

}  // namespace

class TesteJanelaArvore : public QObject {
    Q_OBJECT

private slots:
    void clickSelectsTheLivingAndLightsUpAncestors()
    {
        MundoQT w;
        familia(w);
        JanelaArvore janela(w);
        janela.resize(700, 500);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        VistaArvore *v = janela.vista();
        QWidget *tela = v->viewport();
        QCOMPARE(v->arvore().linhas(), 5u);  // 0, 1, 3, 4 and 5 live

        QTest::mouseMove(tela, pontoDe(*v, 2));
        QLabel *rodape = janela.findChild<QLabel *>();
        QVERIFY(rodape);
        QVERIFY2(rodape->text().startsWith(QStringLiteral("Biot 2, dead: born at cycle 100, generation %1, 2 living")
                                               .arg(v->arvore().no(v->arvore().indice(2)).generation)),
                 qPrintable(rodape->text()));

        // A living creature's tip, well to the right of its birth.
        const QPoint ponta = pontoDe(*v, 4) + QPoint(60, 0);
        QTest::mouseClick(tela, Qt::LeftButton, {}, ponta);
        QVERIFY(w.selectedbiot);
        QCOMPARE(w.selectedbiot->id, 4u);
        QVERIFY(!w.parentesAcesos());

        QTest::mouseClick(tela, Qt::LeftButton, {}, pontoDe(*v, 2));
        QCOMPARE(w.parentesAcesos(), std::optional<std::uint64_t>(2));
        QCOMPARE(w.selectedbiot->id, 4u);

        // A drag scrolls and clicks nothing.
        v->ampliar(4.0, QPointF(tela->width() / 2.0, tela->height() / 2.0));
        const int antes = v->horizontalScrollBar()->value();
        QTest::mousePress(tela, Qt::LeftButton, {}, pontoDe(*v, 5));
        QTest::mouseMove(tela, pontoDe(*v, 5) + QPoint(-40, 0));
        QTest::mouseRelease(tela, Qt::LeftButton, {}, pontoDe(*v, 5) + QPoint(-40, 0));
        QCOMPARE(v->horizontalScrollBar()->value(), antes + 40);
        QCOMPARE(w.selectedbiot->id, 4u);
    }

    // The selected creature's line is marked in yellow from its tip back to the root.
    void theSelectedLineIsMarked()
    {
        MundoQT w;
        familia(w);
        JanelaArvore janela(w);
        janela.resize(700, 500);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        VistaArvore *v = janela.vista();
        const auto amarelos = [&v](std::uint64_t id, int dx) {
            const QImage imagem = v->retrato();
            const QPoint p = pontoDe(*v, id) + QPoint(dx, 0);
            return imagem.pixel(p) == qRgb(255, 255, 0);
        };
        // Along 4's tip, and along the branch of 2 between 0's birth and its own.
        QVERIFY(!amarelos(4, 50));
        QVERIFY(!amarelos(2, -20));
        QVERIFY(w.selecionarPorId(4, false));
        janela.renovar();
        QVERIFY(amarelos(4, 50));
        QVERIFY(amarelos(2, -20));
        QVERIFY(!amarelos(3, 50));
    }

    void exportsWriteTheTreeAndItsPicture_data()
    {
        QTest::addColumn<QString>("qual");
        QTest::newRow("csv") << "csv";
        QTest::newRow("newick") << "newick";
        QTest::newRow("png") << "png";
        QTest::newRow("svg") << "svg";
    }

    void exportsWriteTheTreeAndItsPicture()
    {
        QFETCH(QString, qual);
        MundoQT w;
        familia(w);
        JanelaArvore janela(w);
        janela.resize(600, 400);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QTemporaryDir pasta;
        const QString nome = pasta.filePath(QStringLiteral("arvore.") + qual);
        w.dialogos.escolherArquivo = [&nome](const QString &, const QString &, bool) { return nome; };
        if (qual == "csv") {
            janela.salvarCsv();
            QCOMPARE(QString::fromUtf8(ler(nome)), escrito([&w](FILE *f) { TabelaFilogenia::escreverViva(f, w.filogenia); }));
        } else if (qual == "newick") {
            janela.salvarNewick();
            const QString arvore = QString::fromUtf8(ler(nome));
            QCOMPARE(arvore, escrito([&w](FILE *f) { TabelaFilogenia::escreverNewick(f, w.filogenia, w.cicles); }));
            QVERIFY(arvore.contains(QStringLiteral("b4:")));
        } else if (qual == "png") {
            janela.salvarImagem();
            const QImage imagem = QImage::fromData(ler(nome), "PNG");
            QCOMPARE(imagem.size(), janela.vista()->viewport()->size());
            QCOMPARE(imagem.convertToFormat(QImage::Format_RGB32), janela.vista()->retrato());
        } else {
            janela.salvarSvg();
            const QByteArray svg = ler(nome);
            QVERIFY(svg.contains("<svg"));
            QVERIFY(svg.contains("</svg>"));
            // The branches as lines in the clades' colours, text and all.
            QVERIFY(svg.contains("<polyline") || svg.contains("<path"));
        }
    }

    // A child clade lies inside its parent's band: from the bottom, half of the parent's own,
    // the child, the parent's other half, then the rest.
    void cladesNestInsideTheirParentsBand()
    {
        HistoricoEvolucao h(CoresClade::quantas);
        AmostraEvolucao a;
        a.cycle = 10;
        a.biots = 10;
        a.quantasClades = 2;
        a.clades[0] = {1, 0, 4, 0, -1};
        a.clades[1] = {5, 3, 4, 1, 0};
        a.resto = 2;
        h.acrescentar(a);
        a.cycle = 20;
        h.acrescentar(a);
        QImage imagem(300, 220, QImage::Format_RGB32);
        {
            QPainter p(&imagem);
            GraficosEvolucao::pintar(p, imagem.rect(), GraficosEvolucao::todos()[0], h, 10, 20);
        }
        const QRect r = imagem.rect();
        const QFontMetrics medidas(QPainter(&imagem).font());
        const int topo = medidas.height() + 2;
        const int base = r.bottom() - 2;
        const int x = imagem.width() - 20;
        const auto em = [&](double fracao) {
            return imagem.pixel(x, static_cast<int>(base + 1 - fracao * (base + 1 - topo)));
        };
        QCOMPARE(em(0.1), CoresClade::cor(0));
        QCOMPARE(em(0.4), CoresClade::cor(1));
        QCOMPARE(em(0.7), CoresClade::cor(0));
        QCOMPARE(em(0.9), CoresClade::resto());
    }

    // Past its room the history lets every other sample go, and then keeps one in two: the kept
    // ones stay evenly spaced from the world's first.
    void theHistoryKeepsTheWholeRunEvenly()
    {
        HistoricoEvolucao h(CoresClade::quantas, 10, 4);
        Mundo w;
        w.clear();
        // Offered every 5 cycles, one every 10 is taken.
        for (std::uint32_t c = 0; c < 200; c += 5) {
            w.cicles = c;
            h.amostrar(w);
        }
        QCOMPARE(h.tamanho(), 3u);
        QCOMPARE(h[0].cycle, 0u);
        QCOMPARE(h[1].cycle, 80u);
        QCOMPARE(h[2].cycle, 160u);
        QCOMPARE(h.passo(), 8u);
        h.esvaziar();
        w.cicles = 500;
        h.amostrar(w);
        QCOMPARE(h.tamanho(), 1u);
        QCOMPARE(h.passo(), 1u);
    }

    // Shown and refreshed at every sample, neither window draws a random number or changes the
    // world: the run ends in the same world, and rand() goes on with the same number.
    void theWindowsChangeNothingInTheRun()
    {
        const auto rodar = [](bool abertas) {
            MundoQT w;
            w.running = false;
            HistoricoEvolucao h(CoresClade::quantas);
            w.historicoEvolucao = &h;
            JanelaArvore arvore(w);
            JanelaEvolucao evolucao(w, h);
            std::srand(7);
            w.reiniciar();
            if (abertas) {
                // With the measures of evolution kept, as the main window keeps them.
                w.evolucao.ativar(true);
                w.evolucao.reconstruir(w.filogenia, w.biots, w.cicles, nullptr);
                arvore.show();
                evolucao.show();
            }
            for (int i = 0; i < 300; ++i) {
                w.atualizar();
                if (i % 10 == 9) {
                    w.estatistica();
                    if (abertas) {
                        arvore.renovar();
                        evolucao.renovar();
                        arvore.vista()->retrato();
                        evolucao.retrato();
                        arvore.repaint();
                        evolucao.repaint();
                    }
                }
            }
            return std::make_pair(salvo(w), std::rand());
        };
        const auto fechadas = rodar(false);
        const auto abertas = rodar(true);
        QCOMPARE(abertas.second, fechadas.second);
        QVERIFY(abertas.first == fechadas.first);
    }

    // Both windows look at the world only while shown, and draw again only when it moved on.
    void aLookRedrawsOnlyWhatChanged()
    {
        MundoQT w;
        familia(w);
        JanelaArvore janela(w);
        janela.resize(600, 400);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        const std::size_t nos = janela.vista()->arvore().tamanho();
        janela.renovar();
        QCOMPARE(janela.vista()->arvore().agora(), 400u);
        w.cicles = 450;
        janela.renovar();
        // The same tree at a later present: the tips reach it.
        QCOMPARE(janela.vista()->arvore().agora(), 450u);
        QCOMPARE(janela.vista()->arvore().tamanho(), nos);
        w.nascer(Biota(comId(w, 4)), comId(w, 4));
        janela.renovar();
        QCOMPARE(janela.vista()->arvore().tamanho(), nos + 1);
    }
};

QTEST_MAIN(TesteJanelaArvore)
#include "tst_janelaarvore.moc"
