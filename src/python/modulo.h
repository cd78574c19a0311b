#ifndef ZENTOKA_MODULO_H
#define ZENTOKA_MODULO_H

#include "python/travas.h"

#include <pybind11/pybind11.h>

#include <memory>

// The parts of the class World, one group of its methods each.
using ClasseMundo = pybind11::class_<MundoCompartilhado, std::unique_ptr<MundoCompartilhado>>;

namespace Modulo {
void definirCriacao(ClasseMundo &c);      // World(...), World.load, World.resume
void definirExecucao(ClasseMundo &c);     // tick, the counters and the parameters, repr
void definirLeituras(ClasseMundo &c);     // stats, population, limbs, grains, walls, phylogeny
void definirEdicao(ClasseMundo &c);       // add_biot, add_biot_file, add_grain, add_wall, remove_biot
void definirGravacoes(ClasseMundo &c);    // save, save_biot, checkpoint
}  // namespace Modulo

#endif
