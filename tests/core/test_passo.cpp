/*
 * Checks one step of a creature against results worked out by hand: limb strokes, motion and
 * damping, contact with borders, walls and other creatures, eating, steering, energy and the
 * outcome returned. A test prepares a record, inserts it, adjusts the stored copy where needed and
 * runs the step through a local helper. The expected numbers fix the order inside a step: strokes
 * change the velocity, the position moves by it, damping follows, and contacts and steering act on
 * the damped values. Creatures come from one helper whose settings cause nothing by themselves, so
 * the effect under test stands out.
 */
#include "core/biota.h"
#include "core/mundo.h"
#include "roteiro_rand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <utility>

namespace {

constexpr float doisPi = 6.2831855f;
constexpr float pi = 3.1415927f;

// A still, limbless creature that neither starves nor breeds in one step.
Biota parada(float x, float y, int headmass = 6)
{
    Biota b;
    b.headmass = headmass;
    b.position = Vetor(x, y);
    b.energy = 100.0f;
    b.reproductionthreshold = 1000;
    // A contact with a border or wall adds this turn, so the tests read contacts off the angular
    // velocity.
    b.colisionturnangle = -0.035f;
    return b;
}

// A limb whose phase, from 0, first advances by 50 / 4 / 20 = 0.625.
Segmento membro()
{
    Segmento s;
    s.mass = 4;
    s.length = 20;
    s.arcangle = 0.5f;
    s.angle = 1.0f;
    // The first force drives the half of the cycle where the cosine of the phase is negative, the
    // second the other half.
    s.forces[0] = 30;
    s.forces[1] = 50;
    return s;
}

// Puts b at the front of w's creatures and returns the stored one.
Biota &inserir(Mundo &w, const Biota &b)
{
    w.insertBiota(b);
    return w.biots.front();
}

// Steps b alone. The creatures behind b in the list are passed as possible collision partners, so
// a test that wants a collision inserts the stepped one last, which puts it in front. b must be an
// element of w.biots, found by address, since the loop has no end check.
Biota::Resultado passo(Mundo &w, Biota &b)
{
    auto it = w.biots.begin();
    while (&*it != &b)
        ++it;
    return b.passo(std::next(it));
}

void finito(const Biota &b)
{
    EXPECT_TRUE(std::isfinite(b.position.x) && std::isfinite(b.position.y));
    EXPECT_TRUE(std::isfinite(b.velocity.x) && std::isfinite(b.velocity.y));
    EXPECT_TRUE(std::isfinite(b.angularvelocity) && std::isfinite(b.anglecicle));
    EXPECT_TRUE(std::isfinite(b.energy));
    for (float p : b.angleposition)
        EXPECT_TRUE(std::isfinite(p));
}

}  // namespace

TEST(Passo, OneLimbStrokeAndMotion)
{
    Mundo w;
    Biota b = parada(400, 300, 10);
    b.anglecicle = 0.3f;
    b.angularvelocity = 0.1f;
    b.velocity = Vetor(1, -2);
    b.segmentos = {membro()};
    Biota &c = inserir(w, b);
    // Set after the insertion because inserting resets the phases.
    c.angleposition = {0.0f};

    EXPECT_EQ(passo(w, c), Biota::Viver);

    // cos 0 >= 0, so the second force advances the phase: 50 / 4 / 20.
    const float p = 0.625f;
    EXPECT_FLOAT_EQ(c.angleposition[0], p);
    // Still in the second half-cycle: f = 50, and the stroke turns the negative way.
    const float t = (1.5f - std::sin(p)) * 20 * 4 * 50 * 0.0006f * 0.5f;
    // With p = 0.625 the stroke t is about 1.098 and theta about 4.783, so the limb pushes almost
    // straight towards negative y: vx becomes about 1.0056 and vy about -2.0782 for the total mass
    // of 14.
    const float theta = 0.3f + pi + 1.0f + 0.0078125f * 50 * 0.5f + 0.25f * std::sin(p);
    const float vx = 1 + t * std::cos(theta) / 14;
    const float vy = -2 + t * std::sin(theta) / 14;
    const float omega = 0.1f - t / 84;
    EXPECT_NEAR(c.position.x, 400 + vx, 1e-4);
    EXPECT_NEAR(c.position.y, 300 + vy, 1e-4);
    EXPECT_NEAR(c.velocity.x, 0.9f * vx, 1e-5);
    EXPECT_NEAR(c.velocity.y, 0.9f * vy, 1e-5);
    EXPECT_NEAR(c.anglecicle, 0.3f + omega, 1e-6);
    EXPECT_NEAR(c.angularvelocity, 0.8f * omega, 1e-6);
    EXPECT_NEAR(c.energy, 100 - t * 50 * 0.0004f - 0.0001f, 1e-4);
    EXPECT_EQ(c.age, 1u);
}

