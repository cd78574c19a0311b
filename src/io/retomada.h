#ifndef ZENTOKA_RETOMADA_H
#define ZENTOKA_RETOMADA_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class Mundo;

// The checkpoint file: everything a run needs to continue exactly as if it had never stopped.
// The world with every real as its bit pattern, the lists in their orders, the counters, the
// lineage counter and the state of rand(), and the run's own figures. Binary, versioned and
// checksummed; not meant to be read by anything but this program.
//
//   "zentoka checkpoint\n"   the mark of the format
//   u32 version, u64 n       little-endian, like every number after them; n at most 4 GiB
//   n bytes                  the body (see retomada.cpp)
//   u32 CRC-32 of all that comes before it (version 1: of the body alone)
// Fields a version adds go at the end of the body, read only from files of that version on,
// so that every older checkpoint still resumes.
class Retomada {
public:
    static constexpr std::uint32_t versao = 3;

    // What the run adds to the world: its cycles of rows, saves and checkpoints count from
    // origem, so that a continued run writes on the same cycles as the unbroken one.
    struct Plano {
        std::uint32_t semente = 0;
        std::uint32_t origem = 0;
        std::uint32_t cada = 0;
        std::uint32_t salvarCada = 0;
        std::uint32_t retomadaCada = 0;
    };
    // A file the run writes as it goes, as far as it was written at the checkpoint: its name as
    // the run was given it ({seed} and {tick} replaced; absolute in checkpoints of version 2),
    // empty when the run wrote none, its length in bytes and their CRC-32.
    struct Marca {
        std::string nome;
        std::uint64_t bytes = 0;
        std::uint32_t crc = 0;
    };
    // The files a resumed run continues: the phylogeny of every creature, holding the rows of
    // the creatures ended by the checkpoint's cycle; the genome snapshots in one file and its
    // limbs file, and whether they end with the snapshot of the checkpoint's cycle.
    struct Marcas {
        Marca filogenia;
        Marca genomas, membros;
        bool instantaneo = false;
    };

    // Writes w, e, the lineage counter and the state of the generator in use to f.
    static void gravar(FILE *f, const Mundo &w, const Plano &e);
    static void gravar(FILE *f, const Mundo &w, const Plano &e, const Marcas &arquivos);
    // The same bytes, in memory.
    static std::string gravar(const Mundo &w, const Plano &e);
    static std::string gravar(const Mundo &w, const Plano &e, const Marcas &arquivos);

    // Reads a checkpoint into w (emptied first) and e, then sets the lineage counter and the
    // state of the generator of w's maths, which is used from then on. False, with erro()
    // saying why (truncated, corrupted, not a checkpoint, a newer version), and the counter and
    // the generator untouched, when the file is refused.
    bool ler(FILE *f, Mundo &w, Plano &e);
    // The same from the bytes of a checkpoint in memory, refused for the same reasons.
    bool ler(std::string_view bytes, Mundo &w, Plano &e);
    // The same from the file nome; erro() then names the file ("cannot read NAME: why", or
    // "NAME: " and the reason the checkpoint is refused).
    bool lerArquivo(const std::string &nome, Mundo &w, Plano &e);
    const std::string &erro() const { return mensagem; }
    // What the checkpoint read says of its run's files (nothing before version 3 of the genomes).
    const Marcas &marcas() const { return lidas; }
    // After a checkpoint of version 1, which knows no identities: its creatures were made
    // roots numbered from 0 in list order.
    bool semAncestralidade() const { return antigo; }
    // Whether the checkpoint held the history of the measures of evolution of a world that
    // keeps them (since version 3, when its run kept them too).
    bool medidasLidas() const { return medidas; }

private:
    bool falhar(std::string texto);
    bool lerCorpo(const std::vector<unsigned char> &dados, std::uint32_t v, Mundo &w, Plano &e);
    std::string mensagem;
    bool antigo = false;
    bool medidas = false;
    Marcas lidas;
};

#endif
