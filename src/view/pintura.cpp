#include "view/pintura.h"

#include "view/aparencia.h"
#include "view/mosaico.h"
#include "core/matematica.h"
#include "core/mundo.h"
#include "view/projecao.h"
#include "core/percurso.h"
#include "core/sorteio.h"

#include <QMutexLocker>
#include <QPainter>
#include <QRecursiveMutex>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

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

// Where limb i of b starts on the head's rim, mapped, and the centre of its ball in the world.
struct Membro {
    QPoint inicio;
    float px;
    float py;
};

Membro membroDe(const Projecao &m, const Biota &b, unsigned i)
{
    const float h = static_cast<float>(b.headmass);
    const float x = b.position.x;
    const float y = b.position.y;
    const double a = b.anglecicle;
    const Segmento &s = b.segmentos[i];
    const double fase = i < b.angleposition.size() ? b.angleposition[i] : 0.0;
    const double base = a + s.angle;
    const double theta = base + s.arcangle * calculo::senoDuplo(fase);
    const double alcance = static_cast<double>(h) + s.length + s.mass;
    return {m.ponto(static_cast<float>(x + h * calculo::cossenoDuplo(base)),
                    static_cast<float>(y + h * calculo::senoDuplo(base))),
            static_cast<float>(x + alcance * calculo::cossenoDuplo(theta)),
            static_cast<float>(y + alcance * calculo::senoDuplo(theta))};
}

// The order of the last paint's walks on this thread, for reading ahead in the next.
thread_local Percurso percursoBiotas(sizeof(void *)), percursoGraos(2 * sizeof(void *));

QRgb rgb(const int c[3])
{
    return qRgb(qBound(0, c[0], 255), qBound(0, c[1], 255), qBound(0, c[2], 255));
}

// Hands the painter a pen or a brush only when it differs from the one it holds: the raster
// engine rebuilds its span data at every change, and a brush made from a colour costs an
// allocation. Two of each are kept and the one the painter does not hold is recoloured, so
// the recoloured one is seldom shared and seldom copied.
class Tintas {
public:
    Tintas(QPainter &p, const QPen &base) : p(p), canetas{base, base} {}

    void caneta(QRgb cor, int largura)
    {
        if (estadoCaneta == Com && cor == corCaneta && largura == larguraCaneta)
            return;
        QPen &c = canetas[canetaLivre];
        canetaLivre ^= 1;
        c.setColor(QColor(cor));
        c.setWidth(largura);
        p.setPen(c);
        estadoCaneta = Com;
        corCaneta = cor;
        larguraCaneta = largura;
    }

    void semCaneta()
    {
        if (estadoCaneta == Sem)
            return;
        p.setPen(Qt::NoPen);
        estadoCaneta = Sem;
    }

    void pincel(QRgb cor)
    {
        if (estadoPincel == Com && cor == corPincel)
            return;
        QBrush &b = pinceis[pincelLivre];
        pincelLivre ^= 1;
        b.setColor(QColor(cor));
        p.setBrush(b);
        estadoPincel = Com;
        corPincel = cor;
    }

    void semPincel()
    {
        if (estadoPincel == Sem)
            return;
        p.setBrush(Qt::NoBrush);
        estadoPincel = Sem;
    }

private:
    enum Estado { Desconhecido, Com, Sem };

    QPainter &p;
    QPen canetas[2];
    QBrush pinceis[2] = {QBrush(Qt::black), QBrush(Qt::black)};
    int canetaLivre = 0;
    int pincelLivre = 0;
    Estado estadoCaneta = Desconhecido;
    Estado estadoPincel = Desconhecido;
    QRgb corCaneta = 0;
    QRgb corPincel = 0;
    int larguraCaneta = 0;
};

// Whether the painter maps the widget's pixels one to one onto the device's, shifted by whole
// pixels at most: there a small circle comes out as the same pixels wherever it lies, so the
// table of small circles measured on an image holds.
bool pixelAPixel(const QPainter &p)
{
    const QTransform t = p.deviceTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::trunc(t.dx()) &&
           t.dy() == std::trunc(t.dy());
}

// Draws circles and lines with the painter state they need, small circles as rectangles.
class Pintor {
public:
    Pintor(QPainter &p, const QPen &pen) : p(p), t(p, pen), largura(pen.width())
    {
        const bool fiel = pixelAPixel(p);
        semCanetaEmRetangulos = fiel;
        comCanetaEmRetangulos = fiel && largura == 1;
    }

    // A circle of the given outline and fill; a null rectangle draws nothing.
    void circulo(const QRect &r, QRgb contorno, QRgb preenchimento)
    {
        const int d = r.width();
        if (d == 0)
            return;
        if (comCanetaEmRetangulos && d > 0 && d <= Mosaico::maiorDiametro) {
            const Mosaico::Pecas &m = Mosaico::circulo(d, true);
            if (m.valido) {
                preencher(m.contorno, r.topLeft(), contorno);
                preencher(m.miolo, r.topLeft(), preenchimento);
                return;
            }
        }
        desenharLinhas();
        t.caneta(contorno, largura);
        t.pincel(preenchimento);
        p.drawEllipse(r);
    }

