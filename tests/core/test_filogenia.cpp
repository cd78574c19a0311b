#include "core/filogenia.h"
#include "core/mundo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace {

// A crowded seeded world: many births and deaths in a few hundred ticks.
void montar(Mundo &w, unsigned semente)
{
    w.width = 1600;
    w.height = 1200;
    w.grainenergy = 200;
    w.energyceil = 40000;
    w.mutationprobability = 50;
    std::srand(semente);
    w.criarPopulacao(80);
}

// The ended rows and the living, pruned here as a reader of the file would: a node stays
// while it lives or has a descendant that lives.
std::set<std::uint64_t> ancestraisDosVivos(const std::map<std::uint64_t, Filogenia::No> &todos)
{
    std::set<std::uint64_t> ficam;
    for (const auto &par : todos) {
        if (par.second.fim != Filogenia::Fim::Vivo)
            continue;
        for (const Filogenia::No *n = &par.second; ficam.insert(n->id).second && !n->raiz();)
            n = &todos.at(n->ancestral);
    }
    return ficam;
}

}  // namespace

// Ids count up from 0 with creation, every end is reported once, and the tree kept as the
// run goes is exactly the full record pruned to the ancestors of the living.
TEST(Filogenia, TreeOfASeededRunIsTheFullRecordPruned)
{
    Mundo w;
    w.filogenia.guardarTerminados(true);
    montar(w, 20261220);
    const std::uint32_t iniciais = w.biotcount;
    std::map<std::uint64_t, Filogenia::No> todos;
    for (const Biota &b : w.biots)
        todos[b.id] = *w.filogenia.no(b.id);
    std::uint64_t proximo = iniciais;
    for (int t = 0; t < 600; ++t) {
        w.tick();
        // Offspring of this tick: new ids, in order, each with its parent's id known.
        for (const Biota &b : w.biots) {
            if (b.id < proximo || todos.count(b.id))
                continue;
            const Filogenia::No *n = w.filogenia.no(b.id);
            ASSERT_NE(n, nullptr);
            ASSERT_FALSE(n->raiz());
            ASSERT_EQ(n->origem, w.cicles);
            ASSERT_EQ(todos.count(n->ancestral), 1u);
            todos[b.id] = *n;
        }
        for (const Filogenia::No &n : w.filogenia.terminados()) {
            ASSERT_EQ(todos.count(n.id), 1u);
            ASSERT_EQ(todos[n.id].fim, Filogenia::Fim::Vivo) << "ended twice: " << n.id;
            ASSERT_EQ(n.destruicao, w.cicles);
            todos[n.id] = n;
        }
        w.filogenia.terminados().clear();
        proximo = w.nextid;
    }
    ASSERT_GT(w.borns, 100u);
    ASSERT_GT(w.deaths, 50u);
    EXPECT_EQ(w.nextid, iniciais + w.borns);
    EXPECT_EQ(todos.size(), iniciais + w.borns);

    const std::set<std::uint64_t> ficam = ancestraisDosVivos(todos);
    std::set<std::uint64_t> arvore;
    for (const Filogenia::No *n : w.filogenia.porId()) {
        arvore.insert(n->id);
        if (!n->raiz()) {
            EXPECT_LE(w.filogenia.no(n->ancestral)->origem, n->origem);
        }
        EXPECT_EQ(n->fim, todos[n->id].fim);
    }
    EXPECT_EQ(arvore, ficam);
    for (const Biota &b : w.biots) {
        const Filogenia::No *n = w.filogenia.no(b.id);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->offsprings, b.offsprings);
        EXPECT_EQ(n->generation, b.generation);
    }
}

// Keeping the tree draws nothing and moves nothing: the same seed gives the same world.
TEST(Filogenia, TreeOffOrOnSameWorld)
{
    Mundo com, sem;
    sem.filogenia.ativar(false);
    // One world after the other: both draw from the one rand().
    for (Mundo *w : {&com, &sem}) {
        montar(*w, 7);
        for (int t = 0; t < 400; ++t)
            w->tick();
    }
    ASSERT_EQ(com.biotcount, sem.biotcount);
    ASSERT_EQ(com.nextid, sem.nextid);
    EXPECT_EQ(sem.filogenia.tamanho(), 0u);
    auto b = sem.biots.begin();
    for (const Biota &a : com.biots) {
        ASSERT_EQ(a.id, b->id);
        EXPECT_EQ(std::memcmp(&a.position, &b->position, sizeof a.position), 0);
        EXPECT_EQ(std::memcmp(&a.energy, &b->energy, sizeof a.energy), 0);
        ++b;
    }
}

// Events on a small tree: 'e' a root enters, 'n' a birth of the given parent, 'm' a death,
// 'r' a removal; then the ids the tree still holds.
struct Evento {
    char tipo;
    std::uint64_t id;
    std::uint64_t pai;
};
struct Caso {
    const char *nome;
    std::vector<Evento> eventos;
    std::set<std::uint64_t> ficam;
};

