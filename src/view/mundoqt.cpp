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
}

QMutexLocker<QRecursiveMutex> MundoQT::travar() const
{
    return QMutexLocker<QRecursiveMutex>(mutex);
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
