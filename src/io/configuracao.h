#ifndef ZENTOKA_CONFIGURACAO_H
#define ZENTOKA_CONFIGURACAO_H

class Mundo;

// The six numbers that configure a world at start-up.
class Configuracao {
public:
    // Reads the configuration file of the home directory into w, creating it when missing.
    static void aplicar(Mundo &w);
};

#endif
