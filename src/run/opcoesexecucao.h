#ifndef ZENTOKA_OPCOESEXECUCAO_H
#define ZENTOKA_OPCOESEXECUCAO_H

#include "core/medidasevolucao.h"
#include "run/opcoesmundo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What one run is asked to do: the world it starts from, the ticks and the outputs, however
// they were given (the runner's command line fills them in).
class OpcoesExecucao : public OpcoesMundo {
public:
    // The statistics window samples every 500 ms, the window ticks every 50 ms.
    static constexpr std::uint32_t cadaPadrao = 10;

    bool pararExtinto = false;  // --stop-when-extinct
    std::optional<std::uint32_t> ticks;
    std::string salvar;              // --save
    std::uint32_t salvarCada = 0;    // --save-every, 0 when only the final world is saved
    std::string estatisticas;        // --stats
    std::uint32_t cada = cadaPadrao; // --every
    bool cadaDado = false, salvarCadaDado = false;
    std::string retomadaSaida;       // --checkpoint: the checkpoint written
    std::uint32_t retomadaCada = 0;  // --checkpoint-every
    bool retomadaCadaDada = false;
    std::optional<std::uint32_t> retomadasGuardadas;  // --checkpoint-keep
    std::string meta;                // --meta
    std::string filogenia;           // --phylogeny
    bool filogeniaViva = false;      // --phylogeny-extent living
    std::string newick;              // --newick
    bool newickNos = false;          // --newick-form nodes
    std::string genomas;             // --genomes
    std::uint32_t genomasCada = 0;   // --genomes-every, 0 for the start and the end only
    std::string evolucao;            // --evolution
    // --ltt-back, --activity-threshold, --persistence; a resumed run keeps its checkpoint's
    // unless they are given again.
    MedidasEvolucao::Limiares limiares;
    bool recuoDado = false, atividadeDada = false, persistenciaDada = false;
    std::vector<std::string> originais;  // the arguments as given

    // "-" as the --stats file: the rows go to standard output.
    bool estatisticasNaSaida() const { return estatisticas == "-"; }
    // Whether any output streams to standard output.
    bool algoNaSaida() const
    {
        return estatisticasNaSaida() || filogenia == "-" || newick == "-" || genomas == "-" ||
               evolucao == "-";
    }
};

#endif
