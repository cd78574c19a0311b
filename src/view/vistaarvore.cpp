/*
 * Shows a folded tree in a scrollable viewport and turns mouse input into zooming, panning,
 * hovering and clicks. The state is the tree, two scales (pixels a cycle and a row) and the scroll
 * bars' values; escala() joins them into one mapping, which painting and hit testing share, so
 * what is pointed at is what was drawn. While ajustada holds, a new tree, a later present or a
 * resize goes through caber(); otherwise only the bars' ranges are renewed. Scales must be set
 * before ajustarBarras(), and bar values after it, since the ranges follow from the scales and
 * clamp the values.
 */
#include "view/vistaarvore.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr double margem = 8.0;
constexpr double maisPorCiclo = 64.0;  // pixels a cycle at the closest zoom
constexpr double maisPorLinha = 48.0;  // pixels a row at the closest zoom

}  // namespace

VistaArvore::VistaArvore(QWidget *parent) : QAbstractScrollArea(parent)
{
    // Without tracking, moves arrive only while a button is down and hovering would show nothing.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setMinimumSize(200, 150);
}

int VistaArvore::alturaEixo() const
{
    // This strip at the bottom is taken off the viewport's height wherever the tree is fitted or
    // scrolled.
    return fontMetrics().height() + 8;
}

double VistaArvore::larguraConteudo() const
{
    // Cycles 0 to 100 at 2 pixels a cycle give 200 + 16 = 216 pixels.
    return (static_cast<double>(dobrada.agora()) - dobrada.inicio()) * porCiclo + 2 * margem;
}

double VistaArvore::alturaConteudo() const
{
    return dobrada.linhas() * porLinha + 2 * margem;
}

EscalaArvore VistaArvore::escala() const
{
    EscalaArvore e;
    e.inicio = dobrada.inicio();
    e.porCiclo = porCiclo;
    e.porLinha = porLinha;
    // The margin scrolls away with the tree: with the bar at 30 the first cycle lies at 8 - 30 =
    // -22.
    e.x0 = margem - horizontalScrollBar()->value();
    e.y0 = margem - verticalScrollBar()->value();
    return e;
}

void VistaArvore::mostrar(ArvoreDobrada a, std::optional<std::uint64_t> selecionado,
                          std::optional<std::uint64_t> aceso)
{
    dobrada = std::move(a);
    // Marks are kept as indices into this tree, so they are looked up again from the ids after
    // each replacement; an id that is no node of it gives nenhum.
    destaque.selecionado = selecionado ? dobrada.indice(*selecionado) : ArvoreDobrada::nenhum;
    destaque.aceso = aceso ? dobrada.indice(*aceso) : ArvoreDobrada::nenhum;
    if (ajustada)
        caber();
    else
        ajustarBarras();
    viewport()->update();
}

void VistaArvore::avancar(std::uint32_t agora, std::optional<std::uint64_t> selecionado,
                          std::optional<std::uint64_t> aceso)
{
    dobrada.avancar(agora);
    destaque.selecionado = selecionado ? dobrada.indice(*selecionado) : ArvoreDobrada::nenhum;
    destaque.aceso = aceso ? dobrada.indice(*aceso) : ArvoreDobrada::nenhum;
    if (ajustada)
        caber();
    else
        ajustarBarras();
    viewport()->update();
}

