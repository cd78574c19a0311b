/*
 * Thins a stream of samples so that a whole run fits in limited room. amostrar applies the cycle
 * spacing and then the step intervalo, and acrescentar stores the sample, halving the history
 * first when it is full.
 */
#include "stats/historicoevolucao.h"

#include "core/mundo.h"

#include <algorithm>

HistoricoEvolucao::HistoricoEvolucao(int clades, std::uint32_t espaco, std::size_t capacidade)
    : maximoClades(std::clamp(clades, 1, AmostraEvolucao::cladesMaximas)), espaco(espaco),
      limite(std::max<std::size_t>(capacidade, 2))
{
}

void HistoricoEvolucao::amostrar(const Mundo &w)
{
    // The first sample of a world is always kept.
    if (!amostras.empty()) {
        // The first test keeps the unsigned subtraction from wrapping when the cycle count has
        // gone back; such a sample counts as spaced enough.
        if (w.cicles >= ultimoCiclo && w.cicles - ultimoCiclo < espaco)
            return;
        ultimoCiclo = w.cicles;
        // With espaco 50 and intervalo 2, about one sample in 100 cycles is kept.
        if (++vistas < intervalo)
            return;
    }
    ultimoCiclo = w.cicles;
    acrescentar(AmostraEvolucao(w, maximoClades));
}

void HistoricoEvolucao::acrescentar(const AmostraEvolucao &a)
{
    vistas = 0;
    ++mudancas;
    if (amostras.size() >= limite) {
        // Even places stay, so the first sample is never lost. With a limit of 4, samples 0 to 3
        // become 0 and 2, sample 4 joins them, and the doubled interval continues that spacing.
        std::size_t j = 0;
        for (std::size_t i = 0; i < amostras.size(); i += 2)
            amostras[j++] = amostras[i];
        amostras.resize(j);
        intervalo *= 2;
    }
    amostras.push_back(a);
}

void HistoricoEvolucao::esvaziar()
{
    amostras.clear();
    intervalo = 1;
    vistas = 0;
    ultimoCiclo = 0;
    ++mudancas;
}

void HistoricoEvolucao::gravar(FILE *f) const
{
    const std::string c = AmostraEvolucao::cabecalho(maximoClades) + '\n';
    std::fputs(c.c_str(), f);
    for (const AmostraEvolucao &a : amostras) {
        const std::string l = a.csv(maximoClades) + '\n';
        std::fputs(l.c_str(), f);
    }
}
