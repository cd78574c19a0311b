#ifndef ZENTOKA_GRADEPAREDES_H
#define ZENTOKA_GRADEPAREDES_H

#include "core/biota.h"
#include "core/grade.h"
#include "core/mundo.h"
#include "core/parede.h"
#include "core/vetor.h"

#include <cstddef>
#include <vector>

// Whether wall w hides the grain g from a creature at p: g and p lie on different sides of the
// wall's line and the wall's ends on different sides of the line g->p.
inline bool paredeEsconde(const Parede &w, Vetor g, Vetor p)
{
    const bool ladoG = Biota::orientacao(w.p1, w.p2, g) > 0.0f;
    const bool ladoP = Biota::orientacao(w.p1, w.p2, p) > 0.0f;
    const bool ladoA = Biota::orientacao(g, p, w.p1) > 0.0f;
    const bool ladoB = Biota::orientacao(g, p, w.p2) > 0.0f;
    return (ladoG != ladoP) & (ladoA != ladoB);
}

// The walls of one tick, in list order, each listed in every cell its bounding box covers.
class GradeParedes {
public:
    void montar(const Mundo &w);

    std::size_t size() const { return paredes.size(); }
    bool empty() const { return paredes.empty(); }
    const Parede &operator[](std::size_t k) const { return paredes[k]; }

    // Whether wall k cannot touch a head of reach r at p: the point of the wall the step
    // measures to lies in the wall's box, and p is farther than r from the box in x or in y.
    bool longe(std::size_t k, Vetor p, double r) const
    {
        const Caixa &c = caixas[k];
        const double x = p.x;
        const double y = p.y;
        return x < c.x0 - r || x > c.x1 + r || y < c.y0 - r || y > c.y1 + r;
    }

    // The walls after place depois whose box comes within r of p0, in list order; null where
    // so many cells would be searched that taking every wall in turn costs less.
    const std::vector<int> *coletar(Vetor p0, double r, int depois);

    // The plain test of a line of sight, over every wall; it has no side effect, so it may
    // stop at the first wall that hides and look first where a wall hid last.
    bool esconde(Vetor g, Vetor p) const;

private:
    struct Caixa {
        double x0, x1, y0, y1;
    };

    Grade grade;
    std::vector<Parede> paredes;
    std::vector<Caixa> caixas;
    // Cell c lists its walls at porCelula[inicio[c]] up to porCelula[inicio[c + 1]].
    std::vector<int> inicio, porCelula;
    // Walls over a large part of the world, or without finite ends, which every search takes.
    std::vector<int> semprePerto;
    // A search over several cells meets a wall once per cell its box covers. Each wall keeps
    // the number of the search that last took it, so no mark needs clearing before a search;
    // the marks are cleared only when the count wraps around.
    std::vector<unsigned> selo;
    unsigned consulta = 0;
    std::vector<int> candidatas, auxiliar;
    std::vector<std::size_t> fronteiras;  // where each run of candidates in list order ends
    mutable std::size_t ultimaQueEscondeu = 0;
};

#endif
