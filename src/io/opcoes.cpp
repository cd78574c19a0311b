#include "opcoes.h"

Opcoes::Opcoes(QWidget *parent, Qt::WindowFlags f) : QWidget(parent, f)
{
    setWindowFlags(f & ~Qt::WindowMaximizeButtonHint);
}
