/*
 * Drives the options window as a user would, through child widgets found by object name and clicks
 * on its buttons, and checks the result in the world, the scroll bars and the disk. Tests that
 * apply values build a Janela, which ties a fresh world and two scroll bars to the window; those
 * about the bare form create the window alone. Every test, and every data row, runs with a new
 * temporary directory as the process's current one, so a relative file name written on OK lands
 * there and leaves with it.
 */
#include "core/mundo.h"
#include "io/opcoes.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

// The options window: its form, its filling on every show, OK, Cancel and the default file.
class TesteOpcoes : public QObject {
    Q_OBJECT

    struct Janela {
        Mundo mundo;
        QScrollBar h{Qt::Horizontal};
        QScrollBar v{Qt::Vertical};
        // Declared last and so destroyed first, while the world and the scroll bars whose
        // addresses it was given still exist.
        Opcoes opcoes;

        Janela()
        {
            opcoes.setMundo(&mundo);
            opcoes.setScrollBars(&h, &v);
            // The range must come before the value: a new scroll bar ends at 99 and would cut 8000
            // down to that. 8000 is also far beyond a world 800 wide, which lets a test see the
            // bar pulled back on OK.
            h.setRange(0, 8192);
            v.setRange(0, 6144);
            h.setValue(8000);
        }
        QSpinBox *spin(const char *nome) { return opcoes.findChild<QSpinBox *>(QLatin1String(nome)); }
        QCheckBox *padrao() { return opcoes.findChild<QCheckBox *>(QStringLiteral("checkPadrao")); }
        void botao(QDialogButtonBox::StandardButton b)
        {
            // click() runs the connected slots before it returns, so a test can check the outcome
            // on its next line.
            opcoes.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(b)->click();
        }
    };

    QTemporaryDir *pasta = nullptr;

private slots:
    // Resources linked in from a static library are not registered by themselves; the window icon
    // checked in form() comes from such data.
    void initTestCase() { Q_INIT_RESOURCE(zentoka); }
    void init()
    {
        pasta = new QTemporaryDir;
        // The current directory belongs to the whole process, and "zentoka.cfg" is looked up
        // relative to it.
        QVERIFY(QDir::setCurrent(pasta->path()));
    }
    void cleanup()
    {
        delete pasta;
        pasta = nullptr;
    }

