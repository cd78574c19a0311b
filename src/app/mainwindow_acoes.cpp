/*
 * Fills the main tool bars and the context menus with the actions that setupUi made, and connects
 * each action to the code that carries it out. Most of them go straight to slots of the world
 * widget; pause and exit go to this window, and help, options, statistics and information bring an
 * auxiliary window forward. The constructor calls these methods once, after setupUi and after it
 * has created those windows, because the connections need both to exist. One action may sit in
 * several places and still needs a single connection.
 */
#include "app/mainwindow.h"

#include "app/ajuda.h"
#include "app/info.h"
#include "view/mundoqt.h"
#include "io/opcoes.h"
#include "stats/stat.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

// Tool bars in one area line up in the order they are added. The constructor calls this before the
// speed, colour and evolution bars are made, so the main bar comes first at the top.
void MainWindow::criarBarrasDeFerramentas()
{
    QToolBar *principal = new QToolBar(tr("Tool bar"), this);
    principal->setToolButtonStyle(Qt::ToolButtonIconOnly);
    principal->addAction(abrirSimulacaoAct);
    principal->addAction(salvarSimulacaoAct);
    principal->addSeparator();
    principal->addAction(limparAct);
    principal->addAction(reiniciarAct);
    principal->addAction(pauseAct);
    principal->addSeparator();
    principal->addAction(estatisticasAct);
    principal->addAction(opcoesAct);
    principal->addSeparator();
    principal->addSeparator();
    principal->addAction(ajudaAct);
    principal->addAction(sairAct);
    addToolBar(Qt::TopToolBarArea, principal);

    // The bar only shows these actions; conectarEncontrar gives them their effect later in the
    // constructor.
    QToolBar *busca = new QToolBar(tr("Search Biot"), this);
    busca->setToolButtonStyle(Qt::ToolButtonIconOnly);
    busca->addAction(maisVelhoAct);
    busca->addAction(maisEnergiaAct);
    busca->addAction(geracaoMaisNovaAct);
    busca->addAction(geracaoMaisAntigaAct);
    busca->addAction(maisFilhosAct);
    busca->addSeparator();
    busca->addAction(fixarSelecionadoAct);
    busca->addAction(autoSelecionarAct);
    addToolBar(Qt::LeftToolBarArea, busca);
}

// A window already open may lie behind this one: showing it alone would change nothing.
void MainWindow::trazerParaFrente(QWidget *janela)
{
    janela->show();
    // For a window already visible show does nothing, so raise puts it on top of the others and
    // activateWindow asks for the keyboard focus.
    janela->raise();
    janela->activateWindow();
}

// Connects the actions of the main bar. A second call would connect each of them twice, and one
// click on pause would then stop and start the simulation again.
void MainWindow::conectarBarraDeFerramentas()
{
    connect(limparAct, &QAction::triggered, widget, &MundoQT::limpar);
    connect(reiniciarAct, &QAction::triggered, widget, &MundoQT::reiniciar);
    // The same action pauses and resumes. During a tick startStop puts itself off until the tick
    // has ended.
    connect(pauseAct, &QAction::triggered, this, &MainWindow::startStop);
    // Closes this window only; the process ends with the last visible window.
    connect(sairAct, &QAction::triggered, this, &QWidget::close);
    // The window given as context ends the connection when it is destroyed, so the lambda cannot
    // run for a window that is gone. The same holds for the next two.
    connect(ajudaAct, &QAction::triggered, ajuda, [this] { trazerParaFrente(ajuda); });
    connect(opcoesAct, &QAction::triggered, opcoes, [this] { trazerParaFrente(opcoes); });
    connect(estatisticasAct, &QAction::triggered, stat, [this] { trazerParaFrente(stat); });
    connect(salvarSimulacaoAct, &QAction::triggered, widget, &MundoQT::salvarSimulacao);
    connect(abrirSimulacaoAct, &QAction::triggered, widget, &MundoQT::abrirSimulacao);
}

void MainWindow::conectarEncontrar()
{
    connect(maisVelhoAct, &QAction::triggered, widget, &MundoQT::maisVelho);
    connect(maisEnergiaAct, &QAction::triggered, widget, &MundoQT::maisEnergia);
    connect(geracaoMaisNovaAct, &QAction::triggered, widget, &MundoQT::geracaoMaisNova);
    connect(geracaoMaisAntigaAct, &QAction::triggered, widget, &MundoQT::geracaoMaisAntiga);
    connect(maisFilhosAct, &QAction::triggered, widget, &MundoQT::maisFilhos);
    connect(fixarSelecionadoAct, &QAction::triggered, widget, &MundoQT::fixarSelecionado);
    connect(autoSelecionarAct, &QAction::triggered, widget, &MundoQT::autoSelecionar);
}

// Each menu is filled, has its actions connected and is then handed to the world widget by a
// setter. Adding an action to a menu does not pass on its ownership, so the actions outlive the
// menus that show them.
void MainWindow::criarMenusDeContexto()
{
    // Children of the world widget, which pops them up and deletes them with itself.
    QMenu *biota = new QMenu(tr("Biot"), widget);
    biota->addAction(salvarBiotaAct);
    biota->addAction(mutacaoAct);
    biota->addAction(matarBiotaAct);
    biota->addAction(informacoesAct);
    connect(mutacaoAct, &QAction::triggered, widget, &MundoQT::mutacaoBiota);
    connect(salvarBiotaAct, &QAction::triggered, widget, &MundoQT::salvarBiota);
    connect(matarBiotaAct, &QAction::triggered, widget, &MundoQT::removerBiota);
    // This is the window the constructor also gave the world widget as infodialog, so the menu
    // brings forward the same one that the widget knows.
    connect(informacoesAct, &QAction::triggered, info, [this] { trazerParaFrente(info); });
    widget->setBiotMenu(biota);

    // A menu of things to do in the world, unrelated to the options window, which is the member
    // opcoes.
    QMenu *opcoesMenu = new QMenu(tr("Options"), widget);
    opcoesMenu->addAction(novaParedeAct);
    opcoesMenu->addSeparator();
    opcoesMenu->addAction(novoBiotaAct);
    opcoesMenu->addAction(carregarBiotaAct);
    opcoesMenu->addSeparator();
    opcoesMenu->addAction(novoGraoAct);
    connect(novaParedeAct, &QAction::triggered, widget, &MundoQT::novaParede);
    connect(novoBiotaAct, &QAction::triggered, widget, &MundoQT::novoBiota);
    connect(carregarBiotaAct, &QAction::triggered, widget, &MundoQT::abrirBiota);
    connect(novoGraoAct, &QAction::triggered, widget, &MundoQT::novoGrao);
    widget->setOptionsMenu(opcoesMenu);

    QMenu *grao = new QMenu(tr("Grain"), widget);
    grao->addAction(removerGraoAct);
    connect(removerGraoAct, &QAction::triggered, widget, &MundoQT::removerGrao);
    widget->setGrainMenu(grao);

    QMenu *parede = new QMenu(tr("Wall"), widget);
    parede->addAction(removerParedeAct);
    connect(removerParedeAct, &QAction::triggered, widget, &MundoQT::removerParede);
    widget->setWallMenu(parede);
}
