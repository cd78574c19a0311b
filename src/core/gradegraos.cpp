#include "core/gradegraos.h"

#include "core/conversao.h"
#include "core/geometria.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double ladoGraos = 128.0, ladoGraosMaximo = 1024.0;
constexpr int maximoCelulas = 512;
// Below this many grains in reach, gathering them costs less than any search in list order
// could save; above it, a search for the eaten grain among as many grains in list order costs
// at most as much again, and saves everything when the head is big enough to eat early.
constexpr std::size_t muitosGraos = 256;

}  // namespace

void GradeGraos::construir(Mundo &w)
{
    montada = true;
    grade.ajustar(ladoPorDensidade(ladoGraos, ladoGraosMaximo, w.width, w.height, w.graincount),
                  w.width, w.height, maximoCelulas);
    const std::size_t celulas = grade.celulas();
    lista.clear();
    gx.clear();
    gy.clear();
    celulaDe.clear();
    inicio.assign(celulas + 1, 0);
    for (auto g = w.grains.begin(); g != w.grains.end(); ++g) {
        const int c = grade.celula(g->x, g->y);
        lista.push_back(g);
        gx.push_back(g->x);
        gy.push_back(g->y);
        celulaDe.push_back(c);
        ++inicio[static_cast<std::size_t>(c) + 1];
    }
    for (std::size_t c = 0; c < celulas; ++c)
        inicio[c + 1] += inicio[c];
    porCelula.resize(lista.size());
    proximo.assign(inicio.begin(), inicio.end() - 1);
    for (std::size_t k = 0; k < lista.size(); ++k) {
        const std::size_t c = static_cast<std::size_t>(celulaDe[k]);
        porCelula[static_cast<std::size_t>(proximo[c]++)] = {gx[k], gy[k], static_cast<int>(k)};
    }
    vivo.assign(lista.size(), 1);
}

void GradeGraos::comer(Mundo &w, int k)
{
    const std::size_t kk = static_cast<std::size_t>(k);
    vivo[kk] = 0;
    w.removeGrain(lista[kk]);
}

// The plain scan over the grains in queue order, with its early end at the first grain eaten.
bool GradeGraos::emOrdemNaLista(Mundo &w, const GradeParedes &paredes, Vetor p, std::int64_t boca,
                                float vista, bool &alvo, float &t)
{
    std::uint32_t melhor = w.width;
    for (auto g = w.grains.begin(); g != w.grains.end(); ++g) {
        const std::uint32_t dist = naturalTruncado(distancia(*g, p));
        if (static_cast<std::int64_t>(dist) <= boca) {
            w.removeGrain(g);
            return true;
        }
        if (dist < melhor && static_cast<float>(dist) <= vista && !paredes.esconde(*g, p)) {
            melhor = dist;
            alvo = true;
            t = std::atan2(g->y - p.y, g->x - p.x);
        }
    }
    return false;
}

// The same over the grains as the cells hold them.
bool GradeGraos::emOrdem(Mundo &w, const GradeParedes &paredes, Vetor p, std::int64_t boca, float vista,
                         bool &alvo, float &t)
{
    std::uint32_t melhor = w.width;
    for (std::size_t k = 0; k < lista.size(); ++k) {
        if (!vivo[k])
            continue;
        const Vetor g(gx[k], gy[k]);
        const std::uint32_t dist = naturalTruncado(distancia(g, p));
        if (static_cast<std::int64_t>(dist) <= boca) {
            comer(w, static_cast<int>(k));
            return true;
        }
        if (dist < melhor && static_cast<float>(dist) <= vista && !paredes.esconde(g, p)) {
            melhor = dist;
            alvo = true;
            t = std::atan2(g.y - p.y, g.x - p.x);
        }
    }
    return false;
}

// Whether one of the first ate places of the queue holds a grain within the mouth.
bool GradeGraos::primeiroNaBoca(Vetor p, std::int64_t boca, std::size_t ate) const
{
    ate = std::min(ate, lista.size());
    for (std::size_t k = 0; k < ate; ++k)
        if (vivo[k] && static_cast<std::int64_t>(naturalTruncado(distancia(Vetor(gx[k], gy[k]), p))) <= boca)
            return true;
    return false;
}

