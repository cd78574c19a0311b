#include "mundoqt.h"

// Placeholders until the finders are built.
void MundoQT::maisVelho() {}
void MundoQT::maisEnergia() {}
void MundoQT::geracaoMaisNova() {}
void MundoQT::geracaoMaisAntiga() {}
void MundoQT::maisFilhos() {}
