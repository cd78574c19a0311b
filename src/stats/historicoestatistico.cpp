/*
 * Keeps the latest rows in a ring and writes them out in order of age. acrescentar fills the
 * vector up to limite, then overwrites at inicio, and operator[] turns an age into a slot.
 */
#include "stats/historicoestatistico.h"

#include <algorithm>

// At least one row, since limite is a divisor in acrescentar.
HistoricoEstatistico::HistoricoEstatistico(std::size_t capacidade)
    : limite(std::max<std::size_t>(capacidade, 1))
{
}

void HistoricoEstatistico::acrescentar(const LinhaEstatistica &linha)
{
    if (linhas.size() < limite) {
        // Reserving the whole ring at once keeps a sample from ever copying the history.
        if (linhas.capacity() < limite)
            linhas.reserve(limite);
        linhas.push_back(linha);
        return;
    }
    linhas[inicio] = linha;
    inicio = (inicio + 1) % limite;
    ++perdidas;
}

void HistoricoEstatistico::esvaziar()
{
    linhas.clear();
    inicio = 0;
    perdidas = 0;
}

const LinhaEstatistica &HistoricoEstatistico::operator[](std::size_t i) const
{
    // With room for 3 and rows A, B, C, D, D sits in slot 0 and inicio is 1, so index 0 gives B
    // and index 2 gives D. An empty history must not be indexed, as the divisor would be zero.
    return linhas[(inicio + i) % linhas.size()];
}

void HistoricoEstatistico::gravar(FILE *f) const
{
    const std::string c = LinhaEstatistica::cabecalho() + '\n';
    std::fputs(c.c_str(), f);
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const std::string l = (*this)[i].csv() + '\n';
        std::fputs(l.c_str(), f);
    }
}