// A limb's genes rewritten between two steps (an edit, a mutation) take effect at the next
// step, whatever the step kept of the old ones.
TEST(Passo, RewrittenLimbGenesTakeEffectAtTheNextStep)
{
    // Every edit changes the next advance from 0.625: 80 / 4 / 20 = 1, 50 / 5 / 20 = 0.5, 50 / 4 /
    // 16 = 0.78125 and, after the swap, 30 / 4 / 20 = 0.375. A step that reused the old advance
    // would end at a phase of 1.25 in all four.
    const struct {
        const char *gene;
        void (*reescrever)(Segmento &);
    } casos[] = {
        {"force", [](Segmento &s) { s.forces[1] = 80; }},
        {"mass", [](Segmento &s) { s.mass = 5; }},
        {"length", [](Segmento &s) { s.length = 16; }},
        {"swap", [](Segmento &s) { std::swap(s.forces[0], s.forces[1]); }},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.gene);
        Mundo w;
        Biota b = parada(400, 300, 10);
        b.segmentos = {membro()};
        Biota &c = inserir(w, b);
        c.angleposition = {0.0f};
        passo(w, c);
        ASSERT_EQ(c.angleposition[0], 0.625f);
        caso.reescrever(c.segmentos[0]);
        passo(w, c);
        // cos 0.625 >= 0: the second force, as the genes now are.
        const Segmento &g = c.segmentos[0];
        EXPECT_EQ(c.angleposition[0], 0.625f + g.forces[1] / static_cast<float>(g.mass) / static_cast<float>(g.length));
    }
}

TEST(Passo, LimblessCreatureDriftsDampsAndAges)
{
    Mundo w;
    Biota b = parada(400, 300);
    b.velocity = Vetor(3, 4);
    b.age = 41;
    b.angularvelocity = 0.5f;
    Biota &c = inserir(w, b);
    passo(w, c);
    EXPECT_FLOAT_EQ(c.position.x, 403);
    EXPECT_FLOAT_EQ(c.position.y, 304);
    EXPECT_FLOAT_EQ(c.velocity.x, 2.7f);
    EXPECT_FLOAT_EQ(c.velocity.y, 3.6f);
    EXPECT_FLOAT_EQ(c.anglecicle, 0.5f);
    EXPECT_FLOAT_EQ(c.angularvelocity, 0.4f);
    EXPECT_EQ(c.age, 42u);
    // The age is raised before the loss is taken, so 41 on entry costs 42 x 0.0001 = 0.0042.
    EXPECT_FLOAT_EQ(c.energy, 100 - 42 * 0.0001f);
}

// Limbs or bodies without mass or length swing nothing and push nothing.
struct CasoSemMassa {
    const char *nome;
    int headmass;
    int mass;
    int length;
};

class MasslessParts : public testing::TestWithParam<CasoSemMassa> {};

// The phase advance divides by limb mass and length, and the push by the total mass, so the cases
// set these divisors to zero. The phase must stay at its 1.0, and three steps are run so that a
// bad value would have time to spread.
TEST_P(MasslessParts, StayFiniteAndStill)
{
    const CasoSemMassa &k = GetParam();
    Mundo w;
    Biota b = parada(400, 300, k.headmass);
    Segmento s;
    s.mass = k.mass;
    s.length = k.length;
    s.arcangle = 0.5f;
    s.forces[0] = s.forces[1] = 40;
    b.segmentos = {s};
    Biota &c = inserir(w, b);
    c.angleposition = {1.0f};
    for (int i = 0; i < 3; ++i)
        passo(w, c);
    finito(c);
    EXPECT_FLOAT_EQ(c.angleposition[0], 1.0f);
    EXPECT_FLOAT_EQ(c.position.x, 400);
    EXPECT_FLOAT_EQ(c.position.y, 300);
}

