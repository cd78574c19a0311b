/*
 * Chooses round steps for an axis, words its numbers briefly and paints a scale of cycles.
 */
#include "view/eixo.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>

namespace Eixo {

double passo(double largura, int marcas)
{
    // Also turns away NaN, which would go through the logarithm below.
    if (!(largura > 0.0) || marcas < 1)
        return 1.0;
    // A width of 1000 in at most 7 parts needs steps of at least 142.9; the power is 100, 1 * 100
    // falls short and 2 * 100 serves, giving 5 parts.
    const double bruto = largura / marcas;
    const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
    for (const double m : {1.0, 2.0, 5.0}) {
        if (m * potencia >= bruto)
            return m * potencia;
    }
    return 10.0 * potencia;
}

QString texto(double v)
{
    // Short enough for the graphs' scales.
    if (std::fabs(v) >= 1e6)
        return QString::number(v / 1e6, 'g', 3) + QLatin1Char('M');
    if (std::fabs(v) >= 1e4)
        return QString::number(v / 1e3, 'g', 3) + QLatin1Char('k');
    if (v != 0.0 && std::fabs(v) < 1e-3)
        return QString::number(v, 'g', 3);
    return QString::number(v, 'g', 6);
}

void pintarCiclos(QPainter &p, const QRect &faixa, double c0, double c1)
{
    if (!(c1 > c0) || faixa.width() < 2)
        return;
    p.save();
    p.setClipRect(faixa);
    p.setPen(QColor(90, 90, 90));
    p.drawLine(faixa.left(), faixa.top(), faixa.right(), faixa.top());
    const QFontMetrics medidas(p.font());
    // Room for seven digits and a gap of 8 pixels per mark, and at least one mark however narrow
    // the strip.
    const int marcas = std::max(1, faixa.width() / (medidas.horizontalAdvance(QStringLiteral("0000000")) + 8));
    const double s = passo(c1 - c0, marcas);
    const double escala = faixa.width() / (c1 - c0);
    // Starts at the first multiple of the step not before c0: from 130 in steps of 50, at 150.
    for (double c = std::ceil(c0 / s) * s; c <= c1; c += s) {
        const int x = faixa.left() + static_cast<int>(std::lround((c - c0) * escala));
        p.drawLine(x, faixa.top(), x, faixa.top() + 4);
        const QString t = QString::number(static_cast<long long>(std::llround(c)));
        const int w = medidas.horizontalAdvance(t);
        // Centred under its mark, but pushed inward at the ends so the clip does not cut the
        // number.
        p.drawText(std::clamp(x - w / 2, faixa.left(), faixa.right() - w),
                   faixa.top() + 5 + medidas.ascent(), t);
    }
    p.restore();
}

}  // namespace Eixo
