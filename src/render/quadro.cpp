#include "render/quadro.h"

#include "core/mundo.h"
#include "view/pintura.h"
#include "view/pinturaevolucao.h"
#include "view/projecao.h"
#include "stats/textoestado.h"
#include "view/legenda.h"
#include "view/zoom.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

Quadro::Quadro(const Vista &v) : vista(v), imagem(v.tamanho, QImage::Format_RGB32)
{
    aparencia.modo = v.cores;
    aparencia.ancestral = v.acender;
}

float Quadro::zoomQueCabe(QSize tamanho, std::uint32_t largura, std::uint32_t altura)
{
    const std::vector<float> degraus = Zoom::degraus();
    for (auto z = degraus.rbegin(); z != degraus.rend(); ++z) {
        // As the world's frame is drawn: the mapped sides, truncated.
        if (comprimentoPixel(*z * static_cast<float>(largura)) <= tamanho.width() &&
            comprimentoPixel(*z * static_cast<float>(altura)) <= tamanho.height())
            return *z;
    }
    return degraus.front();
}

QSize Quadro::tamanhoDoMundo() const
{
    if (!vista.graficos)
        return vista.tamanho;
    const int faixa = static_cast<int>(vista.tamanho.height() * alturaGraficos);
    return QSize(vista.tamanho.width(), std::max(1, vista.tamanho.height() - faixa));
}

float Quadro::zoomPara(const Mundo &w) const
{
    return vista.zoom ? *vista.zoom : zoomQueCabe(tamanhoDoMundo(), w.width, w.height);
}

Vetor Quadro::centerPara(const Mundo &w) const
{
    // The window's scroll bars start at the halves of the world's sides, halved as integers.
    return vista.center ? *vista.center
                        : Vetor(static_cast<float>(w.width / 2), static_cast<float>(w.height / 2));
}

const QImage &Quadro::desenhar(Mundo &w, const HistoricoEvolucao *evolucao)
{
    const QSize mundo = tamanhoDoMundo();
    const Projecao m = Projecao::daVista(zoomPara(w), centerPara(w), mundo.width(), mundo.height());
    {
        QPainter p(&imagem);
        // Nothing is put back or drawn at random, so the world is only read.
        pintarMundo(p, QRect(QPoint(0, 0), mundo), m, w, false, nullptr, &aparencia);
        if (vista.graficos) {
            const QRect faixa(0, mundo.height(), imagem.width(), imagem.height() - mundo.height());
            p.fillRect(faixa, Qt::white);
            if (evolucao)
                GraficosEvolucao::pintarFaixa(p, faixa, *evolucao);
        }
    }
    if (vista.legenda)
        escreverLegenda(w);
    if (vista.legendaCores)
        escreverLegendaCores();
    return imagem;
}

namespace {

// How much larger than the default frame this one is, at least 1.
double escalaDe(const QImage &imagem)
{
    const QSize padrao = Quadro::Vista().tamanho;
    return std::max(1.0, std::min(double(imagem.width()) / padrao.width(),
                                  double(imagem.height()) / padrao.height()));
}

}  // namespace

QFont Quadro::fonte(const QFont &base) const
{
    // The toolkit's size of text in a frame of the default size or smaller, growing with a
    // larger frame, so that the texts stay as readable in a video of any size.
    const double escala = escalaDe(imagem);
    QFont f = base;
    if (escala > 1.0) {
        if (f.pointSizeF() > 0)
            f.setPointSizeF(f.pointSizeF() * escala);
        else
            f.setPixelSize(qRound(f.pixelSize() * escala));
    }
    return f;
}

void Quadro::escreverLegendaCores()
{
    const Legenda l = Legenda::de(aparencia);
    if (l.vazia())
        return;
    QPainter p(&imagem);
    p.setFont(fonte(p.font()));
    const QSize t = l.tamanho(p.font());
    const int margem = qRound(4 * escalaDe(imagem));
    l.pintar(p, imagem.width() - t.width() - margem, margem);
}

void Quadro::escreverLegenda(const Mundo &w)
{
    const QString texto = TextoEstado::de(w);
    QPainter p(&imagem);
    const double escala = escalaDe(imagem);
    if (escala > 1.0)
        p.setFont(fonte(p.font()));
    const QFontMetrics medidas(p.font());
    const int margem = qRound(4 * escala);
    const QRect caixa(0, tamanhoDoMundo().height() - medidas.height() - 2 * margem,
                      medidas.horizontalAdvance(texto) + 2 * margem, medidas.height() + 2 * margem);
    p.fillRect(caixa, QColor(240, 240, 240));
    p.setPen(Qt::black);
    p.drawText(caixa.adjusted(margem, margem, -margem, -margem), Qt::AlignLeft | Qt::AlignVCenter,
               texto);
}
