// The tick against the plain tick it replaced: two copies of each world, one ticked each way
// from the same random generator state, compared field by field, bit for bit, after every tick,
// together with the generator's state.
#include "core/biota.h"
#include "core/matematica.h"
#include "core/mundo.h"
#include "core/parametros.h"
#include "core/parede.h"
#include "mundos_extremos.h"
#include "tick_referencia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// One state of the C library's generator, made active only around the calls that draw from it.
class Gerador {
public:
    explicit Gerador(unsigned semente)
    {
        char *anterior = initstate(semente, estado, sizeof estado);
        setstate(anterior);
    }
    template <class F>
    void usar(F &&f)
    {
        char *anterior = setstate(estado);
        f();
        setstate(anterior);
    }
    bool operator==(const Gerador &o) const { return std::memcmp(estado, o.estado, sizeof estado) == 0; }

private:
    alignas(std::int32_t) char estado[128];  // the size of the state rand() starts with
};

template <class T>
bool mesmosBits(const T &a, const T &b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool mesmosBits(Vetor a, Vetor b)
{
    return mesmosBits(a.x, b.x) && mesmosBits(a.y, b.y);
}

template <class Lista, class T>
long lugar(const Lista &l, const T *p)
{
    long i = 0;
    for (const auto &x : l) {
        if (&x == p)
            return i;
        ++i;
    }
    return p ? -2 : -1;
}

// The first difference between the two worlds, or nothing. Lineage numbers are counted across
// the process, so each world's are compared from the first one its builder made.
// An operation on two NaNs gives one of them, which one depending on the order the compiler
// puts the operands in, so the sign of a NaN state (an angular velocity swapped with a minus
// sign at every contact, the energy it feeds) depends on how each tick was compiled (seen in
// unoptimised builds). Where qualquerNaN, two NaNs count as the same.
bool mesmoReal(float a, float b, bool qualquerNaN)
{
    return mesmosBits(a, b) || (qualquerNaN && std::isnan(a) && std::isnan(b));
}

bool mesmoReal(Vetor a, Vetor b, bool qualquerNaN)
{
    return mesmoReal(a.x, b.x, qualquerNaN) && mesmoReal(a.y, b.y, qualquerNaN);
}

std::string diferenca(const Mundo &a, std::uint32_t linhagemA, const Mundo &b, std::uint32_t linhagemB,
                      bool qualquerNaN = false)
{
    std::ostringstream d;
    const auto contador = [&](const char *nome, std::uint32_t x, std::uint32_t y) {
        if (x != y)
            d << nome << ": " << x << " != " << y << "; ";
    };
    contador("biotcount", a.biotcount, b.biotcount);
    contador("graincount", a.graincount, b.graincount);
    contador("cicles", a.cicles, b.cicles);
    contador("deaths", a.deaths, b.deaths);
    contador("borns", a.borns, b.borns);
    if (lugar(a.biots, a.selectedbiot) != lugar(b.biots, b.selectedbiot))
        d << "selectedbiot; ";
    if (lugar(a.grains, a.selectedgrain) != lugar(b.grains, b.selectedgrain))
        d << "selectedgrain; ";
    if (!d.str().empty())
        return d.str();

    auto ib = b.biots.begin();
    long n = 0;
    for (auto ia = a.biots.begin(); ia != a.biots.end(); ++ia, ++ib, ++n) {
        if (ib == b.biots.end())
            return "biots: second list shorter";
        const Biota &x = *ia;
        const Biota &y = *ib;
        const bool iguais =
            x.lineage - linhagemA == y.lineage - linhagemB && mesmosBits(x.headcolor, y.headcolor) && x.headmass == y.headmass &&
            x.reproductionthreshold == y.reproductionthreshold &&
            mesmosBits(x.energydistribution, y.energydistribution) &&
            mesmosBits(x.reproductionangle, y.reproductionangle) &&
            mesmosBits(x.colisionturnangle, y.colisionturnangle) && mesmoReal(x.position, y.position, qualquerNaN) &&
            mesmoReal(x.velocity, y.velocity, qualquerNaN) &&
            mesmoReal(x.angularvelocity, y.angularvelocity, qualquerNaN) &&
            mesmoReal(x.anglecicle, y.anglecicle, qualquerNaN) && mesmoReal(x.energy, y.energy, qualquerNaN) && x.age == y.age &&
            x.generation == y.generation && x.offsprings == y.offsprings &&
            (x.mundo == &a) == (y.mundo == &b) && x.angleposition.size() == y.angleposition.size() &&
            x.segmentos.size() == y.segmentos.size() &&
            std::equal(x.angleposition.begin(), x.angleposition.end(), y.angleposition.begin(),
                       [&](float p, float q) { return mesmoReal(p, q, qualquerNaN); });
        bool segmentosIguais = iguais;
        for (std::size_t s = 0; segmentosIguais && s < x.segmentos.size(); ++s) {
            const Segmento &p = x.segmentos[s];
            const Segmento &q = y.segmentos[s];
            segmentosIguais = mesmosBits(p.arcangle, q.arcangle) && p.length == q.length &&
                              p.mass == q.mass && mesmosBits(p.angle, q.angle) &&
                              mesmosBits(p.color, q.color) && mesmosBits(p.forces, q.forces);
        }
        if (!segmentosIguais) {
            d << "biot " << n << " (lineage " << x.lineage << "): position " << x.position.x << ";"
              << x.position.y << " vs " << y.position.x << ";" << y.position.y << ", energy "
              << x.energy << " vs " << y.energy;
            return d.str();
        }
    }
    if (ib != b.biots.end())
        return "biots: first list shorter";

    auto gb = b.grains.begin();
    n = 0;
    for (auto ga = a.grains.begin(); ga != a.grains.end(); ++ga, ++gb, ++n)
        if (gb == b.grains.end() || !mesmosBits(*ga, *gb))
            return "grain " + std::to_string(n);
    auto wb = b.walls.begin();
    n = 0;
    for (auto wa = a.walls.begin(); wa != a.walls.end(); ++wa, ++wb, ++n)
        if (wb == b.walls.end() || !mesmosBits(wa->p1, wb->p1) || !mesmosBits(wa->p2, wb->p2))
            return "wall " + std::to_string(n);
    const auto mesmo = [](const Mundo &m) {
        return std::make_tuple(m.energyceil, m.grainenergy, m.mutationprobability,
                               m.mutationintensity, m.width, m.height);
    };
    if (mesmo(a) != mesmo(b))
        return "parameters";
    return std::string();
}

void parametros(Mundo &w, std::uint32_t largura, std::uint32_t altura, std::uint32_t energiaGrao,
                std::uint32_t teto)
{
    w.width = largura;
    w.height = altura;
    w.grainenergy = energiaGrao;
    w.energyceil = teto;
    w.mutationprobability = 60;
    w.mutationintensity = 1;
}

void populacao(Mundo &w, int n)
{
    for (int i = 0; i < n; ++i)
        w.insertBiota(Biota(&w));
}

// The worlds of the table. Each builder draws only from rand(), so both copies come out alike.
void lotado(Mundo &w)
{
    parametros(w, 800, 600, 1000, 1000000);
    populacao(w, 160);
}

void padrao(Mundo &w)
{
    Parametros::primeiroInicio().aplicar(w);
    w.criarPopulacao();
}

void labirinto(Mundo &w)
{
    parametros(w, 2000, 1500, 300, 40000);
    for (int l = 0; l < 5; ++l)
        for (int c = 0; c < 8; ++c) {
            const float x = 125.0f + 250.0f * static_cast<float>(c);
            const float y = 150.0f + 300.0f * static_cast<float>(l);
            if ((l + c) % 2 == 0)
                w.walls.push_front(Parede(Vetor(x - 80.0f, y), Vetor(x + 80.0f, y)));
            else
                w.walls.push_front(Parede(Vetor(x, y - 100.0f), Vetor(x + 30.0f, y + 100.0f)));
        }
    // Point walls, a wall reaching out of the world and one far away.
    w.walls.push_front(Parede(Vetor(600.0f, 600.0f), Vetor(600.0f, 600.0f)));
    w.walls.push_front(Parede(Vetor(1400.0f, 900.0f), Vetor(1400.0f, 900.0f)));
    w.walls.push_front(Parede(Vetor(1900.0f, 200.0f), Vetor(2600.0f, -300.0f)));
    w.walls.push_front(Parede(Vetor(1.0e7f, 1.0e7f), Vetor(1.0e7f, 2.0e7f)));
    // Walls no file can bring, but the core must still take: ends at infinity and undefined.
    const float infinito = std::numeric_limits<float>::infinity();
    w.walls.push_front(Parede(Vetor(300.0f, 300.0f), Vetor(infinito, 300.0f)));
    w.walls.push_front(Parede(Vetor(std::nanf(""), 800.0f), Vetor(900.0f, 800.0f)));
    populacao(w, 90);
    for (int i = 0; i < 60; ++i)
        w.addGrain(Vetor(static_cast<float>(std::rand() % 2000), static_cast<float>(std::rand() % 1500)));
}

// Cheap births and plenty of food: births every tick, and deaths once the energy runs short.
void nascimentos(Mundo &w)
{
    parametros(w, 700, 700, 400, 30000);
    w.mutationprobability = 100;
    w.mutationintensity = 3;
    populacao(w, 80);
    int i = 0;
    for (Biota &b : w.biots) {
        b.reproductionthreshold = 300;
        b.energy = i % 3 == 0 ? 0.01f : 2000.0f;
        b.energydistribution = 0.4f;
        ++i;
    }
}

// Heads far bigger than any cell of the index, up to the largest a file may hold.
void cabecas(Mundo &w)
{
    parametros(w, 3000, 3000, 500, 200000);
    populacao(w, 100);
    const int massas[] = {65535, 4000, 700, 130, 65, 64, 40};
    int i = 0;
    for (Biota &b : w.biots) {
        if (i < 7) {
            b.headmass = massas[i];
            // Big heads that breed would fill the world with heads that see all of it.
            b.reproductionthreshold = 1000000;
        }
        ++i;
    }
    for (int k = 0; k < 80; ++k)
        w.addGrain(Vetor(static_cast<float>(std::rand() % 3000), static_cast<float>(std::rand() % 3000)));
}

// Creatures beyond the world and far from it, stacked on one place, and grains outside.
void fora(Mundo &w)
{
    parametros(w, 1200, 900, 400, 100000);
    populacao(w, 70);
    const float maior = std::numeric_limits<float>::max();
    const float infinito = std::numeric_limits<float>::infinity();
    const Vetor lugares[] = {Vetor(-5000.0f, 300.0f), Vetor(1.0e6f, -1.0e6f), Vetor(maior, maior),
                             Vetor(-maior, 0.0f),     Vetor(600.0f, 450.0f),  Vetor(600.0f, 450.0f),
                             Vetor(600.0f, 450.0f),   Vetor(1300.0f, 950.0f), Vetor(-30.0f, -30.0f),
                             Vetor(infinito, 5.0f),   Vetor(std::nanf(""), std::nanf(""))};
    int i = 0;
    for (Biota &b : w.biots) {
        if (i < 11)
            b.position = lugares[i];
        ++i;
    }
    w.addGrain(Vetor(1250.0f, 100.0f));
    w.addGrain(Vetor(-200.0f, -200.0f));
    w.addGrain(Vetor(3.0e9f, 5.0f));
    for (int k = 0; k < 40; ++k)
        w.addGrain(Vetor(static_cast<float>(std::rand() % 1200), static_cast<float>(std::rand() % 900)));
}

// Heads of every size from a cell's side to four times it, packed: cells wider than the
// density asks for, with some heads still looked at one by one.
void cabecasDensas(Mundo &w)
{
    parametros(w, 1000, 1000, 500, 200000);
    populacao(w, 300);
    for (Biota &b : w.biots) {
        b.headmass = 40 + std::rand() % 240;
        b.reproductionthreshold = 1000000;
    }
    for (int k = 0; k < 60; ++k)
        w.addGrain(Vetor(static_cast<float>(std::rand() % 1000), static_cast<float>(std::rand() % 1000)));
}

// A tight heap: many overlaps at once, each contact pushing the stepping creature on.
void pilha(Mundo &w)
{
    parametros(w, 1000, 1000, 600, 300000);
    populacao(w, 90);
    for (Biota &b : w.biots)
        b.position = Vetor(480.0f + static_cast<float>(std::rand() % 40),
                           480.0f + static_cast<float>(std::rand() % 40));
    for (int k = 0; k < 30; ++k)
        w.addGrain(Vetor(static_cast<float>(std::rand() % 1000), static_cast<float>(std::rand() % 1000)));
}

// Grains worth nothing or a single wen: their energy never fills the ceiling, so only the bound
// on their number rotates them, and it is reached a few ticks in.
void graosPobres(Mundo &w, std::uint32_t energiaGrao)
{
    parametros(w, 800, 600, energiaGrao, 600);
    populacao(w, 20);
    for (Biota &b : w.biots) {
        b.reproductionthreshold = 5000;
        b.energy = 15.0f;
    }
    for (int k = 0; k < 290; ++k)
        w.addGrain(Vetor(static_cast<float>(std::rand() % 800), static_cast<float>(std::rand() % 600)));
}

// What the window does between ticks: drags, new grains and walls, a killed creature, a
// mutation, a grain moved outside the world. The same edits go to both copies.
void editar(Mundo &w, std::mt19937 &g)
{
    const auto faixa = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
    if (w.biotcount > 0) {
        auto it = w.biots.begin();
        std::advance(it, faixa(0, static_cast<int>(w.biotcount) - 1));
        it->position = Vetor(static_cast<float>(faixa(-100, static_cast<int>(w.width) + 100)),
                             static_cast<float>(faixa(-100, static_cast<int>(w.height) + 100)));
        w.selectedbiot = &*it;
        if (faixa(0, 9) == 0)
            w.selectedbiot->mutacao();
        if (faixa(0, 14) == 0) {
            for (auto antes = w.biots.before_begin(), b = w.biots.begin(); b != w.biots.end(); antes = b++)
                if (&*b == w.selectedbiot) {
                    w.biots.erase_after(antes);
                    --w.biotcount;
                    break;
                }
            w.selectedbiot = nullptr;
        }
    }
    w.addGrain(Vetor(static_cast<float>(faixa(0, static_cast<int>(w.width))),
                     static_cast<float>(faixa(0, static_cast<int>(w.height)))));
    if (!w.grains.empty()) {
        w.selectedgrain = &w.grains.back();
        if (faixa(0, 4) == 0)
            w.moveSelectedGrain(Vetor(static_cast<float>(w.width) + 50.0f, 10.0f));
    }
    if (faixa(0, 19) == 0) {
        const Vetor a(static_cast<float>(faixa(0, static_cast<int>(w.width))),
                      static_cast<float>(faixa(0, static_cast<int>(w.height))));
        w.walls.push_front(Parede(a, Vetor(a.x + static_cast<float>(faixa(-200, 200)), a.y)));
    }
}

struct Caso {
    const char *nome;
    std::function<void(Mundo &)> montar;
    int ticks;
    bool edicoes;
    bool qualquerNaN = false;
    Matematica maths = Matematica::Sistema;
    // The threads the tick may use.
    unsigned fios = 1;
};

void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.nome << " on " << c.fios << " thread(s)";
}

