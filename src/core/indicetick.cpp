#include "indicetick.h"

#include "conversao.h"
#include "geometria.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Margins of every "too far to touch" decision: a reach measured in single precision can come
// out a few units in the last place above the true one, so a creature, grain or wall is left
// out only when it lies clearly beyond reach.
constexpr double folgaRelativa = 1e-5;
constexpr double folgaAbsoluta = 1.0;

double alcanceSeguro(double r)
{
    return r * (1.0 + folgaRelativa) + folgaAbsoluta;
}

bool finito(Vetor p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Creatures are found in cells of this side at least; heads bigger than it are few and are
// looked at one by one, so one big head does not widen every search.
constexpr double ladoBiotas = 64.0;
constexpr double ladoGraos = 128.0;
constexpr int maximoCelulas = 512;

constexpr int fora = -1;      // not in the grid: already stepped
constexpr int grande = -2;    // looked at one by one: a head bigger than a cell
constexpr int especial = -3;  // looked at one by one: no finite place

}  // namespace

void IndiceTick::Grade::ajustar(double ladoMinimo, std::uint32_t largura, std::uint32_t altura,
                                int maximo)
{
    const double maior = static_cast<double>(std::max(largura, altura));
    lado = std::max(ladoMinimo, maior / maximo);
    nx = std::max(1, static_cast<int>(std::ceil(static_cast<double>(largura) / lado)));
    ny = std::max(1, static_cast<int>(std::ceil(static_cast<double>(altura) / lado)));
}

// Places beyond the world fall into the border cells, so cells stay in order along each axis
// and a search of the cells a square covers finds everything inside the square.
int IndiceTick::Grade::coluna(double x) const
{
    const double c = std::floor(x / lado);
    if (!(c > 0.0))
        return 0;
    if (c >= nx - 1)
        return nx - 1;
    return static_cast<int>(c);
}

int IndiceTick::Grade::linha(double y) const
{
    const double c = std::floor(y / lado);
    if (!(c > 0.0))
        return 0;
    if (c >= ny - 1)
        return ny - 1;
    return static_cast<int>(c);
}

void IndiceTick::montar(Mundo &w)
{
    gradeBiotas.ajustar(ladoBiotas, w.width, w.height, maximoCelulas);
    cabeca.assign(static_cast<std::size_t>(gradeBiotas.nx) * gradeBiotas.ny, fora);
    biotas.clear();
    for (Biota &b : w.biots)
        biotas.push_back(&b);
    const std::size_t n = biotas.size();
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
        const Biota &b = *biotas[j];
        const int jj = static_cast<int>(j);
        bx[j] = b.position.x;
        by[j] = b.position.y;
        massas[j] = b.headmass;
        if (!finito(b.position)) {
            celulaDe[j] = especial;
            especiais.push_back(jj);
        } else if (b.headmass > ladoBiotas) {
            celulaDe[j] = grande;
            grandes.push_back(jj);
        } else {
            maiorMassa = std::max(maiorMassa, static_cast<double>(b.headmass));
            ligar(jj, gradeBiotas.celula(bx[j], by[j]));
        }
    }

    paredes_.assign(w.walls.begin(), w.walls.end());
    caixas.clear();
    const double infinito = std::numeric_limits<double>::infinity();
    for (const Parede &p : paredes_) {
        if (finito(p.p1) && finito(p.p2))
            caixas.push_back({std::min<double>(p.p1.x, p.p2.x), std::max<double>(p.p1.x, p.p2.x),
                              std::min<double>(p.p1.y, p.p2.y), std::max<double>(p.p1.y, p.p2.y)});
        else
            caixas.push_back({-infinito, infinito, -infinito, infinito});
    }

    gradeGraos.ajustar(ladoGraos, w.width, w.height, maximoCelulas);
    const std::size_t celulas = static_cast<std::size_t>(gradeGraos.nx) * gradeGraos.ny;
    graosLista.clear();
    gx.clear();
    gy.clear();
    for (auto g = w.grains.begin(); g != w.grains.end(); ++g) {
        graosLista.push_back(g);
        gx.push_back(g->x);
        gy.push_back(g->y);
    }
    const std::size_t m = graosLista.size();
    vivo.assign(m, 1);
    // Grains sorted by cell, each cell's grains in queue order.
    inicioCelula.assign(celulas + 1, 0);
    celulaDoGrao.resize(m);
    for (std::size_t k = 0; k < m; ++k) {
        const int c = gradeGraos.celula(gx[k], gy[k]);
        celulaDoGrao[k] = c;
        ++inicioCelula[static_cast<std::size_t>(c) + 1];
    }
    for (std::size_t c = 0; c < celulas; ++c)
        inicioCelula[c + 1] += inicioCelula[c];
    porCelula.resize(m);
    cursor.assign(inicioCelula.begin(), inicioCelula.end() - 1);
    for (std::size_t k = 0; k < m; ++k)
        porCelula[static_cast<std::size_t>(cursor[static_cast<std::size_t>(celulaDoGrao[k])]++)] =
            static_cast<int>(k);
}

