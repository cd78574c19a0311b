#include "core/gerador.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

std::vector<int> sorteios(int n)
{
    std::vector<int> v;
    for (int i = 0; i < n; ++i)
        v.push_back(std::rand());
    return v;
}

}  // namespace

// Taking the state must not disturb the sequence, and putting it back must repeat it, also
// after the rear pointer has moved to every one of its positions.
TEST(Gerador, RestoredStateRepeatsTheDraws)
{
    std::srand(77);
    for (int passo = 0; passo < 40; ++passo) {
        const std::vector<std::uint32_t> e = Gerador::estado();
        const std::vector<int> seguintes = sorteios(50);
        sorteios(passo * 3 + 1);
        ASSERT_TRUE(Gerador::restaurar(e));
        EXPECT_EQ(sorteios(50), seguintes) << "after " << passo << " steps";
    }
}

TEST(Gerador, TakingTheStateLeavesTheSequenceAlone)
{
    std::srand(5);
    const std::vector<int> direto = sorteios(100);
    std::srand(5);
    std::vector<int> comEstado;
    for (int i = 0; i < 100; ++i) {
        Gerador::estado();
        comEstado.push_back(std::rand());
    }
    EXPECT_EQ(comEstado, direto);
}

// The C library writes the rear position of the state it leaves into that state's header: a
// second restore while the first restored state is in use must not spoil the saved words.
TEST(Gerador, RestoringTwiceFromOneSnapshot)
{
    std::srand(123);
    sorteios(17);
    const std::vector<std::uint32_t> e = Gerador::estado();
    const std::vector<int> seguintes = sorteios(64);
    ASSERT_TRUE(Gerador::restaurar(e));
    sorteios(5);
    const std::vector<std::uint32_t> depois = Gerador::estado();
    ASSERT_TRUE(Gerador::restaurar(e));
    EXPECT_EQ(sorteios(64), seguintes);
    ASSERT_TRUE(Gerador::restaurar(depois));
    ASSERT_TRUE(Gerador::restaurar(e));
    EXPECT_EQ(sorteios(64), seguintes);
    EXPECT_EQ(Gerador::estado().size(), 32u);  // the default generator: a header and 31 words
}

TEST(Gerador, RefusesWhatIsNoState)
{
    std::srand(9);
    const std::vector<std::uint32_t> bom = Gerador::estado();
    const std::vector<int> seguintes = sorteios(10);
    ASSERT_TRUE(Gerador::restaurar(bom));
    std::vector<std::uint32_t> curto = bom;
    curto.pop_back();
    std::vector<std::uint32_t> traseiraFora = bom;
    traseiraFora[0] = 3 + 5 * 31;  // type 3 has rear positions 0 to 30
    for (const auto &ruim : {std::vector<std::uint32_t>{}, curto, traseiraFora})
        EXPECT_FALSE(Gerador::restaurar(ruim));
    EXPECT_EQ(sorteios(10), seguintes);
}
