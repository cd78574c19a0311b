#ifndef ZENTOKA_ROTEIRO_RAND_H
#define ZENTOKA_ROTEIRO_RAND_H

// A scripted rand() for tests: it plays the values queued with roteiro::tocar() in order and,
// once they run out, counts upwards from 0. Include it in exactly one file of a test program;
// the program's own definitions replace the runtime's, so every draw of the simulation comes
// from here and an exact outcome can be checked.

#include <cstdlib>
#include <deque>
#include <initializer_list>

namespace roteiro {

inline std::deque<int> &fila()
{
    static std::deque<int> valores;
    return valores;
}

inline int &chamadas()
{
    static int n = 0;
    return n;
}

inline int &contador()
{
    static int n = 0;
    return n;
}

// Replaces whatever was still queued and restarts the call count and the fallback counter.
inline void tocar(std::initializer_list<int> valores)
{
    fila().assign(valores.begin(), valores.end());
    chamadas() = 0;
    contador() = 0;
}

inline void acrescentar(std::initializer_list<int> valores)
{
    fila().insert(fila().end(), valores.begin(), valores.end());
}

inline std::size_t restantes()
{
    return fila().size();
}

}  // namespace roteiro

extern "C" int rand() noexcept
{
    ++roteiro::chamadas();
    if (roteiro::fila().empty())
        return roteiro::contador()++;
    const int v = roteiro::fila().front();
    roteiro::fila().pop_front();
    return v;
}

extern "C" void srand(unsigned) noexcept {}

#endif
