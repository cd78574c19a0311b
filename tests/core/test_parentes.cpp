#include "core/arvoreviva.h"
#include "core/mundo.h"
#include "core/parentes.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

Biota &comId(Mundo &w, std::uint64_t id)
{
    for (Biota &b : w.biots) {
        if (b.id == id)
            return b;
    }
    throw std::logic_error("no such creature");
}

// Roots 0 and 1; 0 begets 2 and 3, 2 begets 4 and 5 and is then removed; 5 has a heavier head
// than its parent. Ages: 3 is 10, 4 and 5 are 12.
struct Familia : ::testing::Test {
    Mundo w;

    void SetUp() override
    {
        std::srand(11);
        w.clear();
        w.insertBiota(Biota(&w));
        w.insertBiota(Biota(&w));
        w.nascer(Biota(comId(w, 0)), comId(w, 0));
        w.nascer(Biota(comId(w, 0)), comId(w, 0));
        w.nascer(Biota(comId(w, 2)), comId(w, 2));
        Biota pesado(comId(w, 2));
        pesado.headmass += 3;
        w.nascer(pesado, comId(w, 2));
        ASSERT_TRUE(w.removeBiota(&comId(w, 2)));
        for (Biota &b : w.biots)
            b.age = b.id == 3 ? 10 : 12;
        comId(w, 0).offsprings = 2;  // as its births would have counted
    }
};

}  // namespace

TEST_F(Familia, LivingDescendantsLeaveTheAncestorOut)
{
    const ArvoreViva a(w.filogenia);
    EXPECT_EQ(Parentes::descendentesVivos(a, 0), (std::vector<std::uint64_t>{3, 4, 5}));
    EXPECT_EQ(Parentes::descendentesVivos(a, 2), (std::vector<std::uint64_t>{4, 5}));
    EXPECT_TRUE(Parentes::descendentesVivos(a, 5).empty());
    EXPECT_TRUE(Parentes::descendentesVivos(a, 99).empty());
}

TEST_F(Familia, TheOldestDescendantIsTheFindersChoice)
{
    const ArvoreViva a(w.filogenia);
    // 4 and 5 are equally old: the first in the list, the younger 5, as the finder picks.
    ASSERT_NE(Parentes::maisVelhoDescendente(w, a, 0), nullptr);
    EXPECT_EQ(Parentes::maisVelhoDescendente(w, a, 0)->id, 5u);
    EXPECT_EQ(Parentes::maisVelhoDescendente(w, a, 1), nullptr);
    comId(w, 4).age = 13;
    EXPECT_EQ(Parentes::maisVelhoDescendente(w, a, 2)->id, 4u);
}

TEST_F(Familia, ChainChangedGenesAndNearestRelative)
{
    const ArvoreViva a(w.filogenia);
    Parentes::Familia f;
    ASSERT_TRUE(Parentes::familia(w, a, 5, f));
    ASSERT_EQ(f.cadeia.size(), 3u);
    EXPECT_EQ(f.cadeia[0].no.id, 5u);
    EXPECT_EQ(f.cadeia[1].no.id, 2u);
    EXPECT_EQ(f.cadeia[2].no.id, 0u);
    EXPECT_TRUE(f.cadeia[0].vivo);
    EXPECT_FALSE(f.cadeia[1].vivo);
    EXPECT_EQ(f.cadeia[0].diferentes, unsigned(Parentes::MassaCabeca));
    EXPECT_EQ(f.cadeia[1].diferentes, 0u);
    EXPECT_EQ(f.cadeia[2].diferentes, 0u);  // a root
    EXPECT_EQ(f.descendentesVivos, 0u);
    // Its sibling shares the youngest ancestor, 2; its cousin 3 only the root.
    ASSERT_TRUE(f.temParente);
    EXPECT_EQ(f.parente, 4u);
    EXPECT_EQ(f.comum, 2u);

    ASSERT_TRUE(Parentes::familia(w, a, 3, f));
    ASSERT_TRUE(f.temParente);
    EXPECT_EQ(f.comum, 0u);
    EXPECT_EQ(f.parente, 5u);  // tied with 4 in age, first in the list

    ASSERT_TRUE(Parentes::familia(w, a, 0, f));
    EXPECT_EQ(f.descendentesVivos, 3u);
    EXPECT_EQ(f.filhos, 2u);
    EXPECT_EQ(f.parente, 5u);  // below it, so their common ancestor is itself
    EXPECT_EQ(f.comum, 0u);

    ASSERT_TRUE(Parentes::familia(w, a, 1, f));
    EXPECT_FALSE(f.temParente);
    EXPECT_FALSE(Parentes::familia(w, a, 99, f));
}

TEST(Filogenia, TheStampMovesWithEveryChangeAndIsNoOtherTreesStamp)
{
    Mundo w;
    w.clear();
    Mundo outro;
    EXPECT_NE(w.filogenia.versao(), outro.filogenia.versao());
    std::uint64_t antes = w.filogenia.versao();
    w.insertBiota(Biota(&w));
    EXPECT_NE(w.filogenia.versao(), antes);
    antes = w.filogenia.versao();
    w.nascer(Biota(w.biots.front()), w.biots.front());
    EXPECT_NE(w.filogenia.versao(), antes);
    antes = w.filogenia.versao();
    ASSERT_TRUE(w.removeBiota(&w.biots.front()));
    EXPECT_NE(w.filogenia.versao(), antes);
    antes = w.filogenia.versao();
    const Filogenia copia = w.filogenia;
    EXPECT_NE(copia.versao(), antes);
    EXPECT_EQ(w.filogenia.versao(), antes);
}
