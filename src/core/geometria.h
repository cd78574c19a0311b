#ifndef ZENTOKA_GEOMETRIA_H
#define ZENTOKA_GEOMETRIA_H

#include "core/matematica.h"
#include "core/vetor.h"

#include <cmath>

// Euclidean distance in single precision.
inline float distancia(Vetor a, Vetor b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Sine and cosine of x in one call. The C library's sincosf gives exactly sinf(x) and cosf(x)
// (checked over every finite float), so this changes no result; it only halves the work.
inline void senoCosseno(float x, float &s, float &c)
{
    calculo::senoCosseno(x, s, c);
}

// Keeps a point q of a wall's line on the wall between a and b: when q lies beyond both ends
// in x (or else in y), the end nearer in that coordinate, b when the two are level.
inline Vetor pontoNaParede(Vetor q, Vetor a, Vetor b)
{
    if (q.x > a.x && q.x > b.x)
        return a.x > b.x ? a : b;
    if (q.x < a.x && q.x < b.x)
        return b.x > a.x ? a : b;
    if (q.y > a.y && q.y > b.y)
        return a.y > b.y ? a : b;
    if (q.y < a.y && q.y < b.y)
        return b.y > a.y ? a : b;
    return q;
}

#endif
