#ifndef ZENTOKA_TABELAGENOMAS_H
#define ZENTOKA_TABELAGENOMAS_H

#include <cstdio>
#include <functional>
#include <string>

class Mundo;

// A snapshot of every living creature as CSV: one row per creature with each gene and state
// field, and one row per limb in a second table. Numbers with "." whatever the locale, reals in
// the shortest form that reads back as the same value.
class TabelaGenomas {
public:
    // Without line ends.
    static std::string cabecalho();
    static std::string cabecalhoMembros();
    // The rows of w's creatures in its list order, with their line ends.
    static void escrever(FILE *f, const Mundo &w);
    static void escreverMembros(FILE *f, const Mundo &w);
    // The same rows handed to linha one at a time.
    using Linha = std::function<void(const std::string &)>;
    static void linhas(const Mundo &w, const Linha &linha);
    static void linhasMembros(const Mundo &w, const Linha &linha);
    // The limbs' file name: "-limbs" before the extension of the last path component.
    static std::string nomeMembros(const std::string &nome);
};

#endif
