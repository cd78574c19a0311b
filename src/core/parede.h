#ifndef ZENTOKA_PAREDE_H
#define ZENTOKA_PAREDE_H

#include "core/vetor.h"

// A straight wall between two ends; a wall whose ends coincide acts as a point.
struct Parede {
    Vetor p1;
    Vetor p2;

    Parede() = default;
    Parede(Vetor a, Vetor b) : p1(a), p2(b) {}
};

#endif
