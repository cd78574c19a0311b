#ifndef ZENTOKA_AMOSTRA_H
#define ZENTOKA_AMOSTRA_H

#include "stats/lineagegroup.h"
#include "core/mundo.h"

#include <cstdint>
#include <vector>

// The population figures of one sample of a world: sums, averages and maxima of eight creature
// properties, the lineage groups and the two counts. It draws nothing, so the statistics window
// and any other reader of population figures get exactly the same numbers.
class Amostra {
public:
    // One pass over w.biots in list order. The caller holds the world's lock, if there is one.
    explicit Amostra(const Mundo &w);

    // The eight properties in single precision, as sums over the biots or as averages.
    struct Valores {
        float segmentos = 0.0f;  // number of limbs
        float headmass = 0.0f;
        float reproductionthreshold = 0.0f;
        float energydistribution = 0.0f;
        float age = 0.0f;
        float energy = 0.0f;
        float generation = 0.0f;
        float offsprings = 0.0f;
    };

    // The largest value of each property, each compared in its own type. Every maximum starts
    // at 0, so none is ever below 0.
    struct Maximos {
        unsigned segmentos = 0;
        int headmass = 0;
        int reproductionthreshold = 0;
        float energydistribution = 0.0f;
        std::uint32_t age = 0;
        float energy = 0.0f;
        std::uint32_t generation = 0;
        std::uint32_t offsprings = 0;
    };

    Valores soma;
    Valores media;  // soma / biotcount in single precision; all 0 without biots
    Maximos maximo;
    std::vector<LineageGroup> linhagens;  // highest lineage number first
    std::uint32_t biotcount = 0;          // the world's counts at the sample
    std::uint32_t graincount = 0;

    // graincount / biotcount; +infinity with grains and no biots, NaN with neither.
    double graosPorBiota() const;

    // The row of a graph `altura` pixels high at which `valor` out of `total` stands:
    // altura - trunc(altura * valor / total), the product in integers and the division in
    // double. Always within [0, altura]: a total of 0 (nothing counted yet) puts the point on
    // the base line at altura, like any count of 0, and a value above the total on the top row.
    static int linhaNaEscala(std::uint32_t valor, std::uint32_t total, int altura);
};

#endif
