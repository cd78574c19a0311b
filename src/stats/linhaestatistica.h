#ifndef ZENTOKA_LINHAESTATISTICA_H
#define ZENTOKA_LINHAESTATISTICA_H

#include "stats/amostra.h"

#include <cstdint>
#include <string>

class Mundo;

// One row of population figures: the world's counters at a sample and what the sample found,
// small enough to keep many of them. Written as CSV in the same columns and number formats by
// the batch runner and by the window's statistics export.
class LinhaEstatistica {
public:
    LinhaEstatistica(const Mundo &w, const Amostra &a);

    // Without a line end. Numbers are written with "." whatever the locale, reals in the
    // shortest form that reads back as the same value.
    static std::string cabecalho();
    std::string csv() const;

    std::uint32_t cycle = 0;
    std::uint32_t biots = 0;
    std::uint32_t grains = 0;
    std::uint32_t births = 0;
    std::uint32_t deaths = 0;
    Amostra::Valores media;
    Amostra::Maximos maximo;
    std::uint32_t lineages = 0;
    std::uint32_t maiorLinhagem = 0;  // members of the largest lineage
};

#endif
