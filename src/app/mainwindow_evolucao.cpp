/*
 * Sets up the record of evolution and the two windows that show it, the tree of the living and the
 * evolution graphs, with their menu and tool bar. The record must exist before the graph window,
 * which takes a reference to it. The constructor calls this after the statistics window is made,
 * as its parent and flags are reused, and after the colour and export menus, between which the new
 * menu goes.
 */
#include "app/mainwindow.h"

#include "app/lugarjanela.h"
#include "stats/historicoevolucao.h"
#include "stats/stat.h"
#include "view/cores.h"
#include "view/janelaarvore.h"
#include "view/janelaevolucao.h"
#include "view/mundoqt.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

void MainWindow::criarJanelasDeEvolucao()
{
    evolucao = std::make_unique<HistoricoEvolucao>(CoresClade::quantas);
    // The widget gets a plain pointer; ownership stays with this window.
    widget->historicoEvolucao = evolucao.get();
    // The measures of evolution for the graphs, kept from the world as it is now.
    widget->evolucao.ativar(true);
    // This is the world widget's own evolucao, not this window's member of the same name set
    // above.
    widget->evolucao.reconstruir(widget->filogenia, widget->biots, widget->cicles, nullptr);
    const Qt::WindowFlags flags = stat->windowFlags();
    janelaArvore = new JanelaArvore(*widget, stat->parentWidget(), flags);
    janelaEvolucao = new JanelaEvolucao(*widget, *evolucao, stat->parentWidget(), flags);
    // Not kept here, as it becomes a child of the window it watches and is deleted with it. The
    // key must differ from those of the other windows, or they would share one saved place.
    new LugarJanela(janelaArvore, this, QStringLiteral("tree"));
    new LugarJanela(janelaEvolucao, this, QStringLiteral("evolution"));

    QAction *arvoreAct = new QAction(QIcon(QStringLiteral(":/buttons/buttons/arvore.png")),
                                     tr("&Tree of the living"), this);
    arvoreAct->setObjectName(QStringLiteral("arvoreAct"));
    QAction *evolucaoAct = new QAction(QIcon(QStringLiteral(":/buttons/buttons/evolucao.png")),
                                       tr("&Evolution graphs"), this);
    evolucaoAct->setObjectName(QStringLiteral("evolucaoAct"));

    // Beside the colours, before the exports.
    QMenu *menu = new QMenu(tr("Evo&lution"), this);
    menu->setObjectName(QStringLiteral("menuEvolucao"));
    menu->addAction(arvoreAct);
    menu->addAction(evolucaoAct);
    QMenu *exportar = menubar->findChild<QMenu *>(QStringLiteral("menuExportar"));
    menubar->insertMenu(exportar ? exportar->menuAction() : nullptr, menu);
    QToolBar *barra = new QToolBar(tr("Evolution"), this);
    barra->setToolButtonStyle(Qt::ToolButtonIconOnly);
    barra->addAction(arvoreAct);
    barra->addAction(evolucaoAct);
    addToolBar(Qt::TopToolBarArea, barra);
    connect(arvoreAct, &QAction::triggered, janelaArvore, [this] { trazerParaFrente(janelaArvore); });
    connect(evolucaoAct, &QAction::triggered, janelaEvolucao, [this] { trazerParaFrente(janelaEvolucao); });
}
