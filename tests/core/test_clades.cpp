#include "core/arvoreviva.h"
#include "core/clades.h"
#include "core/filogenia.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

namespace {

using Fim = Filogenia::Fim;

// A tree from (id, ancestor, birth, alive) rows; an ancestor equal to the id makes a root.
Filogenia arvore(const std::vector<std::tuple<std::uint64_t, std::uint64_t, std::uint32_t, bool>> &linhas)
{
    std::vector<Filogenia::No> nos;
    for (const auto &[id, ancestral, origem, vivo] : linhas) {
        Filogenia::No n;
        n.id = id;
        n.ancestral = ancestral;
        n.origem = origem;
        n.fim = vivo ? Fim::Vivo : Fim::Morreu;
        n.destruicao = vivo ? 0 : origem + 1;
        nos.push_back(n);
    }
    Filogenia t;
    EXPECT_TRUE(t.restaurar(nos));
    return t;
}

// Root 1 (dead) splits into 2 and 3; 2 runs on through 4 (dead, one child) to 5, which splits
// into 6, 7 and 8; 3 is alive with one living child 9.
Filogenia exemplo()
{
    return arvore({{1, 1, 0, false}, {2, 1, 10, false}, {3, 1, 12, true}, {4, 2, 20, false},
                   {5, 4, 30, false}, {6, 5, 40, true}, {7, 5, 41, true}, {8, 5, 42, true},
                   {9, 3, 50, true}});
}

}  // namespace

TEST(ArvoreViva, CountsTheLivingAndFollowsBranches)
{
    const Filogenia t = exemplo();
    const ArvoreViva a(t);
    ASSERT_EQ(a.tamanho(), 9u);
    EXPECT_EQ(a.vivos(a.indice(1)), 5u);
    EXPECT_EQ(a.vivos(a.indice(2)), 3u);
    EXPECT_EQ(a.vivos(a.indice(3)), 2u);
    EXPECT_EQ(a.raizes(), std::vector<int>{a.indice(1)});
    // A chain of single-child ancestors is one branch; a living ancestor ends its branch.
    EXPECT_EQ(a.no(a.fimDoRamo(a.indice(2))).id, 5u);
    EXPECT_EQ(a.no(a.fimDoRamo(a.indice(3))).id, 3u);
    EXPECT_EQ(a.ramos(a.fimDoRamo(a.indice(2))).size(), 3u);
    EXPECT_EQ(a.indice(99), ArvoreViva::nenhum);
}

TEST(Clades, TheLargestBranchesTakeTheSlots)
{
    const Filogenia t = exemplo();
    // Two slots: the root, then its larger branch 2 (3 living); 3 and 9 stay with the root.
    const Clades duas(t, 2);
    ASSERT_EQ(duas.lista().size(), 2u);
    EXPECT_EQ(duas.lista()[0].fundador, 2u);
    EXPECT_EQ(duas.lista()[0].vivos, 3u);
    EXPECT_EQ(duas.lista()[0].origem, 10u);
    EXPECT_EQ(duas.lista()[1].fundador, 1u);
    EXPECT_EQ(duas.lista()[1].vivos, 2u);
    for (const std::uint64_t id : {6u, 7u, 8u})
        EXPECT_EQ(duas.de(id), 0);
    EXPECT_EQ(duas.de(9), 1);
    EXPECT_EQ(duas.de(4), Clades::resto);  // not living
    EXPECT_EQ(duas.restantes(), 0u);

    // With slots to spare the root and 2, whose branches all became clades, are left empty and
    // give their slots away; every slot is used once.
    const Clades muitas(t, 12);
    std::set<std::uint64_t> fundadores;
    std::set<int> cores;
    std::uint32_t vivos = 0;
    for (const Clades::Clade &c : muitas.lista()) {
        fundadores.insert(c.fundador);
        cores.insert(c.cor);
        EXPECT_GT(c.vivos, 0u);
        vivos += c.vivos;
    }
    EXPECT_EQ(vivos, 5u);
    EXPECT_EQ(cores.size(), muitas.lista().size());
    EXPECT_EQ(fundadores, (std::set<std::uint64_t>{3, 6, 7, 8, 9}));
}

TEST(Clades, AForestOfMoreRootsThanSlotsLeavesTheRest)
{
    // Three roots of 3, 2 and 1 living; two slots.
    const Filogenia t = arvore({{1, 1, 0, true}, {2, 2, 0, true}, {3, 3, 0, true}, {4, 1, 5, true},
                                {5, 1, 6, true}, {6, 2, 7, true}});
    const Clades c(t, 2);
    ASSERT_EQ(c.lista().size(), 2u);
    EXPECT_EQ(c.lista()[0].fundador, 1u);
    EXPECT_EQ(c.lista()[0].vivos, 3u);
    EXPECT_EQ(c.lista()[1].fundador, 2u);
    EXPECT_EQ(c.de(3), Clades::resto);
    EXPECT_EQ(c.restantes(), 1u);
    EXPECT_EQ(Clades(Filogenia(), 12).lista().size(), 0u);
}

TEST(Clades, ASlotDependsOnTheFounderAndOlderFoundersOnly)
{
    // The same founders keep their slots when a younger, unrelated clade comes or goes.
    const Filogenia antes = arvore({{1, 1, 0, true}, {2, 2, 0, true}, {3, 1, 5, true}});
    const Filogenia depois =
        arvore({{1, 1, 0, true}, {2, 2, 0, true}, {3, 1, 5, true}, {7, 7, 9, true}, {8, 7, 9, true}});
    const Clades a(antes, 12), b(depois, 12);
    for (const std::uint64_t id : {1u, 2u, 3u})
        EXPECT_EQ(a.corDe(id), b.corDe(id)) << id;
}
