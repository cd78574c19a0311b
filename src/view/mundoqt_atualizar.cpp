#include "mundoqt.h"

// Placeholder until the world tick is built.
void MundoQT::atualizar()
{
    travar();
    tick();
    destravar();
}
