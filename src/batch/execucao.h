#ifndef ZENTOKA_EXECUCAO_H
#define ZENTOKA_EXECUCAO_H

#include "argumentos.h"

#include <cstdio>
#include <string>

class Mundo;

// One batch run: checks every input and output, makes the world, runs the ticks and writes
// the outputs. Every message goes to standard error in one line.
class Execucao {
public:
    // An interrupted run ends with 128 plus the signal's number, as the shell reports it.
    enum Saida { Pronto = 0, Falha = 1, ArgumentosRuins = 2 };

    explicit Execucao(const Argumentos &a, FILE *saida = stdout, FILE *erros = stderr);
    int executar();

private:
    bool verificarSaidas();
    bool salvarMundo(Mundo &w);
    void avisar(const std::string &texto);

    Argumentos args;
    FILE *saida;
    FILE *erros;
};

#endif
