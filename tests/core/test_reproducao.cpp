/*
 * Pins down birth, mirroring and mutation by replacing chance with a script: roteiro::tocar sets
 * the coming draws and restarts the count that roteiro::chamadas reports. The tests build a
 * creature with known genes, run gerarFilho, espelhar or mutacao, and compare the genes that come
 * out and, except for mirroring alone, the number of draws used. The order of the draws is
 * therefore part of what is tested: a draw added, dropped or moved in the creature code shifts the
 * later values and breaks cases here.
 */
#include "core/biota.h"
#include "core/mundo.h"
#include "roteiro_rand.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr float doisPi = 6.2831855f;

// A limb with fixed size and colour; callers pass unequal forces where a swap of the two has to
// show.
Segmento membro(float angle, float f0, float f1)
{
    Segmento s;
    s.arcangle = 0.3f;
    s.mass = 5;
    s.length = 15;
    s.angle = angle;
    s.forces[0] = f0;
    s.forces[1] = f1;
    s.color[0] = 100;
    s.color[1] = 110;
    s.color[2] = 120;
    return s;
}

// The creature keeps a pointer to w and reads the mutation settings through it, so w must outlive
// it and its settings may still be changed after this call. segmentos and angleposition go
// together, one entry per limb.
Biota pai(Mundo &w)
{
    Biota b;
    b.mundo = &w;
    b.headmass = 8;
    b.reproductionthreshold = 500;
    b.energy = 1000;
    b.energydistribution = 0.25f;
    b.reproductionangle = 0.7f;
    b.colisionturnangle = -0.035f;
    b.anglecicle = 1.0f;
    b.generation = 4;
    b.age = 77;
    b.headcolor[0] = 10;
    b.headcolor[1] = 20;
    b.headcolor[2] = 30;
    b.segmentos = {membro(0.5f, 10, 60)};
    b.angleposition = {2.0f};
    return b;
}

}  // namespace

TEST(Nascimento, SharesCountersHeadingAndAlternateMirroring)
{
    Mundo w;
    w.mutationprobability = 10;
    Biota p = pai(w);
    roteiro::tocar({99, 99});  // no mutation in either birth

    const Biota primeiro = p.gerarFilho();
    EXPECT_EQ(roteiro::chamadas(), 1);
    // The offspring gets energy * energydistribution, 1000 * 0.25 = 250, and the parent pays
    // exactly that.
    EXPECT_FLOAT_EQ(p.energy, 750);
    EXPECT_FLOAT_EQ(primeiro.energy, 250);
    EXPECT_EQ(p.offsprings, 1u);
    EXPECT_EQ(primeiro.offsprings, 0u);
    EXPECT_EQ(primeiro.age, 0u);
    EXPECT_EQ(primeiro.generation, 5u);
    EXPECT_EQ(primeiro.lineage, p.lineage);
    EXPECT_FLOAT_EQ(primeiro.position.x, p.position.x);
    // The limb position starts again at 0, although the parent's stands at 2.0.
    EXPECT_FLOAT_EQ(primeiro.angleposition[0], 0.0f);
    // The heading takes the parent's own, unmirrored reproduction angle.
    EXPECT_FLOAT_EQ(primeiro.anglecicle, 1.7f);
    // The first offspring is the mirror image.
    EXPECT_FLOAT_EQ(primeiro.reproductionangle, -0.7f);
    EXPECT_FLOAT_EQ(primeiro.colisionturnangle, 0.035f);
    // Limb angles are brought back into one turn after the reflection, while the reproduction and
    // turn angles above only change sign.
    EXPECT_FLOAT_EQ(primeiro.segmentos[0].angle, doisPi - 0.5f);
    // Reflecting a limb also swaps its two forces, 10 and 60.
    EXPECT_FLOAT_EQ(primeiro.segmentos[0].forces[0], 60);
    EXPECT_FLOAT_EQ(primeiro.segmentos[0].forces[1], 10);

    const Biota segundo = p.gerarFilho();
    // The second share is taken from what the first birth left: 750 * 0.25 = 187.5, leaving 562.5.
    EXPECT_FLOAT_EQ(p.energy, 562.5f);
    EXPECT_FLOAT_EQ(segundo.energy, 187.5f);
    EXPECT_EQ(p.offsprings, 2u);
    // One earlier offspring means no mirroring this time, so the genes equal the parent's.
    EXPECT_FLOAT_EQ(segundo.reproductionangle, 0.7f);
    EXPECT_FLOAT_EQ(segundo.segmentos[0].angle, 0.5f);
    EXPECT_FLOAT_EQ(segundo.segmentos[0].forces[0], 10);
}

