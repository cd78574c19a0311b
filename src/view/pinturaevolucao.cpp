/*
 * Draws the graphs of a population's history and puts the sample under a given cycle into words.
 * Samples hold until the next one, so amostraEm finds the latest at or before a cycle, and colunas
 * groups pixel columns that show the same sample so that each is drawn once. Clade graphs stack
 * bands of living counts; the others pass through faixaDe, which gives genes and single measures
 * one shape. pintarFaixa lays the graphs that have values side by side, through pintar, over a
 * common span of cycles.
 */
#include "view/pinturaevolucao.h"

#include "stats/historicoevolucao.h"
#include "view/cores.h"
#include "view/eixo.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace GraficosEvolucao {

namespace {

const QColor corFaixa(190, 210, 235);
const QColor corMediana(20, 60, 130);
const QColor corMoldura(170, 170, 170);

// The bands of one sample from the bottom up, as (colour, living): each clade's own living
// split in two around the clades nested in it, the rest on top.
struct Banda {
    QRgb cor;
    std::uint32_t vivos;
};

// Recursive: the lower half goes in, then each nested clade's whole stack, then the upper half. A
// clade of 7 around one of 4 gives bands of 3, 2, 2 and 4. The nesting must hold no cycle, or this
// would not end.
void empilhar(const AmostraEvolucao &a, int k, std::vector<Banda> &bandas)
{
    const AmostraEvolucao::Clade &c = a.clades[static_cast<std::size_t>(k)];
    const QRgb cor = CoresClade::cor(c.cor);
    const std::uint32_t baixo = c.vivos / 2;
    bandas.push_back({cor, baixo});
    std::vector<int> dentro;
    for (int j = 0; j < a.quantasClades; ++j) {
        if (a.clades[static_cast<std::size_t>(j)].dentro == k)
            dentro.push_back(j);
    }
    // Sorting by founder makes the stacking order independent of where clades stand in the
    // sample's array, so a band keeps its place among its neighbours from one sample to the next.
    std::sort(dentro.begin(), dentro.end(), [&a](int x, int y) {
        return a.clades[static_cast<std::size_t>(x)].fundador < a.clades[static_cast<std::size_t>(y)].fundador;
    });
    for (const int j : dentro)
        empilhar(a, j, bandas);
    // The remainder, not a second half, so that an odd count loses nobody.
    bandas.push_back({cor, c.vivos - baixo});
}

std::vector<Banda> bandasDe(const AmostraEvolucao &a)
{
    std::vector<int> raizes;
    for (int j = 0; j < a.quantasClades; ++j) {
        // A negative dentro marks a clade nested in no other; the rest are reached through
        // empilhar.
        if (a.clades[static_cast<std::size_t>(j)].dentro < 0)
            raizes.push_back(j);
    }
    std::sort(raizes.begin(), raizes.end(), [&a](int x, int y) {
        return a.clades[static_cast<std::size_t>(x)].fundador < a.clades[static_cast<std::size_t>(y)].fundador;
    });
    std::vector<Banda> bandas;
    for (const int r : raizes)
        empilhar(a, r, bandas);
    bandas.push_back({CoresClade::resto(), a.resto});
    return bandas;
}

// A graph's band and line of one sample: the quartiles of a gene, or a measure three times.
AmostraEvolucao::Quartis faixaDe(const Grafico &g, const AmostraEvolucao &a)
{
    if (g.tipo == Tipo::Linha) {
        const double v = g.valor(a);
        // With all three equal, the scale and the median line in pintar need no separate case for
        // measures. A missing value stays NAN in all three.
        return {v, v, v};
    }
    return a.quartis[g.gene];
}

QString porCento(double x)
{
    return QString::number(100.0 * x, 'f', 1) + QStringLiteral(" %");
}

// The columns of `area` in runs that show the same sample, given to f as (first column, one
// past the last, sample).
template <class F>
void colunas(const QRect &area, const HistoricoEvolucao &h, double c0, double c1, F f)
{
    // Needs a history that is not empty and an area at least one column wide; pintar checks both
    // before calling.
    const double porColuna = (c1 - c0) / area.width();
    int inicio = 0;
    std::size_t atual = 0;
    bool algum = false;
    // Runs one step past the last column so that the final run is closed too. With samples at
    // cycles 0 and 2 and four columns over cycles 0 to 4, the centres 0.5, 1.5, 2.5 and 3.5 give
    // the runs 0 to 2 and 2 to 4.
    for (int x = 0; x <= area.width(); ++x) {
        bool tem = false;
        std::size_t i = 0;
        if (x < area.width()) {
            const double c = c0 + (x + 0.5) * porColuna;
            // Columns before the first sample belong to no run and stay blank; amostraEm alone
            // would give them sample 0.
            tem = c >= h[0].cycle;
            if (tem)
                i = amostraEm(h, c);
        }
        if (algum && (!tem || i != atual || x == area.width())) {
            f(inicio, x, h[atual]);
            algum = false;
        }
        // The column that closed a run can open the next, so this test must come after the one
        // above.
        if (tem && !algum) {
            inicio = x;
            atual = i;
            algum = true;
        }
    }
}

}  // namespace

