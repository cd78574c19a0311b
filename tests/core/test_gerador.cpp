#include "core/gerador.h"
#include "core/mundo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace {

std::vector<int> sorteios(int n)
{
    std::vector<int> v;
    for (int i = 0; i < n; ++i)
        v.push_back(std::rand());
    return v;
}

std::vector<int> sorteiosProprios(int n)
{
    std::vector<int> v;
    for (int i = 0; i < n; ++i)
        v.push_back(static_cast<int>(Gerador::sortear()));
    return v;
}

// Both generators at the default type, with the C library's in use, before and after a test:
// srand() seeds the type of the state last put in place.
class DeVolta {
public:
    DeVolta() { voltar(); }
    ~DeVolta() { voltar(); }

private:
    static void voltar()
    {
        Gerador::restaurar(Aditivo().estado(), Matematica::Portatil);
        Gerador::restaurar(Aditivo().estado(), Matematica::Sistema);
    }
};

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
        ASSERT_TRUE(Gerador::restaurar(e, Matematica::Sistema));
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
    ASSERT_TRUE(Gerador::restaurar(e, Matematica::Sistema));
    sorteios(5);
    const std::vector<std::uint32_t> depois = Gerador::estado();
    ASSERT_TRUE(Gerador::restaurar(e, Matematica::Sistema));
    EXPECT_EQ(sorteios(64), seguintes);
    ASSERT_TRUE(Gerador::restaurar(depois, Matematica::Sistema));
    ASSERT_TRUE(Gerador::restaurar(e, Matematica::Sistema));
    EXPECT_EQ(sorteios(64), seguintes);
    EXPECT_EQ(Gerador::estado().size(), 32u);  // the default generator: a header and 31 words
}

TEST(Gerador, RefusesWhatIsNoState)
{
    std::srand(9);
    const std::vector<std::uint32_t> bom = Gerador::estado();
    const std::vector<int> seguintes = sorteios(10);
    ASSERT_TRUE(Gerador::restaurar(bom, Matematica::Sistema));
    std::vector<std::uint32_t> curto = bom;
    curto.pop_back();
    std::vector<std::uint32_t> traseiraFora = bom;
    traseiraFora[0] = 3 + 5 * 31;  // type 3 has rear positions 0 to 30
    for (const auto &ruim : {std::vector<std::uint32_t>{}, curto, traseiraFora}) {
        EXPECT_FALSE(Gerador::restaurar(ruim, Matematica::Sistema));
        EXPECT_FALSE(Gerador::restaurar(ruim, Matematica::Portatil));
    }
    EXPECT_EQ(Gerador::emUso(), Matematica::Sistema);
    EXPECT_EQ(sorteios(10), seguintes);
}

// The program's own generator is the C library's rand() to the bit: over the seeds the C
// library takes as negative words, 0 (taken as 1) and thousands of others, and over long runs.
TEST(Gerador, OwnDrawsWhatRandDraws)
{
    const DeVolta volta;
    std::vector<unsigned> sementes = {0, 1, 2, 42, 127773, 16807, 0x7ffffffeu, 0x7fffffffu,
                                      0x80000000u, 0x80000001u, 0xfffffffeu, 0xffffffffu};
    std::mt19937 m(2026);
    for (int i = 0; i < 3000; ++i)
        sementes.push_back(static_cast<unsigned>(m()));
    for (unsigned s : sementes) {
        Aditivo a;
        a.semear(s);
        std::srand(s);
        const int n = s % 100 == 0 ? 200000 : 1000;
        int i = 0;
        while (i < n && static_cast<int>(a.sortear()) == std::rand())
            ++i;
        ASSERT_EQ(i, n) << "seed " << s;
    }
    // A run longer than the table's period of words, reseeded in the middle.
    Aditivo a;
    std::srand(20261231);
    a.semear(20261231);
    for (int k = 0; k < 2; ++k) {
        for (int i = 0; i < 5000000; ++i)
            ASSERT_EQ(static_cast<int>(a.sortear()), std::rand()) << "draw " << i;
        std::srand(7);
        a.semear(7);
    }
}

