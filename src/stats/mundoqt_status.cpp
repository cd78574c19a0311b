#include "mundoqt.h"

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

void MundoQT::updateStatus()
{
    QString texto;
    if (selectedbiot) {
        texto = tr("Age") + QStringLiteral(": ") + QString::number(selectedbiot->age) +
                QStringLiteral(", ") + tr("Generation") + QStringLiteral(": ") +
                QString::number(selectedbiot->generation) + QStringLiteral(", ") + tr("Energy") +
                QStringLiteral(": ") + energiaTruncada(selectedbiot->energy) +
                QStringLiteral(", ") + tr("Offsprings") + QStringLiteral(": ") +
                QString::number(selectedbiot->offsprings);
    } else if (selectedgrain) {
        texto = QStringLiteral(", ") + tr("Grain energy") + QStringLiteral(": ") +
                QString::number(Mundo::grainenergy);
    } else {
        texto = QString::number(cicles) + QStringLiteral(" ") + tr("Cicles") +
                QStringLiteral(", ") + QString::number(biotcount) + QStringLiteral(" ") +
                tr("Biots") + QStringLiteral(", ") + QString::number(graincount) +
                QStringLiteral(" ") + tr("Grains") + QStringLiteral(".");
    }
    emit estadoModificado(texto);
}
