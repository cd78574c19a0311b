#include "gradebiotas.h"

#include <algorithm>

namespace {

// Heads bigger than this are few and are looked at one by one, so that one big head does not
// widen every search.
constexpr double cabecaGrande = 64.0;
constexpr double ladoBiotas = 64.0, ladoBiotasMaximo = 512.0;
constexpr int maximoCelulas = 512;
// Gathering and sorting this many candidates, when they are also more than a quarter of the
// creatures still to step, costs more than the quick test of each of the rest in turn.
constexpr std::size_t muitos = 64;
constexpr std::size_t quarto = 4;

}  // namespace

void GradeBiotas::montar(std::vector<Biota *> &biotas, std::uint32_t largura, std::uint32_t altura)
{
    biotas_.swap(biotas);
    biotas.clear();
    const std::size_t n = biotas_.size();
    // Every creature leaves its cell when it steps, so after a whole tick the cells are empty
    // again and need no clearing unless the world changed size.
    const Grade anterior = grade;
    grade.ajustar(ladoPorDensidade(ladoBiotas, ladoBiotasMaximo, largura, altura, n), largura, altura,
                  maximoCelulas);
    if (ligados != 0 || !(anterior == grade) || cabeca.size() != grade.celulas()) {
        cabeca.assign(grade.celulas(), fora);
        quantos.assign(grade.celulas(), 0);
        ligados = 0;
    }
    bx.resize(n);
    by.resize(n);
    massas.resize(n);
    prox.resize(n);
    ant.resize(n);
    celulaDe.resize(n);
    grandes.clear();
    especiais.clear();
    maiorMassa = 0.0;
    for (std::size_t j = 0; j < n; ++j) {
        const Biota &b = *biotas_[j];
        const int jj = static_cast<int>(j);
        bx[j] = b.position.x;
        by[j] = b.position.y;
        massas[j] = b.headmass;
        if (!finito(b.position)) {
            celulaDe[j] = especial;
            especiais.push_back(jj);
        } else if (b.headmass > cabecaGrande) {
            celulaDe[j] = grande;
            grandes.push_back(jj);
        } else {
            maiorMassa = std::max(maiorMassa, static_cast<double>(b.headmass));
            ligar(jj, grade.celula(bx[j], by[j]));
        }
    }
}

void GradeBiotas::ligar(int j, int c)
{
    const std::size_t jj = static_cast<std::size_t>(j);
    const std::size_t cc = static_cast<std::size_t>(c);
    const int primeiro = cabeca[cc];
    prox[jj] = primeiro;
    ant[jj] = fora;
    if (primeiro != fora)
        ant[static_cast<std::size_t>(primeiro)] = j;
    cabeca[cc] = j;
    ++quantos[cc];
    celulaDe[jj] = c;
    ++ligados;
}

void GradeBiotas::desligar(int j)
{
    const std::size_t jj = static_cast<std::size_t>(j);
    const int c = celulaDe[jj];
    celulaDe[jj] = fora;
    if (c < 0)
        return;
    const std::size_t cc = static_cast<std::size_t>(c);
    if (ant[jj] != fora)
        prox[static_cast<std::size_t>(ant[jj])] = prox[jj];
    else
        cabeca[cc] = prox[jj];
    if (prox[jj] != fora)
        ant[static_cast<std::size_t>(prox[jj])] = ant[jj];
    --quantos[cc];
    --ligados;
}

void GradeBiotas::mover(int j)
{
    const std::size_t jj = static_cast<std::size_t>(j);
    const Vetor p = biotas_[jj]->position;
    bx[jj] = p.x;
    by[jj] = p.y;
    const int c = celulaDe[jj];
    if (c == especial)
        return;
    if (!finito(p)) {
        desligar(j);
        celulaDe[jj] = especial;
        especiais.push_back(j);
        return;
    }
    if (c < 0)
        return;
    const int nova = grade.celula(bx[jj], by[jj]);
    if (nova != c) {
        desligar(j);
        ligar(j, nova);
    }
}

const std::vector<int> *GradeBiotas::coletar(Vetor p0, double h, double folga, std::size_t depois)
{
    candidatos.clear();
    const double px = p0.x;
    const double py = p0.y;
    const int limite = static_cast<int>(depois);
    const std::size_t pendentes = biotas_.size() - depois - 1;
    const auto aceitar = [&](int j) {
        const std::size_t jj = static_cast<std::size_t>(j);
        const double r = alcanceSeguro(h + massas[jj]) + folga;
        if (std::fabs(bx[jj] - px) <= r && std::fabs(by[jj] - py) <= r)
            candidatos.push_back(j);
    };

    const double r = alcanceSeguro(h + maiorMassa) + folga;
    if (r >= 0.0) {
        const Grade::Janela jn = grade.janela(px, py, r);
        if (jn.celulas() > static_cast<double>(pendentes)) {
            for (std::size_t j = depois + 1; j < biotas_.size(); ++j)
                if (celulaDe[j] >= 0)
                    aceitar(static_cast<int>(j));
        } else {
            std::size_t nasCelulas = 0;
            for (int l = jn.l0; l <= jn.l1; ++l)
                for (int c = jn.c0; c <= jn.c1; ++c)
                    nasCelulas += static_cast<std::size_t>(quantos[static_cast<std::size_t>(l * grade.nx + c)]);
            if (nasCelulas > muitos && nasCelulas * quarto > pendentes)
                return nullptr;
            for (int l = jn.l0; l <= jn.l1; ++l)
                for (int c = jn.c0; c <= jn.c1; ++c)
                    for (int j = cabeca[static_cast<std::size_t>(l * grade.nx + c)]; j != fora;
                         j = prox[static_cast<std::size_t>(j)])
                        if (j > limite)
                            aceitar(j);
        }
    }
    for (int j : grandes)
        if (j > limite)
            aceitar(j);
    for (int j : especiais)
        if (j > limite)
            candidatos.push_back(j);
    if (candidatos.size() > muitos && candidatos.size() * quarto > pendentes)
        return nullptr;
    std::sort(candidatos.begin(), candidatos.end());
    return &candidatos;
}