class TickRapido : public testing::TestWithParam<Caso> {};

TEST_P(TickRapido, LeavesEverythingAsThePlainTick)
{
    const Caso &caso = GetParam();
    Mundo rapido, plano;
    rapido.maths = plano.maths = caso.maths;
    const calculo::Escolha escolha(caso.maths);  // the plain tick's and the setup's
    rapido.definirFios(caso.fios);
    Gerador gr(4242), gp(4242);
    const std::uint32_t lr = Biota::linhagensCriadas();
    gr.usar([&] { rapido.clear(); caso.montar(rapido); });
    const std::uint32_t lp = Biota::linhagensCriadas();
    gp.usar([&] { plano.clear(); caso.montar(plano); });
    const auto diferenca = [&] { return ::diferenca(rapido, lr, plano, lp, caso.qualquerNaN); };
    ASSERT_EQ(diferenca(), "");
    ASSERT_TRUE(gr == gp);

    std::mt19937 er(7), ep(7);
    for (int t = 1; t <= caso.ticks; ++t) {
        gr.usar([&] { rapido.tick(); });
        gp.usar([&] { tickReferencia(plano); });
        ASSERT_EQ(diferenca(), "") << "after tick " << t;
        ASSERT_TRUE(gr == gp) << "random generator after tick " << t;
        if (caso.edicoes) {
            gr.usar([&] { editar(rapido, er); });
            gp.usar([&] { editar(plano, ep); });
        }
    }
    RecordProperty("biots", static_cast<int>(rapido.biotcount));
    RecordProperty("borns", static_cast<int>(rapido.borns));
    RecordProperty("deaths", static_cast<int>(rapido.deaths));
}

