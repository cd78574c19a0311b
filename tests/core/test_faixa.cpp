#include "core/faixa.h"
#include "core/mundo.h"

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
    std::srand(11);
    w.criarPopulacao(40);
    for (int geracao = 0; geracao < 300; ++geracao) {
        for (Biota &b : w.biots) {
            b.mutacao();
            b.espelhar();
            Biota copia(b);
            copia.angleposition = b.angleposition;
            EXPECT_TRUE(faixa::ajustar(copia).empty());
            EXPECT_EQ(faixa::foraDaFaixa(b), nullptr);
        }
    }
    w.tick();
    for (const Biota &b : w.biots)
        EXPECT_EQ(faixa::foraDaFaixa(b), nullptr);
}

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
    ASSERT_STREQ(faixa::foraDaFaixa(b), GetParam().nome);
    const auto mudados = faixa::ajustar(b);
    ASSERT_EQ(mudados.size(), 1u);
    EXPECT_STREQ(mudados.front(), GetParam().nome);
    EXPECT_TRUE(GetParam().ajustado(b));
    EXPECT_TRUE(faixa::ajustar(b).empty());
}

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
             [](const Biota &b) { return b.angularvelocity == -faixa::maiorVelocidadeAngular; }},
        Caso{"anglecicle", [](Biota &b) { b.anglecicle = nan; }, [](const Biota &b) { return b.anglecicle == 0.0f; }},
        Caso{"velocity", [](Biota &b) { b.velocity.y = -inf; }, [](const Biota &b) { return b.velocity.y == 0.0f; }},
        Caso{"position", [](Biota &b) { b.position.x = nan; }, [](const Biota &b) { return b.position.x == 0.0f; }},
        Caso{"angleposition", [](Biota &b) { b.angleposition[0] = nan; },
             [](const Biota &b) { return b.angleposition[0] == 0.0f; }},
        // The threshold plus a hundred ticks of a 1000-wen grain and of the head mass, and 1.
        Caso{"energy", [](Biota &b) { b.energy = inf; },
             [](const Biota &b) { return b.energy == float(200 + 100 * (1000 + b.headmass) + 1); }},
        Caso{"energy", [](Biota &b) { b.reproductionthreshold = -2000000000; b.energy = 2e9f; },
             [](const Biota &b) { return b.energy == float(100 * (1000 + b.headmass) + 1); }}),
    [](const ::testing::TestParamInfo<Caso> &i) { return std::string(i.param.nome) + std::to_string(i.index); });

}  // namespace
