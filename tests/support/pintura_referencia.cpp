/*
 * Paints a world in layers, each over the one before: background, world rectangle, walls, grains,
 * creatures. Projecao turns world coordinates into pixels and tells which grains and creatures can
 * be skipped. Painting is not read-only, since grains beyond the right or bottom border get a new
 * place on the way.
 */
#include "pintura_referencia.h"

#include "core/matematica.h"
#include "core/mundo.h"
#include "view/projecao.h"
#include "core/sorteio.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace {

// Gives the outline's shade, which grows with energy and starts again at each multiple of the
// threshold. With a threshold of 1000, energy 500 gives 127, 1000 gives 0 and 1500 gives 127
// again. A zero threshold makes the ratio infinite or undefined, which gives 0.
int tomDoContorno(float energy, int threshold)
{
    const float razao = energy / static_cast<float>(threshold) * 255.0f;
    if (!std::isfinite(razao) || razao < 0.0f)
        return 0;
    // The remainder is taken in double, since a huge ratio would not fit an int before it.
    const double t = std::trunc(static_cast<double>(razao));
    return static_cast<int>(std::fmod(t, 255.0));
}

// Clamps each component, as QColor::fromRgb gives an invalid colour for values outside 0 to 255.
QColor cor(const int c[3])
{
    return QColor::fromRgb(qBound(0, c[0], 255), qBound(0, c[1], 255), qBound(0, c[2], 255));
}

const QColor ciano(0, 255, 255);

// pen comes by value, already at the width set for grains; the colours set here do not reach the
// caller's pen.
void pintarBiotas(QPainter &p, const Projecao &m, const QRect &area, QPen pen,
                  const ListaBiotas &biots, const Biota *selectedbiot)
{
    for (const Biota &b : biots) {
        const float h = static_cast<float>(b.headmass);
        const float x = b.position.x;
        const float y = b.position.y;
        const double a = b.anglecicle;
        if (!m.visivel(x, y, 16.0f * h, area))
            continue;

        const bool exausto = b.energy <= 1.0f;
        const QColor cabeca = cor(b.headcolor);
        QColor contorno = cabeca;
        if (exausto) {
            contorno = ciano;
        } else if (b.age > 4) {
            const int v = tomDoContorno(b.energy, b.reproductionthreshold);
            contorno = QColor::fromRgb(0, v, v);
        }
        pen.setColor(contorno);
        p.setPen(pen);
        p.setBrush(exausto ? ciano : cabeca);

        p.drawEllipse(m.circulo(x, y, h));
        p.drawLine(m.ponto(x, y), m.ponto(static_cast<float>(x + h * calculo::cossenoDuplo(a)),
                                          static_cast<float>(y + h * calculo::senoDuplo(a))));

        // The two white spots have no outline, so the pen is put back before the limbs. For h = 60
        // they lie 30 and 18 units from the centre on each axis, with radii 10 and 15.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(m.circulo(x + h / 2.0f, y - h / 2.0f, h / 6.0f));
        p.drawEllipse(m.circulo(x + 0.3f * h, y - 0.3f * h, h / 4.0f));
        p.setPen(pen);

        for (unsigned i = 0; i < b.numsegmentos(); ++i) {
            const Segmento &s = b.segmentos[i];
            const double fase = i < b.angleposition.size() ? b.angleposition[i] : 0.0;
            const double base = a + s.angle;
            // The limb leaves the head's edge at base, while its tip swings around base by up to
            // arcangle. A missing phase counts as 0 and leaves the limb straight.
            const double theta = base + s.arcangle * calculo::senoDuplo(fase);
            // With a head of 20, length 30 and mass 5, the tip's centre lies 55 from the head's
            // centre.
            const double alcance = static_cast<double>(h) + s.length + s.mass;
            const QPoint inicio = m.ponto(static_cast<float>(x + h * calculo::cossenoDuplo(base)),
                                          static_cast<float>(y + h * calculo::senoDuplo(base)));
            const float px = static_cast<float>(x + alcance * calculo::cossenoDuplo(theta));
            const float py = static_cast<float>(y + alcance * calculo::senoDuplo(theta));
            p.drawLine(inicio, m.ponto(px, py));
            // At age 5 the outline already follows the energy while the limbs still wear the
            // head's colour; their own colours come at 6.
            if (exausto)
                p.setBrush(ciano);
            else
                p.setBrush(b.age > 5 ? cor(s.color) : cabeca);
            p.drawEllipse(m.circulo(px, py, static_cast<float>(s.mass)));
        }

        // Compared by address, so selectedbiot must point into this same list.
        if (&b == selectedbiot) {
            p.setBrush(Qt::NoBrush);
            QPen anel(pen);
            anel.setColor(QColor(255, 255, 0));
            p.setPen(anel);
            p.drawEllipse(m.circulo(x, y, 16.0f * h));
            anel.setColor(QColor(0, 255, 0));
            p.setPen(anel);
            p.drawEllipse(m.circulo(x, y, h + 10.0f));
            p.setBrush(Qt::SolidPattern);
        }
    }
}

}  // namespace

