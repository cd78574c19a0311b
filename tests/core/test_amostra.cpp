/*
 * Checks the figures an Amostra takes from a Mundo when constructed: counts, sums, means, maxima
 * and lineage groups, and the static mapping of a value to a graph row. Each test fills a world
 * through insertBiota and addGrain, samples it once the world is ready, and compares the sample
 * with figures worked out by hand. The order of insertion matters where sums are rounded, because
 * the world is walked from the newest creature to the oldest.
 */
#include "stats/amostra.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <tuple>

namespace {

// Filled by position in the tests' braces, so the order of the fields is part of every call.
struct Valores {
    unsigned segmentos;
    int headmass;
    int reproductionthreshold;
    float energydistribution;
    std::uint32_t age;
    float energy;
    std::uint32_t generation;
    std::uint32_t offsprings;
};

Biota biota(const Valores &v)
{
    Biota b;
    b.segmentos.resize(v.segmentos);
    // One phase for each limb, as the two vectors run in parallel.
    b.angleposition.assign(v.segmentos, 0.0f);
    b.headmass = v.headmass;
    b.reproductionthreshold = v.reproductionthreshold;
    b.energydistribution = v.energydistribution;
    b.age = v.age;
    b.energy = v.energy;
    b.generation = v.generation;
    b.offsprings = v.offsprings;
    return b;
}

Biota daLinhagem(std::uint32_t lineage, int r, int g, int b)
{
    Biota x;
    x.lineage = lineage;
    x.headcolor[0] = r;
    x.headcolor[1] = g;
    x.headcolor[2] = b;
    return x;
}

}  // namespace

TEST(Amostra, SumsAveragesAndMaxima)
{
    Mundo w;
    w.insertBiota(biota({2, 9, 300, 0.3f, 1, 20.0f, 4, 3}));
    w.insertBiota(biota({6, 12, 100, 0.2f, 1, 60.0f, 1, 0}));
    // Inserted last so that its age leads the sum. Walked the other way, 1 + 1 + 16777216 would
    // give 16777218 exactly and the rounding would not show.
    w.insertBiota(biota({1, 6, 200, 0.1f, 16777216u, 10.0f, 1, 0}));  // walked first
    w.addGrain(Vetor(1, 1));

    const Amostra a(w);
    EXPECT_EQ(a.biotcount, 3u);
    EXPECT_EQ(a.graincount, 1u);
    EXPECT_FLOAT_EQ(a.soma.energy, 90.0f);
    // (2 + 6 + 1) / 3 = 3; the other inputs are likewise chosen to give whole means, which can be
    // compared exactly.
    EXPECT_EQ(a.media.segmentos, 3.0f);
    EXPECT_EQ(a.media.headmass, 9.0f);
    EXPECT_EQ(a.media.reproductionthreshold, 200.0f);
    EXPECT_EQ(a.media.energy, 30.0f);
    EXPECT_EQ(a.media.generation, 2.0f);
    EXPECT_EQ(a.media.offsprings, 1.0f);
    // Ages are summed in single precision, in list order: each 1 is lost against 2^24.
    EXPECT_EQ(a.soma.age, 16777216.0f);
    EXPECT_EQ(a.media.age, 16777216.0f / 3.0f);

    EXPECT_EQ(a.maximo.segmentos, 6u);
    EXPECT_EQ(a.maximo.headmass, 12);
    EXPECT_EQ(a.maximo.reproductionthreshold, 300);
    EXPECT_EQ(a.maximo.energydistribution, 0.3f);
    EXPECT_EQ(a.maximo.age, 16777216u);
    EXPECT_EQ(a.maximo.energy, 60.0f);
    EXPECT_EQ(a.maximo.generation, 4u);
    EXPECT_EQ(a.maximo.offsprings, 3u);
    EXPECT_DOUBLE_EQ(a.graosPorBiota(), 1.0 / 3.0);
}

TEST(Amostra, MaximaNeverFallBelowZero)
{
    Mundo w;
    w.insertBiota(biota({0, -4, -100, -0.5f, 0, -3.0f, 0, 0}));
    w.insertBiota(biota({0, -2, -300, -0.25f, 0, -1.0f, 0, 0}));

    const Amostra a(w);
    // The maxima start from zero, so negative values never replace it, while the means do go
    // negative: (-4 - 2) / 2 = -3.
    EXPECT_EQ(a.maximo.headmass, 0);
    EXPECT_EQ(a.maximo.reproductionthreshold, 0);
    EXPECT_EQ(a.maximo.energydistribution, 0.0f);
    EXPECT_EQ(a.maximo.energy, 0.0f);
    EXPECT_EQ(a.media.headmass, -3.0f);
    EXPECT_EQ(a.media.energy, -2.0f);
}