// The same seed and draws leave the same words in both, with the rear at each of its places, and
// each continues from the other's state: a checkpoint of either resumes in either.
TEST(Gerador, OwnStateIsTheCLibrarysWordForWord)
{
    const DeVolta volta;
    for (int passos = 0; passos < 40; ++passos) {
        Gerador::semear(321, Matematica::Sistema);
        sorteios(passos);
        const std::vector<std::uint32_t> doSistema = Gerador::estado();
        Gerador::semear(321, Matematica::Portatil);
        sorteiosProprios(passos);
        const std::vector<std::uint32_t> proprio = Gerador::estado();
        ASSERT_EQ(proprio, doSistema) << "after " << passos << " draws";

        ASSERT_TRUE(Gerador::restaurar(doSistema, Matematica::Portatil));
        const std::vector<int> seguintes = sorteiosProprios(100);
        ASSERT_TRUE(Gerador::restaurar(proprio, Matematica::Sistema));
        EXPECT_EQ(sorteios(100), seguintes);
    }
}

// Every type of random()'s state, as initstate() makes it with buffers of each size, continues
// in the own generator as in the C library, and srand() then seeds the type the state names.
TEST(Gerador, OwnContinuesEveryTypeOfState)
{
    const DeVolta volta;
    static char tabela[256];
    for (std::size_t tamanho : {8, 32, 64, 128, 256}) {
        for (unsigned s : {1u, 99u, 0x9e3779b9u}) {
            SCOPED_TRACE(testing::Message() << tamanho << " bytes, seed " << s);
            initstate(s, tabela, tamanho);
            sorteios(static_cast<int>(s % 50));
            const std::vector<std::uint32_t> e = Gerador::estado();
            ASSERT_EQ(e.size(), tamanho < 32 ? 2 : tamanho / 4);
            ASSERT_TRUE(Gerador::restaurar(e, Matematica::Portatil));
            const std::vector<int> proprios = sorteiosProprios(2000);
            EXPECT_EQ(sorteios(2000), proprios);

            std::srand(s + 1);
            Gerador::semear(s + 1, Matematica::Portatil);
            const std::vector<int> semeados = sorteiosProprios(2000);
            EXPECT_EQ(sorteios(2000), semeados);
            Gerador::restaurar(Aditivo().estado(), Matematica::Sistema);
        }
    }
}

// Once the own generator is seeded, the C library's rand() and srand() around it change nothing
// of what it draws; seeding the C library's again puts rand() back in use.
TEST(Gerador, DrawsComeFromTheGeneratorChosen)
{
    const DeVolta volta;
    Aditivo a;
    a.semear(5);
    Gerador::semear(5, Matematica::Portatil);
    EXPECT_EQ(Gerador::emUso(), Matematica::Portatil);
    for (int i = 0; i < 1000; ++i) {
        std::srand(static_cast<unsigned>(i));
        std::rand();
        ASSERT_EQ(Gerador::sortear(), a.sortear()) << "draw " << i;
    }
    Gerador::semear(8, Matematica::Sistema);
    EXPECT_EQ(Gerador::emUso(), Matematica::Sistema);
    const std::vector<int> doSistema = sorteiosProprios(100);
    std::srand(8);
    EXPECT_EQ(sorteios(100), doSistema);
}

// A world built seeds the C library's generator from the clock; one given the program's own maths
// afterwards seeds the own one from the clock when asked.
TEST(Gerador, AWorldSeedsTheGeneratorOfItsMaths)
{
    const DeVolta volta;
    Gerador::semear(1, Matematica::Portatil);
    Mundo w;
    EXPECT_EQ(Gerador::emUso(), Matematica::Sistema);
    w.maths = Matematica::Portatil;
    w.semearPeloRelogio();
    EXPECT_EQ(Gerador::emUso(), Matematica::Portatil);
    EXPECT_NE(Gerador::estado(), Aditivo().estado());  // seeded, by a clock past 1970
}
