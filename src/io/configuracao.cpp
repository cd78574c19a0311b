#include "configuracao.h"

#include "mundo.h"

// Placeholder until the configuration file is built: the world keeps its built-in values.
void Configuracao::aplicar(Mundo &) {}
