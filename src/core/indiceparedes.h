#ifndef ZENTOKA_INDICEPAREDES_H
#define ZENTOKA_INDICEPAREDES_H

#include "core/parede.h"
#include "core/vetor.h"

#include <cstdint>
#include <vector>

// A grain placed near wall w moves to 14 units from it: the point p as w leaves it.
Vetor afastarDaParede(Vetor p, const Parede &w);

// The walls of a world as a file gives them, found by the places where they can push a grain,
// so that each of many grains meets only the walls near it. A wall pushes a grain only when
// the grain lies within 14 units of the wall's bounding box in both coordinates (the nearest
// wall point lies in that box, and a float distance of at least 14 in one coordinate is at
// least 14 in all), so the walls of the grain's cell, and those too long for cells, decide
// exactly what all of them decide.
class IndiceParedes {
public:
    // For walls within -width < x < 2 width and -height < y < 2 height, as files give them.
    IndiceParedes(std::uint32_t width, std::uint32_t height);

    // w has just been put at the front of the world's wall list.
    void acrescentar(const Parede &w);
    // Where addGrain puts a grain asked for at p, with the walls given so far.
    Vetor afastar(Vetor p);

private:
    struct Caixa {
        double x0, y0, x1, y1;  // the bounding box grown by 14
    };

    bool celula(double x, double y, long &i) const;
    // Lists wall n in the cells its box covers, or among the long ones.
    void distribuir(std::uint32_t n);
    void todas(Vetor &p, std::uint32_t limite) const;

    double origemX, origemY, lado;
    long colunas, linhas;
    std::vector<Parede> paredes;  // in the order given, the newest last
    std::vector<Caixa> caixas;
    // Each in the order given. Laid out at the first grain: the program writes every grain
    // before the first wall, so most files never need them.
    std::vector<std::vector<std::uint32_t>> celulas;
    std::vector<std::uint32_t> longas;
};

#endif