bool GradeGraos::graos(Mundo &w, const GradeParedes &paredes, Vetor p, int headmass, bool &alvo, float &t)
{
    if (w.grains.empty())
        return false;
    const std::int64_t boca = static_cast<std::int64_t>(headmass) + 6;
    const float vista = 16.0f * static_cast<float>(headmass);

    // Every grain that could be eaten (truncated distance within the mouth) or aimed at (within
    // sight and nearer than the world's width) lies within this many units in x and in y.
    const double comerAte = static_cast<double>(boca) + 1.0;
    const double mirar = std::min(static_cast<double>(w.width), alcanceSeguro(vista));
    const double r = alcanceSeguro(std::max({comerAte, mirar, 0.0})) + 1.0;

    if (!montada) {
        // A head that sees more than half the world would gather most grains anyway.
        const double px = p.x, py = p.y, largura = w.width, altura = w.height;
        const double ax = std::min(px + r, largura) - std::max(px - r, 0.0);
        const double ay = std::min(py + r, altura) - std::max(py - r, 0.0);
        if (!finito(p) || (ax > 0.0 && ay > 0.0 && ax * ay * 2.0 > largura * altura))
            return emOrdemNaLista(w, paredes, p, boca, vista, alvo, t);
        construir(w);
    }
    const std::size_t m = lista.size();
    if (!finito(p))
        return emOrdem(w, paredes, p, boca, vista, alvo, t);
    const Grade::Janela j = grade.janela(p.x, p.y, r);
    if (j.celulas() > static_cast<double>(m))
        return emOrdem(w, paredes, p, boca, vista, alvo, t);
    std::size_t total = 0;
    for (int l = j.l0; l <= j.l1; ++l)
        total += static_cast<std::size_t>(inicio[static_cast<std::size_t>(l * grade.nx + j.c1 + 1)] -
                                          inicio[static_cast<std::size_t>(l * grade.nx + j.c0)]);
    if (total == 0)
        return false;
    // The plain scan stops at the first grain eaten: when most grains are in reach, or one of
    // the first of them is in the mouth, it costs less than gathering.
    if (total > muitosGraos && (total * 2 > m || primeiroNaBoca(p, boca, total)))
        return emOrdem(w, paredes, p, boca, vista, alvo, t);

    // Every grain of the cells is written and only those in the square are kept: whether one is
    // in it is as likely as not, a branch the processor would guess wrong half the time.
    if (vistos.size() < total)
        vistos.resize(total);
    Visto *const vistos0 = vistos.data();
    std::size_t guardados = 0;
    constexpr int nenhum = std::numeric_limits<int>::max();
    int comido = nenhum;
    const double px = p.x;
    const double py = p.y;
    for (int l = j.l0; l <= j.l1; ++l) {
        const int de = inicio[static_cast<std::size_t>(l * grade.nx + j.c0)];
        const int ate = inicio[static_cast<std::size_t>(l * grade.nx + j.c1 + 1)];
        for (int q = de; q < ate; ++q) {
            const Grao &g = porCelula[static_cast<std::size_t>(q)];
            const bool dentro = (std::fabs(g.x - px) <= r) & (std::fabs(g.y - py) <= r) &
                                (vivo[static_cast<std::size_t>(g.k)] != 0);
            const std::uint32_t dist = naturalTruncado(distancia(Vetor(g.x, g.y), p));
            vistos0[guardados] = {dist, g.k};
            guardados += dentro;
            // The eaten grain is the first in the queue within the mouth.
            const bool naBoca = dentro & (static_cast<std::int64_t>(dist) <= boca);
            comido = std::min(comido, naBoca ? g.k : nenhum);
        }
    }
    Visto *vistosFim = vistos0 + guardados;

    // Only the grains before the eaten one were examined as targets.
    const auto elegivel = [&](const Visto &v) {
        return v.k < comido && v.dist < w.width && static_cast<float>(v.dist) <= vista;
    };
    const auto antes = [](const Visto &a, const Visto &b) {
        return a.dist < b.dist || (a.dist == b.dist && a.k < b.k);
    };
    const Visto *escolhido = nullptr;
    Visto melhor{};
    if (paredes.empty()) {
        for (const Visto *v = vistos0; v != vistosFim; ++v)
            if (elegivel(*v) && (!escolhido || antes(*v, *escolhido)))
                escolhido = v;
    } else {
        // Nearest first, until one is in sight: a heap, as most are seldom looked at.
        vistosFim = std::remove_if(vistos0, vistosFim, [&](const Visto &v) { return !elegivel(v); });
        const auto depois = [&](const Visto &a, const Visto &b) { return antes(b, a); };
        std::make_heap(vistos0, vistosFim, depois);
        while (vistosFim != vistos0) {
            std::pop_heap(vistos0, vistosFim, depois);
            const Visto v = *--vistosFim;
            const std::size_t kk = static_cast<std::size_t>(v.k);
            if (!paredes.esconde(Vetor(gx[kk], gy[kk]), p)) {
                melhor = v;
                escolhido = &melhor;
                break;
            }
        }
    }
    if (escolhido) {
        const std::size_t kk = static_cast<std::size_t>(escolhido->k);
        alvo = true;
        t = std::atan2(gy[kk] - p.y, gx[kk] - p.x);
    }

    if (comido == nenhum)
        return false;
    comer(w, comido);
    return true;
}
