#ifndef ZENTOKA_PROJECAO_H
#define ZENTOKA_PROJECAO_H

#include "core/vetor.h"

#include <QPoint>
#include <QRect>

// Mapped coordinates are clamped to this many pixels either side of the view's origin before
// they become integers: a world read from a file may hold creatures at absurd or non-finite
// places, and an out-of-range float cannot be turned into an int. The bound stays well inside
// what the raster engine handles, and far beyond anything a sane world shows.
constexpr float limitePixel = 2097152.0f;  // 2^21

inline int pixel(float v)
{
    if (!(v > -limitePixel))  // also NaN
        return -static_cast<int>(limitePixel);
    if (v > limitePixel)
        return static_cast<int>(limitePixel);
    return static_cast<int>(v);
}

inline int comprimentoPixel(float v)
{
    if (!(v > -2.0f * limitePixel))
        return -2 * static_cast<int>(limitePixel);
    if (v > 2.0f * limitePixel)
        return 2 * static_cast<int>(limitePixel);
    return static_cast<int>(v);
}

// The mapping of world points to the pixels of a view: zoom, center and the view's integer
// half sizes.
struct Projecao {
    float zoom;
    Vetor center;
    int cx;
    int cy;

    // For a view of the given size in pixels.
    static Projecao daVista(float zoom, Vetor center, int largura, int altura)
    {
        return {zoom, center, largura / 2, altura / 2};
    }

    float x(float wx) const { return zoom * (wx - center.x) + static_cast<float>(cx); }
    float y(float wy) const { return zoom * (wy - center.y) + static_cast<float>(cy); }
    QPoint ponto(float wx, float wy) const { return QPoint(pixel(x(wx)), pixel(y(wy))); }
    int comprimento(float d) const { return comprimentoPixel(zoom * d); }

    // The circle's bounding square, corner mapped and diameter scaled, both truncated.
    QRect circulo(float wx, float wy, float r) const
    {
        const int d = comprimento(2.0f * r);
        return QRect(pixel(x(wx - r)), pixel(y(wy - r)), d, d);
    }

    // Whether the square of half-side s around (wx, wy) meets the update rectangle; compared
    // before truncation, so non-finite positions never pass.
    bool visivel(float wx, float wy, float s, const QRect &r) const
    {
        return x(wx + s) >= static_cast<float>(r.left()) &&
               x(wx - s) <= static_cast<float>(r.right() + 1) &&
               y(wy + s) >= static_cast<float>(r.top()) &&
               y(wy - s) <= static_cast<float>(r.bottom() + 1);
    }
};

#endif
