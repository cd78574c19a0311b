/*
 * Checks the limits on a creature's values from both sides: mutated creatures must pass untouched,
 * and a spoiled value must be named and brought back in. foraDaFaixa reports the first value out
 * of range, or null, and leaves the creature alone; ajustar repairs in place and returns the names
 * of what it changed. The two must agree, so the tests call them in turn on the same creature. The
 * second argument of both is the number of walls, which widens the limits on spin and energy.
 */
#include "core/faixa.h"
#include "core/mundo.h"
#include "teto_energia.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

namespace {

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// Creatures of a real run keep every value in range: a long mutated lineage is left as it is.
TEST(Faixa, RealCreaturesStayAsTheyAre)
{
    Mundo w;
    w.mutationintensity = 50;
    // Building a Mundo seeds the generator from the clock, so the fixed seed has to come after it
    // to make the run repeatable.
    std::srand(11);
    w.criarPopulacao(40);
    for (int geracao = 0; geracao < 300; ++geracao) {
        for (Biota &b : w.biots) {
            b.mutacao();
            b.espelhar();
            Biota copia(b);
            // Set again by hand, so the copy is checked at the same angles as b whatever its
            // constructor does with them.
            copia.angleposition = b.angleposition;
            // The repair runs on a copy, so a wrong change shows here and cannot leak into the
            // next generation.
            EXPECT_TRUE(faixa::ajustar(copia, 0).empty());
            EXPECT_EQ(faixa::foraDaFaixa(b, 0), nullptr);
        }
    }
    // One step of the world, so that values set by moving are checked as well as those set by
    // mutation.
    w.tick();
    for (const Biota &b : w.biots)
        EXPECT_EQ(faixa::foraDaFaixa(b, 0), nullptr);
}

// Each wall of a world may turn a creature at every step: the spin and the energy it gives
// steering are bounded by the walls there are.
TEST(Faixa, WallsWidenTheSpinAndTheEnergy)
{
    Mundo w;
    std::srand(3);
    Biota b(&w);
    b.energydistribution = 0.5f;
    b.angularvelocity = -440.0f;  // 128 + 32 for each of 10 walls is 448
    // One below the limit for 10 walls, yet above the one for 9. The factor 1.0 is the share over
    // the rest, 0.5 / (1 - 0.5).
    b.energy = tetoEnergia(201, b.headmass + 1, 1.0, 10) - 1.0f;
    EXPECT_EQ(faixa::foraDaFaixa(b, 10), nullptr);
    // With 9 walls the spin limit is 128 + 9 * 32 = 416, under 440. The energy is out too, but the
    // spin is named first, so it must be cleared before the energy shows.
    EXPECT_STREQ(faixa::foraDaFaixa(b, 9), "angularvelocity");
    b.angularvelocity = 0.0f;
    EXPECT_STREQ(faixa::foraDaFaixa(b, 9), "energy");
    EXPECT_FLOAT_EQ(faixa::energiaMaxima(b, 10), tetoEnergia(201, b.headmass + 1, 1.0, 10));
}

// Each estragar must put exactly one value out of range, the one called nome; ajustado then tests
// what the repair left there.
struct Caso {
    const char *nome;
    std::function<void(Biota &)> estragar;
    std::function<bool(const Biota &)> ajustado;
};

class ValoresFora : public ::testing::TestWithParam<Caso> {};

TEST_P(ValoresFora, AreBroughtInAndNamed)
{
    Mundo w;
    w.grainenergy = 200;
    std::srand(3);
    Biota b(&w);
    GetParam().estragar(b);
    ASSERT_STREQ(faixa::foraDaFaixa(b, 0), GetParam().nome);
    const auto mudados = faixa::ajustar(b, 0);
    // Stops the test here if nothing was changed, since front() on an empty vector is undefined.
    ASSERT_EQ(mudados.size(), 1u);
    EXPECT_STREQ(mudados.front(), GetParam().nome);
    EXPECT_TRUE(GetParam().ajustado(b));
    // A second pass finds nothing: the repaired value is itself in range.
    EXPECT_TRUE(faixa::ajustar(b, 0).empty());
}

// Several cases share a name, so the index is added to keep test names unique, as in arcangle0 and
// arcangle1.
INSTANTIATE_TEST_SUITE_P(
    Faixa, ValoresFora,
    ::testing::Values(
        Caso{"arcangle", [](Biota &b) { b.segmentos[0].arcangle = -1000.0f; },
             [](const Biota &b) { return b.segmentos[0].arcangle == 0.0f; }},
        Caso{"arcangle", [](Biota &b) { b.segmentos.back().arcangle = nan; },
             [](const Biota &b) { return b.segmentos.back().arcangle == 0.0f; }},
        Caso{"forces", [](Biota &b) { b.segmentos[0].forces[1] = inf; },
             [](const Biota &b) { return b.segmentos[0].forces[1] == faixa::maiorForca; }},
        Caso{"forces", [](Biota &b) { b.segmentos[0].forces[0] = -0.5f; },
             [](const Biota &b) { return b.segmentos[0].forces[0] == 0.0f; }},
        Caso{"mass", [](Biota &b) { b.segmentos[0].mass = 0; },
             [](const Biota &b) { return b.segmentos[0].mass == 1; }},
        Caso{"length", [](Biota &b) { b.segmentos[0].length = 1 << 20; },
             [](const Biota &b) { return b.segmentos[0].length == 65535; }},
        Caso{"angle", [](Biota &b) { b.segmentos[0].angle = -inf; },
             [](const Biota &b) { return b.segmentos[0].angle == 0.0f; }},
        Caso{"headmass", [](Biota &b) { b.headmass = -3; }, [](const Biota &b) { return b.headmass == 1; }},
        Caso{"energydistribution", [](Biota &b) { b.energydistribution = nan; },
             [](const Biota &b) { return b.energydistribution == 0.01f; }},
        Caso{"colisionturnangle", [](Biota &b) { b.colisionturnangle = -1e30f; },
             [](const Biota &b) { return b.colisionturnangle == -faixa::maiorGiro; }},
        Caso{"reproductionangle", [](Biota &b) { b.reproductionangle = inf; },
             [](const Biota &b) { return b.reproductionangle == 0.0f; }},
        Caso{"angularvelocity", [](Biota &b) { b.angularvelocity = -2147483648.0f; },
             [](const Biota &b) { return b.angularvelocity == -128.0f; }},
        Caso{"anglecicle", [](Biota &b) { b.anglecicle = nan; }, [](const Biota &b) { return b.anglecicle == 0.0f; }},
        Caso{"velocity", [](Biota &b) { b.velocity.y = -inf; }, [](const Biota &b) { return b.velocity.y == 0.0f; }},
        Caso{"position", [](Biota &b) { b.position.x = nan; }, [](const Biota &b) { return b.position.x == 0.0f; }},
        Caso{"angleposition", [](Biota &b) { b.angleposition[0] = nan; },
             [](const Biota &b) { return b.angleposition[0] == 0.0f; }},
        // Threshold and head mass with the one pass of a mutation, and a 1000-wen grain and the
        // steering at 128 radians a step once over (a share of one half), and a thousandth, and 1.
        Caso{"energy", [](Biota &b) { b.energydistribution = 0.5f; b.energy = inf; },
             [](const Biota &b) { return b.energy == tetoEnergia(201, b.headmass + 1, 1.0); }},
        // A threshold below 0 adds nothing; a share of 0.9 keeps nine tenths, nine times over.
        Caso{"energy",
             [](Biota &b) {
                 b.reproductionthreshold = -2000000000;
                 b.energydistribution = 0.9f;
                 b.energy = 2e9f;
             },
             [](const Biota &b) {
                 // The factor is worked out from the float 0.9f widened to double, about 9; the
                 // comparison is exact, so a plain 0.9 could miss by rounding.
                 return b.energy == tetoEnergia(1, b.headmass + 1, double(0.9f) / (1.0 - double(0.9f)));
             }},
        Caso{"energy", [](Biota &b) { b.energydistribution = 1.0f; b.energy = -inf; },
             [](const Biota &b) { return b.energy == -tetoEnergia(201, b.headmass + 1, 99.0); }}),
    [](const ::testing::TestParamInfo<Caso> &i) { return std::string(i.param.nome) + std::to_string(i.index); });

}  // namespace
