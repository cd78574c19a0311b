#include "biota_medida.h"
#include "conta_pinturas.h"
#include "stats/grafico.h"
#include "view/mundoqt.h"
#include "stats/amostra.h"
#include "stats/stat.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

// The statistics sample as the window shows it. The scale and the curves' last points live for
// the whole process, so the order of the test functions matters: the first one takes the
// process's very first sample, and the scale only grows from one function to the next.
namespace {

const QRgb branco = qRgb(255, 255, 255);
const QRgb vermelho = qRgb(255, 0, 0);
const QRgb azul = qRgb(0, 0, 255);

struct Cenario {
    MundoQT mundo;
    Stat stat;

    Cenario()
    {
        mundo.clear();
        mundo.statdialog = &stat;
    }

    void biotas(int n, std::uint32_t lineage = 0, QRgb cor = qRgb(0, 0, 0))
    {
        Biota b;
        b.lineage = lineage;
        b.headcolor[0] = qRed(cor);
        b.headcolor[1] = qGreen(cor);
        b.headcolor[2] = qBlue(cor);
        for (int i = 0; i < n; ++i)
            mundo.insertBiota(b);
    }

    void graos(int n)
    {
        for (int i = 0; i < n; ++i)
            mundo.addGrain(Vetor(10.0f * i, 10.0f));
    }

    QRgb especies(int x, int y) const { return stat.imgEspecies->image.pixel(x, y); }
    QRgb biotasGraos(int x, int y) const { return stat.imgBiotasGraos->image.pixel(x, y); }
};

QString texto(const Stat &s, const QString &nome)
{
    const QLabel *l = s.findChild<QLabel *>(nome);
    return l ? l->text() : QStringLiteral("<no label %1>").arg(nome);
}

const char *const valores[] = {"labelEnergia",      "labelSegmentos",      "labelCabeca",
                               "labelLimiar",       "labelDistribuicao",   "labelGeracao",
                               "labelIdade",        "labelFilhos",         "labelEnergia_2",
                               "labelSegmentos_2",  "labelCabeca_2",       "labelLimiar_2",
                               "labelDistribuicao_2", "labelGeracao_2",    "labelIdade_2",
                               "labelFilhos_2",     "labelGraosxBiotas"};

}  // namespace

