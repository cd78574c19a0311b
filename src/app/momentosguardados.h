#ifndef ZENTOKA_MOMENTOSGUARDADOS_H
#define ZENTOKA_MOMENTOSGUARDADOS_H

#include "core/desbaste.h"

#include <cstdint>
#include <string>
#include <vector>

class Mundo;

// The moments of a run kept in memory as checkpoints, for going back to: every `intervalo`
// cycles and the run's first, the oldest thinned out once together they take more than the
// bound, so that every cycle of the run stays reachable by running forward from the one
// before it. One run's alone: its moments are of one branch, the one the world is on.
class MomentosGuardados {
public:
    struct Momento {
        std::uint32_t ciclo;
        std::string checkpoint;
    };

    MomentosGuardados(std::uint64_t intervalo, std::uint64_t limite);

    // A new interval and bound, thinning what no longer fits.
    void definir(std::uint64_t intervalo, std::uint64_t limite);
    std::uint64_t intervalo() const { return desbaste.intervalo(); }
    std::uint64_t limite() const { return desbaste.limite(); }

    // The run starts again at w, its first moment, with the generator seeded with semente.
    void recomecar(const Mundo &w, std::uint32_t semente = 0);
    void esvaziar();
    // After each tick of the run: a tick from an earlier cycle than the farthest one reached
    // starts a new branch there, and the moments after its start go; then w is kept when its
    // cycle is one of those kept.
    void aposTick(const Mundo &w);
    // Keeps w now, in place of a moment of the same cycle, as the moment a branch starts at.
    void guardar(const Mundo &w);
    // The moments after cycle c go, and the run ends there for now.
    void cortarDepois(std::uint32_t c);

    const std::vector<Momento> &momentos() const { return lista; }
    // The position of the newest moment at or before ciclo, or -1.
    long anterior(std::uint32_t ciclo) const;
    // The checkpoint a world w is written as, with this run's plan.
    std::string checkpoint(const Mundo &w) const;

    // The memory the moments take, in bytes, and the most they took since they started.
    std::uint64_t memoria() const { return total; }
    std::uint64_t maiorMemoria() const { return maior; }
    // The farthest cycle the run reached on its branch.
    std::uint32_t fim() const { return ultimo; }
    // The seed of the run's generator, which its checkpoints carry: 0 until a fork gives one.
    std::uint32_t semente = 0;

private:
    static std::uint64_t tamanho(const Momento &m);
    void desbastar();

    Desbaste desbaste;
    std::vector<Momento> lista;
    std::uint64_t total = 0;
    std::uint64_t maior = 0;
    std::uint32_t ultimo = 0;
};

#endif
