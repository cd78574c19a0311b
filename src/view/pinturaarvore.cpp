/*
 * Turns a tree of births into lines on screen. EscalaArvore::caber picks the scale at which the
 * whole tree fits a rectangle, while pintarArvore takes whatever scale it is handed, so a view may
 * show just a part. Painting walks the nodes once, sorting their lines into one Lote per colour,
 * then draws each batch with a single pen. The marks follow the branches, since later strokes
 * cover earlier ones.
 */
#include "view/pinturaarvore.h"

#include "core/arvoredobrada.h"
#include "view/cores.h"
#include "view/eixo.h"

#include <QFontMetrics>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QVector>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The rest's lines: the world's pale grey would hardly show on white.
const QRgb corResto = qRgb(0x99, 0x99, 0x99);

// A slot outside the palette, negative or too large, stands for the rest and takes its grey.
QRgb corDoNo(int slot)
{
    return slot >= 0 && slot < CoresClade::quantas ? CoresClade::cor(slot) : corResto;
}

// The lines of one colour, each added only when it crosses the area.
struct Lote {
    QRectF area;
    QVector<QLineF> linhas;

    void horizontal(double x1, double x2, double y)
    {
        if (y < area.top() || y > area.bottom() || x2 < area.left() || x1 > area.right())
            return;
        // Callers pass x1 <= x2. The ends are cut one pixel outside the area, which keeps
        // coordinates small at large scales: with an area from 0 to 100, a line from -500 to 40 is
        // kept as -1 to 40.
        linhas.push_back(QLineF(std::max(x1, area.left() - 1), y, std::min(x2, area.right() + 1), y));
    }
    void vertical(double x, double y1, double y2)
    {
        if (x < area.left() || x > area.right() || y2 < area.top() || y1 > area.bottom())
            return;
        linhas.push_back(QLineF(x, std::max(y1, area.top() - 1), x, std::min(y2, area.bottom() + 1)));
    }
};

}  // namespace

EscalaArvore EscalaArvore::caber(const ArvoreDobrada &a, const QRectF &r)
{
    EscalaArvore e;
    const double margem = 8.0;
    const double largura = std::max(1.0, r.width() - 2 * margem);
    const double altura = std::max(1.0, r.height() - 2 * margem);
    e.inicio = a.inicio();
    // The floor of 1 keeps a tree with no time span or no rows from dividing by zero. A width of
    // 216 leaves 200 inside the margins, so 100 cycles take 2 pixels each.
    e.porCiclo = largura / std::max(1.0, static_cast<double>(a.agora()) - a.inicio());
    e.porLinha = altura / std::max<double>(1.0, a.linhas());
    e.x0 = r.left() + margem;
    e.y0 = r.top() + margem;
    return e;
}

void pintarArvore(QPainter &p, const QRect &area, const ArvoreDobrada &a, const EscalaArvore &e,
                  const DestaqueArvore &d, bool eixo)
{
    p.save();
    p.setClipRect(area);
    p.fillRect(area, Qt::white);
    QRect desenho = area;
    if (eixo) {
        const int altura = QFontMetrics(p.font()).height() + 8;
        desenho.setBottom(area.bottom() - altura);
    }
    p.setRenderHint(QPainter::Antialiasing, false);

    // One batch per clade slot, and a last one that gathers the nodes of every other slot.
    std::array<Lote, CoresClade::quantas + 1> lotes;
    for (Lote &l : lotes)
        l.area = QRectF(desenho);
    const auto lote = [&lotes](int slot) -> Lote & {
        return lotes[static_cast<std::size_t>(slot >= 0 && slot < CoresClade::quantas ? slot : CoresClade::quantas)];
    };
    const double xAgora = e.x(a.agora());
    for (std::size_t i = 0; i < a.tamanho(); ++i) {
        const ArvoreDobrada::No &n = a.no(static_cast<int>(i));
        Lote &l = lote(n.cor);
        const double x = e.x(n.origem);
        const double y = e.y(n.linha);
        if (n.pai != ArvoreDobrada::nenhum)
            l.horizontal(e.x(a.no(n.pai).origem), x, y);
        // A node whose first and last rows are the same has nothing to join, so it gets no upright
        // line.
        if (n.primeira != n.ultima)
            l.vertical(x, e.y(n.primeira), e.y(n.ultima));
        if (n.vivo)
            l.horizontal(x, xAgora, y);
    }
    // Rows far apart take thicker lines.
    const double largura = std::clamp(std::floor(e.porLinha / 3.0), 1.0, 3.0);
    for (int s = 0; s <= CoresClade::quantas; ++s) {
        const Lote &l = lotes[static_cast<std::size_t>(s)];
        if (l.linhas.isEmpty())
            continue;
        // A flat cap ends each line at its coordinate; a square one would run half a width past
        // the birth.
        p.setPen(QPen(QColor(s < CoresClade::quantas ? corDoNo(s) : corResto), largura, Qt::SolidLine,
                      Qt::FlatCap));
        p.drawLines(l.linhas);
    }

    // The selected creature's line back to the root, over the branches.
    if (d.selecionado >= 0 && static_cast<std::size_t>(d.selecionado) < a.tamanho()) {
        Lote marca;
        marca.area = QRectF(desenho);
        const ArvoreDobrada::No &s = a.no(d.selecionado);
        if (s.vivo)
            marca.horizontal(e.x(s.origem), xAgora, e.y(s.linha));
        // Climbs parent by parent until the root. The parent's row may lie above or below the
        // node's, and Lote::vertical expects the smaller y first, hence the min and max.
        for (int i = d.selecionado; a.no(i).pai != ArvoreDobrada::nenhum; i = a.no(i).pai) {
            const ArvoreDobrada::No &n = a.no(i);
            const ArvoreDobrada::No &pai = a.no(n.pai);
            const double xp = e.x(pai.origem);
            marca.horizontal(xp, e.x(n.origem), e.y(n.linha));
            marca.vertical(xp, std::min(e.y(n.linha), e.y(pai.linha)), std::max(e.y(n.linha), e.y(pai.linha)));
        }
        // Two pixels wider than the yellow drawn over it, so a black rim shows on both sides.
        p.setPen(QPen(Qt::black, largura + 2.0, Qt::SolidLine, Qt::FlatCap));
        p.drawLines(marca.linhas);
        p.setPen(QPen(QColor(255, 255, 0), largura, Qt::SolidLine, Qt::FlatCap));
        p.drawLines(marca.linhas);
    }
    if (d.aceso >= 0 && static_cast<std::size_t>(d.aceso) < a.tamanho()) {
        const ArvoreDobrada::No &n = a.no(d.aceso);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(255, 0, 255), 2.0));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(e.x(n.origem), e.y(n.linha)), 6.0, 6.0);
    }
    // QRect::right() is the last column inside, so the cycle at the far edge is taken one pixel
    // further.
    if (eixo)
        Eixo::pintarCiclos(p, QRect(area.left(), desenho.bottom() + 1, area.width(), area.bottom() - desenho.bottom()),
                           e.ciclo(area.left()), e.ciclo(area.right() + 1));
    p.restore();
}
