#ifndef ZENTOKA_CENARIOS_H
#define ZENTOKA_CENARIOS_H

// The three worlds every speed figure of the simulation is measured on (described in
// bench_tick.cpp), shared by the benchmarks so that their figures stay comparable.

#include "core/mundo.h"
#include "core/parametros.h"
#include "core/parede.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr unsigned semente = 20261220;

void padrao(Mundo &w)
{
    Parametros::primeiroInicio().aplicar(w);
}

// Ten columns by five rows of cells, each holding one baffle across 60 % of the cell, lying
// and standing in turn like the squares of a chessboard: every way through bends.
void labirinto(Mundo &w)
{
    const float lx = static_cast<float>(w.width) / 10.0f;
    const float ly = static_cast<float>(w.height) / 5.0f;
    for (int linha = 0; linha < 5; ++linha) {
        for (int coluna = 0; coluna < 10; ++coluna) {
            const float cx = lx * (static_cast<float>(coluna) + 0.5f);
            const float cy = ly * (static_cast<float>(linha) + 0.5f);
            if ((linha + coluna) % 2 == 0)
                w.walls.push_front(Parede(Vetor(cx - 0.3f * lx, cy), Vetor(cx + 0.3f * lx, cy)));
            else
                w.walls.push_front(Parede(Vetor(cx, cy - 0.3f * ly), Vetor(cx, cy + 0.3f * ly)));
        }
    }
}

enum Cenario { Padrao, Cheio, Murado };

void montar(Mundo &w, Cenario c)
{
    std::srand(semente);
    padrao(w);
    w.clear();
    if (c == Cheio) {
        w.grainenergy = 1000;
        w.energyceil = 10000000;
        for (int i = 0; i < 2000; ++i)
            w.insertBiota(Biota(&w));
        return;
    }
    if (c == Murado)
        labirinto(w);
    w.criarPopulacao();
}

// n creatures at the crowded world's density and parameters, the sides growing with n (the
// tick benchmark's `scale` series).
inline void escala(Mundo &w, int n)
{
    const double area = 8192.0 * 6144.0 / 4000.0;  // per creature
    const auto largura = static_cast<std::uint32_t>(std::sqrt(n * area * 4.0 / 3.0));
    std::srand(semente);
    Parametros p = Parametros::primeiroInicio();
    p.width = largura;
    p.height = largura * 3 / 4;
    p.grainenergy = 1000;
    p.energyceil = 10000000;
    p.aplicar(w);
    w.clear();
    for (int i = 0; i < n; ++i)
        w.insertBiota(Biota(&w));
}

// A copy of w in fresh storage that no tick has touched: same creatures in the same order (their
// phases start at 0, as every copy's), grains, walls, parameters and cycle count; its creatures
// enter its tree as roots. Inline, as not every benchmark copies a world.
inline void copiar(const Mundo &w, Mundo &copia)
{
    Parametros::doMundo(w).aplicar(copia);
    copia.cicles = w.cicles;
    std::vector<const Biota *> ordem;
    for (const Biota &b : w.biots)
        ordem.push_back(&b);
    for (auto b = ordem.rbegin(); b != ordem.rend(); ++b)
        copia.insertBiota(**b);
    for (const Vetor &g : w.grains) {
        copia.grains.push_back(g);
        ++copia.graincount;
    }
    copia.walls = w.walls;
}

}  // namespace

#endif
