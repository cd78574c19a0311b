#ifndef ZENTOKA_SORTEIO_H
#define ZENTOKA_SORTEIO_H

#include "core/gerador.h"

// One draw of the generator in use (rand(), or the program's own with its own maths) reduced
// modulo n. Every random choice of the simulation goes through here, so the order of draws is
// the order of calls. A modulus of 0 (a world of width or height 0, a creature without limbs)
// still makes its draw, so the sequence stays in step, but yields 0 instead of dividing by zero.
inline unsigned sortear(unsigned n)
{
    const unsigned r = Gerador::sortear();
    return n == 0 ? 0u : r % n;
}

#endif
