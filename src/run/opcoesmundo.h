#ifndef ZENTOKA_OPCOESMUNDO_H
#define ZENTOKA_OPCOESMUNDO_H

#include "core/limites.h"
#include "core/matematica.h"

#include <cstdint>
#include <optional>
#include <string>

class Mundo;
class TabelaOpcoes;
struct Parametros;

// The options that say which world a program starts from, for every program that makes one
// as the runner does: a simulation file, a checkpoint, or a fresh world from a configuration
// file, the size, the parameters, the population and the seed.
class OpcoesMundo {
public:
    // The sides a world may have: random creation needs at least one unit, and up to a million
    // the positions stay exact in single precision and in the simulation file's integers.
    static constexpr std::uint32_t ladoMinimo = 1;
    static constexpr std::uint32_t ladoMaximo = 1000000;
    // The most first creatures --population makes: a few hundred megabytes of creatures.
    static constexpr std::uint32_t populacaoMaxima = 1000000;

    // Adds --load, --config, the world's size as `tamanho` (--size in the runner), the four
    // parameters and --population, with their help.
    void registrar(TabelaOpcoes &t, const std::string &tamanho = "--size");
    // Adds --seed, with its help.
    void registrarSemente(TabelaOpcoes &t);
    // Adds --resume, with its help.
    void registrarRetomada(TabelaOpcoes &t);
    // Adds --at and --fork, which go with --resume, with their help.
    void registrarBifurcacao(TabelaOpcoes &t);
    // Adds --threads, with its help.
    void registrarFios(TabelaOpcoes &t);
    // The threads --threads gives w's ticks.
    void aplicarFios(Mundo &w) const;
    // Adds --maths, with its help.
    void registrarMatematica(TabelaOpcoes &t);
    // The maths a run's world takes: --maths, or the C library's. With --resume the checkpoint
    // says: the message when --maths asks for others, or an empty text.
    Matematica matematicaDoMundo() const { return matematica.value_or(Matematica::Sistema); }
    std::string conferirMatematica(Matematica daRetomada) const;
    // The name --maths gives m.
    static const char *nomeDaMatematica(Matematica m);
    // Adds --max-biots, with its help.
    void registrarMaximoBiotas(TabelaOpcoes &t);
    // What a run says when a tick has left w with more creatures than --max-biots allows, or an
    // empty text. It draws nothing, so a run below the bound goes exactly as without it.
    std::string alemDoMaximo(const Mundo &w) const;
    // After the parsing: the message of options that cannot go together, or an empty text.
    // Brings an intensity above the bound down to it.
    std::string verificar(const TabelaOpcoes &t);

    // The size and parameters given on the command line put over p.
    void sobrepor(Parametros &p) const;

    std::string carregar;         // --load
    std::string configuracao;     // --config
    std::string retomadaEntrada;  // --resume: the checkpoint read, or a series of them
    std::optional<std::uint32_t> ate;          // --at: the cycle the run starts at
    std::optional<std::uint32_t> bifurcacao;   // --fork: the generator's new seed
    std::optional<std::uint32_t> largura, altura;
    std::optional<std::uint32_t> grainenergy, energyceil, mutationprobability, mutationintensity;
    std::optional<std::uint32_t> semente;
    std::optional<std::uint32_t> populacao;
    std::uint32_t maximoBiotas = biotasMaximas;  // --max-biots
    std::optional<std::uint32_t> fios;            // --threads
    std::optional<Matematica> matematica;        // --maths

private:
    std::string opcaoTamanho = "--size";
};

#endif
