#ifndef ZENTOKA_SORTEIO_H
#define ZENTOKA_SORTEIO_H

#include <cstdlib>

// One draw of rand() reduced modulo n. Every random choice of the simulation goes through
// here, so the order of draws is the order of calls. A modulus of 0 (a world of width or
// height 0, a creature without limbs) still makes its draw, so the sequence stays in step,
// but yields 0 instead of dividing by zero.
inline unsigned sortear(unsigned n)
{
    const unsigned r = static_cast<unsigned>(std::rand());
    return n == 0 ? 0u : r % n;
}

#endif