    // A filled circle with no outline.
    void mancha(const QRect &r, QRgb preenchimento)
    {
        const int d = r.width();
        if (d == 0)
            return;
        if (semCanetaEmRetangulos && d > 0 && d <= Mosaico::maiorDiametro) {
            const Mosaico::Pecas &m = Mosaico::circulo(d, false);
            if (m.valido) {
                preencher(m.contorno, r.topLeft(), preenchimento);
                return;
            }
        }
        desenharLinhas();
        t.semCaneta();
        t.pincel(preenchimento);
        p.drawEllipse(r);
    }

    // An outline with no fill, of the pen's width or of the one given.
    void anel(const QRect &r, QRgb contorno, int espessura = 0)
    {
        if (r.width() == 0)
            return;
        desenharLinhas();
        t.caneta(contorno, espessura > 0 ? espessura : largura);
        t.semPincel();
        p.drawEllipse(r);
    }

    // A filled square, no outline.
    void quadrado(const QRect &r, QRgb cor)
    {
        desenharLinhas();
        p.fillRect(r, QColor(cor));
    }

    // Lines that follow one another with one pen go to the painter in one call, which draws
    // each as it would alone.
    void linha(const QPoint &a, const QPoint &b, QRgb cor)
    {
        if (pendentes > 0 && (cor != corDasLinhas || pendentes == maxLinhas))
            desenharLinhas();
        linhas[pendentes++] = QLine(a, b);
        corDasLinhas = cor;
    }

    void desenharLinhas()
    {
        if (pendentes == 0)
            return;
        t.caneta(corDasLinhas, largura);
        p.drawLines(linhas, pendentes);
        pendentes = 0;
    }

private:
    static constexpr int maxLinhas = 16;

    void preencher(const std::vector<QRect> &pecas, const QPoint &canto, QRgb cor)
    {
        desenharLinhas();
        const QColor c(cor);
        for (const QRect &r : pecas)
            p.fillRect(r.translated(canto), c);
    }

    QPainter &p;
    Tintas t;
    int largura;
    QLine linhas[maxLinhas];
    int pendentes = 0;
    QRgb corDasLinhas = 0;
    bool comCanetaEmRetangulos;
    bool semCanetaEmRetangulos;
};

// The same pixels as the plain way: the same shapes in the same order, with the state changes
// that would not change the pen or brush left out, the shapes of no pixels skipped and the
// small circles filled as the rectangles the painter would have covered.
void pintarBiotas(QPainter &p, const Projecao &m, const QRect &area, const QPen &pen,
                  const ListaBiotas &biots, const Biota *selectedbiot, const Aparencia *aparencia)
{
    // The genome's colours take the plain way; any other mode fills heads and limb ends alike.
    const Coloracao *cores =
        aparencia && aparencia->modo != ModoCor::Genoma ? &aparencia->cores() : nullptr;
    const bool comAcesos = aparencia && !aparencia->acesos().empty();
    const bool pontos = aparencia && aparencia->pequenasComoPontos;
    const QRgb magenta = qRgb(255, 0, 255);
    const QRgb branco = qRgb(255, 255, 255);
    const QRgb amarelo = qRgb(255, 255, 0);
    const QRgb verde = qRgb(0, 255, 0);
    const QRgb cianoRgb = ciano.rgb();
    Pintor pintor(p, pen);
    Percurso &percurso = percursoBiotas;
    percurso.comecar();
    for (const Biota &b : biots) {
        percurso.passar(&b, &b.headmass, &b.position);
        const float h = static_cast<float>(b.headmass);
        const float x = b.position.x;
        const float y = b.position.y;
        const double a = b.anglecicle;
        if (!m.visivel(x, y, 16.0f * h, area))
            continue;

        const bool exausto = b.energy <= 1.0f;
        const QRgb cabeca = rgb(b.headcolor);
        QRgb contorno = cabeca;
        if (exausto) {
            contorno = cianoRgb;
        } else if (b.age > 4) {
            const int v = tomDoContorno(b.energy, b.reproductionthreshold);
            contorno = qRgb(0, v, v);
        }

        const QRgb preenchimento = cores ? cores->preenchimento(b) : cabeca;
        // A head of two pixels across or less shows as a square of its outline's colour, which
        // is what such a head is drawn in; its eyes and limbs are left out. Not the selected
        // creature, nor those lit up.
        if (pontos && m.comprimento(2.0f * h) <= 2 && &b != selectedbiot &&
            !(comAcesos && aparencia->aceso(b.id))) {
            QRect r = m.circulo(x, y, h);
            if (r.width() < 1)
                r.setSize(QSize(1, 1));
            pintor.quadrado(r, contorno);
            continue;
        }
        pintor.circulo(m.circulo(x, y, h), contorno, exausto ? cianoRgb : preenchimento);
        pintor.linha(m.ponto(x, y),
                     m.ponto(static_cast<float>(x + h * calculo::cossenoDuplo(a)),
                             static_cast<float>(y + h * calculo::senoDuplo(a))),
                     contorno);

        pintor.mancha(m.circulo(x + h / 2.0f, y - h / 2.0f, h / 6.0f), branco);
        pintor.mancha(m.circulo(x + 0.3f * h, y - 0.3f * h, h / 4.0f), branco);

        for (unsigned i = 0; i < b.numsegmentos(); ++i) {
            const Segmento &s = b.segmentos[i];
            const Membro membro = membroDe(m, b, i);
            const QPoint &inicio = membro.inicio;
            const float px = membro.px;
            const float py = membro.py;
            pintor.linha(inicio, m.ponto(px, py), contorno);
            const QRect ponta = m.circulo(px, py, static_cast<float>(s.mass));
            pintor.circulo(ponta, contorno,
                           exausto ? cianoRgb
                           : cores ? preenchimento
                                   : (b.age > 5 ? rgb(s.color) : cabeca));
        }

        if (comAcesos && aparencia->aceso(b.id))
            pintor.anel(m.circulo(x, y, 2.0f * h + 10.0f), magenta, pen.width() + 1);

        if (&b == selectedbiot) {
            pintor.anel(m.circulo(x, y, 16.0f * h), amarelo);
            pintor.anel(m.circulo(x, y, h + 10.0f), verde);
        }
    }
    pintor.desenharLinhas();
    percurso.terminar();
}

}  // namespace

