/*
 * Runs whole ticks of small worlds and checks what they do to grains, births, deaths and the
 * counters. Each test sets the world's fields, fills it through addGrain and insertBiota, calls
 * tick, and then compares the lists, often in order. Creatures are told apart by the red of their
 * head, which an unmutated offspring shares with its parent. Where chance matters, the draws are
 * scripted before the tick that uses them. The groups with unusual world sizes and extreme genes
 * mainly ask that the numbers stay finite.
 */
#include "core/biota.h"
#include "core/mundo.h"
#include "roteiro_rand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

namespace {

// A still, limbless creature that lives through a tick.
Biota calma(float x, float y, int marca)
{
    // With 100 energy against a threshold of 1000 it does not reproduce unless a test lowers the
    // threshold. No world is set here.
    Biota b;
    b.headmass = 6;
    b.position = Vetor(x, y);
    b.energy = 100;
    b.reproductionthreshold = 1000;
    b.energydistribution = 0.5f;
    b.headcolor[0] = marca;
    return b;
}

std::vector<int> marcas(const Mundo &w)
{
    std::vector<int> m;
    for (const Biota &b : w.biots)
        m.push_back(b.headcolor[0]);
    return m;
}

}  // namespace

// A grain is added while the energy in the world is below teto - 200. For 30000 the limit is
// 29800: 148 grains hold 29600, so one more comes, and 149 hold exactly 29800, so supply stops.
// For 55924, 278 grains hold 55600, below 55724, and the 279th ends it.
struct CasoTeto {
    std::uint32_t teto;
    std::uint32_t graos;
};

class GrainSupply : public testing::TestWithParam<CasoTeto> {};

TEST_P(GrainSupply, FillsAnEmptyWorldUpToTheCeiling)
{
    Mundo w;
    w.energyceil = GetParam().teto;
    w.grainenergy = 200;
    // The supply is one grain per tick, so the count has to equal the number of ticks so far.
    for (std::uint32_t i = 1; i <= GetParam().graos; ++i) {
        w.tick();
        ASSERT_EQ(w.graincount, i);
    }
    // At the ceiling, further ticks must neither add nor remove a grain.
    for (int i = 0; i < 50; ++i)
        w.tick();
    EXPECT_EQ(w.graincount, GetParam().graos);
    EXPECT_EQ(w.grains.size(), w.graincount);
    EXPECT_EQ(w.cicles, GetParam().graos + 50);
}

INSTANTIATE_TEST_SUITE_P(Tick, GrainSupply,
                         testing::Values(CasoTeto{55924, 279}, CasoTeto{30000, 149}));

TEST(Tick, GrainEnergyAboveTheCeilingAlternates)
{
    Mundo w;
    w.energyceil = 100;
    w.grainenergy = 300;
    std::vector<std::uint32_t> contagens;
    for (int i = 0; i < 6; ++i) {
        w.tick();
        contagens.push_back(w.graincount);
    }
    // One grain of 300 is already over the ceiling of 100, yet a second one comes; at 600 one is
    // taken away, and from 300 the count rises again.
    EXPECT_EQ(contagens, (std::vector<std::uint32_t>{1, 2, 1, 2, 1, 2}));
}

TEST(Tick, TurnoverReplacesTheOldestGrainAboveHalfTheSum)
{
    Mundo w;
    w.energyceil = 0;
    w.grainenergy = 10;  // turnover above (0 + 10) / 2 = 5 grains
    for (int i = 0; i < 7; ++i)
        w.addGrain(Vetor(100.0f + static_cast<float>(i), 100));
    roteiro::tocar({600, 1000});  // y = 14 + 600 % 572, x = 14 + 1000 % 772
    w.tick();
    // Turnover: the oldest out, a random one in; then the budget takes the next oldest.
    ASSERT_EQ(w.graincount, 6u);
    // The grain at 100 left by turnover and the one at 101 by the budget. New grains join at the
    // back, so the front is the oldest.
    EXPECT_FLOAT_EQ(w.grains.front().x, 102);
    // 1000 % 772 = 228, plus 14 is 242; likewise 600 % 572 = 28 gives y = 42. y is drawn before x.
    EXPECT_FLOAT_EQ(w.grains.back().x, 242);
    EXPECT_FLOAT_EQ(w.grains.back().y, 42);
    EXPECT_EQ(roteiro::chamadas(), 2);
}

// Each axis is handled by itself. Above 28 the place is 14 + draw % (size - 28): for height 600,
// 571 gives 585, the last place, and for width 800, 772 wraps to 14. At 29 the remainder is always
// 0. At 28 or less the middle is used, as for width 10, which gives 5.
struct CasoPonto {
    const char *nome;
    std::uint32_t largura, altura;
    int sorteioY, sorteioX;
    Vetor ponto;
};

