#ifndef ZENTOKA_SAIDASFILOGENIA_H
#define ZENTOKA_SAIDASFILOGENIA_H

#include "io/retomada.h"
#include "run/saidacontinua.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class OpcoesExecucao;
class Mundo;

// The run's outputs of ancestry and genomes: the phylogeny file, written as creatures end
// (every creature) or at the end (the living and their ancestors), the Newick forest of the
// living and the genome snapshots. Each file takes its place only once it is complete, but for
// the phylogeny file and the one genome file (with its limbs file) of a run with checkpoints,
// which are written in place and put on the disk before every checkpoint, and which a resumed
// run continues; "-" streams to standard output.
class SaidasFilogenia {
public:
    SaidasFilogenia(const OpcoesExecucao &a, unsigned semente, std::uint32_t primeiro);
    ~SaidasFilogenia();
    SaidasFilogenia(const SaidasFilogenia &) = delete;
    SaidasFilogenia &operator=(const SaidasFilogenia &) = delete;

    // Whether the world must keep its tree for these outputs or for a checkpoint.
    static bool precisaArvore(const OpcoesExecucao &a);
    // The limbs file of a --genomes name, before {tick} and {seed} are replaced.
    static std::string nomeMembros(const std::string &genomas);

    // Opens what is written as the run goes; after a checkpoint, lidas tells how far its files
    // were written, which this run continues when they are the files it names.
    // False with erro() when a file cannot be written or does not hold what lidas says.
    bool abrir(const Mundo &w, const Retomada::Marcas *lidas);
    // Before abrir(): the run leaves the files the checkpoint marked as they are, for porque
    // ("a fork"), and writes its own; with copiar, starting with what the marked ones held at
    // the checkpoint when they are there as it recorded them (the tree from the run's start).
    void deixarMarcados(const std::string &porque, bool copiar)
    {
        alheios = porque;
        copiarAlheios = copiar;
    }
    // After abrir(): what the run should tell of the files it could not start so.
    const std::vector<std::string> &avisos() const { return notas; }
    // After each tick: the rows of the creatures that ended, a snapshot on the grid.
    bool aposTick(Mundo &w, bool naGrade);
    // How far the files continued across checkpoints go, for a checkpoint: in a run with
    // checkpoints they are put on the disk first.
    void marcar(const Mundo &w, Retomada::Marcas &m);
    // The last snapshot (unless the world's cycle has one), the living and the trees; false
    // with erro() when any of them could not be written.
    bool concluir(const Mundo &w);
    const std::string &erro() const { return mensagem; }

private:
    bool falhar(const std::string &nome, const std::string &porque);
    bool falhar(const SaidaContinua &s);
    bool abrirGenomas(const Retomada::Marcas *lidas);
    // Whether a file of the run left as it is is copied; when it is not there as marked, why not
    // goes to the notes.
    bool copia(const Retomada::Marca *m);
    bool instantaneo(const Mundo &w);
    bool fechar(SaidaContinua *s);

    const OpcoesExecucao &args;
    unsigned semente;
    std::uint32_t primeiro;

    // The phylogeny of every creature.
    std::unique_ptr<SaidaContinua> todos;
    // The genome snapshots in one file and its limbs file, when the name has no {tick}.
    std::unique_ptr<SaidaContinua> genomas, membros;
    bool porTick = false;
    std::string alheios;
    bool copiarAlheios = false;
    std::vector<std::string> notas;
    // The cycle of the last genome snapshot.
    std::optional<std::uint32_t> ultimoInstantaneo;

    bool falhou = false;
    std::string mensagem;
};

#endif
