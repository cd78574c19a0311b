/*
 * Builds the status line's text and announces it through estadoModificado.
 */
#include "mundoqt.h"

#include "textoestado.h"

void MundoQT::updateStatus()
{
    emit estadoModificado(TextoEstado::de(*this));
}
