#include "indicetick.h"

#include "conversao.h"
#include "geometria.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

bool finito(Vetor p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Heads bigger than this are few and are looked at one by one, so that one big head does not
// widen every search.
constexpr double cabecaGrande = 64.0;
// Cells hold about one creature, or one grain, each: their sides double from the first of these
// up to the second while the world is that sparse, so a search meets few empty cells. Sides
// change only by doubling, so the cells are seldom laid out anew.
constexpr double ladoBiotas = 64.0, ladoBiotasMaximo = 512.0;
constexpr double ladoGraos = 128.0, ladoGraosMaximo = 1024.0;
constexpr double ladoParedes = 256.0;
constexpr int maximoCelulas = 512;

constexpr int fora = -1;      // not in the grid: already stepped
constexpr int grande = -2;    // looked at one by one: a head bigger than cabecaGrande
constexpr int especial = -3;  // looked at one by one: no finite place

double ladoPorDensidade(double minimo, double maximo, std::uint32_t largura, std::uint32_t altura,
                        std::size_t quantos)
{
    const double alvo = std::sqrt(static_cast<double>(largura) * altura /
                                  static_cast<double>(std::max<std::size_t>(quantos, 1)));
    double lado = minimo;
    while (lado * 2.0 <= alvo && lado * 2.0 <= maximo)
        lado *= 2.0;
    return lado;
}

}  // namespace

void IndiceTick::Grade::ajustar(double ladoMinimo, std::uint32_t largura, std::uint32_t altura,
                                int maximo)
{
    const double maior = static_cast<double>(std::max(largura, altura));
    lado = std::max(ladoMinimo, maior / maximo);
    porLado = 1.0 / lado;
    nx = std::max(1, static_cast<int>(std::ceil(static_cast<double>(largura) / lado)));
    ny = std::max(1, static_cast<int>(std::ceil(static_cast<double>(altura) / lado)));
}

// Places beyond the world fall into the border cells, so cells stay in order along each axis
// and a search of the cells a square covers finds everything inside the square.
int IndiceTick::Grade::coluna(double x) const
{
    return celulaNoEixo(x, nx);
}

int IndiceTick::Grade::linha(double y) const
{
    return celulaNoEixo(y, ny);
}

// Cells along an axis are only ever compared with each other, so any rounding that keeps the
// order of places keeps every search complete.
int IndiceTick::Grade::celulaNoEixo(double v, int n) const
{
    const double c = v * porLado;
    if (!(c > 0.0))
        return 0;
    if (c >= n - 1)
        return n - 1;
    return static_cast<int>(c);
}

void IndiceTick::montar(Mundo &w)
{
    // Every creature leaves its cell when it steps, so after a whole tick the cells are empty
    // again and need no clearing unless the world changed size.
    const Grade anterior = gradeBiotas;
    gradeBiotas.ajustar(ladoPorDensidade(ladoBiotas, ladoBiotasMaximo, w.width, w.height, w.biotcount),
                        w.width, w.height, maximoCelulas);
    const std::size_t celulasBiotas = static_cast<std::size_t>(gradeBiotas.nx) * gradeBiotas.ny;
    if (ligados != 0 || !(anterior == gradeBiotas) || cabeca.size() != celulasBiotas) {
        cabeca.assign(celulasBiotas, fora);
        ligados = 0;
    }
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
        } else if (b.headmass > cabecaGrande) {
            celulaDe[j] = grande;
            grandes.push_back(jj);
        } else {
            maiorMassa = std::max(maiorMassa, static_cast<double>(b.headmass));
            ligar(jj, gradeBiotas.celula(bx[j], by[j]));
        }
    }

    montarParedes(w);

    // The grain cells are emptied the same way: only those the last tick filled.
    const Grade anteriorGraos = gradeGraos;
    gradeGraos.ajustar(ladoPorDensidade(ladoGraos, ladoGraosMaximo, w.width, w.height, w.graincount),
                       w.width, w.height, maximoCelulas);
    const std::size_t celulasGraos = static_cast<std::size_t>(gradeGraos.nx) * gradeGraos.ny;
    if (!(anteriorGraos == gradeGraos) || cabecaGrao.size() != celulasGraos)
        cabecaGrao.assign(celulasGraos, fora);
    else
        for (int c : celulaDoGrao)
            cabecaGrao[static_cast<std::size_t>(c)] = fora;
    graosLista.clear();
    gx.clear();
    gy.clear();
    celulaDoGrao.clear();
    proxGrao.clear();
    for (auto g = w.grains.begin(); g != w.grains.end(); ++g) {
        const int k = static_cast<int>(graosLista.size());
        const int c = gradeGraos.celula(g->x, g->y);
        graosLista.push_back(g);
        gx.push_back(g->x);
        gy.push_back(g->y);
        celulaDoGrao.push_back(c);
        proxGrao.push_back(cabecaGrao[static_cast<std::size_t>(c)]);
        cabecaGrao[static_cast<std::size_t>(c)] = k;
    }
    vivo.assign(graosLista.size(), 1);
}

