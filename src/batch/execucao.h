#ifndef ZENTOKA_EXECUCAO_H
#define ZENTOKA_EXECUCAO_H

#include "argumentos.h"
#include "retomada.h"

#include <cstdint>
#include <cstdio>
#include <functional>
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

    // modelo with {seed} and {tick} replaced.
    static std::string nomeDeSaida(const std::string &modelo, unsigned semente,
                                   std::uint32_t tick);
    static std::string textoVersao();

private:
    bool verificarSaidas(std::uint32_t tick);
    // Writes a file with the safe writer; false, with a message naming the reason, on failure.
    bool escrever(const std::string &nome, const std::function<void(FILE *)> &conteudo);
    bool salvarMundo(Mundo &w);
    bool gravarRetomada(const Mundo &w);
    void avisar(const std::string &texto);

    Argumentos args;
    FILE *saida;
    FILE *erros;
    unsigned semente = 0;
    Retomada::Execucao dados;
    // How far the phylogeny file reached: at the checkpoint read, at the one written.
    Retomada::Marca marcaLida, marca;
};

#endif
