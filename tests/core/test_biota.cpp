/*
 * Checks how a Biota is built at random, copied, hit and pushed. The random tests replace the
 * draws by a script: roteiro::tocar() sets the numbers to be drawn, acrescentar() adds to them,
 * and chamadas() and restantes() tell how many were used and left. The script has to be set before
 * the constructor runs, and since each number goes to whichever draw comes next, a draw added,
 * dropped or moved in the constructor shifts all the values after it.
 */
#include "core/biota.h"
#include "core/mundo.h"
#include "roteiro_rand.h"

#include <gtest/gtest.h>

namespace {

// The draws of a one-limb random creature, in the order they are made.
void tocarUmMembro()
{
    // Twenty numbers: eleven for the creature as a whole and nine for its single limb, from arc
    // angle to forces. Several exceed their range on purpose, to show the remainder being taken.
    roteiro::tocar({
        8,            // limbs: 8 % 8 + 1 = 1
        300, 510, 7,  // head colour: 300 % 255 = 45, 510 % 255 = 0, 7
        75,           // energy distribution: (75 % 70 + 10) / 100 = 0.15
        13,           // head mass: 13 % 10 + 6 = 9
        500,          // reproduction angle: 500 * 2pi / 1000 - pi
        1000,         // collision turn angle: 0 -> -0.03926991
        250,          // arc angle: 250 * (pi/4) / 1000
        13,           // mass: 13 % 12 + 2 = 3
        25,           // length: 25 % 20 + 10 = 15
        0,            // angle: pi/8
        256, 511, 3,  // limb colour: 0, 255, 3
        94, 95,       // forces: 99, 5
        450,          // y: 450 % 600
        1700,         // x: 1700 % 800 = 100
        250,          // heading: 250 * 2pi / 1000
    });
}

}  // namespace

TEST(Biota, RandomConstructionDrawsInOrder)
{
    Mundo w;
    tocarUmMembro();
    // Read before construction, because the count so far is the number the next creature gets.
    const std::uint32_t linhagem = Biota::linhagensCriadas();
    Biota b(&w);

    EXPECT_EQ(roteiro::chamadas(), 20);
    // Nothing left over and twenty calls together show that the script and the constructor match
    // draw for draw.
    EXPECT_EQ(roteiro::restantes(), 0u);
    EXPECT_EQ(b.lineage, linhagem);
    ASSERT_EQ(b.numsegmentos(), 1u);
    ASSERT_EQ(b.angleposition.size(), 1u);
    EXPECT_EQ(b.headcolor[0], 45);
    EXPECT_EQ(b.headcolor[1], 0);
    EXPECT_EQ(b.headcolor[2], 7);
    EXPECT_FLOAT_EQ(b.energydistribution, 0.15f);
    // The threshold has no number of its own in the script; the starting energy below equals it.
    EXPECT_EQ(b.reproductionthreshold, 200);
    EXPECT_EQ(b.headmass, 9);
    EXPECT_FLOAT_EQ(b.reproductionangle, 500 * 6.2831855f / 1000 - 3.1415927f);
    EXPECT_FLOAT_EQ(b.colisionturnangle, -0.03926991f);

    const Segmento &s = b.segmentos[0];
    EXPECT_FLOAT_EQ(s.arcangle, 250 * 0.7853982f / 1000);
    EXPECT_EQ(s.mass, 3);
    EXPECT_EQ(s.length, 15);
    EXPECT_FLOAT_EQ(s.angle, 0.3926991f);
    EXPECT_EQ(s.color[0], 0);
    EXPECT_EQ(s.color[1], 255);
    EXPECT_EQ(s.color[2], 3);
    EXPECT_FLOAT_EQ(s.forces[0], 99.0f);
    EXPECT_FLOAT_EQ(s.forces[1], 5.0f);

    EXPECT_FLOAT_EQ(b.energy, 200.0f);
    EXPECT_EQ(b.age, 0u);
    EXPECT_EQ(b.generation, 1u);
    EXPECT_FLOAT_EQ(b.position.y, 450.0f);
    EXPECT_FLOAT_EQ(b.position.x, 100.0f);
    EXPECT_FLOAT_EQ(b.anglecicle, 250 * 6.2831855f / 1000);
    EXPECT_EQ(b.offsprings, 0u);
    EXPECT_FLOAT_EQ(b.velocity.x, 0.0f);
    EXPECT_FLOAT_EQ(b.angularvelocity, 0.0f);
    EXPECT_FLOAT_EQ(b.angleposition[0], 0.0f);
    EXPECT_EQ(b.mundo, &w);
}

