#include "info.h"

Info::Info(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    setWindowFlags(flags & ~Qt::WindowMaximizeButtonHint);
}
