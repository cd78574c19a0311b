#ifndef ZENTOKA_SAIDASFILOGENIA_H
#define ZENTOKA_SAIDASFILOGENIA_H

#include "io/arquivoseguro.h"
#include "core/crc32.h"
#include "io/retomada.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class OpcoesExecucao;
class Mundo;

// The run's outputs of ancestry and genomes: the phylogeny file, written as creatures end
// (every creature) or at the end (the living and their ancestors), the Newick forest of the
// living and the genome snapshots. Each file takes its place only once it is complete, but for
// the phylogeny file of a run with checkpoints, which is written in place and put on the disk
// before every checkpoint; "-" streams to standard output.
class SaidasFilogenia {
public:
    SaidasFilogenia(const OpcoesExecucao &a, unsigned semente, std::uint32_t primeiro);
    SaidasFilogenia(const SaidasFilogenia &) = delete;
    SaidasFilogenia &operator=(const SaidasFilogenia &) = delete;

    // Whether the world must keep its tree for these outputs or for a checkpoint.
    static bool precisaArvore(const OpcoesExecucao &a);
    // The limbs file of a --genomes name, before {tick} and {seed} are replaced.
    static std::string nomeMembros(const std::string &genomas);

    // Opens what is written as the run goes; after a checkpoint, lida tells how far its
    // phylogeny file was written, which this run continues when it names the same file.
    // False with erro() when a file cannot be written or does not hold what lida says.
    bool abrir(const Mundo &w, const Retomada::Marca *lida);
    // After each tick: the rows of the creatures that ended, a snapshot on the grid.
    bool aposTick(Mundo &w, bool naGrade);
    // How far the phylogeny file holds the ended creatures, for a checkpoint: in a run with
    // checkpoints they are put on the disk first.
    void marcar(Retomada::Marca &e);
    // The last snapshot (unless the last tick had one), the living and the trees; false with
    // erro() when any of them could not be written.
    bool concluir(const Mundo &w, bool snapshotFeito);
    const std::string &erro() const { return mensagem; }

private:
    bool falhar(const std::string &nome, const std::string &porque);
    bool abrirTodos(const Retomada::Marca *lida);
    bool escreverTodos(const std::string &texto);
    bool escrever(FILE *f, const std::string &texto);
    bool instantaneo(const Mundo &w);
    bool fechar(ArquivoSeguro *a, FILE *&f, const std::string &nome);

    const OpcoesExecucao &args;
    unsigned semente;
    std::uint32_t primeiro;

    // The phylogeny of every creature.
    std::string nomeTodos;
    std::unique_ptr<ArquivoSeguro> todos;
    FILE *fTodos = nullptr;
    std::uint64_t bytes = 0;  // of the header and the ended creatures' rows
    Crc32 crc;
    // Written in place rather than through the safe writer: a run with checkpoints, or one
    // continuing a file.
    bool duravel = false;

    // The genome snapshots in one file and its limbs file, when the name has no {tick}.
    std::unique_ptr<ArquivoSeguro> genomas, membros;
    FILE *fGenomas = nullptr, *fMembros = nullptr;
    bool porTick = false;

    bool falhou = false;
    std::string mensagem;
};

#endif
