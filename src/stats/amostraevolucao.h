#ifndef ZENTOKA_AMOSTRAEVOLUCAO_H
#define ZENTOKA_AMOSTRAEVOLUCAO_H

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ArvoreViva;
class Mundo;

// What one sample of a world says of its evolution: the shares of the largest clades of the
// tree of the living, each with the clade it nests in, and the quartiles of four genes among the
// living. It draws nothing and changes nothing, so the Evolution window, its export and the
// renderer's graphs read the same numbers.
class AmostraEvolucao {
public:
    // Room for the clades of one sample; a sample keeps at most this many.
    static constexpr int cladesMaximas = 12;

    struct Clade {
        std::uint64_t fundador = 0;
        std::uint32_t origem = 0;  // the founder's birth cycle
        std::uint32_t vivos = 0;   // its living, those of the clades nested in it left out
        std::int8_t cor = 0;       // its colour slot
        std::int8_t dentro = -1;   // the index of the clade it nests in, or -1
    };

    enum Gene { MassaCabeca, Membros, Limiar, Distribuicao, genes };
    // The first quartile, the median and the third, as pandas' quantile gives them (linear
    // between the two nearest values); NaN without living.
    struct Quartis {
        double q1 = NAN;
        double mediana = NAN;
        double q3 = NAN;
    };

    AmostraEvolucao() = default;
    // With the world's lock held; at most `clades` clades (and colour slots), as Clades cuts
    // them. A world that keeps no tree has no clades: all its living are the rest.
    AmostraEvolucao(const Mundo &w, int clades);
    // The same with the tree already laid out.
    AmostraEvolucao(const Mundo &w, const ArvoreViva &a, int clades);

    std::uint32_t cycle = 0;
    std::uint32_t biots = 0;
    int quantasClades = 0;
    std::array<Clade, cladesMaximas> clades{};  // the first quantasClades, most living first
    std::uint32_t resto = 0;  // living outside every clade
    std::array<Quartis, genes> quartis{};
    // The measures of evolution, when the world keeps them: phylogenetic diversity, the age of
    // the most recent common ancestor (none in a forest) and the number of genotypes.
    std::optional<std::uint64_t> diversidade;
    std::optional<std::uint32_t> idadeAncestral;
    std::optional<std::uint32_t> genotipos;

    // The living of clade i and of all the clades nested in it.
    std::uint32_t vivosCom(int i) const;

    // The genes' names in the CSV's columns.
    static const char *nomeGene(Gene g);
    // Without a line end; numbers with "." whatever the locale, reals in the shortest form that
    // reads back as the same value, a missing clade's or quartile's field left empty; columns
    // for `colunas` clades, each with its founder, the founder's birth, its living (those of the
    // clades nested in it left out, so that a row's clades and others add up to its biots), its
    // colour slot and the founder of the clade it nests in. The measures of evolution in the
    // runner's columns pd, mrca_age and genotypes.
    static std::string cabecalho(int colunas);
    std::string csv(int colunas) const;

    // The value at q (0 to 1) of sorted values, by pandas' and NumPy's default rule.
    static double quantil(const std::vector<double> &ordenados, double q);

private:
    void medir(const Mundo &w);
    void cortar(const ArvoreViva &a, int clades);
};

#endif
