#ifndef ZENTOKA_ZOOM_H
#define ZENTOKA_ZOOM_H

#include <vector>

// The world view's zoom, in widget pixels per world unit: where it starts and what one turn
// of the mouse wheel makes of it. A turn stops changing it past 0.1 going out and past 4 going
// in, so the steps reached from the start, one way or the other, run from just under 0.1 to
// just over 4.
class Zoom {
public:
    static constexpr float inicial = 0.5f;

    // One turn away from the user; the zoom as it was when it is already 0.1 or less.
    static float afastar(float z) { return z > 0.1f ? z * 0.9f - 0.001f : z; }
    // One turn towards the user; the zoom as it was when it is already 4 or more.
    static float aproximar(float z) { return z < 4.0f ? z * 1.1f + 0.001f : z; }

    // The zooms the wheel reaches from the start turning one way only, smallest first.
    static std::vector<float> degraus();
    static float menor() { return degraus().front(); }
    static float maior() { return degraus().back(); }
};

#endif