TEST(Amostra, EmptyWorldHasZeroFiguresAndNoGroups)
{
    Mundo w;
    const Amostra vazia(w);
    EXPECT_EQ(vazia.biotcount, 0u);
    EXPECT_TRUE(vazia.linhagens.empty());
    EXPECT_EQ(vazia.media.energy, 0.0f);
    EXPECT_EQ(vazia.media.segmentos, 0.0f);
    EXPECT_EQ(vazia.maximo.age, 0u);
    // No grains over no creatures is 0 / 0, hence NaN; with one grain below it becomes 1 / 0,
    // positive infinity. The means, by contrast, are plain zeros in an empty world.
    EXPECT_TRUE(std::isnan(vazia.graosPorBiota()));

    w.addGrain(Vetor(5, 5));
    const Amostra soGraos(w);
    EXPECT_TRUE(std::isinf(soGraos.graosPorBiota()) && soGraos.graosPorBiota() > 0);
}

TEST(Amostra, LineageGroupsHighestFirstWithColourSums)
{
    Mundo w;
    // Inserted at the front, so the sample walks them in the reverse of this order.
    w.insertBiota(daLinhagem(7, 10, 20, 30));
    w.insertBiota(daLinhagem(0xFFFFFFFFu, 1, 1, 1));
    w.insertBiota(daLinhagem(0, 0, 0, 0));
    w.insertBiota(daLinhagem(7, 30, 40, 51));
    w.insertBiota(daLinhagem(12, 254, 0, 5));
    w.insertBiota(daLinhagem(7, 2, 0, 0));

    const Amostra a(w);
    ASSERT_EQ(a.linhagens.size(), 4u);
    // The largest unsigned number comes first; compared as signed it would be -1 and come last.
    const std::uint32_t ordem[] = {0xFFFFFFFFu, 12, 7, 0};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(a.linhagens[i].lineage, ordem[i]);
    const LineageGroup &sete = a.linhagens[2];
    EXPECT_EQ(sete.count, 3u);
    // Lineage 7 was inserted in three separate places: its reds are 10 + 30 + 2 = 42, and 42 / 3 =
    // 14 is their mean.
    EXPECT_EQ(sete.red, 42u);
    EXPECT_EQ(sete.green, 60u);
    EXPECT_EQ(sete.blue, 81u);
    EXPECT_EQ(sete.mediaRed(), 14u);
    EXPECT_EQ(sete.mediaGreen(), 20u);
    EXPECT_EQ(sete.mediaBlue(), 27u);
    // The three remaining lineages have one creature each, which with the three of lineage 7
    // accounts for all six.
    EXPECT_EQ(a.linhagens[0].count + a.linhagens[1].count + a.linhagens[3].count, 3u);
}

TEST(Amostra, ColourComponentsOutsideTheRangeSumAsUnsigned)
{
    Mundo w;
    w.insertBiota(daLinhagem(3, -1, 300, 0));
    w.insertBiota(daLinhagem(3, 1, 100, 0));
    const Amostra a(w);
    ASSERT_EQ(a.linhagens.size(), 1u);
    EXPECT_EQ(a.linhagens[0].red, 0u);  // 0xFFFFFFFF + 1 wraps
    // (300 + 100) / 2 = 200: the 300 is summed as it is, since clamping it to 255 first would give
    // 177.
    EXPECT_EQ(a.linhagens[0].mediaGreen(), 200u);
}

// valor, total, altura, expected row
class LinhaNaEscala
    : public testing::TestWithParam<std::tuple<std::uint32_t, std::uint32_t, int, int>> {};

TEST_P(LinhaNaEscala, StaysWithinTheGraph)
{
    const auto [valor, total, altura, linha] = GetParam();
    // Rows count down from the top, so the total lies at row 0 and zero at row altura: 100 of 300
    // in 170 rows is 56.67, truncated to 56, and 170 - 56 = 114.
    EXPECT_EQ(Amostra::linhaNaEscala(valor, total, altura), linha);
}

// The cases near 0xFFFFFFFF need more than 32-bit products and single precision: 0xFFFFFFFE as a
// float rounds to 2^32, which would give row 0 and not 1. A height of zero or less gives row 0.
INSTANTIATE_TEST_SUITE_P(
    Amostra, LinhaNaEscala,
    testing::Values(std::make_tuple(0u, 40u, 170, 170),
                    std::make_tuple(30u, 40u, 170, 43),   // 127.5 truncated
                    std::make_tuple(40u, 40u, 170, 0),
                    std::make_tuple(100u, 300u, 170, 114),
                    std::make_tuple(0u, 0u, 170, 170),    // nothing seen yet: base line
                    std::make_tuple(50u, 40u, 170, 0),    // above the total: top row
                    std::make_tuple(0xFFFFFFFFu, 0xFFFFFFFFu, 170, 0),
                    std::make_tuple(1u, 0xFFFFFFFFu, 170, 170),
                    std::make_tuple(0xFFFFFFFEu, 0xFFFFFFFFu, 170, 1),
                    std::make_tuple(3u, 4u, 0, 0),
                    std::make_tuple(3u, 4u, -5, 0)));
