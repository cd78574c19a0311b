/*
 * Gathers the figures of a population in one pass over the creatures and keeps them, so later
 * reads do not touch the world. The constructor adds up sums, maxima and lineage groups together,
 * then derives the averages from the sums and the world's own count. The two remaining methods are
 * plain arithmetic for whoever shows the figures.
 */
#include "stats/amostra.h"

#include "core/percurso.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Both arguments must have the same type, so a maximum whose type differs from the creature's
// field does not compile. A NaN compares false and leaves the maximum alone.
template <typename T>
void elevar(T &maximo, T valor)
{
    if (valor > maximo)
        maximo = valor;
}

}  // namespace

Amostra::Amostra(const Mundo &w) : biotcount(w.biotcount), graincount(w.graincount)
{
    // One per thread, built at its first sample and used again by later ones.
    thread_local Percurso percurso(sizeof(void *));
    percurso.comecar();
    for (const Biota &b : w.biots) {
        percurso.passar(&b, &b.headmass, &b.age);
        const unsigned n = b.numsegmentos();
        // Single precision rounds at each addition, so the order of the list is part of the
        // result.
        soma.segmentos += static_cast<float>(n);
        soma.headmass += static_cast<float>(b.headmass);
        soma.reproductionthreshold += static_cast<float>(b.reproductionthreshold);
        soma.energydistribution += b.energydistribution;
        soma.age += static_cast<float>(b.age);
        soma.energy += b.energy;
        soma.generation += static_cast<float>(b.generation);
        soma.offsprings += static_cast<float>(b.offsprings);

        elevar(maximo.segmentos, n);
        elevar(maximo.headmass, b.headmass);
        elevar(maximo.reproductionthreshold, b.reproductionthreshold);
        elevar(maximo.energydistribution, b.energydistribution);
        elevar(maximo.age, b.age);
        elevar(maximo.energy, b.energy);
        elevar(maximo.generation, b.generation);
        elevar(maximo.offsprings, b.offsprings);

        // The groups stay sorted from the highest lineage down, hence the reversed comparison:
        // with 9, 5 and 2 there, 7 stops at 5 and is inserted before it.
        auto g = std::lower_bound(linhagens.begin(), linhagens.end(), b.lineage,
                                  [](const LineageGroup &l, std::uint32_t v) { return l.lineage > v; });
        if (g == linhagens.end() || g->lineage != b.lineage) {
            LineageGroup novo;
            novo.lineage = b.lineage;
            // insert() may move the vector's contents, so g is taken anew from its result.
            g = linhagens.insert(g, novo);
        }
        ++g->count;
        g->red += static_cast<std::uint32_t>(b.headcolor[0]);
        g->green += static_cast<std::uint32_t>(b.headcolor[1]);
        g->blue += static_cast<std::uint32_t>(b.headcolor[2]);
    }
    percurso.terminar();

    if (biotcount != 0) {
        const float n = static_cast<float>(biotcount);
        media.segmentos = soma.segmentos / n;
        media.headmass = soma.headmass / n;
        media.reproductionthreshold = soma.reproductionthreshold / n;
        media.energydistribution = soma.energydistribution / n;
        media.age = soma.age / n;
        media.energy = soma.energy / n;
        media.generation = soma.generation / n;
        media.offsprings = soma.offsprings / n;
    }
}

double Amostra::graosPorBiota() const
{
    if (biotcount == 0)
        return graincount ? std::numeric_limits<double>::infinity()
                          : std::numeric_limits<double>::quiet_NaN();
    return static_cast<double>(graincount) / static_cast<double>(biotcount);
}

// With a height of 200, 50 out of 200 gives 200 - 50 = row 150. The product is made in 64 bits
// because height times count can pass 32, and the comparison with altura comes before the cast so
// that the part always fits an int.
int Amostra::linhaNaEscala(std::uint32_t valor, std::uint32_t total, int altura)
{
    if (altura <= 0 || total == 0)
        return std::max(altura, 0);
    const std::uint64_t produto = static_cast<std::uint64_t>(altura) * valor;
    const double parte = std::trunc(static_cast<double>(produto) / static_cast<double>(total));
    if (parte >= static_cast<double>(altura))
        return 0;
    return altura - static_cast<int>(parte);
}
