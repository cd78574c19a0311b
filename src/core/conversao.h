#ifndef ZENTOKA_CONVERSAO_H
#define ZENTOKA_CONVERSAO_H

#include <cstdint>
#include <limits>

// Truncations of reals toward zero that stay defined for every input: a value beyond the
// target's range gives the nearer end of the range, and NaN gives the value a caller can
// live with (named at each function), where a plain cast would be undefined behaviour.

// A distance or other non-negative magnitude; NaN counts as farther than anything.
inline std::uint32_t naturalTruncado(float v)
{
    if (!(v < 4294967296.0f))  // also NaN
        return std::numeric_limits<std::uint32_t>::max();
    if (v <= 0.0f)
        return 0;
    return static_cast<std::uint32_t>(v);
}

// A coordinate handed to a scroll bar; NaN gives 0.
inline int inteiroTruncado(float v)
{
    if (v != v)
        return 0;
    if (v >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

#endif
