/*
 * Joins a world's counters with a sample's figures into one row and formats it as CSV. The
 * constructor copies all it needs, so csv can run later without the world or the sample. cabecalho
 * and csv must list the same 24 columns in the same order.
 */
#include "stats/linhaestatistica.h"

#include "core/csv.h"
#include "core/mundo.h"

#include <algorithm>


// Cycle, births and deaths come from w and the rest from a, so both must describe the same moment
// for the row to be consistent.
LinhaEstatistica::LinhaEstatistica(const Mundo &w, const Amostra &a)
    : cycle(w.cicles), biots(a.biotcount), grains(a.graincount), births(w.borns), deaths(w.deaths),
      media(a.media), maximo(a.maximo), lineages(static_cast<std::uint32_t>(a.linhagens.size()))
{
    // With no lineages the largest stays at 0.
    for (const LineageGroup &g : a.linhagens)
        maiorLinhagem = std::max(maiorLinhagem, g.count);
}

std::string LinhaEstatistica::cabecalho()
{
    return "cycle,biots,grains,births,deaths,"
           "avg_energy,avg_limbs,avg_head_mass,avg_reproduction_threshold,"
           "avg_energy_distribution,avg_generation,avg_age,avg_offsprings,"
           "max_energy,max_limbs,max_head_mass,max_reproduction_threshold,"
           "max_energy_distribution,max_generation,max_age,max_offsprings,"
           "lineages,largest_lineage_share,grains_per_biot";
}

std::string LinhaEstatistica::csv() const
{
    std::string linha = std::to_string(cycle);
    csv::campo(linha, biots);
    csv::campo(linha, grains);
    csv::campo(linha, births);
    csv::campo(linha, deaths);

    const Amostra::Valores &m = media;
    for (float v : {m.energy, m.segmentos, m.headmass, m.reproductionthreshold,
                    m.energydistribution, m.generation, m.age, m.offsprings})
        csv::campo(linha, v);

    const Amostra::Maximos &x = maximo;
    csv::campo(linha, x.energy);
    csv::campo(linha, x.segmentos);
    csv::campo(linha, x.headmass);
    csv::campo(linha, x.reproductionthreshold);
    csv::campo(linha, x.energydistribution);
    csv::campo(linha, x.generation);
    csv::campo(linha, x.age);
    csv::campo(linha, x.offsprings);

    csv::campo(linha, lineages);
    // Without biots the two ratios have no value: the fields stay empty, which plotting tools
    // read as missing data.
    if (biots == 0) {
        // Two commas stand for the two empty ratios, and returning here also avoids dividing by
        // zero.
        linha += ",,";
        return linha;
    }
    // The casts prevent integer division, which would turn most shares into 0: 30 members among
    // 120 biots give 0.25, and 600 grains give 5 per biot.
    csv::campo(linha, static_cast<double>(maiorLinhagem) / static_cast<double>(biots));
    csv::campo(linha, static_cast<double>(grains) / static_cast<double>(biots));
    return linha;
}
