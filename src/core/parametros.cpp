/*
 * Copies a world's size and parameters out and back.
 */
#include "core/parametros.h"

#include "core/mundo.h"

Parametros Parametros::doMundo(const Mundo &w)
{
    // Filled by position: this order must match the struct's fields, all of one type.
    return {w.width, w.height, w.grainenergy, w.energyceil, w.mutationprobability,
            w.mutationintensity};
}

void Parametros::aplicar(Mundo &w) const
{
    w.width = width;
    w.height = height;
    w.grainenergy = grainenergy;
    w.energyceil = energyceil;
    w.mutationprobability = mutationprobability;
    w.mutationintensity = mutationintensity;
}