INSTANTIATE_TEST_SUITE_P(Passo, MasslessParts,
                         testing::Values(CasoSemMassa{"MassZero", 6, 0, 20},
                                         CasoSemMassa{"LengthZero", 6, 4, 0},
                                         CasoSemMassa{"TotalMassZero", 0, 0, 0}),
                         [](const testing::TestParamInfo<CasoSemMassa> &i) { return i.param.nome; });

TEST(Passo, TotalMassZeroWithoutLimbs)
{
    Mundo w;
    Biota &c = inserir(w, parada(400, 300, 0));
    c.segmentos.clear();
    c.angleposition.clear();
    c.velocity = Vetor(1, 0);
    passo(w, c);
    finito(c);
    EXPECT_FLOAT_EQ(c.position.x, 401);
}

struct CasoBorda {
    const char *nome;
    std::uint32_t largura, altura;
    Vetor inicio, velocidade;
    Vetor fim, velocidadeFinal;
    int contatos;
};

class Borders : public testing::TestWithParam<CasoBorda> {};

// TopLeftCorner goes from (5, 5) to (4, 4) and is clamped to (14, 14), with both components
// reversed and damped: -1 becomes 0.9. Two contacts make 2 x -0.035 = -0.07, not reduced by the
// 0.8, since turns are added after the damping. A creature exactly on a clamp, as in Inside, has
// no contact. At a width of 20 the clamps would be 14 and 6, which cross, so both become 10.
TEST_P(Borders, ClampReverseAndTurn)
{
    const CasoBorda &k = GetParam();
    Mundo w;
    w.width = k.largura;
    w.height = k.altura;
    Biota b = parada(k.inicio.x, k.inicio.y);
    b.velocity = k.velocidade;
    Biota &c = inserir(w, b);
    passo(w, c);
    EXPECT_FLOAT_EQ(c.position.x, k.fim.x);
    EXPECT_FLOAT_EQ(c.position.y, k.fim.y);
    EXPECT_FLOAT_EQ(c.velocity.x, k.velocidadeFinal.x);
    EXPECT_FLOAT_EQ(c.velocity.y, k.velocidadeFinal.y);
    EXPECT_FLOAT_EQ(c.angularvelocity, k.contatos * -0.035f);
    finito(c);
}

// Head mass 6: the clamps lie 14 inside each border.
INSTANTIATE_TEST_SUITE_P(
    Passo, Borders,
    testing::Values(
        CasoBorda{"Left", 800, 600, {12, 300}, {-2, 0}, {14, 300}, {1.8f, 0}, 1},
        CasoBorda{"Right", 800, 600, {790, 300}, {1, 0}, {786, 300}, {-0.9f, 0}, 1},
        CasoBorda{"Bottom", 800, 600, {400, 590}, {0, 1}, {400, 586}, {0, -0.9f}, 1},
        CasoBorda{"TopLeftCorner", 800, 600, {5, 5}, {-1, -1}, {14, 14}, {0.9f, 0.9f}, 2},
        CasoBorda{"Inside", 800, 600, {14, 586}, {0, 0}, {14, 586}, {0, 0}, 0},
        // Too narrow for the reach: both clamps become the middle of the world.
        CasoBorda{"NarrowWorld", 20, 600, {3, 300}, {-1, 0}, {10, 300}, {0.9f, 0}, 1},
        CasoBorda{"NarrowWorldMiddle", 20, 600, {10, 300}, {0, 0}, {10, 300}, {0, 0}, 0},
        CasoBorda{"EmptyWorld", 0, 0, {50, -50}, {1, 1}, {0, 0}, {-0.9f, -0.9f}, 2}),
    [](const testing::TestParamInfo<CasoBorda> &i) { return i.param.nome; });

struct CasoParede {
    const char *nome;
    Parede parede;
    Vetor inicio, velocidade;
    Vetor fim, velocidadeFinal;
};

