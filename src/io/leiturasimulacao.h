#ifndef ZENTOKA_LEITURASIMULACAO_H
#define ZENTOKA_LEITURASIMULACAO_H

#include "io/leitorxml.h"

#include <QString>

#include <cstdio>

class Mundo;

// What opening a simulation file for the window found, for telling the user.
struct LeituraSimulacao {
    enum class Resultado {
        Lida,         // the whole file
        Interrompida, // the world holds what the simulation element gave before the file broke off
        Recusada,     // no simulation element could be read: the world is as it was
    };
    Resultado resultado = Resultado::Lida;
    // Why it broke off or was refused; Nenhuma with a refusal means another root element, or
    // none at all in an empty file.
    LeitorXml::Falha falha = LeitorXml::Falha::Nenhuma;
    QString raiz;      // the root element's name, empty when none was read
    QString mensagem;  // the parser's words about a file that is not well-formed
    qint64 linha = 0;  // where the reading stopped, from 1
    qint64 coluna = 0;
    bool vazio = false;  // the file holds nothing at all
};

// Replaces w by the simulation that f holds, as Mundo::load reads it, but only once f is
// found to hold a simulation element: every other file leaves w untouched. Like Mundo::load,
// it writes "XML Parser error." on standard error for a file that is not well-formed.
LeituraSimulacao lerSimulacao(Mundo &w, FILE *f);

#endif
