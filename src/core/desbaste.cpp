#include "core/desbaste.h"

#include <algorithm>
#include <cstdint>

Desbaste::Desbaste(std::uint64_t intervalo, std::uint64_t limite)
    : intervalo_(std::max<std::uint64_t>(intervalo, 1)), limite_(limite)
{
}

int Desbaste::nivel(std::uint64_t ciclo) const
{
    std::uint64_t m = ciclo / intervalo_;
    if (m == 0)
        return 64;
    int n = 0;
    for (; (m & 1u) == 0; m >>= 1)
        ++n;
    return n;
}

int Desbaste::alcancado(const std::vector<Momento> &momentos) const
{
    std::uint64_t maior = 0;
    for (std::size_t k = 1; k < momentos.size(); ++k)
        maior = std::max(maior, momentos[k].ciclo - momentos[k - 1].ciclo);
    int n = 0;
    for (std::uint64_t passo = intervalo_; passo < maior && passo <= UINT64_MAX / 2; passo *= 2)
        ++n;
    return n;
}

std::vector<std::uint64_t> Desbaste::desbastar(std::vector<Momento> &momentos) const
{
    std::vector<std::uint64_t> tirados;
    std::uint64_t total = 0;
    for (const Momento &m : momentos)
        total += m.tamanho;
    while (total > limite_ && momentos.size() > 1) {
        std::size_t escolhido = 0;  // the first goes only when it is all that is left besides the newest
        if (momentos.size() > 2) {
            // The oldest moment, neither the first nor the newest, below the level reached so
            // far; none left there, and the thinning goes one level up.
            for (int l = alcancado(momentos); escolhido == 0 && l <= 65; ++l)
                for (std::size_t k = 1; k + 1 < momentos.size(); ++k)
                    if (nivel(momentos[k].ciclo) < l) {
                        escolhido = k;
                        break;
                    }
        }
        total -= momentos[escolhido].tamanho;
        tirados.push_back(momentos[escolhido].ciclo);
        momentos.erase(momentos.begin() + static_cast<long>(escolhido));
    }
    return tirados;
}

long Desbaste::anterior(const std::vector<Momento> &momentos, std::uint64_t ciclo)
{
    const auto it = std::upper_bound(momentos.begin(), momentos.end(), ciclo,
                                     [](std::uint64_t c, const Momento &m) { return c < m.ciclo; });
    return static_cast<long>(it - momentos.begin()) - 1;
}
