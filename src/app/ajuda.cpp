#include "ajuda.h"

Ajuda::Ajuda(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    setWindowFlags(flags & ~Qt::WindowMaximizeButtonHint);
}
