#ifndef ZENTOKA_CRC32_H
#define ZENTOKA_CRC32_H

#include <cstddef>
#include <cstdint>

// The CRC-32 of zip and PNG (reflected polynomial 0xEDB88320, start and final xor all ones),
// fed in any number of pieces: the value of the pieces is that of their concatenation.
class Crc32 {
public:
    void somar(const void *dados, std::size_t n);
    std::uint32_t valor() const { return estado ^ 0xFFFFFFFFu; }

    static std::uint32_t de(const void *dados, std::size_t n)
    {
        Crc32 c;
        c.somar(dados, n);
        return c.valor();
    }

private:
    std::uint32_t estado = 0xFFFFFFFFu;
};

#endif