void pintarMundo(QPainter &p, const QRect &area, const Projecao &m, Mundo &mundo,
                 bool moverGraos, QRecursiveMutex *mutex, Aparencia *aparencia)
{
    const calculo::Escolha escolha(mundo.maths);  // the sines and cosines of the world's tick
    const float zoom = m.zoom;
    const Vetor center = m.center;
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
            qMin<long long>(comprimentoPixel(zoom * static_cast<float>(mundo.width)),
                            static_cast<long long>(2.0f * limitePixel) - esquerda);
        const long long altura =
            qMin<long long>(comprimentoPixel(zoom * static_cast<float>(mundo.height)),
                            static_cast<long long>(2.0f * limitePixel) - topo);
        p.drawRect(esquerda, topo, static_cast<int>(largura), static_cast<int>(altura));
    }

    {
        QMutexLocker trava(mutex);
        p.setBrush(Qt::black);
        // What a wall draws lies within its line's box and its ends' circles, widened by the pen.
        const int margem = pen.width() + 2;
        for (const Parede &w : mundo.walls) {
            const QPoint a = m.ponto(w.p1.x, w.p1.y);
            const QPoint b = m.ponto(w.p2.x, w.p2.y);
            const QRect ca = m.circulo(w.p1.x, w.p1.y, 16.0f);
            const QRect cb = m.circulo(w.p2.x, w.p2.y, 16.0f);
            const int esquerda = std::min({a.x(), b.x(), ca.left(), cb.left()});
            const int topo = std::min({a.y(), b.y(), ca.top(), cb.top()});
            const int direita = std::max({a.x(), b.x(), ca.left() + ca.width(), cb.left() + cb.width()});
            const int baixo = std::max({a.y(), b.y(), ca.top() + ca.height(), cb.top() + cb.height()});
            if (direita + margem < area.left() || esquerda - margem > area.right() ||
                baixo + margem < area.top() || topo - margem > area.bottom())
                continue;
            p.drawLine(a, b);
            p.drawEllipse(ca);
            p.drawEllipse(cb);
        }
    }

    const int larguraFina = static_cast<int>(zoom + 1.0f);
    pen.setWidth(larguraFina);
    p.setPen(pen);
    {
        QMutexLocker trava(mutex);
        p.setBrush(ciano);
        const float larguraMundo = static_cast<float>(mundo.width);
        const float alturaMundo = static_cast<float>(mundo.height);
        Percurso &percurso = percursoGraos;
        percurso.comecar();
        for (Vetor &g : mundo.grains) {
            percurso.passar(&g, &g.x, &g.y);
            if (moverGraos && (g.x > larguraMundo || g.y > alturaMundo)) {
                g.y = static_cast<float>(sortear(mundo.height));
                g.x = static_cast<float>(sortear(mundo.width));
            }
            if (!m.visivel(g.x, g.y, 6.0f, area))
                continue;
            const bool selecionado = &g == mundo.selectedgrain;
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
        percurso.terminar();
    }

    QMutexLocker trava(mutex);
    if (aparencia)
        aparencia->preparar(mundo);
    pintarBiotas(p, m, area, pen, mundo.biots, mundo.selectedbiot, aparencia);
}
