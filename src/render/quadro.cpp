#include "render/quadro.h"

#include "core/mundo.h"
#include "view/pintura.h"
#include "view/projecao.h"
#include "stats/textoestado.h"
#include "view/zoom.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

Quadro::Quadro(const Vista &v) : vista(v), imagem(v.tamanho, QImage::Format_RGB32) {}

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

float Quadro::zoomPara(const Mundo &w) const
{
    return vista.zoom ? *vista.zoom : zoomQueCabe(vista.tamanho, w.width, w.height);
}

Vetor Quadro::centerPara(const Mundo &w) const
{
    // The window's scroll bars start at the halves of the world's sides, halved as integers.
    return vista.center ? *vista.center
                        : Vetor(static_cast<float>(w.width / 2), static_cast<float>(w.height / 2));
}

const QImage &Quadro::desenhar(Mundo &w)
{
    const Projecao m = Projecao::daVista(zoomPara(w), centerPara(w), imagem.width(), imagem.height());
    {
        QPainter p(&imagem);
        // Nothing is put back or drawn at random, so the world is only read.
        pintarMundo(p, imagem.rect(), m, w, false, nullptr);
    }
    if (vista.legenda)
        escreverLegenda(w);
    return imagem;
}

void Quadro::escreverLegenda(const Mundo &w)
{
    const QString texto = TextoEstado::de(w);
    QPainter p(&imagem);
    // The toolkit's size of text in a frame of the default size or smaller, growing with a
    // larger frame, so that the caption stays as readable in a video of any size.
    const QSize padrao = Vista().tamanho;
    const double escala = std::max(1.0, std::min(double(imagem.width()) / padrao.width(),
                                                 double(imagem.height()) / padrao.height()));
    if (escala > 1.0) {
        QFont fonte = p.font();
        if (fonte.pointSizeF() > 0)
            fonte.setPointSizeF(fonte.pointSizeF() * escala);
        else
            fonte.setPixelSize(qRound(fonte.pixelSize() * escala));
        p.setFont(fonte);
    }
    const QFontMetrics medidas(p.font());
    const int margem = qRound(4 * escala);
    const QRect caixa(0, imagem.height() - medidas.height() - 2 * margem,
                      medidas.horizontalAdvance(texto) + 2 * margem, medidas.height() + 2 * margem);
    p.fillRect(caixa, QColor(240, 240, 240));
    p.setPen(Qt::black);
    p.drawText(caixa.adjusted(margem, margem, -margem, -margem), Qt::AlignLeft | Qt::AlignVCenter,
               texto);
}