class TesteEstatistica : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Q_INIT_RESOURCE(zentoka); }

    // Must stay the first function that samples.
    void firstSampleDrawsLevelStrokes()
    {
        Cenario c;
        c.biotas(2);
        c.graos(4);
        c.mundo.estatistica();
        // 2 of 4 at half height, 4 of 4 on the top row; both curves a level stroke at the
        // right edge, which the scroll leaves in the last three columns.
        for (int x = 697; x <= 699; ++x) {
            QCOMPARE(c.biotasGraos(x, 85), vermelho);
            QCOMPARE(c.biotasGraos(x, 0), azul);
            QCOMPARE(c.biotasGraos(x, 84), branco);
            QCOMPARE(c.biotasGraos(x, 86), branco);
        }
        QCOMPARE(c.biotasGraos(696, 85), branco);
        QCOMPARE(c.biotasGraos(696, 0), branco);
    }

    void formStartsHiddenWithWhiteGraphs()
    {
        Stat s;
        QVERIFY(s.isHidden());
        QCOMPARE(s.windowTitle(), QStringLiteral("Statistics"));
        for (const char *nome : valores)
            QCOMPARE(texto(s, QLatin1String(nome)), QStringLiteral("TextLabel"));
        for (Grafico *g : {s.imgBiotasGraos, s.imgEspecies}) {
            QCOMPARE(g->image.size(), QSize(700, 170));
            QCOMPARE(g->image.format(), QImage::Format_RGB32);
            QImage branca(700, 170, QImage::Format_RGB32);
            branca.fill(Qt::white);
            QCOMPARE(g->image, branca);
            QCOMPARE(g->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
            QCOMPARE(g->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        }
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        s.resize(400, 300);
        QCOMPARE(s.imgEspecies->size(), QSize(700, 170));
        s.buttonOk->click();
        QVERIFY(s.isHidden());
    }

    void labelTexts_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("esperado");
        const struct {
            const char *label;
            const char *texto;
        } linhas[] = {
            {"labelEnergia", "0.5 wens"},
            {"labelSegmentos", "2"},
            {"labelCabeca", "8"},
            {"labelLimiar", "400 wens"},
            {"labelDistribuicao", "30.0000011920929 %"},
            {"labelGeracao", "3.5"},
            {"labelIdade", "617284"},
            {"labelFilhos", "0.5"},
            {"labelEnergia_2", "0.75 wens"},
            {"labelSegmentos_2", "3"},
            {"labelCabeca_2", "9"},
            {"labelLimiar_2", "500 wens"},
            {"labelDistribuicao_2", "30.0000011920929 %"},
            {"labelGeracao_2", "5"},
            {"labelIdade_2", "1234567"},
            {"labelFilhos_2", "1"},
            {"labelGraosxBiotas", "1.5"},
        };
        for (const auto &l : linhas)
            QTest::newRow(l.label) << QString::fromLatin1(l.label) << QString::fromUtf8(l.texto);
    }

    void labelTexts()
    {
        QFETCH(QString, label);
        QFETCH(QString, esperado);
        Cenario c;
        c.mundo.insertBiota(biotaMedida(3, 7, 500, 0.3f, 1234567, 0.75f, 2, 1));
        c.mundo.insertBiota(biotaMedida(1, 9, 300, 0.3f, 1, 0.25f, 5, 0));
        c.graos(3);
        c.stat.show();
        c.mundo.estatistica();
        QCOMPARE(texto(c.stat, label), esperado);
    }

    void emptyWorld_data()
    {
        QTest::addColumn<int>("graos");
        QTest::addColumn<QString>("porBiota");
        QTest::newRow("grains, no biots") << 2 << QStringLiteral("inf");
        QTest::newRow("nothing at all") << 0 << QStringLiteral("nan");
    }

    void emptyWorld()
    {
        QFETCH(int, graos);
        QFETCH(QString, porBiota);
        Cenario c;
        c.biotas(4, 9, qRgb(0, 200, 0));
        c.stat.show();
        c.mundo.estatistica();
        c.mundo.clear();
        c.graos(graos);
        c.mundo.estatistica();
        // Shown once the tenth of a second since the first sample is over.
        QTRY_COMPARE(texto(c.stat, "labelGraosxBiotas"), porBiota);

        for (const char *nome : valores) {
            const QString t = texto(c.stat, QLatin1String(nome));
            if (qstrcmp(nome, "labelGraosxBiotas") == 0)
                QCOMPARE(t, porBiota);
            else
                QVERIFY2(t == "0" || t == "0 wens" || t == "0 %", qPrintable(nome + (": " + t)));
        }
        QCOMPARE(texto(c.stat, "labelEnergia"), QStringLiteral("0 wens"));
        QCOMPARE(texto(c.stat, "labelDistribuicao_2"), QStringLiteral("0 %"));
        // No bar for nobody: the new column repeats the previous one.
        for (int x = 697; x <= 699; ++x)
            for (int y : {0, 85, 169})
                QCOMPARE(c.especies(x, y), qRgb(0, 200, 0));
        QCOMPARE(c.especies(696, 85), branco);
        // No biots: the red curve lies on the base line, below the picture.
        for (int y = 0; y < 170; ++y)
            QVERIFY(c.biotasGraos(699, y) != vermelho);
    }

    void lineageColumn()
    {
        Cenario c;
        // The higher lineage, first in the column, averages (150, 50, 0) over its 30 members.
        c.biotas(15, 1000001, qRgb(100, 50, 0));
        c.biotas(10, 1000000, qRgb(0, 0, 255));
        c.biotas(15, 1000001, qRgb(200, 50, 0));
        c.mundo.estatistica();
        const QRgb primeira = qRgb(150, 50, 0);
        for (int x : {698, 699}) {
            QCOMPARE(c.especies(x, 169), primeira);
            QCOMPARE(c.especies(x, 44), primeira);
            QCOMPARE(c.especies(x, 43), qRgb(0, 0, 255));
            QCOMPARE(c.especies(x, 0), qRgb(0, 0, 255));
        }
        QCOMPARE(c.especies(697, 100), branco);
    }

    void graphsAdvanceWhileHidden()
    {
        Cenario c;
        c.biotas(3, 5, qRgb(255, 0, 255));
        c.mundo.estatistica();
        c.mundo.clear();
        c.biotas(3, 6, qRgb(0, 255, 255));
        c.mundo.estatistica();
        c.mundo.estatistica();
        QVERIFY(c.stat.isHidden());
        QCOMPARE(c.especies(696, 80), qRgb(255, 0, 255));
        for (int x = 697; x <= 699; ++x)
            QCOMPARE(c.especies(x, 80), qRgb(0, 255, 255));
        QCOMPARE(texto(c.stat, "labelSegmentos"), QStringLiteral("TextLabel"));

        // Shown, the graph is the image as it stands, unscaled; the labels wait for a sample.
        c.stat.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c.stat));
        const QImage tela = c.stat.imgEspecies->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(tela.size(), QSize(700, 170));
        QCOMPARE(tela.pixel(696, 80), qRgb(255, 0, 255));
        QCOMPARE(tela.pixel(699, 80), qRgb(0, 255, 255));
        QCOMPARE(texto(c.stat, "labelGraosxBiotas"), QStringLiteral("TextLabel"));
        c.mundo.estatistica();
        QCOMPARE(texto(c.stat, "labelGraosxBiotas"), QStringLiteral("0"));
    }

    // At Fastest a sample comes every 10 cycles, hundreds a second: each still draws its
    // columns, but the window shows them at most ten times a second, the last of a burst once
    // the burst is over. The next refresh waits for a timer, which cannot fire while the
    // burst keeps the event loop busy, however long it takes.
    void windowRefreshesAtMostTenTimesASecond()
    {
        Cenario c;
        c.stat.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c.stat));
        ContaPinturas pinturas;
        c.stat.imgBiotasGraos->installEventFilter(&pinturas);
        c.graos(6);
        for (int i = 0; i < 40; ++i) {
            c.biotas(1, 7, qRgb(10, 20, 30));
            c.mundo.estatistica();
        }
        QVERIFY2(pinturas.pinturas <= 1, qPrintable(QStringLiteral("%1 paints").arg(pinturas.pinturas)));
        QTRY_COMPARE(texto(c.stat, "labelGraosxBiotas"), QStringLiteral("0.15"));
        QCOMPARE(c.stat.imgEspecies->image.pixel(699, 100), qRgb(10, 20, 30));
    }

    // Raises the scale to 300 for good, so it comes last.
    void scaleStaysAtItsMaximum()
    {
        Cenario c;
        c.biotas(300);
        c.mundo.estatistica();
        c.mundo.clear();
        c.biotas(100);
        c.mundo.estatistica();
        c.mundo.estatistica();
        // 100 of 300: 170 - trunc(56.67) = 114, a third of the height up.
        for (int x = 697; x <= 699; ++x) {
            QCOMPARE(c.biotasGraos(x, 114), vermelho);
            QCOMPARE(c.biotasGraos(x, 113), branco);
            QCOMPARE(c.biotasGraos(x, 115), branco);
        }
        QCOMPARE(c.biotasGraos(699, 0), branco);
    }

    // The lineage column is what stroking every group in turn draws, whatever the number of
    // groups against the rows, their shares and their colours. Last: its populations raise the
    // scale that the functions before it measure.
    void lineageColumnAsEveryStroke_data()
    {
        QTest::addColumn<int>("grupos");
        QTest::addColumn<int>("membros");  // each group has 1 to this many
        QTest::addColumn<bool>("foraDaFaixa");  // some averages beyond 255
        QTest::newRow("one") << 1 << 1 << false;
        QTest::newRow("few, tall") << 5 << 40 << false;
        QTest::newRow("about one row each") << 170 << 2 << false;
        QTest::newRow("more groups than rows") << 3000 << 3 << false;
        QTest::newRow("many, uneven, colours out of range") << 20000 << 30 << true;
    }

    void lineageColumnAsEveryStroke()
    {
        QFETCH(int, grupos);
        QFETCH(int, membros);
        QFETCH(bool, foraDaFaixa);
        Cenario c;
        std::srand(static_cast<unsigned>(grupos));
        for (int g = 0; g < grupos; ++g) {
            Biota b;
            b.lineage = 5000000u + static_cast<std::uint32_t>(g);
            for (int &k : b.headcolor)
                k = std::rand() % 256;
            if (foraDaFaixa && g % 7 == 0)
                b.headcolor[g % 3] = 900;
            for (int i = 1 + std::rand() % membros; i > 0; --i)
                c.mundo.insertBiota(b);
        }
        QImage plano = c.stat.imgEspecies->image.copy();
        c.mundo.estatistica();
        const Amostra a(c.mundo);
        const int x = plano.width() - 1;
        {
            QPainter p(&plano);
            std::uint32_t soma = 0;
            for (const LineageGroup &g : a.linhagens) {
                p.setPen(QPen(QColor(static_cast<int>(g.mediaRed()), static_cast<int>(g.mediaGreen()),
                                     static_cast<int>(g.mediaBlue())),
                              1));
                p.drawLine(x, Amostra::linhaNaEscala(soma, a.biotcount, plano.height()), x,
                           Amostra::linhaNaEscala(soma + g.count, a.biotcount, plano.height()));
                soma += g.count;
            }
        }
        for (int y = 0; y < plano.height(); ++y) {
            QCOMPARE(c.especies(x - 1, y), plano.pixel(x, y));
            QCOMPARE(c.especies(x, y), plano.pixel(x, y));
        }
    }
};

QTEST_MAIN(TesteEstatistica)
#include "tst_estatistica.moc"
