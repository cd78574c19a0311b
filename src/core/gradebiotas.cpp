#include "core/gradebiotas.h"

#include <algorithm>

namespace {

constexpr double ladoBiotas = 64.0, ladoBiotasMaximo = 512.0;
constexpr int maximoCelulas = 512;
// Below this many, candidates are sorted rather than marked, and gathered even where they are
// most of what is left, the creatures of the cells being few.
constexpr std::size_t muitos = 64;
constexpr std::size_t quarto = 4;
// Whether gathering this many creatures, fixos of them looked at one by one, costs more than the
// quick test of each of the pendentes in turn: the gathering holds more than a quarter of them,
// and the heads looked at one by one alone do, or the gathering is more than a few to sort.
bool demais(std::size_t juntos, std::size_t fixos, std::size_t pendentes)
{
    return juntos * quarto > pendentes && (juntos > muitos || fixos * quarto > pendentes);
}

// Sides tried for the cells: the one the density asks for and its doublings up to the largest.
constexpr int lados = 4;

}  // namespace

// Heads no bigger than a cell's side are kept in the cells; bigger ones are looked at by every
// search. The side is the density's, doubled while that leaves fewer heads to every search
// than the wider cells add to each: a population whose heads grow keeps its cells.
double GradeBiotas::ladoPara(std::uint32_t largura, std::uint32_t altura, int maiorCabeca) const
{
    const double base = ladoPorDensidade(ladoBiotas, ladoBiotasMaximo, largura, altura, lugares.size());
    if (maiorCabeca <= base)
        return base;
    // Heads by the first side among base, 2 base, ... that holds them (lados: none).
    std::size_t porLado[lados + 1] = {};
    int maiorPorLado[lados + 1] = {};
    std::size_t finitos = 0;
    for (const Lugar &l : lugares) {
        if (l.celula == especial)
            continue;
        ++finitos;
        int k = 0;
        while (k < lados && l.massa > base * static_cast<double>(1 << k))
            ++k;
        ++porLado[k];
        maiorPorLado[k] = std::max(maiorPorLado[k], l.massa);
    }
    const double area = std::max(1.0, static_cast<double>(largura) * static_cast<double>(altura));
    const double densidade = static_cast<double>(finitos) / area;
    double escolhido = base, menorCusto = -1.0;
    std::size_t acima = finitos;
    int maior = 0;
    for (int k = 0; k < lados; ++k) {
        const double lado = base * static_cast<double>(1 << k);
        if (k > 0 && lado > ladoBiotasMaximo)
            break;
        acima -= porLado[k];
        maior = std::max(maior, maiorPorLado[k]);
        // A search spans the two heads and a cell on each axis, and meets its creatures.
        Grade g;
        g.ajustar(lado, largura, altura, maximoCelulas);
        const double vao = 4.0 * maior + g.lado + 4.0;
        const double custo = std::min(vao * vao * densidade, static_cast<double>(finitos)) +
                             static_cast<double>(acima);
        if (menorCusto < 0.0 || custo < menorCusto) {
            menorCusto = custo;
            escolhido = lado;
        }
    }
    return escolhido;
}

void GradeBiotas::montar(std::vector<Biota *> &biotas, std::uint32_t largura, std::uint32_t altura)
{
    biotas_.swap(biotas);
    biotas.clear();
    const std::size_t n = biotas_.size();
    lugares.resize(n);
    int maiorCabeca = 0;
    for (std::size_t j = 0; j < n; ++j) {
        const Biota &b = *biotas_[j];
        Lugar &l = lugares[j];
        l.x = b.position.x;
        l.y = b.position.y;
        l.massa = b.headmass;
        const bool emLugar = finito(b.position);
        l.celula = emLugar ? fora : especial;
        maiorCabeca = std::max(maiorCabeca, emLugar ? b.headmass : 0);
    }
    // Every creature leaves its cell when it steps, so after a whole tick the cells are empty
    // again and need no clearing unless the world changed size.
    const Grade anterior = grade;
    grade.ajustar(ladoPara(largura, altura, maiorCabeca), largura, altura, maximoCelulas);
    if (ligados != 0 || !(anterior == grade) || cabeca.size() != grade.celulas()) {
        cabeca.assign(grade.celulas(), fora);
        quantos.assign(grade.celulas(), 0);
        ligados = 0;
    }
    // One place more than creatures: where a link to no one is written, so linking and
    // unlinking need no branch on whether a neighbour exists.
    prox.resize(n + 1);
    ant.resize(n + 1);
    grandes.clear();
    especiais.clear();
    maiorMassa = 0.0;
    for (std::size_t j = 0; j < n; ++j) {
        const int jj = static_cast<int>(j);
        Lugar &l = lugares[j];
        if (l.celula == especial) {
            especiais.push_back(jj);
        } else if (l.massa > grade.lado) {
            l.celula = grande;
            grandes.push_back(jj);
        } else {
            maiorMassa = std::max(maiorMassa, static_cast<double>(l.massa));
            ligar(jj, grade.celula(l.x, l.y));
        }
    }
}

