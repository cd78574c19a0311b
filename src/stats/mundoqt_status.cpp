#include "view/mundoqt.h"

#include "stats/textoestado.h"

void MundoQT::updateStatus()
{
    emit estadoModificado(TextoEstado::de(*this));
}
