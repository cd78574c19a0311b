#ifndef ZENTOKA_CHECKPOINT_MEMORIA_H
#define ZENTOKA_CHECKPOINT_MEMORIA_H

// Checkpoints as bytes, for tests that change them on purpose and hand them to the runner.

#include "core/crc32.h"
#include "core/mundo.h"
#include "io/retomada.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

// The checkpoint the runner would write of w with plan e.
inline std::string checkpointDe(const Mundo &w, const Retomada::Plano &e)
{
    char *texto = nullptr;
    std::size_t n = 0;
    FILE *f = open_memstream(&texto, &n);
    Retomada::gravar(f, w, e);
    std::fclose(f);
    std::string s(texto, n);
    std::free(texto);
    return s;
}

// Seals a checkpoint changed on purpose with the checksum of its last 4 bytes as its version
// wrote it: since version 2 of all that comes before it, in version 1 of the body alone.
template <typename Bytes>
void selar(Bytes &d)
{
    const std::size_t corpo = 19 + 12;
    const std::size_t n = static_cast<std::size_t>(d.size());
    const char *dados = std::as_const(d).data();
    const std::uint32_t c =
        d[19] == 1 ? Crc32::de(dados + corpo, n - corpo - 4) : Crc32::de(dados, n - 4);
    for (std::size_t i = 0; i < 4; ++i)
        d[static_cast<decltype(d.size())>(n - 4 + i)] = static_cast<char>((c >> (8 * i)) & 0xFFu);
}

#endif
