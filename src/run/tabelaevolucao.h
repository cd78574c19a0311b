#ifndef ZENTOKA_TABELAEVOLUCAO_H
#define ZENTOKA_TABELAEVOLUCAO_H

#include "core/medidasevolucao.h"

#include <string>

// The measures of evolution as CSV, one row per sample, for the runner's --evolution file and
// Python's World.evolution(): numbers with "." whatever the locale, reals in the shortest form
// that reads back as the same value, an empty field for a value the living do not define.
namespace TabelaEvolucao {

// Without a line end.
std::string cabecalho();
std::string formatar(const MedidasEvolucao::Medidas &m);
// Whether the column holds reals rather than integers.
bool real(const std::string &coluna);

}  // namespace TabelaEvolucao

#endif
