#include "app/mainwindow.h"
#include "app/painelfamilia.h"
#include "app/painellegenda.h"
#include "janela_teste.h"
#include "view/cores.h"
#include "view/mundoqt.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <memory>

namespace {

struct Janela : JanelaDeTeste {
    QComboBox *combo = janela->findChild<QComboBox *>(QStringLiteral("comboCores"));
    PainelFamilia *familia = janela->findChild<PainelFamilia *>();
    PainelLegenda *legenda = janela->findChild<PainelLegenda *>();

    QAction *modo(ModoCor m) const
    {
        return acao(QStringLiteral("cor_") + QString::fromLatin1(ModosCor::nome(m)));
    }
};

QSettings configuracoes()
{
    return QSettings(QStringLiteral("zentoka"), QStringLiteral("zentoka"));
}

QStringList nomes(const QWidget *w)
{
    QStringList n;
    for (const QAction *a : w->actions())
        n << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    return n;
}

}  // namespace

// The colour modes, their legend and the Family panel in the main window.
class TesteCores : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Q_INIT_RESOURCE(zentoka); }
    void init() { configuracoes().clear(); }

    // The Colour menu lists every mode, then the two panels; the tool bar's combo and the menu
    // show the one chosen, which the world view paints, the legend shown with it.
    void menuAndComboAgree()
    {
        Janela j;
        QMenu *menu = j.janela->findChild<QMenu *>(QStringLiteral("menuCores"));
        QVERIFY(menu);
        QCOMPARE(menu->title(), QStringLiteral("&Colour"));
        QStringList esperados;
        for (const ModoCor m : ModosCor::todos())
            esperados << QStringLiteral("cor_") + QString::fromLatin1(ModosCor::nome(m));
        esperados << "|" << "familiaAct" << "legendaAct";
        QCOMPARE(nomes(menu), esperados);
        QCOMPARE(j.combo->count(), ModosCor::quantos);
        QVERIFY(j.modo(ModoCor::Genoma)->isChecked());
        QCOMPARE(j.combo->currentIndex(), 0);
        QVERIFY(!j.legenda->isVisibleTo(j.janela.get()));
        QCOMPARE(j.acao("familiaAct")->text(), QStringLiteral("&Family"));
        QVERIFY(!j.acao("familiaAct")->icon().isNull());

        j.modo(ModoCor::Clade)->trigger();
        QCOMPARE(j.mundo->modoCor(), ModoCor::Clade);
        QCOMPARE(j.combo->currentIndex(), 1);
        QVERIFY(j.legenda->isVisibleTo(j.janela.get()));

        j.combo->setCurrentIndex(2);
        emit j.combo->activated(2);
        QCOMPARE(j.mundo->modoCor(), ModoCor::Geracao);
        QVERIFY(j.modo(ModoCor::Geracao)->isChecked());
        QVERIFY(!j.modo(ModoCor::Clade)->isChecked());

        j.modo(ModoCor::Genoma)->trigger();
        QCOMPARE(j.mundo->modoCor(), ModoCor::Genoma);
        QVERIFY(!j.legenda->isVisibleTo(j.janela.get()));
    }

    // The mode chosen is kept with the program's settings and is the next window's; a value
    // the program does not know leaves the genome's colours.
    void modeIsKeptInTheSettings_data()
    {
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<int>("modo");
        QTest::newRow("nothing kept") << QString() << int(ModoCor::Genoma);
        QTest::newRow("energy") << "energy" << int(ModoCor::Energia);
        QTest::newRow("head mass") << "head-mass" << int(ModoCor::MassaCabeca);
        QTest::newRow("unknown") << "rainbow" << int(ModoCor::Genoma);
    }

    void modeIsKeptInTheSettings()
    {
        QFETCH(QString, guardado);
        QFETCH(int, modo);
        if (!guardado.isNull())
            configuracoes().setValue("view/colour", guardado);
        Janela j;
        QCOMPARE(j.mundo->modoCor(), static_cast<ModoCor>(modo));
        QVERIFY(j.modo(static_cast<ModoCor>(modo))->isChecked());
        QCOMPARE(j.combo->currentIndex(), modo);
    }

    void choiceIsWrittenToTheSettings()
    {
        {
            Janela j;
            j.modo(ModoCor::Limiar)->trigger();
        }
        QCOMPARE(configuracoes().value("view/colour").toString(),
                 QStringLiteral("reproduction-threshold"));
        Janela j;
        QCOMPARE(j.mundo->modoCor(), ModoCor::Limiar);
    }

    // Open, the panel shows the selected creature, however it was selected, refreshing on
    // a timer of a few times a second that runs only while it is shown.
    void familyPanelShowsTheSelection()
    {
        Janela j;
        j.janela->show();
        QVERIFY(!j.familia->isVisible());
        QTimer *relogio = j.familia->findChild<QTimer *>();
        QVERIFY(relogio);
        QVERIFY(relogio->interval() >= 200);
        QVERIFY(!relogio->isActive());
        j.acao("familiaAct")->trigger();
        QVERIFY(j.familia->isVisible());
        QVERIFY(relogio->isActive());
        QVERIFY(!j.familia->mostrado());

        j.acao("maisVelhoAct")->trigger();
        QVERIFY(j.mundo->selectedbiot);
        const std::uint64_t id = j.mundo->selectedbiot->id;
        QTRY_COMPARE(j.familia->mostrado(), std::optional<std::uint64_t>(id));
        QCOMPARE(j.familia->modelo().rowCount(), 1);  // a root of the first world

        // Lighting up from the panel lights the chosen ancestor's descendants; following
        // follows the creature shown.
        j.familia->findChild<QPushButton *>(QStringLiteral("acenderParentes"))->click();
        QCOMPARE(j.mundo->parentesAcesos(), std::optional<std::uint64_t>(id));
        j.familia->findChild<QPushButton *>(QStringLiteral("seguirLinhagem"))->click();
        QCOMPARE(j.mundo->linhagemSeguida(), std::optional<std::uint64_t>(id));
        QVERIFY(!j.mundo->trackselected);
        QVERIFY(!j.mundo->autoselect);
        j.familia->findChild<QPushButton *>(QStringLiteral("apagarParentes"))->click();
        QVERIFY(!j.mundo->parentesAcesos());

        j.acao("familiaAct")->trigger();
        QVERIFY(!j.familia->isVisible());
        QVERIFY(!relogio->isActive());
    }
};

QTEST_MAIN(TesteCores)
#include "tst_cores.moc"
