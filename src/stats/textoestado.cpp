#include "stats/textoestado.h"

#include "core/biota.h"
#include "core/mundo.h"

#include <cmath>

namespace {

// The energy truncated toward zero, in plain decimal whatever its size; no integer
// conversion, so a huge or non-finite energy read from a file is shown, not undefined.
QString energiaTruncada(float e)
{
    if (!std::isfinite(e))
        return QString::number(static_cast<double>(e));
    return QString::number(std::trunc(static_cast<double>(e)) + 0.0, 'f', 0);
}

}  // namespace

QString TextoEstado::de(const Mundo &w)
{
    if (const Biota *b = w.selectedbiot) {
        return tr("Age") + QStringLiteral(": ") + QString::number(b->age) +
               QStringLiteral(", ") + tr("Generation") + QStringLiteral(": ") +
               QString::number(b->generation) + QStringLiteral(", ") + tr("Energy") +
               QStringLiteral(": ") + energiaTruncada(b->energy) + QStringLiteral(", ") +
               tr("Offsprings") + QStringLiteral(": ") + QString::number(b->offsprings);
    }
    if (w.selectedgrain)
        return QStringLiteral(", ") + tr("Grain energy") + QStringLiteral(": ") +
               QString::number(w.grainenergy);
    return QString::number(w.cicles) + QStringLiteral(" ") + tr("Cicles") +
           QStringLiteral(", ") + QString::number(w.biotcount) + QStringLiteral(" ") +
           tr("Biots") + QStringLiteral(", ") + QString::number(w.graincount) +
           QStringLiteral(" ") + tr("Grains") + QStringLiteral(".");
}
