#ifndef ZENTOKA_GRADEGRAOS_H
#define ZENTOKA_GRADEGRAOS_H

#include "core/grade.h"
#include "core/gradeparedes.h"
#include "core/mundo.h"
#include "core/vetor.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// The grains of one tick, by their place in the queue when the tick began, sorted into cells.
class GradeGraos {
public:
    // A new tick: the cells are laid out only when a step first needs them, from the queue as
    // it then is (grains are only removed during the walk), since a tick whose heads all see
    // most of the world never needs them.
    void montar() { montada = false; }

    // Step 6 for a head of headmass at p: the eaten grain is removed from w and true returned;
    // alvo and t give the steering target as the plain scan does.
    bool graos(Mundo &w, const GradeParedes &paredes, Vetor p, int headmass, bool &alvo, float &t);

private:
    struct Grao {
        float x, y;
        int k;
    };
    struct Visto {
        std::uint32_t dist;
        int k;
    };
    // What a head of some headmass eats and sees, and the half side of the square it reaches.
    struct Alcance {
        std::int64_t boca;
        float vista;
        double r;
    };
    static constexpr int nenhum = std::numeric_limits<int>::max();

    // The parts of graos(), defined beside it and inline, since the tick runs it for every head.
    static inline Alcance alcance(const Mundo &w, int headmass);
    static inline bool veMetade(const Mundo &w, Vetor p, double r);
    // How many grains the cells of j hold, eaten ones included.
    inline std::size_t naJanela(const Grade::Janela &j) const;
    // How many grains were kept, and the first in the queue within the mouth, or nenhum.
    struct Recolhidos {
        std::size_t guardados;
        int comido;
    };
    inline Recolhidos recolher(const Grade::Janela &j, Vetor p, const Alcance &a, std::size_t total);
    inline int maisPerto(std::size_t guardados, int comido, float vista, std::uint32_t largura) const;
    int maisPertoAVista(const GradeParedes &paredes, Vetor p, std::size_t guardados, int comido,
                        float vista, std::uint32_t largura);
    // Only the grains before the eaten one are examined as targets.
    static bool elegivel(const Visto &v, int comido, float vista, std::uint32_t largura)
    {
        return v.k < comido && v.dist < largura && static_cast<float>(v.dist) <= vista;
    }
    static bool antes(const Visto &a, const Visto &b)
    {
        return a.dist < b.dist || (a.dist == b.dist && a.k < b.k);
    }

    void construir(Mundo &w);
    bool emOrdemNaLista(Mundo &w, const GradeParedes &paredes, Vetor p, std::int64_t boca, float vista,
                        bool &alvo, float &t);
    bool emOrdem(Mundo &w, const GradeParedes &paredes, Vetor p, std::int64_t boca, float vista,
                 bool &alvo, float &t);
    bool primeiroNaBoca(Vetor p, std::int64_t boca, std::size_t ate) const;
    void comer(Mundo &w, int k);

    bool montada = false;
    Grade grade;
    std::vector<ListaGraos::iterator> lista;
    std::vector<float> gx, gy;
    std::vector<char> vivo;
    std::vector<int> celulaDe;
    // Cell c holds porCelula[inicio[c]] up to porCelula[inicio[c + 1]], in queue order; a row
    // of neighbouring cells is one stretch of it.
    std::vector<int> inicio, proximo;
    std::vector<Grao> porCelula;
    std::vector<Visto> vistos;
};

#endif