// Into list order. A large gathering is put in order through a mark per place, which costs
// one bit per creature still to step instead of a sort.
void GradeBiotas::ordenar()
{
    if (candidatos.size() < 2)
        return;
    if (candidatos.size() <= muitos) {
        std::sort(candidatos.begin(), candidatos.end());
        return;
    }
    marcas.resize((biotas_.size() + 63) / 64, 0);
    std::size_t menor = biotas_.size(), maior = 0;
    for (int j : candidatos) {
        const std::size_t jj = static_cast<std::size_t>(j);
        marcas[jj / 64] |= std::uint64_t{1} << (jj % 64);
        menor = std::min(menor, jj / 64);
        maior = std::max(maior, jj / 64);
    }
    candidatos.clear();
    for (std::size_t q = menor; q <= maior; ++q) {
        std::uint64_t m = marcas[q];
        marcas[q] = 0;
        while (m) {
            const int b = __builtin_ctzll(m);
            candidatos.push_back(static_cast<int>(q * 64 + static_cast<std::size_t>(b)));
            m &= m - 1;
        }
    }
}

// The place of creature j, or the spare place after the last one for no one (fora, -1, is the
// largest of all as an unsigned number).
std::size_t GradeBiotas::ouDespejo(int j) const
{
    return std::min(static_cast<std::size_t>(static_cast<unsigned>(j)), biotas_.size());
}

void GradeBiotas::ligar(int j, int c)
{
    const std::size_t jj = static_cast<std::size_t>(j);
    const std::size_t cc = static_cast<std::size_t>(c);
    const int primeiro = cabeca[cc];
    prox[jj] = primeiro;
    ant[jj] = fora;
    ant[ouDespejo(primeiro)] = j;
    cabeca[cc] = j;
    ++quantos[cc];
    lugares[jj].celula = c;
    ++ligados;
}

void GradeBiotas::desligar(int j)
{
    const std::size_t jj = static_cast<std::size_t>(j);
    const int c = lugares[jj].celula;
    lugares[jj].celula = fora;
    if (c < 0)
        return;
    const std::size_t cc = static_cast<std::size_t>(c);
    const int a = ant[jj], p = prox[jj];
    prox[ouDespejo(a)] = p;
    const int primeiro = cabeca[cc];
    cabeca[cc] = a == fora ? p : primeiro;
    ant[ouDespejo(p)] = a;
    --quantos[cc];
    --ligados;
}

void GradeBiotas::mover(int j)
{
    const std::size_t jj = static_cast<std::size_t>(j);
    const Vetor p = biotas_[jj]->position;
    Lugar &l = lugares[jj];
    l.x = p.x;
    l.y = p.y;
    const int c = l.celula;
    if (c == especial)
        return;
    if (!finito(p)) {
        desligar(j);
        lugares[jj].celula = especial;
        especiais.push_back(j);
        return;
    }
    if (c < 0)
        return;
    const int nova = grade.celula(l.x, l.y);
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
        const Lugar &l = lugares[static_cast<std::size_t>(j)];
        const double r = alcanceSeguro(h + l.massa) + folga;
        if (std::fabs(l.x - px) <= r && std::fabs(l.y - py) <= r)
            candidatos.push_back(j);
    };

    // The big heads after place depois: grandes is in list order.
    const auto grandesDepois = std::upper_bound(grandes.begin(), grandes.end(), limite);
    const std::size_t fixos = static_cast<std::size_t>(grandes.end() - grandesDepois) + especiais.size();
    const double r = alcanceSeguro(h + maiorMassa) + folga;
    if (r >= 0.0) {
        const Grade::Janela jn = grade.janela(px, py, r);
        if (jn.celulas() > static_cast<double>(pendentes)) {
            for (std::size_t j = depois + 1; j < biotas_.size(); ++j)
                if (lugares[j].celula >= 0)
                    aceitar(static_cast<int>(j));
        } else {
            std::size_t nasCelulas = 0;
            for (int l = jn.l0; l <= jn.l1; ++l)
                for (int c = jn.c0; c <= jn.c1; ++c)
                    nasCelulas += static_cast<std::size_t>(quantos[static_cast<std::size_t>(l * grade.nx + c)]);
            if (demais(nasCelulas, fixos, pendentes))
                return nullptr;
            // As with the grains, every creature of the cells is written and only those in
            // the square kept: no branch to guess wrong.
            candidatos.resize(nasCelulas);
            std::size_t guardados = 0;
            for (int l = jn.l0; l <= jn.l1; ++l)
                for (int c = jn.c0; c <= jn.c1; ++c)
                    for (int j = cabeca[static_cast<std::size_t>(l * grade.nx + c)]; j != fora;
                         j = prox[static_cast<std::size_t>(j)]) {
                        const Lugar &lj = lugares[static_cast<std::size_t>(j)];
                        const double rj = alcanceSeguro(h + lj.massa) + folga;
                        candidatos[guardados] = j;
                        guardados += (j > limite) & (std::fabs(lj.x - px) <= rj) & (std::fabs(lj.y - py) <= rj);
                    }
            candidatos.resize(guardados);
        }
    }
    for (auto g = grandesDepois; g != grandes.end(); ++g)
        aceitar(*g);
    for (int j : especiais)
        if (j > limite)
            candidatos.push_back(j);
    if (demais(candidatos.size(), fixos, pendentes))
        return nullptr;
    ordenar();
    return &candidatos;
}