TEST(Biota, RandomConstructionStaysInRanges)
{
    Mundo w;
    roteiro::tocar({});
    for (int i = 0; i < 300; ++i) {
        // The first draw sets the limbs, and 7919 is odd, so any eight rounds in a row reach every
        // count from 1 to 8: 12345 % 8 + 1 = 2 in the first, 20264 % 8 + 1 = 1 in the second.
        roteiro::acrescentar({i * 7919 + 12345});
        Biota b(&w);
        EXPECT_GE(b.numsegmentos(), 1u);
        EXPECT_LE(b.numsegmentos(), 8u);
        EXPECT_LT(b.colisionturnangle, 0.0f);
        EXPECT_FLOAT_EQ(b.energy, static_cast<float>(b.reproductionthreshold));
        for (int c : b.headcolor)
            EXPECT_LT(c, 255);
        EXPECT_LT(b.position.x, 800.0f);
        EXPECT_LT(b.position.y, 600.0f);
    }
}

TEST(Biota, LineageNumbersGrowAndCopiesKeepThem)
{
    Mundo w;
    Biota a(&w);
    Biota b(&w);
    // A creature built without a world takes a lineage number too, though it has no limbs.
    Biota vazio;
    EXPECT_LT(a.lineage, b.lineage);
    EXPECT_LT(b.lineage, vazio.lineage);
    EXPECT_EQ(vazio.generation, 1u);
    EXPECT_EQ(vazio.numsegmentos(), 0u);
    EXPECT_EQ(vazio.mundo, nullptr);

    const std::uint32_t antes = Biota::linhagensCriadas();
    Biota copia(a);
    EXPECT_EQ(copia.lineage, a.lineage);
    // A copy belongs to its original's lineage, so it must not use up a number.
    EXPECT_EQ(Biota::linhagensCriadas(), antes);
}

TEST(Biota, CopyKeepsGenesAndStateButResetsPhases)
{
    Mundo w;
    Biota a(&w);
    a.segmentos.resize(2);
    // Nonzero phases, one for each of the two limbs, so that the reset in the copy can be seen.
    a.angleposition = {1.5f, 2.5f};
    a.energy = 321.5f;
    a.age = 17;
    a.velocity = Vetor(1, -2);
    a.segmentos[1].length = 42;

    Biota c(a);
    EXPECT_EQ(c.numsegmentos(), 2u);
    ASSERT_EQ(c.angleposition.size(), 2u);
    EXPECT_FLOAT_EQ(c.angleposition[0], 0.0f);
    EXPECT_FLOAT_EQ(c.angleposition[1], 0.0f);
    EXPECT_EQ(c.segmentos[1].length, 42);
    EXPECT_FLOAT_EQ(c.energy, 321.5f);
    EXPECT_EQ(c.age, 17u);
    EXPECT_FLOAT_EQ(c.velocity.y, -2.0f);
    EXPECT_EQ(c.mundo, &w);
    EXPECT_EQ(c.headmass, a.headmass);

    Biota d;
    // Assignment follows the same rule as copying, and the source keeps its own phases.
    d = a;
    EXPECT_EQ(d.lineage, a.lineage);
    EXPECT_FLOAT_EQ(d.angleposition[1], 0.0f);
    EXPECT_FLOAT_EQ(a.angleposition[1], 2.5f);
}

TEST(Biota, HitTestReachesExactlyTwiceTheHeadMass)
{
    Biota b;
    b.headmass = 10;
    b.position = Vetor(100, 50);
    EXPECT_TRUE(b.contem(100, 50));
    EXPECT_TRUE(b.contem(120, 50));
    // 12 * 12 + 16 * 16 = 400 = 20 * 20, so this point lies exactly on the edge, which counts as
    // inside.
    EXPECT_TRUE(b.contem(112, 66));  // a 12-16-20 triangle
    EXPECT_FALSE(b.contem(120.01f, 50));
    EXPECT_FALSE(b.contem(100, 29.9f));
}

TEST(Biota, PushAddsToVelocity)
{
    Biota b;
    b.velocity = Vetor(1, 2);
    // The new velocity is both returned and stored: 1 + 3 = 4 and 2 - 5 = -3.
    const Vetor v = b.empurrar(3, -5);
    EXPECT_FLOAT_EQ(v.x, 4.0f);
    EXPECT_FLOAT_EQ(v.y, -3.0f);
    EXPECT_FLOAT_EQ(b.velocity.x, 4.0f);
}

TEST(Biota, RandomConstructionInAWorldOfSizeZeroStillDraws)
{
    Mundo w;
    // A remainder by a zero width or height is undefined, so the position must become 0 without
    // one.
    w.width = 0;
    w.height = 0;
    roteiro::tocar({});
    Biota b(&w);
    EXPECT_FLOAT_EQ(b.position.x, 0.0f);
    EXPECT_FLOAT_EQ(b.position.y, 0.0f);
    // The position's two draws are still made, so the heading drawn after them gets the same
    // number as in a world with a size.
    EXPECT_EQ(roteiro::chamadas(), 11 + 9 * static_cast<int>(b.numsegmentos()));
}
