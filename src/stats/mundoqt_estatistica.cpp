#include "view/mundoqt.h"

#include "stats/amostra.h"
#include "stats/grafico.h"
#include "stats/historicoestatistico.h"
#include "stats/historicoevolucao.h"
#include "stats/stat.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Kept for the whole run, across world resets and across closing the window.
std::uint32_t populationmax = 0;
int lastbiotsy = -1;
int lastgrainsy = -1;

// The picture moves one pixel to the left and the rightmost column keeps what it holds. Done
// on the rows themselves: drawing the image onto itself would copy between overlapping buffers.
void deslocarParaEsquerda(QImage &imagem)
{
    const int largura = imagem.width();
    const int bytes = imagem.depth() / 8;
    if (largura < 2 || bytes <= 0)
        return;
    for (int y = 0; y < imagem.height(); ++y) {
        uchar *linha = imagem.scanLine(y);
        std::memmove(linha, linha + bytes, static_cast<std::size_t>(largura - 1) * bytes);
    }
}

QColor corDoGrupo(const LineageGroup &g)
{
    return QColor(static_cast<int>(g.mediaRed()), static_cast<int>(g.mediaGreen()),
                  static_cast<int>(g.mediaBlue()));
}

// One stacked column: the first group at the bottom, each group as high as its share. Each
// group's stroke covers its rows, both ends included, over what the groups before it drew; a
// world of many lineages has far more groups than the column has rows, so only the last group
// to reach each row is stroked, once for each run of rows it holds.
void desenharLinhagens(QImage &imagem, const Amostra &amostra)
{
    if (imagem.isNull())
        return;
    const int largura = imagem.width();
    const int altura = imagem.height();
    {
        std::vector<int> dono(static_cast<std::size_t>(std::max(altura, 0)), -1);
        std::vector<QColor> cores;
        cores.reserve(amostra.linhagens.size());
        std::uint32_t c = 0;
        for (const LineageGroup &g : amostra.linhagens) {
            const int a = Amostra::linhaNaEscala(c, amostra.biotcount, altura);
            const int b = Amostra::linhaNaEscala(c + g.count, amostra.biotcount, altura);
            c += g.count;
            cores.push_back(corDoGrupo(g));
            // A colour out of range is no colour: its stroke draws nothing.
            if (!cores.back().isValid())
                continue;
            const int i = static_cast<int>(cores.size()) - 1;
            for (int r = std::max(std::min(a, b), 0); r <= std::min(std::max(a, b), altura - 1); ++r)
                dono[static_cast<std::size_t>(r)] = i;
        }
        QPainter p(&imagem);
        for (int r = 0; r < altura;) {
            const int k = dono[static_cast<std::size_t>(r)];
            int fim = r;
            while (fim + 1 < altura && dono[static_cast<std::size_t>(fim + 1)] == k)
                ++fim;
            if (k >= 0) {
                p.setPen(QPen(cores[static_cast<std::size_t>(k)], 1));
                p.drawLine(largura - 1, fim, largura - 1, r);
            }
            r = fim + 1;
        }
    }
    deslocarParaEsquerda(imagem);
}

void desenharBiotasGraos(Grafico &grafico, const Amostra &amostra)
{
    populationmax = std::max({populationmax, amostra.biotcount, amostra.graincount});
    const int largura = grafico.QWidget::width();
    const int altura = grafico.QWidget::height();
    const int yb = Amostra::linhaNaEscala(amostra.biotcount, populationmax, altura);
    const int yg = Amostra::linhaNaEscala(amostra.graincount, populationmax, altura);
    if (!grafico.image.isNull()) {
        {
            QPainter p(&grafico.image);
            p.setPen(QPen(Qt::white, 1));
            p.drawLine(largura - 1, 0, largura - 1, altura);
            p.setPen(QPen(Qt::red, 1));
            p.drawLine(largura - 2, lastbiotsy == -1 ? yb : lastbiotsy, largura - 1, yb);
            p.setPen(QPen(Qt::blue, 1));
            p.drawLine(largura - 2, lastgrainsy == -1 ? yg : lastgrainsy, largura - 1, yg);
        }
        deslocarParaEsquerda(grafico.image);
    }
    lastgrainsy = yg;
    lastbiotsy = yb;
}

}  // namespace

void MundoQT::estatistica()
{
    if (emTick) {
        amostraPendente = true;
        return;
    }
    const Amostra amostra = [this] {
        const auto trava = travar();
        Amostra a(*this);
        if (historico)
            historico->acrescentar(LinhaEstatistica(*this, a));
        if (historicoEvolucao)
            historicoEvolucao->amostrar(*this);
        return a;
    }();

    if (!statdialog)
        return;
    Stat &s = *statdialog;
    desenharLinhagens(s.imgEspecies->image, amostra);
    desenharBiotasGraos(*s.imgBiotasGraos, amostra);

    if (s.isVisible())
        exibicao.mostrar(s, amostra);
}

void MundoQT::mostrarFiguras()
{
    if (!statdialog)
        return;
    const Amostra amostra = [this] {
        const auto trava = travar();
        return Amostra(*this);
    }();
    exibicao.renovar(*statdialog, amostra);
}

void MundoQT::novoHistorico()
{
    if (historico)
        historico->esvaziar();
    if (historicoEvolucao)
        historicoEvolucao->esvaziar();
}
