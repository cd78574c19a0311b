#ifndef ZENTOKA_ESCRITARAPIDA_H
#define ZENTOKA_ESCRITARAPIDA_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

class Biota;

// The text of the simulation and creature files, made without printf, which took most of the
// time of saving a big world: the same bytes as "%d" and "%.Nf" in the C locale give, in
// whatever locale the program runs.
namespace escrita {

// A buffer in front of a stream, emptied into it when full and when this goes.
class Saida {
public:
    explicit Saida(FILE *f);
    ~Saida();
    Saida(const Saida &) = delete;
    Saida &operator=(const Saida &) = delete;

    template <std::size_t N>
    void texto(const char (&t)[N])
    {
        bytes(t, N - 1);
    }

    void bytes(const char *t, std::size_t n)
    {
        if (n > livre()) {
            bytesGrandes(t, n);
            return;
        }
        std::memcpy(buffer.get() + usado, t, n);
        usado += n;
    }

    void caractere(char c)
    {
        reservar(1);
        buffer[usado++] = c;
    }

    // As "%d".
    void inteiro(int v)
    {
        char *p = reservar(11);
        std::uint32_t u = static_cast<std::uint32_t>(v);
        if (v < 0) {
            *p++ = '-';
            u = 0u - u;
        }
        p = algarismos(p, u);
        usado = std::size_t(p - buffer.get());
    }

    // As "%.2f" and "%.4f" of the float widened to a double: its exact value rounded to the
    // nearest, a tie to the even last digit.
    void real2(float v) { real(v, 100, 2); }
    void real4(float v) { real(v, 10000, 4); }

    void descarregar();

private:
    static constexpr std::size_t capacidade = std::size_t(1) << 18;

    std::size_t livre() const { return capacidade - usado; }

    char *reservar(std::size_t n)
    {
        if (n > livre())
            descarregar();
        return buffer.get() + usado;
    }

    static char *algarismos(char *p, std::uint64_t u)
    {
        char invertidos[20];
        int n = 0;
        do {
            invertidos[n++] = char('0' + u % 10);
            u /= 10;
        } while (u != 0);
        while (n > 0)
            *p++ = invertidos[--n];
        return p;
    }

    void real(float v, std::uint32_t escala, int casas)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        const std::uint32_t expoente = (bits >> 23) & 0xffu;
        std::uint64_t m = bits & 0x7fffffu;
        int e = -149;
        if (expoente != 0) {
            m |= 0x800000u;
            e = int(expoente) - 150;
        }
        // |v| = m 2^e exactly; beyond 2^63, and for NaN and the infinities, the C library's.
        if (expoente == 0xffu || e > 39) {
            realRaro(v, casas);
            return;
        }
        std::uint64_t inteira = 0, fracao = 0;
        if (e >= 0) {
            inteira = m << e;
        } else {
            const int k = -e;
            std::uint64_t resto = m;
            if (k < 64) {
                inteira = m >> k;
                resto = m & ((std::uint64_t(1) << k) - 1);
            }
            // The fraction resto / 2^k in units of the last place, exactly: resto * escala
            // stays below 2^38, half a unit below that from k = 39 on.
            const std::uint64_t p = resto * escala;
            if (k < 39) {
                fracao = p >> k;
                const std::uint64_t sobra = p & ((std::uint64_t(1) << k) - 1);
                const std::uint64_t meio = std::uint64_t(1) << (k - 1);
                if (sobra > meio || (sobra == meio && (fracao & 1u)))
                    ++fracao;
                if (fracao == escala) {
                    fracao = 0;
                    ++inteira;
                }
            }
        }
        char *p = reservar(32);
        if (bits >> 31)
            *p++ = '-';
        p = algarismos(p, inteira);
        *p++ = '.';
        for (int i = casas - 1; i >= 0; --i) {
            p[i] = char('0' + fracao % 10);
            fracao /= 10;
        }
        usado = std::size_t(p + casas - buffer.get());
    }

    void realRaro(float v, int casas);
    void bytesGrandes(const char *t, std::size_t n);

    FILE *arquivo;
    std::unique_ptr<char[]> buffer;
    std::size_t usado = 0;
};

// The biot element as Biota::salvar writes it, its spin and energy bounded in a world of
// `paredes` walls.
void biota(Saida &s, const Biota &b, bool estado, int nivel, std::size_t paredes);

}  // namespace escrita

#endif
