#ifndef ZENTOKA_TETO_ENERGIA_H
#define ZENTOKA_TETO_ENERGIA_H

// The energy bound worked out by hand, for the tests that read values beyond it: the threshold
// and the head mass with the passes of a mutation added, then what one tick gives at most (a
// 1000-wen grain, or the world's if larger, and the steering at the fastest spin of a world of
// that many walls) taken vezes times, a thousandth more, and 1.
inline float tetoEnergia(double limiar, double cabeca, double vezes, double paredes = 0.0, double grao = 1000.0)
{
    const double giro = 128.0 + 32.0 * paredes;
    return float(1.001 * (limiar + (grao + 0.06 / 0.7853982 * cabeca * giro) * vezes) + 1.0);
}

#endif
