/*
 * Parses the arguments, then either returns the parser's exit code or runs Execucao.
 */
#include "batch/argumentos.h"
#include "run/execucao.h"

int main(int argc, char **argv)
{
    Argumentos args;
    if (const auto fim = args.comecar(argc, argv, "zentoka-batch", Argumentos::textoAjuda()))
        return *fim;
    return Execucao(args, args.quieto).executar();
}
