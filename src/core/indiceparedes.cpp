/*
 * Pushes a point out to 14 units from the walls near it, trying walls from the last added back to
 * the first, each push starting where the one before left the point. Walls are numbered as they
 * are added and sorted into square cells at the first query; those unfit for cells go to a list
 * every cell search also reads. Both kinds of list stay in ascending number, which the backward
 * merge needs.
 */
#include "core/indiceparedes.h"

#include "core/geometria.h"

#include <algorithm>
#include <cmath>

Vetor afastarDaParede(Vetor p, const Parede &w)
{
    const Vetor a = w.p1;
    const Vetor b = w.p2;
    const Vetor ab(b.x - a.x, b.y - a.y);
    const Vetor ap(p.x - a.x, p.y - a.y);
    const float l = std::sqrt(ab.x * ab.x + ab.y * ab.y);
    Vetor v = p;
    if (l != 0.0f) {
        const float proj = (ab.x * ap.x + ab.y * ap.y) / l;
        v = Vetor(ab.x / l * proj, ab.y / l * proj);
    }
    const Vetor q(a.x + v.x, a.y + v.y);
    const Vetor n = pontoNaParede(q, a, b);
    const float d = distancia(p, n);
    // With p at (5, 4) and n at (5, 0), d is 4, so p moves 10 further along n to p and ends at (5,
    // 14).
    if (d < 14.0f) {
        const float dy = p.y - n.y;
        const float dx = p.x - n.x;
        // A point exactly on n has no direction away from it; angle 0 sends it towards +x.
        const double theta = (dx == 0.0f && dy == 0.0f) ? 0.0 : calculo::arcoTangente2(dy, dx);
        p.x += (14.0f - d) * calculo::cossenoDe(theta);
        p.y += (14.0f - d) * calculo::senoDe(theta);
    }
    return p;
}

namespace {

constexpr double alcance = 14.0;
// A wall whose box covers more cells than this is looked at for every grain instead.
constexpr long celulasPorParede = 64;

}  // namespace

IndiceParedes::IndiceParedes(std::uint32_t width, std::uint32_t height)
{
    const double w = std::max<double>(width, 1.0);
    const double h = std::max<double>(height, 1.0);
    // The cells span three world widths and heights plus a margin, so the side grows with the
    // world: 1000 gives 64, 20000 gives 118.
    lado = std::max(64.0, std::ceil(3.0 * std::max(w, h) / 512.0));
    origemX = -w - alcance - lado;
    origemY = -h - alcance - lado;
    colunas = long(std::ceil((3.0 * w + 2.0 * (alcance + lado)) / lado)) + 1;
    linhas = long(std::ceil((3.0 * h + 2.0 * (alcance + lado)) / lado)) + 1;
}

bool IndiceParedes::celula(double x, double y, long &i) const
{
    const double cx = std::floor((x - origemX) / lado);
    const double cy = std::floor((y - origemY) / lado);
    // Written as a negation so that NaN, which fails every comparison, is refused before the casts
    // to long.
    if (!(cx >= 0 && cx < double(colunas) && cy >= 0 && cy < double(linhas)))
        return false;
    i = long(cy) * colunas + long(cx);
    return true;
}

void IndiceParedes::acrescentar(const Parede &w)
{
    const std::uint32_t n = std::uint32_t(paredes.size());
    paredes.push_back(w);
    const Caixa c{double(std::min(w.p1.x, w.p2.x)) - alcance, double(std::min(w.p1.y, w.p2.y)) - alcance,
                  double(std::max(w.p1.x, w.p2.x)) + alcance, double(std::max(w.p1.y, w.p2.y)) + alcance};
    caixas.push_back(c);
    // Before the first query the wall is only stored; afterwards it must enter the cells at once.
    if (!celulas.empty())
        distribuir(n);
}

void IndiceParedes::distribuir(std::uint32_t n)
{
    const Caixa &c = caixas[n];
    long i0 = 0, i1 = 0;
    if (!celula(c.x0, c.y0, i0) || !celula(c.x1, c.y1, i1)) {
        longas.push_back(n);
        return;
    }
    const long x0 = i0 % colunas, y0 = i0 / colunas, x1 = i1 % colunas, y1 = i1 / colunas;
    // A box of 9 by 8 cells makes 72, so it goes to longas. A wall is never in both places, so the
    // merge meets it once.
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > celulasPorParede) {
        longas.push_back(n);
        return;
    }
    for (long y = y0; y <= y1; ++y) {
        for (long x = x0; x <= x1; ++x)
            celulas[std::size_t(y * colunas + x)].push_back(n);
    }
}

// The plain way, over every wall before limite in list order.
void IndiceParedes::todas(Vetor &p, std::uint32_t limite) const
{
    for (std::uint32_t k = limite; k-- > 0;)
        p = afastarDaParede(p, paredes[k]);
}

Vetor IndiceParedes::afastar(Vetor p)
{
    if (celulas.empty()) {
        celulas.resize(std::size_t(colunas * linhas));
        for (std::uint32_t n = 0; n < paredes.size(); ++n)
            distribuir(n);
    }
    std::uint32_t limite = std::uint32_t(paredes.size());  // walls from limite on are passed
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        todas(p, limite);
        return p;
    }
    for (;;) {
        long i = 0;
        if (!celula(p.x, p.y, i))
            return p;  // beyond every wall's box
        const std::vector<std::uint32_t> &aqui = celulas[std::size_t(i)];
        // Both searches leave out walls numbered limite or higher, already passed before p changed
        // cell.
        auto a = std::lower_bound(aqui.begin(), aqui.end(), limite);
        auto b = std::lower_bound(longas.begin(), longas.end(), limite);
        bool mudou = false;
        // Newest first: the two lists merged from their ends.
        while (a != aqui.begin() || b != longas.begin()) {
            std::uint32_t k;
            if (b == longas.begin() || (a != aqui.begin() && *(a - 1) > *(b - 1)))
                k = *--a;
            else
                k = *--b;
            const Caixa &c = caixas[k];
            // Tested against p as pushed so far; outside the grown box the wall is at least 14
            // away.
            if (!(double(p.x) > c.x0 && double(p.x) < c.x1 && double(p.y) > c.y0 && double(p.y) < c.y1))
                continue;
            const Vetor q = afastarDaParede(p, paredes[k]);
            if (q.x == p.x && q.y == p.y) {
                p = q;
                continue;
            }
            p = q;
            long j = 0;
            // This cell's list no longer serves the new place, so the search restarts there with
            // only walls before k. limite falls each time, which ends the loop.
            if (!celula(p.x, p.y, j) || j != i) {
                limite = k;
                mudou = true;
                break;
            }
        }
        if (!mudou)
            return p;
    }
}