// A small world made of odd values throughout, each drawn with rand(): sides from nothing to the
// largest a file may give, heads from 1 to the readers' limit, creatures and grains anywhere
// (far outside the world included), walls of every length, point walls among them.
void estranho(Mundo &w)
{
    const auto sorteio = [](int n) { return std::rand() % n; };
    const auto real = [&](float escala) {
        return (static_cast<float>(sorteio(20001)) - 10000.0f) / 10000.0f * escala;
    };
    const std::uint32_t lados[] = {0, 1, 29, 300, 2000, 1u << 24};
    parametros(w, lados[sorteio(6)], lados[sorteio(6)], static_cast<std::uint32_t>(sorteio(3000)),
               static_cast<std::uint32_t>(sorteio(400000)));
    w.mutationprobability = static_cast<std::uint32_t>(sorteio(101));
    w.mutationintensity = static_cast<std::uint32_t>(sorteio(4));
    const float escala = std::max(300.0f, static_cast<float>(std::min(w.width, w.height)));
    const int n = 5 + sorteio(50);
    for (int i = 0; i < n; ++i) {
        Biota b(&w);
        const int tipo = sorteio(10);
        b.headmass = tipo == 0 ? 1 + sorteio(65535) : tipo == 1 ? 60 + sorteio(200) : b.headmass;
        b.position = tipo == 2 ? Vetor(real(1.0e30f), real(1.0e30f))
                               : Vetor(real(escala), real(escala));
        b.velocity = Vetor(real(30.0f), real(30.0f));
        // Energy for a birth or two at most: what breeds without end would only time the test.
        // (A big head's steering can earn it tens of thousands of wens a tick.)
        b.reproductionthreshold = tipo == 0 ? 1 << 30 : 200 + sorteio(2000);
        b.energy = static_cast<float>(sorteio(4000));
        w.insertBiota(b);
    }
    for (int k = sorteio(40); k > 0; --k)
        w.addGrain(Vetor(real(escala), real(escala)));
    for (int k = sorteio(12); k > 0; --k) {
        const Vetor a(real(escala), real(escala));
        const float comprimento = sorteio(4) == 0 ? 0.0f : real(escala);
        w.walls.push_front(Parede(a, Vetor(a.x + comprimento, a.y + real(escala) * (comprimento != 0.0f))));
    }
}

