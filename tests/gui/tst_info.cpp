/*
 * Checks the information and help dialogs through their child widgets, which are looked up by
 * object name, so renaming one in a form breaks these tests. The information dialog is handed a
 * creature with setBiota() but writes its figures into the labels only when it is shown, and
 * several tests depend on that order. The help dialog takes its whole document as one translatable
 * text while it is being built. Each test makes its own dialog, so no state passes between them.
 */
#include "app/ajuda.h"
#include "core/biota.h"
#include "app/info.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTranslator>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Tells infoFigures() which field of the creature a data row fills. It travels through the table
// as an int.
enum Gene { Limiar, Distribuicao, AnguloReproducao, AnguloColisao };

// A missing label yields a marker text, so the comparison fails with a readable message instead of
// following a null pointer.
QString rotulo(const QWidget &w, const char *nome)
{
    const QLabel *l = w.findChild<QLabel *>(QLatin1String(nome));
    return l ? l->text() : QStringLiteral("<no label>");
}

// Replaces the whole help document, as a translation would.
class Traducao : public QTranslator {
public:
    // Matches the help text by the "qrichtext" mark that Qt writes into its HTML documents. For
    // other texts the null string means no translation, and Qt keeps the source.
    QString translate(const char *contexto, const char *fonte, const char *, int) const override
    {
        if (qstrcmp(contexto, "Ajuda") == 0 && QByteArray(fonte).contains("qrichtext"))
            return QStringLiteral("<p>Texto traduzido.</p>");
        return QString();
    }
    // A translator that loaded no file counts as empty, and installTranslator() returns false for
    // an empty one, which would fail the check in the test that installs it.
    bool isEmpty() const override { return false; }
};

}  // namespace