class Poda : public ::testing::TestWithParam<Caso> {};

TEST_P(Poda, KeepsTheLivingAndTheirAncestors)
{
    Filogenia t;
    t.guardarTerminados(true);
    std::map<std::uint64_t, Biota> vivos;
    std::uint32_t ciclo = 0;
    for (const Evento &e : GetParam().eventos) {
        ++ciclo;
        if (e.tipo == 'e' || e.tipo == 'n') {
            Biota b;
            b.id = e.id;
            if (e.tipo == 'e') {
                t.entrar(b, ciclo);
            } else {
                ++vivos[e.pai].offsprings;
                t.nascer(b, vivos[e.pai], ciclo);
            }
            vivos[e.id] = b;
        } else {
            t.terminar(vivos[e.id], ciclo, e.tipo == 'm' ? Filogenia::Fim::Morreu : Filogenia::Fim::Removido);
            vivos.erase(e.id);
        }
    }
    std::set<std::uint64_t> ids;
    for (const Filogenia::No *n : t.porId())
        ids.insert(n->id);
    EXPECT_EQ(ids, GetParam().ficam);
    // Each end is reported once, with how it came.
    std::size_t fins = 0;
    for (const Evento &e : GetParam().eventos)
        fins += e.tipo == 'm' || e.tipo == 'r';
    ASSERT_EQ(t.terminados().size(), fins);
    for (const Filogenia::No &n : t.terminados())
        EXPECT_NE(n.fim, Filogenia::Fim::Vivo);
}

INSTANTIATE_TEST_SUITE_P(
    Arvores, Poda,
    ::testing::Values(
        Caso{"leafDies", {{'e', 0, 0}, {'n', 1, 0}, {'m', 1, 0}}, {0}},
        Caso{"parentDiesChildLives", {{'e', 0, 0}, {'n', 1, 0}, {'m', 0, 0}}, {0, 1}},
        Caso{"chainGoesWhenLastDies",
             {{'e', 0, 0}, {'n', 1, 0}, {'n', 2, 1}, {'m', 0, 0}, {'m', 1, 0}, {'m', 2, 0}}, {}},
        Caso{"siblingKeepsTheTrunk",
             {{'e', 0, 0}, {'n', 1, 0}, {'n', 2, 1}, {'n', 3, 1}, {'m', 0, 0}, {'m', 1, 0},
              {'r', 2, 0}},
             {0, 1, 3}},
        Caso{"removedRootWithoutDescendants", {{'e', 0, 0}, {'e', 1, 0}, {'r', 0, 0}}, {1}},
        Caso{"twoRootsOneLineageDies",
             {{'e', 0, 0}, {'e', 1, 0}, {'n', 2, 1}, {'m', 1, 0}, {'m', 2, 0}}, {0}}),
    [](const ::testing::TestParamInfo<Caso> &i) { return std::string(i.param.nome); });

// What a checkpoint may hand back: only a tree whose ended nodes all have descendants and
// whose ancestors are older and present.
TEST(Filogenia, RestoresOnlyATree)
{
    const auto no = [](std::uint64_t id, std::uint64_t ancestral, Filogenia::Fim fim,
                       std::uint32_t origem) {
        Filogenia::No n;
        n.id = id;
        n.ancestral = ancestral;
        n.fim = fim;
        n.origem = origem;
        return n;
    };
    const Filogenia::Fim vivo = Filogenia::Fim::Vivo, morto = Filogenia::Fim::Morreu;
    struct {
        const char *nome;
        std::vector<Filogenia::No> nos;
        bool aceita;
    } casos[] = {
        {"a tree", {no(0, 0, morto, 0), no(1, 0, vivo, 5), no(2, 0, vivo, 6)}, true},
        {"repeated id", {no(0, 0, vivo, 0), no(0, 0, vivo, 0)}, false},
        {"missing ancestor", {no(1, 0, vivo, 5)}, false},
        {"ancestor not older", {no(2, 2, vivo, 0), no(1, 2, vivo, 5)}, false},
        {"born before its ancestor", {no(0, 0, vivo, 9), no(1, 0, vivo, 5)}, false},
        {"ended leaf", {no(0, 0, morto, 0)}, false},
    };
    for (const auto &c : casos) {
        Filogenia t;
        EXPECT_EQ(t.restaurar(c.nos), c.aceita) << c.nome;
        EXPECT_EQ(t.tamanho(), c.aceita ? c.nos.size() : 0u) << c.nome;
    }
    Filogenia t;
    ASSERT_TRUE(t.restaurar(casos[0].nos));
    Biota b;
    b.id = 1;
    t.terminar(b, 9, morto);
    b.id = 2;
    t.terminar(b, 9, morto);
    EXPECT_EQ(t.tamanho(), 0u) << "descendants recounted on restoring";
}
