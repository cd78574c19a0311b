#include "mundoqt.h"

#include "sorteio.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace {

// Mapped coordinates are clamped to this many pixels either side of the widget's origin before
// they become integers: a world read from a file may hold creatures at absurd or non-finite
// places, and an out-of-range float cannot be turned into an int. The bound stays well inside
// what the raster engine handles, and far beyond anything a sane world shows.
constexpr float limitePixel = 2097152.0f;  // 2^21

int pixel(float v)
{
    if (!(v > -limitePixel))  // also NaN
        return -static_cast<int>(limitePixel);
    if (v > limitePixel)
        return static_cast<int>(limitePixel);
    return static_cast<int>(v);
}

int comprimentoPixel(float v)
{
    if (!(v > -2.0f * limitePixel))
        return -2 * static_cast<int>(limitePixel);
    if (v > 2.0f * limitePixel)
        return 2 * static_cast<int>(limitePixel);
    return static_cast<int>(v);
}

// The mapping of one paint: zoom, center and the widget's integer half sizes, read once.
struct Projecao {
    float zoom;
    Vetor center;
    int cx;
    int cy;

    float x(float wx) const { return zoom * (wx - center.x) + static_cast<float>(cx); }
    float y(float wy) const { return zoom * (wy - center.y) + static_cast<float>(cy); }
    QPoint ponto(float wx, float wy) const { return QPoint(pixel(x(wx)), pixel(y(wy))); }
    int comprimento(float d) const { return comprimentoPixel(zoom * d); }

    // The circle's bounding square, corner mapped and diameter scaled, both truncated.
    QRect circulo(float wx, float wy, float r) const
    {
        const int d = comprimento(2.0f * r);
        return QRect(pixel(x(wx - r)), pixel(y(wy - r)), d, d);
    }

    // Whether the square of half-side s around (wx, wy) meets the update rectangle; compared
    // before truncation, so non-finite positions never pass.
    bool visivel(float wx, float wy, float s, const QRect &r) const
    {
        return x(wx + s) >= static_cast<float>(r.left()) &&
               x(wx - s) <= static_cast<float>(r.right() + 1) &&
               y(wy + s) >= static_cast<float>(r.top()) &&
               y(wy - s) <= static_cast<float>(r.bottom() + 1);
    }
};

// Shade of the outline of a grown creature: trunc(energy / threshold * 255) modulo 255, so a
// creature at its threshold is black. A threshold of 0, or any ratio that gives no number in
// 0..254 (non-finite, or negative with a negative threshold), is drawn black as well.
int tomDoContorno(float energy, int threshold)
{
    const float razao = energy / static_cast<float>(threshold) * 255.0f;
    if (!std::isfinite(razao) || razao < 0.0f)
        return 0;
    const double t = std::trunc(static_cast<double>(razao));
    return static_cast<int>(std::fmod(t, 255.0));
}

const QColor azulFundo(200, 220, 255);
const QColor ciano(0, 255, 255);

QColor cor(const int c[3])
{
    return QColor::fromRgb(qBound(0, c[0], 255), qBound(0, c[1], 255), qBound(0, c[2], 255));
}

}  // namespace

QPoint MundoQT::worldToScreen(Vetor p) const
{
    const Projecao m{zoom, center, QWidget::width() / 2, QWidget::height() / 2};
    return m.ponto(p.x, p.y);
}

int MundoQT::worldToScreen(float comprimento) const
{
    return comprimentoPixel(zoom * comprimento);
}

Vetor MundoQT::screenToWorld(Vetor p) const
{
    return Vetor(center.x + (p.x - static_cast<float>(QWidget::width()) / 2.0f) / zoom,
                 center.y + (p.y - static_cast<float>(QWidget::height()) / 2.0f) / zoom);
}