class RandomGrainPoint : public testing::TestWithParam<CasoPonto> {};

TEST_P(RandomGrainPoint, FourteenInsideOrTheMiddle)
{
    const CasoPonto &k = GetParam();
    Mundo w;
    w.width = k.largura;
    w.height = k.altura;
    w.energyceil = 1000;
    roteiro::tocar({k.sorteioY, k.sorteioX});
    w.tick();
    ASSERT_EQ(w.graincount, 1u);
    // Both draws are made even where an axis falls back to its middle, so the world's size does
    // not shift later draws.
    EXPECT_EQ(roteiro::chamadas(), 2);
    EXPECT_FLOAT_EQ(w.grains.back().x, k.ponto.x);
    EXPECT_FLOAT_EQ(w.grains.back().y, k.ponto.y);
}

INSTANTIATE_TEST_SUITE_P(
    Tick, RandomGrainPoint,
    testing::Values(CasoPonto{"Default", 800, 600, 571, 772, {14, 585}},
                    CasoPonto{"JustBigEnough", 29, 29, 123, 456, {14, 14}},
                    CasoPonto{"TwentyEight", 28, 28, 7, 9, {14, 14}},
                    CasoPonto{"Narrow", 10, 600, 5, 9, {5, 19}},
                    CasoPonto{"Empty", 0, 0, 5, 9, {0, 0}}),
    [](const testing::TestParamInfo<CasoPonto> &i) { return i.param.nome; });

// Any world size, also 0 or smaller than a creature's reach, keeps creatures finite.
class AnySize : public testing::TestWithParam<std::uint32_t> {};

TEST_P(AnySize, CreaturesStayFinite)
{
    Mundo w;
    w.grainenergy = 200;
    w.energyceil = 100000;  // a new grain in every tick
    // A random creature needs at least one place to stand on each axis.
    w.width = w.height = GetParam() == 0 ? 1 : GetParam();
    roteiro::tocar({});
    const Biota modelo(&w);
    w.width = w.height = GetParam();
    // Both inserts pass the same creature, position included, so the pair also tests bodies that
    // coincide.
    w.insertBiota(modelo);
    w.insertBiota(modelo);
    for (int i = 0; i < 30; ++i)
        w.tick();
    EXPECT_EQ(w.graincount, w.grains.size());
    for (const Biota &b : w.biots) {
        EXPECT_TRUE(std::isfinite(b.position.x) && std::isfinite(b.position.y));
        EXPECT_TRUE(std::isfinite(b.velocity.x) && std::isfinite(b.velocity.y));
        EXPECT_TRUE(std::isfinite(b.energy) && std::isfinite(b.angularvelocity));
    }
    for (const Vetor &g : w.grains)
        EXPECT_TRUE(std::isfinite(g.x) && std::isfinite(g.y));
}

// 28 and 29 lie on either side of the smallest size with a random place for grains; the last value
// is the largest 32-bit size.
INSTANTIATE_TEST_SUITE_P(Tick, AnySize, testing::Values(0u, 1u, 20u, 28u, 29u, 4294967295u));

TEST(Tick, DeathsAndTheSelection)
{
    Mundo w;
    w.energyceil = 1100;
    w.grainenergy = 200;
    w.insertBiota(calma(100, 100, 1));
    Biota faminta = calma(300, 300, 2);
    // One stroke costs more than the 1000 it holds.
    Segmento s;
    s.mass = 100;
    s.length = 100;
    s.arcangle = 1;
    s.forces[0] = s.forces[1] = 1000;
    faminta.segmentos = {s};
    faminta.energy = 1000;
    w.insertBiota(faminta);
    // insertBiota puts a creature at the front, so this selects the starving one, inserted last.
    // Its death has to clear the pointer, which would otherwise point to a removed creature.
    w.selectedbiot = &w.biots.front();
    w.tick();
    EXPECT_EQ(w.selectedbiot, nullptr);
    EXPECT_EQ(w.biotcount, 1u);
    EXPECT_EQ(w.deaths, 1u);
    EXPECT_EQ(marcas(w), std::vector<int>{1});
    // Its 1000 before the step still counts: 1100 in creatures is not below 1100 - 200.
    EXPECT_EQ(w.graincount, 0u);
}

