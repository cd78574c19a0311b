#ifndef ZENTOKA_MOSAICO_H
#define ZENTOKA_MOSAICO_H

#include <QRect>

#include <vector>

// The pixels the painter gives a small circle, as rectangles to fill: the raster engine spends
// far longer setting up one small ellipse than filling a few rectangles. Each diameter is drawn
// once by the painter itself, with a solid pen of width 1 or with no pen, and kept only where
// filling its rectangles gives back exactly the pixels the painter drew.
class Mosaico {
public:
    static constexpr int maiorDiametro = 24;

    struct Pecas {
        std::vector<QRect> contorno;  // in the pen's colour, covering the whole circle
        std::vector<QRect> miolo;     // then in the brush's colour
        bool valido = false;
    };

    // The circle of diameter d (1 to maiorDiametro) drawn into the square at the origin.
    static const Pecas &circulo(int d, bool comCaneta);

private:
    Mosaico();
    static const Mosaico &unico();
    Pecas pecas[2][maiorDiametro + 1];
};

#endif
