/*
 * Draws a stack of time graphs over one shared span of cycles, c0 to c1, with a cycle axis below
 * them and a scroll bar that moves the span. The graph widgets hold no samples: they read the
 * history and the span from the window when they paint, and turn wheel and pointer positions into
 * cycles that they hand back to it. New samples are found by polling: a timer that runs while the
 * window is shown compares the history's version with the last one drawn. Zooming and scrolling
 * change the span and then ask the graphs and the axis to repaint.
 */
#include "view/janelaevolucao.h"

#include "stats/historicoevolucao.h"
#include "view/botao.h"
#include "view/eixo.h"
#include "view/mundoqt.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr double menorVao = 10.0;  // cycles across the closest zoom

// The left and right margins a graph keeps around its samples, as GraficosEvolucao::pintar
// lays them out.
QRect areaDe(const QWidget &w)
{
    // Measured with w's own font, so the axis lines up with the graphs only while they share a
    // font and a width.
    const QFontMetrics medidas(w.font());
    const int escala = medidas.horizontalAdvance(QStringLiteral("100.0 %")) + 6;
    return w.rect().adjusted(escala, medidas.height() + 2, -4, -2);
}

// The cycles under the graphs, over the span they show.
class EixoEvolucao : public QWidget {
public:
    explicit EixoEvolucao(JanelaEvolucao &janela) : QWidget(&janela), janela(janela)
    {
        setFixedHeight(fontMetrics().height() + 8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRect area = areaDe(*this);
        Eixo::pintarCiclos(p, QRect(area.left(), 0, area.width(), height()), janela.inicio(), janela.fim());
    }

private:
    JanelaEvolucao &janela;
};

}  // namespace

// The graph keeps references to both arguments, so the window and the graph's description must
// outlive it.
GraficoEvolucao::GraficoEvolucao(JanelaEvolucao &janela, const GraficosEvolucao::Grafico &grafico)
    : QWidget(&janela), janela(janela), qual(grafico)
{
    setObjectName(QString::fromLatin1(grafico.nome));
    setMinimumSize(240, 70);
    // Without tracking, Qt sends move events only while a button is down, and the readout would
    // not follow the pointer.
    setMouseTracking(true);
}

void GraficoEvolucao::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    GraficosEvolucao::pintar(p, rect(), qual, janela.amostras(), janela.inicio(), janela.fim());
}

void GraficoEvolucao::wheelEvent(QWheelEvent *e)
{
    // A usual wheel notch is 120 units: +120 gives a factor of 1.25 and -120 gives 0.8. The
    // horizontal delta serves when there is no vertical one.
    const int passo = e->angleDelta().y() != 0 ? e->angleDelta().y() : e->angleDelta().x();
    if (passo == 0)
        return;
    const QRect area = areaDe(*this);
    // Clamped, so that the wheel over the label margin zooms about the nearest end of the span.
    const double t = std::clamp((e->position().x() - area.left()) / std::max(1, area.width()), 0.0, 1.0);
    janela.ampliar(std::pow(1.25, passo / 120.0), janela.inicio() + t * (janela.fim() - janela.inicio()));
    e->accept();
}

