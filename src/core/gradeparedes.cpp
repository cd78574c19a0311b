#include "core/gradeparedes.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Walls are few and long: cells of this side keep each wall's list of cells short.
constexpr double ladoParedes = 256.0;
constexpr int maximoCelulas = 512;
constexpr std::size_t muitas = 64;
constexpr std::size_t quarto = 4;

}  // namespace

void GradeParedes::montar(const Mundo &w)
{
    // Walls seldom change between ticks: the cells of the last tick serve while the walls and
    // the world's size are exactly as they were.
    const auto mesmos = [](Vetor a, Vetor b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    Grade nova = grade;
    nova.ajustar(ladoParedes, w.width, w.height, maximoCelulas);
    std::size_t n = 0;
    bool iguais = nova == grade && !inicio.empty();
    for (auto it = w.walls.begin(); iguais && it != w.walls.end(); ++it, ++n)
        iguais = n < paredes.size() && mesmos(it->p1, paredes[n].p1) && mesmos(it->p2, paredes[n].p2);
    if (iguais && n == paredes.size())
        return;

    paredes.assign(w.walls.begin(), w.walls.end());
    caixas.clear();
    semprePerto.clear();
    grade = nova;
    const std::size_t celulas = grade.celulas();
    inicio.assign(celulas + 1, 0);
    selo.assign(paredes.size(), 0);
    consulta = 0;
    ultimaQueEscondeu = 0;
    const double infinito = std::numeric_limits<double>::infinity();
    const auto emCelulas = [&](const Caixa &c, auto &&f) {
        const int c0 = grade.coluna(c.x0), c1 = grade.coluna(c.x1);
        const int l0 = grade.linha(c.y0), l1 = grade.linha(c.y1);
        for (int l = l0; l <= l1; ++l)
            for (int k = c0; k <= c1; ++k)
                f(static_cast<std::size_t>(l * grade.nx + k));
    };
    // A wall over more than a quarter of the cells would be met by most searches anyway.
    const auto ampla = [&](const Caixa &c) {
        const double n = static_cast<double>(grade.coluna(c.x1) - grade.coluna(c.x0) + 1) *
                         (grade.linha(c.y1) - grade.linha(c.y0) + 1);
        return n * 4.0 > static_cast<double>(celulas);
    };
    std::vector<bool> nasCelulas(paredes.size(), false);
    for (std::size_t k = 0; k < paredes.size(); ++k) {
        const Parede &p = paredes[k];
        if (finito(p.p1) && finito(p.p2)) {
            caixas.push_back({std::min<double>(p.p1.x, p.p2.x), std::max<double>(p.p1.x, p.p2.x),
                              std::min<double>(p.p1.y, p.p2.y), std::max<double>(p.p1.y, p.p2.y)});
            nasCelulas[k] = !ampla(caixas.back());
        } else {
            caixas.push_back({-infinito, infinito, -infinito, infinito});
        }
        if (nasCelulas[k])
            emCelulas(caixas[k], [&](std::size_t c) { ++inicio[c + 1]; });
        else
            semprePerto.push_back(static_cast<int>(k));
    }
    for (std::size_t c = 0; c < celulas; ++c)
        inicio[c + 1] += inicio[c];
    porCelula.resize(static_cast<std::size_t>(inicio[celulas]));
    std::vector<int> cursor(inicio.begin(), inicio.end() - 1);
    for (std::size_t k = 0; k < paredes.size(); ++k)
        if (nasCelulas[k])
            emCelulas(caixas[k], [&](std::size_t cel) {
                porCelula[static_cast<std::size_t>(cursor[cel]++)] = static_cast<int>(k);
            });
}

bool GradeParedes::esconde(Vetor g, Vetor p) const
{
    const std::size_t n = paredes.size();
    if (n == 0)
        return false;
    // A wall that hid one grain often hides the next: the walls' verdicts do not depend on the
    // order they are asked in.
    if (ultimaQueEscondeu < n && paredeEsconde(paredes[ultimaQueEscondeu], g, p))
        return true;
    // Eight walls at a time, free of branches inside, with an early end between them.
    std::size_t k = 0;
    for (; k + 8 <= n; k += 8) {
        int bloqueia = 0;
        for (std::size_t q = k; q < k + 8; ++q)
            bloqueia |= static_cast<int>(paredeEsconde(paredes[q], g, p));
        if (bloqueia)
            break;
    }
    for (; k < n; ++k)
        if (paredeEsconde(paredes[k], g, p)) {
            ultimaQueEscondeu = k;
            return true;
        }
    return false;
}

const std::vector<int> *GradeParedes::coletar(Vetor p0, double r, int depois)
{
    const Grade::Janela j = grade.janela(p0.x, p0.y, r);
    if (!finito(p0) || j.celulas() > static_cast<double>(paredes.size()))
        return nullptr;
    // Gathering and merging this many walls, when they are also more than a quarter of the walls
    // still to come, costs more than the quick test of each of the rest in turn.
    std::size_t listadas = semprePerto.size();
    for (int l = j.l0; l <= j.l1; ++l)
        listadas += static_cast<std::size_t>(inicio[static_cast<std::size_t>(l * grade.nx + j.c1 + 1)] -
                                             inicio[static_cast<std::size_t>(l * grade.nx + j.c0)]);
    const std::size_t restantes = paredes.size() - static_cast<std::size_t>(depois + 1);
    if (listadas > muitas && listadas * quarto > restantes)
        return nullptr;
    if (++consulta == 0) {
        std::fill(selo.begin(), selo.end(), 0u);
        consulta = 1;
    }
    candidatas.clear();
    // Each cell's list and the walls every search takes are in list order: the candidates come
    // as runs in order, merged below instead of sorted.
    fronteiras.clear();
    const auto tomar = [&](int k) {
        const std::size_t kk = static_cast<std::size_t>(k);
        if (k > depois && selo[kk] != consulta && !longe(kk, p0, r)) {
            selo[kk] = consulta;
            candidatas.push_back(k);
        }
    };
    const auto fecharCorrida = [&] {
        if (fronteiras.empty() ? !candidatas.empty() : fronteiras.back() != candidatas.size())
            fronteiras.push_back(candidatas.size());
    };
    for (int k : semprePerto)
        tomar(k);
    fecharCorrida();
    for (int l = j.l0; l <= j.l1; ++l)
        for (int c = j.c0; c <= j.c1; ++c) {
            const std::size_t cel = static_cast<std::size_t>(l * grade.nx + c);
            for (int q = inicio[cel]; q < inicio[cel + 1]; ++q)
                tomar(porCelula[static_cast<std::size_t>(q)]);
            fecharCorrida();
        }
    // Runs merged two by two until one is left.
    while (fronteiras.size() > 1) {
        auxiliar.clear();
        std::size_t ini = 0, m = 0;
        for (; m + 1 < fronteiras.size(); m += 2) {
            const auto a = candidatas.begin();
            std::merge(a + static_cast<long>(ini), a + static_cast<long>(fronteiras[m]),
                       a + static_cast<long>(fronteiras[m]), a + static_cast<long>(fronteiras[m + 1]),
                       std::back_inserter(auxiliar));
            fronteiras[m / 2] = fronteiras[m + 1];
            ini = fronteiras[m + 1];
        }
        if (m < fronteiras.size()) {
            auxiliar.insert(auxiliar.end(), candidatas.begin() + static_cast<long>(ini), candidatas.end());
            fronteiras[m / 2] = fronteiras[m];
            ++m;
        }
        fronteiras.resize((m + 1) / 2);
        candidatas.swap(auxiliar);
    }
    return &candidatas;
}