// Built once and kept for the whole run, so the titles are only marked for translation here and
// looked up in titulo. The gene of a clade or line graph is a filler that is not read. A measure
// the sample lacks becomes NAN, which pintar leaves as a gap.
const std::vector<Grafico> &todos()
{
    static const std::vector<Grafico> lista = {
        {"clades", QT_TRANSLATE_NOOP("GraficosEvolucao", "Clades' shares of the population"), Tipo::Clades,
         AmostraEvolucao::MassaCabeca},
        {"head-mass", QT_TRANSLATE_NOOP("GraficosEvolucao", "Head mass"), Tipo::Quartis,
         AmostraEvolucao::MassaCabeca},
        {"limbs", QT_TRANSLATE_NOOP("GraficosEvolucao", "Number of limbs"), Tipo::Quartis,
         AmostraEvolucao::Membros},
        {"reproduction-threshold", QT_TRANSLATE_NOOP("GraficosEvolucao", "Reproduction threshold"),
         Tipo::Quartis, AmostraEvolucao::Limiar},
        {"energy-distribution", QT_TRANSLATE_NOOP("GraficosEvolucao", "Energy distribution"),
         Tipo::Quartis, AmostraEvolucao::Distribuicao},
        {"phylogenetic-diversity", QT_TRANSLATE_NOOP("GraficosEvolucao", "Phylogenetic diversity (cycles)"),
         Tipo::Linha, AmostraEvolucao::MassaCabeca,
         [](const AmostraEvolucao &a) { return a.diversidade ? static_cast<double>(*a.diversidade) : NAN; }},
        {"mrca-age", QT_TRANSLATE_NOOP("GraficosEvolucao", "Age of the most recent common ancestor"),
         Tipo::Linha, AmostraEvolucao::MassaCabeca,
         [](const AmostraEvolucao &a) { return a.idadeAncestral ? static_cast<double>(*a.idadeAncestral) : NAN; }},
        {"genotypes", QT_TRANSLATE_NOOP("GraficosEvolucao", "Genotypes"), Tipo::Linha, AmostraEvolucao::MassaCabeca,
         [](const AmostraEvolucao &a) { return a.genotipos ? static_cast<double>(*a.genotipos) : NAN; }},
    };
    return lista;
}

QString titulo(const Grafico &g)
{
    return QCoreApplication::translate("GraficosEvolucao", g.titulo);
}

// Binary search, so the samples must be in order of cycle. With cycles 0, 10 and 20, c = 15 stops
// at index 2 and returns 1, and c = 10 returns 1 as well. A cycle before the first sample returns
// 0, as does an empty history, so callers check for that before indexing.
std::size_t amostraEm(const HistoricoEvolucao &h, double c)
{
    std::size_t baixo = 0;
    std::size_t alto = h.tamanho();
    // The first sample after c.
    while (baixo < alto) {
        const std::size_t meio = (baixo + alto) / 2;
        if (h[meio].cycle <= c)
            baixo = meio + 1;
        else
            alto = meio;
    }
    return baixo == 0 ? 0 : baixo - 1;
}