TEST(TickRapido, OddWorldsLeaveEverythingAsThePlainTick)
{
    for (unsigned semente = 1; semente <= 60; ++semente) {
        const Matematica maths = semente > 30 ? Matematica::Portatil : Matematica::Sistema;
        SCOPED_TRACE(testing::Message() << "world " << semente);
        Mundo rapido, plano;
        rapido.maths = plano.maths = maths;
        const calculo::Escolha escolha(maths);
        Gerador gr((semente - 1) % 30 + 1), gp((semente - 1) % 30 + 1);
        const std::uint32_t lr = Biota::linhagensCriadas();
        gr.usar([&] { rapido.clear(); estranho(rapido); });
        const std::uint32_t lp = Biota::linhagensCriadas();
        gp.usar([&] { plano.clear(); estranho(plano); });
        for (int t = 1; t <= 30; ++t) {
            gr.usar([&] { rapido.tick(); });
            gp.usar([&] { tickReferencia(plano); });
            ASSERT_EQ(diferenca(rapido, lr, plano, lp), "") << "after tick " << t;
            ASSERT_TRUE(gr == gp) << "random generator after tick " << t;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Mundos, TickRapido,
    testing::Values(Caso{"crowded", lotado, 300, false}, Caso{"default", padrao, 300, false},
                    Caso{"maze", labirinto, 600, false}, Caso{"births", nascimentos, 1000, false},
                    Caso{"heads", cabecas, 150, false}, Caso{"outside", fora, 300, false},
                    Caso{"heap", pilha, 300, false},
                    Caso{"grains_of_nothing", [](Mundo &w) { graosPobres(w, 0); }, 100, false},
                    Caso{"grains_of_one", [](Mundo &w) { graosPobres(w, 1); }, 100, false},
                    Caso{"edited", lotado, 200, true},
                    Caso{"edited_maze", labirinto, 300, true},
                    // Worlds where the index must fall back to the plain way's early ends.
                    Caso{"hidden_grains", [](Mundo &w) { extremos::escondidos(w, 400, 60, 300); }, 100, false},
                    Caso{"huge_heads", [](Mundo &w) { extremos::cabecasEnormes(w, 6, 3000); }, 60, false},
                    Caso{"walls_across", [](Mundo &w) { extremos::paredesDeLadoALado(w, 120, 80); }, 150, false},
                    Caso{"dense_maze", [](Mundo &w) { extremos::labirintoDenso(w, 25, 80); }, 150, false},
                    Caso{"grain_pile", [](Mundo &w) { extremos::graosNumPonto(w, 1500, 80); }, 150, false},
                    Caso{"packed", [](Mundo &w) { extremos::empacotadas(w, 150); }, 100, false},
                    Caso{"one_point", [](Mundo &w) { extremos::numPonto(w, 150); }, 100, false},
                    Caso{"undefined_limbs", [](Mundo &w) { extremos::membrosIndefinidos(w, 60, 2); }, 8, false, true},
                    // Worlds that defeated thresholds of the index fixed in advance.
                    Caso{"heads_of_65", [](Mundo &w) { extremos::cabecasDe65(w, 300); }, 60, false},
                    Caso{"drifting_heads", [](Mundo &w) { extremos::massasADerivar(w, 300); }, 60, false},
                    Caso{"tiny_world", [](Mundo &w) { extremos::mundoMinusculo(w, 29, 120); }, 20, false},
                    Caso{"huge_heads_rare_grains", [](Mundo &w) { extremos::cabecasEnormes(w, 20, 60); }, 40, false},
                    Caso{"one_cell", [](Mundo &w) { extremos::numaCelula(w, 200); }, 60, false},
                    Caso{"long_strip", [](Mundo &w) { extremos::faixa(w, 40000, 20, 300); }, 100, false},
                    Caso{"many_walls", [](Mundo &w) { extremos::muitasParedes(w, 800, 100, 200); }, 100, false},
                    Caso{"dense_big_heads", cabecasDensas, 60, false},
                    // The program's own maths.
                    Caso{"crowded_portable", lotado, 300, false, false, Matematica::Portatil},
                    Caso{"default_portable", padrao, 300, false, false, Matematica::Portatil},
                    Caso{"maze_portable", labirinto, 600, false, false, Matematica::Portatil},
                    Caso{"edited_maze_portable", labirinto, 300, true, false, Matematica::Portatil},
                    Caso{"outside_portable", fora, 300, false, false, Matematica::Portatil},
                    Caso{"undefined_limbs_portable", [](Mundo &w) { extremos::membrosIndefinidos(w, 60, 2); }, 8, false, true, Matematica::Portatil}),
    [](const testing::TestParamInfo<Caso> &i) { return std::string(i.param.nome); });

// Worlds big enough for the tick to share its work among threads: births, deaths and edits
// between ticks included.
void lotadoGrande(Mundo &w)
{
    parametros(w, 2400, 1800, 1000, 1000000);
    populacao(w, 2500);
}

void nascimentosGrande(Mundo &w)
{
    parametros(w, 2000, 2000, 400, 300000);
    w.mutationprobability = 100;
    w.mutationintensity = 3;
    populacao(w, 700);
    int i = 0;
    for (Biota &b : w.biots) {
        b.reproductionthreshold = 300;
        b.energy = i % 3 == 0 ? 0.01f : 2000.0f;
        b.energydistribution = 0.4f;
        ++i;
    }
}

std::vector<Caso> comFios()
{
    std::vector<Caso> casos;
    const unsigned maquina = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned fios : {1u, 2u, 4u, 8u, maquina})
        for (Caso c : {Caso{"crowded", lotadoGrande, 25, false}, Caso{"births", nascimentosGrande, 12, false},
                       Caso{"edited", lotadoGrande, 15, true},
                       Caso{"crowded_portable", lotadoGrande, 25, false, false, Matematica::Portatil}}) {
            c.fios = fios;
            casos.push_back(c);
        }
    return casos;
}

INSTANTIATE_TEST_SUITE_P(
    Fios, TickRapido, testing::ValuesIn(comFios()),
    [](const testing::TestParamInfo<Caso> &i) {
        return std::string(i.param.nome) + "_" + std::to_string(i.param.fios) + "_threads_" +
               std::to_string(i.index);
    });

}  // namespace
