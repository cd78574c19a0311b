#ifndef ZENTOKA_PERCURSO_H
#define ZENTOKA_PERCURSO_H

#include <cstddef>
#include <cstdint>
#include <vector>

// The order a list was walked in last time, as addresses, so that a walk over a list far larger
// than the cache asks the memory for the nodes ahead of it instead of waiting on each link in
// turn. Births go to the front and deaths leave gaps, so the walk finds its place again in the
// old order as it goes. Only speed depends on the guess being right: an address is never read.
class Percurso {
public:
    // elo: how far before an element its node's link to the next lies (a forward list's node
    // holds its link and then its element, a list's its two links first).
    explicit Percurso(std::size_t elo) : elo(elo) {}

    void comecar()
    {
        atual = 0;
        agora.clear();
        agora.reserve(antes.size() + antes.size() / 8 + 16);
    }

    // Element e is the walk's next; the walk reads the fields at campos in it first.
    template <class... Campos>
    void passar(const void *e, const Campos *...campos)
    {
        const auto a = reinterpret_cast<std::uintptr_t>(e);
        const std::size_t n = antes.size();
        for (std::size_t d = 0; d < procura && atual + d < n; ++d) {
            if (antes[atual + d] == a) {
                atual += d + 1;
                break;
            }
        }
        if (atual + adiante < n) {
            const std::uintptr_t proximo = antes[atual + adiante];
            pedir(proximo - elo);
            (pedir(proximo + (reinterpret_cast<std::uintptr_t>(campos) - a)), ...);
        }
        agora.push_back(a);
    }

    void terminar() { antes.swap(agora); }

private:
    static void pedir(std::uintptr_t p) { __builtin_prefetch(reinterpret_cast<const void *>(p)); }

    static constexpr std::size_t adiante = 8;
    static constexpr std::size_t procura = 8;
    std::size_t elo;
    std::vector<std::uintptr_t> antes, agora;
    std::size_t atual = 0;
};

#endif
