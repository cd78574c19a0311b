#ifndef ZENTOKA_CONFIGURACAO_H
#define ZENTOKA_CONFIGURACAO_H

#include <QString>

#include <cstdio>

class Mundo;
struct Parametros;

// The six numbers that configure a world at start-up.
class Configuracao {
public:
    // Reads the configuration file of the home directory into w, creating it when missing.
    static void aplicar(Mundo &w);
    // Reads up to six numbers of an open configuration file into p, in the file's order;
    // those it does not find keep p's values. Gives how many it read.
    static int ler(FILE *f, Parametros &p);
    // The same into w's size and parameters.
    static int ler(FILE *f, Mundo &w);
    // Writes the six numbers of w to the file nome, replacing it; false when that fails, with
    // the reason in erro.
    static bool gravar(const Mundo &w, const QString &nome, QString *erro = nullptr);
    // The configuration file of the home directory.
    static QString caminho();
};

#endif
