#ifndef ZENTOKA_HISTORICOESTATISTICO_H
#define ZENTOKA_HISTORICOESTATISTICO_H

#include "stats/linhaestatistica.h"

#include <cstddef>
#include <cstdio>
#include <vector>

// The rows of the samples taken so far, in a ring of fixed capacity: once it is full, each new
// row replaces the oldest. Adding a row copies about a hundred bytes and never allocates after
// the first one.
class HistoricoEstatistico {
public:
    // About 9 MB at the default capacity.
    static constexpr std::size_t capacidadePadrao = 100000;

    explicit HistoricoEstatistico(std::size_t capacidade = capacidadePadrao);

    void acrescentar(const LinhaEstatistica &linha);
    // Forgets every row, keeping the room taken for them.
    void esvaziar();
    std::size_t tamanho() const { return linhas.size(); }
    std::size_t capacidade() const { return limite; }
    // Rows that were dropped to make room.
    unsigned long long descartadas() const { return perdidas; }
    // The i-th kept row, the oldest at 0.
    const LinhaEstatistica &operator[](std::size_t i) const;

    // The header and the kept rows, oldest first, each ending in a line end.
    void gravar(FILE *f) const;

private:
    std::size_t limite;
    std::vector<LinhaEstatistica> linhas;
    std::size_t inicio = 0;  // index of the oldest row once the ring is full
    unsigned long long perdidas = 0;
};

#endif
