#include "app/mainwindow.h"

#include "app/painelfamilia.h"
#include "app/painellegenda.h"
#include "view/cores.h"
#include "view/mundoqt.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QToolBar>

#include <algorithm>

namespace {

// Holds the mode's name rather than its index, so a change in the order of the list does not alter
// what was saved.
const QString chaveModo = QStringLiteral("view/colour");

QSettings configuracoes()
{
    return QSettings(QStringLiteral("zentoka"), QStringLiteral("zentoka"));
}

// For a mode that is not in the list this gives the list's size, one past the last valid index.
// Callers pass the result to at(), so the mode must be listed.
int indiceDe(ModoCor m)
{
    const std::vector<ModoCor> &todos = ModosCor::todos();
    return static_cast<int>(std::find(todos.begin(), todos.end(), m) - todos.begin());
}

// A menu turns the ampersand into an underlined shortcut letter, but a combo box would show it as
// it is: "Colo&ur" becomes "Colour".
QString semAtalho(QString texto)
{
    return texto.remove(QLatin1Char('&'));
}

}  // namespace

// Must run after criarVelocidadeEExportar, which creates the export menu looked up below; without
// that menu, insertMenu gets null and appends at the end.
void MainWindow::criarCoresEFamilia()
{
    familia = new PainelFamilia(widget, this);
    addDockWidget(Qt::RightDockWidgetArea, familia);
    familia->hide();
    legendaCores = new PainelLegenda(widget, this);
    addDockWidget(Qt::RightDockWidgetArea, legendaCores);
    legendaCores->hide();

    QMenu *menu = new QMenu(tr("&Colour"), this);
    menu->setObjectName(QStringLiteral("menuCores"));
    comboCores = new QComboBox(this);
    comboCores->setObjectName(QStringLiteral("comboCores"));
    comboCores->setToolTip(tr("What fills the creatures"));
    modosCor = new QActionGroup(this);
    modosCor->setExclusive(true);
    for (const ModoCor m : ModosCor::todos()) {
        QAction *a = new QAction(ModosCor::texto(m), modosCor);
        a->setObjectName(QStringLiteral("cor_") + QString::fromLatin1(ModosCor::nome(m)));
        a->setCheckable(true);
        menu->addAction(a);
        comboCores->addItem(semAtalho(ModosCor::texto(m)));
        const int i = indiceDe(m);
        connect(a, &QAction::triggered, this, [this, i] { escolherModoCor(i); });
    }
    menu->addSeparator();
    // The dock's own action shows and hides it and keeps its tick right when the user closes the
    // panel by its button.
    QAction *familiaAct = familia->toggleViewAction();
    familiaAct->setObjectName(QStringLiteral("familiaAct"));
    familiaAct->setText(tr("&Family"));
    familiaAct->setIcon(QIcon(QStringLiteral(":/buttons/buttons/familia.png")));
    familiaAct->setToolTip(tr("The selected creature's family"));
    menu->addAction(familiaAct);
    QAction *legendaAct = legendaCores->toggleViewAction();
    legendaAct->setObjectName(QStringLiteral("legendaAct"));
    legendaAct->setText(tr("Colo&ur legend"));
    menu->addAction(legendaAct);

    // Beside the speed, before the exports.
    QMenu *exportar = menubar->findChild<QMenu *>(QStringLiteral("menuExportar"));
    menubar->insertMenu(exportar ? exportar->menuAction() : nullptr, menu);

    QToolBar *barra = new QToolBar(tr("Colour"), this);
    barra->setToolButtonStyle(Qt::ToolButtonIconOnly);
    barra->addWidget(comboCores)->setObjectName(QStringLiteral("comboCoresAct"));
    barra->addAction(familiaAct);
    addToolBar(Qt::TopToolBarArea, barra);
    // activated comes only from the user's choice, not from setCurrentIndex, so escolherModoCor
    // can set the combo box without being called again.
    connect(comboCores, qOverload<int>(&QComboBox::activated), this, &MainWindow::escolherModoCor);

    ModoCor guardado = ModoCor::Genoma;
    ModosCor::deNome(configuracoes().value(chaveModo).toString().toStdString(), guardado);
    // Goes straight to the widget, since escolherModoCor would also write the setting just read.
    widget->escolherModoCor(guardado);
    const int i = indiceDe(guardado);
    modosCor->actions().at(i)->setChecked(true);
    comboCores->setCurrentIndex(i);
    legendaCores->setVisible(guardado != ModoCor::Genoma);
}

void MainWindow::escolherModoCor(int indice)
{
    const std::vector<ModoCor> &todos = ModosCor::todos();
    if (indice < 0 || indice >= static_cast<int>(todos.size()))
        return;
    const ModoCor m = todos[static_cast<std::size_t>(indice)];
    // Comes before the early return below, so that the menu and the combo box agree whichever of
    // them was used.
    modosCor->actions().at(indice)->setChecked(true);
    comboCores->setCurrentIndex(indice);
    // Choosing the current mode again changes nothing more: a legend the user has closed stays
    // closed.
    if (m == widget->modoCor())
        return;
    widget->escolherModoCor(m);
    legendaCores->setVisible(m != ModoCor::Genoma);
    configuracoes().setValue(chaveModo, QString::fromLatin1(ModosCor::nome(m)));
}