class TesteInfo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Q_INIT_RESOURCE(zentoka); }

    void infoForm()
    {
        Info info;
        QCOMPARE(info.objectName(), QStringLiteral("Info"));
        QCOMPARE(info.windowTitle(), QStringLiteral("Information"));
        QCOMPARE(info.size(), QSize(342, 235));
        QCOMPARE(info.sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
        QCOMPARE(info.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        QVERIFY(!info.windowIcon().isNull());
        QCOMPARE(rotulo(info, "labelReproducao_2"), QStringLiteral("Reproduction Threshold:"));
        QCOMPARE(rotulo(info, "labelDistribuicao_2"), QStringLiteral("Energy distribution:"));
        QCOMPARE(rotulo(info, "labelAnguloReproducao_2"), QStringLiteral("Reproduction angle:"));
        QCOMPARE(rotulo(info, "labelAnguloColisao_2"), QStringLiteral("Coliding angle:"));
        // No creature was set and the dialog was not shown, so this is the form's own text.
        QCOMPARE(rotulo(info, "labelReproducao"), QStringLiteral("0"));

        auto *ok = info.findChild<QPushButton *>(QStringLiteral("buttonOk"));
        QCOMPARE(ok->text(), QStringLiteral("&Ok"));
        // Shown first, because a dialog that never appeared would pass the check below without the
        // button doing anything.
        info.show();
        ok->click();
        QVERIFY(!info.isVisible());
    }

    void infoFigures_data()
    {
        QTest::addColumn<int>("gene");
        QTest::addColumn<float>("valor");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<QString>("texto");
        const float pi = 3.14159265358979f;
        QTest::newRow("threshold 1500") << int(Limiar) << 1500.0f << "labelReproducao" << "1500 wens";
        // Figures are cut, not rounded: the float nearest 0.35 lies slightly below it, so 34.99...
        // becomes 34, while 0.5 is exact and gives 50.
        QTest::newRow("distribution 0.35") << int(Distribuicao) << 0.35f << "labelDistribuicao" << "34 %";
        QTest::newRow("distribution 0.5") << int(Distribuicao) << 0.5f << "labelDistribuicao" << "50 %";
        // The conversion to degrees lands a little below 45 and is cut to 44; the right angle
        // becomes 89 in the same way.
        QTest::newRow("reproduction pi/4") << int(AnguloReproducao) << pi / 4 << "labelAnguloReproducao"
                                           << "44 degrees";
        QTest::newRow("reproduction pi/2") << int(AnguloReproducao) << pi / 2 << "labelAnguloReproducao"
                                           << "89 degrees";
        QTest::newRow("reproduction 0") << int(AnguloReproducao) << 0.0f << "labelAnguloReproducao"
                                        << "0 degrees";
        // The cut goes towards zero, giving -44; rounding down would give -45.
        QTest::newRow("colliding -pi/4") << int(AnguloColisao) << -pi / 4 << "labelAnguloColisao"
                                         << "-44 degrees";
        // Genes read from a file can hold anything; the figure stays within an int.
        QTest::newRow("colliding huge") << int(AnguloColisao) << 1e30f << "labelAnguloColisao"
                                        << "2147483647 degrees";
        // Converting a float beyond the range of int is undefined in C++, so the figure has to be
        // limited before the conversion. The expected numbers are the two ends of a 32-bit int.
        QTest::newRow("colliding -huge") << int(AnguloColisao) << -1e30f << "labelAnguloColisao"
                                         << "-2147483648 degrees";
        // NaN compares false with any limit, so a plain range check would let it through to the
        // conversion; it has to come out as 0.
        QTest::newRow("distribution NaN") << int(Distribuicao) << std::numeric_limits<float>::quiet_NaN()
                                          << "labelDistribuicao" << "0 %";
    }

    void infoFigures()
    {
        QFETCH(int, gene);
        QFETCH(float, valor);
        QFETCH(QString, rotulo);
        QFETCH(QString, texto);
        Biota b;
        // Only the gene under test is set, and only its own label is compared.
        switch (gene) {
        case Limiar: b.reproductionthreshold = int(valor); break;
        case Distribuicao: b.energydistribution = valor; break;
        case AnguloReproducao: b.reproductionangle = valor; break;
        case AnguloColisao: b.colisionturnangle = valor; break;
        }
        Info info;
        info.setBiota(b);
        // Setting the creature alone changes nothing; the form's text stays until the dialog is
        // shown. The :: is needed because the fetched column hides the function of the same name.
        QCOMPARE(::rotulo(info, rotulo.toLatin1().constData()), QStringLiteral("0"));
        info.show();
        QCOMPARE(::rotulo(info, rotulo.toLatin1().constData()), texto);
    }

    void infoRefreshesOnlyWhenShown()
    {
        Info info;
        Biota b;
        b.reproductionthreshold = 700;
        info.setBiota(b);
        info.show();
        QCOMPARE(rotulo(info, "labelReproducao"), QStringLiteral("700 wens"));
        b.reproductionthreshold = 900;
        info.setBiota(b);
        // The dialog is already visible, so show() brings no new show event and the old figure of
        // 700 stays.
        info.show();
        QCOMPARE(rotulo(info, "labelReproducao"), QStringLiteral("700 wens"));
        // Hiding first makes the next show() a real one, which picks up the 900 set earlier.
        info.hide();
        info.show();
        QCOMPARE(rotulo(info, "labelReproducao"), QStringLiteral("900 wens"));
    }

    void helpForm()
    {
        Ajuda ajuda;
        QCOMPARE(ajuda.objectName(), QStringLiteral("Ajuda"));
        QCOMPARE(ajuda.windowTitle(), QStringLiteral("Help"));
        QCOMPARE(ajuda.size(), QSize(613, 589));
        QVERIFY(!ajuda.windowIcon().isNull());
        auto *ok = ajuda.findChild<QPushButton *>(QStringLiteral("buttonOk"));
        QCOMPARE(ok->text(), QStringLiteral("Ok"));
        ajuda.show();
        ok->click();
        QVERIFY(!ajuda.isVisible());
    }

    void helpDocument()
    {
        Ajuda ajuda;
        auto *browser = ajuda.findChild<QTextBrowser *>(QStringLiteral("textBrowser"));
        QVERIFY(browser);
        QVERIFY(browser->isReadOnly());
        const QTextDocument *doc = browser->document();
        // Four header paragraphs, then nine of prose.
        QCOMPARE(doc->blockCount(), 13);

        const QTextBlock nome = doc->firstBlock();
        QCOMPARE(nome.text(), QStringLiteral("\tZentoka"));
        // Qt splits a paragraph into fragments where the character format changes. The tab is a
        // fragment apart from the name, so the large bold type is checked on the second one.
        QCOMPARE(nome.begin().fragment().text(), QStringLiteral("\t"));
        QTextBlock::iterator it = nome.begin();
        ++it;
        QCOMPARE(it.fragment().text(), QStringLiteral("Zentoka"));
        QCOMPARE(it.fragment().charFormat().fontPointSize(), 20.0);
        QVERIFY(it.fragment().charFormat().fontWeight() > QFont::Normal);

        const QTextBlock subtitulo = nome.next();
        QVERIFY(subtitulo.text().startsWith(QLatin1Char('\t')));
        QVERIFY(subtitulo.text().contains(QStringLiteral("artificial life")));
        QVERIFY(subtitulo.text().size() > 1);
        QVERIFY(subtitulo.next().text().size() > 10);
        // The fourth header paragraph is an empty line between the header and the prose.
        QVERIFY(subtitulo.next().next().text().isEmpty());

        // The header and the first paragraph of prose share one style; the rest use the body's.
        int n = 0;
        for (QTextBlock b = doc->firstBlock(); b.isValid(); b = b.next(), ++n) {
            // Blocks 0 to 3 are the header and block 4 is the first prose paragraph, so the first
            // five have no margins and the other eight have 12 above and below.
            const bool cabecalho = n < 5;
            QCOMPARE(b.blockFormat().topMargin(), cabecalho ? 0.0 : 12.0);
            QCOMPARE(b.blockFormat().bottomMargin(), cabecalho ? 0.0 : 12.0);
            const QTextCharFormat f = b.begin().fragment().charFormat();
            QCOMPARE(f.fontFamilies().toStringList(),
                     QStringList{cabecalho ? QStringLiteral("Sans Serif") : QStringLiteral("DejaVu Sans")});
            QCOMPARE(f.fontPointSize(), cabecalho ? 9.0 : 10.0);
            QVERIFY(!b.textList());
            // Block 4 has the header's style but is prose, so the length check starts there and
            // covers nine paragraphs.
            if (n >= 4)
                QVERIFY2(b.text().size() > 150, qPrintable(b.text()));
        }
        // Written back from the parsed document, so a link or picture anywhere in the text would
        // show up here.
        const QString html = doc->toHtml();
        QVERIFY(!html.contains(QStringLiteral("<a ")));
        QVERIFY(!html.contains(QStringLiteral("<img")));
    }

    void helpIsTranslatedAsAWhole()
    {
        Traducao traducao;
        // Installed before the dialog exists, since the text is fetched during its construction.
        QVERIFY(QCoreApplication::installTranslator(&traducao));
        Ajuda ajuda;
        // Removed before the comparison: the dialog must keep the text it was built with.
        QCoreApplication::removeTranslator(&traducao);
        auto *browser = ajuda.findChild<QTextBrowser *>(QStringLiteral("textBrowser"));
        QCOMPARE(browser->toPlainText(), QStringLiteral("Texto traduzido."));
    }
};

QTEST_MAIN(TesteInfo)
#include "tst_info.moc"