void pintar(QPainter &p, const QRect &r, const Grafico &g, const HistoricoEvolucao &h, double c0,
            double c1)
{
    p.save();
    p.setClipRect(r);
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, Qt::white);
    const QFontMetrics medidas(p.font());
    // Room for the widest percentage, used by every graph so that their plot areas start at the
    // same offset.
    const int escala = medidas.horizontalAdvance(QStringLiteral("100.0 %")) + 6;
    const QRect area = r.adjusted(escala, medidas.height() + 2, -4, -2);
    p.setPen(corMoldura);
    p.drawRect(area.adjusted(-1, -1, 0, 0));
    p.setPen(Qt::black);
    p.drawText(r.left() + escala, r.top() + medidas.ascent() + 1, titulo(g));
    // The title and frame remain even when there is nothing to plot. Each early return restores
    // the painter, to match the save above.
    if (h.tamanho() == 0 || area.width() < 1 || area.height() < 1) {
        p.restore();
        return;
    }
    // An empty or reversed span, such as that of a history with one sample, becomes one cycle
    // wide.
    if (!(c1 > c0))
        c1 = c0 + 1.0;
    const double base = area.bottom() + 1;
    const double alto = area.height();

    if (g.tipo == Tipo::Clades) {
        colunas(area, h, c0, c1, [&](int x0, int x1, const AmostraEvolucao &a) {
            if (a.biots == 0)
                return;
            double soma = 0;
            for (const Banda &b : bandasDe(a)) {
                // Both edges come from the running sum, so neighbouring bands round to the same
                // pixel and leave no gap. Three bands of 1 in 3 over a height of 100 get 33, 34
                // and 33 pixels.
                const double y0 = base - alto * soma / a.biots;
                soma += b.vivos;
                const double y1 = base - alto * soma / a.biots;
                const int topo = static_cast<int>(std::lround(y1));
                const int fundo = static_cast<int>(std::lround(y0));
                // A band too thin to reach a pixel is skipped, yet its count stays in the sum.
                if (fundo > topo)
                    p.fillRect(area.left() + x0, topo, x1 - x0, fundo - topo, QColor(b.cor));
            }
        });
        p.setPen(Qt::black);
        p.drawText(QRect(r.left(), area.top(), escala - 4, medidas.height()), Qt::AlignRight, porCento(1.0));
        p.drawText(QRect(r.left(), area.bottom() - medidas.height(), escala - 4, medidas.height()),
                   Qt::AlignRight, porCento(0.0));
        p.restore();
        return;
    }

    // The scale spans the quartiles of the samples shown.
    const std::size_t primeira = amostraEm(h, c0);
    // The sample in force at c0 counts even if it was taken earlier, since it is what the left
    // edge shows.
    const std::size_t ultima = amostraEm(h, c1);
    double menor = INFINITY;
    double maior = -INFINITY;
    for (std::size_t i = primeira; i <= ultima; ++i) {
        const AmostraEvolucao::Quartis q = faixaDe(g, h[i]);
        if (std::isfinite(q.q1) && std::isfinite(q.q3)) {
            menor = std::min(menor, q.q1);
            maior = std::max(maior, q.q3);
        }
    }
    // Still at their infinite starting values when no sample shown had finite quartiles.
    if (!(maior >= menor)) {
        p.restore();
        return;
    }
    // A flat series would make the scale divide by zero. It is widened by 5 % of its value each
    // way, at least 0.001: a constant 40 spans 38 to 42 and its line runs mid-height.
    if (maior - menor < 1e-9) {
        const double folga = std::max(1e-3, std::fabs(maior) * 0.05);
        menor -= folga;
        maior += folga;
    }
    const auto y = [&](double v) { return base - alto * (v - menor) / (maior - menor); };
    double medianaAnterior = NAN;
    int xAnterior = 0;
    colunas(area, h, c0, c1, [&](int x0, int x1, const AmostraEvolucao &a) {
        const AmostraEvolucao::Quartis q = faixaDe(g, a);
        // Forgetting the last height breaks the line here, so no step is drawn across the gap.
        if (!std::isfinite(q.mediana)) {
            medianaAnterior = NAN;
            return;
        }
        if (g.tipo == Tipo::Quartis) {
            const int topo = static_cast<int>(std::lround(y(q.q3)));
            const int fundo = static_cast<int>(std::lround(y(q.q1)));
            p.fillRect(area.left() + x0, topo, x1 - x0, std::max(1, fundo - topo + 1), corFaixa);
        }
        const double ym = y(q.mediana);
        p.setPen(QPen(corMediana, 1.5));
        // The upright of a step, drawn only when the previous run ended where this one begins. It
        // relies on colunas giving runs from left to right.
        if (std::isfinite(medianaAnterior) && xAnterior == x0)
            p.drawLine(QPointF(area.left() + x0, medianaAnterior), QPointF(area.left() + x0, ym));
        p.drawLine(QPointF(area.left() + x0, ym), QPointF(area.left() + x1, ym));
        medianaAnterior = ym;
        xAnterior = x1;
    });
    p.setPen(Qt::black);
    p.drawText(QRect(r.left(), area.top(), escala - 4, medidas.height()), Qt::AlignRight, Eixo::texto(maior));
    p.drawText(QRect(r.left(), area.bottom() - medidas.height(), escala - 4, medidas.height()),
               Qt::AlignRight, Eixo::texto(menor));
    p.restore();
}

