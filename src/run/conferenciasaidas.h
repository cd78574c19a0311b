#ifndef ZENTOKA_CONFERENCIASAIDAS_H
#define ZENTOKA_CONFERENCIASAIDAS_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The files a program writes, checked before it writes any: no two are one file, none replaces
// a file the program reads, each can be written. A file's identity sees through links, hard
// links and descriptors, and "-" is standard output; a name with the tick in it ({tick}, or
// {tick:0N} for the cycle with at least N digits, zeros in front) is every name it takes as the
// run goes.
class ConferenciaSaidas {
public:
    struct Saida {
        std::string opcao;   // the option that names it, as the messages say it
        std::string nome;    // at the run's first cycle; empty when not asked for
        std::string modelo;  // as given, when its name changes with the cycle it is written at
    };
    struct Entrada {
        std::string nome;    // empty when not read
        // The message after the output's option: antes, " at tick T" when the output's name
        // reaches it only at a later tick, depois.
        std::string antes, depois;
        std::string exceto;  // the option of the one output that may replace it, if any
    };

    // The first fault's message, or an empty text when there is none.
    static std::string conferir(const std::vector<Saida> &saidas,
                                const std::vector<Entrada> &entradas, unsigned semente);

    // The widest {tick:0N}: every cycle has at most ten digits.
    static constexpr int larguraMaxima = 10;

    // modelo with {seed}, {tick} and {tick:0N} replaced.
    static std::string nomeDeSaida(const std::string &modelo, unsigned semente,
                                   std::uint32_t tick);
    // Whether modelo names a file of its own at each cycle: it has {tick} or {tick:0N}.
    static bool temTick(const std::string &modelo);
    // Whether two names, neither empty, are one file.
    static bool mesmoArquivo(const std::string &a, const std::string &b);
    // The tick at which modelo, a name with the tick in it, names the file outro, when there is
    // one.
    static std::optional<std::uint32_t> tickQueAlcanca(const std::string &modelo, unsigned semente,
                                                       const std::string &outro);
};

#endif
