#ifndef ZENTOKA_ESCRITORCSV_H
#define ZENTOKA_ESCRITORCSV_H

#include "io/arquivoseguro.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

class Amostra;
class Mundo;

// The population figures of a run, one row per sample, in a CSV file that appears under its
// name only when the run ends: until then the rows go to the safe writer's temporary file.
// Or, for the name "-", to standard output as they are made, each row flushed at once.
// A durable file is written in place instead, and sincronizar() puts every row so far on the
// disk: a run with checkpoints loses no row up to its last checkpoint, whatever kills it.
class EscritorCsv {
public:
    // titulo: the header line, the population figures' unless another table's is given.
    explicit EscritorCsv(const std::string &nome, bool duravel = false,
                         std::string titulo = cabecalho());
    ~EscritorCsv();
    EscritorCsv(const EscritorCsv &) = delete;
    EscritorCsv &operator=(const EscritorCsv &) = delete;

    // Creates the file (or the temporary file) and writes the header; false, with erro(),
    // when it cannot.
    bool abrir();
    // Whether the name is a file that continuar() would take up: a regular file already there.
    static bool existe(const std::string &nome);
    // Takes up, in place, the file of the run that a checkpoint stopped at cycle ciclo, whose
    // rows fall every cada cycles from origem: the file is checked to hold that run's rows up
    // to the checkpoint (a row at ciclo itself, if there, must be linhaNoCiclo), then cut
    // back to the rows before ciclo, to be continued. False, with erro() and the file as it
    // was, when it does not hold them.
    bool continuar(std::uint32_t ciclo, std::uint32_t origem, std::uint32_t cada,
                   const std::string &linhaNoCiclo);
    // The cycle of the first row of the CSV file nome, when it has one.
    static std::optional<std::uint64_t> primeiroCiclo(const std::string &nome);
    void linha(const Mundo &w);
    // Another table's row, without its line end.
    void linha(const std::string &texto);
    // Puts every row written so far on the disk, for a durable file; a failure is told by
    // concluir().
    void sincronizar();
    // Puts the file in place; false, with erro(), when a write or the replacement failed.
    bool concluir();
    const std::string &erro() const { return mensagem; }

    // Without a line end. Numbers are written with "." whatever the locale, reals in the
    // shortest form that reads back as the same value.
    static std::string cabecalho();
    static std::string formatar(const Mundo &w, const Amostra &a);

private:
    bool naSaida() const { return nome == "-"; }
    bool falhar(std::string texto);

    std::string nome;
    std::string titulo;
    ArquivoSeguro arquivo;
    bool duravel;
    FILE *saida = nullptr;
    bool proprio = false;  // saida is a file of its own, not the safe writer's
    std::string mensagem;
    int erroDeEscrita = 0;
};

#endif
