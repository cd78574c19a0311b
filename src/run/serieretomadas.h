#ifndef ZENTOKA_SERIERETOMADAS_H
#define ZENTOKA_SERIERETOMADAS_H

#include "core/desbaste.h"
#include "io/retomada.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class Mundo;

// A run's checkpoints kept as a series, one file per cycle named from a model with {tick}
// (run-{tick}.ckpt), thinned under a bound of files so that the whole run stays reachable,
// and found again from the files alone: by a resumed run, which thins on as the unbroken one,
// and by whoever wants a cycle back.
class SerieRetomadas {
public:
    struct Guardada {
        std::uint32_t ciclo;
        std::string nome;
    };

    // The files of the series there now, in increasing cycles: those whose names the model
    // gives, with this seed for {seed}. The model's folder must not change with the cycle.
    static std::vector<Guardada> listar(const std::string &modelo, unsigned semente);

    // The checkpoint to read for a cycle: with ate, the newest of the series at or before it,
    // else the newest. A model without {tick} is its one file. Empty, with erro, when there is
    // none; {seed}, unknown before the checkpoint is read, is refused. The messages name the
    // model after comoModelo and the cycle after comoAte, as the caller's options are written.
    static std::string escolher(const std::string &modelo, std::optional<std::uint32_t> ate,
                                std::string &erro, const std::string &comoModelo = "--resume ",
                                const std::string &comoAte = "--at ");

    // Runs w from its cycle to ate as a run with plan p would, without outputs: on the grid of
    // its rows the measures of evolution take their sample, and unless guardarFim the
    // creatures that end are not kept. False when parar() asked to stop first.
    static bool avancar(Mundo &w, const Retomada::Plano &p, std::uint32_t ate, bool guardarFim,
                        const std::function<bool()> &parar);

    // The kept files of a run with the plan p: a moment on the checkpoints' grid, every
    // intervalo cycles from p.origem, is one unit of the bound.
    SerieRetomadas(std::string modelo, unsigned semente, const Retomada::Plano &p,
                   std::uint32_t limite);
    // The files there at cycles up to ciclo, as the moments kept so far.
    void retomar(std::uint32_t ciclo);
    // After the checkpoint of ciclo is written: the files over the bound are removed. The
    // message of a file that could not be, or an empty text.
    std::string guardar(std::uint32_t ciclo);

private:
    std::string modelo;
    unsigned semente;
    std::uint32_t origem;
    Desbaste desbaste;
    std::vector<Desbaste::Momento> momentos;
};

#endif