void MundoQT::paintEvent(QPaintEvent *e)
{
    const QRect area = e->rect();
    const Projecao m{zoom, center, QWidget::width() / 2, QWidget::height() / 2};

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);

    p.setBrush(QBrush(azulFundo, Qt::SolidPattern));
    p.drawRect(area);

    QPen pen(Qt::black);
    pen.setWidth(static_cast<int>(16.0f * zoom) + 1);
    p.setPen(pen);
    p.setBrush(Qt::white);
    {
        const int esquerda = pixel(static_cast<float>(m.cx) - zoom * center.x);
        const int topo = pixel(static_cast<float>(m.cy) - zoom * center.y);
        // A world far larger than the view would overflow the right or bottom edge.
        const long long largura =
            qMin<long long>(comprimentoPixel(zoom * static_cast<float>(Mundo::width)),
                            static_cast<long long>(2.0f * limitePixel) - esquerda);
        const long long altura =
            qMin<long long>(comprimentoPixel(zoom * static_cast<float>(Mundo::height)),
                            static_cast<long long>(2.0f * limitePixel) - topo);
        p.drawRect(esquerda, topo, static_cast<int>(largura), static_cast<int>(altura));
    }

    travar();
    p.setBrush(Qt::black);
    for (const Parede &w : walls) {
        p.drawLine(m.ponto(w.p1.x, w.p1.y), m.ponto(w.p2.x, w.p2.y));
        p.drawEllipse(m.circulo(w.p1.x, w.p1.y, 16.0f));
        p.drawEllipse(m.circulo(w.p2.x, w.p2.y, 16.0f));
    }
    destravar();

    const int larguraFina = static_cast<int>(zoom + 1.0f);
    pen.setWidth(larguraFina);
    p.setPen(pen);
    travar();
    p.setBrush(ciano);
    const float larguraMundo = static_cast<float>(Mundo::width);
    const float alturaMundo = static_cast<float>(Mundo::height);
    for (Vetor &g : grains) {
        if (moverGraos && (g.x > larguraMundo || g.y > alturaMundo)) {
            g.y = static_cast<float>(sortear(Mundo::height));
            g.x = static_cast<float>(sortear(Mundo::width));
        }
        if (!m.visivel(g.x, g.y, 6.0f, area))
            continue;
        const bool selecionado = &g == selectedgrain;
        if (selecionado) {
            pen.setWidth(static_cast<int>(zoom + 3.0f));
            p.setPen(pen);
        }
        p.drawEllipse(m.circulo(g.x, g.y, 6.0f));
        if (selecionado) {
            pen.setWidth(larguraFina);
            p.setPen(pen);
        }
    }
    destravar();

    travar();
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
        p.drawLine(m.ponto(x, y), m.ponto(static_cast<float>(x + h * std::cos(a)),
                                          static_cast<float>(y + h * std::sin(a))));

        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(m.circulo(x + h / 2.0f, y - h / 2.0f, h / 6.0f));
        p.drawEllipse(m.circulo(x + 0.3f * h, y - 0.3f * h, h / 4.0f));
        p.setPen(pen);

        for (unsigned i = 0; i < b.numsegmentos(); ++i) {
            const Segmento &s = b.segmentos[i];
            const double fase = i < b.angleposition.size() ? b.angleposition[i] : 0.0;
            const double base = a + s.angle;
            const double theta = base + s.arcangle * std::sin(fase);
            const double alcance = static_cast<double>(h) + s.length + s.mass;
            const QPoint inicio = m.ponto(static_cast<float>(x + h * std::cos(base)),
                                          static_cast<float>(y + h * std::sin(base)));
            const float px = static_cast<float>(x + alcance * std::cos(theta));
            const float py = static_cast<float>(y + alcance * std::sin(theta));
            p.drawLine(inicio, m.ponto(px, py));
            if (exausto)
                p.setBrush(ciano);
            else
                p.setBrush(b.age > 5 ? cor(s.color) : cabeca);
            p.drawEllipse(m.circulo(px, py, static_cast<float>(s.mass)));
        }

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
    destravar();
}

void MundoQT::wheelEvent(QWheelEvent *e)
{
    const QPoint d = e->angleDelta();
    const int delta = d.y() != 0 ? d.y() : d.x();
    bool mudou = false;
    if (delta > 0 && zoom > 0.1f) {
        zoom = zoom * 0.9f - 0.001f;
        mudou = true;
    } else if (delta < 0 && zoom < 4.0f) {
        zoom = zoom * 1.1f + 0.001f;
        mudou = true;
    }
    e->accept();
    if (mudou)
        repintarSeParado();
}
