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
            t = calculo::arcoTangente2(g->y - p.y, g->x - p.x);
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
            t = calculo::arcoTangente2(g.y - p.y, g.x - p.x);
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

// Every grain that could be eaten (truncated distance within the mouth) or aimed at (within
// sight and nearer than the world's width) lies within r units of the head in x and in y.
GradeGraos::Alcance GradeGraos::alcance(const Mundo &w, int headmass)
{
    Alcance a;
    a.boca = static_cast<std::int64_t>(headmass) + 6;
    a.vista = 16.0f * static_cast<float>(headmass);
    const double comerAte = static_cast<double>(a.boca) + 1.0;
    const double mirarAte = std::min(static_cast<double>(w.width), alcanceSeguro(a.vista));
    a.r = alcanceSeguro(std::max({comerAte, mirarAte, 0.0})) + 1.0;
    return a;
}

// Whether a head at p sees more than half the world, so that it would gather most grains anyway.
bool GradeGraos::veMetade(const Mundo &w, Vetor p, double r)
{
    const double px = p.x, py = p.y, largura = w.width, altura = w.height;
    const double ax = std::min(px + r, largura) - std::max(px - r, 0.0);
    const double ay = std::min(py + r, altura) - std::max(py - r, 0.0);
    return ax > 0.0 && ay > 0.0 && ax * ay * 2.0 > largura * altura;
}

std::size_t GradeGraos::naJanela(const Grade::Janela &j) const
{
    std::size_t total = 0;
    for (int l = j.l0; l <= j.l1; ++l)
        total += static_cast<std::size_t>(inicio[static_cast<std::size_t>(l * grade.nx + j.c1 + 1)] -
                                          inicio[static_cast<std::size_t>(l * grade.nx + j.c0)]);
    return total;
}

// Every grain of the cells is written and only those in the square are kept: whether one is in
// it is as likely as not, a branch the processor would guess wrong half the time.
GradeGraos::Recolhidos GradeGraos::recolher(const Grade::Janela &j, Vetor p, const Alcance &a,
                                            std::size_t total)
{
    if (vistos.size() < total)
        vistos.resize(total);
    Visto *const vistos0 = vistos.data();
    std::size_t guardados = 0;
    int comido = nenhum;
    const double px = p.x;
    const double py = p.y;
    const double r = a.r;
    const std::int64_t boca = a.boca;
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
            const bool naBoca = dentro & (static_cast<std::int64_t>(dist) <= boca);
            comido = std::min(comido, naBoca ? g.k : nenhum);
        }
    }
    return {guardados, comido};
}

// The nearest grain in sight among the first guardados kept, as the plain scan finds it among
// the grains before the eaten one: its place in the queue, or -1 for none.
int GradeGraos::maisPerto(std::size_t guardados, int comido, float vista, std::uint32_t largura) const
{
    const Visto *escolhido = nullptr;
    for (const Visto *v = vistos.data(), *fim = v + guardados; v != fim; ++v)
        if (elegivel(*v, comido, vista, largura) && (!escolhido || antes(*v, *escolhido)))
            escolhido = v;
    return escolhido ? escolhido->k : -1;
}

// The same where walls may hide grains: nearest first, until one is in sight, through a heap,
// as most are seldom looked at.
int GradeGraos::maisPertoAVista(const GradeParedes &paredes, Vetor p, std::size_t guardados, int comido,
                                float vista, std::uint32_t largura)
{
    Visto *const vistos0 = vistos.data();
    Visto *vistosFim = std::remove_if(vistos0, vistos0 + guardados, [&](const Visto &v) {
        return !elegivel(v, comido, vista, largura);
    });
    const auto depois = [](const Visto &a, const Visto &b) { return antes(b, a); };
    std::make_heap(vistos0, vistosFim, depois);
    while (vistosFim != vistos0) {
        std::pop_heap(vistos0, vistosFim, depois);
        const Visto v = *--vistosFim;
        const std::size_t kk = static_cast<std::size_t>(v.k);
        if (!paredes.esconde(Vetor(gx[kk], gy[kk]), p))
            return v.k;
    }
    return -1;
}

bool GradeGraos::graos(Mundo &w, const GradeParedes &paredes, Vetor p, int headmass, bool &alvo, float &t)
{
    if (w.grains.empty())
        return false;
    const Alcance a = alcance(w, headmass);
    if (!montada) {
        if (!finito(p) || veMetade(w, p, a.r))
            return emOrdemNaLista(w, paredes, p, a.boca, a.vista, alvo, t);
        construir(w);
    }
    const std::size_t m = lista.size();
    if (!finito(p))
        return emOrdem(w, paredes, p, a.boca, a.vista, alvo, t);
    const Grade::Janela j = grade.janela(p.x, p.y, a.r);
    if (j.celulas() > static_cast<double>(m))
        return emOrdem(w, paredes, p, a.boca, a.vista, alvo, t);
    const std::size_t total = naJanela(j);
    if (total == 0)
        return false;
    // The plain scan stops at the first grain eaten: when most grains are in reach, or one of
    // the first of them is in the mouth, it costs less than gathering.
    // A mouth as wide as half the reach holds most grains in reach, so the first of them in
    // the queue is most likely eaten.
    const bool bocaLarga = static_cast<double>(a.boca) * 2.0 >= a.r;
    if ((total > muitosGraos || bocaLarga) && (total * 2 > m || primeiroNaBoca(p, a.boca, total)))
        return emOrdem(w, paredes, p, a.boca, a.vista, alvo, t);

    const Recolhidos r = recolher(j, p, a, total);
    const int k = paredes.empty() ? maisPerto(r.guardados, r.comido, a.vista, w.width)
                                  : maisPertoAVista(paredes, p, r.guardados, r.comido, a.vista, w.width);
    if (k >= 0) {
        const std::size_t kk = static_cast<std::size_t>(k);
        alvo = true;
        t = calculo::arcoTangente2(gy[kk] - p.y, gx[kk] - p.x);
    }
    if (r.comido == nenhum)
        return false;
    comer(w, r.comido);
    return true;
}
