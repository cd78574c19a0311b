#ifndef ZENTOKA_SEGMENTO_H
#define ZENTOKA_SEGMENTO_H

// The genes of one limb: an arm ending in a ball that swings around a base angle.
struct Segmento {
    float arcangle = 0.0f;  // swing amplitude
    int length = 0;         // arm length in pixels
    int mass = 0;           // mass and radius of the end ball
    float angle = 0.0f;     // base angle relative to the heading
    int color[3] = {0, 0, 0};
    // forces[0] drives the half-cycle in which the cosine of the phase is negative.
    float forces[2] = {0.0f, 0.0f};
};

#endif
