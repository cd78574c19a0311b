/*
 * Creates a graph's picture once and copies it unscaled to the widget whenever it is painted.
 */
#include "stats/grafico.h"

#include <QPainter>

Grafico::Grafico(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

void Grafico::createImage()
{
    // A second call must not wipe the history already drawn.
    if (!image.isNull())
        return;
    image = QImage(QWidget::width(), QWidget::height(), QImage::Format_RGB32);
    if (image.isNull())
        return;
    // A new QImage holds uninitialised pixels, so all of it is painted white.
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(QBrush(Qt::white, Qt::SolidPattern));
    p.drawRect(QRect(QPoint(0, 0), QPoint(image.width() - 1, image.height() - 1)));
}

void Grafico::paintEvent(QPaintEvent *)
{
    if (image.isNull())
        return;
    QPainter p(this);
    p.drawImage(QPoint(0, 0), image);
}
