#ifndef ZENTOKA_BIOTA_MEDIDA_H
#define ZENTOKA_BIOTA_MEDIDA_H

// A creature given exactly the attributes the statistics measure, for tests of the samples,
// their window and their files.

#include "core/biota.h"

#include <cstdint>

inline Biota biotaMedida(unsigned limbs, int headmass, int threshold, float distribution,
                         std::uint32_t age, float energy, std::uint32_t generation,
                         std::uint32_t offsprings, std::uint32_t lineage = 0)
{
    Biota b;
    b.lineage = lineage;
    b.segmentos.resize(limbs);
    b.angleposition.assign(limbs, 0.0f);
    b.headmass = headmass;
    b.reproductionthreshold = threshold;
    b.energydistribution = distribution;
    b.age = age;
    b.energy = energy;
    b.generation = generation;
    b.offsprings = offsprings;
    return b;
}

#endif
