#ifndef ZENTOKA_PINTURAARVORE_H
#define ZENTOKA_PINTURAARVORE_H

#include <QRectF>

class ArvoreDobrada;
class QPainter;
class QRect;

// Where the tree of the living lies in a view: time from left to right, a cycle porCiclo pixels
// wide, one row per living creature porLinha pixels high, the tree's start at x0 and its first
// row's top at y0.
struct EscalaArvore {
    double porCiclo = 1.0;
    double porLinha = 1.0;
    double x0 = 0.0;
    double y0 = 0.0;
    double inicio = 0.0;  // the cycle at x0

    double x(double ciclo) const { return x0 + (ciclo - inicio) * porCiclo; }
    double y(double linha) const { return y0 + (linha + 0.5) * porLinha; }
    double ciclo(double px) const { return inicio + (px - x0) / porCiclo; }
    double linha(double py) const { return (py - y0) / porLinha - 0.5; }

    // The whole tree in a rectangle, with a margin.
    static EscalaArvore caber(const ArvoreDobrada &a, const QRectF &r);
};

// What the picture marks beyond the tree: the selected creature's line back to its root, and
// the ancestor whose living descendants are lit up (node indices, or -1).
struct DestaqueArvore {
    int selecionado = -1;
    int aceso = -1;
};

// Draws the part of the tree within `area`: each branch from the birth of the node it hangs at
// to its own, in its clade's colour, the lines that join a node to its children at its birth,
// and every living creature's tip from its birth to the present; then the marks, and the cycles
// along the bottom when asked. Nothing is drawn outside the area.
void pintarArvore(QPainter &p, const QRect &area, const ArvoreDobrada &a, const EscalaArvore &e,
                  const DestaqueArvore &d, bool eixo);

#endif
