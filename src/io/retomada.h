#ifndef ZENTOKA_RETOMADA_H
#define ZENTOKA_RETOMADA_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class Mundo;

// The checkpoint file: everything a run needs to continue exactly as if it had never stopped.
// The world with every real as its bit pattern, the lists in their orders, the counters, the
// lineage counter and the state of rand(), and the run's own figures. Binary, versioned and
// checksummed; not meant to be read by anything but this program.
//
//   "zentoka checkpoint\n"   the mark of the format
//   u32 version, u64 n       little-endian, like every number after them
//   n bytes                  the body (see retomada.cpp)
//   u32 CRC-32 of the body
class Retomada {
public:
    static constexpr std::uint32_t versao = 1;

    // What the run adds to the world: its cycles of rows, saves and checkpoints count from
    // origem, so that a continued run writes on the same cycles as the unbroken one.
    struct Plano {
        std::uint32_t semente = 0;
        std::uint32_t origem = 0;
        std::uint32_t cada = 0;
        std::uint32_t salvarCada = 0;
        std::uint32_t retomadaCada = 0;
    };

    // Writes w, e, the lineage counter and rand()'s current state to f.
    static void gravar(FILE *f, const Mundo &w, const Plano &e);

    // Reads a checkpoint into w (emptied first) and e, then sets the lineage counter and
    // rand()'s state. False, with erro() saying why (truncated, corrupted, not a checkpoint,
    // a newer version), and the counter and rand() untouched, when the file is refused.
    bool ler(FILE *f, Mundo &w, Plano &e);
    const std::string &erro() const { return mensagem; }

private:
    bool falhar(std::string texto);
    std::string mensagem;
};

#endif
