/*
 * Builds the window without a maximise button and creates both graph images, which needs the
 * widgets setupUi makes.
 */
#include "stats/stat.h"

Stat::Stat(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    setupUi(this);
    setWindowFlags(flags & ~Qt::WindowMaximizeButtonHint);
    imgBiotasGraos->createImage();
    imgEspecies->createImage();
}
