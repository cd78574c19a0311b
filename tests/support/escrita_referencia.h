#ifndef ZENTOKA_ESCRITA_REFERENCIA_H
#define ZENTOKA_ESCRITA_REFERENCIA_H

// The writers of the simulation and creature files as they were, one fprintf a line, kept as
// the reference that the buffered writers are compared with byte for byte.

#include <cstddef>
#include <cstdio>

class Biota;
class Mundo;

namespace referencia {

void salvar(const Mundo &w, FILE *f);
void salvar(const Biota &b, FILE *f, bool estado, int nivel);
void salvar(const Biota &b, FILE *f, bool estado, int nivel, std::size_t paredes);

}  // namespace referencia

#endif
