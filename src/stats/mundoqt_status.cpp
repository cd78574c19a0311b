#include "view/mundoqt.h"

#include "stats/textoestado.h"

void MundoQT::updateStatus()
{
    // The tick's end says it again.
    if (emTick)
        return;
    emit estadoModificado(TextoEstado::de(*this));
}
