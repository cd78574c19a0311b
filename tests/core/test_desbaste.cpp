#include "core/desbaste.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using Momentos = std::vector<Desbaste::Momento>;

std::vector<std::uint64_t> ciclos(const Momentos &m)
{
    std::vector<std::uint64_t> c;
    for (const auto &x : m)
        c.push_back(x.ciclo);
    return c;
}

// A run that keeps a moment of size tamanho every intervalo cycles up to ate, thinning after
// each one as a run does.
Momentos correr(const Desbaste &d, std::uint64_t ate, std::uint64_t tamanho = 1)
{
    Momentos m;
    for (std::uint64_t c = 0; c <= ate; ++c)
        if (d.guardar(c)) {
            m.push_back({c, tamanho});
            d.desbastar(m);
        }
    return m;
}

}  // namespace

TEST(Desbaste, NothingGoesWithinTheBound)
{
    const Desbaste d(10, 100);
    const Momentos m = correr(d, 990);
    ASSERT_EQ(m.size(), 100u);
    EXPECT_EQ(m.front().ciclo, 0u);
    EXPECT_EQ(m.back().ciclo, 990u);
}

TEST(Desbaste, OldestThinnedFirstAndTheRunStaysReachable)
{
    const Desbaste d(10, 20);
    for (std::uint64_t ate : {200u, 210u, 1000u, 12340u, 1000000u}) {
        const Momentos m = correr(d, ate);
        ASSERT_LE(m.size(), 20u) << ate;
        EXPECT_EQ(m.front().ciclo, 0u) << ate;
        EXPECT_EQ(m.back().ciclo, ate) << ate;
        // Gaps only shrink from the oldest to the newest, and the newest stays one interval
        // from the one before it.
        for (std::size_t k = 2; k < m.size(); ++k)
            EXPECT_GE(m[k - 1].ciclo - m[k - 2].ciclo, m[k].ciclo - m[k - 1].ciclo) << ate << " at " << k;
        EXPECT_EQ(m[m.size() - 1].ciclo - m[m.size() - 2].ciclo, 10u) << ate;
        // Each gap a power of two intervals, none wider than the run needs for the bound.
        const std::uint64_t maior = m[1].ciclo - m[0].ciclo;
        EXPECT_EQ(maior % 10, 0u);
        EXPECT_EQ((maior / 10) & (maior / 10 - 1), 0u) << maior;
        EXPECT_LE(maior * (20 / 2 - 1), 4 * ate) << ate;
    }
}

TEST(Desbaste, FirstThinningsDropOddMultiplesOldestFirst)
{
    const Desbaste d(1, 5);
    Momentos m = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}};
    EXPECT_EQ(d.desbastar(m), std::vector<std::uint64_t>{1});
    m.push_back({6, 1});
    EXPECT_EQ(d.desbastar(m), std::vector<std::uint64_t>{3});
    m.push_back({7, 1});
    EXPECT_EQ(d.desbastar(m), std::vector<std::uint64_t>{5});
    EXPECT_EQ(ciclos(m), (std::vector<std::uint64_t>{0, 2, 4, 6, 7}));
}

TEST(Desbaste, DependsOnTheKeptMomentsOnly)
{
    // A run resumed from what it kept thins as the unbroken one: thinning anew from the kept
    // moments changes nothing, and going on from them gives the same moments.
    const Desbaste d(5, 17);
    Momentos m = correr(d, 4000);
    Momentos copia = m;
    EXPECT_TRUE(d.desbastar(copia).empty());
    for (std::uint64_t c = 4005; c <= 9000; c += 5) {
        copia.push_back({c, 1});
        d.desbastar(copia);
    }
    EXPECT_EQ(ciclos(copia), ciclos(correr(d, 9000)));
}

TEST(Desbaste, SizesAndTheBound)
{
    // Moments of unequal sizes stay within the bound; a newest moment bigger than the bound
    // is kept alone.
    const Desbaste d(1, 1000);
    Momentos m;
    for (std::uint64_t c = 0; c < 500; ++c) {
        m.push_back({c, 30 + c % 7});
        d.desbastar(m);
        std::uint64_t total = 0;
        for (const auto &x : m)
            total += x.tamanho;
        ASSERT_LE(total, 1000u);
    }
    m.push_back({500, 5000});
    d.desbastar(m);
    EXPECT_EQ(ciclos(m), std::vector<std::uint64_t>{500});
}

TEST(Desbaste, TheMomentBefore)
{
    const Momentos m = {{0, 1}, {40, 1}, {80, 1}, {90, 1}};
    EXPECT_EQ(Desbaste::anterior(m, 0), 0);
    EXPECT_EQ(Desbaste::anterior(m, 39), 0);
    EXPECT_EQ(Desbaste::anterior(m, 40), 1);
    EXPECT_EQ(Desbaste::anterior(m, 1000), 3);
    EXPECT_EQ(Desbaste::anterior({{10, 1}}, 5), -1);
    EXPECT_EQ(Desbaste::anterior({}, 5), -1);
}
