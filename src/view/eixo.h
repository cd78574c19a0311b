#ifndef ZENTOKA_EIXO_H
#define ZENTOKA_EIXO_H

#include <QString>

class QPainter;
class QRect;

namespace Eixo {

// A round step (1, 2 or 5 times a power of ten) that cuts `largura` into at most `marcas` parts.
double passo(double largura, int marcas);
// The cycles from c0 at the left of `faixa` to c1 at its right, marked at round steps along its
// top edge, with their numbers below the marks.
void pintarCiclos(QPainter &p, const QRect &faixa, double c0, double c1);
// A number as short as it reads well on an axis.
QString texto(double v);

}  // namespace Eixo

#endif
