/*
 * Places the same grains in two equal worlds, one adding them with a wall index and one without,
 * and requires the stored positions to match to the bit. Each wall goes to the front of both wall
 * lists and into the index before the grains that should meet it. The parameterized test does this
 * over generated layouts, up to coordinates where floats grow coarse; the last test mixes walls
 * and grains.
 */
#include "core/indiceparedes.h"
#include "core/mundo.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

struct Cenario {
    const char *nome;
    std::uint32_t lado;
    std::function<Parede(int)> parede;  // the i-th wall, in the order read
    int paredes;
    std::function<Vetor(int, const Mundo &)> grao;
    int graos;
};

int sorte(int n)
{
    return std::rand() % n;
}

// A point of the world's reach: walls lie within -side < c < 2 side.
float ponto(std::uint32_t lado)
{
    // The draw covers 3 * lado - 1 integers: for 700 it is 0 to 2098, shifted to -699 to 1399, so
    // neither limit is reached.
    return float(sorte(int(3 * lado - 1)) - int(lado) + 1);
}

class Indice : public ::testing::TestWithParam<Cenario> {};

// Grains placed through the index land exactly, bit for bit, where the plain walk over every
// wall puts them.
TEST_P(Indice, PlacesGrainsAsThePlainWalk)
{
    const Cenario &c = GetParam();
    std::srand(17);
    Mundo plano, indexado;
    plano.width = plano.height = indexado.width = indexado.height = c.lado;
    IndiceParedes indice(c.lado, c.lado);
    for (int i = 0; i < c.paredes; ++i) {
        // The generators may draw random numbers, so the wall is made once and shared; a second
        // call could give another wall.
        const Parede p = c.parede(i);
        plano.walls.push_front(p);
        indexado.walls.push_front(p);
        indice.acrescentar(p);
    }
    int movidos = 0;
    for (int i = 0; i < c.graos; ++i) {
        const Vetor g = c.grao(i, plano);
        plano.addGrain(g);
        indexado.addGrain(g, indice);
        const Vetor a = plano.grains.back();
        const Vetor b = indexado.grains.back();
        // Comparing bytes tells 0.0 from -0.0, which == would accept. The first difference ends
        // the scenario.
        ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "grain " << i << " at " << g.x << ", " << g.y;
        movidos += a.x != g.x || a.y != g.y;
    }
    EXPECT_GT(movidos, 0);  // the scenario does push grains
}

// Near some wall: on it, past its ends or a few units off.
Vetor pertoDeUma(const Mundo &w, int i)
{
    auto it = w.walls.begin();
    // The list is filled from its front, so this picks among the last fifty walls read; a scenario
    // that uses it needs at least fifty.
    std::advance(it, i % 50);
    const Parede &p = *it;
    // From -0.2 to 1.2 along the wall, so either end can be overshot by a fifth of its length.
    const float t = float(sorte(1401) - 200) / 1000.0f;
    return Vetor(p.p1.x + t * (p.p2.x - p.p1.x) + float(sorte(41) - 20),
                 p.p1.y + t * (p.p2.y - p.p1.y) + float(sorte(41) - 20));
}

INSTANTIATE_TEST_SUITE_P(
    Paredes, Indice,
    ::testing::Values(
        Cenario{"maze", 2000,
                [](int i) {
                    // Fifty columns, 40 apart: i = 53 gives (120, 40) and, being odd, a wall to
                    // (160, 40).
                    const float x = float(40 * (i % 50)), y = float(40 * (i / 50));
                    return i % 2 ? Parede(Vetor(x, y), Vetor(x + 40, y)) : Parede(Vetor(x, y), Vetor(x, y + 40));
                },
                2000, [](int i, const Mundo &w) { return i % 2 ? pertoDeUma(w, i) : Vetor(ponto(700), ponto(700)); },
                8000},
        Cenario{"long walls across", 3000,
                [](int) { return Parede(Vetor(ponto(3000), ponto(3000)), Vetor(ponto(3000), ponto(3000))); }, 300,
                [](int i, const Mundo &w) { return pertoDeUma(w, i); }, 8000},
        Cenario{"points and short walls", 1000,
                [](int i) {
                    const Vetor a(ponto(1000), ponto(1000));
                    return i % 3 ? Parede(a, a) : Parede(a, Vetor(a.x + float(sorte(30)), a.y - float(sorte(30))));
                },
                3000, [](int i, const Mundo &w) { return i % 2 ? pertoDeUma(w, i) : Vetor(ponto(1000), ponto(1000)); },
                8000},
        Cenario{"huge world", 1u << 24,
                [](int i) {
                    // Floats step by 2 just below 2^25 and by 4 from there up, so the sums for the
                    // second end get rounded.
                    const float x = float((1 << 25) - 4 * (i % 100)), y = float(-(1 << 24) + 7 + 3 * (i / 100));
                    return Parede(Vetor(x, y), Vetor(x + float(sorte(64)), y + float(sorte(64))));
                },
                2000,
                [](int i, const Mundo &w) {
                    return i % 4 ? pertoDeUma(w, i) : Vetor(float(1 << 25) + float(sorte(400)), -float(1 << 24));
                },
                8000},
        Cenario{"grains piled on one point of crossing walls", 500,
                [](int i) {
                    // The 120 angles run from 0 to 5.95 radians, and each wall is centred on (250,
                    // 250), where they cross.
                    const float a = float(i) * 0.05f;
                    return Parede(Vetor(250.0f - 200.0f * std::cos(a), 250.0f - 200.0f * std::sin(a)),
                                  Vetor(250.0f + 200.0f * std::cos(a), 250.0f + 200.0f * std::sin(a)));
                },
                120, [](int i, const Mundo &) { return Vetor(250.0f + float(i % 3), 250.0f); }, 300}),
    [](const ::testing::TestParamInfo<Cenario> &i) {
        // GoogleTest wants letters, digits and underscores here: "long walls across" becomes
        // long_walls_across.
        std::string n = i.param.nome;
        for (char &ch : n)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

}  // namespace

// The cells are laid out at the first grain; walls given after it are found as well.
TEST(Indice, FindsWallsGivenAfterTheFirstGrain)
{
    Mundo plano, indexado;
    plano.width = plano.height = indexado.width = indexado.height = 1000;
    IndiceParedes indice(1000, 1000);
    const auto parede = [&](Parede p) {
        plano.walls.push_front(p);
        indexado.walls.push_front(p);
        indice.acrescentar(p);
    };
    const auto grao = [&](Vetor g) {
        plano.addGrain(g);
        indexado.addGrain(g, indice);
        const Vetor a = plano.grains.back();
        const Vetor b = indexado.grains.back();
        // EXPECT and not ASSERT, which needs a function returning void; this one returns the
        // grain.
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << g.x << ", " << g.y;
        return b;
    };
    parede(Parede(Vetor(100, 100), Vetor(200, 100)));
    grao(Vetor(150, 105));
    parede(Parede(Vetor(500, 500), Vetor(500, 700)));  // a cell's length
    parede(Parede(Vetor(-900, 300), Vetor(1900, 300)));  // too long for cells
    const Vetor a = grao(Vetor(505, 600));
    const Vetor b = grao(Vetor(700, 302));
    // Two worlds that both missed a wall would still agree, so these two checks show that the late
    // walls did push.
    EXPECT_NE(a.x, 505.0f);
    EXPECT_NE(b.y, 302.0f);
}
