#ifndef ZENTOKA_LINHADECOMANDO_H
#define ZENTOKA_LINHADECOMANDO_H

#include <optional>
#include <string>
#include <vector>

class TabelaOpcoes;

// What the command lines of the programs without a window share: the arguments as main gets
// them, a refusal in one line, --help, --version, --quiet and the exit statuses.
class LinhaDeComando {
public:
    // An interrupted run ends with 128 plus the signal's number, as the shell reports it; a run
    // whose population passed its bound, with a status of its own.
    enum Saida { Pronto = 0, Falha = 1, ArgumentosRuins = 2, AlemDoMaximo = 4 };

    virtual ~LinhaDeComando() = default;

    // False, with erro() set to one line, when the arguments are not a valid command.
    virtual bool analisar(const std::vector<std::string> &args) = 0;
    bool analisar(int argc, char **argv);
    const std::string &erro() const { return mensagem; }

    // Parses main's arguments; a refusal goes to standard error, --help and --version to
    // standard output. The exit status when the program ends there, none when it goes on.
    std::optional<int> comecar(int argc, char **argv, const char *programa,
                               const std::string &textoAjuda);

    // Adds --quiet, --version, --help with -h, and the line of "--", with their help.
    void registrarComuns(TabelaOpcoes &t);

    // "programa VERSION (REVISION)" and a line end.
    static std::string textoVersao(const char *programa);

    bool ajuda = false;
    bool versao = false;  // --version
    bool quieto = false;

protected:
    bool falhar(std::string texto);

private:
    std::string mensagem;
};

#endif
