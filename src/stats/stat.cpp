#include "stat.h"

Stat::Stat(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    setWindowFlags(flags & ~Qt::WindowMaximizeButtonHint);
}
