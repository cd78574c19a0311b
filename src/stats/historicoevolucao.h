#ifndef ZENTOKA_HISTORICOEVOLUCAO_H
#define ZENTOKA_HISTORICOEVOLUCAO_H

#include "stats/amostraevolucao.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

// The evolution samples of one world, oldest first, for the whole of its run: at most one every
// `espaco` cycles of the samples it is offered (cutting the clades costs more than the rest of
// a statistics sample), and once the room is full every other sample is let go and from then on
// only every other one is kept, so the kept ones stay evenly spaced and always reach back to the
// world's start.
class HistoricoEvolucao {
public:
    // About 4 MB of samples at most.
    static constexpr std::size_t capacidadePadrao = 10000;
    // At Fast and Fastest the window samples every 10 cycles: one in five of those.
    static constexpr std::uint32_t espacoPadrao = 50;

    // Samples cut at most `clades` clades, the colours the views have.
    explicit HistoricoEvolucao(int clades, std::uint32_t espaco = espacoPadrao,
                               std::size_t capacidade = capacidadePadrao);

    int clades() const { return maximoClades; }
    // Samples w (its lock held) when this sample is one to keep.
    void amostrar(const Mundo &w);
    void acrescentar(const AmostraEvolucao &a);
    void esvaziar();

    std::size_t tamanho() const { return amostras.size(); }
    const AmostraEvolucao &operator[](std::size_t i) const { return amostras[i]; }
    const AmostraEvolucao &ultima() const { return amostras.back(); }
    // How many samples go by for each one kept.
    std::uint32_t passo() const { return intervalo; }
    // Changes with every sample kept and every emptying, so that a view redraws only then.
    std::uint64_t versao() const { return mudancas; }

    // The header and the kept samples, oldest first, each ending in a line end.
    void gravar(FILE *f) const;

private:
    int maximoClades;
    std::uint32_t espaco;
    std::size_t limite;
    std::uint32_t ultimoCiclo = 0;  // of the last sample offered past the spacing
    std::vector<AmostraEvolucao> amostras;
    std::uint32_t intervalo = 1;
    std::uint32_t vistas = 0;  // samples offered since the last one kept
    std::uint64_t mudancas = 0;
};

#endif