void GraficoEvolucao::mouseMoveEvent(QMouseEvent *e)
{
    const QRect area = areaDe(*this);
    // Not clamped, unlike in wheelEvent: over the margins t leaves 0 to 1, the text stays empty,
    // and the footer returns to its help while the tooltip hides.
    const double t = (e->position().x() - area.left()) / std::max(1, area.width());
    QString texto;
    if (t >= 0.0 && t <= 1.0)
        texto = GraficosEvolucao::descrever(qual, janela.amostras(),
                                            janela.inicio() + t * (janela.fim() - janela.inicio()));
    janela.descrever(texto);
    if (texto.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(e->globalPosition().toPoint(), texto, this);
}

void GraficoEvolucao::leaveEvent(QEvent *e)
{
    QWidget::leaveEvent(e);
    janela.descrever(QString());
}

JanelaEvolucao::JanelaEvolucao(MundoQT &mundo, const HistoricoEvolucao &historico, QWidget *parent,
                               Qt::WindowFlags flags)
    : QWidget(parent, flags), mundo(mundo), historico(historico), painel(new QWidget(this)),
      barra(new QScrollBar(Qt::Horizontal, this)), rodape(new QLabel(this))
{
    setObjectName(QStringLiteral("JanelaEvolucao"));
    setWindowTitle(tr("Evolution"));
    resize(760, 820);
    QHBoxLayout *acoes = new QHBoxLayout;
    connect(botao(this, acoes, tr("&Whole run"), QStringLiteral("caberEvolucaoAct")), &QAction::triggered, this,
            &JanelaEvolucao::caber);
    acoes->addSpacing(12);
    connect(botao(this, acoes, tr("Save &graphs as CSV..."), QStringLiteral("salvarCsvEvolucaoAct")),
            &QAction::triggered, this, &JanelaEvolucao::salvarCsv);
    connect(botao(this, acoes, tr("Save &picture..."), QStringLiteral("salvarImagemEvolucaoAct")),
            &QAction::triggered, this, &JanelaEvolucao::salvarImagem);
    acoes->addStretch(1);

    QVBoxLayout *graficosLayout = new QVBoxLayout(painel);
    graficosLayout->setContentsMargins(0, 0, 0, 0);
    graficosLayout->setSpacing(4);
    for (const GraficosEvolucao::Grafico &g : GraficosEvolucao::todos()) {
        GraficoEvolucao *w = new GraficoEvolucao(*this, g);
        // The graph was built as a child of the window; inside painel its geometry is relative to
        // the panel, which retrato relies on.
        w->setParent(painel);
        graficosLayout->addWidget(w, g.tipo == GraficosEvolucao::Tipo::Clades ? 2 : 1);
        lista.push_back(w);
    }
    eixo = new EixoEvolucao(*this);
    eixo->setParent(painel);
    graficosLayout->addWidget(eixo);
    ajuda = tr("Sampled with the statistics. Wheel: zoom the time; the bar below moves it.");
    rodape->setText(ajuda);
    rodape->setWordWrap(true);

    QVBoxLayout *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(acoes);
    layout->addWidget(painel, 1);
    layout->addWidget(barra);
    layout->addWidget(rodape);

    connect(barra, &QScrollBar::valueChanged, this, &JanelaEvolucao::moverPara);
    relogio.setInterval(intervalo);
    connect(&relogio, &QTimer::timeout, this, &JanelaEvolucao::renovar);
    // Comes last because it goes through renovar, which uses the bar, the graphs in lista and the
    // axis.
    caber();
}

void JanelaEvolucao::descrever(const QString &texto)
{
    rodape->setText(texto.isEmpty() ? ajuda : texto);
}

void JanelaEvolucao::caber()
{
    tudo = true;
    // Stands for no version drawn, so that renovar does not return early and settles the span
    // again even when no sample came.
    versao = ~std::uint64_t(0);
    renovar();
}

void JanelaEvolucao::renovar()
{
    if (historico.versao() == versao)
        return;
    versao = historico.versao();
    const double primeiro = historico.tamanho() ? historico[0].cycle : 0.0;
    const double ultimo = historico.tamanho() ? historico.ultima().cycle : 0.0;
    // The bar still holds the range of the previous look, so its maximum plus its page is the
    // run's old end. With samples up to 1000 and a span of 800 to 1000 that is 800 + 200; when a
    // sample at 1010 comes, c1 is found at the old end and the span becomes 810 to 1010. A span
    // that ends earlier stays where it is.
    const double vao = c1 - c0;
    if (tudo || historico.tamanho() == 0 || vao >= ultimo - primeiro) {
        tudo = true;
        c0 = primeiro;
        // With no sample or just one the run has no length; one cycle is the least width, so that
        // positions can still be turned into cycles.
        c1 = std::max(ultimo, primeiro + 1.0);
    } else if (c1 >= barra->maximum() + barra->pageStep() || c1 > ultimo) {
        // A span at the end of the run follows it.
        c1 = ultimo;
        c0 = ultimo - vao;
    }
    // Only after the span is settled, since the test above needs the bar's old range.
    ajustarBarra();
    for (GraficoEvolucao *g : lista)
        g->update();
    eixo->update();
}

void JanelaEvolucao::ajustarBarra()
{
    // Changing the range or the value would otherwise emit valueChanged and call moverPara, which
    // clears tudo and replaces c0 by a whole number.
    const QSignalBlocker bloqueio(barra);
    const double primeiro = historico.tamanho() ? historico[0].cycle : 0.0;
    const double ultimo = historico.tamanho() ? historico.ultima().cycle : 0.0;
    const int vao = static_cast<int>(std::lround(c1 - c0));
    // The maximum is the last start from which the span still fits: for a run of 0 to 1000 and a
    // span of 200 it is 800, with a page of 200 and a step of 20.
    barra->setRange(static_cast<int>(primeiro), std::max(static_cast<int>(primeiro), static_cast<int>(ultimo) - vao));
    barra->setPageStep(std::max(1, vao));
    barra->setSingleStep(std::max(1, vao / 10));
    barra->setValue(static_cast<int>(std::lround(c0)));
    barra->setEnabled(!tudo);
}

// Keeps the span's width. With tudo cleared, renovar follows the run again only if the bar was
// left at its end.
void JanelaEvolucao::moverPara(int valor)
{
    const double vao = c1 - c0;
    c0 = valor;
    c1 = valor + vao;
    tudo = false;
    for (GraficoEvolucao *g : lista)
        g->update();
    eixo->update();
}

// Cycle c keeps its place on the screen because its distance to c0 is divided by fator. In a run
// of 0 to 1000 shown whole, a factor of 1.25 about 500 gives a width of 800 and a start of 500 -
// 500 / 1.25 = 100, so 100 to 900.
void JanelaEvolucao::ampliar(double fator, double c)
{
    // Written as a negation so that a NaN factor is refused too.
    if (historico.tamanho() < 2 || !(fator > 0.0))
        return;
    const double primeiro = historico[0].cycle;
    const double ultimo = historico.ultima().cycle;
    // The inner min keeps the lower bound from passing the upper one, as std::clamp requires; a
    // run of 10 cycles or fewer is therefore shown whole at any zoom.
    const double vao = std::clamp((c1 - c0) / fator, std::min(menorVao, ultimo - primeiro), ultimo - primeiro);
    if (vao >= ultimo - primeiro) {
        caber();
        return;
    }
    tudo = false;
    c0 = std::clamp(c - (c - c0) / fator, primeiro, ultimo - vao);
    c1 = c0 + vao;
    ajustarBarra();
    for (GraficoEvolucao *g : lista)
        g->update();
    eixo->update();
}

void JanelaEvolucao::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Shows at once what came while the window was hidden and the timer stood still.
    renovar();
    relogio.start();
}

