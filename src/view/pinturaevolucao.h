#ifndef ZENTOKA_PINTURAEVOLUCAO_H
#define ZENTOKA_PINTURAEVOLUCAO_H

#include "stats/amostraevolucao.h"

#include <QString>

#include <vector>

class HistoricoEvolucao;
class QPainter;
class QRect;

// The graphs of evolution over time, drawn from a world's evolution samples by the Evolution
// window, its picture and the renderer's strip alike. A graph is a row of the table todos():
// another measure of the samples becomes a graph by a row of its own.
namespace GraficosEvolucao {

enum class Tipo {
    Clades,   // the clades' shares, stacked, each nested clade inside its parent's band
    Quartis,  // a gene's median as a line within the band of its first and third quartiles
    Linha,    // one measure of each sample, as a line
};

struct Grafico {
    const char *nome;    // its name on command lines, as "clades" or "head-mass"
    const char *titulo;  // untranslated; titulo() translates it
    Tipo tipo;
    AmostraEvolucao::Gene gene;  // for Quartis
    // For Linha: the measure of a sample, NaN where it has none.
    double (*valor)(const AmostraEvolucao &) = nullptr;
};

const std::vector<Grafico> &todos();
QString titulo(const Grafico &g);

// The samples from cycle c0 at the left of r to c1 at its right, each shown until the next;
// within r the graph's title at the top left and its scale at the left.
void pintar(QPainter &p, const QRect &r, const Grafico &g, const HistoricoEvolucao &h, double c0,
            double c1);
// What the graph shows at cycle c, as one line of text; empty where no sample is.
QString descrever(const Grafico &g, const HistoricoEvolucao &h, double c);

// Whether any sample has a value for g (a Linha of measures a world does not keep has none).
bool temValores(const Grafico &g, const HistoricoEvolucao &h);
// The graphs that have values side by side in r over the whole history, with the cycles along
// the bottom.
void pintarFaixa(QPainter &p, const QRect &r, const HistoricoEvolucao &h);

// The index of the sample shown at cycle c: the last one at or before it, the first before any.
std::size_t amostraEm(const HistoricoEvolucao &h, double c);

}  // namespace GraficosEvolucao

#endif
