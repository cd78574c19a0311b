#include "app/mainwindow.h"

#include "app/exportacao.h"
#include "view/mundoqt.h"

#include <QAction>
#include <QActionGroup>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>

namespace {

constexpr int intervaloNormal = 50;  // ms, 20 cycles a second
constexpr int intervaloRapido = 10;  // ms, 100 cycles a second
// At full speed the cycles run in slices this long, so that the repaint timer, the mouse and
// the menus get their turn between two slices.
constexpr qint64 fatiaMaxima = 10;  // ms
// The same spacing as at Normal, where a 500 ms statistics timer over 50 ms cycles also gives one
// sample in ten cycles.
constexpr int ciclosPorAmostra = 10;

// icone is a resource path, or null for an entry without an icon. When dono is a QActionGroup, the
// QAction constructor also enters the action into that group, which is how the three speeds become
// exclusive.
QAction *novaAcao(QObject *dono, const QString &nome, const QString &texto, const char *icone)
{
    QAction *a = new QAction(texto, dono);
    a->setObjectName(nome);
    if (icone)
        a->setIcon(QIcon(QString::fromLatin1(icone)));
    return a;
}

}  // namespace

void MainWindow::criarVelocidadeEExportar()
{
    velocidades = new QActionGroup(this);
    velocidades->setExclusive(true);
    normalAct = novaAcao(velocidades, QStringLiteral("normalAct"), tr("&Normal"),
                         ":/buttons/buttons/velocidade_normal.png");
    rapidaAct = novaAcao(velocidades, QStringLiteral("rapidaAct"), tr("&Fast"),
                         ":/buttons/buttons/velocidade_rapida.png");
    maximaAct = novaAcao(velocidades, QStringLiteral("maximaAct"), tr("F&astest"),
                         ":/buttons/buttons/velocidade_maxima.png");
    for (QAction *a : {normalAct, rapidaAct, maximaAct})
        a->setCheckable(true);
    normalAct->setChecked(true);
    passoAct = novaAcao(this, QStringLiteral("passoAct"), tr("&Step"), ":/buttons/buttons/passo.png");
    // Stepping is possible only while paused; after this first setting startStop keeps the action
    // in step with running.
    passoAct->setEnabled(!widget->running);

    QMenu *velocidade = menubar->addMenu(tr("&Speed"));
    velocidade->setObjectName(QStringLiteral("menuVelocidade"));
    velocidade->addAction(normalAct);
    velocidade->addAction(rapidaAct);
    velocidade->addAction(maximaAct);
    velocidade->addSeparator();
    velocidade->addAction(passoAct);

    QToolBar *barra = new QToolBar(tr("Speed"), this);
    barra->setToolButtonStyle(Qt::ToolButtonIconOnly);
    barra->addAction(normalAct);
    barra->addAction(rapidaAct);
    barra->addAction(maximaAct);
    barra->addSeparator();
    barra->addAction(passoAct);
    addToolBar(Qt::TopToolBarArea, barra);

    salvarImagemAct = novaAcao(this, QStringLiteral("salvarImagemAct"), tr("Save &picture..."), nullptr);
    salvarEstatisticasAct =
        novaAcao(this, QStringLiteral("salvarEstatisticasAct"), tr("Save &statistics..."), nullptr);
    salvarFilogeniaAct =
        novaAcao(this, QStringLiteral("salvarFilogeniaAct"), tr("Save &phylogeny..."), nullptr);
    QMenu *exportar = menubar->addMenu(tr("&Export"));
    exportar->setObjectName(QStringLiteral("menuExportar"));
    exportar->addAction(salvarImagemAct);
    exportar->addAction(salvarEstatisticasAct);
    exportar->addAction(salvarFilogeniaAct);

    connect(normalAct, &QAction::triggered, this, [this] { escolherVelocidade(Velocidade::Normal); });
    connect(rapidaAct, &QAction::triggered, this, [this] { escolherVelocidade(Velocidade::Rapida); });
    connect(maximaAct, &QAction::triggered, this, [this] { escolherVelocidade(Velocidade::Maxima); });
    connect(passoAct, &QAction::triggered, this, &MainWindow::passo);
    // Exportacao is not a QObject, so a lambda makes the call, with the world widget as its
    // context.
    connect(salvarImagemAct, &QAction::triggered, widget, [this] { exportacao->salvarImagem(); });
    connect(salvarEstatisticasAct, &QAction::triggered, widget,
            [this] { exportacao->salvarEstatisticas(); });
    connect(salvarFilogeniaAct, &QAction::triggered, widget,
            [this] { exportacao->salvarFilogenia(); });
    // After the update timer's own connection, so each timed cycle has run when this is called.
    connect(timerAtualizar, &QTimer::timeout, this, &MainWindow::depoisDoCiclo);
}

void MainWindow::escolherVelocidade(Velocidade v)
{
    QAction *marcada = v == Velocidade::Normal   ? normalAct
                       : v == Velocidade::Rapida ? rapidaAct
                                                 : maximaAct;
    // Unchecks the other two through the exclusive group. It does not emit triggered, so this
    // method is not called again.
    marcada->setChecked(true);
    if (v == ritmo)
        return;
    ritmo = v;
    // A count left over from before would bring the first sample early: with 7 already counted,
    // after 3 cycles instead of 10.
    ciclosSemAmostra = 0;
    // setInterval restarts a running timer and leaves a stopped one stopped, so a paused
    // simulation stays paused and resumes at the chosen speed.
    // A coarse 10 ms timer drifts to about 95 cycles a second.
    timerAtualizar->setTimerType(v == Velocidade::Rapida ? Qt::PreciseTimer : Qt::CoarseTimer);
    // An interval of 0 fires again as soon as the event loop has handled its pending events.
    timerAtualizar->setInterval(v == Velocidade::Normal   ? intervaloNormal
                                : v == Velocidade::Rapida ? intervaloRapido
                                                          : 0);
    // Back at Normal while paused, the statistics timer stays stopped and startStop starts it with
    // the other two.
    if (v != Velocidade::Normal)
        timerEstatistica->stop();
    else if (widget->running)
        timerEstatistica->start();
}

void MainWindow::contarCiclo()
{
    if (ritmo == Velocidade::Normal)
        return;
    // Calls one to nine only count; the tenth resets the count and takes the sample.
    if (++ciclosSemAmostra >= ciclosPorAmostra) {
        ciclosSemAmostra = 0;
        widget->estatistica();
    }
}

void MainWindow::depoisDoCiclo()
{
    if (!widget->tickEmCurso()) {
        contarCiclo();
        if (ritmo != Velocidade::Maxima)
            return;
        QElapsedTimer relogio;
        relogio.start();
        while (widget->running && relogio.elapsed() < fatiaMaxima && !widget->tickEmCurso()) {
            widget->atualizar();
            if (!widget->tickEmCurso())
                contarCiclo();
        }
    }
    // A tick still running, begun now or before, is counted when it ends. Till then a timer
    // of no interval would only spin.
    if (widget->tickEmCurso() && timerAtualizar->interval() == 0)
        timerAtualizar->setInterval(intervaloNormal);
}

void MainWindow::depoisDoTick()
{
    if (ritmo == Velocidade::Maxima)
        timerAtualizar->setInterval(0);
    contarCiclo();
}

void MainWindow::passo()
{
    if (widget->tickEmCurso()) {
        widget->quandoLivre([this] { passo(); });
        return;
    }
    if (widget->running)
        return;
    widget->atualizar();
    // A long tick's end counts it and repaints.
    if (widget->tickEmCurso())
        return;
    contarCiclo();
    widget->repaint();
}
