#ifndef ZENTOKA_BARRAPROGRESSO_H
#define ZENTOKA_BARRAPROGRESSO_H

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

// One line on standard error, redrawn a few times a second: ticks done, ticks per second and
// the time left, from the first second on. Silent when switched off.
class BarraProgresso {
public:
    using Relogio = std::chrono::steady_clock;

    BarraProgresso(std::uint64_t total, bool ativa, FILE *saida = stderr);

    // What is counted, "ticks" unless told otherwise.
    void contar(const char *nome) { unidade = nome; }
    void atualizar(std::uint64_t feitos);
    // Clears the line, so that what is printed next starts on a clean one.
    void terminar();

    // The line for `feitos` of `total` ticks after `segundos` seconds, without "\r"; with
    // colunas, shorter than a terminal of that width (the bar shrinks, then goes).
    static std::string texto(std::uint64_t feitos, std::uint64_t total, double segundos);
    static std::string texto(std::uint64_t feitos, std::uint64_t total, double segundos,
                             std::size_t colunas, const char *unidade = "ticks");

private:
    // The width of the terminal the line goes to.
    std::size_t colunas() const;

    std::uint64_t total;
    bool ativa;
    FILE *saida;
    Relogio::time_point inicio;
    Relogio::time_point ultima;
    bool desenhada = false;
    const char *unidade = "ticks";
};

#endif
