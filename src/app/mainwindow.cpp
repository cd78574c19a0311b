#include "app/mainwindow.h"

#include "app/ajuda.h"
#include "app/barralinhadotempo.h"
#include "app/exportacao.h"
#include "app/info.h"
#include "app/lugarjanela.h"
#include "stats/historicoevolucao.h"
#include "view/mundoqt.h"
#include "io/opcoes.h"
#include "stats/stat.h"

#include <QApplication>
#include <QMenu>
#include <QRecursiveMutex>
#include <QStatusBar>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

MainWindow *mainWindow = nullptr;

MainWindow::MainWindow(QWidget *parent, Qt::WindowFlags flags) : QMainWindow(parent, flags)
{
    setupUi(this);
    setWindowFlags(flags & ~Qt::WindowMaximizeButtonHint);

    opcoes = new Opcoes(parent, flags);
    opcoes->setMundo(widget);
    opcoes->setScrollBars(horizontalScrollBar, verticalScrollBar);
    ajuda = new Ajuda(parent, flags);
    info = new Info(parent, flags);
    widget->infodialog = info;
    stat = new Stat(parent, flags);
    widget->statdialog = stat;
    widget->historico = &historico;
    exportacao = std::make_unique<Exportacao>(*widget, historico);
    new LugarJanela(stat, this, QStringLiteral("statistics"));
    new LugarJanela(opcoes, this, QStringLiteral("options"));
    new LugarJanela(ajuda, this, QStringLiteral("help"));

    criarBarrasDeFerramentas();

    QStatusBar *barra = new QStatusBar(this);
    setStatusBar(barra);

    connect(horizontalScrollBar, &QScrollBar::valueChanged, widget, &MundoQT::offsetxChanged);
    connect(verticalScrollBar, &QScrollBar::valueChanged, widget, &MundoQT::offsetyChanged);
    connect(widget, &MundoQT::changeVerticalBar, verticalScrollBar, &QScrollBar::setValue);
    connect(widget, &MundoQT::changeHorizontalBar, horizontalScrollBar, &QScrollBar::setValue);
    conectarBarraDeFerramentas();
    connect(widget, &MundoQT::estadoModificado, barra, [this, barra](const QString &texto) {
        estadoDoMundo = texto;
        barra->showMessage(texto);
    });
    // A menu entry's hint takes the status line and clears it when the pointer leaves; while
    // paused no cycle writes the world's text again, so it is put back at once.
    connect(barra, &QStatusBar::messageChanged, this, [this, barra](const QString &texto) {
        if (texto.isEmpty() && !estadoDoMundo.isEmpty())
            barra->showMessage(estadoDoMundo);
    });
    conectarEncontrar();
    connect(widget, &MundoQT::populacaoAlemDoMaximo, this, &MainWindow::pararAlemDoMaximo);

    criarMenusDeContexto();

    const Mundo &mundo = *widget;
    horizontalScrollBar->setRange(0, static_cast<int>(mundo.width));
    verticalScrollBar->setRange(0, static_cast<int>(mundo.height));
    horizontalScrollBar->setValue(static_cast<int>(mundo.width / 2));
    verticalScrollBar->setValue(static_cast<int>(mundo.height / 2));

    // Guards the world. A long tick holds it on a thread of its own; every other use is on this
    // thread and waits for that tick's end before it takes the lock, so it never waits here. The
    // tick's helper threads take no lock: they only work out limb strokes inside the tick.
    mutex = std::make_unique<QRecursiveMutex>();
    widget->setMutex(mutex.get());
    widget->aoConcluirTick = [this] { depoisDoTick(); };
    opcoes->quandoLivre = [this](std::function<void()> f) { widget->quandoLivre(std::move(f)); };

    timerAtualizar = new QTimer(this);
    timerAtualizar->setObjectName(QStringLiteral("timerAtualizar"));
    connect(timerAtualizar, &QTimer::timeout, widget, &MundoQT::atualizar);
    timerRepaint = new QTimer(this);
    timerRepaint->setObjectName(QStringLiteral("timerRepaint"));
    connect(timerRepaint, &QTimer::timeout, widget, qOverload<>(&QWidget::repaint));
    timerEstatistica = new QTimer(this);
    timerEstatistica->setObjectName(QStringLiteral("timerEstatistica"));
    connect(timerEstatistica, &QTimer::timeout, widget, &MundoQT::estatistica);

    timerAtualizar->start(50);
    timerRepaint->start(50);
    timerEstatistica->start(500);

    criarVelocidadeEExportar();
    criarMenuCalculo();
    criarCoresEFamilia();
    criarJanelasDeEvolucao();

    linhaDoTempo = new BarraLinhaDoTempo(
        *widget, [this] { if (widget->running) startStop(); },
        [this] { if (!widget->running) startStop(); }, this);
    addToolBar(Qt::BottomToolBarArea, linhaDoTempo);
    if (QMenu *exportar = menubar->findChild<QMenu *>(QStringLiteral("menuExportar"))) {
        exportar->addSeparator();
        exportar->addAction(linhaDoTempo->acaoExportar());
    }

    mainWindow = this;
}

MainWindow::~MainWindow()
{
    // A tick under way holds the world lock, which goes with this window.
    widget->aguardarTick();
    if (mainWindow == this)
        mainWindow = nullptr;
}

void MainWindow::pararAlemDoMaximo()
{
    if (widget->running)
        startStop();
    if (!avisoMaximo) {
        avisoMaximo =
            new QMessageBox(QMessageBox::Warning, tr("Population"), QString(), QMessageBox::Ok, this);
        avisoMaximo->setAttribute(Qt::WA_DeleteOnClose);
        // The user may remove biots, or open or reset a world, while it is shown.
        avisoMaximo->setWindowModality(Qt::NonModal);
    }
    avisoMaximo->setText(tr("The world holds %1 biots after cycle %2, more than %3: the simulation is paused.")
                             .arg(widget->biotcount)
                             .arg(widget->cicles)
                             .arg(widget->maximoBiotas));
    avisoMaximo->show();
}

bool MainWindow::tickEmCurso() const
{
    return widget->tickEmCurso();
}

void MainWindow::startStop()
{
    // A pause given during a tick takes effect at its end, as it would behind a tick run here.
    if (widget->tickEmCurso()) {
        widget->quandoLivre([this] { startStop(); });
        return;
    }
    for (QTimer *t : {timerRepaint, timerAtualizar, timerEstatistica}) {
        // Faster than normal, the samples follow the cycles instead of their timer.
        if (t == timerEstatistica && ritmo != Velocidade::Normal)
            continue;
        if (t->isActive())
            t->stop();
        else
            t->start();
    }
    widget->running = !widget->running;
    if (passoAct)
        passoAct->setEnabled(!widget->running);
    // The last timed repaint may lie many cycles back (at Fastest, a repaint's 50 ms hold
    // hundreds): what the paused screen shows, and what a click there finds, is the world now.
    if (!widget->running)
        widget->repaint();
}

int executarJanela(MainWindow *janela)
{
    const int resultado = QApplication::exec();
    // The window was closed during a tick: its world is still the tick's, and nothing is
    // saved at the end, so the process ends without waiting for the tick.
    if (janela->tickEmCurso()) {
        std::fflush(nullptr);
        std::_Exit(resultado);
    }
    delete janela;
    return resultado;
}
