/*
 * Exercises the world's bookkeeping without running a simulation step: how many creatures a
 * population gets for its area, and how lists, counters and selection pointers stay in agreement
 * as creatures and grains are added, picked, moved and removed. Each test builds its own Mundo,
 * changes it through its methods or public fields, and reads the fields back. Creatures are
 * inserted at the front of their list and grains at the back, so the front is the newest creature
 * but the oldest grain. The clearance tests put the walls in place first, because addGrain is what
 * moves a grain away from them.
 */
#include "core/mundo.h"
#include "core/parametros.h"
#include "roteiro_rand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <tuple>

namespace {

// Counts equal list lengths, selections are members, every creature refers back to w.
void verificarInvariantes(const Mundo &w)
{
    EXPECT_EQ(w.biotcount, static_cast<std::uint32_t>(std::distance(w.biots.begin(), w.biots.end())));
    EXPECT_EQ(w.graincount, w.grains.size());
    // With no selection the flag starts true; otherwise an element must have the very address
    // held, so a pointer to a copy or to a removed element fails.
    bool achouBiota = w.selectedbiot == nullptr;
    for (const Biota &b : w.biots) {
        EXPECT_EQ(b.mundo, &w);
        achouBiota = achouBiota || &b == w.selectedbiot;
    }
    EXPECT_TRUE(achouBiota);
    bool achouGrao = w.selectedgrain == nullptr;
    for (const Vetor &g : w.grains)
        achouGrao = achouGrao || &g == w.selectedgrain;
    EXPECT_TRUE(achouGrao);
}

Biota biotaEm(float x, float y, int headmass)
{
    Biota b;
    b.headmass = headmass;
    b.position = Vetor(x, y);
    return b;
}

}  // namespace

// The area of a big world in 32 bits wrapped: 65536 x 65536 made 1 creature.
class PopulacaoDoTamanho
    : public testing::TestWithParam<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> {};

// 8192 x 6144 is 50331648, which over 250000 gives 201.3, cut to 201; the world must then hold one
// more, 202. 70000 x 70000 is 4900000000, past 32 bits, and must still give 19600.
TEST_P(PopulacaoDoTamanho, OnePerQuarterMillionSquareUnits)
{
    const auto [largura, altura, esperada] = GetParam();
    Mundo w;
    w.width = largura;
    w.height = altura;
    roteiro::tocar({1});
    w.criarPopulacao();
    EXPECT_EQ(w.biotcount, esperada + 1);
}

INSTANTIATE_TEST_SUITE_P(Mundo, PopulacaoDoTamanho,
                         testing::Values(std::make_tuple(8192u, 6144u, 201u),
                                         std::make_tuple(65535u, 65535u, 17179u),
                                         std::make_tuple(65536u, 65536u, 17179u),
                                         std::make_tuple(70000u, 70000u, 19600u),
                                         std::make_tuple(16777216u, 512u, 34359u)));

TEST(Mundo, BuiltInValues)
{
    Mundo w;
    EXPECT_EQ(w.energyceil, 30000u);
    EXPECT_EQ(w.grainenergy, 200u);
    EXPECT_EQ(w.mutationprobability, 10u);
    EXPECT_EQ(w.mutationintensity, 1u);
    EXPECT_EQ(w.width, 800u);
    EXPECT_EQ(w.height, 600u);
    EXPECT_EQ(w.biotcount + w.graincount + w.cicles + w.deaths + w.borns, 0u);
    EXPECT_EQ(w.selectedbiot, nullptr);
    EXPECT_EQ(w.selectedgrain, nullptr);
    EXPECT_TRUE(w.biots.empty() && w.grains.empty() && w.walls.empty());
}