void JanelaEvolucao::hideEvent(QHideEvent *e)
{
    relogio.stop();
    QWidget::hideEvent(e);
}

QImage JanelaEvolucao::retrato()
{
    QImage imagem(painel->size(), QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    // A painter on an image does not take the window's font by itself, and the labels must fit
    // margins measured with it.
    p.setFont(font());
    for (GraficoEvolucao *g : lista)
        GraficosEvolucao::pintar(p, g->geometry(), g->grafico(), historico, c0, c1);
    const QRect area = areaDe(*eixo).translated(eixo->pos());
    Eixo::pintarCiclos(p, QRect(area.left(), eixo->y(), area.width(), eixo->height()), c0, c1);
    return imagem;
}

void JanelaEvolucao::salvarCsv()
{
    const QString titulo = tr("Save Evolution Graphs");
    DialogosArquivo &dialogos = mundo.dialogos;
    const QString nome = dialogos.arquivoParaSalvar(titulo, tr("Evolution") + QStringLiteral("(*.csv)"));
    if (!nome.isNull())
        dialogos.gravar(nome, titulo, [this](FILE *f) { historico.gravar(f); });
}

void JanelaEvolucao::salvarImagem()
{
    // Taken and encoded before a name is asked for, so the file holds the graphs as they stood
    // when the command was given.
    const QImage imagem = retrato();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    const bool feita = imagem.save(&buffer, "PNG");
    const QString titulo = tr("Save Picture of the Graphs");
    DialogosArquivo &dialogos = mundo.dialogos;
    const QString nome = dialogos.arquivoParaSalvar(titulo, tr("Picture") + QStringLiteral("(*.png)"));
    if (nome.isNull())
        return;
    if (!feita) {
        dialogos.relatarFalha(titulo, tr("Could not save %1:\n%2")
                                          .arg(QDir::toNativeSeparators(nome),
                                               tr("the picture could not be encoded")));
        return;
    }
    dialogos.gravar(nome, titulo, [&png](FILE *f) {
        std::fwrite(png.constData(), 1, static_cast<std::size_t>(png.size()), f);
    });
}
