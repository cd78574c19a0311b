// A default-size world left to live for thousands of ticks, with the runtime's own rand()
// from a fixed seed, checking the world's invariants as it goes.
#include "core/biota.h"
#include "core/mundo.h"
#include "core/parametros.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iterator>

namespace {

constexpr float doisPi = 6.2831855f;

bool finito(Vetor v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

void verificar(const Mundo &w, std::uint32_t tick)
{
    SCOPED_TRACE(testing::Message() << "tick " << tick);
    ASSERT_EQ(w.biotcount, static_cast<std::uint32_t>(std::distance(w.biots.begin(), w.biots.end())));
    ASSERT_EQ(w.graincount, w.grains.size());
    bool biotaMembro = w.selectedbiot == nullptr;
    for (const Biota &b : w.biots) {
        biotaMembro = biotaMembro || &b == w.selectedbiot;
        ASSERT_EQ(b.mundo, &w);
        ASSERT_TRUE(finito(b.position) && finito(b.velocity));
        ASSERT_TRUE(std::isfinite(b.energy) && b.energy >= 0.0f);
        ASSERT_GE(b.angularvelocity, -doisPi);
        ASSERT_LE(b.angularvelocity, doisPi);
        ASSERT_GE(b.numsegmentos(), 1u);
        ASSERT_LE(b.numsegmentos(), 17u);
        ASSERT_EQ(b.angleposition.size(), b.segmentos.size());
        ASSERT_GE(b.headmass, 1);
        ASSERT_GE(b.energydistribution, 0.01f);
        ASSERT_LE(b.energydistribution, 1.0f);
        // An offspring keeps its birth heading, unwrapped, until its first step.
        if (b.age > 0) {
            ASSERT_GE(b.anglecicle, 0.0f);
            ASSERT_LE(b.anglecicle, doisPi);
        } else {
            ASSERT_TRUE(std::isfinite(b.anglecicle));
        }
        for (float p : b.angleposition) {
            ASSERT_GE(p, 0.0f);
            ASSERT_LE(p, doisPi);
        }
        for (const Segmento &s : b.segmentos) {
            ASSERT_GE(s.mass, 1);
            ASSERT_GE(s.length, 1);
        }
    }
    ASSERT_TRUE(biotaMembro);
    bool graoMembro = w.selectedgrain == nullptr;
    for (const Vetor &g : w.grains) {
        graoMembro = graoMembro || &g == w.selectedgrain;
        ASSERT_TRUE(finito(g));
    }
    ASSERT_TRUE(graoMembro);
}

}  // namespace

TEST(VidaLonga, DefaultWorldKeepsItsInvariants)
{
    Mundo w;
    std::srand(20261220);
    Parametros::primeiroInicio().aplicar(w);
    w.walls.push_front(Parede(Vetor(1000, 1000), Vetor(3000, 2500)));
    w.walls.push_front(Parede(Vetor(5000, 4000), Vetor(5000, 4000)));
    w.criarPopulacao();
    const std::uint32_t inicial = w.biotcount;
    ASSERT_GE(inicial, 201u);

    std::uint32_t selecoes = 0;
    for (std::uint32_t t = 1; t <= 4000; ++t) {
        // Keep something selected so that deaths and meals must clear the selections.
        if (!w.selectedbiot && !w.biots.empty()) {
            w.selectedbiot = &*std::next(w.biots.begin(), static_cast<long>(t % w.biotcount));
            ++selecoes;
        }
        if (!w.selectedgrain && !w.grains.empty())
            w.selectedgrain = &w.grains.back();
        w.tick();
        if (t % 50 == 0) {
            verificar(w, t);
            if (testing::Test::HasFatalFailure())
                return;
        }
    }
    EXPECT_EQ(w.cicles, 4000u);
    EXPECT_EQ(w.biotcount, inicial + w.borns - w.deaths);
    EXPECT_GT(w.borns, 0u);
    EXPECT_GT(w.deaths, 0u);
    EXPECT_GT(selecoes, 1u);
}

// The smallest world the options allow, with the built-in ceiling: a crowd of some four
// hundred creatures in constant contact, whose collisions drive their speeds to the limit of
// the reals. They must stay finite all the same.
TEST(VidaLonga, CrowdedSmallWorldStaysFinite)
{
    Mundo w;
    std::srand(1);
    w.criarPopulacao();
    w.insertBiota(Biota(&w));
    for (std::uint32_t t = 1; t <= 1500; ++t) {
        if (!w.selectedbiot && !w.biots.empty())
            w.selectedbiot = &w.biots.front();
        w.tick();
        if (t % 100 == 0) {
            verificar(w, t);
            if (testing::Test::HasFatalFailure())
                return;
        }
    }
    EXPECT_GT(w.biotcount, 100u);
}
