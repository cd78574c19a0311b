#ifndef ZENTOKA_VISTA_PEQUENA_H
#define ZENTOKA_VISTA_PEQUENA_H

// A small view for the tests of drawing and of the mouse: 200 x 100 pixels at zoom 1 over an
// empty 400 x 300 world, so that a widget pixel is a world point away from the centre.

#include "view/mundoqt.h"

inline void prepararVista(MundoQT &w, Vetor centro)
{
    w.resize(200, 100);
    w.clear();
    w.Mundo::width = 400;
    w.Mundo::height = 300;
    w.zoom = 1.0f;
    w.center = centro;
}

// A creature without limbs, heading up, so that a scan along the row through its centre
// meets its outline first and its fill next.
inline Biota criaturaSemMembros(Vetor posicao, int headmass = 5)
{
    Biota b;
    b.position = posicao;
    b.headmass = headmass;
    b.headcolor[0] = 200;
    b.headcolor[1] = 40;
    b.headcolor[2] = 90;
    b.reproductionthreshold = 500;
    b.energy = 500.0f;
    b.anglecicle = -1.5707964f;
    return b;
}

#endif
