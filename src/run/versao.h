#ifndef ZENTOKA_VERSAO_H
#define ZENTOKA_VERSAO_H

#include <string>

// The program's version, and the source revision it was built from ("" when unknown);
// written by the build. The C library the program runs on and its version ("glibc 2.36"),
// whose maths the runs take by default.
class Versao {
public:
    static const char *programa();
    static const char *revisao();
    static std::string bibliotecaC();
};

#endif