void IndiceTick::montarParedes(Mundo &w)
{
    // Walls seldom change between ticks: the cells of the last tick serve while the walls and
    // the world's size are exactly as they were.
    const auto mesmos = [](Vetor a, Vetor b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    Grade grade = gradeParedes;
    grade.ajustar(ladoParedes, w.width, w.height, maximoCelulas);
    std::size_t n = 0;
    bool iguais = grade == gradeParedes && !inicioParedes.empty();
    for (auto it = w.walls.begin(); iguais && it != w.walls.end(); ++it, ++n)
        iguais = n < paredes_.size() && mesmos(it->p1, paredes_[n].p1) && mesmos(it->p2, paredes_[n].p2);
    if (iguais && n == paredes_.size())
        return;

    paredes_.assign(w.walls.begin(), w.walls.end());
    caixas.clear();
    semprePerto.clear();
    gradeParedes.ajustar(ladoParedes, w.width, w.height, maximoCelulas);
    const std::size_t celulas = static_cast<std::size_t>(gradeParedes.nx) * gradeParedes.ny;
    inicioParedes.assign(celulas + 1, 0);
    selo.assign(paredes_.size(), 0);
    consulta = 0;
    const double infinito = std::numeric_limits<double>::infinity();
    // A wall over a large part of the world, or without finite ends, is looked at by everyone.
    const auto emCelulas = [&](const Caixa &c, auto &&f) {
        const int c0 = gradeParedes.coluna(c.x0), c1 = gradeParedes.coluna(c.x1);
        const int l0 = gradeParedes.linha(c.y0), l1 = gradeParedes.linha(c.y1);
        for (int l = l0; l <= l1; ++l)
            for (int k = c0; k <= c1; ++k)
                f(static_cast<std::size_t>(l * gradeParedes.nx + k));
    };
    const auto ampla = [&](const Caixa &c) {
        const double n = static_cast<double>(gradeParedes.coluna(c.x1) - gradeParedes.coluna(c.x0) + 1) *
                         (gradeParedes.linha(c.y1) - gradeParedes.linha(c.y0) + 1);
        return n * 4.0 > static_cast<double>(celulas);
    };
    std::vector<bool> nasCelulas(paredes_.size(), false);
    for (std::size_t k = 0; k < paredes_.size(); ++k) {
        const Parede &p = paredes_[k];
        if (finito(p.p1) && finito(p.p2)) {
            caixas.push_back({std::min<double>(p.p1.x, p.p2.x), std::max<double>(p.p1.x, p.p2.x),
                              std::min<double>(p.p1.y, p.p2.y), std::max<double>(p.p1.y, p.p2.y)});
            nasCelulas[k] = !ampla(caixas.back());
        } else {
            caixas.push_back({-infinito, infinito, -infinito, infinito});
        }
        if (nasCelulas[k])
            emCelulas(caixas[k], [&](std::size_t c) { ++inicioParedes[c + 1]; });
        else
            semprePerto.push_back(static_cast<int>(k));
    }
    for (std::size_t c = 0; c < celulas; ++c)
        inicioParedes[c + 1] += inicioParedes[c];
    paredesPorCelula.resize(static_cast<std::size_t>(inicioParedes[celulas]));
    std::vector<int> &cursor = paredesCandidatas;
    cursor.assign(inicioParedes.begin(), inicioParedes.end() - 1);
    for (std::size_t k = 0; k < paredes_.size(); ++k) {
        if (nasCelulas[k])
            emCelulas(caixas[k], [&](std::size_t cel) {
                paredesPorCelula[static_cast<std::size_t>(cursor[cel]++)] = static_cast<int>(k);
            });
    }
    paredesCandidatas.clear();
}

// The plain wall test of a line of sight over every wall, without an early exit, so that the
// compiler may take several walls at once.
bool IndiceTick::visadaBloqueada(Vetor g, Vetor p) const
{
    int bloqueia = 0;
    for (const Parede &w : paredes_)
        bloqueia |= static_cast<int>(paredeEsconde(w, g, p));
    return bloqueia != 0;
}

// The walls after place depois whose box comes within r of p0, in list order.
void IndiceTick::coletarParedes(Vetor p0, double r, int depois)
{
    paredesCandidatas.clear();
    const double px = p0.x;
    const double py = p0.y;
    const int c0 = gradeParedes.coluna(px - r), c1 = gradeParedes.coluna(px + r);
    const int l0 = gradeParedes.linha(py - r), l1 = gradeParedes.linha(py + r);
    if (!finito(p0) ||
        static_cast<double>(c1 - c0 + 1) * (l1 - l0 + 1) > static_cast<double>(paredes_.size())) {
        for (int k = depois + 1; k < static_cast<int>(paredes_.size()); ++k)
            paredesCandidatas.push_back(k);
        return;
    }
    if (++consulta == 0) {
        std::fill(selo.begin(), selo.end(), 0);
        consulta = 1;
    }
    const auto tomar = [&](int k) {
        const std::size_t kk = static_cast<std::size_t>(k);
        if (k > depois && selo[kk] != consulta && !paredeLonge(kk, p0, r)) {
            selo[kk] = consulta;
            paredesCandidatas.push_back(k);
        }
    };
    for (int l = l0; l <= l1; ++l)
        for (int c = c0; c <= c1; ++c) {
            const std::size_t cel = static_cast<std::size_t>(l * gradeParedes.nx + c);
            for (int q = inicioParedes[cel]; q < inicioParedes[cel + 1]; ++q)
                tomar(paredesPorCelula[static_cast<std::size_t>(q)]);
        }
    for (int k : semprePerto)
        tomar(k);
    std::sort(paredesCandidatas.begin(), paredesCandidatas.end());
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
    ++ligados;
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
    --ligados;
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
    // Most steps touch nothing; after a push the rest are simply gathered again. A head that
    // keeps being pushed, or that reaches most of the creatures, has the rest examined in turn
    // instead, each from where it then stands, which costs no more than the plain way.
    constexpr double folga = 2.0;
    constexpr int maximoDeColetas = 4;
    for (int coletas = 1;; ++coletas) {
        const Vetor p0 = p.position;
        const std::size_t pendentes = biotas.size() - depois - 1;
        if (!finito(p0) || coletas > maximoDeColetas) {
            contatosEmOrdem(p, depois, omega);
            return;
        }
        coletarBiotas(p0, h, folga, depois);
        if (candidatos.size() > 64 && candidatos.size() * 4 > pendentes) {
            contatosEmOrdem(p, depois, omega);
            return;
        }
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

// Every creature after place depois in list order, each judged from where p stands when its
// turn comes.
void IndiceTick::contatosEmOrdem(Biota &p, std::size_t depois, float &omega)
{
    const double h = p.headmass;
    for (std::size_t j = depois + 1; j < biotas.size(); ++j) {
        const double r = alcanceSeguro(h + massas[j]);
        const bool longe = finito(p.position) && celulaDe[j] != especial &&
                           (std::fabs(bx[j] - p.position.x) > r || std::fabs(by[j] - p.position.y) > r);
        if (!longe && p.colidir(*biotas[j], omega))
            mover(static_cast<int>(j));
    }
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
        for (int l = l0; l <= l1; ++l)
            for (int c = c0; c <= c1; ++c)
                for (int k = cabecaGrao[static_cast<std::size_t>(l * gradeGraos.nx + c)]; k != fora;
                     k = proxGrao[static_cast<std::size_t>(k)]) {
                    const std::size_t kk = static_cast<std::size_t>(k);
                    if (std::fabs(gx[kk] - px) <= r && std::fabs(gy[kk] - py) <= r)
                        ver(k);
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
            if (!visadaBloqueada(Vetor(gx[kk], gy[kk]), p)) {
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