    void form()
    {
        Opcoes o;
        QCOMPARE(o.objectName(), QStringLiteral("Opcoes"));
        QCOMPARE(o.windowTitle(), QStringLiteral("Options"));
        QCOMPARE(o.size(), QSize(404, 418));
        QCOMPARE(o.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(o.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        QVERIFY(o.isWindow());
        QVERIFY(!o.windowIcon().isNull());
        QVERIFY(!o.isVisible());
        QCOMPARE(o.findChild<QGroupBox *>(QStringLiteral("groupBox"))->title(), QStringLiteral("&Energy"));
        QCOMPARE(o.findChild<QGroupBox *>(QStringLiteral("groupBox_2"))->title(), QStringLiteral("&Mutation"));
        QCOMPARE(o.findChild<QGroupBox *>(QStringLiteral("groupBox_3"))->title(), QStringLiteral("World &Size"));
        QCheckBox *c = o.findChild<QCheckBox *>(QStringLiteral("checkPadrao"));
        QCOMPARE(c->text(), QStringLiteral("Make it &default"));
        QVERIFY(!c->isChecked());
        auto *b = o.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QCOMPARE(b->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        // A missing slot gives -1 and an inherited one an index below methodOffset(), so this
        // holds only when the window's own class declares aceitou().
        QCOMPARE(o.metaObject()->indexOfSlot("aceitou()") >= o.metaObject()->methodOffset(), true);
    }

    // The window takes the flags it is given without the maximize hint, like every window of
    // the program; given none, as by the main window, the toolkit adds its default buttons.
    void flags_data()
    {
        QTest::addColumn<int>("dadas");
        QTest::addColumn<int>("esperadas");
        // -1 means no fixed set of flags: the test then compares with a plain widget.
        QTest::newRow("none") << 0 << -1;
        // Two flags differ between given and expected: the maximize hint goes, and the toolkit
        // adds the system menu hint, as it does when a title bar button is asked for.
        QTest::newRow("hints") << int(Qt::Window | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint |
                                      Qt::WindowCloseButtonHint)
                               << int(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                      Qt::WindowCloseButtonHint);
    }
    void flags()
    {
        QFETCH(int, dadas);
        QFETCH(int, esperadas);
        Opcoes o(nullptr, Qt::WindowFlags(QFlag(dadas)));
        QVERIFY(o.isWindow());
        if (esperadas >= 0) {
            QCOMPARE(o.windowFlags(), Qt::WindowFlags(QFlag(esperadas)));
        } else {
            // A parentless QWidget made with no flags shows what the toolkit adds by default, so
            // no list of hints has to be kept here.
            QWidget comum;
            QCOMPARE(o.windowFlags(), comum.windowFlags());
        }
    }

    void rows_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("spin");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<int>("minimo");
        QTest::addColumn<int>("maximo");
        QTest::addColumn<QString>("sufixo");
        QTest::newRow("ceil") << "label" << "Energy ceil:" << "spinTeto" << "groupBox" << 0 << 100000 << " wen";
        QTest::newRow("grain") << "label_3" << "Grain energy:" << "spinGrao" << "groupBox" << 0 << 1000 << " wen";
        QTest::newRow("probability") << "label_4" << "Probability" << "spinProbabilidade" << "groupBox_2" << 0 << 100 << " %";
        QTest::newRow("intensity") << "label_5" << "Intensity:" << "spinIntensidade" << "groupBox_2" << 0 << 100 << " genes";
        QTest::newRow("horizontal") << "label_6" << "Horizontal:" << "spinHorizontal" << "groupBox_3" << 800 << 8192 << " px";
        QTest::newRow("vertical") << "label_7" << "Vertical:" << "spinVertical" << "groupBox_3" << 600 << 6144 << " px";
    }
    void rows()
    {
        QFETCH(QString, label);
        QFETCH(QString, texto);
        QFETCH(QString, spin);
        QFETCH(QString, grupo);
        QFETCH(int, minimo);
        QFETCH(int, maximo);
        QFETCH(QString, sufixo);
        Opcoes o;
        // Searching from the group box rather than the window also proves that the label and the
        // spin box sit inside that group.
        auto *g = o.findChild<QGroupBox *>(grupo);
        auto *l = g->findChild<QLabel *>(label);
        auto *s = g->findChild<QSpinBox *>(spin);
        QVERIFY(l && s);
        QCOMPARE(l->text(), texto);
        QCOMPARE(s->minimum(), minimo);
        QCOMPARE(s->maximum(), maximo);
        QCOMPARE(s->suffix(), sufixo);
        QCOMPARE(s->singleStep(), 1);
    }

    void showTakesTheWorldsValuesEveryTime()
    {
        Janela j;
        j.mundo.energyceil = 55924;
        j.mundo.grainenergy = 5000;  // beyond the range: shown at its end
        j.mundo.mutationprobability = 60;
        // Above the largest int: converted carelessly it would become -294967296 and show as 0.
        // The expected 100 demands that the limit be applied to the unsigned value.
        j.mundo.mutationintensity = 4000000000u;
        j.mundo.width = 100;
        j.mundo.height = 6000;
        j.opcoes.show();
        QCOMPARE(j.spin("spinTeto")->text(), QStringLiteral("55924 wen"));
        QCOMPARE(j.spin("spinGrao")->value(), 1000);
        QCOMPARE(j.spin("spinProbabilidade")->text(), QStringLiteral("60 %"));
        QCOMPARE(j.spin("spinIntensidade")->value(), 100);
        QCOMPARE(j.spin("spinHorizontal")->value(), 800);
        QCOMPARE(j.spin("spinVertical")->text(), QStringLiteral("6000 px"));

        // An edit left without OK must not survive: the next show reads 123 from the world, not
        // this 7.
        j.spin("spinTeto")->setValue(7);
        j.opcoes.hide();
        j.mundo.energyceil = 123;
        j.opcoes.show();
        QCOMPARE(j.spin("spinTeto")->value(), 123);

        // OK writes back what the boxes show, so values out of range come back limited even though
        // nobody edited them: 5000 becomes 1000 and a width of 100 becomes 800.
        j.botao(QDialogButtonBox::Ok);
        QCOMPARE(j.mundo.grainenergy, 1000u);
        QCOMPARE(j.mundo.mutationintensity, 100u);
        QCOMPARE(j.mundo.width, 800u);
    }

    void okAppliesAndCloses_data()
    {
        QTest::addColumn<bool>("padrao");
        QTest::newRow("without default") << false;
        QTest::newRow("made default") << true;
    }
    void okAppliesAndCloses()
    {
        QFETCH(bool, padrao);
        Janela j;
        // One creature in the world, so that the count of 1 after OK shows that resizing did not
        // empty it.
        j.mundo.insertBiota(Biota());
        j.opcoes.show();
        j.spin("spinTeto")->setValue(40000);
        j.spin("spinGrao")->setValue(300);
        j.spin("spinProbabilidade")->setValue(25);
        j.spin("spinIntensidade")->setValue(3);
        j.spin("spinHorizontal")->setValue(800);
        j.spin("spinVertical")->setValue(600);
        j.padrao()->setChecked(padrao);
        j.botao(QDialogButtonBox::Ok);

        QVERIFY(!j.opcoes.isVisible());
        QCOMPARE(j.mundo.energyceil, 40000u);
        QCOMPARE(j.mundo.grainenergy, 300u);
        QCOMPARE(j.mundo.mutationprobability, 25u);
        QCOMPARE(j.mundo.mutationintensity, 3u);
        QCOMPARE(j.mundo.width, 800u);
        QCOMPARE(j.mundo.height, 600u);
        QCOMPARE(j.mundo.biotcount, 1u);
        // The bar's end follows the new width, from 8192 to 800, and its value of 8000 is pulled
        // back to that end.
        QCOMPARE(j.h.maximum(), 800);
        QCOMPARE(j.h.value(), 800);
        QCOMPARE(j.v.minimum(), 0);
        QCOMPARE(j.v.maximum(), 600);

        QFile cfg(QStringLiteral("zentoka.cfg"));
        QCOMPARE(cfg.exists(), padrao);
        if (padrao) {
            QVERIFY(cfg.open(QIODevice::ReadOnly));
            // One number a line: width, height, grain energy, energy ceil, probability, intensity.
            // This is not the order of the form, and the six values all differ, so a swapped pair
            // would show.
            QCOMPARE(cfg.readAll(), QByteArray("800\n600\n300\n40000\n25\n3\n"));
        }
        QVERIFY(!QFile::exists(QDir::homePath() + QLatin1String("/.zentoka")));
        QCOMPARE(j.padrao()->isChecked(), padrao);  // kept for the next opening
    }

    void cancelChangesNothing()
    {
        Janela j;
        j.opcoes.show();
        j.spin("spinTeto")->setValue(99);
        j.spin("spinHorizontal")->setValue(900);
        j.padrao()->setChecked(true);
        j.botao(QDialogButtonBox::Cancel);
        QVERIFY(!j.opcoes.isVisible());
        // Nothing here set the world's fields, so these are the values it starts with.
        QCOMPARE(j.mundo.energyceil, 30000u);
        QCOMPARE(j.mundo.width, 800u);
        QCOMPARE(j.h.maximum(), 8192);
        QVERIFY(!QFile::exists(QStringLiteral("zentoka.cfg")));
    }

    void unwritableDefaultStillApplies()
    {
        Janela j;
        // A directory takes the file's name, so it cannot be opened for writing; the entry inside
        // keeps it from being removed or replaced as an empty one could be.
        QVERIFY(QDir().mkpath(QStringLiteral("zentoka.cfg/x")));
        j.opcoes.show();
        j.spin("spinGrao")->setValue(321);
        j.padrao()->setChecked(true);
        j.botao(QDialogButtonBox::Ok);
        QCOMPARE(j.mundo.grainenergy, 321u);
        QVERIFY(!j.opcoes.isVisible());
        QVERIFY(QFileInfo(QStringLiteral("zentoka.cfg")).isDir());
        // Hidden entries are listed too, so a temporary file left behind by the failed write would
        // be caught.
        QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("zentoka.cfg")});
        QMessageBox *aviso = nullptr;
        // The click has already returned, so the warning must be a box that does not block; it is
        // looked for among the open top-level windows.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *m = qobject_cast<QMessageBox *>(w); m && m->isVisible())
                aviso = m;
        }
        QVERIFY(aviso);
        QVERIFY(aviso->text().startsWith(QStringLiteral("Could not write zentoka.cfg: ")));
        // The prefix takes 29 characters, so more than 30 means that a reason follows it.
        QVERIFY(aviso->text().size() > 30);
        aviso->close();
    }
};

// The class with Q_OBJECT lives in this source file, so its generated code has to be included at
// the end.
QTEST_MAIN(TesteOpcoes)
#include "tst_opcoes.moc"