void VistaArvore::caber()
{
    ajustada = true;
    // The fit is made for the area above the axis strip, at the viewport's present size, so it has
    // to be made again on every resize.
    const QRectF r(0, 0, viewport()->width(), viewport()->height() - alturaEixo());
    const EscalaArvore e = EscalaArvore::caber(dobrada, r);
    porCiclo = e.porCiclo;
    porLinha = e.porLinha;
    ajustarBarras();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void VistaArvore::ajustarBarras()
{
    QScrollBar *h = horizontalScrollBar();
    QScrollBar *v = verticalScrollBar();
    // A view that showed the present keeps showing it as the present moves on.
    const bool noPresente = h->value() >= h->maximum();
    const int largura = viewport()->width();
    const int altura = viewport()->height() - alturaEixo();
    h->setRange(0, std::max(0, static_cast<int>(std::ceil(larguraConteudo())) - largura));
    h->setPageStep(std::max(1, largura));
    h->setSingleStep(20);
    v->setRange(0, std::max(0, static_cast<int>(std::ceil(alturaConteudo())) - altura));
    v->setPageStep(std::max(1, altura));
    v->setSingleStep(20);
    if (noPresente)
        h->setValue(h->maximum());
}

void VistaArvore::ampliar(double fator, QPointF ponto, bool tempo, bool linhas)
{
    const QRectF r(0, 0, viewport()->width(), viewport()->height() - alturaEixo());
    // The whole-tree scale is the lower limit of each zoom.
    const EscalaArvore inteira = EscalaArvore::caber(dobrada, r);
    const EscalaArvore e = escala();
    // The cycle and row under the pointer are taken with the old scales, before either changes, so
    // that they can be put back under it below.
    const double ciclo = e.ciclo(ponto.x());
    const double linha = e.linha(ponto.y());
    // The upper limit is raised to the fitted scale where that is already closer than
    // maisPorCiclo, as with a short history; std::clamp needs its low bound not above its high
    // one.
    if (tempo)
        porCiclo = std::clamp(porCiclo * fator, inteira.porCiclo, std::max(inteira.porCiclo, maisPorCiclo));
    if (linhas)
        porLinha = std::clamp(porLinha * fator, inteira.porLinha, std::max(inteira.porLinha, maisPorLinha));
    // Zooming all the way out in both directions turns the automatic fitting on again, and
    // anything closer turns it off.
    ajustada = porCiclo <= inteira.porCiclo && porLinha <= inteira.porLinha;
    ajustarBarras();
    // Solves the mapping for the bar's value: cycle 100 of a tree from 0, at 2 pixels a cycle with
    // the pointer at x = 50, needs 8 + 200 - 50 = 158. The bar clamps what falls outside its
    // range, so near the edges the point may shift.
    horizontalScrollBar()->setValue(
        static_cast<int>(std::lround(margem + (ciclo - dobrada.inicio()) * porCiclo - ponto.x())));
    verticalScrollBar()->setValue(static_cast<int>(std::lround(margem + (linha + 0.5) * porLinha - ponto.y())));
    viewport()->update();
}

int VistaArvore::noEm(QPointF ponto) const
{
    const EscalaArvore e = escala();
    const double xAgora = e.x(dobrada.agora());
    // Half a row, held between 3 and 8 pixels: rows 2 pixels high still give 3, rows 10 high give
    // 5.
    const double perto = std::max(3.0, std::min(porLinha / 2.0, 8.0));
    int melhor = ArvoreDobrada::nenhum;
    double distancia = 1e300;
    const auto considerar = [&](int i, double d) {
        // Strictly nearer, so of two equal candidates the earlier node stays.
        if (d < distancia) {
            distancia = d;
            melhor = i;
        }
    };
    for (std::size_t k = 0; k < dobrada.tamanho(); ++k) {
        const int i = static_cast<int>(k);
        const ArvoreDobrada::No &n = dobrada.no(i);
        const double x = e.x(n.origem);
        const double y = e.y(n.linha);
        const double dy = std::fabs(ponto.y() - y);
        if (dy > 8.0 && dy > perto)
            continue;
        // Its birth first, then its tip, then the branch that leads to it.
        const double d = std::hypot(ponto.x() - x, dy);
        // Halving favours births over lines: a birth 3 pixels away scores 1.5, while a line scores
        // at least 1 even right under the pointer.
        if (d <= 6.0)
            considerar(i, d * 0.5);
        if (dy <= perto) {
            if (n.vivo && ponto.x() >= x && ponto.x() <= xAgora + 2)
                considerar(i, dy + 1.0);
            // The stretch from the parent's birth to the node's own belongs to the node, not to
            // the parent.
            if (n.pai != ArvoreDobrada::nenhum && ponto.x() >= e.x(dobrada.no(n.pai).origem) && ponto.x() <= x)
                considerar(i, dy + 1.0);
        }
    }
    return melhor;
}

QString VistaArvore::descrever(int i) const
{
    // An index outside the tree gives an empty text, which hovering takes as nothing to show.
    if (i < 0 || static_cast<std::size_t>(i) >= dobrada.tamanho())
        return QString();
    const ArvoreDobrada::No &n = dobrada.no(i);
    // vivos counts the node itself when it is alive, so a living leaf with vivos 1 has 0
    // descendants.
    const int descendentes = static_cast<int>(n.vivos - (n.vivo ? 1u : 0u));
    const char *texto = n.vivo
        ? QT_TR_N_NOOP("Biot %1, alive: born at cycle %2, generation %3, %n living descendant(s)")
        : QT_TR_N_NOOP("Biot %1, dead: born at cycle %2, generation %3, %n living descendant(s)");
    return tr(texto, nullptr, descendentes).arg(n.id).arg(n.origem).arg(n.generation);
}

QImage VistaArvore::retrato() const
{
    QImage imagem(viewport()->size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels until filled.
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    p.setFont(font());
    pintarEm(p);
    return imagem;
}

void VistaArvore::pintarEm(QPainter &p) const
{
    pintarArvore(p, viewport()->rect(), dobrada, escala(), destaque, true);
}

void VistaArvore::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    pintarEm(p);
}

void VistaArvore::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    if (ajustada)
        caber();
    else
        ajustarBarras();
}

