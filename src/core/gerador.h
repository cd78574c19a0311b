#ifndef ZENTOKA_GERADOR_H
#define ZENTOKA_GERADOR_H

#include "core/matematica.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

// rand() done by the program itself: the additive feedback generator of the C library's random(),
// kept word for word as glibc keeps it, so that it draws what rand() draws on glibc, from the
// same seeds and the same states, and the same under any other C library. The five types of
// random() are all kept, since a state names its type; srand() leaves the type alone.
class Aditivo {
public:
    // Where rand() starts: as after srand(1).
    constexpr Aditivo() { semear(1); }

    // As srand(s): the table from the multiplicative generator of 16807 (modulo 2^31 - 1, the
    // seed 0 taken as 1), then ten draws per word of the table thrown away.
    constexpr void semear(unsigned s)
    {
        if (s == 0)
            s = 1;
        tabela[0] = s;
        if (tipo == 0)
            return;
        // The C library takes the seed as a signed 32-bit word.
        std::int64_t palavra = s > 0x7fffffffu ? static_cast<std::int64_t>(s) - 0x100000000 : s;
        for (std::uint32_t i = 1; i < grau; ++i) {
            const std::int64_t alto = palavra / 127773;
            const std::int64_t baixo = palavra % 127773;
            palavra = 16807 * baixo - 2836 * alto;
            if (palavra < 0)
                palavra += 2147483647;
            tabela[i] = static_cast<std::uint32_t>(palavra);
        }
        frente = separacao;
        tras = 0;
        for (std::uint32_t k = 0; k < 10 * grau; ++k)
            sortear();
    }

    // As rand(): from 0 to 2^31 - 1.
    constexpr std::uint32_t sortear()
    {
        if (tipo == 0) {
            tabela[0] = (tabela[0] * 1103515245u + 12345u) & 0x7fffffffu;
            return tabela[0];
        }
        const std::uint32_t v = tabela[frente] += tabela[tras];
        if (++frente >= grau) {
            frente = 0;
            ++tras;
        } else if (++tras >= grau) {
            tras = 0;
        }
        return v >> 1;
    }

    // The words random() keeps: a header (the type, plus five times the rear position but for
    // the first type) and the table.
    std::vector<std::uint32_t> estado() const;
    // From a state whose size Gerador::palavras() has checked.
    void restaurar(const std::vector<std::uint32_t> &e);

private:
    std::uint32_t tabela[63] = {};
    std::uint32_t tipo = 3, grau = 31, separacao = 3;
    std::uint32_t frente = 3, tras = 0;
};

// Where the simulation's random numbers come from: rand() of the C library, or the program's own
// (Aditivo) with the program's own maths. The one in use is chosen where the numbers are seeded
// or a state is put in place, by the maths of the world they are for, and kept until the next.
// A state is the same words either way, so one taken from either continues in either.
class Gerador {
public:
    // One draw of the generator in use.
    static unsigned sortear()
    {
        return proprioEmUso ? proprio.sortear() : static_cast<unsigned>(std::rand());
    }
    // Seeds the generator of maths m with s, as srand(s) seeds rand(), and draws from it on.
    static void semear(unsigned s, Matematica m);
    // The maths whose generator is in use.
    static Matematica emUso() { return proprioEmUso ? Matematica::Portatil : Matematica::Sistema; }

    // The state of the generator in use; the first word holds the generator's type and its rear
    // position, the others its table.
    static std::vector<std::uint32_t> estado();
    // Makes the generator of maths m continue from e, and draws from it on; false, changing
    // nothing, when e is no valid state.
    static bool restaurar(const std::vector<std::uint32_t> &e, Matematica m);
    // The number of words of a state whose first word is cabeca, 0 when it names no state.
    static std::size_t palavras(std::uint32_t cabeca);

private:
    static inline Aditivo proprio;
    static inline bool proprioEmUso = false;
};

#endif
