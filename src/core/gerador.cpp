#include "core/gerador.h"

#include <cstdlib>
#include <cstring>

namespace {

// The degrees of random()'s five generator types; a state holds a header word and the table.
constexpr std::uint32_t graus[] = {0, 7, 15, 31, 63};
constexpr std::uint32_t tipos = 5;

// setstate() writes the rear position of the state it leaves into that state's header, and
// initstate() reseeds the buffer it is given: a restore first steps onto this scratch state,
// so that neither ever writes into the state being put in place or taken. Two words make it
// the one-word type, which reseeding does not stir hundreds of times as it does the others.
std::int32_t rascunho[2];
// The state rand() continues from after a restore; random() keeps using this buffer.
std::int32_t restaurado[64];

char *bytes(std::int32_t *p)
{
    return reinterpret_cast<char *>(p);
}

}  // namespace

std::size_t Gerador::palavras(std::uint32_t cabeca)
{
    const std::uint32_t tipo = cabeca % tipos;
    const std::uint32_t traseira = cabeca / tipos;
    if (tipo == 0)
        return traseira == 0 ? 2 : 0;
    return traseira < graus[tipo] ? 1 + graus[tipo] : 0;
}

std::vector<std::uint32_t> Gerador::estado()
{
    // Leaving the current state records its rear position in its header word.
    char *atual = initstate(1, bytes(rascunho), sizeof rascunho);
    std::uint32_t cabeca = 0;
    std::memcpy(&cabeca, atual, sizeof cabeca);
    std::vector<std::uint32_t> e(palavras(cabeca));
    std::memcpy(e.data(), atual, e.size() * sizeof(std::uint32_t));
    setstate(atual);
    return e;
}

bool Gerador::restaurar(const std::vector<std::uint32_t> &e)
{
    if (e.empty() || palavras(e[0]) != e.size() || e.size() > std::size(restaurado))
        return false;
    initstate(1, bytes(rascunho), sizeof rascunho);
    std::memcpy(restaurado, e.data(), e.size() * sizeof(std::uint32_t));
    setstate(bytes(restaurado));
    return true;
}
