#include "view/mundoqt.h"

#include "io/configuracao.h"
#include "core/trabalhadores.h"

#include <QRecursiveMutex>

MundoQT::MundoQT(QWidget *parent, Qt::WindowFlags f) : QWidget(parent, f)
{
    Configuracao::aplicar(*this);
    definirFios(Trabalhadores::fiosUteis());
    clear();
    criarPopulacao();

    // The status line says so once a tick has run this long, so that the window is not taken
    // for hung.
    avisoTickLongo.setSingleShot(true);
    avisoTickLongo.setInterval(1000);
    connect(&avisoTickLongo, &QTimer::timeout, this, [this] {
        if (emTick)
            emit estadoModificado(tr("Computing cycle %1...").arg(cicloEmCurso));
    });
}

MundoQT::~MundoQT()
{
    aguardarTick();
}

QMutexLocker<QRecursiveMutex> MundoQT::travar() const
{
    // With a null mutex QMutexLocker locks nothing.
    return QMutexLocker<QRecursiveMutex>(mutex);
}

void MundoQT::aguardarTick()
{
    pararAvancoPedido = true;
    if (trabalhador.joinable())
        trabalhador.join();
}

bool MundoQT::adiar(std::function<void()> f)
{
    if (!emTick)
        return false;
    pendentes.push_back(std::move(f));
    return true;
}

void MundoQT::quandoLivre(std::function<void()> f)
{
    if (!adiar(f))
        f();
}

// Each is taken off before it runs: one that opens a menu or a dialog, or runs a cycle, may see
// a tick begin, and those after it then wait for that tick's end. Not again from within one of
// them, so that none runs before one given earlier has finished.
void MundoQT::executarPendentes()
{
    if (executando)
        return;
    executando = true;
    while (!emTick && !pendentes.empty()) {
        const std::function<void()> f = std::move(pendentes.front());
        pendentes.pop_front();
        f();
    }
    executando = false;
}

void MundoQT::repintarSeParado()
{
    if (!running)
        repaint();
}

void MundoQT::offsetxChanged(int value)
{
    center.x = static_cast<float>(value);
    repintarSeParado();
}

void MundoQT::offsetyChanged(int value)
{
    center.y = static_cast<float>(value);
    repintarSeParado();
}
