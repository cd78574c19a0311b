#include "biota.h"

// Placeholder until the creature step is built: the creature only lives on.
Biota::Resultado Biota::passo(ListaBiotas::iterator)
{
    return Viver;
}

float Biota::orientacao(Vetor p1, Vetor p2, Vetor p3)
{
    return p1.x * p2.y - p1.y * p2.x + p1.y * p3.x - p1.x * p3.y + p2.x * p3.y - p2.y * p3.x;
}
