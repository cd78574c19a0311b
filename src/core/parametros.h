#ifndef ZENTOKA_PARAMETROS_H
#define ZENTOKA_PARAMETROS_H

#include <array>
#include <cstdint>

class Mundo;

// A world's size and its four parameters, in the order of the configuration file.
struct Parametros {
    std::uint32_t width = 800;
    std::uint32_t height = 600;
    std::uint32_t grainenergy = 200;
    std::uint32_t energyceil = 30000;
    std::uint32_t mutationprobability = 10;
    std::uint32_t mutationintensity = 1;

    // The world's built-in values: a new world has them, and a configuration file that lacks
    // a number leaves that one.
    static constexpr Parametros embutidos() { return {}; }
    // What the window's first start writes into the configuration file it creates.
    static constexpr Parametros primeiroInicio() { return {8192, 6144, 200, 55924, 60, 1}; }

    // The names of the six, in the file's order, as the options and messages call them.
    static constexpr std::array<const char *, 6> nomes()
    {
        return {"width", "height", "grainenergy", "energyceil", "mutationprobability",
                "mutationintensity"};
    }
    std::array<std::uint32_t *, 6> campos()
    {
        return {&width, &height, &grainenergy, &energyceil, &mutationprobability,
                &mutationintensity};
    }
    std::array<std::uint32_t, 6> valores() const
    {
        return {width, height, grainenergy, energyceil, mutationprobability, mutationintensity};
    }

    // Those of w.
    static Parametros doMundo(const Mundo &w);
    // Sets w's size and parameters; nothing else of w changes.
    void aplicar(Mundo &w) const;

    bool operator==(const Parametros &o) const { return valores() == o.valores(); }
    bool operator!=(const Parametros &o) const { return !(*this == o); }
};

#endif