class Walls : public testing::TestWithParam<CasoParede> {};

TEST_P(Walls, PushOutAndBounce)
{
    const CasoParede &k = GetParam();
    Mundo w;
    w.walls.push_front(k.parede);
    Biota b = parada(k.inicio.x, k.inicio.y);
    b.velocity = k.velocidade;
    Biota &c = inserir(w, b);
    passo(w, c);
    EXPECT_NEAR(c.position.x, k.fim.x, 1e-4);
    EXPECT_NEAR(c.position.y, k.fim.y, 1e-4);
    EXPECT_NEAR(c.velocity.x, k.velocidadeFinal.x, 1e-4);
    EXPECT_NEAR(c.velocity.y, k.velocidadeFinal.y, 1e-4);
    EXPECT_FLOAT_EQ(c.angularvelocity, -0.035f);
}

INSTANTIATE_TEST_SUITE_P(
    Passo, Walls,
    testing::Values(
        // Moves to 108 (v -1.8), is pushed to 114 and bounces: k = 2 (14 - 12.2).
        CasoParede{"Approaching", {{100, 0}, {100, 200}}, {110, 50}, {-2, 0}, {114, 50}, {1.8f, 0}},
        // Moving away still reflects the component across the wall.
        CasoParede{"Leaving", {{100, 0}, {100, 200}}, {104, 50}, {2, 0}, {114, 50}, {-1.8f, 0}},
        // Exactly on the wall: pushed out along +x.
        CasoParede{"OnTheWall", {{100, 0}, {100, 200}}, {100, 50}, {0, 0}, {114, 50}, {0, 0}},
        CasoParede{"PointWall", {{100, 100}, {100, 100}}, {105, 100}, {0, 0}, {114, 100}, {0, 0}},
        // Beyond the end the closest point is the end; the bounce measures against the line.
        CasoParede{"PastTheEnd", {{100, 0}, {100, 200}}, {100, 210}, {0, 0}, {100, 214}, {0, 28}}),
    [](const testing::TestParamInfo<CasoParede> &i) { return i.param.nome; });

TEST(Passo, WallOutOfReachIsIgnored)
{
    Mundo w;
    w.walls.push_front(Parede(Vetor(100, 0), Vetor(100, 200)));
    Biota &c = inserir(w, parada(114.5f, 50));
    passo(w, c);
    EXPECT_FLOAT_EQ(c.position.x, 114.5f);
    EXPECT_FLOAT_EQ(c.angularvelocity, 0.0f);
}

TEST(Passo, CollisionOfHeadMassesSixAndThirteen)
{
    Mundo w;
    Biota pesado = parada(110, 100, 13);
    pesado.velocity = Vetor(-2, 0);
    pesado.angularvelocity = -0.3f;
    inserir(w, pesado);
    Biota leve = parada(100, 100, 6);
    leve.velocity = Vetor(1, 0);
    leve.angularvelocity = 0.5f;
    Biota &a = inserir(w, leve);
    Biota &o = *std::next(w.biots.begin());

    // Only a is stepped, yet the collision changes both. o is not damped, so 1.5 x 4 = 6 is added
    // to a plain -2 and gives 4, while a's 1 was first damped to 0.9 and ends at -5.1.
    passo(w, a);
    // a moves to 101 (v 0.9); d = 9, R = 19: each backs off by 5 along the line of centres.
    EXPECT_NEAR(a.position.x, 96, 1e-4);
    EXPECT_NEAR(o.position.x, 115, 1e-4);
    // k1 = 6 / 13 = 0: a's component does not enter; k2 = 13 / 6 = 2: o's enters twice.
    EXPECT_NEAR(a.velocity.x, 0.9f - 1.5f * 4, 1e-4);
    EXPECT_NEAR(o.velocity.x, -2 + 1.5f * 4, 1e-4);
    EXPECT_NEAR(a.velocity.y, 0, 1e-4);
    EXPECT_NEAR(o.velocity.y, 0, 1e-4);
    // The angular velocities are exchanged with changed sign.
    EXPECT_FLOAT_EQ(a.angularvelocity, 0.3f);
    // a's 0.5 was damped to 0.4 before the exchange; o's -0.3 was not, and no collision turn of
    // -0.035 is added.
    EXPECT_FLOAT_EQ(o.angularvelocity, -0.4f);
}

