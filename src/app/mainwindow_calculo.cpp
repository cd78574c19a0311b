#include "app/mainwindow.h"

#include "core/gerador.h"
#include "core/matematica.h"
#include "core/trabalhadores.h"
#include "view/mundoqt.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSettings>

#include <algorithm>
#include <thread>

namespace {

const QString chaveFios = QStringLiteral("simulation/threads");
const QString chaveMatematica = QStringLiteral("simulation/portableMaths");
const QString chavePontos = QStringLiteral("view/smallAsDots");

QSettings configuracoes()
{
    return QSettings(QStringLiteral("zentoka"), QStringLiteral("zentoka"));
}

// One entry per core of the machine: more threads than cores only wait for each other.
unsigned fiosOferecidos()
{
    return std::max(1u, std::thread::hardware_concurrency());
}

// The world's maths, and the random numbers with it: the sequence goes on from where it stands,
// drawn by the generator that maths uses.
void usarMatematica(MundoQT *mundo, bool portatil)
{
    mundo->maths = portatil ? Matematica::Portatil : Matematica::Sistema;
    Gerador::restaurar(Gerador::estado(), mundo->maths);
}

}  // namespace

void MainWindow::criarMenuCalculo()
{
    QMenu *velocidade = findChild<QMenu *>(QStringLiteral("menuVelocidade"));
    velocidade->addSeparator();
    QMenu *menuFios = velocidade->addMenu(tr("&Threads"));
    menuFios->setObjectName(QStringLiteral("menuFios"));
    menuFios->menuAction()->setObjectName(QStringLiteral("menuFiosAct"));
    QActionGroup *grupo = new QActionGroup(menuFios);
    grupo->setExclusive(true);

    const QSettings guardadas = configuracoes();
    const unsigned maximo = fiosOferecidos();
    unsigned fios = Trabalhadores::fiosUteis();
    bool lido = false;
    const unsigned guardados = guardadas.value(chaveFios).toUInt(&lido);
    if (lido && guardados >= 1)
        fios = std::min(guardados, maximo);  // settings made on a machine with more cores
    MundoQT *mundo = widget;
    mundo->definirFios(fios);
    for (unsigned n = 1; n <= maximo; ++n) {
        QAction *a = menuFios->addAction(n <= 9 ? QStringLiteral("&%1").arg(n) : QString::number(n));
        a->setObjectName(QStringLiteral("fios_%1").arg(n));
        a->setCheckable(true);
        a->setChecked(n == fios);
        grupo->addAction(a);
        // A tick under way keeps the threads it began with.
        connect(a, &QAction::triggered, this, [mundo, n] {
            configuracoes().setValue(chaveFios, n);
            mundo->quandoLivre([mundo, n] { mundo->definirFios(n); });
        });
    }

    QAction *portatil = velocidade->addAction(tr("Portable &maths"));
    portatil->setObjectName(QStringLiteral("matematicaPortatilAct"));
    portatil->setCheckable(true);
    portatil->setStatusTip(
        tr("The program's own sine, cosine and arc tangent, which give the same results on every machine, instead of the system's"));
    const bool escolhida = guardadas.value(chaveMatematica, false).toBool();
    portatil->setChecked(escolhida);
    usarMatematica(mundo, escolhida);
    // The choice is the world's: it holds from the next tick on, a tick under way keeping the
    // one it began with.
    connect(portatil, &QAction::toggled, this, [mundo](bool sim) {
        configuracoes().setValue(chaveMatematica, sim);
        mundo->quandoLivre(
            [mundo, sim] { usarMatematica(mundo, sim); });
    });

    QAction *pontos = velocidade->addAction(tr("&Dots for small creatures"));
    pontos->setObjectName(QStringLiteral("pontosAct"));
    pontos->setCheckable(true);
    pontos->setStatusTip(tr("Creatures too small to show their eyes and limbs drawn as dots, which paints a big world zoomed out faster"));
    const bool comPontos = guardadas.value(chavePontos, false).toBool();
    pontos->setChecked(comPontos);
    mundo->pequenasComoPontos(comPontos);
    connect(pontos, &QAction::toggled, this, [mundo](bool sim) {
        configuracoes().setValue(chavePontos, sim);
        mundo->pequenasComoPontos(sim);
    });
}
