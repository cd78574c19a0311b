#ifndef ZENTOKA_TABELAFILOGENIA_H
#define ZENTOKA_TABELAFILOGENIA_H

#include "core/filogenia.h"

#include <cstdint>
#include <cstdio>
#include <string>

class Mundo;

// The phylogeny as text: CSV rows in the columns the artificial-life tools read (one creature a
// row, its ancestor as a one-element list) and the forest of the living in Newick. Numbers with
// "." whatever the locale, reals in the shortest form that reads back as the same value.
class TabelaFilogenia {
public:
    // Without a line end.
    static std::string cabecalho();
    // One row, with its line end.
    static std::string linha(const Filogenia::No &n);
    // The living and all their ancestors, sorted by id: header and rows.
    static void escreverViva(FILE *f, const Filogenia &t);
    // The rows of the creatures alive in w, in its list order.
    static void escreverVivos(FILE *f, const Mundo &w);
    // The tree of the living as one tree, at cycle agora: every living creature a leaf b<id>
    // reaching agora, hung at its parent's birth, or at its own where it has descendants; an
    // ancestor with one line towards the living folded into the branch through it; every other
    // node named b<id> in an NHX comment, since ete3's default format reads a plain inner label
    // only as a number. Several roots hang, each kept whole, under one node named forest, at the
    // earliest root's birth. Nothing for a world without living.
    static void escreverNewick(FILE *f, const Filogenia &t, std::uint32_t agora);
    // The earlier form: one tree a line for each root of the living forest, in the order of the
    // roots' ids; every node labelled with its id, a branch as long as the cycles between the
    // two births.
    static void escreverNewickNos(FILE *f, const Filogenia &t);
};

#endif