// With equal centres there is no line to push along, so positions and velocities stay and only the
// angular velocities change hands.
TEST(Passo, CollisionAtTheSamePointOnlyExchangesTurns)
{
    Mundo w;
    Biota outro = parada(200, 200, 8);
    outro.angularvelocity = 0.2f;
    outro.velocity = Vetor(1, 1);
    inserir(w, outro);
    Biota &a = inserir(w, parada(200, 200, 8));
    Biota &o = *std::next(w.biots.begin());
    passo(w, a);
    EXPECT_FLOAT_EQ(a.position.x, 200);
    EXPECT_FLOAT_EQ(o.position.x, 200);
    EXPECT_FLOAT_EQ(o.velocity.x, 1);
    EXPECT_FLOAT_EQ(a.angularvelocity, -0.2f);
    EXPECT_FLOAT_EQ(o.angularvelocity, 0.0f);
    finito(a);
    finito(o);
}

// k1 would be the integer division 6 / 0; counted as 6 / 1 = 6 it gives o a velocity of -1 + 8.1 =
// 7.1. k2 = 0 / 6 = 0 keeps o's own component out.
TEST(Passo, CollisionWithAHeadOfMassZero)
{
    Mundo w;
    Biota outro = parada(205, 200, 0);
    outro.velocity = Vetor(-1, 0);
    inserir(w, outro);
    Biota &a = inserir(w, parada(200, 200, 6));
    Biota &o = *std::next(w.biots.begin());
    a.velocity = Vetor(1, 0);
    passo(w, a);
    finito(a);
    finito(o);
    // The quotient by the massless head counts it as 1: a's component enters six times.
    EXPECT_NEAR(o.velocity.x, -1 + 1.5f * 6 * 0.9f, 1e-4);
}

struct CasoGrao {
    const char *nome;
    float distancia;
    bool comido;
};

class Eating : public testing::TestWithParam<CasoGrao> {};

