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
#include <QToolBar>

namespace {

// Puts a after antes wherever antes is: in the menus and on the tool bars.
void porDepois(QWidget *lugar, QAction *antes, QAction *a)
{
    const QList<QAction *> acoes = lugar->actions();
    const qsizetype i = acoes.indexOf(antes);
    if (i < 0)
        return;
    if (i + 1 < acoes.size())
        lugar->insertAction(acoes[i + 1], a);
    else
        lugar->addAction(a);
}

}  // namespace

void MainWindow::criarJanelasDeEvolucao()
{
    evolucao = std::make_unique<HistoricoEvolucao>(CoresClade::quantas);
    widget->evolucao = evolucao.get();
    const Qt::WindowFlags flags = stat->windowFlags();
    janelaArvore = new JanelaArvore(*widget, stat->parentWidget(), flags);
    janelaEvolucao = new JanelaEvolucao(*widget, *evolucao, stat->parentWidget(), flags);
    new LugarJanela(janelaArvore, this, QStringLiteral("tree"));
    new LugarJanela(janelaEvolucao, this, QStringLiteral("evolution"));

    QAction *arvoreAct = new QAction(QIcon(QStringLiteral(":/buttons/buttons/arvore.png")),
                                     tr("&Tree of the living"), this);
    arvoreAct->setObjectName(QStringLiteral("arvoreAct"));
    QAction *evolucaoAct = new QAction(QIcon(QStringLiteral(":/buttons/buttons/evolucao.png")),
                                       tr("E&volution"), this);
    evolucaoAct->setObjectName(QStringLiteral("evolucaoAct"));
    porDepois(menuZentoka, estatisticasAct, evolucaoAct);
    porDepois(menuZentoka, estatisticasAct, arvoreAct);
    for (QToolBar *barra : findChildren<QToolBar *>()) {
        porDepois(barra, estatisticasAct, evolucaoAct);
        porDepois(barra, estatisticasAct, arvoreAct);
    }
    connect(arvoreAct, &QAction::triggered, janelaArvore, [this] { trazerParaFrente(janelaArvore); });
    connect(evolucaoAct, &QAction::triggered, janelaEvolucao, [this] { trazerParaFrente(janelaEvolucao); });
}
