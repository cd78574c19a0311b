#ifndef ZENTOKA_PINTURA_REFERENCIA_H
#define ZENTOKA_PINTURA_REFERENCIA_H

#include "core/vetor.h"

#include <QWidget>

class Mundo;
class QPainter;
class QRect;
struct Projecao;

// The world view's paint the plain way: one painter call per shape, each with its pen and
// brush set afresh, grains outside the world put back as it goes. The reference the product's
// paint must match pixel for pixel and draw for draw.
void pintarReferencia(QPainter &p, const QRect &area, const Projecao &m, Mundo &mundo);

// A widget showing a world through the plain paint, so that it is drawn to an image or a
// screen along the very route the world widget's paint takes.
class VistaReferencia : public QWidget {
public:
    explicit VistaReferencia(Mundo &mundo) : mundo(mundo) {}

    float zoom = 0.5f;
    Vetor center;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    Mundo &mundo;
};

#endif
