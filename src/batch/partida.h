#ifndef ZENTOKA_PARTIDA_H
#define ZENTOKA_PARTIDA_H

#include <cstdint>
#include <cstdio>
#include <string>

class Argumentos;
class Mundo;

// The world a run starts from: a simulation file, or a fresh world made as the window makes
// one, with its size and parameters from a configuration file, the options or the defaults.
class Partida {
public:
    struct Parametros {
        // The window's first start: the configuration file it creates holds these.
        std::uint32_t width = 8192;
        std::uint32_t height = 6144;
        std::uint32_t grainenergy = 200;
        std::uint32_t energyceil = 55924;
        std::uint32_t mutationprobability = 60;
        std::uint32_t mutationintensity = 1;
    };

    // Reads the configuration file and checks the simulation file, before anything is written.
    bool verificar(const Argumentos &a);
    const std::string &erro() const { return mensagem; }

    // Seeds rand() once, after w's own seeding and before its first creature, then fills w.
    bool montar(Mundo &w, unsigned semente);

    const Parametros &parametros() const { return valores; }

    // The window's reading of a configuration file: up to six numbers; those it does not
    // find keep the world's built-in values.
    static Parametros lerConfiguracao(FILE *f);

private:
    bool falhar(std::string texto);

    std::string carregar;
    Parametros valores;
    std::string mensagem;
};

#endif
