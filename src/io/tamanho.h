#ifndef ZENTOKA_TAMANHO_H
#define ZENTOKA_TAMANHO_H

#include <cstdint>

// The sides a world may have when they come from a file. The tick draws grain points at least
// 14 units inside every border, so a side needs more than 28 units; beyond 2^24 single-precision
// positions can no longer hold whole pixels, and twice a side still fits a signed 32-bit number.
namespace tamanho {

constexpr std::uint32_t menorLado = 29;
constexpr std::uint32_t maiorLado = 1u << 24;

inline bool usavel(std::uint32_t lado)
{
    return lado >= menorLado && lado <= maiorLado;
}

// The side read, or the one the world keeps when the side read is unusable.
inline std::uint32_t lado(std::uint32_t lido, std::uint32_t atual)
{
    return usavel(lido) ? lido : atual;
}

}  // namespace tamanho

#endif
