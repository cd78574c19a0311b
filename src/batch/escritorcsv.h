#ifndef ZENTOKA_ESCRITORCSV_H
#define ZENTOKA_ESCRITORCSV_H

#include "arquivoseguro.h"

#include <cstdio>
#include <string>

class Amostra;
class Mundo;

// The population figures of a run, one row per sample, in a CSV file that appears under its
// name only when the run ends: until then the rows go to the safe writer's temporary file.
// Or, for the name "-", to standard output as they are made, each row flushed at once.
class EscritorCsv {
public:
    explicit EscritorCsv(const std::string &nome);

    // Creates the temporary file and writes the header; false, with erro(), when it cannot.
    bool abrir();
    void linha(const Mundo &w);
    // Puts the file in place; false, with erro(), when a write or the replacement failed.
    bool concluir();
    const std::string &erro() const { return mensagem; }

    // Without a line end. Numbers are written with "." whatever the locale, reals in the
    // shortest form that reads back as the same value.
    static std::string cabecalho();
    static std::string formatar(const Mundo &w, const Amostra &a);

private:
    std::string nome;
    ArquivoSeguro arquivo;
    bool naSaida() const { return nome == "-"; }

    FILE *saida = nullptr;
    std::string mensagem;
    int erroDeEscrita = 0;
};

#endif
