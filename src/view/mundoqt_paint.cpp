#include "mundoqt.h"

#include <QPaintEvent>
#include <QWheelEvent>

// Placeholders until the view is built.
QPoint MundoQT::worldToScreen(Vetor p) const
{
    const int cx = QWidget::width() / 2;
    const int cy = QWidget::height() / 2;
    return QPoint(static_cast<int>(zoom * (p.x - center.x) + cx),
                  static_cast<int>(zoom * (p.y - center.y) + cy));
}

int MundoQT::worldToScreen(float comprimento) const
{
    return static_cast<int>(zoom * comprimento);
}

Vetor MundoQT::screenToWorld(Vetor p) const
{
    return Vetor(center.x + (p.x - QWidget::width() / 2.0f) / zoom,
                 center.y + (p.y - QWidget::height() / 2.0f) / zoom);
}

void MundoQT::paintEvent(QPaintEvent *) {}

void MundoQT::wheelEvent(QWheelEvent *) {}
