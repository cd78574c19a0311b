/*
 * Converts between world and screen and paints the widget. paintEvent draws the world directly
 * until vistaGuardada is set; from then on it draws through the picture in quadro, which during a
 * tick is shown as it stands, without reading the world.
 */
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

// In a view 800 wide at zoom 2 with center.x 100, pixel 600 is 100 + (600 - 400) / 2 = 200.
Vetor MundoQT::screenToWorld(Vetor p) const
{
    return Vetor(center.x + (p.x - static_cast<float>(QWidget::width()) / 2.0f) / zoom,
                 center.y + (p.y - static_cast<float>(QWidget::height()) / 2.0f) / zoom);
}

void MundoQT::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    // A paint outside a tick shows the finished world, which spares atualizar its repaint before
    // the next tick.
    if (!emTick)
        pinturaPendente = false;
    if (!vistaGuardada) {
        pintarMundo(p, e->rect(), projecao(), *this, moverGraos, mutex, &aparencia);
        return;
    }
    // During a tick the world is the tick's: the last picture stays.
    if (!emTick)
        desenharQuadro(moverGraos);
    mostrarQuadro(p, e->rect());
}

void MundoQT::desenharQuadro(bool moverGraosFora)
{
    const qreal escala = devicePixelRatioF();
    // The picture is kept in device pixels: a widget 800 wide at a ratio of 1.5 needs 1200.
    // Setting the ratio on the image lets the painter keep using widget coordinates.
    const QSize tamanho = (QSizeF(QWidget::size()) * escala).toSize();
    if (tamanho.isEmpty()) {
        quadro = QImage();
        return;
    }
    if (quadro.size() != tamanho || quadro.devicePixelRatio() != escala) {
        quadro = QImage(tamanho, QImage::Format_RGB32);
        quadro.setDevicePixelRatio(escala);
    }
    QPainter p(&quadro);
    pintarMundo(p, rect(), projecao(), *this, moverGraosFora, mutex, &aparencia);
}

void MundoQT::mostrarQuadro(QPainter &p, const QRect &area)
{
    // What the widget has grown by since the picture was drawn.
    if (quadro.deviceIndependentSize() != QSizeF(QWidget::size()))
        p.fillRect(area, palette().window());
    if (!quadro.isNull())
        p.drawImage(QPointF(0, 0), quadro);
}

QImage MundoQT::retrato()
{
    // grab paints through paintEvent, so this flag keeps the portrait from putting stray grains
    // back and drawing random numbers.
    moverGraos = false;
    const QImage imagem = grab().toImage();
    moverGraos = true;
    return imagem;
}

void MundoQT::wheelEvent(QWheelEvent *e)
{
    const QPoint d = e->angleDelta();
    // Sideways movement zooms too, but only when there is no vertical movement.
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
