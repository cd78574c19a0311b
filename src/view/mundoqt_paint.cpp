#include "view/mundoqt.h"

#include "view/pintura.h"
#include "view/projecao.h"
#include "view/zoom.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QWheelEvent>

Projecao MundoQT::projecao() const
{
    return Projecao::daVista(zoom, center, QWidget::width(), QWidget::height());
}

QPoint MundoQT::worldToScreen(Vetor p) const
{
    return projecao().ponto(p.x, p.y);
}

int MundoQT::worldToScreen(float comprimento) const
{
    return comprimentoPixel(zoom * comprimento);
}

Vetor MundoQT::screenToWorld(Vetor p) const
{
    return Vetor(center.x + (p.x - static_cast<float>(QWidget::width()) / 2.0f) / zoom,
                 center.y + (p.y - static_cast<float>(QWidget::height()) / 2.0f) / zoom);
}

void MundoQT::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    pintarMundo(p, e->rect(), projecao(), *this, moverGraos, mutex);
}

QImage MundoQT::retrato()
{
    moverGraos = false;
    const QImage imagem = grab().toImage();
    moverGraos = true;
    return imagem;
}

void MundoQT::wheelEvent(QWheelEvent *e)
{
    const QPoint d = e->angleDelta();
    const int delta = d.y() != 0 ? d.y() : d.x();
    const float antes = zoom;
    if (delta > 0)
        zoom = Zoom::afastar(zoom);
    else if (delta < 0)
        zoom = Zoom::aproximar(zoom);
    e->accept();
    if (zoom != antes)
        repintarSeParado();
}