void VistaArvore::scrollContentsBy(int, int)
{
    // The bars' new values take effect when escala() reads them at the next painting.
    viewport()->update();
}

void VistaArvore::wheelEvent(QWheelEvent *e)
{
    const QPoint d = e->angleDelta();
    // Some devices and modifier keys report the turn on the horizontal axis only.
    const int passo = d.y() != 0 ? d.y() : d.x();
    if (passo == 0)
        return;
    const Qt::KeyboardModifiers m = e->modifiers();
    const bool soTempo = m & Qt::ControlModifier;
    const bool soLinhas = m & Qt::ShiftModifier;
    // A usual notch is 120 units, so 240 zooms by 1.25 * 1.25 = 1.5625 and -120 undoes one notch.
    // With both Ctrl and Shift held, both directions zoom, as with neither.
    ampliar(std::pow(1.25, passo / 120.0), e->position(), !soLinhas || soTempo, !soTempo || soLinhas);
    e->accept();
}

void VistaArvore::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton && e->button() != Qt::MiddleButton)
        return;
    pressionado = true;
    arrastou = false;
    pressao = ultimo = e->position().toPoint();
}

void VistaArvore::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint agora = e->position().toPoint();
    if (pressionado) {
        // Small jitter still counts as a click; once past 3 pixels the press stays a drag, even if
        // the pointer comes back.
        if ((agora - pressao).manhattanLength() > 3)
            arrastou = true;
        if (arrastou) {
            const QPoint d = agora - ultimo;
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() - d.x());
            verticalScrollBar()->setValue(verticalScrollBar()->value() - d.y());
        }
        // Kept up to date before the drag begins too, so the view doesn't jump by the distance
        // already moved when the threshold is passed.
        ultimo = agora;
        return;
    }
    const QString texto = descrever(noEm(e->position()));
    emit pairado(texto);
    if (texto.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(e->globalPosition().toPoint(), texto, viewport());
}

void VistaArvore::mouseReleaseEvent(QMouseEvent *e)
{
    // The middle button pans but never clicks. The flags are read before pressionado is cleared.
    const bool clique = pressionado && !arrastou && e->button() == Qt::LeftButton;
    pressionado = false;
    if (!clique)
        return;
    const int i = noEm(e->position());
    if (i != ArvoreDobrada::nenhum)
        emit clicado(dobrada.no(i).id, dobrada.no(i).vivo);
}

void VistaArvore::leaveEvent(QEvent *e)
{
    QAbstractScrollArea::leaveEvent(e);
    // An empty text tells listeners that nothing is hovered any more.
    emit pairado(QString());
}
