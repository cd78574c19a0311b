#ifndef ZENTOKA_GRADE_H
#define ZENTOKA_GRADE_H

#include "core/vetor.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

inline bool finito(Vetor p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// A reach measured in single precision can come out a few units in the last place above the
// true one, so a creature, grain or wall is left out only when it lies clearly beyond reach.
inline double alcanceSeguro(double r)
{
    return r * (1.0 + 1e-5) + 1.0;
}

// Square cells laid over the world, numbered row by row. Places beyond the world fall into the
// border cells, so cells stay in order along each axis and a search of the cells a square
// covers finds everything inside the square.
struct Grade {
    double lado = 1.0;
    double porLado = 1.0;
    int nx = 1;
    int ny = 1;

    // No more than maximo cells along the longer side, so that a huge world does not take
    // memory for cells nothing will fill.
    void ajustar(double ladoMinimo, std::uint32_t largura, std::uint32_t altura, int maximo)
    {
        const double maior = static_cast<double>(std::max(largura, altura));
        lado = std::max(ladoMinimo, maior / maximo);
        porLado = 1.0 / lado;
        nx = std::max(1, static_cast<int>(std::ceil(static_cast<double>(largura) / lado)));
        ny = std::max(1, static_cast<int>(std::ceil(static_cast<double>(altura) / lado)));
    }

    int coluna(double x) const { return noEixo(x, nx); }
    int linha(double y) const { return noEixo(y, ny); }
    int celula(double x, double y) const { return linha(y) * nx + coluna(x); }
    std::size_t celulas() const { return static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny); }
    bool operator==(const Grade &o) const { return lado == o.lado && nx == o.nx && ny == o.ny; }

    // The cells a square of half side r around p covers.
    struct Janela {
        int c0, c1, l0, l1;
        double celulas() const { return static_cast<double>(c1 - c0 + 1) * (l1 - l0 + 1); }
    };
    Janela janela(double px, double py, double r) const
    {
        return {coluna(px - r), coluna(px + r), linha(py - r), linha(py + r)};
    }

    // Cells along an axis are only ever compared with each other, so any rounding that keeps
    // the order of places keeps every search complete. Every search asks this four times, of
    // places a branch would guess wrong, so the two clamps are the processor's own maximum and
    // minimum where it has them.
    static int noEixo(double v, int n, double porLado)
    {
        const double c = v * porLado;
        const double ultima = n - 1;
#ifdef __SSE2__
        // maxsd and minsd give their second operand when the first is NaN.
        const __m128d dentro = _mm_max_sd(_mm_set_sd(c), _mm_setzero_pd());
        return static_cast<int>(_mm_cvtsd_f64(_mm_min_sd(dentro, _mm_set_sd(ultima))));
#else
        const double dentro = c > 0.0 ? c : 0.0;  // NaN too
        return static_cast<int>(dentro < ultima ? dentro : ultima);
#endif
    }
    int noEixo(double v, int n) const { return noEixo(v, n, porLado); }
};

// Cells hold about one thing each: their sides double from minimo up to maximo while the
// world is that sparse, so a search meets few empty cells. Sides change only by doubling, so
// the cells are seldom laid out anew.
inline double ladoPorDensidade(double minimo, double maximo, std::uint32_t largura, std::uint32_t altura,
                               std::size_t quantos)
{
    const double alvo = std::sqrt(static_cast<double>(largura) * altura /
                                  static_cast<double>(std::max<std::size_t>(quantos, 1)));
    double lado = minimo;
    while (lado * 2.0 <= alvo && lado * 2.0 <= maximo)
        lado *= 2.0;
    return lado;
}

#endif
