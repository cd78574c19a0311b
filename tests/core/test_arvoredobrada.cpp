/*
 * Folds a small hand-made genealogy and checks which nodes remain, their parents, rows and
 * colours. The data goes from a Filogenia, filled by restaurar(), through an ArvoreViva to the
 * ArvoreDobrada under test, with Clades in between where colours matter. Nodes are found by id
 * through indice(), since their indices belong to one folded tree only.
 */
#include "core/arvoredobrada.h"
#include "core/arvoreviva.h"
#include "core/clades.h"
#include "core/filogenia.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Fim = Filogenia::Fim;

// A node given its own id as pai is a root, as 0, 6 and 9 are below. The dead get a destruction
// one cycle after birth, the living 0.
Filogenia::No no(std::uint64_t id, std::uint64_t pai, std::uint32_t origem, Fim fim)
{
    Filogenia::No n;
    n.id = id;
    n.ancestral = pai;
    n.origem = origem;
    n.fim = fim;
    n.destruicao = fim == Fim::Vivo ? 0 : origem + 1;
    n.generation = static_cast<std::uint32_t>(id);
    return n;
}

// Three roots. 0 has a chain 1, 2 that parts into 3 (alive) and 4, whose one child is 5; 6 is
// alive with two children; 9 has one child.
struct Dobrada : ::testing::Test {
    Filogenia t;

    void SetUp() override
    {
        // A fatal failure here keeps the test's body from running on an empty genealogy.
        ASSERT_TRUE(t.restaurar({
            no(0, 0, 0, Fim::Morreu), no(1, 0, 10, Fim::Morreu), no(2, 1, 20, Fim::Removido),
            no(3, 2, 30, Fim::Vivo), no(4, 2, 35, Fim::Morreu), no(5, 4, 40, Fim::Vivo),
            no(6, 6, 0, Fim::Vivo), no(7, 6, 50, Fim::Vivo), no(8, 6, 60, Fim::Vivo),
            no(9, 9, 5, Fim::Morreu), no(10, 9, 70, Fim::Vivo),
        }));
    }

    std::uint64_t paiDe(const ArvoreDobrada &d, std::uint64_t id)
    {
        const int i = d.indice(id);
        // This check doesn't stop the test, so the next line must not look up a missing index. A
        // root answers with its own id.
        EXPECT_NE(i, ArvoreDobrada::nenhum) << id;
        const int p = i == ArvoreDobrada::nenhum ? ArvoreDobrada::nenhum : d.no(i).pai;
        return p == ArvoreDobrada::nenhum ? id : d.no(p).id;
    }
};

}  // namespace

TEST_F(Dobrada, ChainsOfOneChildFoldRootsStay)
{
    const ArvoreViva a(t);
    const ArvoreDobrada d(a, nullptr, 100);
    std::vector<std::uint64_t> ids;
    for (const auto &n : d.todos())
        ids.push_back(n.id);
    EXPECT_EQ(ids, (std::vector<std::uint64_t>{0, 2, 3, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(paiDe(d, 2), 0u);  // through 1
    EXPECT_EQ(paiDe(d, 3), 2u);
    EXPECT_EQ(paiDe(d, 5), 2u);  // through 4
    EXPECT_EQ(paiDe(d, 7), 6u);
    EXPECT_EQ(paiDe(d, 10), 9u);  // a root with one child stays a node
    EXPECT_EQ(d.indice(1), ArvoreDobrada::nenhum);
    // Node 5 keeps its own birth, not the 35 of the folded 4 above it.
    EXPECT_EQ(d.no(d.indice(5)).origem, 40u);
    // The living below 0 are 3 and 5.
    EXPECT_EQ(d.no(d.indice(0)).vivos, 2u);
    EXPECT_EQ(d.raizes().size(), 3u);
    EXPECT_EQ(d.inicio(), 0u);
    EXPECT_EQ(d.agora(), 100u);
    EXPECT_EQ(d.caminho(d.indice(5)), (std::vector<int>{d.indice(5), d.indice(2), d.indice(0)}));
}

TEST_F(Dobrada, EveryLivingCreatureHasARowAncestorsLieBetweenTheirChildren)
{
    // The ArvoreViva is a temporary that is gone after this line, so the folded tree has to stand
    // without it.
    const ArvoreDobrada d(ArvoreViva(t), nullptr, 100);
    // One row for each of the living: 3, 5, 6, 7, 8 and 10.
    EXPECT_EQ(d.linhas(), 6u);
    const auto linha = [&d](std::uint64_t id) { return d.no(d.indice(id)).linha; };
    EXPECT_EQ(linha(3), 0.0);
    EXPECT_EQ(linha(5), 1.0);
    // Halfway between its children's rows, (0 + 1) / 2; node 0 has only this child and takes the
    // same row.
    EXPECT_EQ(linha(2), 0.5);
    EXPECT_EQ(linha(0), 0.5);
    // A living creature keeps its own row, before its children's, and its line spans theirs.
    EXPECT_EQ(linha(6), 2.0);
    EXPECT_EQ(linha(7), 3.0);
    EXPECT_EQ(linha(8), 4.0);
    EXPECT_EQ(d.no(d.indice(6)).primeira, 2.0);
    EXPECT_EQ(d.no(d.indice(6)).ultima, 4.0);
    EXPECT_EQ(linha(10), 5.0);
    EXPECT_EQ(linha(9), 5.0);
}

TEST_F(Dobrada, BranchesTakeTheColourOfTheFounderAboveThem)
{
    const ArvoreViva a(t);
    const Clades c(a, 2);
    ASSERT_EQ(c.lista().size(), 2u);
    const ArvoreDobrada d(a, &c, 100);
    const int cor6 = c.corDe(7);
    const int cor0 = c.corDe(3);
    // Without these two checks, colours could agree merely because both sides had fallen to resto.
    ASSERT_NE(cor6, Clades::resto);
    ASSERT_NE(cor0, Clades::resto);
    for (const std::uint64_t id : {6, 7, 8})
        EXPECT_EQ(d.no(d.indice(id)).cor, cor6) << id;
    for (const std::uint64_t id : {0, 2, 3, 5})
        EXPECT_EQ(d.no(d.indice(id)).cor, cor0) << id;
    // The third root's branch has no founder among the two clades, so it gets no colour.
    EXPECT_EQ(d.no(d.indice(10)).cor, -1);
    EXPECT_EQ(d.no(d.indice(9)).cor, -1);
}

TEST(DobradaVazia, AWorldWithoutLivingDrawsNothing)
{
    Filogenia t;
    const ArvoreDobrada d(ArvoreViva(t), nullptr, 500);
    EXPECT_TRUE(d.vazia());
    EXPECT_EQ(d.linhas(), 0u);
    // With nothing alive the start equals the present, so the tree spans no time.
    EXPECT_EQ(d.inicio(), 500u);
}
