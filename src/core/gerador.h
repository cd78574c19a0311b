#ifndef ZENTOKA_GERADOR_H
#define ZENTOKA_GERADOR_H

#include <cstdint>
#include <vector>

// The state of rand(), which in the C library is random(): its table and the position of its
// rear pointer, word for word, so that a run continued from a saved state draws exactly the
// numbers the unbroken run would have drawn.
class Gerador {
public:
    // The first word holds the generator's type and its rear position, the others its table.
    static std::vector<std::uint32_t> estado();
    // Makes rand() continue from e; false, changing nothing, when e is no valid state.
    static bool restaurar(const std::vector<std::uint32_t> &e);
    // The number of words of a state whose first word is cabeca, 0 when it names no state.
    static std::size_t palavras(std::uint32_t cabeca);
};

#endif