TEST(Mundo, InsertBiotaPutsACopyAtTheFront)
{
    Mundo w;
    Biota a = biotaEm(1, 1, 6);
    a.angleposition = {};
    Biota b = biotaEm(2, 2, 7);
    b.segmentos.resize(1);
    b.angleposition = {3.0f};
    w.insertBiota(a);
    w.insertBiota(b);
    EXPECT_EQ(w.biotcount, 2u);
    EXPECT_EQ(w.borns, 0u);
    EXPECT_EQ(w.biots.front().headmass, 7);
    // The stored copy's limb phase starts at 0 although the record passed in held 3, so a test
    // that needs another phase must set it on the stored creature.
    EXPECT_FLOAT_EQ(w.biots.front().angleposition[0], 0.0f);
    EXPECT_EQ(b.mundo, nullptr);  // the caller's record is left alone
    verificarInvariantes(w);
}

TEST(Mundo, GrainQueueKeepsOrderAndTail)
{
    Mundo w;
    EXPECT_FALSE(w.removeOldestGrain());
    w.addGrain(Vetor(10, 10));
    EXPECT_TRUE(w.removeOldestGrain());
    EXPECT_EQ(w.graincount, 0u);
    w.addGrain(Vetor(20, 20));
    EXPECT_FLOAT_EQ(w.grains.front().x, 20.0f);
    EXPECT_FLOAT_EQ(w.grains.back().x, 20.0f);

    w.addGrain(Vetor(30, 30));
    ASSERT_TRUE(w.selectGrainAt(31, 31));
    EXPECT_FLOAT_EQ(w.selectedgrain->x, 30.0f);
    w.removeSelectedGrain();  // the newest one
    EXPECT_EQ(w.selectedgrain, nullptr);
    EXPECT_EQ(w.graincount, 1u);
    // The back element was removed just before, so the append must follow 20, now the last grain.
    w.addGrain(Vetor(40, 40));
    EXPECT_FLOAT_EQ(w.grains.back().x, 40.0f);
    EXPECT_EQ(w.graincount, 2u);

    ASSERT_TRUE(w.selectGrainAt(20, 20));
    // The oldest grain is also the selected one, so its removal has to clear the pointer, which
    // would otherwise refer to a destroyed element.
    EXPECT_TRUE(w.removeOldestGrain());
    EXPECT_EQ(w.selectedgrain, nullptr);
    w.removeSelectedGrain();  // nothing selected: nothing happens
    EXPECT_EQ(w.graincount, 1u);
    verificarInvariantes(w);
}

TEST(Mundo, SelectGrainNeedsLessThanSix)
{
    Mundo w;
    w.addGrain(Vetor(100, 100));
    // The distance is exactly 6 here and the limit is exclusive; 5.9 is accepted below.
    EXPECT_FALSE(w.selectGrainAt(106, 100));
    EXPECT_EQ(w.selectedgrain, nullptr);
    EXPECT_TRUE(w.selectGrainAt(105.9f, 100));
    EXPECT_FALSE(w.selectGrainAt(300, 300));
    EXPECT_NE(w.selectedgrain, nullptr);  // a miss leaves the selection alone
    w.moveSelectedGrain(Vetor(-5.5f, 7));
    EXPECT_FLOAT_EQ(w.grains.front().x, -5.5f);
}

TEST(Mundo, SelectBiotaPrefersTheLaterInserted)
{
    Mundo w;
    w.insertBiota(biotaEm(100, 100, 10));
    w.insertBiota(biotaEm(110, 100, 10));
    // The point is 5 from both centres, so list order decides, and the front holds the creature
    // inserted last.
    EXPECT_TRUE(w.selectBiotaAt(105, 100));
    EXPECT_FLOAT_EQ(w.selectedbiot->position.x, 110.0f);
    EXPECT_FALSE(w.selectBiotaAt(500, 500));
    EXPECT_FLOAT_EQ(w.selectedbiot->position.x, 110.0f);
}

