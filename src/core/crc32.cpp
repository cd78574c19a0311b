/*
 * Advances a running CRC-32 one byte at a time through a table built on the first call. The
 * register stays in estado, so the next call continues from it.
 */
#include "core/crc32.h"

#include <array>

void Crc32::somar(const void *dados, std::size_t n)
{
    static const std::array<std::uint32_t, 256> tabela = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    const auto *p = static_cast<const unsigned char *>(dados);
    std::uint32_t c = estado;
    for (std::size_t i = 0; i < n; ++i)
        c = tabela[(c ^ p[i]) & 0xFFu] ^ (c >> 8);
    estado = c;
}
