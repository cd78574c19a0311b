/*
 * Turns the current colouring into a small legend of text rows or a gradient bar, then measures
 * and paints it. Legenda::de gathers the texts and colours once; tamanho and pintar work from that
 * copy alone. An empty title marks a legend with nothing to show, which has no size and paints
 * nothing. The two methods step through the same heights, so a change to the layout must be made
 * in both.
 */
#include "view/legenda.h"

#include "view/aparencia.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int margem = 4;
constexpr int larguraBarra = 160;

// Drops the mark of the shortcut letter, which drawText would show as a plain ampersand here:
// "A&ge" becomes "Age".
QString semAtalho(QString texto)
{
    return texto.remove(QLatin1Char('&'));
}

// Whole numbers as such; others with four significant digits.
QString numero(double v, bool inteiro)
{
    // The bound keeps the conversion to long long in range. As a whole number 12346 is written in
    // full; the other form would give 1.235e+04.
    if (inteiro && std::abs(v) < 1e15)
        return QString::number(static_cast<long long>(std::llround(v)));
    return QString::number(v, 'g', 4);
}

}  // namespace

Legenda Legenda::de(const Aparencia &a)
{
    Legenda l;
    const ModoCor m = a.cores().modo();
    if (m == ModoCor::Genoma)
        return l;
    if (m == ModoCor::Clade) {
        l.titulo = tr("Clades: founder, living");
        const Clades &c = a.cores().clades();
        for (const Clades::Clade &k : c.lista())
            l.linhas.push_back({CoresClade::cor(k.cor),
                                tr("%1, born at cycle %2: %n living", nullptr,
                                   static_cast<int>(k.vivos))
                                    .arg(k.fundador)
                                    .arg(k.origem)});
        // Also added when no clade is listed, so that the legend has at least one row under its
        // title.
        if (c.restantes() > 0 || c.lista().empty())
            l.linhas.push_back({CoresClade::resto(),
                                tr("The rest: %n living", nullptr, static_cast<int>(c.restantes()))});
        return l;
    }
    l.titulo = semAtalho(ModosCor::texto(m));
    l.gradiente = true;
    const Coloracao::Faixa &f = a.cores().faixa();
    if (f.vazio) {
        l.linhas.push_back({CoresClade::resto(), tr("No living creature")});
        l.gradiente = false;
        return l;
    }
    // These two modes have ends that may be fractions; the others are shown as whole numbers.
    const bool inteiro = m != ModoCor::Energia && m != ModoCor::Distribuicao;
    l.menor = numero(f.menor, inteiro);
    l.maior = numero(f.maior, inteiro);
    return l;
}

// With a line height of 15, a gradient legend is 15 for the title, 2 * 15 + 4 for the bar and its
// numbers and 2 * 4 for the margins, 57 in all. Two rows and no gradient give 15 + 2 * 17 + 8,
// also 57.
QSize Legenda::tamanho(const QFont &fonte) const
{
    if (vazia())
        return QSize();
    const QFontMetrics fm(fonte);
    const int linha = fm.height();
    int largura = fm.horizontalAdvance(titulo);
    int altura = linha;
    for (const Linha &l : linhas) {
        largura = std::max(largura, linha + margem + fm.horizontalAdvance(l.texto));
        altura += linha + 2;
    }
    if (gradiente) {
        largura = std::max({largura, larguraBarra,
                            fm.horizontalAdvance(menor) + margem + fm.horizontalAdvance(maior)});
        altura += 2 * linha + 4;
    }
    return QSize(largura + 2 * margem, altura + 2 * margem);
}

void Legenda::pintar(QPainter &p, int x, int y) const
{
    if (vazia())
        return;
    p.save();
    const QSize t = tamanho(p.font());
    const QFontMetrics fm(p.font());
    const int linha = fm.height();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 240, 240));
    p.drawRect(QRect(QPoint(x, y), t));
    x += margem;
    y += margem;
    const int largura = t.width() - 2 * margem;
    p.setPen(Qt::black);
    p.drawText(QRect(x, y, largura, linha), Qt::AlignLeft | Qt::AlignVCenter, titulo);
    y += linha;
    for (const Linha &l : linhas) {
        y += 2;
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(l.cor));
        p.drawRect(x, y + 1, linha - 3, linha - 3);
        p.drawText(QRect(x + linha + margem, y, largura - linha - margem, linha),
                   Qt::AlignLeft | Qt::AlignVCenter, l.texto);
        y += linha;
    }
    if (gradiente) {
        y += 2;
        QLinearGradient g(x, 0, x + largura, 0);
        // Eleven stops from 0 to 1; Qt blends linearly between them, so the bar follows the real
        // colour function closely only if that bends little within a tenth.
        for (int i = 0; i <= 10; ++i)
            g.setColorAt(i / 10.0, QColor(corDoGradiente(i / 10.0)));
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(g);
        // The outline adds a pixel to each dimension, hence the - 1 to stay within largura and
        // linha.
        p.drawRect(x, y, largura - 1, linha - 1);
        y += linha + 2;
        p.drawText(QRect(x, y, largura, linha), Qt::AlignLeft | Qt::AlignVCenter, menor);
        p.drawText(QRect(x, y, largura, linha), Qt::AlignRight | Qt::AlignVCenter, maior);
    }
    p.restore();
}
