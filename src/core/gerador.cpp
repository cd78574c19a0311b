#include "core/gerador.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

// The degrees of random()'s five generator types and the distance between their front and rear
// positions; a state holds a header word and the table (one word for the first type).
constexpr std::uint32_t graus[] = {0, 7, 15, 31, 63};
constexpr std::uint32_t separacoes[] = {0, 3, 1, 3, 1};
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

std::vector<std::uint32_t> estadoDoSistema()
{
    // Leaving the current state records its rear position in its header word.
    char *atual = initstate(1, bytes(rascunho), sizeof rascunho);
    std::uint32_t cabeca = 0;
    std::memcpy(&cabeca, atual, sizeof cabeca);
    std::vector<std::uint32_t> e(Gerador::palavras(cabeca));
    std::memcpy(e.data(), atual, e.size() * sizeof(std::uint32_t));
    setstate(atual);
    return e;
}

void restaurarSistema(const std::vector<std::uint32_t> &e)
{
    initstate(1, bytes(rascunho), sizeof rascunho);
    std::memcpy(restaurado, e.data(), e.size() * sizeof(std::uint32_t));
    setstate(bytes(restaurado));
}

}  // namespace

std::vector<std::uint32_t> Aditivo::estado() const
{
    std::vector<std::uint32_t> e{tipo == 0 ? 0 : tipo + tipos * tras};
    e.insert(e.end(), tabela, tabela + (tipo == 0 ? 1 : grau));
    return e;
}

void Aditivo::restaurar(const std::vector<std::uint32_t> &e)
{
    tipo = e[0] % tipos;
    grau = graus[tipo];
    separacao = separacoes[tipo];
    tras = e[0] / tipos;
    frente = tipo == 0 ? 0 : (tras + separacao) % grau;
    std::copy(e.begin() + 1, e.end(), tabela);
}

std::size_t Gerador::palavras(std::uint32_t cabeca)
{
    const std::uint32_t tipo = cabeca % tipos;
    const std::uint32_t traseira = cabeca / tipos;
    if (tipo == 0)
        return traseira == 0 ? 2 : 0;
    return traseira < graus[tipo] ? 1 + graus[tipo] : 0;
}

void Gerador::semear(unsigned s, Matematica m)
{
    proprioEmUso = m == Matematica::Portatil;
    if (proprioEmUso)
        proprio.semear(s);
    else
        std::srand(s);
}

std::vector<std::uint32_t> Gerador::estado()
{
    return proprioEmUso ? proprio.estado() : estadoDoSistema();
}

bool Gerador::restaurar(const std::vector<std::uint32_t> &e, Matematica m)
{
    if (e.empty() || palavras(e[0]) != e.size() || e.size() > std::size(restaurado))
        return false;
    proprioEmUso = m == Matematica::Portatil;
    if (proprioEmUso)
        proprio.restaurar(e);
    else
        restaurarSistema(e);
    return true;
}