void pintarReferencia(QPainter &p, const QRect &area, const Projecao &m, Mundo &mundo)
{
    // Stays alive to the end, so the sines and cosines in pintarBiotas are computed under it too.
    const calculo::Escolha escolha(mundo.maths);
    const float zoom = m.zoom;
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);

    p.setBrush(QBrush(QColor(200, 220, 255), Qt::SolidPattern));
    p.drawRect(area);

    QPen pen(Qt::black);
    // The added pixel keeps border and walls visible at small zooms: 0.5 gives 9 pixels, 0.01
    // gives 1.
    pen.setWidth(static_cast<int>(16.0f * zoom) + 1);
    p.setPen(pen);
    p.setBrush(Qt::white);
    {
        const int esquerda = pixel(static_cast<float>(m.cx) - zoom * m.center.x);
        const int topo = pixel(static_cast<float>(m.cy) - zoom * m.center.y);
        // Limits the right edge, not just the width. The sum is done in long long because esquerda
        // can be far below zero.
        const long long largura =
            qMin<long long>(comprimentoPixel(zoom * static_cast<float>(mundo.width)),
                            static_cast<long long>(2.0f * limitePixel) - esquerda);
        const long long altura =
            qMin<long long>(comprimentoPixel(zoom * static_cast<float>(mundo.height)),
                            static_cast<long long>(2.0f * limitePixel) - topo);
        p.drawRect(esquerda, topo, static_cast<int>(largura), static_cast<int>(altura));
    }

    p.setBrush(Qt::black);
    for (const Parede &w : mundo.walls) {
        p.drawLine(m.ponto(w.p1.x, w.p1.y), m.ponto(w.p2.x, w.p2.y));
        p.drawEllipse(m.circulo(w.p1.x, w.p1.y, 16.0f));
        p.drawEllipse(m.circulo(w.p2.x, w.p2.y, 16.0f));
    }

    pen.setWidth(static_cast<int>(zoom + 1.0f));
    p.setPen(pen);
    p.setBrush(ciano);
    for (Vetor &g : mundo.grains) {
        // This comes before the visibility test, so grains out of view are moved too. y is drawn
        // before x, and swapping them would change where a given random sequence puts the grain.
        if (g.x > static_cast<float>(mundo.width) || g.y > static_cast<float>(mundo.height)) {
            g.y = static_cast<float>(sortear(mundo.height));
            g.x = static_cast<float>(sortear(mundo.width));
        }
        if (!m.visivel(g.x, g.y, 6.0f, area))
            continue;
        const bool selecionado = &g == mundo.selectedgrain;
        if (selecionado) {
            // The selected grain's outline is two pixels wider, and the normal width returns
            // before the next grain.
            pen.setWidth(static_cast<int>(zoom + 3.0f));
            p.setPen(pen);
        }
        p.drawEllipse(m.circulo(g.x, g.y, 6.0f));
        if (selecionado) {
            pen.setWidth(static_cast<int>(zoom + 1.0f));
            p.setPen(pen);
        }
    }

    pintarBiotas(p, m, area, pen, mundo.biots, mundo.selectedbiot);
}

void VistaReferencia::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    // The projection uses the whole widget's size and only the area comes from the event, so a
    // partial repaint puts things at the same pixels.
    pintarReferencia(p, e->rect(), Projecao::daVista(zoom, center, width(), height()), mundo);
}