void IndiceTick::ligar(int j, int c)
{
    const std::size_t jj = static_cast<std::size_t>(j);
    const int primeiro = cabeca[static_cast<std::size_t>(c)];
    prox[jj] = primeiro;
    ant[jj] = fora;
    if (primeiro != fora)
        ant[static_cast<std::size_t>(primeiro)] = j;
    cabeca[static_cast<std::size_t>(c)] = j;
    celulaDe[jj] = c;
}

void IndiceTick::desligar(int j)
{
    const std::size_t jj = static_cast<std::size_t>(j);
    const int c = celulaDe[jj];
    if (c < 0)
        return;
    if (ant[jj] != fora)
        prox[static_cast<std::size_t>(ant[jj])] = prox[jj];
    else
        cabeca[static_cast<std::size_t>(c)] = prox[jj];
    if (prox[jj] != fora)
        ant[static_cast<std::size_t>(prox[jj])] = ant[jj];
    celulaDe[jj] = fora;
}

void IndiceTick::iniciarPasso(std::size_t i)
{
    desligar(static_cast<int>(i));
    celulaDe[i] = fora;
}

// A creature after the stepping one was pushed: it is looked for where it is now.
void IndiceTick::mover(int j)
{
    const std::size_t jj = static_cast<std::size_t>(j);
    const Vetor p = biotas[jj]->position;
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
    const int nova = gradeBiotas.celula(bx[jj], by[jj]);
    if (nova != c) {
        desligar(j);
        ligar(j, nova);
    }
}

