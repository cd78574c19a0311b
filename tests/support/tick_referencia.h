#ifndef ZENTOKA_TICK_REFERENCIA_H
#define ZENTOKA_TICK_REFERENCIA_H

#include "core/biota.h"
#include "core/mundo.h"

// The plain tick, kept as it was before the world got its spatial index: every creature
// measures every wall, every creature after it and every grain. The fast tick must leave every
// field, list and counter, and the random generator, exactly as this one does.
Biota::Resultado passoReferencia(Biota &b, ListaBiotas::iterator outros);
void tickReferencia(Mundo &w);

#endif
