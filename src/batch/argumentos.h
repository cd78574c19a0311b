#ifndef ZENTOKA_ARGUMENTOS_H
#define ZENTOKA_ARGUMENTOS_H

#include "run/linhadecomando.h"
#include "run/opcoesexecucao.h"

#include <string>
#include <vector>

// The command line of the batch runner, checked as a whole before anything is opened.
class Argumentos : public OpcoesExecucao, public LinhaDeComando {
public:
    using LinhaDeComando::analisar;
    bool analisar(const std::vector<std::string> &args) override;

    static std::string textoAjuda();

private:
    // Every option of the runner, each with its destination in this object.
    void registrar(TabelaOpcoes &t);
};

#endif
