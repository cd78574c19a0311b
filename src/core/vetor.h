#ifndef ZENTOKA_VETOR_H
#define ZENTOKA_VETOR_H

// A point or a direction of the world, in single precision like every real of the simulation.
struct Vetor {
    float x = 0.0f;
    float y = 0.0f;

    Vetor() = default;
    Vetor(float vx, float vy) : x(vx), y(vy) {}
};

#endif