QString descrever(const Grafico &g, const HistoricoEvolucao &h, double c)
{
    // Without this, a cycle before the first sample would be described with that sample's values.
    if (h.tamanho() == 0 || c < h[0].cycle)
        return QString();
    const AmostraEvolucao &a = h[amostraEm(h, c)];
    QString texto = QCoreApplication::translate("GraficosEvolucao", "Cycle %1: ").arg(a.cycle);
    if (g.tipo == Tipo::Clades) {
        if (a.biots == 0)
            return texto + QCoreApplication::translate("GraficosEvolucao", "no biots");
        QStringList partes;
        for (int i = 0; i < a.quantasClades; ++i) {
            const AmostraEvolucao::Clade &k = a.clades[static_cast<std::size_t>(i)];
            partes << QCoreApplication::translate("GraficosEvolucao", "biot %1's clade %2")
                          .arg(k.fundador)
                          .arg(porCento(double(k.vivos) / a.biots));
        }
        partes << QCoreApplication::translate("GraficosEvolucao", "others %1").arg(porCento(double(a.resto) / a.biots));
        return texto + partes.join(QStringLiteral(", "));
    }
    const AmostraEvolucao::Quartis q = faixaDe(g, a);
    // For a measure, no finite value means that the sample has none; for quartiles it is reported
    // as no biots.
    if (g.tipo == Tipo::Linha)
        return texto + (std::isfinite(q.mediana) ? Eixo::texto(q.mediana)
                                                 : QCoreApplication::translate("GraficosEvolucao", "none"));
    if (!std::isfinite(q.mediana))
        return texto + QCoreApplication::translate("GraficosEvolucao", "no biots");
    return texto + QCoreApplication::translate("GraficosEvolucao", "median %1, quartiles %2 to %3")
                       .arg(Eixo::texto(q.mediana), Eixo::texto(q.q1), Eixo::texto(q.q3));
}

// Only line graphs can be found empty; the others pass even with no samples. One finite value is
// enough to end the search.
bool temValores(const Grafico &g, const HistoricoEvolucao &h)
{
    if (g.tipo != Tipo::Linha)
        return true;
    for (std::size_t i = 0; i < h.tamanho(); ++i) {
        if (std::isfinite(g.valor(h[i])))
            return true;
    }
    return false;
}

void pintarFaixa(QPainter &p, const QRect &r, const HistoricoEvolucao &h)
{
    p.save();
    p.fillRect(r, Qt::white);
    std::vector<Grafico> lista;
    for (const Grafico &g : todos()) {
        if (temValores(g, h))
            lista.push_back(g);
    }
    const int n = static_cast<int>(lista.size());
    const int eixo = QFontMetrics(p.font()).height() + 6;
    const double c0 = h.tamanho() ? h[0].cycle : 0.0;
    const double c1 = h.tamanho() ? h.ultima().cycle : 0.0;
    for (int i = 0; i < n; ++i) {
        // Each cell ends where the next begins, so rounding leaves no gap: a width of 100 in three
        // cells splits at 33 and 66.
        const int x0 = r.left() + r.width() * i / n;
        const int x1 = r.left() + r.width() * (i + 1) / n;
        const QRect celula(x0, r.top(), x1 - x0, r.height() - eixo);
        pintar(p, celula, lista[static_cast<std::size_t>(i)], h, c0, c1);
        // Must match the margins pintar uses, this on the left and 4 pixels on the right, or the
        // axis would not line up with the plot above it.
        const int escala = QFontMetrics(p.font()).horizontalAdvance(QStringLiteral("100.0 %")) + 6;
        Eixo::pintarCiclos(p, QRect(x0 + escala, celula.bottom() + 1, x1 - x0 - escala - 4, eixo), c0,
                           c1 > c0 ? c1 : c0 + 1.0);
    }
    p.restore();
}

}  // namespace GraficosEvolucao