TEST(Mundo, ClearKeepsParametersAndDropsSelections)
{
    Mundo w;
    // Each parameter gets a value other than its built-in one, so a clear that restored the
    // defaults would be noticed.
    w.energyceil = 1234;
    w.grainenergy = 55;
    w.mutationprobability = 3;
    w.mutationintensity = 4;
    w.width = 1000;
    w.height = 900;
    w.insertBiota(biotaEm(10, 10, 6));
    w.addGrain(Vetor(10, 10));
    w.walls.push_front(Parede(Vetor(500, 500), Vetor(600, 600)));
    w.cicles = 5;
    w.deaths = 6;
    w.borns = 7;
    ASSERT_TRUE(w.selectBiotaAt(10, 10));
    ASSERT_TRUE(w.selectGrainAt(10, 10));
    w.clear();
    EXPECT_EQ(w.selectedbiot, nullptr);
    EXPECT_EQ(w.selectedgrain, nullptr);
    EXPECT_EQ(w.biotcount + w.graincount + w.cicles + w.deaths + w.borns, 0u);
    EXPECT_TRUE(w.biots.empty() && w.grains.empty() && w.walls.empty());
    EXPECT_EQ(w.energyceil, 1234u);
    EXPECT_EQ(w.grainenergy, 55u);
    EXPECT_EQ(w.mutationprobability, 3u);
    EXPECT_EQ(w.mutationintensity, 4u);
    EXPECT_EQ(w.width, 1000u);
    EXPECT_EQ(w.height, 900u);
}

struct CasoParede {
    const char *nome;
    Parede parede;
    Vetor pedido;
    Vetor esperado;
};

class GrainClearance : public testing::TestWithParam<CasoParede> {};

// A grain nearer than 14 to the closest point of a wall is moved out along the line from that
// point: 6 above the point wall at (50, 50) becomes 14 above, so y goes from 44 to 36. On the wall
// itself there is no such direction and +x is used, even along a horizontal wall: (50, 100) goes
// to (64, 100).
TEST_P(GrainClearance, PushesTheGrainFourteenUnitsAway)
{
    const CasoParede &c = GetParam();
    Mundo w;
    w.walls.push_front(c.parede);
    w.addGrain(c.pedido);
    EXPECT_NEAR(w.grains.back().x, c.esperado.x, 1e-3);
    EXPECT_NEAR(w.grains.back().y, c.esperado.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Mundo, GrainClearance,
    testing::Values(
        CasoParede{"OnAVerticalWall", {{100, 0}, {100, 200}}, {100, 50}, {114, 50}},
        CasoParede{"OnAHorizontalWall", {{0, 100}, {200, 100}}, {50, 100}, {64, 100}},
        CasoParede{"TwentyAway", {{0, 100}, {200, 100}}, {50, 120}, {50, 120}},
        CasoParede{"BeyondTheEnd", {{0, 100}, {200, 100}}, {205, 100}, {214, 100}},
        CasoParede{"NearAPointWall", {{50, 50}, {50, 50}}, {50, 44}, {50, 36}}),
    [](const testing::TestParamInfo<CasoParede> &i) { return i.param.nome; });

// The order shows in the result: with the vertical wall first, the grain 10 to its left would go
// to x = 86, and the horizontal wall would then push it to 100 instead of 114.
TEST(Mundo, GrainClearanceVisitsWallsNewestFirst)
{
    Mundo w;
    w.walls.push_front(Parede(Vetor(100, 0), Vetor(100, 200)));   // older
    w.walls.push_front(Parede(Vetor(0, 100), Vetor(200, 100)));   // newer, visited first
    w.addGrain(Vetor(90, 100));
    // The horizontal wall pushes it along +x to (104, 100); the vertical one then to 114.
    EXPECT_NEAR(w.grains.back().x, 114.0f, 1e-3);
    EXPECT_NEAR(w.grains.back().y, 100.0f, 1e-3);
}

TEST(Mundo, InitialPopulationFollowsTheArea)
{
    Mundo w;
    Parametros::primeiroInicio().aplicar(w);
    roteiro::tocar({1});
    w.criarPopulacao();
    EXPECT_EQ(w.biotcount, 202u);
    verificarInvariantes(w);

    Mundo pequeno;
    roteiro::tocar({0});
    pequeno.criarPopulacao();
    EXPECT_EQ(pequeno.biotcount, 1u);
    for (const Biota &b : pequeno.biots)
        EXPECT_EQ(b.mundo, &pequeno);
}