// The distance is cut to a whole number before the comparison with 6 + 6 = 12: 12.9 becomes 12 and
// is eaten, 13 is not.
TEST_P(Eating, WithinHeadMassPlusSix)
{
    const CasoGrao &k = GetParam();
    Mundo w;
    w.grainenergy = 200;
    w.addGrain(Vetor(400 + k.distancia, 300));
    w.selectedgrain = &w.grains.front();
    Biota &c = inserir(w, parada(400, 300));
    passo(w, c);
    EXPECT_EQ(w.graincount, k.comido ? 0u : 1u);
    EXPECT_EQ(w.grains.size(), w.graincount);
    EXPECT_EQ(w.selectedgrain == nullptr, k.comido);
    EXPECT_NEAR(c.energy, 100 - 0.0001f + (k.comido ? 200 : 0), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Passo, Eating,
                         testing::Values(CasoGrao{"Truncated", 12.9f, true},
                                         CasoGrao{"Inside", 3, true},
                                         CasoGrao{"JustOut", 13, false}),
                         [](const testing::TestParamInfo<CasoGrao> &i) { return i.param.nome; });

TEST(Passo, EatsOnlyTheFirstGrainInReach)
{
    Mundo w;
    w.addGrain(Vetor(405, 300));
    w.addGrain(Vetor(400, 305));
    Biota &c = inserir(w, parada(400, 300));
    passo(w, c);
    ASSERT_EQ(w.graincount, 1u);
    EXPECT_FLOAT_EQ(w.grains.front().y, 305);
}

// Heading 0 and no turn: the turn taken shows which grain became the target.
struct CasoAlvo {
    const char *nome;
    float heading;
    float alvo;     // direction of the grain
    float omega;    // the angular velocity after the step
};

class Steering : public testing::TestWithParam<CasoAlvo> {};

// The difference between direction and heading is brought within half a turn either way, then
// limited to 0.06. From 6 to 0.1 it is -5.9, plus 2 pi about 0.383, so +0.06; from 6.25 to 0 it is
// 0.0332, under the limit and kept whole. At 50 units the grain is too far to be eaten but within
// the 96 that head mass 6 can see.
TEST_P(Steering, ShortestTurnLimitedToSixHundredths)
{
    const CasoAlvo &k = GetParam();
    Mundo w;
    w.addGrain(Vetor(400 + 50 * std::cos(k.alvo), 300 + 50 * std::sin(k.alvo)));
    Biota b = parada(400, 300);
    b.anglecicle = k.heading;
    Biota &c = inserir(w, b);
    passo(w, c);
    EXPECT_NEAR(c.angularvelocity, k.omega, 1e-5);
    // The turn's term carries the sign of omega: 0.06 x 6 x 0.06 / 0.7853982 is about 0.0275,
    // taken off for a positive turn and added for a negative one.
    EXPECT_NEAR(c.energy, 100 - 0.0001f - 0.06f * 6 * k.omega / 0.7853982f, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Passo, Steering,
    testing::Values(CasoAlvo{"TurnsPositive", 0, pi / 2, 0.06f},
                    CasoAlvo{"TurnsNegative", 2, 1, -0.06f},
                    CasoAlvo{"SmallOffset", 1, 1.03f, 0.03f},
                    CasoAlvo{"AcrossZeroUp", 6, 0.1f, 0.06f},
                    CasoAlvo{"AcrossZeroDown", 0.1f, 6, -0.06f},
                    CasoAlvo{"AcrossZeroShort", 6.25f, 0.0f, 0.0331853f}),
    [](const testing::TestParamInfo<CasoAlvo> &i) { return i.param.nome; });

TEST(Passo, TargetRules)
{
    // A grain at 16 * headmass is still seen; one farther is not.
    for (float d : {96.0f, 97.0f}) {
        Mundo w;
        w.addGrain(Vetor(400, 300 + d));
        Biota &c = inserir(w, parada(400, 300));
        passo(w, c);
        EXPECT_NEAR(c.angularvelocity, d == 96.0f ? 0.06f : 0.0f, 1e-6) << d;
    }
    // A wall between the creature and the grain hides it.
    {
        Mundo w;
        w.addGrain(Vetor(400, 350));
        w.walls.push_front(Parede(Vetor(350, 325), Vetor(450, 325)));
        Biota &c = inserir(w, parada(400, 300));
        passo(w, c);
        EXPECT_FLOAT_EQ(c.angularvelocity, 0.0f);
        EXPECT_FLOAT_EQ(c.energy, 100 - 0.0001f);
    }
    // The nearest visible grain wins, and a target found before the eaten grain still counts.
    {
        Mundo w;
        w.addGrain(Vetor(320, 300));  // to the left (pi), seen first
        w.addGrain(Vetor(400, 340));  // nearer, straight down, hidden behind the wall
        w.addGrain(Vetor(390, 300));  // eaten: the scan stops here
        w.addGrain(Vetor(400, 320));  // nearer still, down, but after the eaten one: ignored
        // The wall has to come after the grains: those at (400, 340) and (400, 320) are 10 from
        // it, and addGrain would have moved them out to 14.
        w.walls.push_front(Parede(Vetor(380, 330), Vetor(420, 330)));
        Biota b = parada(400, 300);
        b.anglecicle = 3;  // pi is the positive way, pi / 2 the negative
        Biota &c = inserir(w, b);
        passo(w, c);
        EXPECT_EQ(w.graincount, 3u);
        // Facing 3, the left grain needs about +0.14 and either lower grain about -1.43, so the
        // sign tells which one was chosen.
        EXPECT_NEAR(c.angularvelocity, 0.06f, 1e-6);
    }
}

// The distance to the first grain, about 4.2e38, is beyond the largest float and becomes infinity;
// the second is NaN. Neither may count as eaten or seen, even with a head mass of 2^30, where 16
// times the mass no longer fits in 32 bits.
TEST(Passo, HugeDistancesAreNeverTargets)
{
    Mundo w;
    w.addGrain(Vetor(3e38f, 3e38f));
    w.addGrain(Vetor(NAN, 0));
    Biota &c = inserir(w, parada(400, 300, 1 << 30));
    passo(w, c);
    EXPECT_EQ(w.graincount, 2u);
    EXPECT_TRUE(std::isfinite(c.angularvelocity));
}

struct CasoDesfecho {
    const char *nome;
    float energia;
    int limiar;
    Biota::Resultado desfecho;
};

class Outcome : public testing::TestWithParam<CasoDesfecho> {};

// The step costs exactly the age loss of 0.0001 here.
TEST_P(Outcome, Thresholds)
{
    const CasoDesfecho &k = GetParam();
    Mundo w;
    Biota b = parada(400, 300);
    b.energy = k.energia;
    b.reproductionthreshold = k.limiar;
    Biota &c = inserir(w, b);
    EXPECT_EQ(passo(w, c), k.desfecho);
}

// Death needs an energy below 0 and birth one strictly above the threshold, both after the loss.
// 0.0001 ends at 0: it lives with threshold 0 and breeds with threshold -1. Starting at 0, the
// energy ends at -0.0001 and the creature dies.
INSTANTIATE_TEST_SUITE_P(
    Passo, Outcome,
    testing::Values(CasoDesfecho{"EqualLives", 0.0001f, 0, Biota::Viver},
                    CasoDesfecho{"AboveReproduces", 0.0002f, 0, Biota::Reproduzir},
                    CasoDesfecho{"NegativeThreshold", 0.0001f, -1, Biota::Reproduzir},
                    CasoDesfecho{"BelowZeroDies", 0.0f, 0, Biota::Morrer},
                    CasoDesfecho{"BelowThresholdLives", 50.0f, 1000, Biota::Viver}),
    [](const testing::TestParamInfo<CasoDesfecho> &i) { return i.param.nome; });

TEST(Passo, PhasesAndHeadingWrapOnce)
{
    Mundo w;
    Biota b = parada(400, 300);
    b.anglecicle = doisPi - 0.01f;
    b.angularvelocity = 0.05f;
    Segmento s;
    // Equal forces make the half of the cycle irrelevant: the phase advances by 0.5 from 0.1 below
    // a full turn to 0.4, and the heading by 0.05 from 0.01 below to 0.04.
    s.mass = 1;
    s.length = 1;
    s.forces[0] = s.forces[1] = 0.5f;
    b.segmentos = {s};
    Biota &c = inserir(w, b);
    c.angleposition = {doisPi - 0.1f};
    passo(w, c);
    EXPECT_NEAR(c.angleposition[0], 0.4f, 1e-5);
    EXPECT_NEAR(c.anglecicle, 0.04f, 1e-5);
}

TEST(Passo, ASwingOfMoreThanATurnStaysWithinTheTurn)
{
    Mundo w;
    Biota b = parada(400, 300);
    Segmento s;
    s.mass = 1;
    s.length = 10;
    s.forces[0] = s.forces[1] = 119;  // 11.9 per step
    b.segmentos = {s};
    Biota &c = inserir(w, b);
    c.angleposition = {0.0f};
    passo(w, c);
    EXPECT_NEAR(c.angleposition[0], 11.9f - doisPi, 1e-5);
    // Subtracting one turn is not enough from here on: 5.617 + 11.9 = 17.517, which needs two
    // turns taken off to reach 4.950.
    for (int i = 0; i < 100; ++i) {
        passo(w, c);
        ASSERT_GE(c.angleposition[0], 0.0f);
        ASSERT_LT(c.angleposition[0], doisPi);
        ASSERT_GE(c.anglecicle, 0.0f);
        ASSERT_LT(c.anglecicle, doisPi);
    }
}

// The value is the cross product of the two sides from the first point, so twice the triangle's
// area of 0.5; the sign tells the side on which the third point lies, and 0 means all three are in
// line.
TEST(Orientacao, SignedArea)
{
    EXPECT_FLOAT_EQ(Biota::orientacao(Vetor(0, 0), Vetor(1, 0), Vetor(0, 1)), 1.0f);
    EXPECT_FLOAT_EQ(Biota::orientacao(Vetor(0, 0), Vetor(1, 0), Vetor(0, -1)), -1.0f);
    EXPECT_FLOAT_EQ(Biota::orientacao(Vetor(0, 0), Vetor(1, 0), Vetor(5, 0)), 0.0f);
}
