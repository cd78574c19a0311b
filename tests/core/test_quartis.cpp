/*
 * Fills a world with random creatures, lets AmostraEvolucao compute the quartiles of three genes,
 * and compares them with quantil applied to fully sorted copies of the same genes. The comparison
 * is by bytes, so not even a rounding difference passes. quantil itself is the reference, so its
 * own formula is not tested here.
 */
#include "core/mundo.h"
#include "stats/amostraevolucao.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Compares representations: 0.0 and -0.0 differ, and a NaN matches one with the same bits, unlike
// with ==.
bool mesmosBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct Caso {
    int n;
    int distintos;  // values drawn among this many, shifted to include negatives
};

}  // namespace

// The quartiles of the genes are those of the sorted values, bit for bit, for every size and
// any number of ties.
class Quartis : public ::testing::TestWithParam<Caso> {};

TEST_P(Quartis, sameAsSorting)
{
    const Caso c = GetParam();
    // The seed comes from the case alone, so a failure repeats with the same C library.
    std::srand(static_cast<unsigned>(c.n * 31 + c.distintos));
    Mundo w;
    w.clear();
    for (int i = 0; i < c.n; ++i) {
        Biota b(&w);
        b.headmass = 1 + std::rand() % c.distintos;
        b.reproductionthreshold = std::rand() % c.distintos - c.distintos / 2;
        // At most eight limbs; Caso{8, 1} gives every creature 0 limbs, a complete tie.
        b.segmentos.resize(static_cast<std::size_t>(std::rand() % std::min(c.distintos, 9)));
        b.angleposition.resize(b.segmentos.size());
        w.insertBiota(b);
    }
    const AmostraEvolucao a(w, 8);
    // Indexed by the gene enumerators, like a.quartis below.
    std::vector<double> genes[3];
    for (const Biota &b : w.biots) {
        genes[AmostraEvolucao::MassaCabeca].push_back(b.headmass);
        genes[AmostraEvolucao::Membros].push_back(b.numsegmentos());
        genes[AmostraEvolucao::Limiar].push_back(b.reproductionthreshold);
    }
    for (int g = 0; g < 3; ++g) {
        std::vector<double> &v = genes[g];
        std::sort(v.begin(), v.end());
        const AmostraEvolucao::Quartis &q = a.quartis[static_cast<std::size_t>(g)];
        EXPECT_TRUE(mesmosBits(q.q1, AmostraEvolucao::quantil(v, 0.25))) << g;
        EXPECT_TRUE(mesmosBits(q.mediana, AmostraEvolucao::quantil(v, 0.5))) << g;
        EXPECT_TRUE(mesmosBits(q.q3, AmostraEvolucao::quantil(v, 0.75))) << g;
    }
}

INSTANTIATE_TEST_SUITE_P(Tamanhos, Quartis,
                         ::testing::Values(Caso{1, 5}, Caso{2, 5}, Caso{3, 2}, Caso{4, 3}, Caso{5, 100},
                                           Caso{7, 2}, Caso{8, 1}, Caso{9, 4}, Caso{100, 3},
                                           Caso{1001, 50}, Caso{4096, 1000}, Caso{5000, 2}));
