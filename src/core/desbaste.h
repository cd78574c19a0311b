#ifndef ZENTOKA_DESBASTE_H
#define ZENTOKA_DESBASTE_H

#include <cstdint>
#include <vector>

// Which kept moments of a run to let go once together they take more room than a bound. A
// moment is kept every `intervalo` cycles; over the bound the oldest are thinned first, one of
// every two, so that the recent ones stay `intervalo` apart while the old ones grow 2, 4, 8...
// times as far apart, and the first is let go last: the whole run stays reachable by running
// forward from a kept moment.
//
// The choice depends on the kept moments alone, not on a history of earlier choices, so a run
// that resumes from its files thins them as the unbroken run would have.
class Desbaste {
public:
    struct Momento {
        std::uint64_t ciclo;
        std::uint64_t tamanho;  // in any unit, the bound's
    };

    Desbaste(std::uint64_t intervalo, std::uint64_t limite);

    std::uint64_t intervalo() const { return intervalo_; }
    std::uint64_t limite() const { return limite_; }
    bool guardar(std::uint64_t ciclo) const { return ciclo % intervalo_ == 0; }

    // Removes from momentos (in increasing cycles) what no longer fits and returns the cycles
    // removed, in the order they were chosen. The newest is always kept, even alone over the
    // bound.
    std::vector<std::uint64_t> desbastar(std::vector<Momento> &momentos) const;

    // The position in momentos of the newest moment at or before ciclo, or -1.
    static long anterior(const std::vector<Momento> &momentos, std::uint64_t ciclo);

private:
    // A moment's rank: moments at odd multiples of the interval go first, then those at odd
    // multiples of twice the interval, and so on.
    int nivel(std::uint64_t ciclo) const;
    // The level the thinning has reached: the gaps it has opened, in powers of two intervals.
    int alcancado(const std::vector<Momento> &momentos) const;

    std::uint64_t intervalo_;
    std::uint64_t limite_;
};

#endif
