#include "argumentos.h"
#include "execucao.h"

#include <cstdio>

int main(int argc, char **argv)
{
    Argumentos args;
    if (!args.analisar(argc, argv)) {
        std::fprintf(stderr, "zentoka-batch: %s (see --help)\n", args.erro().c_str());
        return Execucao::ArgumentosRuins;
    }
    if (args.ajuda) {
        std::fputs(Argumentos::textoAjuda().c_str(), stdout);
        return Execucao::Pronto;
    }
    if (args.versao) {
        std::fputs(Execucao::textoVersao().c_str(), stdout);
        return Execucao::Pronto;
    }
    return Execucao(args).executar();
}
