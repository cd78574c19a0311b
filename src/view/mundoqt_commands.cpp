#include "mundoqt.h"

// Placeholders until the world commands are built.
void MundoQT::limpar() {}
void MundoQT::reiniciar() {}
void MundoQT::novaParede() {}
void MundoQT::removerParede() {}
void MundoQT::novoGrao() {}
void MundoQT::removerGrao() {}
void MundoQT::novoBiota() {}
void MundoQT::salvarBiota() {}
void MundoQT::abrirBiota() {}
void MundoQT::removerBiota() {}
void MundoQT::mutacaoBiota() {}
void MundoQT::fixarSelecionado() {}
void MundoQT::autoSelecionar() {}
void MundoQT::abrirSimulacao() {}
void MundoQT::salvarSimulacao() {}
