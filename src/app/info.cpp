#include "app/info.h"

#include <QShowEvent>

#include <cmath>
#include <limits>

namespace {

// The product of two floats is exact in double; genes read from a file may be huge or NaN,
// so the truncation is kept inside the int range instead of overflowing.
int truncado(float gene, float fator)
{
    const double produto = std::trunc(static_cast<double>(gene) * static_cast<double>(fator));
    if (std::isnan(produto))
        return 0;
    if (produto >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (produto <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(produto);
}

const float grausPorRadiano = 57.295776f;

}  // namespace

Info::Info(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    setupUi(this);
    setWindowFlags(flags & ~Qt::WindowMaximizeButtonHint);
}

void Info::showEvent(QShowEvent *e)
{
    labelReproducao->setText(QString::number(biota.reproductionthreshold) + tr(" wens"));
    labelDistribuicao->setText(QString::number(truncado(biota.energydistribution, 100.0f)) +
                               tr(" %"));
    labelAnguloColisao->setText(QString::number(truncado(biota.colisionturnangle, grausPorRadiano)) +
                                QStringLiteral(" ") + tr("degrees"));
    labelAnguloReproducao->setText(
        QString::number(truncado(biota.reproductionangle, grausPorRadiano)) + QStringLiteral(" ") +
        tr("degrees"));
    QWidget::showEvent(e);
}
