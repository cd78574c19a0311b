/*
 * Takes main's arguments to an exit status or to the go-ahead. comecar() drops the program's name,
 * hands the rest to the derived class's analisar(), then acts on the flags that registrarComuns()
 * tied to options. A refusal is a false return with its line in mensagem.
 */
#include "run/linhadecomando.h"

#include "run/tabelaopcoes.h"
#include "run/versao.h"

#include <cstdio>

bool LinhaDeComando::falhar(std::string texto)
{
    mensagem = std::move(texto);
    return false;
}

bool LinhaDeComando::analisar(int argc, char **argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return analisar(args);
}

std::optional<int> LinhaDeComando::comecar(int argc, char **argv, const char *programa,
                                           const std::string &textoAjuda)
{
    if (!analisar(argc, argv)) {
        std::fprintf(stderr, "%s: %s (see --help)\n", programa, mensagem.c_str());
        return ArgumentosRuins;
    }
    // Looked at before --version, so --help wins when both are given.
    if (ajuda) {
        std::fputs(textoAjuda.c_str(), stdout);
        return Pronto;
    }
    if (versao) {
        std::fputs(textoVersao(programa).c_str(), stdout);
        return Pronto;
    }
    return std::nullopt;
}

void LinhaDeComando::registrarComuns(TabelaOpcoes &t)
{
    t.sinal("--quiet", quieto, "no progress bar and no summary line");
    t.sinal("--version", versao, "show the program's version");
    t.sinal("--help", ajuda, "show this text");
    t.apelido("-h", "--help");
    t.linha("--", "end of the options");
}

std::string LinhaDeComando::textoVersao(const char *programa)
{
    std::string t = std::string(programa) + " " + Versao::programa();
    // An empty revision leaves the brackets out.
    if (*Versao::revisao())
        t += std::string(" (") + Versao::revisao() + ")";
    return t + "\n";
}