// The creatures after place depois that a head of mass h, standing at p0 and moving at most
// folga in x and in y, could touch; in list order.
void IndiceTick::coletarBiotas(Vetor p0, double h, double folga, std::size_t depois)
{
    candidatos.clear();
    const double px = p0.x;
    const double py = p0.y;
    const int limite = static_cast<int>(depois);
    const auto aceitar = [&](int j) {
        const std::size_t jj = static_cast<std::size_t>(j);
        const double r = alcanceSeguro(h + massas[jj]) + folga;
        if (std::fabs(bx[jj] - px) <= r && std::fabs(by[jj] - py) <= r)
            candidatos.push_back(j);
    };

    const double r = alcanceSeguro(h + maiorMassa) + folga;
    if (r >= 0.0) {
        const int c0 = gradeBiotas.coluna(px - r), c1 = gradeBiotas.coluna(px + r);
        const int l0 = gradeBiotas.linha(py - r), l1 = gradeBiotas.linha(py + r);
        const double celulas = static_cast<double>(c1 - c0 + 1) * (l1 - l0 + 1);
        const std::size_t pendentes = biotas.size() - depois - 1;
        if (celulas > static_cast<double>(pendentes)) {
            for (std::size_t j = depois + 1; j < biotas.size(); ++j)
                if (celulaDe[j] >= 0)
                    aceitar(static_cast<int>(j));
        } else {
            for (int l = l0; l <= l1; ++l)
                for (int c = c0; c <= c1; ++c)
                    for (int j = cabeca[static_cast<std::size_t>(l * gradeBiotas.nx + c)]; j != fora;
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
    std::sort(candidatos.begin(), candidatos.end());
}

void IndiceTick::contatos(Biota &p, std::size_t i, float &omega)
{
    const double h = p.headmass;
    std::size_t depois = i;
    for (;;) {
        const Vetor p0 = p.position;
        if (!finito(p0)) {
            // Nothing to gather around: the plain way, every creature after this one.
            for (std::size_t j = depois + 1; j < biotas.size(); ++j)
                if (p.colidir(*biotas[j], omega))
                    mover(static_cast<int>(j));
            return;
        }
        const double folga = 8.0 + std::max(0.0, (h + maiorMassa) * 0.5);
        coletarBiotas(p0, h, folga, depois);
        bool deNovo = false;
        for (std::size_t n = 0; n < candidatos.size(); ++n) {
            const int j = candidatos[n];
            if (p.colidir(*biotas[static_cast<std::size_t>(j)], omega))
                mover(j);
            depois = static_cast<std::size_t>(j);
            const double dx = std::fabs(static_cast<double>(p.position.x) - p0.x);
            const double dy = std::fabs(static_cast<double>(p.position.y) - p0.y);
            if (!(dx <= folga && dy <= folga)) {
                deNovo = depois + 1 < biotas.size();
                break;
            }
        }
        if (!deNovo)
            return;
    }
}

bool IndiceTick::paredeLonge(std::size_t k, Vetor p, float raio) const
{
    const Caixa &c = caixas[k];
    const double r = alcanceSeguro(raio);
    const double x = p.x;
    const double y = p.y;
    return x < c.x0 - r || x > c.x1 + r || y < c.y0 - r || y > c.y1 + r;
}

bool IndiceTick::graos(Mundo &w, Vetor p, int headmass, bool &alvo, float &t)
{
    const std::int64_t boca = static_cast<std::int64_t>(headmass) + 6;
    const float vista = 16.0f * static_cast<float>(headmass);
    const std::size_t m = graosLista.size();

    // Every grain that could be eaten (truncated distance within the mouth) or aimed at (within
    // sight and nearer than the world's width) lies within this many units in x and in y.
    const double comer = static_cast<double>(boca) + 1.0;
    const double mirar = std::min(static_cast<double>(w.width), alcanceSeguro(vista));
    const double r = alcanceSeguro(std::max({comer, mirar, 0.0})) + 1.0;

    vistos.clear();
    const auto ver = [&](int k) {
        const std::size_t kk = static_cast<std::size_t>(k);
        if (!vivo[kk])
            return;
        const std::uint32_t dist = naturalTruncado(distancia(Vetor(gx[kk], gy[kk]), p));
        vistos.push_back({dist, k});
    };
    const bool perto = finito(p);
    const int c0 = gradeGraos.coluna(p.x - r), c1 = gradeGraos.coluna(p.x + r);
    const int l0 = gradeGraos.linha(p.y - r), l1 = gradeGraos.linha(p.y + r);
    const double celulas = static_cast<double>(c1 - c0 + 1) * (l1 - l0 + 1);
    if (!perto || celulas > static_cast<double>(m)) {
        for (std::size_t k = 0; k < m; ++k)
            ver(static_cast<int>(k));
    } else {
        const double px = p.x;
        const double py = p.y;
        for (int l = l0; l <= l1; ++l) {
            const std::size_t base = static_cast<std::size_t>(l * gradeGraos.nx);
            for (int c = c0; c <= c1; ++c) {
                const int fim = inicioCelula[base + static_cast<std::size_t>(c) + 1];
                for (int q = inicioCelula[base + static_cast<std::size_t>(c)]; q < fim; ++q) {
                    const int k = porCelula[static_cast<std::size_t>(q)];
                    const std::size_t kk = static_cast<std::size_t>(k);
                    if (std::fabs(gx[kk] - px) <= r && std::fabs(gy[kk] - py) <= r)
                        ver(k);
                }
            }
        }
    }

    int comido = std::numeric_limits<int>::max();
    for (const Visto &v : vistos)
        if (static_cast<std::int64_t>(v.dist) <= boca && v.k < comido)
            comido = v.k;

    // Only the grains before the eaten one were examined as targets.
    const auto elegivel = [&](const Visto &v) {
        return v.k < comido && v.dist < w.width && static_cast<float>(v.dist) <= vista;
    };
    const auto antes = [](const Visto &a, const Visto &b) {
        return a.dist < b.dist || (a.dist == b.dist && a.k < b.k);
    };
    const Visto *escolhido = nullptr;
    if (paredes_.empty()) {
        for (const Visto &v : vistos)
            if (elegivel(v) && (!escolhido || antes(v, *escolhido)))
                escolhido = &v;
    } else {
        vistos.erase(std::remove_if(vistos.begin(), vistos.end(),
                                    [&](const Visto &v) { return !elegivel(v); }),
                     vistos.end());
        std::sort(vistos.begin(), vistos.end(), antes);
        for (const Visto &v : vistos) {
            const std::size_t kk = static_cast<std::size_t>(v.k);
            if (!visadaBloqueada(paredes_.begin(), paredes_.end(), Vetor(gx[kk], gy[kk]), p)) {
                escolhido = &v;
                break;
            }
        }
    }
    if (escolhido) {
        const std::size_t kk = static_cast<std::size_t>(escolhido->k);
        alvo = true;
        t = std::atan2(gy[kk] - p.y, gx[kk] - p.x);
    }

    if (comido == std::numeric_limits<int>::max())
        return false;
    const std::size_t kk = static_cast<std::size_t>(comido);
    vivo[kk] = 0;
    w.removeGrain(graosLista[kk]);
    return true;
}
