#ifndef ZENTOKA_MUNDOS_EXTREMOS_H
#define ZENTOKA_MUNDOS_EXTREMOS_H

// Worlds where a spatial index is easily slower than examining everything: what users draw
// with the mouse (long walls, mazes, piles of grains) and what files may hold (huge heads).
// Each builder draws only from rand(), so two copies built from one generator state come out
// alike; the sizes are given, small ones for the differential test, the large for the
// benchmark.

#include "core/biota.h"
#include "core/mundo.h"
#include "core/parametros.h"
#include "core/parede.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace extremos {

inline float sorteio(int n)
{
    return static_cast<float>(std::rand() % n);
}

inline void tamanho(Mundo &w, std::uint32_t largura, std::uint32_t altura, std::uint32_t teto)
{
    Parametros{largura, altura, 200, teto, 60, 1}.aplicar(w);
}

inline Biota &nova(Mundo &w)
{
    w.insertBiota(Biota(&w));
    return w.biots.front();
}

// Creatures west of a long wall that is first in the list, grains east of it, so that every
// grain in sight is hidden; many short walls more among the grains.
inline void escondidos(Mundo &w, int paredes, int biotas, int graos)
{
    tamanho(w, 2000, 1500, 1000000);
    for (int i = 0; i < paredes; ++i) {
        const Vetor a(1050.0f + sorteio(900), sorteio(1500));
        w.walls.push_front(Parede(a, Vetor(a.x + 3.0f, a.y + 2.0f)));
    }
    w.walls.push_front(Parede(Vetor(1000.0f, -50.0f), Vetor(1000.0f, 1550.0f)));
    for (int i = 0; i < biotas; ++i)
        nova(w).position = Vetor(600.0f + sorteio(380), 20.0f + sorteio(1460));
    for (int i = 0; i < graos; ++i)
        w.addGrain(Vetor(1010.0f + sorteio(300), sorteio(1500)));
}

// Heads as big as a file may give, which reach the whole world, among very many grains.
inline void cabecasEnormes(Mundo &w, int biotas, int graos)
{
    tamanho(w, 3000, 3000, 100000000);
    for (int i = 0; i < biotas; ++i) {
        Biota &b = nova(w);
        b.headmass = 65535;
        b.reproductionthreshold = 1 << 30;
    }
    for (int i = 0; i < graos; ++i)
        w.addGrain(Vetor(sorteio(3000), sorteio(3000)));
}

// Walls from the west border to the east one, each over the whole world.
inline void paredesDeLadoALado(Mundo &w, int paredes, int biotas)
{
    tamanho(w, 2000, 1500, 60000);
    for (int i = 0; i < paredes; ++i)
        w.walls.push_front(Parede(Vetor(-10.0f, sorteio(1500)), Vetor(2010.0f, sorteio(1500))));
    for (int i = 0; i < biotas; ++i)
        nova(w);
    for (int i = 0; i < 200; ++i)
        w.addGrain(Vetor(sorteio(2000), sorteio(1500)));
}

// A maze drawn wall by wall: short walls on a fine lattice, some missing.
inline void labirintoDenso(Mundo &w, int lado, int biotas)
{
    tamanho(w, 3000, 3000, 80000);
    const float passo = 3000.0f / static_cast<float>(lado);
    for (int l = 0; l < lado; ++l)
        for (int c = 0; c < lado; ++c) {
            const int tipo = std::rand() % 3;
            const Vetor a(passo * static_cast<float>(c), passo * static_cast<float>(l));
            if (tipo == 0)
                w.walls.push_front(Parede(a, Vetor(a.x + passo, a.y)));
            else if (tipo == 1)
                w.walls.push_front(Parede(a, Vetor(a.x, a.y + passo)));
        }
    for (int i = 0; i < biotas; ++i)
        nova(w);
    for (int i = 0; i < 300; ++i)
        w.addGrain(Vetor(sorteio(3000), sorteio(3000)));
}

// Grains piled on one point (a double click held down), creatures all around.
inline void graosNumPonto(Mundo &w, int graos, int biotas)
{
    tamanho(w, 1500, 1500, 100000000);
    for (int i = 0; i < biotas; ++i)
        nova(w);
    for (int i = 0; i < graos; ++i)
        w.addGrain(Vetor(750.0f, 750.0f));
}

