#ifndef ZENTOKA_PARTIDA_H
#define ZENTOKA_PARTIDA_H

#include "core/parametros.h"
#include "io/retomada.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

class Mundo;
class OpcoesMundo;

// The world a run starts from: a simulation file, or a fresh world made as the window makes
// one, with its size and parameters from a configuration file, the options or the defaults.
class Partida {
public:
    // Reads the configuration file and checks that the simulation file opens, before anything
    // is written.
    bool verificar(const OpcoesMundo &a);
    const std::string &erro() const { return mensagem; }

    // Seeds the generator of w's maths once, after w's own seeding and before its first creature, then fills w
    // with a first population, of populacao creatures when given, or reads the simulation
    // file into it, refusing one that is not well-formed or not a simulation.
    bool montar(Mundo &w, unsigned semente, std::optional<std::uint32_t> populacao = {});
    // After montar() failed: true when the file was read and refused for what it holds.
    bool conteudoRecusado() const { return recusado; }

    // Reads the simulation file nome into w as montar() reads --load, refusing it alike;
    // fasesDoArquivo as for Mundo::load.
    bool ler(Mundo &w, const std::string &nome, bool fasesDoArquivo = false);

    // Reads the checkpoint o names (--resume; of a series, the newest, or the newest at or
    // before --at) into w with its plan, refusing one made with other maths than o asks for,
    // or after --at; r keeps what else it read, lida() the file's name.
    bool retomar(const OpcoesMundo &o, Mundo &w, Retomada &r, Retomada::Plano &plano);
    const std::string &lida() const { return arquivoLido; }

    // A fresh world made from the world options as the runner makes it: verificar(o), then
    // montar(w) with o's seed, or with one drawn, which semente receives. What the configuration
    // file held is told through avisar when something was missing, or always unless quieto.
    bool criar(const OpcoesMundo &o, bool quieto, Mundo &w, unsigned &semente,
               const std::function<void(const std::string &)> &avisar);

    // A seed from the system, for a run given none: runs started in the same second, on one
    // machine or on several, must not share one.
    static unsigned sortearSemente();

    // The window's reading of a configuration file: up to six numbers; those it does not
    // find keep the world's built-in values.
    static Parametros lerConfiguracao(FILE *f, int *lidos = nullptr);

private:
    bool falhar(std::string texto);
    void relatar(const std::string &nome, int lidos);

    std::string carregar;
    std::string arquivoLido;
    // Without --config, a run starts as the window's first start does.
    Parametros valores = Parametros::primeiroInicio();
    std::string mensagem;
    // After verificar(): what the configuration file held and what it lacked, in one line;
    // empty without --config. faltou tells whether something was missing.
    std::string relato;
    bool faltou = false;
    bool recusado = false;
};

#endif
