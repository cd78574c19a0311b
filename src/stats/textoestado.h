#ifndef ZENTOKA_TEXTOESTADO_H
#define ZENTOKA_TEXTOESTADO_H

#include <QCoreApplication>
#include <QString>

class Mundo;

// The status line's text, translated as the world widget's own texts are.
class TextoEstado {
    Q_DECLARE_TR_FUNCTIONS(MundoQT)

public:
    // About the selected biot, else the selected grain, else the whole world.
    static QString de(const Mundo &w);
};

#endif