// Heads of 64, the largest the smallest cells hold, packed into one cell.
inline void empacotadas(Mundo &w, int biotas)
{
    tamanho(w, 2000, 2000, 60000);
    for (int i = 0; i < biotas; ++i) {
        Biota &b = nova(w);
        b.headmass = 64;
        b.position = Vetor(1000.0f + sorteio(40), 1000.0f + sorteio(40));
    }
    for (int i = 0; i < 100; ++i)
        w.addGrain(Vetor(sorteio(2000), sorteio(2000)));
}

// Every creature on one point.
inline void numPonto(Mundo &w, int biotas)
{
    tamanho(w, 2000, 2000, 60000);
    for (int i = 0; i < biotas; ++i)
        nova(w).position = Vetor(1000.0f, 1000.0f);
    for (int i = 0; i < 100; ++i)
        w.addGrain(Vetor(sorteio(2000), sorteio(2000)));
}

// Limbs with undefined genes, as a damaged file could bring: an undefined angle leaves the
// creature without a place, which the borders bring back to a corner; an undefined force makes
// the energy undefined, which is neither below zero nor below the threshold, so the creature
// and its offspring breed at every step, all of them piled on that corner.
inline void membrosIndefinidos(Mundo &w, int biotas, int semForca)
{
    tamanho(w, 1500, 1500, 60000);
    for (int i = 0; i < biotas; ++i) {
        Biota &b = nova(w);
        for (Segmento &s : b.segmentos) {
            if (i < semForca)
                s.forces[0] = std::nanf("");
            else if (i % 2 == 0)
                s.angle = std::nanf("");
        }
    }
    for (int i = 0; i < 100; ++i)
        w.addGrain(Vetor(sorteio(1500), sorteio(1500)));
}

// Heads just past what a cell of 64 would hold, spread over the window's first-start world.
inline void cabecasDe65(Mundo &w, int biotas)
{
    Parametros::primeiroInicio().aplicar(w);
    for (int i = 0; i < biotas; ++i)
        nova(w).headmass = 65;
    for (int i = 0; i < 300; ++i)
        w.addGrain(Vetor(sorteio(8192), sorteio(6144)));
}

// Head masses on both sides of 64, as a population drifts past it.
inline void massasADerivar(Mundo &w, int biotas)
{
    Parametros::primeiroInicio().aplicar(w);
    for (int i = 0; i < biotas; ++i)
        nova(w).headmass = 58 + std::rand() % 14;
    for (int i = 0; i < 300; ++i)
        w.addGrain(Vetor(sorteio(8192), sorteio(6144)));
}

// A world smaller than any cell, full of creatures.
inline void mundoMinusculo(Mundo &w, std::uint32_t lado, int biotas)
{
    tamanho(w, lado, lado, 60000);
    for (int i = 0; i < biotas; ++i)
        nova(w);
    for (int i = 0; i < 20; ++i)
        w.addGrain(Vetor(sorteio(static_cast<int>(lado)), sorteio(static_cast<int>(lado))));
}

// Every creature within one square of 60 units, in a big world.
inline void numaCelula(Mundo &w, int biotas)
{
    tamanho(w, 4000, 4000, 60000);
    for (int i = 0; i < biotas; ++i)
        nova(w).position = Vetor(2000.0f + sorteio(60), 2000.0f + sorteio(60));
    for (int i = 0; i < 100; ++i)
        w.addGrain(Vetor(sorteio(4000), sorteio(4000)));
}

// A long thin world: every cell is one row.
inline void faixa(Mundo &w, std::uint32_t comprimento, std::uint32_t largura, int biotas)
{
    tamanho(w, comprimento, largura, 600000);
    for (int i = 0; i < biotas; ++i)
        nova(w);
    for (int i = 0; i < 300; ++i)
        w.addGrain(Vetor(sorteio(static_cast<int>(comprimento)), sorteio(static_cast<int>(largura))));
}

// Short walls scattered everywhere, as many as the creatures or more.
inline void muitasParedes(Mundo &w, int paredes, int biotas, int graos)
{
    tamanho(w, 4000, 3000, 200000);
    for (int i = 0; i < paredes; ++i) {
        const Vetor a(sorteio(4000), sorteio(3000));
        w.walls.push_front(Parede(a, Vetor(a.x + sorteio(80) - 40.0f, a.y + sorteio(80) - 40.0f)));
    }
    for (int i = 0; i < biotas; ++i)
        nova(w);
    for (int i = 0; i < graos; ++i)
        w.addGrain(Vetor(sorteio(4000), sorteio(3000)));
}

}  // namespace extremos

#endif
