#ifndef ZENTOKA_PINTURA_H
#define ZENTOKA_PINTURA_H

class Aparencia;
class Mundo;
class QPainter;
class QRecursiveMutex;
class QRect;
struct Projecao;

// Draws a world as the world view shows it, in this order: the background over `area` (the
// part to repaint), the world's frame, the walls, the grains and the creatures, each shape
// outside `area` left out. With `moverGraos`, a grain found beyond the world's right or bottom
// edge is put back at a random place first (two rand() draws); without, the paint draws no
// random number and changes nothing. With a mutex, it is held around the walls, around the
// grains and around the creatures. An appearance, prepared for the world while it is held,
// gives the creatures' fills and the relatives lit up; without one they are the genome's.
void pintarMundo(QPainter &p, const QRect &area, const Projecao &m, Mundo &mundo,
                 bool moverGraos, QRecursiveMutex *mutex, Aparencia *aparencia = nullptr);

#endif