// The draw counts modulo 100 and mutates when it is not above the probability: 110 gives 10, which
// mutates at probability 10, and 101 gives 1, which does not at 0. Probability 0 therefore still
// mutates on a remainder of 0, and 99 mutates on every draw.
struct CasoProbabilidade {
    const char *nome;
    std::uint32_t probabilidade;
    int sorteio;
    bool mutado;
};

class MutationTest : public testing::TestWithParam<CasoProbabilidade> {};

TEST_P(MutationTest, DrawAtMostTheProbability)
{
    const CasoProbabilidade &k = GetParam();
    Mundo w;
    w.mutationprobability = k.probabilidade;
    Biota p = pai(w);
    p.offsprings = 1;  // no mirroring
    roteiro::tocar({k.sorteio, 1, 0});  // a mutation would raise the head mass
    const Biota filho = p.gerarFilho();
    EXPECT_EQ(filho.headmass, k.mutado ? 9 : 8);
    // A birth takes one draw to decide on mutation; the single pass that follows adds two here,
    // the sign (1, so +1) and the gene (0, the head mass).
    EXPECT_EQ(roteiro::chamadas(), k.mutado ? 3 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Nascimento, MutationTest,
    testing::Values(CasoProbabilidade{"ZeroStillMutatesOnZero", 0, 0, true},
                    CasoProbabilidade{"ZeroOtherwiseNot", 0, 101, false},
                    CasoProbabilidade{"AtTheProbability", 10, 110, true},
                    CasoProbabilidade{"AboveTheProbability", 10, 11, false},
                    CasoProbabilidade{"NinetyNineAlways", 99, 99, true}),
    [](const testing::TestParamInfo<CasoProbabilidade> &i) { return i.param.nome; });

// The results are those of negating the angle and shifting it by a full turn when it falls outside
// one: 0.5 becomes -0.5 and then about 5.783, -7 becomes 7 and then about 0.717, and -1 becomes 1
// with no shift. 0 must stay 0 and not turn into a full turn.
struct CasoEspelho {
    float antes;
    float depois;
};

class MirrorAngle : public testing::TestWithParam<CasoEspelho> {};

TEST_P(MirrorAngle, ReflectsEachLimbAngle)
{
    Biota b;
    b.segmentos = {membro(GetParam().antes, 1, 2)};
    b.espelhar();
    EXPECT_NEAR(b.segmentos[0].angle, GetParam().depois, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Espelhar, MirrorAngle,
                         testing::Values(CasoEspelho{0.5f, doisPi - 0.5f}, CasoEspelho{0, 0},
                                         CasoEspelho{-1, 1}, CasoEspelho{-7, -doisPi + 7}));

// One pass of mutation (intensity 1) of a one-limb creature with the given draws.
struct CasoMutacao {
    const char *nome;
    // May be null when the genes from pai are used as they are. verificar must be set, since it is
    // called without a check.
    std::function<void(Biota &)> preparar;
    // In the order mutacao takes them: sign, gene, then whatever the gene needs. A limb gene (4 or
    // 7 with one limb) takes two more, the last of which picks the field: 0 arc angle, 1 length, 2
    // mass, 3 angle, 4 and 5 the forces. Gene 3 takes one that decides between losing and gaining
    // a limb, followed by the index of the lost limb or the values of the new one.
    std::vector<int> sorteios;
    std::function<void(const Biota &)> verificar;
};

class OnePass : public testing::TestWithParam<CasoMutacao> {};

TEST_P(OnePass, ChangesOneGeneWithinItsLimits)
{
    const CasoMutacao &k = GetParam();
    Mundo w;
    w.mutationintensity = 1;
    Biota b = pai(w);
    if (k.preparar)
        k.preparar(b);
    // Clears the script and the count; the case's draws are then appended one at a time.
    roteiro::tocar({});
    for (int v : k.sorteios)
        roteiro::acrescentar({v});
    b.mutacao();
    // Catches a draw too many as well as one too few. A change that is clamped or refused still
    // uses up its draws.
    EXPECT_EQ(roteiro::chamadas(), static_cast<int>(k.sorteios.size()));
    k.verificar(b);
}

// Sign draws: odd gives +1, even -1. The gene draw is taken modulo n + 7 = 8 for one limb.
INSTANTIATE_TEST_SUITE_P(
    Mutacao, OnePass,
    testing::Values(
        CasoMutacao{"HeadMassUp", nullptr, {1, 8},
                    [](const Biota &b) {
                        // 8 % 8 = 0 picks the head mass.
                        EXPECT_EQ(b.headmass, 9);
                        // The pass also moves one colour channel by 5 in the direction of the
                        // sign. The channel is gene % 3, here 0 for red: 10 + 5 = 15.
                        EXPECT_EQ(b.headcolor[0], 15);
                    }},
        CasoMutacao{"HeadMassStaysOne", [](Biota &b) { b.headmass = 1; }, {2, 0},
                    [](const Biota &b) {
                        // 1 - 1 would give 0, so the mass is held at 1, but the colour still takes
                        // its step down.
                        EXPECT_EQ(b.headmass, 1);
                        EXPECT_EQ(b.headcolor[0], 5);
                    }},
        CasoMutacao{"HeadMassAtTheTop", [](Biota &b) { b.headmass = 2147483647; }, {1, 0},
                    [](const Biota &b) { EXPECT_EQ(b.headmass, 2147483647); }},
        CasoMutacao{"ThresholdStaysOne", [](Biota &b) { b.reproductionthreshold = 1; }, {0, 1},
                    [](const Biota &b) {
                        EXPECT_EQ(b.reproductionthreshold, 1);
                        // The colour has edges of its own, covered by the colour cases below: a
                        // step that would go under 0 goes up instead (3 becomes 8), 249 + 5 = 254
                        // is accepted but 252 + 5 is not, and the lowest int wraps round,
                        // -2147483648 - 5 giving 2147483643.
                        EXPECT_EQ(b.headcolor[1], 15);
                    }},
        CasoMutacao{"DistributionCapsAtOne", [](Biota &b) { b.energydistribution = 0.995f; }, {1, 2},
                    [](const Biota &b) {
                        EXPECT_FLOAT_EQ(b.energydistribution, 1.0f);
                        EXPECT_EQ(b.headcolor[2], 35);
                    }},
        CasoMutacao{"DistributionFloor", [](Biota &b) { b.energydistribution = 0.015f; }, {0, 2},
                    [](const Biota &b) { EXPECT_FLOAT_EQ(b.energydistribution, 0.01f); }},
        CasoMutacao{"ReproductionAngleWraps", [](Biota &b) { b.reproductionangle = 6.25f; }, {1, 5},
                    [](const Biota &b) {
                        // 6.25 + 0.1 passes a full turn of about 6.283, so one turn is taken off
                        // and about 0.067 remains.
                        EXPECT_NEAR(b.reproductionangle, 6.35f - doisPi, 1e-6);
                        EXPECT_EQ(b.headcolor[2], 35);
                    }},
        CasoMutacao{"TurnAngleWraps", [](Biota &b) { b.colisionturnangle = -6.25f; }, {0, 6},
                    [](const Biota &b) { EXPECT_NEAR(b.colisionturnangle, -6.35f + doisPi, 1e-6); }},
        CasoMutacao{"ArcAngleFloor", [](Biota &b) { b.segmentos[0].arcangle = 0.05f; }, {0, 4, 0, 0},
                    [](const Biota &b) {
                        // 0.05 - 0.1 is held at 0. The limb's own angle has the same floor in
                        // LimbAngleFloor, whereas the reproduction and turn angles wrap.
                        EXPECT_FLOAT_EQ(b.segmentos[0].arcangle, 0);
                        EXPECT_EQ(b.segmentos[0].color[1], 105);  // 4 % 3: green of the limb
                        // A limb gene colours the limb it changed, so the head keeps its green.
                        EXPECT_EQ(b.headcolor[1], 20);
                    }},
        CasoMutacao{"LengthStaysOne", [](Biota &b) { b.segmentos[0].length = 1; }, {0, 7, 0, 1},
                    [](const Biota &b) { EXPECT_EQ(b.segmentos[0].length, 1); }},
        CasoMutacao{"MassStaysOne", [](Biota &b) { b.segmentos[0].mass = 1; }, {0, 15, 0, 2},
                    [](const Biota &b) { EXPECT_EQ(b.segmentos[0].mass, 1); }},
        CasoMutacao{"LimbAngleFloor", [](Biota &b) { b.segmentos[0].angle = 0.05f; }, {0, 4, 0, 3},
                    [](const Biota &b) { EXPECT_FLOAT_EQ(b.segmentos[0].angle, 0); }},
        CasoMutacao{"FirstForceFloor", [](Biota &b) { b.segmentos[0].forces[0] = 0.05f; }, {0, 4, 0, 4},
                    [](const Biota &b) { EXPECT_FLOAT_EQ(b.segmentos[0].forces[0], 0); }},
        CasoMutacao{"SecondForceUp", nullptr, {1, 4, 0, 5},
                    [](const Biota &b) { EXPECT_FLOAT_EQ(b.segmentos[0].forces[1], 60.1f); }},
        CasoMutacao{"ColourDownFromThree", [](Biota &b) { b.headcolor[0] = 3; }, {0, 0},
                    [](const Biota &b) { EXPECT_EQ(b.headcolor[0], 8); }},
        CasoMutacao{"ColourStaysAt252", [](Biota &b) { b.headcolor[0] = 252; }, {1, 0},
                    [](const Biota &b) { EXPECT_EQ(b.headcolor[0], 252); }},
        CasoMutacao{"ColourUpTo254", [](Biota &b) { b.headcolor[0] = 249; }, {1, 0},
                    [](const Biota &b) { EXPECT_EQ(b.headcolor[0], 254); }},
        CasoMutacao{"NegativeColourDrops", [](Biota &b) { b.headcolor[0] = -2147483647 - 1; }, {0, 0},
                    [](const Biota &b) { EXPECT_EQ(b.headcolor[0], 2147483643); }},
        // q = 0 is not above (1 - 1) * 62.5: the only limb would be removed, so nothing is.
        CasoMutacao{"OneLimbNeverLost", nullptr, {0, 3, 0},
                    [](const Biota &b) { EXPECT_EQ(b.numsegmentos(), 1u); }},
        CasoMutacao{"LimbAdded", nullptr, {0, 3, 1, 500, 10, 19, 0, 254, 0, 1, 99, 0},
                    [](const Biota &b) {
                        // q = 1 is above 0, so a limb is added, and the nine draws after q fill it
                        // in this order: arc angle, mass, length, angle, three colours, two
                        // forces. The ASSERT stops the case before segmentos[1] is read from a
                        // vector that is too short.
                        ASSERT_EQ(b.numsegmentos(), 2u);
                        const Segmento &s = b.segmentos[1];
                        EXPECT_FLOAT_EQ(s.arcangle, 500 * 0.3926991f / 1000);
                        // Mass is 1 + 10 and length 10 + 19, so a draw of 0 still gives a limb
                        // with some mass and length.
                        EXPECT_EQ(s.mass, 11);
                        EXPECT_EQ(s.length, 29);
                        // The angle draw is 0, yet the limb starts at pi / 8.
                        EXPECT_FLOAT_EQ(s.angle, 0.3926991f);
                        EXPECT_EQ(s.color[0], 254);
                        EXPECT_EQ(s.color[2], 1);
                        // Forces start at 20: 20 + 99 and 20 + 0.
                        EXPECT_FLOAT_EQ(s.forces[0], 119);
                        EXPECT_FLOAT_EQ(s.forces[1], 20);
                        // A change in the limb count sets every limb position to 0, also that of
                        // the old limb, which stood at 2.0, and keeps one entry per limb.
                        EXPECT_EQ(b.angleposition, std::vector<float>(2, 0.0f));
                        EXPECT_EQ(b.headcolor[0], 5);  // 3 % 3: the head's red
                    }},
        CasoMutacao{"SeventeenNeverGrows",
                    [](Biota &b) {
                        b.segmentos.clear();
                        // Each limb's angle equals its index, so the gap between 4 and 6 below
                        // shows which one was erased.
                        for (int i = 0; i < 17; ++i)
                            b.segmentos.push_back(membro(static_cast<float>(i), 1, 1));
                        b.angleposition.assign(17, 1.0f);
                    },
                    {0, 3, 999, 5},  // gene 3 % 24; 999 is not above 1000: limb 5 goes
                    [](const Biota &b) {
                        ASSERT_EQ(b.numsegmentos(), 16u);
                        EXPECT_FLOAT_EQ(b.segmentos[4].angle, 4);
                        EXPECT_FLOAT_EQ(b.segmentos[5].angle, 6);
                        EXPECT_EQ(b.angleposition, std::vector<float>(16, 0.0f));
                    }},
        // Without limbs: the limb gene makes its two draws and changes nothing but the head's
        // colour; the limb count can only grow.
        CasoMutacao{"LimblessLimbGene",
                    [](Biota &b) {
                        b.segmentos.clear();
                        b.angleposition.clear();
                    },
                    {1, 4, 0, 0},
                    [](const Biota &b) {
                        // With no limbs the gene draw is taken modulo 7, and 4 % 7 still lands on
                        // the limb gene.
                        EXPECT_EQ(b.numsegmentos(), 0u);
                        // There is no limb to take the colour step, so the head's green does: 20 +
                        // 5.
                        EXPECT_EQ(b.headcolor[1], 25);
                    }},
        CasoMutacao{"LimblessGainsALimb",
                    [](Biota &b) {
                        b.segmentos.clear();
                        b.angleposition.clear();
                    },
                    {1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                    [](const Biota &b) {
                        // The limit is (0 - 1) * 62.5 = -62.5, and q = 0 is above it, so a limb is
                        // added. This needs signed arithmetic: an unsigned 0 - 1 would wrap to a
                        // huge limit and a limbless creature could not gain a limb.
                        EXPECT_EQ(b.numsegmentos(), 1u);
                        EXPECT_EQ(b.angleposition.size(), 1u);
                    }}),
    [](const testing::TestParamInfo<CasoMutacao> &i) { return i.param.nome; });

TEST(Mutacao, IntensityGivesThePasses)
{
    Mundo w;
    Biota b = pai(w);
    w.mutationintensity = 3;
    // Three passes of two draws each: head mass +1 twice, 8 to 10, then threshold -1, 500 to 499.
    roteiro::tocar({1, 0, 1, 0, 0, 1});
    b.mutacao();
    EXPECT_EQ(roteiro::chamadas(), 6);
    EXPECT_EQ(b.headmass, 10);
    EXPECT_EQ(b.reproductionthreshold, 499);

    w.mutationintensity = 0;
    const Biota antes = b;
    roteiro::tocar({});
    b.mutacao();
    // With intensity 0 not even the sign is drawn.
    EXPECT_EQ(roteiro::chamadas(), 0);
    EXPECT_EQ(b.headmass, antes.headmass);
}
