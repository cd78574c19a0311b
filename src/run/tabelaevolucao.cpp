/*
 * Writes the measures of evolution as CSV text, with a header and rows that must agree column by
 * column. A new measure needs its name in cabecalho() and its field at the same place in
 * formatar(), and a place in real() too if it is not an integer.
 */
#include "run/tabelaevolucao.h"

#include "core/csv.h"

#include <optional>

namespace {

// The comma is written even without a value, so later columns keep their places: 12, nothing, 40
// becomes "12,,40".
template <typename T>
void campo(std::string &s, const std::optional<T> &v)
{
    s += ',';
    if (v)
        csv::numero(s, *v);
}

}  // namespace

std::string TabelaEvolucao::cabecalho()
{
    return "cycle,biots,roots,pd,mpd,mrca_age,mrca_depth,ltt,sackin,colless_like,genotypes,"
           "shannon,evenness,activity_new,activity_cumulative,activity_mean,persistent,change,"
           "novelty,ecology,complexity";
}

std::string TabelaEvolucao::formatar(const MedidasEvolucao::Medidas &m)
{
    std::string s;
    // The first column goes through numero() rather than campo(), so the row does not open with a
    // comma.
    csv::numero(s, m.ciclo);
    csv::campo(s, m.vivos);
    csv::campo(s, m.raizes);
    csv::campo(s, m.diversidade);
    campo(s, m.distancia);
    campo(s, m.idadeAncestral);
    campo(s, m.profundidadeAncestral);
    campo(s, m.linhagens);
    csv::campo(s, m.sackin);
    csv::campo(s, m.colless);
    csv::campo(s, m.genotipos);
    campo(s, m.shannon);
    campo(s, m.equitabilidade);
    csv::campo(s, m.atividadeNova);
    csv::campo(s, m.atividadeAcumulada);
    campo(s, m.atividadeMedia);
    csv::campo(s, m.persistentes);
    csv::campo(s, m.mudanca);
    csv::campo(s, m.novidade);
    campo(s, m.ecologia);
    campo(s, m.complexidade);
    return s;
}

// The names are matched exactly as cabecalho() spells them; an unknown column gives false, just as
// an integer one does.
bool TabelaEvolucao::real(const std::string &coluna)
{
    for (const char *c : {"mpd", "colless_like", "shannon", "evenness", "activity_mean", "ecology"}) {
        if (coluna == c)
            return true;
    }
    return false;
}