TEST(Tick, BirthsGoToTheFrontAndWaitForTheNextTick)
{
    Mundo w;
    w.mutationprobability = 0;
    Biota a = calma(100, 100, 1);
    a.reproductionthreshold = 10;
    Biota b = calma(400, 400, 2);
    b.reproductionthreshold = 10;
    w.insertBiota(b);
    w.insertBiota(a);
    roteiro::tocar({50, 50});  // neither offspring is mutated
    w.tick();
    EXPECT_EQ(w.biotcount, 4u);
    EXPECT_EQ(w.borns, 2u);
    // The list starts as 1, 2. The offspring of 1 goes to the front, then that of 2 goes before
    // it, which gives 2, 1, 1, 2.
    EXPECT_EQ(marcas(w), (std::vector<int>{2, 1, 1, 2}));
    std::vector<std::uint32_t> idades;
    for (const Biota &c : w.biots) {
        idades.push_back(c.age);
        EXPECT_EQ(c.mundo, &w);
    }
    // Only the parents have aged: newborns placed at the front are not reached by the pass that
    // made them.
    EXPECT_EQ(idades, (std::vector<std::uint32_t>{0, 0, 1, 1}));
    EXPECT_EQ(w.biots.front().generation, 2u);
}

TEST(Tick, ReproductionAtTheFrontThenDeathBehind)
{
    // The offspring of the first creature goes before it; the creature after it can still
    // be unlinked in place.
    Mundo w;
    // Inserted first, so it ends up behind the parent and is reached after the birth.
    Biota morre = calma(400, 400, 2);
    morre.energy = 0;
    w.insertBiota(morre);
    Biota pai = calma(100, 100, 1);
    pai.reproductionthreshold = 10;
    w.insertBiota(pai);
    roteiro::tocar({50});
    w.tick();
    EXPECT_EQ(marcas(w), (std::vector<int>{1, 1}));
    // Two creatures, plus one birth, minus one death.
    EXPECT_EQ(w.biotcount, 2u);
    EXPECT_EQ(w.deaths, 1u);
    EXPECT_EQ(w.borns, 1u);
}

// Genes at the ends of their integer ranges, as a file may hold them: the tick must stay
// defined (the sanitizer build checks that) and keep every creature finite.
struct CasoExtremo {
    const char *nome;
    int headmass, mass, length;
};

class ExtremeGenes : public testing::TestWithParam<CasoExtremo> {};

TEST_P(ExtremeGenes, StayDefinedAndFinite)
{
    const CasoExtremo &k = GetParam();
    Mundo w;
    // Every birth mutates, so the extreme genes go through mutacao as well as the tick.
    w.mutationprobability = 100;
    for (int i = 0; i < 3; ++i) {
        // The three stand one unit apart, close enough to interact.
        Biota b = calma(300.0f + static_cast<float>(i), 300, i);
        b.headmass = k.headmass;
        // The first has the highest threshold an int can hold, the others the lowest, so both ends
        // of the comparison with the energy are used. The lowest is written as a subtraction
        // because 2147483648 does not fit in an int.
        b.reproductionthreshold = i == 0 ? 2147483647 : -2147483647 - 1;
        Segmento s;
        s.mass = k.mass;
        s.length = k.length;
        s.arcangle = 0.7f;
        s.angle = 1;
        s.forces[0] = s.forces[1] = 50;
        b.segmentos = {s, s};
        w.insertBiota(b);
    }
    w.addGrain(Vetor(300, 300));
    // The low thresholds can make the population grow quickly, so the run also stops at 100
    // creatures.
    for (int t = 0; t < 20 && w.biotcount < 100; ++t)
        w.tick();
    for (const Biota &b : w.biots) {
        EXPECT_TRUE(std::isfinite(b.position.x) && std::isfinite(b.position.y));
        EXPECT_TRUE(std::isfinite(b.velocity.x) && std::isfinite(b.velocity.y));
        EXPECT_TRUE(std::isfinite(b.angularvelocity) && std::isfinite(b.anglecicle));
        for (float p : b.angleposition)
            EXPECT_TRUE(std::isfinite(p));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tick, ExtremeGenes,
    testing::Values(CasoExtremo{"HugeHead", 2147483647, 3, 10},
                    CasoExtremo{"MostNegativeHead", -2147483647 - 1, 3, 10},
                    CasoExtremo{"NegativeReach", -8, 3, 10},
                    CasoExtremo{"HugeLimbs", 6, 2147483647, 2147483647},
                    CasoExtremo{"NegativeLimbs", 6, -2147483647 - 1, -5},
                    CasoExtremo{"EmptyLimbs", 0, 0, 0}),
    [](const testing::TestParamInfo<CasoExtremo> &i) { return i.param.nome; });
